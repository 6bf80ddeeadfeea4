// kvalitor-cli paper and score-paper on real files: the papers read back from the PDF with
// pdftotext, the key against each variant's own order, a class's answers scored into records.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "cli/CliCapture.h"
#include "cli/CliCommand.h"
#include "core/exam/AttemptFixture.h"
#include "core/report/PaperVariants.h"
#include "core/results/ResultsFolder.h"

namespace kvalitor::cli {
int RunPaper(const std::vector<std::string>& args, CliIo& io);
int RunScorePaper(const std::vector<std::string>& args, CliIo& io);
int RunExport(const std::vector<std::string>& args, CliIo& io);
int RunStats(const std::vector<std::string>& args, CliIo& io);
} // namespace kvalitor::cli

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// The text of a PDF as pdftotext lays it out, runs of blanks made one.
std::string PdfText(const std::string& path) {
    std::string text;
    FILE* pipe = popen(("pdftotext -layout '" + path + "' - 2>/dev/null").c_str(), "r");
    if (!pipe)
        return text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, n);
    pclose(pipe);
    return std::regex_replace(text, std::regex("[ \t]+"), " ");
}

// Five questions whose texts are found one by one; the third in Cyrillic (Windows-1251), the
// fourth with several true answers.
std::string PutExam(const TempDir& dir) {
    const std::string path = dir / "quiz.exm";
    WriteBytes(path, ExamBytes([](ExamDocument& doc) {
                   doc.SetCodec(TextCodec("CP1251"));
                   doc.SetExamName("Physics quiz");
                   AddQuestion(doc, "Alpha question", {1, 0, 0});
                   AddQuestion(doc, "Bravo question", {0, 1});
                   AddQuestion(doc, "\xC2\xEE\xEF\xF0\xEE\xF1 Charlie", {0, 0, 1, 0}); // Вопрос
                   AddQuestion(doc, "Delta question", {1, 0, 1}).SetSingleAnswer(0);
                   AddQuestion(doc, "Echo question", {0, 1, 0});
               }));
    return path;
}

PaperKey ReadKey(const std::string& path) {
    std::string why;
    auto key = PaperKeyFromJson(ReadBytes(path), why);
    EXPECT_TRUE(key) << why;
    return key ? *key : PaperKey{};
}

TEST(CliPaper, VariantsDifferAndEachKeyFollowsItsOwnOrder) {
    TempDir dir;
    const std::string exam = PutExam(dir);
    const std::string papers = dir / "papers.pdf", keyPdf = dir / "key.pdf";
    CliResult r =
        RunCli(cli::RunPaper, {exam, papers, "--variants", "3", "--seed", "42", "--key", keyPdf});
    ASSERT_EQ(r.code, 0) << r.err;
    const PaperKey key = ReadKey(dir / "key.json");
    ASSERT_EQ(key.variants.size(), 3u);

    const std::string paperText = PdfText(papers);
    const std::string keyText = PdfText(keyPdf);
    std::vector<std::string> orders;
    for (std::size_t v = 0; v < 3; ++v) {
        const PaperKeyVariant& kv = key.variants[v];
        EXPECT_EQ(kv.code, "42-" + std::to_string(v + 1));
        // The variant's pages: its heading up to the next variant's.
        const std::size_t from = paperText.find("Variant " + kv.code);
        ASSERT_NE(from, std::string::npos) << kv.code;
        const std::size_t to =
            v + 1 < 3 ? paperText.find("Variant " + key.variants[v + 1].code) : paperText.size();
        const std::string pages = paperText.substr(from, to - from);
        EXPECT_NE(pages.find("Name:"), std::string::npos);
        EXPECT_NE(pages.find("Group:"), std::string::npos);
        EXPECT_NE(pages.find("Answer sheet"), std::string::npos);
        // Questions in the key's order, each with its answers lettered in the key's order.
        std::size_t at = 0;
        std::string order;
        for (std::size_t i = 0; i < kv.questions.size(); ++i) {
            const PaperKeyQuestion& q = kv.questions[i];
            at = pages.find(std::to_string(i + 1) + ". " + q.text, at);
            ASSERT_NE(at, std::string::npos) << kv.code << " question " << i + 1;
            for (std::size_t k = 0; k < q.answers.size(); ++k) {
                at = pages.find(AnswerLetter(int(k)) + ") " + q.answers[k].text, at);
                ASSERT_NE(at, std::string::npos) << kv.code << " " << q.answers[k].text;
            }
            order += q.text.substr(0, 1);
        }
        orders.push_back(order);
        EXPECT_NE(pages.find("Several answers may be true"), std::string::npos);
        // The key's PDF gives each question's true letters in the variant's order.
        const std::size_t keyFrom = keyText.find("Variant " + kv.code);
        ASSERT_NE(keyFrom, std::string::npos);
        const std::size_t keyTo = keyText.find("Variant ", keyFrom + 1);
        std::istringstream words(keyText.substr(keyFrom, keyTo - keyFrom));
        std::map<std::string, std::string> lettersOf;
        for (std::string word, previous; words >> word; previous = word)
            if (!previous.empty() && previous.back() == '.')
                lettersOf[previous] = word;
        for (std::size_t i = 0; i < kv.questions.size(); ++i)
            EXPECT_EQ(lettersOf[std::to_string(i + 1) + "."], TrueLetters(kv.questions[i]))
                << kv.code << " question " << i + 1;
    }
    EXPECT_TRUE(orders[0] != orders[1] || orders[1] != orders[2]);
    EXPECT_NE(paperText.find("Вопрос Charlie"), std::string::npos);
    // The papers hold no key when the key has a file of its own.
    EXPECT_EQ(paperText.find("Answer key"), std::string::npos);
}

TEST(CliPaper, TheSameSeedGivesTheSamePapers) {
    TempDir dir;
    const std::string exam = PutExam(dir);
    for (const char* name : {"a.pdf", "b.pdf"})
        ASSERT_EQ(RunCli(cli::RunPaper, {exam, dir / name, "--variants", "2", "--seed", "7"}).code,
                  0);
    EXPECT_EQ(ReadBytes(dir / "a.key.json"), ReadBytes(dir / "b.key.json"));
    const std::string text = PdfText(dir / "a.pdf");
    EXPECT_EQ(text, PdfText(dir / "b.pdf"));
    // Without --key the key is the papers' last section.
    EXPECT_NE(text.find("Answer key"), std::string::npos);
    ASSERT_EQ(RunCli(cli::RunPaper, {exam, dir / "c.pdf", "--variants", "2", "--seed", "8"}).code,
              0);
    EXPECT_NE(ReadBytes(dir / "a.key.json"), ReadBytes(dir / "c.key.json"));
}

TEST(CliPaper, WrongArgumentsWriteNothing) {
    TempDir dir;
    const std::string exam = PutExam(dir);
    const std::vector<std::string> wrong[] = {
        {exam, dir / "p.pdf"},
        {exam, dir / "p.pdf", "--variants", "0"},
        {exam, dir / "p.pdf", "--variants", "3", "--seed", "x"},
        {exam, "--variants", "3"},
    };
    for (const auto& args : wrong)
        EXPECT_EQ(RunCli(cli::RunPaper, args).code, 2);
    EXPECT_EQ(RunCli(cli::RunPaper, {dir / "none.exm", dir / "p.pdf", "--variants", "1"}).code, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "p.pdf"));
}

TEST(CliScorePaper, AClassIsRecordedBesideTheScreenAttempts) {
    TempDir dir;
    const std::string exam = PutExam(dir);
    ASSERT_EQ(RunCli(cli::RunPaper, {exam, dir / "p.pdf", "--variants", "2", "--seed", "3", "--key",
                                     dir / "k.pdf"})
                  .code,
              0);
    const PaperKey key = ReadKey(dir / "k.json");
    // Ann answers variant 1 all right; Ben marks A everywhere on variant 2.
    std::string right, allA;
    for (const PaperKeyQuestion& q : key.variants[0].questions)
        right += "," + TrueLetters(q);
    for (std::size_t i = 0; i < key.variants[1].questions.size(); ++i)
        allA += ",A";
    int benRight = 0;
    for (const PaperKeyQuestion& q : key.variants[1].questions)
        benRight += TrueLetters(q) == "A" ? 1 : 0;
    const std::string csv = dir / "class.csv";
    WriteBytes(csv, "name,group,variant,1,2,3,4,5\n"
                    "Ann Lee,G1,3-1" +
                        right +
                        "\n"
                        "Ben Fox,G1,3-2" +
                        allA +
                        "\n"
                        "Cy Day,G1,3-9" +
                        allA + "\n");
    const std::string folder = dir / "Results";
    CliResult r = RunCli(cli::RunScorePaper, {dir / "k.pdf", csv, "--record", folder, "--ended",
                                              "2024-03-01T10:00:00Z"});
    EXPECT_EQ(r.code, 1); // a row was refused
    EXPECT_EQ(r.err, csv + ":4: variant '3-9' is not in the key; row not scored\n");
    EXPECT_NE(r.out.find("2 papers recorded, 1 rows refused"), std::string::npos) << r.out;

    const ResultsFolder read = ReadResultsFolder(folder);
    ASSERT_EQ(read.records.size(), 2u);
    for (const AttemptRecord& rec : read.records) {
        EXPECT_EQ(rec.examName, "Physics quiz");
        EXPECT_EQ(rec.questionsAsked, 5);
        if (rec.firstName == "Ann") {
            EXPECT_EQ(rec.score, 100);
            EXPECT_EQ(rec.paperVariant, "3-1");
        } else {
            EXPECT_EQ(rec.score, benRight * 100 / 5);
            EXPECT_EQ(rec.paperVariant, "3-2");
        }
    }
    // The statistics take the papers like any attempts.
    CliResult stats = RunCli(cli::RunStats, {folder});
    ASSERT_EQ(stats.code, 0) << stats.err;
    EXPECT_NE(stats.out.find("Alpha question"), std::string::npos) << stats.out;
}

// A key of one variant "1-1" of two questions (A true; A and B true) graded by `grade`.
std::string PutKey(const TempDir& dir, const std::string& grade = "Pass") {
    PaperKey key;
    key.examId = "EX-1";
    key.examName = "Physics";
    key.fingerprint = "f00d";
    key.passMark = 50;
    key.grades = {{50, grade}, {0, "Fail"}};
    PaperKeyVariant v{"1-1", {}};
    v.questions.push_back({"ka", "alpha", false, {{"a1", true}, {"a2", false}}});
    v.questions.push_back({"kb", "bravo", true, {{"b1", true}, {"b2", true}, {"b3", false}}});
    key.variants.push_back(v);
    const std::string path = dir / "key.json";
    WriteBytes(path, PaperKeyToJson(key));
    return path;
}

// Each row is recorded as it is scored; a malformed row in the middle is refused with its line
// and the rows after it still recorded.
TEST(CliScorePaper, EveryRowIsRecordedAndABadOneRefusedByItsLine) {
    TempDir dir;
    const std::string key = PutKey(dir);
    std::string sheet = "name,group,variant,1,2\n";
    for (int i = 1; i <= 120; ++i)
        sheet +=
            (i == 60 ? "Bad Row,G1,1-1,A,Z\n" : "Pupil " + std::to_string(i) + ",G1,1-1,A,AB\n");
    WriteBytes(dir / "class.csv", sheet);
    const std::string folder = dir / "Results";
    const CliResult r = RunCli(cli::RunScorePaper, {key, dir / "class.csv", "--record", folder});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, dir / "class.csv" + ":61: question 2: 'Z' is past the last answer (C); row "
                                         "not scored\n");
    EXPECT_NE(r.out.find("119 papers recorded, 1 rows refused\n"), std::string::npos) << r.out;
    const ResultsFolder read = ReadResultsFolder(folder);
    ASSERT_EQ(read.records.size(), 119u);
    for (const AttemptRecord& rec : read.records)
        EXPECT_EQ(rec.score, 100) << rec.lastName;
}

// The key is bounded as the other small formats are: one beyond the bound (a sparse file, so
// nothing is written to the disk) is refused by its size before a byte is read.
TEST(CliScorePaper, AKeyBeyondItsBoundIsRefusedUnread) {
    TempDir dir;
    const std::string key = dir / "big.json";
    WriteBytes(key, "");
    std::filesystem::resize_file(key, (std::uint64_t{64} << 20) + 1);
    WriteBytes(dir / "class.csv", "Ann,G1,1-1,A,AB\n");
    const CliResult r =
        RunCli(cli::RunScorePaper, {key, dir / "class.csv", "--record", dir / "Results"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "kvalitor-cli score-paper: " + key + ": The file is larger than 64 MB.\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "Results"));
}

// Names, groups and grades come from a sheet and a key anybody may write: what reaches the
// terminal, scored or refused, shows control characters rather than obeying them.
TEST(CliScorePaper, ControlCharactersReachNoTerminal) {
    for (const std::string& text : HostileTexts()) {
        TempDir dir;
        const std::string key = PutKey(dir, "Pass" + text);
        // Scored: the name, the group and the grade; refused: the variant and a field of letters.
        WriteBytes(dir / "class.csv", "Ann " + text + ",G" + text + ",1-1,A,AB\n" +
                                          "Ben,G1,1-1,A,\"" + text + "\"\n" + "Cy,G1,\"" + text +
                                          "\",A,AB\n");
        const CliResult r =
            RunCli(cli::RunScorePaper, {key, dir / "class.csv", "--record", dir / "Results"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.out.find("1 papers recorded, 2 rows refused"), std::string::npos) << r.out;
        EXPECT_EQ(ControlCharacterIn(r.out), "");
        EXPECT_EQ(ControlCharacterIn(r.err), "");
        EXPECT_NE(r.out.find("Ann \\"), std::string::npos) << r.out; // shown escaped
        // The record itself keeps the candidate's bytes.
        const ResultsFolder read = ReadResultsFolder(dir / "Results");
        ASSERT_EQ(read.records.size(), 1u);
        EXPECT_EQ(read.records[0].group, "G" + text);
    }
}

TEST(CliExport, HtmlNameWritesThePage) {
    TempDir dir;
    const std::string exam = PutExam(dir);
    ASSERT_EQ(RunCli(cli::RunExport, {exam, dir / "quiz.html", "--mark-true"}).code, 0);
    const std::string html = ReadBytes(dir / "quiz.html");
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(html.find("Вопрос Charlie"), std::string::npos);
    EXPECT_NE(html.find("<li class=\"true\">"), std::string::npos);
}

} // namespace
