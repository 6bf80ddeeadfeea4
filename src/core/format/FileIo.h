// Whole-file reading and atomic replacement of files, for every file the program writes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kvalitor::fileio {

// The whole file; none when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes the bytes to a temporary file beside `path`, flushes it to the disk and renames it
// over `path`, so that `path` holds either its previous content or the new one, never a torn
// mix. False (and `path` untouched) on any failure.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

// The steps of an atomic write, in the order they are taken: the bytes are written to the
// temporary file, the file is synced to the disk, renamed over the target, and the folder is
// synced so that the rename itself survives a power cut.
enum class AtomicStep { Write, SyncFile, Rename, SyncFolder };

// Told of each step just before it is taken; a test records the order with it. Returns the
// observer it replaces (none by default).
using AtomicStepObserver = std::function<void(AtomicStep)>;
AtomicStepObserver SetAtomicStepObserver(AtomicStepObserver observer);

} // namespace kvalitor::fileio
