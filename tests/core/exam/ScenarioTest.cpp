// One candidate's attempt from start to report, with a crash in the middle.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "core/commands/AttemptCommands.h"
#include "core/commands/ExamStart.h"
#include "core/exam/AttemptFixture.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/Evaluation.h"
#include "core/format/Archive.h"
#include "core/format/FileIo.h"
#include "core/format/JournalWriter.h"
#include "core/style/Style.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

void AnswerRight(Question& q) {
    for (int k = 0; k < q.GetAnswerCount(); ++k)
        q.MarkAnswer(q.IsAnswerTrue(k) ? 1 : 0, k);
}

void AnswerWrong(Question& q) {
    for (int k = 0; k < q.GetAnswerCount(); ++k)
        q.MarkAnswer(q.IsAnswerTrue(k) ? 0 : 1, k);
}

std::vector<std::string> Texts(const ExamDocument& doc) {
    std::vector<std::string> texts;
    for (int i = 0; i < doc.GetQuestionCount(); ++i)
        texts.emplace_back(doc.GetQuestion(i)->GetText());
    return texts;
}

std::vector<std::vector<int>> Marks(const ExamDocument& doc) {
    std::vector<std::vector<int>> marks;
    for (int i = 0; i < doc.GetQuestionCount(); ++i) {
        const Question& q = *doc.GetQuestion(i);
        std::vector<int> m{q.IsAnswered() ? 1 : 0};
        for (int k = 0; k < q.GetAnswerCount(); ++k)
            m.push_back(q.IsAnswerMarked(k) ? 1 : 0);
        marks.push_back(m);
    }
    return marks;
}

TEST(Scenario, AttemptSurvivesACrashAndEndsWithItsReport) {
    ProgramRun s;
    s.PutExam("physics.exm", [](ExamDocument& doc) {
        doc.examName = "Physics";
        doc.examId = "PH-1";
        doc.autoSaveMinutes = 5;
        doc.timeOutMinutes = 60;
        doc.organization = "Lakeside School";
        doc.address = "1 Lake Road";
        doc.ownerPhone = "555 0100";
        doc.email = "exams@lakeside.example";
        doc.examiner = "M. Berg";
        AddQuestion(doc, "Q1", {1, 0, 0});
        AddQuestion(doc, "Q2", {0, 1});
        AddQuestion(doc, "Q3", {1, 1, 0});
        AddQuestion(doc, "Q4", {0, 0, 1});
    });
    EXPECT_EQ(s.doc->mode, DocumentMode::Idle); // the program started idle
    EXPECT_EQ(s.State("Document"), "GO");

    // The candidate picks the exam and gives their data.
    s.ChooseExam("physics.exm", {"Ann", "Lind", "G-7", "5551234"});
    ASSERT_TRUE(StartExam(*s.session));
    const std::string workingCopy = s.TempFilesDir() + "/~physics.exm";
    EXPECT_EQ(s.State("Exam"), workingCopy);
    EXPECT_EQ(s.State("Modify"), "NULL");
    EXPECT_EQ(s.pane->View().timeText, "Timer: 60 min.");

    // First question right, second wrong; the third is shown when the clock reaches the
    // auto-save at minute 5.
    ExamDocument* doc = s.doc;
    AnswerRight(*doc->GetQuestion(0));
    s.pane->Next();
    AnswerWrong(*doc->GetQuestion(1));
    s.pane->Next();
    for (int minute = 2; minute <= 5; ++minute)
        s.PassMinute();
    ASSERT_EQ(doc->elapsedMinutes, 5);
    const std::vector<std::string> order = Texts(*doc);
    const std::vector<std::vector<int>> marks = Marks(*doc);

    // The program dies without its exit steps and is started again without arguments.
    s.Crash();
    s.Start();
    doc = s.doc;
    EXPECT_EQ(doc->mode, DocumentMode::Exam);
    EXPECT_TRUE(doc->examRunning);
    EXPECT_EQ(doc->GetPathName(), workingCopy);
    EXPECT_EQ(Texts(*doc), order);
    EXPECT_EQ(Marks(*doc), marks);
    EXPECT_EQ(doc->currentQuestion, 2);
    EXPECT_EQ(doc->elapsedMinutes, 5);
    EXPECT_EQ(doc->answeredCount, 2);
    EXPECT_EQ(doc->firstName, "Ann");
    EXPECT_EQ(s.pane->View().digits[2], 3);
    EXPECT_EQ(s.pane->View().timeText, "Timer: 56 min.");
    EXPECT_EQ(s.pane->View().answeredText, "Answered: 2  out of 4");
    EXPECT_TRUE(s.pane->View().minuteTimerRunning);

    // Third right, fourth wrong, then The End.
    AnswerRight(*doc->GetQuestion(2));
    s.pane->Next();
    AnswerWrong(*doc->GetQuestion(3));
    s.PassMinute();
    s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*s.session);

    EXPECT_EQ(doc->lastScore, 50);
    EXPECT_EQ(GradeText(*doc), "3 (Low)");
    EXPECT_EQ(doc->resultText,
              "You have:  50%\nWe are congratulating to you, you have passed. Good luck.");
    EXPECT_EQ(Texts(*doc), (std::vector<std::string>{order[1], order[3]}));
    EXPECT_EQ(doc->mode, DocumentMode::Idle);
    EXPECT_FALSE(doc->examRunning);
    EXPECT_EQ(doc->resultState, ResultState::Ended);
    EXPECT_EQ(s.shell.reportPagesPrinted, 1);
    EXPECT_FALSE(s.pane->View().minuteTimerRunning);

    const std::string report = s.TempFilesDir() + "/Lind.txt";
    EXPECT_EQ(ReadBytes(report),
              "\r\n\r\nExamination Score Report\r\n\r\n"
              "Candidate: Ann Lind \r\n"
              "Group: G-7 \r\n"
              "Phone: 5551234 \r\n\r\n"
              "Exam: Physics \r\n"
              "Date: 16/12/2026 \r\n\r\n"
              "Required Score: 50% \t\tAnswered: 50% \t\tGrade: 3 (Low) \r\n\r\n\r\n"
              "Organization: Lakeside School \r\n"
              "Address: 1 Lake Road \r\n"
              "Phone: 555 0100 \tE-mail: exams@lakeside.example \r\n\r\n"
              "Examiner: M. Berg"
              "\r\n\r\n\t\t\t------ Page End ------\r\n\r\n\r\n");
    EXPECT_EQ(s.options->GetValue("Paths", "Report"), report);
    EXPECT_EQ(s.State("Exam"), "NULL");
    EXPECT_EQ(s.State("Document"), "GO");
    EXPECT_EQ(s.State("Modify"), "NULL");
    EXPECT_FALSE(std::filesystem::exists(workingCopy));
    EXPECT_FALSE(std::filesystem::exists(s.tempDir + "/~physics.exm"));

    // The two wrong questions can be reviewed.
    ASSERT_TRUE(MistakesEnabled(*s.session));
    MistakesCommand(*s.session);
    EXPECT_EQ(doc->mode, DocumentMode::Exam);
    EXPECT_EQ(doc->currentQuestion, 0);
    EXPECT_FALSE(s.pane->View().timeShown);

    // An orderly exit marks the document as gone.
    s.Stop();
    EXPECT_EQ(s.program.backend.Read("State", "Document"), "NULL");
    EXPECT_TRUE(s.shell.messages.size() == 1 && s.shell.messages[0].text == "Are you sure?");
}

// An examiner's style in the program's style folder, with its own congratulation text.
void PutStyle(ProgramRun& s, const std::string& name, const std::string& congratulation) {
    Style style;
    style.SetCongratulationText(congratulation);
    style.messageFont.SetHeight(-31);
    ArchiveWriter ar;
    style.Serialize(ar);
    WriteBytes(s.program.Setting("Paths", "Style") + "/" + name + ".stl", ar.Bytes());
}

// Killed while the answer just marked is still on screen, the attempt resumes with the exam's
// style, its grading as stored, and the answered count of the marks it holds.
TEST(Scenario, ResumedAttemptIsTheAttemptThatWasBroken) {
    ProgramRun s;
    PutStyle(s, "Lake", "Well done, lake style.");
    s.PutExam("old.exm", [](ExamDocument& doc) {
        doc.examName = "Old";
        doc.successPercent = 70; // graded by a pass mark, as older exams are
        doc.styleName = "Lake";
        doc.timeOutMinutes = 60;
        AddQuestion(doc, "Q1", {1, 0});
        AddQuestion(doc, "Q2", {0, 1});
        AddQuestion(doc, "Q3", {1, 0});
    });
    s.ChooseExam("old.exm", {"Ann", "Lind", "G-7", "5551234"});
    ASSERT_TRUE(StartExam(*s.session));
    EXPECT_EQ(s.session->GetStyle().GetCongratulationText(), "Well done, lake style.");
    // The candidate is never asked how the exam is graded.
    EXPECT_TRUE(s.shell.MessageTexts().empty());
    EXPECT_EQ(s.doc->successPercent, 70);

    // An answer marked on the first question, which stays shown; its change is on the disk.
    ExamDocument* doc = s.doc;
    AnswerRight(*doc->GetQuestion(0));
    RecordAttemptChange(*s.session);
    s.session->Journal().WaitIdle();
    s.Crash();
    s.Start();
    doc = s.doc;
    ASSERT_TRUE(doc->examRunning);
    EXPECT_TRUE(s.shell.MessageTexts().empty());
    EXPECT_EQ(doc->successPercent, 70);
    EXPECT_EQ(doc->currentQuestion, 0);
    EXPECT_EQ(doc->answeredCount, 1);
    EXPECT_EQ(s.pane->View().answeredText, "Answered: 1  out of 3");
    EXPECT_EQ(s.session->GetStyle().GetCongratulationText(), "Well done, lake style.");
    EXPECT_EQ(s.session->GetStyle().messageFont.GetLogFont().lfHeight, -31);
    s.pane->Next();
    EXPECT_EQ(doc->answeredCount, 1);
    AnswerRight(*doc->GetQuestion(1));
    s.pane->Next();
    EXPECT_EQ(s.pane->View().answeredText, "Answered: 2  out of 3");

    // 2 of 3 right: 66 fails the stored pass mark of 70 (the upgrade's levels would pass it).
    s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*s.session);
    EXPECT_EQ(doc->lastScore, 66);
    EXPECT_EQ(GradeText(*doc), "Fail");
    EXPECT_EQ(s.shell.MessageTexts(), std::vector<std::string>{"Are you sure?"});
}

// Two candidates start the same exam at the same moment on one shared temporary-files folder:
// the second chooses its name while the first has chosen but not yet written. Each attempt owns
// its own working copy, and the end of one leaves the other's.
TEST(Scenario, TwoAttemptsStartedAtOnceOnASharedFolderGetTheirOwnCopies) {
    ProgramRun first;
    ProgramRun second;
    second.options->SetValue("Paths", "Temporary files", first.TempFilesDir());
    const auto exam = [](ExamDocument& doc) {
        doc.examName = "Shared";
        AddQuestion(doc, "Q1", {1, 0});
        AddQuestion(doc, "Q2", {0, 1});
    };
    first.PutExam("t3.exm", exam);
    second.PutExam("t3.exm", exam);
    first.ChooseExam("t3.exm", {"Ann", "Lind", "G-7", "1"});
    second.ChooseExam("t3.exm", {"Bo", "Berg", "G-7", "2"});
    bool secondStarted = false;
    auto previous = fileio::SetAtomicStepObserver([&](fileio::AtomicStep) {
        if (std::exchange(secondStarted, true))
            return;
        EXPECT_TRUE(StartExam(*second.session));
    });
    ASSERT_TRUE(StartExam(*first.session));
    fileio::SetAtomicStepObserver(previous);
    ASSERT_TRUE(secondStarted);

    const std::string a = first.State("Exam");
    const std::string b = second.State("Exam");
    EXPECT_NE(a, b);
    EXPECT_EQ(first.doc->GetPathName(), a);
    EXPECT_EQ(second.doc->GetPathName(), b);
    EXPECT_EQ(std::filesystem::path(a).parent_path(), std::filesystem::path(b).parent_path());

    first.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*first.session);
    EXPECT_FALSE(std::filesystem::exists(a));
    // The other candidate's attempt resumes after a crash from its own copy.
    second.Crash();
    second.Start();
    EXPECT_TRUE(second.doc->examRunning);
    EXPECT_EQ(second.doc->GetPathName(), b);
    EXPECT_EQ(second.doc->lastName, "Berg");
}

} // namespace
