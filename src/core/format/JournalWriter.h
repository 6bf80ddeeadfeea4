// A small file of records appended by a writer thread of its own: the caller hands a record
// over and goes on at once; the writer appends it and flushes it to the disk. Each record is
// framed with its length and a checksum, so that a reader takes the records that were written
// whole and ignores a torn tail. The requests run in the order they are made.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kvalitor::fileio {

// The largest record a reader takes; a longer length field is damage.
inline constexpr std::uint32_t MaxJournalRecordBytes = 64 * 1024;

// A record with its frame: length (4 bytes, little-endian), the payload, and a checksum of both
// (4 bytes).
std::string FrameJournalRecord(std::string_view payload);

struct JournalRecords {
    std::vector<std::string> payloads;
    // The bytes the whole records take from the start; anything after them is a torn tail.
    std::size_t wholeBytes = 0;
};
// The records of a journal file's bytes, up to the first one that is not whole.
JournalRecords ReadJournalRecords(std::string_view bytes);

// What a test lets the writer do with the bytes it is about to append (told how many there
// are): write them, fail as a full disk would, or write only the first `bytes` of them and
// then stop for good, as a process killed in the middle of the write.
struct JournalFault {
    enum class Action { Write, Fail, Die };
    Action action = Action::Write;
    std::size_t bytes = 0;
};
using JournalFaultHook = std::function<JournalFault(std::size_t bytes)>;

// The steps of an append, in the order they are taken: the framed records are written, then
// synced to the disk, without which a power cut loses a click the program counts as kept.
enum class JournalStep { Write, Sync };

// Told of each step just before it is taken, on the writer's thread; a test records the order
// with it. Returns the observer it replaces (none by default).
using JournalStepObserver = std::function<void(JournalStep)>;
JournalStepObserver SetJournalStepObserver(JournalStepObserver observer);

// Where a journal stands for its caller: which opening of the file, and how many bytes the
// records asked for so far take in it.
struct JournalMark {
    std::uint64_t opening = 0;
    std::uint64_t bytes = 0;
};

class JournalWriter {
public:
    JournalWriter();
    // Finishes what was asked (unless the writer died) and stops the thread.
    ~JournalWriter();
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // Appends from now on to `path`, made when missing and cut to its first `keepBytes` bytes
    // (0: empty). A file open before is closed. Clears an earlier failure.
    void Open(const std::string& path, std::size_t keepBytes = 0);
    // Appends the framed payload and flushes it to the disk. Ignored while nothing is open.
    void Append(std::string_view payload);
    // Closes the file, and removes it when asked.
    void Close(bool removeFile);

    // The journal as asked for so far (nothing open: opening 0).
    JournalMark Mark() const;
    // Once everything asked before is done: removes from the file the records asked for before
    // `mark` and keeps those asked for since, replacing the file whole, so that a crash leaves
    // either all of them or only the later ones. Nothing when the file was opened again or
    // closed since the mark, or an append failed. The only call that may come from another
    // thread (that of a file written meanwhile), as long as the writer outlives it.
    void DropBefore(const JournalMark& mark);

    // The file appended to; empty while none is open.
    const std::string& Path() const { return path; }
    bool IsOpen() const { return !path.empty(); }
    // Blocks until everything asked so far has been done (or the writer died).
    void WaitIdle();
    // The same for at most `bound`; false when the writer is still busy then (a disk that hangs).
    bool WaitIdle(std::chrono::milliseconds bound);
    // A write, flush or open failed since the last Open: what followed was not written.
    bool Failed() const;

    // Tests only: decides the fate of each append.
    void SetFaultHook(JournalFaultHook hook);

private:
    struct Worker;
    std::unique_ptr<Worker> worker;
    std::string path;
    // Counted on the caller's side, as the requests are made.
    std::uint64_t opening = 0;
    std::uint64_t askedBytes = 0;
};

} // namespace kvalitor::fileio
