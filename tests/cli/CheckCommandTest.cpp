/*
 * Runs the check command of the command-line tool on exams built in a scratch directory and
 * compares its exit code and both output streams exactly. In these tests an error sets code 1 and
 * prints one line on standard output. Warnings follow the errors and leave the code as it was. An
 * unreadable or missing file, or a wrong argument count, gives code 2, nothing on standard output
 * and one line on standard error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliCapture.h"
#include "cli/CliCommand.h"
#include "core/commands/ExamFixture.h"

namespace kvalitor::cli {
int RunCheck(const std::vector<std::string>& args, CliIo& io);
} // namespace kvalitor::cli

namespace kvalitor {
namespace {

using testing::AddQuestion;
using testing::AddQuestions;
using testing::EditedExamBytes;
using testing::ScratchDir;
using testing::WriteBytes;

using Result = testing::CliResult;

Result Check(const std::vector<std::string>& args) {
    return testing::RunCli(cli::RunCheck, args);
}

TEST(CheckCommand, PrintsWhatTheProgramWouldShow) {
    ScratchDir dir;
    struct Case {
        const char* name;
        void (*build)(ExamDocument&);
        int code;
        const char* out;
    } cases[] = {
        {"valid", [](ExamDocument& d) { AddQuestions(d, 2); }, 0, ""},
        {"second without true answer",
         [](ExamDocument& d) {
             // Question 2 has no true answer while questions 1 and 3 have one, so the error names
             // question 2 alone.
             AddQuestion(d, "a", {true, false});
             AddQuestion(d, "b", {false, false});
             AddQuestion(d, "c", {false, true});
         },
         1, "Error: Question 2 - Question haven't true answer!\n"},
        {"one answer",
         [](ExamDocument& d) {
             AddQuestions(d, 1);
             // A question with a single answer is an error even when that answer is true.
             AddQuestion(d, "b", {true});
         },
         1, "Error: Question 2 - Question cannot have less two answers!\n"},
        {"one question", [](ExamDocument& d) { AddQuestions(d, 1); }, 1,
         "Exam cannot have less two questions.\n"},
        // Warnings: printed after the check, the result left as it was.
        {"an answer never typed",
         [](ExamDocument& d) {
             AddQuestions(d, 2);
             // The added answer has no text of its own, which is only a warning, so the code stays
             // 0.
             d.GetQuestion(1)->AddAnswer();
         },
         0, "Warning: Question 2 - the question still has an answer with no text.\n"},
        {"a question never typed",
         [](ExamDocument& d) {
             AddQuestions(d, 2);
             // A question text equal to Answer::DefaultText counts as never typed.
             d.GetQuestion(0)->text = Answer::DefaultText;
         },
         0, "Warning: Question 1 - the question still has no text of its own.\n"},
        {"several true answers on a one-answer question",
         [](ExamDocument& d) {
             // Two true answers on a question that takes only one answer raise a warning.
             AddQuestion(d, "a", {true, true, false});
             AddQuestions(d, 1);
         },
         0, "Warning: Question 1 - several answers are true, but the question takes only one.\n"},
        {"several true answers where several are taken",
         [](ExamDocument& d) {
             AddQuestion(d, "a", {true, true, false});
             // SetSingleAnswer(0) lets the question take several answers, so the same two true
             // answers raise no warning.
             d.GetQuestion(0)->SetSingleAnswer(0);
             AddQuestions(d, 1);
         },
         0, ""},
        {"an error and a warning",
         [](ExamDocument& d) {
             // The error for question 1 is printed before its warning, and only the error sets the
             // code to 1.
             AddQuestion(d, "a", {false, false});
             d.GetQuestion(0)->AddAnswer();
             AddQuestions(d, 1);
         },
         1,
         "Error: Question 1 - Question haven't true answer!\n"
         "Warning: Question 1 - the question still has an answer with no text.\n"},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "exam.exm";
        WriteBytes(path, EditedExamBytes(c.build));
        Result r = Check({path});
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.err, "") << c.name;
    }
}

TEST(CheckCommand, UnreadableFile) {
    ScratchDir dir;
    // Three bytes that do not read as an exam.
    WriteBytes(dir / "bad.exm", std::string("\x04"
                                            "ab",
                                            3));
    struct Case {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{dir / "bad.exm"}, "Unexpected file format.\n"},
        {{dir / "missing.exm"}, "Failed to open document.\n"},
        {{}, "usage: kvalitor-cli check FILE.exm\n"},
        {{dir / "bad.exm", "extra"}, "usage: kvalitor-cli check FILE.exm\n"},
    };
    for (const Case& c : cases) {
        Result r = Check(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

} // namespace
} // namespace kvalitor
