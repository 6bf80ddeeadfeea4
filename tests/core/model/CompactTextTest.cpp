// The texts of questions and answers: a load puts them all in one block that copies share, so a
// copy must keep its bytes when the document it came from is gone, and setting a text must never
// change another text that shares the block. Run under the address sanitizer, a text that
// outlived its bytes fails here.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "TestDibs.h"
#include "core/model/CompactText.h"
#include "core/model/ExamFile.h"
#include "core/model/Question.h"

using namespace kvalitor;

namespace {

// Two questions of two answers each, written and read back as a file is opened.
std::unique_ptr<ExamFileData> LoadedExam() {
    ExamFileData d;
    for (const char* text : {"First question", "Second question"}) {
        Question& q = d.questions.emplace_back();
        q.SetText(text);
        q.access = "Team";
        for (const char* answer : {"yes", "no"}) {
            q.AddAnswer();
            q.SetAnswerText(std::string(answer) + " to " + text, q.GetAnswerCount() - 1);
        }
    }
    ExamFile::ReadResult read = ExamFile::Read(ExamFile::Write(d));
    return std::make_unique<ExamFileData>(std::move(std::get<ExamFileData>(read)));
}

} // namespace

TEST(CompactText, ALoadPutsEveryQuestionAndAnswerTextInOneBlock) {
    const auto exam = LoadedExam();
    const Question& first = *exam->questions[0];
    const Question& second = *exam->questions[1];
    EXPECT_EQ(second.GetText(), "Second question");
    EXPECT_EQ(second.GetAnswerText(1), "no to Second question");
    EXPECT_EQ(second.GetAccess(), "Team");
    for (const CompactText* t : {&first.access, &second.text, &second.answers[1].text})
        EXPECT_TRUE(first.text.SharesBlockWith(*t));
}

TEST(CompactText, CopiesKeepTheirTextsWhenTheDocumentIsGone) {
    auto exam = LoadedExam();
    const Question question = *exam->questions[1];
    const Answer answer = exam->questions[0]->answers[0];
    const CompactText access = exam->questions[0]->access;
    exam.reset();
    EXPECT_EQ(question.GetText(), "Second question");
    EXPECT_EQ(question.GetAccess(), "Team");
    EXPECT_EQ(question.GetAnswerText(0), "yes to Second question");
    EXPECT_EQ(question.GetAnswerText(1), "no to Second question");
    EXPECT_EQ(answer.GetText(), "yes to First question");
    EXPECT_EQ(access, "Team");
}

// A document going gives its texts' holds back a block at a time: texts of the file's block, of
// blocks of their own and the shared defaults, in turn, must each be given back exactly once.
TEST(CompactText, ADocumentOfTextsFromManyBlocksGivesEachHoldBackOnce) {
    auto exam = LoadedExam();
    exam->questions[0]->SetText("Set after the load");
    exam->questions[1]->SetAnswerText("Also set after the load", 0);
    Question& added = exam->questions.emplace_back(); // the shared default texts
    added.AddAnswer();
    const CompactText own = exam->questions[0]->text;
    const CompactText loaded = exam->questions[0]->answers[1].text;
    const CompactText byDefault = added.answers[0].text;
    exam.reset();
    EXPECT_EQ(own, "Set after the load");
    EXPECT_EQ(loaded, "no to First question");
    EXPECT_EQ(byDefault, Answer::DefaultText);
    // Given back once too often, the shared defaults would be gone for every later question.
    EXPECT_EQ(Answer::SharedDefaultText(), Answer::DefaultText);
    EXPECT_EQ(Question::SharedDefaultAccess(), Question::DefaultAccess);
}

TEST(CompactText, SettingATextLeavesTheTextsThatShareItsBlock) {
    const auto exam = LoadedExam();
    Question& question = *exam->questions[0];
    const Question copy = question;
    question.SetText("Edited");
    question.SetAnswerText("Changed", 0);
    question.answers[1].text = "Assigned";
    EXPECT_EQ(question.GetText(), "Edited");
    EXPECT_EQ(question.GetAnswerText(0), "Changed");
    EXPECT_EQ(question.GetAnswerText(1), "Assigned");
    EXPECT_EQ(copy.GetText(), "First question");
    EXPECT_EQ(copy.GetAnswerText(0), "yes to First question");
    EXPECT_EQ(copy.GetAnswerText(1), "no to First question");
    EXPECT_EQ(exam->questions[1]->GetText(), "Second question");
}

TEST(CompactText, ABuilderOutOfRoomGivesTheTextABlockOfItsOwn) {
    CompactText fits, apart, empty;
    {
        TextBlockBuilder builder(8);
        fits = builder.Make(4, [](char* out) { std::memcpy(out, "abcd", 4); });
        apart = builder.Make(6, [](char* out) { std::memcpy(out, "efghij", 6); });
        empty = builder.Make(0, [](char*) { FAIL() << "nothing to write"; });
        const CompactText last = builder.Make(4, [](char* out) { std::memcpy(out, "klmn", 4); });
        EXPECT_TRUE(fits.SharesBlockWith(last));
        EXPECT_EQ(last, "klmn");
    }
    EXPECT_EQ(fits, "abcd");
    EXPECT_EQ(apart, "efghij");
    EXPECT_FALSE(apart.SharesBlockWith(fits));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, "");
}

TEST(CompactText, ALargeExamsBlockIsGivenBackAsItWasTaken) {
    CompactText kept;
    {
        TextBlockBuilder builder(64 * 1024 * 1024);
        kept = builder.Make(5, [](char* out) { std::memcpy(out, "large", 5); });
    }
    EXPECT_EQ(kept, "large");
    kept = CompactText(); // the last holder frees the block; the sanitizer checks how
    EXPECT_TRUE(kept.empty());
}

TEST(CompactText, ATextDroppedWhileItsBuilderWorksLeavesTheBlockToTheOthers) {
    CompactText kept;
    {
        TextBlockBuilder builder(16);
        {
            const CompactText dropped =
                builder.Make(3, [](char* out) { std::memcpy(out, "old", 3); });
            EXPECT_EQ(dropped, "old");
        }
        kept = builder.Make(4, [](char* out) { std::memcpy(out, "kept", 4); });
        EXPECT_EQ(kept, "kept");
    }
    // Read after the builder ended; the sanitizer sees a block freed too early, or never.
    EXPECT_EQ(kept, "kept");
}

TEST(CompactText, ALoadsPicturesLieInItsBlockAndCopiesKeepThem) {
    std::unique_ptr<ExamFileData> exam;
    {
        ExamFileData d;
        Question& q = d.questions.emplace_back();
        q.SetText("With a picture");
        q.picture.TakeDib(testdibs::Rgb2x2());
        ASSERT_TRUE(q.picture.InitDibData());
        ExamFile::ReadResult read = ExamFile::Read(ExamFile::Write(d));
        exam = std::make_unique<ExamFileData>(std::move(std::get<ExamFileData>(read)));
    }
    const Question& loaded = *exam->questions[0];
    const std::string_view text = loaded.GetText();
    const std::string_view dib = loaded.picture.Dib();
    // The bytes follow the question's text in the one block, with the file header's length of
    // zeros after the picture as a held picture always had.
    EXPECT_EQ(dib.data(), text.data() + text.size());
    ASSERT_EQ(dib.size(), testdibs::Rgb2x2().size() + 14);
    EXPECT_EQ(dib.substr(testdibs::Rgb2x2().size()), std::string(14, '\0'));
    const std::string bytes(dib);
    const std::vector<std::uint8_t> shown = loaded.picture.MakeBitmap().value().rgba;
    const Picture copy = loaded.picture;
    exam.reset();
    EXPECT_EQ(copy.Dib(), bytes);
    EXPECT_EQ(copy.MakeBitmap().value().rgba, shown);
}
