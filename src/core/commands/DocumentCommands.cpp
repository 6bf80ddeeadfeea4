#include "core/commands/DocumentCommands.h"

#include "core/exam/AdminLock.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionChecks.h"
#include "core/exam/Recovery.h"
#include "core/format/FileIo.h"
#include "core/format/FileNames.h"
#include "core/report/Export.h"
#include "core/results/AttemptLog.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"
#include "core/shell/StatusProgress.h"
#include "core/text/CodePageWords.h"
#include <filesystem>
#include <system_error>

namespace kvalitor {

namespace {

// Filter index -> the extension it completes (1 exam, 2 text, 3 HTML).
const char* ExtensionOf(int filterIndex) {
    switch (filterIndex) {
    case 2:
        return ".txt";
    case 3:
        return ".html";
    default:
        return ".exm";
    }
}

} // namespace

bool NewDocumentPass(Session& session) {
    ExamDocument& doc = session.Doc();
    session.DeleteContents();
    session.SetPathName({}, false);
    doc.SetModifiedFlag(false);
    CheckRecovery(session);
    // A resumed attempt keeps the style its load applied, as its start did; anything else
    // shows the default style.
    if (state::IsAttemptRunning(doc)) {
        RecordInterruptedEnd(session);
    } else {
        doc.styleName.clear();
        session.ApplyStyle(doc.styleName);
    }
    doc.ready = true;
    return true;
}

void TitleUntitled(Session& session) {
    // The title is shown as exam text.
    session.SetTitle(WordLocalIn(session.Doc().Codec(), MessageId::Untitled));
}

bool NewExam(Session& session) {
    if (!CanCloseDocument(session))
        return false;
    TitleUntitled(session);
    return NewDocumentPass(session);
}

void OpenExam(Session& session) {
    if (!AskSaveCurrentExam(session))
        return;
    if (!ChooseExamFile(session, false))
        return;
    OpenChosenExam(session);
}

bool OpenChosenExam(Session& session) {
    ExamDocument& doc = session.Doc();
    const std::string path = doc.GetPathName();
    session.DeleteContents();
    if (!session.OnOpenDocument(path)) {
        // The document stays cleared, attached to the chosen path, in the idle mode.
        doc.SetModifiedFlag(false);
        session.RefreshViews();
        return false;
    }
    if (HasExamPassword(doc) && !CheckExamPassword(session)) {
        session.DeleteContents();
        ResetStartState(session);
        NewDocumentPass(session);
        TitleUntitled(session);
        session.RefreshViews();
        return false;
    }
    CheckRecovery(session);
    session.RefreshViews();
    doc.SetModifiedFlag(false);
    return true;
}

namespace {

// A save that shows a message box runs the event loop: a timer tick or a command that saves
// again meanwhile must not start a second save of the same document.
bool saving = false;

struct Saving {
    Saving() { saving = true; }
    ~Saving() { saving = false; }
    Saving(const Saving&) = delete;
    Saving& operator=(const Saving&) = delete;
};

} // namespace

bool SaveExam(Session& session) {
    ExamDocument& doc = session.Doc();
    if (saving)
        return false;
    const Saving guard;
    session.CommitPane();
    if (state::HoldsEndedAttempt(doc))
        return false;
    if (doc.mode != DocumentMode::Exam) {
        if (!ValidateExam(session) || !ConfirmPlaceholders(session))
            return false;
        if (doc.GetPathName().empty() && !ChooseExamFile(session, true))
            return false;
    }
    const std::string path = doc.GetPathName();
    if (path.empty())
        return false; // an attempt without working copy: nothing to write to
    // A candidate's working copy is theirs alone; an exam is saved as the user's files are.
    if (session.OnSaveDocument(path, doc.mode == DocumentMode::Exam ? fileio::FileAccess::OwnerOnly
                                                                    : fileio::FileAccess::Default))
        return true;
    return SaveToFallback(session, path);
}

bool TellFailedSave(Session& session, const std::string& path) {
    if (saving)
        return false;
    const Saving guard;
    session.GetShell().Message(MessageId::FailedToSave, {}, MessageButtons::Ok,
                               MessageIcon::Warning);
    if (state::IsAttemptRunning(session.Doc()) && session.Doc().GetPathName() == path)
        SaveToFallback(session, path);
    return true;
}

bool SaveToFallback(Session& session, const std::string& path) {
    ExamDocument& doc = session.Doc();
    // The file could not be written (its previous contents stay whole): keep a copy in the
    // system's temporary directory. That folder is everyone's, so the copy there (a candidate's
    // answers, or an exam with its key) is readable by its owner only.
    const std::string fallback = MakeFallbackPath(session, path);
    if (!session.OnSaveDocument(fallback, fileio::FileAccess::OwnerOnly))
        return false;
    if (state::IsAttemptRunning(doc)) {
        // The copy now holds the candidate's latest answers: later auto-saves and a resume after a
        // crash must use it, not the stale working copy that could not be written, which goes.
        session.SetPathName(fallback, false);
        settings::SetAttemptCopy(session.Options(), fallback);
        StartJournal(session); // beside the copy that is resumed now
        if (path != fallback)
            DropGivenUpCopy(session, path);
    } else {
        // The document stays attached to its own file; the examiner is told where the copy is.
        session.SetPathName(path, false);
        session.GetShell().Message(MessageId::SavedInstead, {fallback}, MessageButtons::Ok,
                                   MessageIcon::Information);
    }
    doc.SetModifiedFlag(false);
    return true;
}

void SaveExamAs(Session& session) {
    ExamDocument& doc = session.Doc();
    session.CommitPane();
    if (!ValidateExam(session) || !ConfirmPlaceholders(session))
        return;
    const std::string old = doc.GetPathName();
    if (!ChooseExamFile(session, true))
        return;
    const std::string path = doc.GetPathName();
    // A failed write leaves the document modified, so that closing still asks to save it.
    const bool written = session.OnSaveDocument(path);
    if (!old.empty() && old != path)
        session.SetPathName(old); // a copy was written; the document stays with its own file
    else if (written)
        doc.SetModifiedFlag(false);
}

bool ChooseExamFile(Session& session, bool saving) {
    Shell& shell = session.GetShell();
    FileRequest request;
    request.saving = saving;
    request.initialDir = settings::ExamFolder(session.Options());
    request.filter = ExamFileFilter;
    request.confirmOverwrite = true;
    request.filterIndex = 1;
    auto choice = shell.ChooseFile(request);
    if (!choice)
        return false;

    const int filterIndex =
        choice->filterIndex >= 1 && choice->filterIndex <= 3 ? choice->filterIndex : 1;
    const std::string extension = ExtensionOf(filterIndex);
    std::string name = choice->fileName;
    std::string dir;
    if (choice->path.size() > name.size() &&
        choice->path.compare(choice->path.size() - name.size(), name.size(), name) == 0)
        dir = choice->path.substr(0, choice->path.size() - name.size() - 1);
    else
        dir = DirectoryOf(choice->path);
    std::string upper = UpperFileName(name);
    if (!HasExtension(name, extension)) {
        upper += UpperFileName(extension);
        name += extension;
    }

    std::string path;
    if (saving) {
        path = JoinPath(dir, name);
        // The dialog asked about replacing the name as typed; the extension added here may
        // name another file that exists.
        std::error_code ec;
        if (name != choice->fileName && std::filesystem::exists(path, ec) &&
            shell.Message(MessageId::ReplaceFile, {path}, MessageButtons::YesNo,
                          MessageIcon::Warning) != MessageAnswer::Yes)
            return false;
    } else {
        auto stored = FindFileNoCase(dir, upper, extension);
        if (!stored) {
            shell.Message(MessageId::FileNotFound);
            return false;
        }
        path = JoinPath(dir, *stored);
    }

    if (filterIndex == 1) {
        session.SetPathName(path);
        return true;
    }
    const bool text = filterIndex == 2;
    if (saving) {
        ExportExam(session, path, text ? 1 : 2);
    } else {
        shell.LaunchViewer(path, text ? ViewerKind::TextViewer : ViewerKind::FileBrowser);
    }
    return false;
}

bool ValidateExam(Session& session) {
    ExamDocument& doc = session.Doc();
    Shell& shell = session.GetShell();
    const int n = doc.GetQuestionCount();
    BeginStatusProgress(shell, n, MessageId::StatusChecking);
    for (int i = 0; i < n; ++i) {
        if (!ValidateQuestion(session, i)) {
            shell.SetStatusWord(ModeWord(doc.mode));
            if (doc.currentQuestion != i) {
                doc.currentQuestion = i;
                session.RefreshViews();
            }
            EndStatusProgress(shell, ModeWord(doc.mode), false);
            return false;
        }
        StepStatusProgress(shell);
    }
    EndStatusProgress(shell, ModeWord(doc.mode));
    if (n >= 2)
        return true;
    shell.Message(MessageId::TooFewQuestions);
    return false;
}

bool ValidateQuestion(Session& session, int index) {
    ExamDocument& doc = session.Doc();
    if (index < 0 || index >= doc.GetQuestionCount())
        index = doc.currentQuestion;
    const Question* question = doc.GetQuestion(index);
    if (question && question->GetAnswerCount() > 1) {
        for (int k = 0; k < question->GetAnswerCount(); ++k) {
            if (question->IsAnswerTrue(k))
                return true;
        }
        session.GetShell().Message(MessageId::QuestionNoTrueAnswer, {std::to_string(index + 1)});
        return false;
    }
    session.GetShell().Message(MessageId::QuestionTooFewAnswers, {std::to_string(index + 1)});
    return false;
}

bool ConfirmPlaceholders(Session& session) {
    ExamDocument& doc = session.Doc();
    const std::vector<PlaceholderQuestion> found = FindPlaceholderQuestions(doc);
    if (found.empty())
        return true;
    const PlaceholderQuestion& first = found.front();
    if (session.GetShell().Message(first.question, {std::to_string(first.index + 1)},
                                   MessageButtons::YesNo,
                                   MessageIcon::Question) == MessageAnswer::Yes)
        return true;
    // The examiner goes to type the text: the question is shown.
    if (doc.currentQuestion != first.index) {
        doc.currentQuestion = first.index;
        session.RefreshViews();
    }
    return false;
}

bool AskSaveCurrentExam(Session& session) {
    ExamDocument& doc = session.Doc();
    session.CommitPane();
    // Nobody is asked about the mistakes of an ended attempt.
    if (state::HoldsEndedAttempt(doc))
        doc.SetModifiedFlag(false);
    if (!doc.IsModified())
        return true;
    switch (
        session.GetShell().Message(MessageId::SaveCurrentExam, {}, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
        SaveExam(session);
        return !doc.IsModified();
    case MessageAnswer::No:
        doc.SetModifiedFlag(false);
        return true;
    default:
        return false;
    }
}

bool CanCloseDocument(Session& session) {
    ExamDocument& doc = session.Doc();
    session.CommitPane();
    if (doc.mode != DocumentMode::Exam) {
        if (!doc.examRunning)
            return AskSaveCurrentExam(session);
        doc.SetModifiedFlag(false);
        return true;
    }
    if (doc.examRunning) {
        if (!doc.GetPathName().empty())
            SaveExam(session); // the working copy
        doc.SetModifiedFlag(false);
        session.GetShell().Message(MessageId::ExamIsRunning);
        return false;
    }
    // The mistakes review: nothing of it is ever written.
    doc.SetModifiedFlag(false);
    return true;
}

} // namespace kvalitor
