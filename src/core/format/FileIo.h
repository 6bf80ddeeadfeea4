// Whole-file reading and atomic replacement of files, for every file the program writes.
#pragma once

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

} // namespace kvalitor::fileio
