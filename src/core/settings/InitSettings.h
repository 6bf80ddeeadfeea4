// Registration of every setting the program knows, with its default, and the first-run set-up.
#pragma once

#include <string>

namespace kvalitor {

class SettingsCache;

// Used when the system names no temporary directory; created when missing.
inline constexpr const char* FallbackTempDir = "c:\\Temp";

// Fills `options` with every setting (missing or empty stored values get their defaults written),
// makes the "Style", "Temp" and "Exam" directories below `currentDir` on the first run and keeps
// "Start"/"DefaultPath" equal to `currentDir`. `currentDir` has no trailing separator.
// Returns the temporary directory the program uses: `systemTempDir` without trailing blanks and
// without its trailing separator, or FallbackTempDir when the system gives none.
std::string InitSettings(SettingsCache& options, const std::string& currentDir,
                         const std::string& systemTempDir);

} // namespace kvalitor
