// The file-name rules of the program: extension completion, case-insensitive look-up in a
// directory. Paths use the platform separator "/".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvalitor {

// Upper case for comparing file names: ASCII, Latin-1 and Cyrillic letters in UTF-8; every
// other byte unchanged.
std::string UpperFileName(std::string_view name);

// The part after the last separator (all of it when there is none).
std::string FileNameOf(std::string_view path);
// The part before the last separator, without it (empty when there is none).
std::string DirectoryOf(std::string_view path);
// dir + "/" + name.
std::string JoinPath(std::string_view dir, std::string_view name);

// True when `path` is `folder` or lies anywhere below it; both are compared as absolute paths
// with "." and ".." resolved and symbolic links followed as far as they exist.
bool IsInFolder(const std::string& path, const std::string& folder);

// True when `name` ends in `extension` (e.g. ".exm"), compared in upper case; a name not
// longer than the extension never does.
bool HasExtension(std::string_view name, std::string_view extension);

// `path` with "." and `extension` added when its file name has no extension of its own (no dot
// after the name's first character): a name typed without one gets the kind it is saved as.
std::string WithDefaultExtension(std::string_view path, std::string_view extension);

// The entry of `dir` that is not a directory, ends in `extension` and whose upper-case name is
// `upperName`, as stored on disk (first in listing order); none when there is none or the
// directory cannot be read.
std::optional<std::string> FindFileNoCase(const std::string& dir, const std::string& upperName,
                                          std::string_view extension);

} // namespace kvalitor
