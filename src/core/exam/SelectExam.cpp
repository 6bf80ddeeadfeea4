#include "core/exam/SelectExam.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <variant>

#include "core/format/Archive.h"
#include "core/format/FileNames.h"
#include "core/format/InputFile.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace fs = std::filesystem;

namespace {

// The exam ID and name sit at the very start of the file; they are never near this long.
constexpr std::size_t HeaderBytes = 1 << 20;

} // namespace

ExamHeader ReadExamHeader(const std::string& path) {
    const ExamHeader unreadable{std::string(), fs::path(path).filename().string()};
    // Opened as every reader opens a file: a pipe or a device named *.exm never blocks the list.
    std::variant<fileio::InputFile, fileio::ReadError> opened = fileio::InputFile::Open(path);
    fileio::InputFile* file = std::get_if<fileio::InputFile>(&opened);
    if (!file)
        return unreadable;
    try {
        ArchiveReader ar(
            *file, static_cast<std::size_t>(std::min<std::uint64_t>(file->Size(), HeaderBytes)));
        ExamHeader header;
        header.examId = ar.ReadText();
        header.examName = ar.ReadText();
        return header;
    } catch (const ArchiveError&) {
        return unreadable;
    }
}

std::vector<ExamListRow> ListExams(const std::string& dir) {
    std::vector<ExamListRow> rows;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec)
        return rows;
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        std::error_code e;
        // Only plain files: a directory, a pipe or a device named *.exm is not an exam.
        if (!HasExtension(name, ".exm") || !entry.is_regular_file(e) || entry.file_size(e) == 0 ||
            e)
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        ExamHeader h = ReadExamHeader(JoinPath(dir, name));
        rows.push_back({h.examId, h.examName, name});
    }
    return rows;
}

void SelectExamModel::Initialise() {
    examDir = settings::ExamFolder(*options);
    selectedPath.clear();
    candidate = CandidateData();
    rows = ListExams(examDir);
}

bool SelectExamModel::Ok(Shell& shell, int selectionMark, const CandidateData& typed) {
    if (selectionMark < 0 || selectionMark >= static_cast<int>(rows.size())) {
        selectedPath.clear();
        shell.Message(MessageId::SelectExamFirst);
        return false;
    }
    // The directory is read again: the list may be older than a change of the setting.
    selectedPath = JoinPath(settings::ExamFolder(*options),
                            rows[static_cast<std::size_t>(selectionMark)].fileName);
    const bool complete = !typed.firstName.empty() && !typed.lastName.empty() &&
                          !typed.group.empty() && !typed.phone.empty();
    if (!complete && shell.Message(MessageId::CannotDeterminePerson, {}, MessageButtons::YesNo) !=
                         MessageAnswer::Yes)
        return false;
    candidate = typed;
    return true;
}

std::array<int, 3> SelectExamModel::ColumnWidths(int w) {
    return {w / 4, (3 * w) / 4, (3 * w) / 4};
}

} // namespace kvalitor
