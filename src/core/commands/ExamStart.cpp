#include "core/commands/ExamStart.h"

#include "core/commands/DocumentCommands.h"
#include "core/exam/AdminLock.h"
#include "core/exam/AttemptStamp.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionSelection.h"
#include "core/exam/Recovery.h"
#include "core/exam/SelectExam.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

// A refused password or too few questions: back to an empty, untitled document in the idle
// mode. Nothing of the failed start stays, the candidate's details neither: whoever tries next
// starts from an empty form.
void FailStart(Session& session) {
    ExamDocument& doc = session.Doc();
    if (doc.GetQuestionCount() < 2)
        session.GetShell().Message(MessageId::ExamCannotRun);
    session.DeleteContents();
    ResetStartState(session);
    NewDocumentPass(session);
    TitleUntitled(session);
    session.RefreshViews();
}

} // namespace

bool StartExam(Session& session) {
    ExamDocument& doc = session.Doc();
    if (state::IsAttemptRunning(doc))
        return false;
    if (!AskSaveCurrentExam(session))
        return false;
    Shell& shell = session.GetShell();
    SelectExamModel dialog(session.Options());
    dialog.Initialise();
    if (!shell.SelectExam(dialog) || dialog.selectedPath.empty())
        return false;
    const std::string examPath = dialog.selectedPath;

    session.DeleteContents();
    // A file that cannot be read leaves no questions, and so fails below. The attempt takes
    // the exam as its examiner stored it: no upgrade is offered to the candidate.
    {
        WithoutUpgradeQuestion asStored(session);
        session.OnOpenDocument(examPath);
    }
    if (HasExamPassword(doc) && !doc.TestingWithoutPassword() && !CheckExamPassword(session)) {
        FailStart(session);
        return false;
    }
    if (doc.GetQuestionCount() < 2) {
        FailStart(session);
        return false;
    }
    StampAttempt(session);
    CutQuestions(session);
    doc.SetFirstName(dialog.candidate.firstName);
    doc.SetLastName(dialog.candidate.lastName);
    doc.SetPhone(dialog.candidate.phone);
    doc.SetGroup(dialog.candidate.group);
    const std::string workingCopy = WriteWorkingCopy(session, examPath);
    if (workingCopy.empty()) {
        // Both writes failed and said so. The cut exam and the candidate's data must not stay
        // under the previous document's path, where a Save would overwrite that file.
        FailStart(session);
        return false;
    }
    session.SetPathName(workingCopy);
    BeginAttempt(session, workingCopy);
    settings::SetModifyUnderWay(session.Options(), false);
    session.RefreshViews();
    return true;
}

} // namespace kvalitor
