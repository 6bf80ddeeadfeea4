#include "core/settings/InitSettings.h"

#include <filesystem>
#include <system_error>

#include "core/settings/SettingsCache.h"

namespace kvalitor {

namespace {

// Failures (most often: the directory exists) are of no interest to the caller.
void MakeDirectory(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directory(path, ignored);
}

std::string TempDirFrom(std::string systemTemp) {
    while (!systemTemp.empty() && systemTemp.back() == ' ')
        systemTemp.pop_back();
    if (systemTemp.empty()) {
        MakeDirectory(FallbackTempDir);
        return FallbackTempDir;
    }
    // The system may or may not end its directory with a separator; a bare root keeps it.
    if (systemTemp.size() > 1 && (systemTemp.back() == '/' || systemTemp.back() == '\\'))
        systemTemp.pop_back();
    return systemTemp;
}

} // namespace

std::string InitSettings(SettingsCache& options, const std::string& currentDir,
                         const std::string& systemTempDir) {
    std::string tempDir = TempDirFrom(systemTempDir);
    const std::string styleDir = currentDir + "/Style";
    const std::string tempFilesDir = currentDir + "/Temp";
    const std::string examDir = currentDir + "/Exam";

    options.AddEntry("Start", "First", "1");
    if (options.GetValue("Start", "First") == "1") {
        MakeDirectory(styleDir);
        MakeDirectory(tempFilesDir);
        MakeDirectory(examDir);
        options.SetValue("Start", "First", "0");
    }

    options.AddEntry("Start", "Password", "NULL");
    options.AddEntry("Start", "PrevWindow", "NULL");
    options.AddEntry("Start", "DefaultPath", currentDir);
    if (options.GetValue("Start", "DefaultPath") != currentDir)
        options.SetValue("Start", "DefaultPath", currentDir);

    options.AddEntry("Paths", "Style", styleDir);
    options.AddEntry("Paths", "Temporary files", tempFilesDir);
    options.AddEntry("Paths", "Report", "");
    options.AddEntry("Paths", "Exam", examDir);

    options.AddEntry("Style", "Style", "Empty");

    options.AddEntry("State", "Document", "NULL");
    options.AddEntry("State", "Exam", "NULL");
    options.AddEntry("State", "Modify", "NULL");
    options.AddEntry("State", "Create", "NULL");
    return tempDir;
}

} // namespace kvalitor
