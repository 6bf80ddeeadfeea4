#include "core/exam/Recovery.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/exam/AdminLock.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/AttemptStamp.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionSelection.h"
#include "core/format/FileIo.h"
#include "core/format/FileNames.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

// The working copy names of `examPath`, in the order they are tried: "~name", "1~name", ...
std::string WorkingCopyName(const std::string& examPath, long n) {
    const std::string name = FileNameOf(examPath);
    return n == 0 ? "~" + name : std::to_string(n) + "~" + name;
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
    const std::string dir = settings::TemporaryFolder(options);
    for (long n = 0;; ++n) {
        const std::string path = JoinPath(dir, WorkingCopyName(examPath, n));
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(path, ec);
        if (!std::filesystem::exists(status) || std::filesystem::is_directory(status))
            return path;
    }
}

WorkingCopyClaim ClaimWorkingCopyPath(const SettingsCache& options, const std::string& examPath) {
    // Each name is tried by creating it: a folder candidates may write but not list works, and
    // so does one whose names compare without regard to case.
    const std::string dir = settings::TemporaryFolder(options);
    const std::string resumed = settings::AttemptCopy(options).value_or(std::string());
    WorkingCopyClaim claim;
    for (long n = 0;; ++n) {
        claim.path = JoinPath(dir, WorkingCopyName(examPath, n));
        // The copy of this user's broken attempt is never taken, empty or not.
        if (claim.path != resumed &&
            fileio::ClaimFile(claim.path, claim.lock) != fileio::ClaimOutcome::Taken)
            return claim;
    }
}

std::string MakeFallbackPath(const Session& session, const std::string& path) {
    return JoinPath(session.TempDir(), FileNameOf(path));
}

std::string WriteWorkingCopy(Session& session, const std::string& examPath) {
    MixQuestions(session);
    session.Doc().currentQuestion = -1;
    // The claim stays locked until the copy is written: a start killed before then leaves an
    // empty file that the next start takes over.
    const WorkingCopyClaim claim = ClaimWorkingCopyPath(session.Options(), examPath);
    const std::string& workingCopy = claim.path;
    if (session.OnSaveDocument(workingCopy, fileio::FileAccess::OwnerOnly))
        return workingCopy;
    DropEmptyClaim(workingCopy);
    const std::string fallback = MakeFallbackPath(session, workingCopy);
    return session.OnSaveDocument(fallback, fileio::FileAccess::OwnerOnly) ? fallback
                                                                           : std::string();
}

void DropGivenUpCopy(Session& session, const std::string& givenUp) {
    ExamDocument& doc = session.Doc();
    if (doc.abandonedWorkingCopy.empty())
        doc.abandonedWorkingCopy = givenUp;
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(givenUp, ec)))
        std::filesystem::remove(givenUp, ec);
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
