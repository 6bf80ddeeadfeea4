// The answers a file is read into share one room; the answers are marked in place, so a copy
// must get answers of its own, and a list that grows after the load must leave the room alone.
// Under the address sanitizer, answers freed into the wrong place or outliving the room fail.
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "FourAnswerExam.h"
#include "core/model/ExamFile.h"

using namespace kvalitor;

namespace {

std::unique_ptr<ExamFileData> LoadedExam(int questions) {
    ExamFile::ReadResult read =
        ExamFile::Read(ExamFile::Write(kvalitor::testing::FourAnswerExam(questions)));
    return std::make_unique<ExamFileData>(std::move(std::get<ExamFileData>(read)));
}

AnswerRoom* RoomOf(const Question& q) {
    return q.answers.get_allocator().Room();
}

} // namespace

TEST(AnswerRoom, ALoadPutsEveryQuestionsAnswersInOnePiece) {
    const auto exam = LoadedExam(500);
    AnswerRoom* room = RoomOf(*exam->questions[0]);
    ASSERT_NE(room, nullptr);
    for (const Question* q : exam->questions) {
        EXPECT_EQ(RoomOf(*q), room);
        EXPECT_TRUE(room->Holds(q->answers.data()));
    }
    EXPECT_EQ(room->PieceCount(), 1u);
    EXPECT_EQ(exam->questions[499]->GetAnswerText(3), "A3");
}

TEST(AnswerRoom, ACopysAnswersAreMarkedApartFromTheOriginals) {
    const auto exam = LoadedExam(2);
    Question& original = *exam->questions[1];
    Question copy = original;
    EXPECT_EQ(RoomOf(copy), nullptr);
    copy.MarkAnswer(1, 2);
    EXPECT_TRUE(copy.IsAnswerMarked(2));
    EXPECT_FALSE(original.IsAnswerMarked(2));
    // Assigned back over the loaded question: its own storage takes the copy's answers.
    original = copy;
    EXPECT_TRUE(original.IsAnswerMarked(2));
    EXPECT_FALSE(exam->questions[0]->IsAnswerMarked(2));
}

TEST(AnswerRoom, AnswersAddedAfterTheLoadAndQuestionsMovedOutLiveOnTheirOwn) {
    auto exam = LoadedExam(3);
    AnswerRoom* room = RoomOf(*exam->questions[0]);
    Question& grown = *exam->questions[0];
    for (int i = 0; i < 20; ++i)
        grown.AddAnswer();
    EXPECT_FALSE(room->Holds(grown.answers.data()));
    EXPECT_EQ(grown.GetAnswerCount(), 24);
    EXPECT_EQ(grown.GetAnswerText(3), "A3");
    Question moved = std::move(*exam->questions[1]);
    Question assigned;
    assigned = std::move(*exam->questions[2]);
    exam.reset(); // the room stays while the moved answers hold it
    EXPECT_EQ(moved.GetAnswerText(3), "A3");
    EXPECT_EQ(assigned.GetAnswerText(0), "A0");
    moved.RemoveAnswer(0);
    EXPECT_EQ(moved.GetAnswerText(0), "A1");
}
