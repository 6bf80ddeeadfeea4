// Plain-text files the way the program writes them: the score report and the exam's text export.
#pragma once

#include <string>

#include "core/format/FileIo.h"

namespace kvalitor {

class Shell;

// A report file that has grown to this size is not appended to any more.
inline constexpr long long FullReportFileSize = 62000;

// The text as a text-mode file holds it: every line feed becomes carriage return + line feed.
std::string ToTextMode(const std::string& text);

// Writes `text` to `path` in text mode. With `truncate` the file is created anew; without it
// the text is appended. A file that has already grown to FullReportFileSize bytes or more is
// moved aside to the next free "<name>.<n><ext>" and a new file is started, so no earlier
// text is lost or overwritten. Writers appending to one file at once each keep their text
// whole. An empty path or text writes nothing and returns false silently; any other failure
// shows "Error at create file." and returns false.
bool WriteTextFile(Shell& shell, const std::string& path, const std::string& text, bool truncate,
                   fileio::FileAccess access = fileio::FileAccess::Default);

// The same for a text made while it is written, created anew: `produce` hands it to the writer
// piece by piece, so a large text is never held whole. The caller knows it is not empty.
bool WriteTextFile(Shell& shell, const std::string& path, const fileio::Producer& produce);

// The first "<stem>.<n><ext>" (n = 1, 2, ...) beside `path` that does not exist.
std::string NextFreeAsidePath(const std::string& path);

} // namespace kvalitor
