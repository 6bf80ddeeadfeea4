#include "core/commands/AttemptCommands.h"

#include <filesystem>
#include <system_error>

#include "core/commands/CommandTable.h"
#include "core/commands/ExamAutoSave.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/AttemptStamp.h"
#include "core/exam/AttemptState.h"
#include "core/exam/Evaluation.h"
#include "core/exam/QuestionSelection.h"
#include "core/report/ScoreReport.h"
#include "core/results/AttemptLog.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"
#include "core/shell/StatusProgress.h"

namespace kvalitor {

namespace fs = std::filesystem;

bool FinishExam(Session& session) {
    ExamDocument& doc = session.Doc();
    if (doc.mode != DocumentMode::Exam)
        return false;
    Shell& shell = session.GetShell();
    const int n = doc.GetQuestionCount();
    BeginStatusProgress(shell, n, MessageId::StatusResult);
    session.CommitPane();
    const AttemptEvaluation evaluation = EvaluateAttempt(doc, session.GetStyle());
    for (int i = 0; i < n; ++i)
        StepStatusProgress(shell);
    // The selection that follows shows its own word; only the bar goes here.
    EndStatusProgress(shell, ModeWord(doc.mode), false);

    doc.lastScore = evaluation.score;
    doc.resultText = evaluation.resultText;

    // The record goes before the working copy: a crash in between leaves the copy, and the
    // resumed attempt writes the record again under the same id. A record neither written nor
    // kept pending keeps the attempt, and with it what the record needs.
    if (!RecordAttempt(session, evaluation))
        return false;

    // The working copy goes first: while it cannot be removed the attempt is not over, and a
    // restart still finds it. A copy that is already gone is no reason to keep the attempt.
    // An auto-save in flight would put the copy back: it ends first, and a failure is told as
    // any failed save is (the attempt then ends on its fallback copy).
    LookAtAutoSave(session, true);
    const std::string workingCopy = doc.GetPathName();
    if (!workingCopy.empty()) {
        std::error_code ec;
        fs::remove(workingCopy, ec);
        if (ec) {
            shell.Message(MessageId::CannotRemoveFile, {workingCopy, ec.message()},
                          MessageButtons::Ok, MessageIcon::Error);
            return false;
        }
    }
    settings::SetAttemptCopy(session.Options(), std::nullopt);
    EndJournal(session);
    ClearAttemptStamp(session.Options());
    // A working copy given up for a fallback copy holds the candidate's earlier answers; the
    // attempt is over all the same when it cannot be removed, but the user hears of it.
    if (!doc.abandonedWorkingCopy.empty()) {
        std::error_code ec;
        fs::remove(doc.abandonedWorkingCopy, ec);
        if (ec)
            shell.Message(MessageId::CannotRemoveFile, {doc.abandonedWorkingCopy, ec.message()},
                          MessageButtons::Ok, MessageIcon::Error);
        doc.abandonedWorkingCopy.clear();
    }

    SelectMistakes(session);

    state::EndAttempt(doc);
    doc.SetModifiedFlag(false);
    // The views refresh: the navigation pane stops its timers once no attempt runs.
    session.RefreshViews();

    if (doc.PrintReportAfterTesting() && doc.Layout() == FileLayout::New)
        shell.PrintReportPage();
    WriteScoreReport(session);
    return true;
}

void TheEndCommand(Session& session) {
    ExamDocument& doc = session.Doc();
    // Only a running attempt has an end; the mistakes review is not scored again.
    if (!state::IsAttemptRunning(doc))
        return;
    if (session.GetShell().Message(MessageId::AreYouSure, {}, MessageButtons::YesNo) ==
        MessageAnswer::Yes)
        FinishExam(session);
}

bool MistakesEnabled(Session& session) {
    return IsCommandEnabled(cmd::Mistakes, session);
}

void MistakesCommand(Session& session) {
    ExamDocument& doc = session.Doc();
    if (!MistakesEnabled(session))
        return;
    doc.currentQuestion = -1;
    state::BeginReview(doc);
    session.RefreshViews();
}

bool ReportEnabled(Session& session) {
    return IsCommandEnabled(cmd::Report, session);
}

void ReportCommand(Session& session) {
    if (!ReportEnabled(session))
        return;
    session.GetShell().LaunchViewer(settings::ReportFile(session.Options()).value_or(std::string()),
                                    ViewerKind::TextViewer);
}

} // namespace kvalitor
