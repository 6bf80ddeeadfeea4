// kvalitor-cli score --record, results and stats over a folder of records.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/CliCapture.h"
#include "cli/CliCommand.h"
#include "core/exam/AttemptFixture.h"
#include "core/results/ClassOfSix.h"
#include "core/results/ResultsCsv.h"

namespace kvalitor::cli {
// Entry points of score, results and stats, declared here and run through RunCli, which captures
// the exit code, stdout and stderr.
int RunScore(const std::vector<std::string>& args, CliIo& io);
int RunResults(const std::vector<std::string>& args, CliIo& io);
int RunStats(const std::vector<std::string>& args, CliIo& io);
} // namespace kvalitor::cli

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// The class of six, a record of another exam, a damaged record and a foreign JSON file.
std::string Folder(const TempDir& dir) {
    // Builds the folder from WriteClassOfSix's six PH-1 records, one more record copied from the
    // first of them under exam CH-2, and two JSON files the reader must skip. Having a second exam
    // makes a folder where stats cannot choose an exam on its own.
    const std::string folder = dir / "Results";
    WriteClassOfSix(folder);
    AttemptRecord other = ClassOfSix()[0];
    other.attemptId = std::string(32, 'c');
    other.examId = "CH-2";
    std::string reason;
    WriteRecordFile(folder, other, reason);
    // cut.json carries the format and version but nothing else, so it is reported as damaged;
    // package.json has no format at all, so it is not an attempt record.
    WriteBytes(folder + "/cut.json", "{\"format\": \"kvalitor-attempt\", \"version\": 1}");
    WriteBytes(folder + "/package.json", "{\"name\": \"x\"}");
    return folder;
}

// The stderr expected for Folder: one line per skipped file, with cut.json before package.json.
const std::string Skipped = "Skipped cut.json: damaged attempt record\n"
                            "Skipped package.json: not an attempt record\n";

TEST(CliResults, ATableOfTheAttemptsAndTheSkippedFilesReported) {
    TempDir dir;
    const std::string folder = Folder(dir);
    // --exam PH-1 leaves out the CH-2 record; the six rows come in order of their end times, with
    // right shown as right/asked and score as a percentage.
    CliResult r = RunCli(cli::RunResults, {folder, "--exam", "PH-1"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, Skipped);
    EXPECT_EQ(r.out, "ended\texam\tcandidate\tgroup\tright\tscore\tpassed\n"
                     "2023-11-14T22:18:20Z\tPH-1\tLinda Ann\tG-1\t3/4\t75%\tyes\n"
                     "2023-11-14T22:28:20Z\tPH-1\tLindb Boris\tG-1\t3/4\t75%\tyes\n"
                     "2023-11-14T22:38:20Z\tPH-1\tLindc Clara\tG-1\t2/4\t50%\tyes\n"
                     "2023-11-14T22:48:20Z\tPH-1\tLindd Dmitri\tG-2\t2/4\t50%\tyes\n"
                     "2023-11-14T22:58:20Z\tPH-1\tLinde Eva\tG-2\t1/4\t25%\tno\n"
                     "2023-11-14T23:08:20Z\tPH-1\tLindf Fedor\tG-2\t1/4\t25%\tno\n");

    // Without --exam the CSV holds every readable record, CH-2's included, and it must match the
    // library's ResultsToCsv of the same folder exactly.
    r = RunCli(cli::RunResults, {folder, "--csv"});
    ASSERT_EQ(r.code, 0);
    EXPECT_EQ(r.out, ResultsToCsv(ReadResultsFolder(folder).records));
}

TEST(CliStats, TheHandWorkedNumbersAsJson) {
    TempDir dir;
    const std::string folder = Folder(dir);
    // The scores 75, 75, 50, 50, 25, 25 give a mean of 50. Their deviations are 25 on four
    // attempts and 0 on two, so the squares sum to 2500, and dividing by all 6 attempts gives sd =
    // sqrt(2500 / 6), about 20.41.
    CliResult r = RunCli(cli::RunStats, {folder, "--exam", "PH-1", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, Skipped);
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(j["attempts"], 6);
    EXPECT_NEAR(j["mean"].get<double>(), 50.0, 1e-9);
    EXPECT_NEAR(j["sd"].get<double>(), std::sqrt(2500.0 / 6), 1e-9);
    EXPECT_NEAR(j["kr20"].get<double>(), 1.0 / 9, 1e-9);
    ASSERT_EQ(j["questions"].size(), 4u);
    const auto& q1 = j["questions"][0];
    EXPECT_EQ(q1["text"], "Q1");
    EXPECT_EQ(q1["asked"], 6);
    EXPECT_EQ(q1["right"], 6);
    EXPECT_EQ(q1["difficulty"], 1.0);
    // Everybody answered Q1 right, so its answers do not vary; the point-biserial is null and the
    // question carries the everybodyRight flag.
    EXPECT_EQ(q1["pointBiserial"], nullptr);
    EXPECT_EQ(q1["flags"], nlohmann::ordered_json::array({"everybodyRight"}));
    const auto& q4 = j["questions"][3];
    EXPECT_EQ(q4["key"], "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa4");
    // sqrt(5 / 29) is about 0.415, which the text output rounds to -0.42.
    EXPECT_NEAR(q4["pointBiserial"].get<double>(), -std::sqrt(5.0 / 29), 1e-9);
    EXPECT_EQ(q4["upperLowerIndex"], 0.0);
    EXPECT_EQ(q4["answers"], nlohmann::ordered_json::parse(R"([
        {"text": "Q4 A", "isTrue": true, "chosen": 1},
        {"text": "Q4 B", "isTrue": false, "chosen": 4},
        {"text": "Q4 C", "isTrue": false, "chosen": 1}])"));
    // The false answer Q4 B was chosen four times against the true Q4 A's once, and this flag is
    // the one reported.
    EXPECT_EQ(q4["flags"], nlohmann::ordered_json::array({"distractorBeatsKey"}));

    // Readable text says the same.
    r = RunCli(cli::RunStats, {folder, "--exam", "PH-1"});
    ASSERT_EQ(r.code, 0);
    // The text shows the same numbers rounded: sd 20.41 as 20.4, KR-20 1/9 as 0.111, and Q4's
    // difficulty 1/6 as 0.17; the true answer's line is marked with *.
    EXPECT_NE(r.out.find("Mean score: 50.0%\nStandard deviation: 20.4\nKR-20: 0.111 (4 "
                         "questions)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("4. Q4  [aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa4]\n"
                         "   asked 6, right 1, difficulty 0.17, point-biserial -0.42, "
                         "upper-lower 0.00\n"
                         "   * 1  Q4 A\n     4  Q4 B\n     1  Q4 C\n"
                         "   flags: distractorBeatsKey\n"),
              std::string::npos)
        << r.out;
}

TEST(CliStats, RefusesWhatItCannotAnalyse) {
    TempDir dir;
    const std::string folder = Folder(dir);
    // Exit 2 for usage errors: no exam named in a folder of two exams, no folder, --exam without a
    // value, and --csv, which stats refuses. A folder that does not exist gives 1. No case may
    // write to stdout.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{folder}, 2}, // two exams, none named
        {{}, 2},       {{folder, "--exam"}, 2}, {{folder, "--csv"}, 2}, {{dir / "missing"}, 1},
    };
    for (const auto& [args, code] : cases) {
        CliResult r = RunCli(cli::RunStats, args);
        EXPECT_EQ(r.code, code) << (args.empty() ? "" : args.back());
        EXPECT_TRUE(r.out.empty());
    }
    CliResult r = RunCli(cli::RunStats, {folder});
    // The refusal lists the exam ids it found in sorted order.
    EXPECT_NE(r.err.find("name one with --exam: CH-2 PH-1"), std::string::npos) << r.err;
}

TEST(CliScore, RecordWritesTheRecordOfTheWorkingCopyOnce) {
    TempDir dir;
    // The exam as the examiner wrote it, and the working copy of an attempt that was asked two
    // of its three questions.
    auto exam = [](bool cut) {
        return [cut](ExamDocument& doc) {
            doc.examName = "Physics";
            doc.examId = "PH-1";
            doc.firstName = "Ann";
            doc.lastName = "Lind";
            doc.elapsedMinutes = 13; // in the 13th minute: 12 used
            Mark(AddQuestion(doc, "Q1", {1, 0}), {1, 0});
            Mark(AddQuestion(doc, "Q2", {0, 1}), {1, 0});
            if (!cut)
                AddQuestion(doc, "Q3", {0, 1});
        };
    };
    WriteBytes(dir / "physics.exm", ExamBytes(exam(false)));
    WriteBytes(dir / "~physics.exm", ExamBytes(exam(true)));
    const std::string folder = dir / "Results";
    // --exam supplies the examiner's full exam and --ended fixes the end time, so both runs
    // produce the same record.
    const std::vector<std::string> args = {
        dir / "~physics.exm",  "--record", folder, "--exam", dir / "physics.exm", "--ended",
        "2026-12-16T10:00:00Z"};
    CliResult r = RunCli(cli::RunScore, args);
    ASSERT_EQ(r.code, 0) << r.err;
    // Running a second time with the same arguments must still leave a single record.
    ASSERT_EQ(RunCli(cli::RunScore, args).code, 0); // again: the same record
    const ResultsFolder read = ReadResultsFolder(folder);
    ASSERT_EQ(read.records.size(), 1u);
    const AttemptRecord& rec = read.records[0];
    // stdout is JSON whose "record" field is the path of the file written, named by
    // RecordFileName.
    EXPECT_EQ(nlohmann::json::parse(r.out)["record"], folder + "/" + RecordFileName(rec));
    EXPECT_EQ(rec.examId, "PH-1");
    EXPECT_EQ(rec.lastName, "Lind");
    EXPECT_EQ(rec.score, 50);
    EXPECT_EQ(rec.minutesUsed, 12);
    EXPECT_EQ(rec.questionsAsked, 2);
    EXPECT_FALSE(rec.startedSeconds.has_value());
    EXPECT_EQ(FormatUtcTime(rec.endedSeconds), "2026-12-16T10:00:00Z");
    // The fingerprint is the whole exam's.
    TempDir other;
    // Without --exam the record is built from the two-question working copy alone, so its
    // fingerprint must differ from the one taken with the full exam.
    RunCli(cli::RunScore, {dir / "~physics.exm", "--record", other.str()});
    EXPECT_NE(ReadResultsFolder(other.str()).records.at(0).fingerprint, rec.fingerprint);

    // Both are usage errors and exit with 2: --exam needs --record, and --ended needs a time it
    // can parse.
    const std::vector<std::string> bad[] = {
        {dir / "~physics.exm", "--exam", dir / "physics.exm"}, // --exam without --record
        {dir / "~physics.exm", "--record", folder, "--ended", "tomorrow"},
    };
    for (const auto& a : bad)
        EXPECT_EQ(RunCli(cli::RunScore, a).code, 2) << a.back();
}

// Record fields are the candidate's own words: a control character in them is shown, never
// passed to the terminal, where it could rewrite the screen or split a row.
TEST(CliResults, ControlCharactersInFieldsAreShownVisibly) {
    TempDir dir;
    const std::string folder = dir / "Results";
    AttemptRecord r = ClassOfSix()[0];
    r.lastName = "\x1b]0;owned\x07Lind";
    r.firstName = "A\tnn\r";
    r.group = "G\xC2\x9B"
              "2J"; // U+009B, the one-character escape
    r.examId = "PH\x7F";
    std::string reason;
    ASSERT_TRUE(WriteRecordFile(folder, r, reason)) << reason;
    const CliResult out = RunCli(cli::RunResults, {folder});
    ASSERT_EQ(out.code, 0) << out.err;
    EXPECT_NE(out.out.find("\tPH\\x7f\t\\x1b]0;owned\\x07Lind A\\x09nn\\x0d\tG\\u009b2J\t"),
              std::string::npos)
        << out.out;
    // Any raw byte below 0x20 other than the table's newline and tab fails, and the failure
    // reports its value.
    for (const char c : out.out)
        EXPECT_TRUE(c == '\n' || c == '\t' || static_cast<unsigned char>(c) >= 0x20) << int(c);
}

// The table for spreadsheets comes to the terminal the same way: exam ids, names and the
// questions' headings show their control characters, only the rows' own line ends stay.
TEST(CliResults, ControlCharactersInTheCsvAreShownVisibly) {
    // Each text from HostileTexts gets a fresh folder and is added to every field the CSV shows.
    for (const std::string& text : HostileTexts()) {
        TempDir dir;
        const std::string folder = dir / "Results";
        AttemptRecord r = ClassOfSix()[0];
        r.examId = "PH" + text;
        r.examName = "Physics" + text;
        r.lastName = "Lind" + text;
        r.firstName = text + "\r\nAnn"; // a line break too: a row of its own in a CSV
        r.group = "G" + text;
        r.grade = "Pass" + text;
        r.questions[0].text = text + "Q1";
        r.questions[1].key = "k" + text;
        std::string reason;
        ASSERT_TRUE(WriteRecordFile(folder, r, reason)) << reason;
        const CliResult out = RunCli(cli::RunResults, {folder, "--csv"});
        ASSERT_EQ(out.code, 0) << out.err;
        // With CRLF allowed, ControlCharacterIn must find nothing in the CSV.
        EXPECT_EQ(ControlCharacterIn(out.out, "\r\n"), "");
        // Three rows (heading, keys, the attempt), each ended by CRLF and by nothing else.
        std::size_t lineEnds = 0;
        // Counts CRLF pairs, stepping 2 past each match so that none is counted twice; the CRLF
        // inside the first name must not appear raw, which leaves exactly three.
        for (std::size_t at = 0; (at = out.out.find("\r\n", at)) != std::string::npos; at += 2)
            ++lineEnds;
        EXPECT_EQ(lineEnds, 3u) << out.out;
        // A backslash right after "PH" shows that the exam id's added text came out escaped from
        // its first character.
        EXPECT_NE(out.out.find("PH\\"), std::string::npos) << out.out;
        EXPECT_NE(out.out.find("Q1 \\"), std::string::npos) << out.out;
    }
}

} // namespace
