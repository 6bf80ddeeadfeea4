// kvalitor-cli import and convert on the sample files: exams that open with the questions,
// answers and pictures of the file, and back again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli/CliCapture.h"
#include "cli/CliSession.h"
#include "cli/PngImage.h"
#include "fakes/Files.h"
#include "fakes/TempFolder.h"

namespace kvalitor::cli {
// import reads a question bank into an exam file; convert writes an exam out again, and these
// tests name its output with the target format's extension.
int RunImport(const std::vector<std::string>& args, CliIo& io);
int RunConvert(const std::vector<std::string>& args, CliIo& io);
} // namespace kvalitor::cli

namespace kvalitor {
namespace {

using testing::RunCli;

std::string Sample(const std::string& name) {
    // When set, KVALITOR_FIXTURES names the fixtures root; otherwise the relative path resolves
    // against the working directory.
    const char* root = std::getenv("KVALITOR_FIXTURES");
    return std::string(root ? root : "tests/fixtures") + "/interchange/" + name;
}

// The parts of a question the tests compare: its text and answer texts in UTF-8, the truth of each
// answer, the one-answer setting, and the picture's RGBA pixels, empty without a picture. The
// defaulted == compares all four.
struct Seen {
    std::string text;
    std::vector<std::pair<std::string, bool>> answers;
    bool single;
    std::vector<std::uint8_t> picture;
    friend bool operator==(const Seen&, const Seen&) = default;
};

std::vector<Seen> Open(const std::string& path) {
    cli::CliSession session;
    std::ostringstream err;
    // A failed open is reported with its message but does not stop the test.
    EXPECT_TRUE(session.Open(path, err)) << err.str();
    std::vector<Seen> out;
    // Texts are decoded with the exam's own codec, so exams in different code pages compare by
    // their UTF-8.
    const TextCodec& codec = session.doc.Codec();
    for (int i = 0; i < session.doc.GetQuestionCount(); ++i) {
        const Question& q = *session.doc.GetQuestion(i);
        Seen s{codec.ToUtf8(q.text), {}, q.IsSingleAnswer(), {}};
        for (const Answer& a : q.answers)
            s.answers.emplace_back(codec.ToUtf8(a.text), a.IsTrue());
        if (const auto image = q.GetPictureBitmap())
            s.picture = image->rgba;
        out.push_back(s);
    }
    return out;
}

TEST(ImportCommand, MoodleXmlWithAPictureBecomesAnExamAndConvertsBack) {
    fakes::TempFolder dir;
    const std::string exam = (dir / "quiz.exm");
    const auto imported = RunCli(cli::RunImport, {Sample("sample.xml"), exam});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(imported.out, "3 questions imported, 2 skipped\n");
    EXPECT_NE(imported.err.find("Line 52: a essay question"), std::string::npos) << imported.err;

    const std::vector<Seen> questions = Open(exam);
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[1].text, "Which colours does the picture show?\nTick all.");
    EXPECT_FALSE(questions[1].single);
    const auto png = cli::DecodePng(fakes::ReadBytes(Sample("three-by-two.png")));
    ASSERT_TRUE(png);
    // The picture is compared pixel by pixel with the PNG decoded on its own, so import must keep
    // the image without loss.
    EXPECT_EQ(questions[1].picture, png->rgba);

    const std::string xml = (dir / "again.xml");
    const auto converted = RunCli(cli::RunConvert, {exam, xml});
    ASSERT_EQ(converted.code, 0) << converted.err;
    const std::string again = (dir / "again.exm");
    ASSERT_EQ(RunCli(cli::RunImport, {xml, again}).code, 0);
    // Converting to XML and importing again must give the same questions, answers, settings and
    // pictures.
    EXPECT_EQ(Open(again), questions);
}

TEST(ImportCommand, AikenAndGiftFilesAndTheirConversions) {
    fakes::TempFolder dir;
    const struct {
        const char* sample;
        const char* extension;
        const char* summary;
        bool oneLineTexts; // Aiken writes each question on one line
    } cases[] = {
        {"sample-aiken.txt", ".txt", "4 questions imported, 2 skipped\n", true},
        {"sample.gift", ".gift", "6 questions imported, 4 skipped\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sample);
        const std::string exam = (dir / std::string(c.sample) + ".exm");
        const auto imported = RunCli(cli::RunImport, {Sample(c.sample), exam});
        ASSERT_EQ(imported.code, 0) << imported.err;
        EXPECT_EQ(imported.out, c.summary);
        const std::string out = (dir / std::string("out") + c.extension);
        ASSERT_EQ(RunCli(cli::RunConvert, {exam, out}).code, 0);
        const std::string back = (dir / std::string("back") + c.extension + ".exm");
        ASSERT_EQ(RunCli(cli::RunImport, {out, back}).code, 0);
        std::vector<Seen> expected = Open(exam);
        // Aiken keeps a question on one line, so line breaks in the first import's texts come back
        // as spaces; the expected list is changed the same way before comparing.
        if (c.oneLineTexts)
            for (Seen& q : expected)
                std::replace(q.text.begin(), q.text.end(), '\n', ' ');
        EXPECT_EQ(Open(back), expected);
    }
}

TEST(ImportCommand, UnreadableInputExitsWithTheLine) {
    fakes::TempFolder dir;
    const std::string unclosed = (dir / "open.gift");
    fakes::WriteBytes(unclosed, "::B:: open {=a\n~b\n");
    const std::string broken = (dir / "broken.xml");
    fakes::WriteBytes(broken, "<quiz>\n<question type=\"multichoice\">\n</quiz>\n");
    const std::string words = (dir / "words.txt");
    fakes::WriteBytes(words, "no questions here\n");
    const std::string exam = (dir / "out.exm");
    const struct {
        std::vector<std::string> args;
        int code;
        const char* err;
    } cases[] = {
        {{unclosed, exam}, 1, "No question could be read"},
        {{broken, exam}, 1, "broken.xml:3: Line 3: the XML cannot be read"},
        {{words, exam}, 1, "cannot be recognised"},
        {{words, exam, "--format", "aiken"}, 1, "No question could be read"},
        {{(dir / "missing.gift"), exam}, 1, "cannot read"},
        {{words, exam, "--format", "word"}, 2, "unknown format word"},
        {{words, exam, "--codepage", "NO-SUCH-PAGE"}, 2, "unknown code page"},
        {{words}, 2, "usage:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const auto result = RunCli(cli::RunImport, c.args);
        EXPECT_EQ(result.code, c.code);
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
    }
    // No case creates the exam file, whether it is refused for its content or for its arguments.
    EXPECT_FALSE(std::filesystem::exists(exam));
}

// A block never closed skips its own question; a question with no right answer comes in and is
// named. Both are said with their lines, and the rest is imported.
TEST(ImportCommand, SkipsAnUnclosedQuestionAndNamesOneWithoutARightAnswer) {
    fakes::TempFolder dir;
    const std::string gift = (dir / "bank.gift");
    // A leaves its brace open; B has answers but none marked right with "="; C is complete.
    fakes::WriteBytes(gift, "::A:: open {=a\n~b\n\n::B:: Vegetable? {~Carrot ~Potato}\n\n"
                            "::C:: ok {=a ~b}\n");
    const std::string exam = (dir / "bank.exm");
    const auto result = RunCli(cli::RunImport, {gift, exam});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "2 questions imported, 1 skipped\n");
    EXPECT_EQ(result.err, "Line 1: the answers opened with { on line 1 are never closed; the "
                          "question was skipped.\n"
                          "Line 4: question 1 has no right answer; mark one before the exam is "
                          "saved.\n");
    const std::vector<Seen> questions = Open(exam);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "Vegetable?");
    EXPECT_EQ(questions[1].text, "ok");
}

TEST(ImportCommand, AnExamThatCannotBeSavedIsToldOnceWithItsPath) {
    fakes::TempFolder dir;
    const std::string aiken = dir / "one.txt";
    fakes::WriteBytes(aiken, "Two plus two?\nA. 4\nB. 5\nANSWER: A\n");
    // The folder does not exist, so the save fails after the questions were read.
    const std::string exam = dir / "no/such/folder/out.exm";
    const auto result = RunCli(cli::RunImport, {aiken, exam, "--format", "aiken"});
    EXPECT_EQ(result.code, 1);
    // Exact equality shows the failure is told once, with the command's name and the exam's path.
    EXPECT_EQ(result.err, "kvalitor-cli import: " + exam + ": Failed to save document.\n");
}

} // namespace
} // namespace kvalitor
