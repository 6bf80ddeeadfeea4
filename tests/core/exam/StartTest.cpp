/*
 * Runs StartExam end to end on a ProgramRun harness. Exam files are placed in its folder, and
 * queued dialog, password and message answers stand in for the user; the document, saved states
 * and files are inspected afterwards. A started attempt must leave a working copy, with a tilde
 * before its name, in the temporary folder and holding the candidate, and must leave the
 * examiner's file untouched. A refused or failed start must leave an idle, empty document with no
 * candidate, title or path carried over.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/commands/AttemptCommands.h"
#include "core/commands/ExamStart.h"
#include "core/exam/AttemptFixture.h"
#include "core/format/Scramble.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// The tests read these fields back as firstName, lastName and phone.
const CandidateData Ann{"Ann", "Lind", "G-7", "5551234"};

// Returns a filler for PutExam that captures by value, so it outlives its arguments. Questions are
// named from Q1, each with answers {1, 0}, and a password is scrambled and set only when it is
// non-empty.
std::function<void(ExamDocument&)> Exam(int questions, const std::string& password = {},
                                        int withoutPassword = 0) {
    return [=](ExamDocument& doc) {
        doc.examName = "Physics";
        doc.examId = "PH-1";
        for (int i = 0; i < questions; ++i)
            AddQuestion(doc, "Q" + std::to_string(i + 1), {1, 0});
        if (!password.empty())
            doc.examPassword = Scramble(password);
        doc.testingWithoutPassword = withoutPassword;
    };
}

TEST(StartExam, WritesTheWorkingCopyAndRunsTheAttempt) {
    ProgramRun s;
    const std::string exam = s.PutExam("physics.exm", Exam(2));
    const std::string examBytes = ReadBytes(exam);
    s.ChooseExam("physics.exm", Ann);
    ASSERT_TRUE(StartExam(*s.session));

    ExamDocument& doc = *s.doc;
    const std::string copy = s.TempFilesDir() + "/~physics.exm";
    EXPECT_EQ(doc.GetPathName(), copy);
    EXPECT_EQ(doc.GetTitle(), "Physics");
    EXPECT_EQ(doc.mode, DocumentMode::Exam);
    EXPECT_TRUE(doc.examRunning);
    EXPECT_EQ(s.State("Exam"), copy);
    EXPECT_EQ(s.State("Modify"), "NULL");
    EXPECT_EQ(doc.lastName, "Lind");
    EXPECT_EQ(doc.currentQuestion, 0); // the pane showed question 1
    EXPECT_TRUE(s.pane->View().minuteTimerRunning);
    EXPECT_EQ(ReadBytes(exam), examBytes); // the examiner's file is never written

    // The working copy holds the candidate.
    ProgramRun other;
    ASSERT_TRUE(other.session->OnOpenDocument(copy));
    EXPECT_EQ(other.doc->firstName, "Ann");
    EXPECT_EQ(other.doc->phone, "5551234");
    EXPECT_EQ(other.doc->GetQuestionCount(), 2);
}

TEST(StartExam, DialogListsTheExamsAndChangesNothingWhenCancelled) {
    ProgramRun s;
    s.PutExam("b.exm", Exam(2));
    s.PutExam("a.exm", Exam(3));
    s.doc->firstName = "Previous";
    // Returning false from the queued dialog cancels it; the dialog must list both exam files.
    s.shell.examDialogs.push_back([](SelectExamModel& d) {
        EXPECT_EQ(d.Rows().size(), 2u);
        return false;
    });
    EXPECT_FALSE(StartExam(*s.session));
    EXPECT_EQ(s.shell.examDialogsShown, 1);
    EXPECT_EQ(s.doc->firstName, "Previous"); // cancelled: nothing changed
    EXPECT_EQ(s.State("Exam"), "NULL");
}

// Whatever the previous candidate left behind (an ended attempt still shown, locked or not, a
// refused exam password, a restart), the next one's form starts empty: one click on OK must
// never record them under someone else's name.
TEST(StartExam, TheNextCandidateStartsFromAnEmptyForm) {
    struct Case {
        const char* name;
        std::function<void(ProgramRun&)> before;
    };
    const auto endedAttempt = [](ProgramRun& s) {
        s.ChooseExam("physics.exm", Ann);
        ASSERT_TRUE(StartExam(*s.session));
        s.shell.answers = {MessageAnswer::Yes};
        TheEndCommand(*s.session);
        ASSERT_EQ(s.doc->lastName, "Lind"); // the result still names its candidate
    };
    const Case cases[] = {
        {"after an ended attempt", endedAttempt},
        {"after an ended attempt, locked",
         [&](ProgramRun& s) {
             // The later cases reuse the same ended attempt through a reference capture, then add
             // their own step.
             endedAttempt(s);
             s.doc->unlocked = false;
         }},
        {"after a restart",
         [&](ProgramRun& s) {
             endedAttempt(s);
             s.Stop();
             s.Start();
         }},
        {"after a refused exam password",
         [](ProgramRun& s) {
             s.ChooseExam("locked.exm", Ann);
             s.shell.passwords.push_back(PasswordEntry{"wrong"});
             ASSERT_FALSE(StartExam(*s.session));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun s;
        s.PutExam("physics.exm", Exam(2));
        s.PutExam("locked.exm", Exam(2, "secret"));
        c.before(s);
        // Prefilled with x, so a value the dialog never writes fails the check below. The dialog
        // must overwrite it with a default, empty CandidateData.
        CandidateData offered{"x", "x", "x", "x"};
        s.shell.examDialogs.push_back([&offered](SelectExamModel& d) {
            offered = d.candidate;
            return false;
        });
        EXPECT_FALSE(StartExam(*s.session));
        EXPECT_TRUE(offered == CandidateData{}) << offered.firstName << " " << offered.lastName;
    }
}

TEST(StartExam, TooFewQuestionsReturnsToAnEmptyIdleDocument) {
    // Both 0 and 1 question are refused, and no working copy may appear in the temporary folder.
    for (int questions : {0, 1}) {
        ProgramRun s;
        s.PutExam("short.exm", Exam(questions));
        s.ChooseExam("short.exm", Ann);
        EXPECT_FALSE(StartExam(*s.session));
        EXPECT_EQ(s.shell.MessageTexts().back(), "Exam cannot run. It has less two qustions!");
        EXPECT_EQ(s.doc->mode, DocumentMode::Idle);
        EXPECT_FALSE(s.doc->examRunning);
        EXPECT_EQ(s.doc->GetQuestionCount(), 0);
        EXPECT_EQ(s.State("Exam"), "NULL");
        EXPECT_EQ(s.doc->GetTitle(), "Untitled");
        EXPECT_FALSE(std::filesystem::exists(s.TempFilesDir() + "/~short.exm"));
    }
}

TEST(StartExam, ExamPasswordUnlessTheExamAllowsTestingWithoutIt) {
    struct Case {
        int withoutPassword;
        std::optional<PasswordEntry> typed;
        int prompts;
        bool starts;
        std::vector<std::string> messages;
    };
    // The rows are: the right password; the same word with a capital, which is refused, so the
    // check is case-sensitive; a prompt cancelled with no entry, refused with no message; and an
    // exam that allows testing without a password, which never prompts.
    const Case cases[] = {
        {0, PasswordEntry{"secret"}, 1, true, {}},
        {0, PasswordEntry{"Secret"}, 1, false, {"Password is incorrect!"}},
        {0, std::nullopt, 1, false, {}},
        {1, std::nullopt, 0, true, {}},
    };
    for (const Case& c : cases) {
        ProgramRun s;
        s.PutExam("p.exm", Exam(2, "secret", c.withoutPassword));
        s.ChooseExam("p.exm", Ann);
        s.shell.passwords.push_back(c.typed);
        EXPECT_EQ(StartExam(*s.session), c.starts);
        EXPECT_EQ(s.shell.passwordPrompts, c.prompts);
        EXPECT_EQ(s.shell.MessageTexts(), c.messages);
        EXPECT_EQ(s.doc->mode, c.starts ? DocumentMode::Exam : DocumentMode::Idle);
        // A refused start leaves no exam open, and names neither an exam nor a candidate.
        EXPECT_EQ(s.doc->GetTitle(), c.starts ? "Physics" : "Untitled");
        EXPECT_EQ(s.doc->firstName, c.starts ? "Ann" : "");
        EXPECT_EQ(s.doc->phone, c.starts ? "5551234" : "");
    }
}

TEST(StartExam, WorkingCopyFallsBackToTheSystemTemporaryDirectory) {
    ProgramRun s;
    s.PutExam("physics.exm", Exam(2));
    // A configured folder that does not exist makes the first save fail with one message. The copy
    // then lands in the run's system temporary folder.
    s.options->SetValue("Paths", "Temporary files", s.dir / "gone");
    s.ChooseExam("physics.exm", Ann);
    ASSERT_TRUE(StartExam(*s.session));
    const std::string fallback = s.tempDir + "/~physics.exm";
    EXPECT_EQ(s.doc->GetPathName(), fallback);
    EXPECT_EQ(s.State("Exam"), fallback);
    EXPECT_TRUE(std::filesystem::exists(fallback));
    EXPECT_EQ(s.shell.MessageTexts(), std::vector<std::string>{"Failed to save document."});
}

TEST(StartExam, NoWorkingCopyAnywhereMeansNoAttemptAndNothingLeftToOverwriteAFile) {
    ProgramRun s;
    s.PutExam("physics.exm", Exam(2));
    // The examiner had another exam open before the attempt was asked for.
    const std::string other = s.PutExam("other.exm", Exam(3));
    const std::string otherBytes = ReadBytes(other);
    s.session->SetPathName(other);
    // With both folders missing, each of the two save attempts reports once.
    s.options->SetValue("Paths", "Temporary files", s.dir / "gone");
    s.session->SetTempDir(s.dir / "gone too");
    s.ChooseExam("physics.exm", Ann);
    EXPECT_FALSE(StartExam(*s.session));
    EXPECT_EQ(s.shell.MessageTexts(),
              (std::vector<std::string>{"Failed to save document.", "Failed to save document."}));
    EXPECT_NE(s.doc->mode, DocumentMode::Exam);
    EXPECT_FALSE(s.doc->examRunning);
    EXPECT_EQ(s.State("Exam"), "NULL");
    // Neither the cut exam nor the candidate stays, nor the other exam's path.
    EXPECT_EQ(s.doc->GetPathName(), "");
    EXPECT_EQ(s.doc->GetQuestionCount(), 0);
    EXPECT_EQ(s.doc->LastName(), "");
    EXPECT_FALSE(s.doc->IsModified());
    s.shell.messages.clear();
    // Forcing the modified flag and saving checks that no path is left through which SaveExam
    // could write other.exm.
    s.doc->SetModifiedFlag(true);
    SaveExam(*s.session);
    EXPECT_EQ(ReadBytes(other), otherBytes);
}

TEST(StartExam, EmptyPersonalDataStartsAfterYes) {
    ProgramRun s;
    s.PutExam("physics.exm", Exam(2));
    s.doc->lastName = "Previous";
    // Yes answers the question about empty personal data, and the previous last name must not
    // survive into the new attempt.
    s.shell.answers = {MessageAnswer::Yes};
    s.ChooseExam("physics.exm", CandidateData{});
    ASSERT_TRUE(StartExam(*s.session));
    EXPECT_EQ(s.shell.MessageTexts(),
              std::vector<std::string>{"Cannot determine your person. Continue?"});
    EXPECT_EQ(s.doc->lastName, "");
}

} // namespace
