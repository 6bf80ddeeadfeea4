#include "core/exam/Recovery.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

#include "core/exam/AdminLock.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/AttemptStamp.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionSelection.h"
#include "core/format/FileNames.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

// Upper-case names of the files (not directories) in `dir`; empty when it cannot be read.
std::set<std::string> UpperFileNamesIn(const std::string& dir) {
    std::set<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            names.insert(UpperFileName(it->path().filename().string()));
    }
    return names;
}

enum class Claim { Made, Taken, Failed };

// Creates `path` empty, only when no file of that name exists.
Claim CreateExclusively(const std::string& path) {
    if (std::FILE* f = std::fopen(path.c_str(), "wbx")) {
        std::fclose(f);
        return Claim::Made;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A directory of that name does not count as taken: writing there fails as it would have.
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status)
               ? Claim::Taken
               : Claim::Failed;
}

// Removes the empty file a claim made when nothing could be written into it.
void DropEmptyClaim(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 &&
        !ec)
        std::filesystem::remove(path, ec);
}

} // namespace

void ResetStartState(Session& session) {
    ExamDocument& doc = session.Doc();
    doc.ready = false;
    settings::SetDocumentUnderWay(session.Options(), false);
}

std::string MakeWorkingCopyPath(const SettingsCache& options, const std::string& examPath) {
    const std::string name = FileNameOf(examPath);
    const std::string dir = settings::TemporaryFolder(options);
    const std::set<std::string> taken = UpperFileNamesIn(dir);
    std::string candidate = "~" + name;
    for (long n = 1; taken.count(UpperFileName(candidate)) != 0; ++n)
        candidate = std::to_string(n) + "~" + name;
    return JoinPath(dir, candidate);
}

std::string ClaimWorkingCopyPath(const SettingsCache& options, const std::string& examPath) {
    const std::string name = FileNameOf(examPath);
    const std::string dir = settings::TemporaryFolder(options);
    const std::set<std::string> taken = UpperFileNamesIn(dir);
    for (long n = 0;; ++n) {
        const std::string candidate = n == 0 ? "~" + name : std::to_string(n) + "~" + name;
        if (taken.count(UpperFileName(candidate)) != 0)
            continue;
        const std::string path = JoinPath(dir, candidate);
        if (CreateExclusively(path) != Claim::Taken)
            return path;
    }
}

std::string MakeFallbackPath(const Session& session, const std::string& path) {
    return JoinPath(session.TempDir(), FileNameOf(path));
}

std::string WriteWorkingCopy(Session& session, const std::string& examPath) {
    MixQuestions(session);
    session.Doc().currentQuestion = -1;
    const std::string workingCopy = ClaimWorkingCopyPath(session.Options(), examPath);
    if (session.OnSaveDocument(workingCopy))
        return workingCopy;
    DropEmptyClaim(workingCopy);
    const std::string fallback = MakeFallbackPath(session, workingCopy);
    return session.OnSaveDocument(fallback) ? fallback : std::string();
}

void BeginAttempt(Session& session, const std::string& workingCopy) {
    ExamDocument& doc = session.Doc();
    session.SetTitle(doc.examName);
    doc.currentQuestion = -1;
    state::BeginAttempt(doc);
    settings::SetAttemptCopy(session.Options(), workingCopy);
    StartJournal(session);
}

void CheckRecovery(Session& session) {
    ExamDocument& doc = session.Doc();
    SettingsCache& options = session.Options();
    const std::optional<std::string> attemptCopy = settings::AttemptCopy(options);
    doc.statePath = attemptCopy.value_or(std::string());
    if (attemptCopy && !doc.ready) {
        settings::SetDocumentUnderWay(options, true);
        const std::string workingCopy = *attemptCopy;
        session.SetPathName(workingCopy);
        bool resumed = false;
        {
            WithoutUpgradeQuestion asStored(session);
            resumed = session.OnOpenDocument(workingCopy);
        }
        if (resumed) {
            state::ResumeAttempt(doc);
            ResumeJournal(session);
        } else {
            state::BackToIdle(doc);
            settings::SetAttemptCopy(options, std::nullopt);
        }
        return;
    }
    if (!settings::DocumentUnderWay(options)) {
        settings::SetDocumentUnderWay(options, true);
        state::BackToIdle(doc);
        return;
    }
    if (settings::ModifyUnderWay(options))
        return;
    settings::SetModifyUnderWay(options, true);
    state::BeginModify(doc);
}

bool StartExamFromFile(Session& session, const std::string& path) {
    ExamDocument& doc = session.Doc();
    SettingsCache& options = session.Options();
    Shell& shell = session.GetShell();
    if (settings::AttemptCopy(options) &&
        shell.Message(MessageId::PreviousExamBreak, {}, MessageButtons::YesNo) ==
            MessageAnswer::Yes)
        return false; // the new-document pass resumes the broken attempt

    if (doc.GetQuestionCount() < 2) {
        // Too short to be sat: opened for editing, behind its password when it has one.
        if (HasExamPassword(doc) && !CheckExamPassword(session))
            return false;
        // Opened as stored; the examiner who edits it decides its grading.
        session.AskUpgrade();
        doc.SetModifiedFlag(false);
        doc.currentQuestion = -1;
        state::BeginModify(doc);
        session.SetTitle(doc.examName);
        settings::SetModifyUnderWay(options, true);
        settings::SetDocumentUnderWay(options, true);
        return true;
    }

    if (HasExamPassword(doc) && !doc.TestingWithoutPassword() && !CheckExamPassword(session))
        return false;

    StampAttempt(session);
    CutQuestions(session);
    const std::string workingCopy = WriteWorkingCopy(session, path);
    if (workingCopy.empty())
        return false;
    session.SetPathName(workingCopy, false);
    BeginAttempt(session, workingCopy);
    settings::SetDocumentUnderWay(options, true);
    return true;
}

} // namespace kvalitor
