#include "core/exam/ExamStart.h"

#include "core/commands/DocumentCommands.h"
#include "core/exam/AdminLock.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionSelection.h"
#include "core/exam/Recovery.h"
#include "core/exam/SelectExam.h"
#include "core/model/ExamDocument.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

// A refused password or too few questions: back to an empty document in the idle mode.
void FailStart(ExamDocument& doc) {
    if (doc.GetQuestionCount() < 2)
        doc.GetShell().Message(MessageId::ExamCannotRun);
    doc.DeleteContents();
    ResetStartState(doc);
    NewDocumentPass(doc);
    doc.SetTitle(doc.examName);
    doc.RefreshViews();
}

} // namespace

bool StartExam(ExamDocument& doc) {
    if (state::IsAttemptRunning(doc))
        return false;
    if (!AskSaveCurrentExam(doc))
        return false;
    Shell& shell = doc.GetShell();
    SelectExamModel dialog(doc.Options());
    dialog.candidate = {doc.firstName, doc.lastName, doc.group, doc.phone};
    dialog.Initialise();
    if (!shell.SelectExam(dialog) || dialog.selectedPath.empty())
        return false;
    const std::string examPath = dialog.selectedPath;

    doc.DeleteContents();
    // A file that cannot be read leaves no questions, and so fails below.
    doc.OnOpenDocument(examPath);
    if (HasExamPassword(doc) && !doc.TestingWithoutPassword() && !CheckExamPassword(doc)) {
        FailStart(doc);
        return false;
    }
    if (doc.GetQuestionCount() < 2) {
        FailStart(doc);
        return false;
    }
    CutQuestions(doc);
    doc.SetFirstName(dialog.candidate.firstName);
    doc.SetLastName(dialog.candidate.lastName);
    doc.SetPhone(dialog.candidate.phone);
    doc.SetGroup(dialog.candidate.group);
    const std::string workingCopy = WriteWorkingCopy(doc, examPath);
    if (workingCopy.empty()) {
        // Both writes failed and said so. The cut exam and the candidate's data must not stay
        // under the previous document's path, where a Save would overwrite that file.
        FailStart(doc);
        return false;
    }
    doc.SetPathName(workingCopy);
    BeginAttempt(doc, workingCopy);
    doc.Options().SetValue("State", "Modify", ExamDocument::NullMarker);
    doc.RefreshViews();
    return true;
}

} // namespace kvalitor
