// Registration of every setting the program knows, with its default, and the first-run set-up.
#pragma once

#include <string>

namespace kvalitor {

class SettingsCache;

// Used when the system names no temporary directory; created when missing.
inline constexpr const char* FallbackTempDir = "c:\\Temp";

// Fills `options` with every setting (missing or empty stored values get their defaults written),
// makes the "Style", "Temp" and "Exam" folders below `homeDir` on the first run and keeps
// "Start"/"DefaultPath" equal to `homeDir`. `homeDir` is the program's per-user data folder (made
// when missing) and has no trailing separator. Folders already stored in the settings are kept,
// so nobody's data moves.
// On the first run, when the exam folder holds no exam, the "*.exm" files of `sampleExamDir`
// (empty: none) are copied into it so that the first attempt has something to offer.
// Returns the temporary directory the program uses: `systemTempDir` without trailing blanks and
// without its trailing separator, or FallbackTempDir when the system gives none.
std::string InitSettings(SettingsCache& options, const std::string& homeDir,
                         const std::string& systemTempDir, const std::string& sampleExamDir = {});

// Copies the "*.exm" files of `fromDir` into `examDir` when `examDir` holds no "*.exm" file
// (any case); existing files are never overwritten. Returns the number of files copied.
int CopySampleExams(const std::string& fromDir, const std::string& examDir);

} // namespace kvalitor
