// Whole-file reading and atomic replacement of files, for every file the program writes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// Writes the bytes to a temporary file beside `path`, flushes it to the disk and renames it
// over `path`, so that `path` holds either its previous content or the new one, never a torn
// mix. False (and `path` untouched, no temporary left) on any failure. Removes the temporaries
// that earlier writes of `path` left when they were killed (RemoveStaleTemporaries).
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// The same for bytes made while they are written: `produce` hands them to the writer it is
// given piece by piece, so that a large file is never held whole. A false from `produce` or a
// piece that cannot be written fails the write as above; an exception from `produce` removes the
// temporary and is passed on.
using Producer = std::function<bool(const std::function<bool(std::string_view)>& put)>;
bool WriteFileAtomic(const std::string& path, const Producer& produce);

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
