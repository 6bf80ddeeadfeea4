/*
 * Checks how a finished attempt is scored and graded, and how the commands that end or review it
 * behave. The Grades suite feeds a hundred one-mark questions to EvaluateAttempt. It then checks
 * that the standalone PassMark and GradeText, which read the stored last score, agree with the
 * result. StartRunning puts a ProgramRun into a running attempt backed by a working-copy file.
 * FinishExam, TheEndCommand and MistakesCommand are then driven, and the document's mode, result
 * state, remaining questions, settings and shell messages are inspected.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/commands/AttemptCommands.h"
#include "core/exam/AttemptFixture.h"
#include "core/exam/AttemptState.h"
#include "core/exam/Evaluation.h"
#include "core/report/ScoreReport.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

const std::string Congratulation = "We are congratulating to you, you have passed. Good luck.";
const std::string Failure = "We are sorry, but you haven't passed. You should try again.";

// One row of the grading table: the document's layout and thresholds, how many of the hundred
// questions are right, and the pass mark, grade text and pass flag expected back.
struct GradeCase {
    int successPercent; // 101 = newer layout
    int levels;
    int high, middle, low;
    int score;
    int passMark;
    std::string grade;
    bool passed;
};

class Grades : public ::testing::TestWithParam<GradeCase> {};

TEST_P(Grades, PassMarkAndGradeFollowTheLayoutAndTheEvaluationType) {
    const GradeCase& c = GetParam();
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    doc.successPercent = c.successPercent;
    doc.levelsEvaluation = c.levels;
    doc.highPercent = c.high;
    doc.middlePercent = c.middle;
    doc.lowPercent = c.low;
    // A hundred questions, `score` of them answered right.
    for (int i = 0; i < 100; ++i)
        Mark(AddQuestion(doc, "Q", {1, 0}), {i < c.score ? 1 : 0, 0});
    // Because there are exactly a hundred questions, the score equals the count of right ones, so
    // each row's score is also its percentage.
    const AttemptEvaluation e = EvaluateAttempt(doc, s.session->GetStyle());
    // Asserted, not expected: if the score is off, the pass mark and grade checks below would
    // compare against the wrong percentage.
    ASSERT_EQ(e.score, c.score);
    EXPECT_EQ(e.passMark, c.passMark);
    EXPECT_EQ(e.grade, c.grade);
    EXPECT_EQ(e.passed, c.passed);
    // PassMark and GradeText work from the stored last score rather than re-evaluating, so it is
    // set by hand to check that they match the evaluation.
    doc.lastScore = c.score;
    EXPECT_EQ(PassMark(doc), c.passMark);
    EXPECT_EQ(GradeText(doc), c.grade);
}

// For example, the row with layout 101, levels 1 and score 55 passes as "3 (Low)": the pass mark
// is the low threshold of 50. With levels 0 and score 65, the pass mark is the high threshold of
// 70, so 65 fails.
INSTANTIATE_TEST_SUITE_P(
    Evaluation, Grades,
    ::testing::Values(
        // Older layout: the pass mark itself.
        GradeCase{70, 1, 70, 60, 50, 70, 70, "Success", true},
        GradeCase{70, 1, 70, 60, 50, 69, 70, "Fail", false},
        // Levels: a pass with any of the three upper grades.
        GradeCase{101, 1, 70, 60, 50, 55, 50, "3 (Low)", true},
        GradeCase{101, 1, 70, 60, 50, 49, 50, "2 (Failure)", false},
        GradeCase{101, 1, 70, 60, 50, 60, 50, "4 (Middle)", true},
        GradeCase{101, 1, 70, 60, 50, 100, 50, "5 (Hight)", true},
        GradeCase{101, 1, 85, 70, 50, 69, 50, "3 (Low)", true},
        GradeCase{101, 1, 85, 70, 50, 50, 50, "3 (Low)", true},
        // Success/Failure: the High threshold is the pass mark, middle and low do not count.
        GradeCase{101, 0, 70, 60, 50, 65, 70, "2 (Failure)", false},
        GradeCase{101, 0, 85, 70, 50, 84, 85, "2 (Failure)", false},
        GradeCase{101, 0, 70, 60, 50, 70, 70, "5 (Hight)", true}));

// Three questions, two counted right: 2 * 100 / 3 is 66.67, kept as 66. The second question has
// only one of its two true answers marked, so it counts as wrong and its zero-based index 1 is the
// only mistake. The default document passes 66.
TEST(Evaluation, ScoreIsTruncatedAndAQuestionCountsOnlyWhenEveryMarkMatches) {
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    Mark(AddQuestion(doc, "both true marked", {1, 1, 0}), {1, 1, 0});
    Mark(AddQuestion(doc, "one of two true marked", {1, 1, 0}), {1, 0, 0});
    Mark(AddQuestion(doc, "single right", {0, 1}), {0, 1});
    AttemptEvaluation e = EvaluateAttempt(doc, s.session->GetStyle());
    EXPECT_EQ(e.right, 2);
    EXPECT_EQ(e.score, 66);
    EXPECT_EQ(e.mistakes, std::vector<int>{1});
    EXPECT_TRUE(e.passed);
    EXPECT_EQ(e.resultText, "You have:  66%\n" + Congratulation);
}

// Score 0 is written as a bare "0" after the same two blanks, and the verdict text follows the
// newline unchanged.
TEST(Evaluation, ResultTextHasTwoBlanksBeforeTheScore) {
    EXPECT_EQ(MakeResultText(80, Congratulation), "You have:  80%\n" + Congratulation);
    EXPECT_EQ(MakeResultText(0, "x"), "You have:  0%\nx");
}

// An attempt runs on a working copy in the temporary-files directory.
void StartRunning(ProgramRun& s) {
    // The copy file must exist on disk so that FinishExam has something to delete; the State/Exam
    // option points at the same path.
    ExamDocument& doc = *s.doc;
    const std::string copy = s.TempFilesDir() + "/~a.exm";
    WriteBytes(copy, "working copy");
    s.session->SetPathName(copy);
    s.options->SetValue("State", "Exam", copy);
    state::BeginAttempt(doc);
    // The last name names the report file, which appears as Lind.txt in the temporary-files
    // directory.
    doc.lastName = "Lind";
    // Set so the tests can check that finishing clears the modified flag.
    doc.SetModifiedFlag(true);
}

// Q1 and Q4 are right, while Q2 (wrong mark) and Q3 (unanswered) are not: 2 of 4 gives 50. Only
// the mistakes stay in the document, in their original order.
TEST(FinishExam, ScoresKeepsTheMistakesAndEndsTheAttempt) {
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    Mark(AddQuestion(doc, "Q1", {1, 0}), {1, 0});
    Mark(AddQuestion(doc, "Q2", {1, 0}), {0, 1});
    AddQuestion(doc, "Q3", {0, 1}); // not answered
    Mark(AddQuestion(doc, "Q4", {0, 1}), {0, 1});
    StartRunning(s);
    const std::string copy = doc.GetPathName();
    // Makes the fake pane report pending edits, so finishing has to collect them before scoring.
    s.shell.paneHoldsEdits = true;

    ASSERT_TRUE(FinishExam(*s.session));

    EXPECT_EQ(doc.lastScore, 50);
    EXPECT_EQ(doc.resultText, "You have:  50%\n" + Congratulation);
    EXPECT_FALSE(std::filesystem::exists(copy));
    // Finishing resets the State/Exam option to "NULL" once the working copy is gone.
    EXPECT_EQ(s.State("Exam"), "NULL");
    ASSERT_EQ(doc.GetQuestionCount(), 2);
    EXPECT_EQ(doc.GetQuestion(0)->GetText(), "Q2");
    EXPECT_EQ(doc.GetQuestion(1)->GetText(), "Q3");
    EXPECT_EQ(doc.mode, DocumentMode::Idle);
    EXPECT_FALSE(doc.examRunning);
    EXPECT_EQ(doc.resultState, ResultState::Ended);
    EXPECT_FALSE(doc.IsModified());
    // The pane was asked for its edits, the views refreshed, the page printed, then the report.
    EXPECT_EQ(s.shell.reportPagesPrinted, 1);
    EXPECT_EQ(s.options->GetValue("Paths", "Report"), s.TempFilesDir() + "/Lind.txt");
    EXPECT_TRUE(std::filesystem::exists(s.TempFilesDir() + "/Lind.txt"));
    EXPECT_TRUE(s.shell.messages.empty());
    EXPECT_FALSE(s.pane->View().minuteTimerRunning);
}

TEST(FinishExam, FailureTextBelowThePassMarkAndNoPrintForTheOlderLayout) {
    struct Case {
        int successPercent;
        int print;
        int expectedPrints;
    };
    // Both questions are wrong, so every case scores 0 and gets the failure text. A page is
    // printed only when the print flag is set and the layout is 101; the older layout 70 never
    // prints.
    for (const Case& c : {Case{101, 1, 1}, Case{101, 0, 0}, Case{70, 1, 0}}) {
        ProgramRun s;
        ExamDocument& doc = *s.doc;
        Mark(AddQuestion(doc, "Q1", {1, 0}), {0, 1});
        Mark(AddQuestion(doc, "Q2", {1, 0}), {0, 1});
        doc.successPercent = c.successPercent;
        doc.printReportAfterTesting = c.print;
        StartRunning(s);
        ASSERT_TRUE(FinishExam(*s.session));
        EXPECT_EQ(doc.resultText, "You have:  0%\n" + Failure);
        EXPECT_EQ(s.shell.reportPagesPrinted, c.expectedPrints) << c.successPercent << c.print;
    }
}

// The attempt is left exactly as it was: still in Exam mode and running, no result, no questions
// dropped, the State option unchanged and no report path written. A single message tells the user.
TEST(FinishExam, WorkingCopyThatCannotBeDeletedKeepsTheAttemptRunning) {
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    Mark(AddQuestion(doc, "Q1", {1, 0}), {1, 0});
    AddQuestion(doc, "Q2", {1, 0});
    StartRunning(s);
    // A non-empty directory where the working copy should be cannot be removed.
    const std::string copy = s.TempFilesDir() + "/~b.exm";
    std::filesystem::create_directories(copy + "/inside");
    s.session->SetPathName(copy);
    s.options->SetValue("State", "Exam", copy);

    EXPECT_FALSE(FinishExam(*s.session));
    EXPECT_EQ(s.shell.messages.size(), 1u);
    EXPECT_EQ(doc.mode, DocumentMode::Exam);
    EXPECT_TRUE(doc.examRunning);
    EXPECT_EQ(doc.resultState, ResultState::None);
    EXPECT_EQ(doc.GetQuestionCount(), 2);
    EXPECT_EQ(s.State("Exam"), copy);
    EXPECT_EQ(s.options->GetValue("Paths", "Report"), "");
}

// A working copy already gone is not an error, and an empty document scores 0 rather than failing.
TEST(FinishExam, MissingWorkingCopyOrNoQuestionsStillEndsTheAttempt) {
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    StartRunning(s);
    std::filesystem::remove(doc.GetPathName());
    ASSERT_TRUE(FinishExam(*s.session));
    EXPECT_EQ(doc.lastScore, 0);
    EXPECT_EQ(doc.resultState, ResultState::Ended);
    EXPECT_EQ(s.State("Exam"), "NULL");
}

TEST(FinishExam, DoesNothingOutsideTheExamMode) {
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    AddQuestion(doc, "Q1", {1, 0});
    state::BeginModify(doc);
    // Only an attempt in Exam mode can be finished; Modify mode is refused with the document
    // untouched.
    EXPECT_FALSE(FinishExam(*s.session));
    EXPECT_EQ(doc.resultState, ResultState::None);
    EXPECT_EQ(doc.GetQuestionCount(), 1);
}

TEST(TheEnd, AsksFirstAndNoLeavesTheAttemptRunning) {
    // One fresh run per answer: "Are you sure?" is asked with Yes/No, No keeps the attempt running
    // and Yes ends it.
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        ProgramRun s;
        ExamDocument& doc = *s.doc;
        AddQuestion(doc, "Q1", {1, 0});
        AddQuestion(doc, "Q2", {1, 0});
        StartRunning(s);
        s.shell.answers = {answer};
        TheEndCommand(*s.session);
        ASSERT_EQ(s.shell.MessageTexts(), std::vector<std::string>{"Are you sure?"});
        EXPECT_EQ(s.shell.messages[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(doc.examRunning, answer == MessageAnswer::No);
    }
}

// In the mistakes review the command asks nothing and finishes nothing: the question stays and no
// report path is set.
TEST(TheEnd, NotOfferedDuringTheMistakesReview) {
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    AddQuestion(doc, "wrong", {1, 0});
    state::EndAttempt(doc);
    state::BeginReview(doc);
    s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*s.session);
    EXPECT_TRUE(s.shell.messages.empty());
    EXPECT_EQ(doc.GetQuestionCount(), 1);
    EXPECT_EQ(s.options->GetValue("Paths", "Report"), "");
}

// The review is offered only in the layout 101, with at least one question, when the document is
// unlocked or testing without a password is allowed. The older layout stays closed even with that
// flag, and an empty document stays closed even when unlocked.
TEST(Mistakes, ReviewIsOfferedByTheLockAndTheExamFlags) {
    struct Case {
        bool unlocked;
        int successPercent;
        int withoutPassword;
        int questions;
        bool enabled;
    };
    const Case cases[] = {
        {true, 101, 0, 1, true},  {false, 101, 0, 1, false}, {false, 101, 1, 1, true},
        {false, 70, 1, 1, false}, {true, 101, 0, 0, false},
    };
    for (const Case& c : cases) {
        ProgramRun s;
        ExamDocument& doc = *s.doc;
        for (int i = 0; i < c.questions; ++i)
            AddQuestion(doc, "wrong", {1, 0});
        state::EndAttempt(doc);
        doc.unlocked = c.unlocked;
        doc.successPercent = c.successPercent;
        doc.testingWithoutPassword = c.withoutPassword;
        EXPECT_EQ(MistakesEnabled(*s.session), c.enabled);
        MistakesCommand(*s.session);
        // An accepted review re-enters Exam mode; a refused one leaves the document Idle.
        EXPECT_EQ(doc.mode, c.enabled ? DocumentMode::Exam : DocumentMode::Idle);
        if (c.enabled) {
            // The review: navigation only, no clock, the first remaining question shown.
            EXPECT_EQ(doc.currentQuestion, 0);
            EXPECT_TRUE(s.pane->View().navigationShown);
            EXPECT_FALSE(s.pane->View().timeShown);
            EXPECT_FALSE(s.pane->View().minuteTimerRunning);
        }
    }
}

} // namespace
