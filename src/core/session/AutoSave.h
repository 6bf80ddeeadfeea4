// The working copy of a running attempt written by a thread of its own, so that the window goes
// on answering clicks meanwhile. The window's thread takes a snapshot of the document's file
// (texts copied, pictures shared) and hands it over; the writer waits until the journal's records
// up to the snapshot are on the disk, writes the file as every save does (whole, synced, renamed
// over the old one) and only then drops from the journal the records the snapshot holds: the clicks
// made meanwhile stay in it, so a crash right after the write still replays them.
// One writer at a time: every other write of the document's file waits for the one in flight.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/model/ExamFile.h"
#include "core/model/Picture.h"

namespace kvalitor {

class ExamDocument;
class Session;

// The exam file's bytes as the document stood, made on the window's thread: the texts and
// numbers copied, the pictures' pixels only held (their bytes never change, see Picture), so
// that making it costs a pass over the texts and no copy of the pixels.
class ExamFileSnapshot {
public:
    // Throws std::bad_alloc only. The copies go into `buffer`, whose room is used again: a
    // snapshot as large as the last one then touches no new memory.
    explicit ExamFileSnapshot(const ExamFileData& data, std::string buffer = {});
    // Passes the file's bytes to `put` in order; false when it refused a piece.
    bool WriteTo(const std::function<bool(std::string_view)>& put) const;
    std::size_t Size() const { return size; }
    // About how many bytes of the data a snapshot copies (all but the large pictures).
    static std::size_t CopiedBytes(const ExamFileData& data);
    // The buffer of the copies, for the next snapshot.
    std::string TakeBuffer() { return std::move(copied); }

private:
    // Either `length` bytes of `copied` from `offset`, or `length` held bytes at `held`.
    struct Piece {
        const char* held = nullptr;
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    std::vector<Picture> pictures; // keeps the held bytes alive
    std::string copied;
    std::vector<Piece> pieces;
    std::size_t size = 0;
};

// Writes a snapshot to the path as a whole file; false when it could not be written.
using SnapshotWriter =
    std::function<bool(const std::string& path, const ExamFileSnapshot& snapshot)>;

// The default writer: replaces the file atomically (fileio::WriteFileAtomic).
bool WriteSnapshot(const std::string& path, const ExamFileSnapshot& snapshot);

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
    void Start(std::string path, std::unique_ptr<ExamFileSnapshot> snapshot,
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
    // A write has ended whose outcome has not been taken yet.
    bool Ended() const { return untaken && !Busy(); }
    // The file of the last write (in flight or not).
    const std::string& Path() const { return path; }
    // The buffer of the last snapshot written, for the next one (none while a write is in
    // flight).
    std::string TakeBuffer();
    // Makes room for a snapshot copying `bytes` and touches it once, so that the first
    // auto-save of an attempt does not wait for new memory either (nothing while a write is in
    // flight).
    void PrimeBuffer(std::size_t bytes);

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
    std::string spare;
};

// In the exam mode: appends the record of what the file will hold to the journal, takes the
// snapshot and hands it to the session's auto-save to be written to `path` (a write in flight is
// waited for first, and its outcome stays to be taken). Renumbers the questions first, as every
// store does. The document counts as saved from now
// on; a failed write is the caller's to report when it looks (Finish, TakeIfDone). False, with
// nothing done, in any other mode: a store there clears the candidate's traces
// in the document itself, so it is written by OnSaveDocument on the window's thread.
bool BeginAutoSave(Session& session, const std::string& path);

} // namespace kvalitor
