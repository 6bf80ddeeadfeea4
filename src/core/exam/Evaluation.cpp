#include "core/exam/Evaluation.h"

#include <filesystem>
#include <system_error>

#include "core/commands/CommandTable.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionSelection.h"
#include "core/model/ExamDocument.h"
#include "core/report/ScoreReport.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"
#include "core/shell/StatusProgress.h"

namespace kvalitor {

namespace fs = std::filesystem;

int PassMark(const ExamDocument& doc) {
    if (doc.Layout() == FileLayout::Old)
        return doc.successPercent;
    return doc.LevelsEvaluation() ? doc.lowPercent : doc.highPercent;
}

std::string GradeTextFor(const ExamDocument& doc, int s) {
    if (doc.Layout() == FileLayout::Old)
        return s >= doc.successPercent ? "Success" : "Fail";
    if (s >= doc.highPercent)
        return doc.highSignature;
    if (doc.LevelsEvaluation()) {
        if (s >= doc.middlePercent)
            return doc.middleSignature;
        if (s >= doc.lowPercent)
            return doc.lowSignature;
    }
    return doc.failureSignature;
}

std::string GradeText(const ExamDocument& doc) {
    return GradeTextFor(doc, doc.lastScore);
}

std::string MakeResultText(int score, const std::string& endingText) {
    return "You have: " + std::string(" ") + std::to_string(score) + "%\n" + endingText;
}

namespace {

int ScoreOf(int right, int n) {
    return n > 0 ? (right * 100) / n : 0;
}

const std::string& EndingText(const ExamDocument& doc, bool passed) {
    const Style& style = doc.style;
    return passed ? style.GetCongratulationText() : style.GetFailureText();
}

} // namespace

AttemptEvaluation EvaluateAttempt(const ExamDocument& doc) {
    AttemptEvaluation e;
    e.questionCount = doc.GetQuestionCount();
    for (int i = 0; i < e.questionCount; ++i) {
        if (doc.GetQuestion(i)->AllAnswersCorrect())
            ++e.right;
        else
            e.mistakes.push_back(i);
    }
    e.score = ScoreOf(e.right, e.questionCount);
    e.passMark = PassMark(doc);
    e.passed = e.score >= e.passMark;
    e.grade = GradeTextFor(doc, e.score);
    e.resultText = MakeResultText(e.score, EndingText(doc, e.passed));
    return e;
}

bool FinishExam(ExamDocument& doc) {
    if (doc.mode != DocumentMode::Exam)
        return false;
    Shell& shell = doc.GetShell();
    const int n = doc.GetQuestionCount();
    BeginStatusProgress(shell, n, MessageId::StatusResult);
    doc.CommitPane();
    const AttemptEvaluation evaluation = EvaluateAttempt(doc);
    for (int i = 0; i < n; ++i)
        StepStatusProgress(shell);
    // The selection that follows shows its own word; only the bar goes here.
    EndStatusProgress(shell, ModeWord(doc.mode), false);

    doc.lastScore = evaluation.score;
    doc.resultText = evaluation.resultText;

    // The working copy goes first: while it cannot be removed the attempt is not over, and a
    // restart still finds it. A copy that is already gone is no reason to keep the attempt.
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
    doc.Options().SetValue("State", "Exam", ExamDocument::NullMarker);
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

    SelectMistakes(doc);

    state::EndAttempt(doc);
    doc.SetModifiedFlag(false);
    // The views refresh: the navigation pane stops its timers once no attempt runs.
    doc.RefreshViews();

    if (doc.PrintReportAfterTesting() && doc.Layout() == FileLayout::New)
        shell.PrintReportPage();
    WriteScoreReport(doc);
    return true;
}

void TheEndCommand(ExamDocument& doc) {
    // Only a running attempt has an end; the mistakes review is not scored again.
    if (!state::IsAttemptRunning(doc))
        return;
    if (doc.GetShell().Message(MessageId::AreYouSure, {}, MessageButtons::YesNo) ==
        MessageAnswer::Yes)
        FinishExam(doc);
}

bool MistakesEnabled(ExamDocument& doc) {
    return IsCommandEnabled(cmd::Mistakes, doc);
}

void MistakesCommand(ExamDocument& doc) {
    if (!MistakesEnabled(doc))
        return;
    doc.currentQuestion = -1;
    state::BeginReview(doc);
    doc.RefreshViews();
}

} // namespace kvalitor
