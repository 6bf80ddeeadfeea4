// The working copy of a running attempt written by a thread of its own, so that the window goes
// on answering clicks meanwhile. The window's thread takes a snapshot of the document (texts
// copied, pictures shared) and hands it over; the writer waits until the journal's records up to
// the snapshot are on the disk, writes the file as every save does (whole, synced, renamed over
// the old one) and only then drops from the journal the records the snapshot holds: the clicks
// made meanwhile stay in it, so a crash right after the write still replays them.
// One writer at a time: every other write of the document's file waits for the one in flight.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/model/ExamFile.h"

namespace kvalitor {

class ExamDocument;
class Session;

// Writes a snapshot to the path as a whole file; false when it could not be written.
using SnapshotWriter = std::function<bool(const std::string& path, const ExamFileData& snapshot)>;

// The default writer: the exam file in pieces, replaced atomically (fileio::WriteFileAtomic).
bool WriteSnapshot(const std::string& path, const ExamFileData& snapshot);

enum class AutoSaveOutcome { None, Written, Failed };

class AutoSave {
public:
    AutoSave();
    // Waits for the write in flight.
    ~AutoSave();
    AutoSave(const AutoSave&) = delete;
    AutoSave& operator=(const AutoSave&) = delete;

    // Writes `snapshot` to `path` on the writer's thread: `beforeWrite` first, then the file,
    // then `afterWrite` once the file is on the disk (not after a failed write). A write in
    // flight is waited for first; the caller has taken its outcome (Finish) before.
    void Start(std::string path, std::unique_ptr<ExamFileData> snapshot,
               std::function<void()> beforeWrite, std::function<void()> afterWrite);
    // A write is in flight.
    bool Busy() const { return thread.joinable() && !done.load(std::memory_order_acquire); }
    // Waits for the write in flight; its outcome stays to be taken.
    void WaitIdle();
    // Waits for the write in flight and takes the outcome of the last write (None when it was
    // taken already, or there was none).
    AutoSaveOutcome Finish();
    // The same without waiting: None while the write is still in flight.
    AutoSaveOutcome TakeIfDone();
    // The file of the last write (in flight or not).
    const std::string& Path() const { return path; }

    // Tests only: replaces the writer (one that fails, or one that waits to be released).
    void SetWriter(SnapshotWriter w) { writer = std::move(w); }

private:
    SnapshotWriter writer;
    std::string path;
    std::thread thread;
    std::atomic<bool> done{true};
    // Set by the writer's thread, read after it is joined.
    bool written = false;
    bool untaken = false;
};

// The snapshot of the document the auto-save writes: every field, and a copy of each question
// (its texts and answers; its picture's bytes are shared, not copied). Renumbers the document's
// questions first, as every store does.
std::unique_ptr<ExamFileData> TakeSnapshot(ExamDocument& doc);

// In the exam mode: appends the record of what the file will hold to the journal, takes the
// snapshot and hands it to the session's auto-save to be written to `path` (a write in flight is
// waited for first, and its outcome stays to be taken). The document counts as saved from now
// on; a failed write is the caller's to report when it looks (Finish, TakeIfDone). False, with
// nothing done, in any other mode: a store there clears the candidate's traces
// in the document itself, so it is written by OnSaveDocument on the window's thread.
bool BeginAutoSave(Session& session, const std::string& path);

} // namespace kvalitor
