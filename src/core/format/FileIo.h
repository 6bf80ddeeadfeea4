// Whole-file reading and atomic replacement of files, for every file the program writes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kvalitor::fileio {

// The largest file the program reads whole. Exam files come from a 32-bit program whose
// address space held 2 GiB in all, so no exam, style or picture it could write is larger; a
// larger file is not one of ours, and reading it would only exhaust the memory.
inline constexpr std::uint64_t MaxReadBytes = std::uint64_t{2} << 30;

enum class ReadError {
    CannotOpen, // missing, unreadable, or not a regular file (a pipe, a device, a folder)
    TooLarge,   // larger than the bound given, or more than the memory can hold
};
using ReadResult = std::variant<std::string, ReadError>;

// The whole content of a regular file of at most `maxBytes` bytes. Anything else is refused
// before a byte is read or allocated: opening never waits on a pipe or a device.
ReadResult ReadFile(const std::string& path, std::uint64_t maxBytes = MaxReadBytes);

// ReadFile within MaxReadBytes; none when it refuses.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Who may read a file the program makes.
enum class FileAccess {
    Default,   // whoever the user's file-creation mask lets: exams, styles, exports
    OwnerOnly, // its owner alone (0600): a candidate's working copies, journals, records, reports
};

// Writes the bytes to a temporary file beside `path`, flushes it to the disk and renames it
// over `path`, so that `path` holds either its previous content or the new one, never a torn
// mix. False (and `path` untouched, no temporary left) on any failure. Removes the temporaries
// that earlier writes of `path` left when they were killed (RemoveStaleTemporaries). With
// FileAccess::OwnerOnly the file is its owner's alone from its first byte on (the temporary is
// made so); otherwise a replaced file keeps its permissions.
bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                     FileAccess access = FileAccess::Default);
// The same for bytes made while they are written: `produce` hands them to the writer it is
// given piece by piece, so that a large file is never held whole. A false from `produce` or a
// piece that cannot be written fails the write as above; an exception from `produce` removes the
// temporary and is passed on.
using Producer = std::function<bool(const std::function<bool(std::string_view)>& put)>;
bool WriteFileAtomic(const std::string& path, const Producer& produce,
                     FileAccess access = FileAccess::Default);

// Appends the bytes to the regular file at `path`, made when missing, so that writers appending
// at once never lose one another's bytes: each takes an exclusive lock on the file and adds its
// bytes in one write, flushed to the disk. An append that fails part way (a full disk) is cut
// off again, so nothing half-written stays. A file that has already grown to `fullBytes` is first
// renamed to `asidePath()` (asked under the lock, so two writers never pick one name) and a new
// one is started. Another user's file of that name (a shared folder where each candidate's
// files are their own) is neither read nor moved: the bytes go to a new file at `asidePath()`
// beside it instead. Anything but a regular file is refused at once, without waiting on a pipe.
// False on any failure, with errno set.
bool AppendFileLocked(const std::string& path, std::string_view bytes, FileAccess access,
                      std::uint64_t fullBytes, const std::function<std::string()>& asidePath);

// A lock held on a claimed file for as long as the object lives (none on a system without locks).
class ClaimLock {
public:
    ClaimLock() = default;
    explicit ClaimLock(int fd) : fd(fd) {}
    ~ClaimLock();
    ClaimLock(ClaimLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    ClaimLock& operator=(ClaimLock&& other) noexcept;
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;
    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};

enum class ClaimOutcome {
    Made,   // the name is this process's now, its file empty and locked in the lock given
    Taken,  // the name is someone else's
    Failed, // nothing can be made there (the folder cannot be written, a folder of that name)
};

// Claims the name `path` for a file of this process's own: creates it empty only when no file of
// that name exists (never opening one that does), readable by its owner only, and locks it so
// that nobody takes it over while the lock lives. An empty file of that name whose claimer is gone
// (its lock went with the process, killed before it wrote the file) is taken over the same way;
// one still locked, or not empty, or not the caller's to open, is someone else's.
ClaimOutcome ClaimFile(const std::string& path, ClaimLock& lock);

// Told of each name just before ClaimFile tries to create it; a test makes the name appear
// there. Returns the observer it replaces (none by default).
using ClaimObserver = std::function<void(const std::string& path)>;
ClaimObserver SetClaimObserver(ClaimObserver observer);

// True for the name of a temporary file an atomic write of `targetName` makes beside it:
// "." + targetName + "." + 16 hexadecimal digits + "~".
bool IsTemporaryNameOf(std::string_view name, std::string_view targetName);
// Removes the temporary files of `path` whose writers are gone (a write holds a lock on its
// temporary until it has been renamed, so a write still running keeps its file).
void RemoveStaleTemporaries(const std::string& path);
// The same for every target in `dir` whose name ends in one of `extensions` (compared without
// regard to ASCII case), e.g. {".exm", ".stl"} at start-up.
void RemoveStaleTemporariesIn(const std::string& dir, const std::vector<std::string>& extensions);

// The steps of an atomic write, in the order they are taken: the bytes are written to the
// temporary file, the file is synced to the disk, renamed over the target, and the folder is
// synced so that the rename itself survives a power cut.
enum class AtomicStep { Write, SyncFile, Rename, SyncFolder };

// Told of each step just before it is taken; a test records the order with it. Returns the
// observer it replaces (none by default).
using AtomicStepObserver = std::function<void(AtomicStep)>;
AtomicStepObserver SetAtomicStepObserver(AtomicStepObserver observer);

} // namespace kvalitor::fileio
