#include <gtest/gtest.h>

#include <filesystem>

#include "core/exam/AttemptFixture.h"
#include "core/report/Export.h"
#include "core/report/TextFile.h"
#include "core/text/TextCodec.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

void ThreeQuestions(ExamDocument& doc) {
    AddQuestion(doc, "Q1", {1, 0});
    AddQuestion(doc, "Q2", {0, 1, 1});
    AddQuestion(doc, "Q3", {0, 1});
}

TEST(Export, BlocksFollowTheChoices) {
    struct Case {
        ExportChoice choice;
        int current;
        std::string text;
    };
    const Case cases[] = {
        // The defaults: every answer line starts with a blank.
        {{true, true, false},
         -1,
         "----- Question 1 -----\n\nQ1\n\n 1) Q1 answer 1\n 2) Q1 answer 2\n\n\n\n"
         "----- Question 2 -----\n\nQ2\n\n 1) Q2 answer 1\n 2) Q2 answer 2\n 3) Q2 answer 3\n\n\n\n"
         "----- Question 3 -----\n\nQ3\n\n 1) Q3 answer 1\n 2) Q3 answer 2\n\n\n\n"},
        // True answers marked with "*".
        {{false, true, true},
         1,
         "----- Question 2 -----\n\nQ2\n\n 1) Q2 answer 1\n*2) Q2 answer 2\n*3) Q2 answer "
         "3\n\n\n\n"},
        // Without answers the mark box counts for nothing.
        {{false, false, true}, 2, "----- Question 3 -----\n\nQ3\n\n\n\n\n"},
        // The current question alone, but none is current: nothing.
        {{false, true, false}, -1, ""},
    };
    for (const Case& c : cases) {
        ProgramRun s;
        ThreeQuestions(*s.doc);
        s.doc->currentQuestion = c.current;
        EXPECT_EQ(BuildExportText(*s.doc, c.choice), c.text);
    }
}

TEST(Export, TextKindWritesTheFileAnewInTextMode) {
    ProgramRun s;
    ThreeQuestions(*s.doc);
    s.doc->currentQuestion = 2;
    const std::string path = s.dir / "exam.txt";
    WriteBytes(path, "older and longer content");
    s.shell.questionChoices.push_back(ExportChoice{false, true, true});
    ExportExam(*s.session, path, 1);
    EXPECT_EQ(ReadBytes(path),
              "----- Question 3 -----\r\n\r\nQ3\r\n\r\n 1) Q3 answer 1\r\n*2) Q3 answer 2\r\n"
              "\r\n\r\n\r\n");
    EXPECT_TRUE(s.shell.messages.empty());
    // The word "Save" shows while it works; the mode's word comes back.
    EXPECT_EQ(s.shell.statusWords.back(), "NULL");
    EXPECT_EQ(s.shell.statusWords[s.shell.statusWords.size() - 2], "Save");
}

TEST(Export, ALargeExamIsWrittenAsTheWholeTextWouldBe) {
    // Blocks of uneven length, so the pieces written break anywhere in the text.
    ProgramRun s;
    for (int i = 0; i < 3000; ++i)
        AddQuestion(*s.doc, std::string(static_cast<std::size_t>(i % 97), 'q'), {i % 2, 1});
    const std::string path = s.dir / "exam.txt";
    s.shell.questionChoices.push_back(ExportChoice{true, true, true});
    ExportExam(*s.session, path, 1);
    const std::string whole = BuildExportText(*s.doc, ExportChoice{true, true, true});
    ASSERT_GT(whole.size(), std::size_t{3} << 16);
    EXPECT_EQ(ReadBytes(path), ToTextMode(whole));
    EXPECT_TRUE(s.shell.messages.empty());
}

TEST(Export, CancelOrAnEmptyExamWritesNothingAndSaysNothing) {
    ProgramRun s;
    const std::string path = s.dir / "exam.txt";
    s.shell.questionChoices.push_back(std::nullopt);
    ExportExam(*s.session, path, 1); // dialog cancelled
    EXPECT_EQ(s.shell.questionChoicesShown, 1);
    s.shell.questionChoices.push_back(ExportChoice{});
    ExportExam(*s.session, path, 1); // no questions at all
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(s.shell.messages.empty());
}

} // namespace
