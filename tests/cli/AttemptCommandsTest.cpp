/*
 * Runs the score and export commands of the command-line tool through RunCli, which captures their
 * exit code, standard output and standard error. Each test writes a working copy into a scratch
 * directory. The copy holds three questions and a candidate's details. The test runs a command on
 * it and compares the JSON or the exported text exactly. In these tests both commands exit 0 on
 * success, 2 on a bad argument, option or date, and 1 on a file they cannot read, style, record or
 * write. Scoring must leave the copy, its journal and the directory as they were.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "cli/CliCapture.h"
#include "cli/CliCommand.h"
#include "core/exam/AttemptFixture.h"
#include "core/format/Archive.h"
#include "core/format/JournalWriter.h"
#include "core/model/JournalRecord.h"

namespace kvalitor::cli {
// Entry points of the two commands that the tests call, each given the command's own arguments
// with the file first.
int RunScore(const std::vector<std::string>& args, CliIo& io);
int RunExport(const std::vector<std::string>& args, CliIo& io);
} // namespace kvalitor::cli

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

using CliRun = CliResult;

CliRun Call(cli::CliRunner runner, const std::vector<std::string>& args) {
    return RunCli(runner, args);
}

// A working copy: three questions, the first and third answered right, the second wrong.
std::string WorkingCopy(const TempDir& dir, const std::string& lastName = "Lind") {
    const std::string path = dir / "~physics.exm";
    // Every field the report prints is filled, so the first test can check the expected report in
    // full.
    WriteBytes(path, ExamBytes([&](ExamDocument& doc) {
                   doc.examName = "Physics";
                   doc.firstName = "Ann";
                   doc.lastName = lastName;
                   doc.group = "G-7";
                   doc.phone = "5551234";
                   doc.organization = "Org";
                   doc.address = "Street 1";
                   doc.ownerPhone = "123";
                   doc.email = "a@b.c";
                   doc.examiner = "Dr. X";
                   // The true answers are {1,0}, {1,1,0} and {0,1}. The marks match them on
                   // questions 1 and 3 only: question 2 misses its second true answer.
                   Mark(AddQuestion(doc, "Q1", {1, 0}), {1, 0});
                   Mark(AddQuestion(doc, "Q2", {1, 1, 0}), {1, 0, 0});
                   Mark(AddQuestion(doc, "Q3", {0, 1}), {0, 1});
               }));
    return path;
}

TEST(CliScore, PrintsTheEvaluationAndChangesNothing) {
    TempDir dir;
    const std::string copy = WorkingCopy(dir);
    const std::string before = ReadBytes(copy);
    // A fixed --date keeps the report's date line independent of the day the test runs.
    CliRun r = Call(cli::RunScore, {copy, "--date", "5/3/2001"});
    ASSERT_EQ(r.code, 0) << r.err;
    // ordered_json keeps the keys in the order the command wrote them, which the key list below
    // checks.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"score", "passMark", "grade", "resultText", "report",
                                              "mistakes"}));
    // Two of three right is 200/3 = 66.67, and the expected 66 (not 67) shows the percentage is
    // cut down, not rounded. 66 is at least the pass mark of 50, so the passed text follows.
    EXPECT_EQ(j["score"], 66);
    EXPECT_EQ(j["passMark"], 50);
    EXPECT_EQ(j["grade"], "4 (Middle)");
    EXPECT_EQ(j["resultText"],
              "You have:  66%\nWe are congratulating to you, you have passed. Good luck.");
    EXPECT_EQ(j["report"], "\n\nExamination Score Report\n\n"
                           "Candidate: Ann Lind \nGroup: G-7 \nPhone: 5551234 \n\n"
                           "Exam: Physics \nDate: 5/3/2001 \n\n"
                           "Required Score: 50% \t\tAnswered: 66% \t\tGrade: 4 (Middle) \n\n\n"
                           "Organization: Org \nAddress: Street 1 \nPhone: 123 \tE-mail: a@b.c \n\n"
                           "Examiner: Dr. X");
    // Mistakes are 1-based question numbers, and only question 2 was answered wrong.
    EXPECT_EQ(j["mistakes"], nlohmann::ordered_json::array({2}));
    // Scoring only reads: the copy keeps its bytes, and the directory still holds just that one
    // file.
    EXPECT_EQ(ReadBytes(copy), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(CliScore, CountsTheClicksTheJournalStillHolds) {
    TempDir dir;
    const std::string copy = WorkingCopy(dir);
    // After a crash the second question's right answer is only in the journal beside the copy.
    fakes::TestSession attempt;
    ASSERT_TRUE(attempt.session->OnOpenDocument(copy));
    Mark(*attempt.Doc().GetQuestion(1), {1, 1, 0});
    const std::string journal = JournalPathOf(copy);
    // One framed record for question index 1, the second question, is written at the path
    // JournalPathOf derives from the copy.
    WriteBytes(journal, fileio::FrameJournalRecord(EncodeJournalRecord(attempt.Doc(), 1)));
    const std::string before = ReadBytes(copy);

    CliRun r = Call(cli::RunScore, {copy});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.out);
    // A score of 100 with no mistakes shows that the command applied the journal's record over the
    // copy's marks. The copy and the journal must both come out unchanged.
    EXPECT_EQ(j["score"], 100);
    EXPECT_EQ(j["mistakes"], nlohmann::ordered_json::array());
    EXPECT_EQ(ReadBytes(copy), before);
    EXPECT_EQ(ReadBytes(journal),
              fileio::FrameJournalRecord(EncodeJournalRecord(attempt.Doc(), 1)));
}

TEST(CliScore, TextsComeOutAsUtf8AndAStyleGivesItsEnding) {
    TempDir dir;
    // The last name is given as raw single-byte text, and the report must carry the same name
    // converted to UTF-8.
    const std::string copy = WorkingCopy(dir, "\xC8\xE2\xE0\xED\xEE\xE2"); // in Windows-1251
    {
        // A style file whose congratulation text takes the place of the default passed text.
        Style style;
        style.SetCongratulationText("Well done");
        ArchiveWriter ar;
        style.Serialize(ar);
        WriteBytes(dir / "mine.stl", ar.Bytes());
    }
    CliRun r = Call(cli::RunScore, {copy, "--style", dir / "mine.stl"});
    ASSERT_EQ(r.code, 0) << r.err;
    nlohmann::json j = nlohmann::json::parse(r.out);
    // The first line of the result text stays as it was; only the ending after it comes from the
    // style.
    EXPECT_EQ(j["resultText"], "You have:  66%\nWell done");
    EXPECT_NE(j["report"].get<std::string>().find(
                  "Candidate: Ann \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2 \n"),
              std::string::npos);
}

TEST(CliScore, TheDateFollowsTheLeapYearRules) {
    TempDir dir;
    const std::string copy = WorkingCopy(dir);
    struct Case {
        const char* date;
        int code;
    };
    // 2004 is divisible by 4; 1900 is divisible by 100 but not by 400; 2001 is divisible by
    // neither. A refused date exits 2. An accepted one appears unchanged in the date line, e.g.
    // "Date: 29/2/2000 \n".
    const Case cases[] = {
        {"29/2/2000", 0},                   // divisible by 400
        {"29/2/2004", 0}, {"29/2/1900", 2}, // divisible by 100 only
        {"29/2/2001", 2}, {"28/2/1900", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        CliRun r = Call(cli::RunScore, {copy, "--date", c.date});
        EXPECT_EQ(r.code, c.code) << r.err;
        if (c.code == 0) {
            const std::string report = nlohmann::json::parse(r.out)["report"];
            EXPECT_NE(report.find(std::string("Date: ") + c.date + " \n"), std::string::npos);
        }
    }
}

TEST(CliScore, BadArgumentsAndFiles) {
    TempDir dir;
    const std::string copy = WorkingCopy(dir);
    // A few junk bytes that do not read as an exam.
    WriteBytes(dir / "broken.exm", "\x03"
                                   "abc");
    WriteBytes(dir / "zeros.exm", std::string(1 << 20, '\0'));
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // These cases exit 2 for no file, an impossible or wrongly written date, and an unknown
    // option. They exit 1 for a missing or unreadable exam, a missing style, and an exam with
    // nothing to record.
    const Case cases[] = {
        {{}, 2},
        {{copy, "--date", "31/2/2001"}, 2},
        {{copy, "--date", "5-3-2001"}, 2},
        {{copy, "--verbose"}, 2},
        {{dir / "missing.exm"}, 1},
        {{dir / "broken.exm"}, 1},
        {{copy, "--style", dir / "missing.stl"}, 1},
        // A file of zeros reads as an exam without questions: no attempt to record.
        {{dir / "zeros.exm", "--record", dir / "Results"}, 1},
    };
    for (const Case& c : cases) {
        CliRun r = Call(cli::RunScore, c.args);
        EXPECT_EQ(r.code, c.code) << (c.args.empty() ? "" : c.args.back());
        // A failure writes nothing to standard output and a message to standard error.
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
    // No failing case, the zeros one included, may leave a record in the Results directory.
    EXPECT_TRUE(!std::filesystem::exists(dir / "Results") ||
                std::filesystem::is_empty(dir / "Results"));
}

TEST(CliExport, WritesTheChosenBlocksInTextMode) {
    TempDir dir;
    const std::string exam = WorkingCopy(dir);
    struct Case {
        std::vector<std::string> options;
        std::string text;
    };
    // With no options every question is written, with CRLF line ends, each answer as " n) text"
    // and blank lines after each block. --current picks one question by its 1-based number.
    // --mark-true puts '*' in place of the leading space of each true answer, so question 2's
    // {1,1,0} shows *1 and *2. --no-answers drops the answer lines.
    const Case cases[] = {
        {{},
         "----- Question 1 -----\r\n\r\nQ1\r\n\r\n 1) Q1 answer 1\r\n 2) Q1 answer "
         "2\r\n\r\n\r\n\r\n"
         "----- Question 2 -----\r\n\r\nQ2\r\n\r\n 1) Q2 answer 1\r\n 2) Q2 answer 2\r\n"
         " 3) Q2 answer 3\r\n\r\n\r\n\r\n"
         "----- Question 3 -----\r\n\r\nQ3\r\n\r\n 1) Q3 answer 1\r\n 2) Q3 answer 2\r\n\r\n\r\n"
         "\r\n"},
        {{"--current", "2", "--mark-true"},
         "----- Question 2 -----\r\n\r\nQ2\r\n\r\n*1) Q2 answer 1\r\n*2) Q2 answer 2\r\n"
         " 3) Q2 answer 3\r\n\r\n\r\n\r\n"},
        {{"--mark-true", "--no-answers", "--current", "3"},
         "----- Question 3 -----\r\n\r\nQ3\r\n\r\n\r\n\r\n\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{exam, dir / "out.txt"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        WriteBytes(dir / "out.txt", std::string(100, 'x')); // replaced, not appended to
        CliRun r = Call(cli::RunExport, args);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(ReadBytes(dir / "out.txt"), c.text);
    }
}

TEST(CliExport, RefusesWhatItCannotDo) {
    TempDir dir;
    const std::string exam = WorkingCopy(dir);
    const std::string empty = dir / "empty.exm";
    WriteBytes(empty, ExamBytes([](ExamDocument&) {}));
    // A named pipe as the output file; opening it for writing would block until a reader appears.
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    // The exam has three questions, so --current takes 1 to 3: 4, 0 and a non-number exit 2, as
    // does a missing output path. An exam without questions, a directory that does not exist and a
    // named pipe exit 1.
    const Case cases[] = {
        {{exam}, 2},
        {{exam, dir / "o.txt", "--current", "4"}, 2},
        {{exam, dir / "o.txt", "--current", "0"}, 2},
        {{exam, dir / "o.txt", "--current", "x"}, 2},
        {{empty, dir / "o.txt"}, 1},
        {{exam, dir / "no/such/dir/o.txt"}, 1},
        {{exam, dir / "pipe.txt"}, 1}, // refused at once, never waiting for a reader
    };
    for (const Case& c : cases) {
        CliRun r = Call(cli::RunExport, c.args);
        EXPECT_EQ(r.code, c.code) << c.args.back();
        EXPECT_FALSE(r.err.empty());
    }
    // None of the cases that name o.txt may create it, the empty exam's included.
    EXPECT_FALSE(std::filesystem::exists(dir / "o.txt"));
}

} // namespace
