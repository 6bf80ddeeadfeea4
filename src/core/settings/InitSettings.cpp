#include "core/settings/InitSettings.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/settings/ProgramSettings.h"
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

bool IsExamFile(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec))
        return false;
    std::string ext = entry.path().extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".exm";
}

} // namespace

int CopySampleExams(const std::string& fromDir, const std::string& examDir) {
    namespace fs = std::filesystem;
    if (fromDir.empty() || examDir.empty())
        return 0;
    std::error_code ec;
    for (fs::directory_iterator it(examDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsExamFile(*it))
            return 0; // the examiner's own exams are there: leave the folder alone
    }
    if (ec)
        return 0;
    int copied = 0;
    for (fs::directory_iterator it(fromDir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsExamFile(*it))
            continue;
        std::error_code copyError;
        if (fs::copy_file(it->path(), fs::path(examDir) / it->path().filename(),
                          fs::copy_options::skip_existing, copyError))
            ++copied;
    }
    return copied;
}

std::string InitSettings(SettingsCache& options, const std::string& homeDir,
                         const std::string& systemTempDir, const std::string& sampleExamDir) {
    std::string tempDir = TempDirFrom(systemTempDir);
    const std::string styleDir = homeDir + "/Style";
    const std::string tempFilesDir = homeDir + "/Temp";
    const std::string examDir = homeDir + "/Exam";

    options.AddEntry("Start", "First", "1");
    const bool firstRun = settings::IsFirstStart(options);
    if (firstRun) {
        // The data folder itself may not exist yet on a new account.
        std::error_code ignored;
        std::filesystem::create_directories(homeDir, ignored);
        MakeDirectory(styleDir);
        MakeDirectory(tempFilesDir);
        MakeDirectory(examDir);
        settings::SetFirstStart(options, false);
    }

    settings::AddStartEntries(options);
    options.AddEntry("Start", "DefaultPath", homeDir);
    if (settings::DefaultPath(options) != homeDir)
        settings::SetDefaultPath(options, homeDir);

    options.AddEntry("Paths", "Style", styleDir);
    options.AddEntry("Paths", "Temporary files", tempFilesDir);
    options.AddEntry("Paths", "Report", "");
    options.AddEntry("Paths", "Exam", examDir);
    // Made when the first record is written.
    options.AddEntry("Paths", "Results", homeDir + "/Results");
    // A machine-wide defaults file may name another exam folder: the samples go there only when
    // it holds no exam either.
    if (firstRun)
        CopySampleExams(sampleExamDir, settings::ExamFolder(options));

    options.AddEntry("Style", "Style", "Empty");

    settings::AddStateEntries(options);
    return tempDir;
}

} // namespace kvalitor
