/*
 * Tests Question's defaults and how its setters treat empty text, flag values and out-of-range
 * indexes. It also covers the answered state, answer removal and the level limits. Last comes the
 * RandomGenerator whose draws drive ShuffleAnswers, seeded from a FakeClock so each rearrangement
 * can be traced.
 */
#include <gtest/gtest.h>

#include "core/model/Question.h"
#include "core/model/RandomGenerator.h"
#include "fakes/FakeClock.h"

using namespace kvalitor;

namespace {

// Adds one answer per text and sets its text at the last index as it is added.
Question QuestionWith(std::initializer_list<const char*> texts) {
    Question q;
    for (const char* t : texts) {
        q.AddAnswer();
        q.SetAnswerText(t, q.GetAnswerCount() - 1);
    }
    return q;
}

// Joins the answer texts in order, so a whole arrangement compares as one string.
std::string Order(const Question& q) {
    std::string s;
    for (const Answer& a : q.answers)
        s += a.GetText();
    return s;
}

} // namespace

TEST(Question, StartsEmptyWithItsDefaults) {
    Question q;
    EXPECT_EQ(q.GetAnswerCount(), 0);
    EXPECT_TRUE(q.AllAnswersCorrect());
    EXPECT_EQ(q.GetText(), "You should click here for entry text.");
    EXPECT_EQ(q.GetAccess(), "Public");
    EXPECT_EQ(q.GetLevel(), 5);
    EXPECT_TRUE(q.IsSingleAnswer());
    EXPECT_FALSE(q.IsAnswered());
    EXPECT_FALSE(q.picture.HasDib());

    // A new answer takes the same default text as the question and starts neither true nor marked.
    q.AddAnswer();
    EXPECT_EQ(q.GetAnswerText(0), "You should click here for entry text.");
    EXPECT_FALSE(q.IsAnswerTrue(0));
    EXPECT_FALSE(q.IsAnswerMarked(0));
}

TEST(Question, EmptyTextsAreIgnored) {
    Question q = QuestionWith({"A"});
    q.SetText("Why?");
    q.SetText("");
    EXPECT_EQ(q.GetText(), "Why?");
    // An empty answer text at a valid index reports success but keeps the old text.
    EXPECT_TRUE(q.SetAnswerText("", 0));
    EXPECT_EQ(q.GetAnswerText(0), "A");
}

TEST(Question, FlagsStoreZeroForAnythingButOne) {
    Question q = QuestionWith({"A", "B"});
    for (int v : {1, 0, 5, -1}) {
        // Only 1 is stored as 1; 0, 5 and -1 all store 0, for each of the four flags.
        const int held = v == 1 ? 1 : 0;
        SCOPED_TRACE(v);
        EXPECT_TRUE(q.SetAnswerTrue(v, 0));
        EXPECT_EQ(q.answers[0].isTrue, held);
        EXPECT_TRUE(q.MarkAnswer(v, 1));
        EXPECT_EQ(q.answers[1].marked, held);
        q.SetRemembered(v);
        EXPECT_EQ(q.remembered, held);
        q.SetSingleAnswer(v);
        EXPECT_EQ(q.singleAnswer, held);
    }
}

TEST(Question, MarkingRecordsTheQuestionAsAnsweredEvenWithZero) {
    Question q = QuestionWith({"A", "B"});
    // Answer 0 becomes true while unmarked, so it is not correct until marked. Answer 1 is false
    // and unmarked, which counts as correct.
    q.SetAnswerTrue(1, 0);
    EXPECT_FALSE(q.AllAnswersCorrect());
    // Marking with 0 still sets the answered state.
    EXPECT_TRUE(q.MarkAnswer(0, 1));
    EXPECT_TRUE(q.IsAnswered());
    EXPECT_TRUE(q.IsAnswerCorrect(1));
    EXPECT_FALSE(q.IsAnswerCorrect(0));
    q.MarkAnswer(1, 0);
    EXPECT_TRUE(q.AllAnswersCorrect());
    q.ClearAnswered();
    EXPECT_FALSE(q.IsAnswered());
}

TEST(Question, IndexesOutOfRangeDoNothing) {
    Question q = QuestionWith({"A", "B"});
    // Covers a negative index, one past the end and far past it. Getters give nothing or false,
    // and setters return false without changing the answers or the answered state.
    for (int i : {-1, 2, 100}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(q.GetAnswerText(i).has_value());
        EXPECT_FALSE(q.SetAnswerText("x", i));
        EXPECT_FALSE(q.SetAnswerTrue(1, i));
        EXPECT_FALSE(q.MarkAnswer(1, i));
        EXPECT_FALSE(q.IsAnswerTrue(i));
        EXPECT_FALSE(q.IsAnswerMarked(i));
        EXPECT_FALSE(q.IsAnswerCorrect(i));
        EXPECT_FALSE(q.RemoveAnswer(i));
    }
    EXPECT_FALSE(q.IsAnswered());
    EXPECT_EQ(Order(q), "AB");
}

TEST(Question, RemovingAnAnswerMovesTheLaterOnesUp) {
    Question q = QuestionWith({"A", "B", "C"});
    // The truth set on C moves with it to index 1 after B is removed.
    q.SetAnswerTrue(1, 2);
    EXPECT_TRUE(q.RemoveAnswer(1));
    EXPECT_EQ(Order(q), "AC");
    EXPECT_TRUE(q.IsAnswerTrue(1));
}

TEST(Question, LevelKeepsItsValueOutsideZeroToTen) {
    struct Case {
        int given, held;
    } cases[] = {{11, 5}, {-3, 5}, {-1, 5}, {0, 0}, {10, 10}, {7, 7}};
    for (const Case& c : cases) {
        Question q;
        EXPECT_EQ(q.SetLevel(c.given), c.held) << c.given;
        EXPECT_EQ(q.GetLevel(), c.held);
    }
}

TEST(RandomGenerator, FollowsTheRunTimeLibraryRule) {
    // A new generator starts in state 1, and reseeding with 1 repeats the first draw.
    RandomGenerator r;
    EXPECT_EQ(r.State(), 1u);
    for (int expected : {41, 18467, 6334, 26500, 19169})
        EXPECT_EQ(r.NextRandom(), expected);
    r.SeedRandom(1);
    EXPECT_EQ(r.NextRandom(), 41);
}

TEST(Question, ShuffleSeedsFromTheClockAndSwapsByTheDrawnTargets) {
    fakes::FakeClock clock;
    clock.seconds = 1; // draws 41, 18467, 6334, 26500: targets 2, 2, 1, 1 for four answers
    RandomGenerator random(&clock);
    Question q = QuestionWith({"A", "B", "C", "D"});
    q.SetAnswerTrue(1, 0);
    q.ShuffleAnswers(random);
    EXPECT_EQ(Order(q), "CDAB");
    EXPECT_TRUE(q.IsAnswerTrue(2)); // "A" keeps its truth where it went

    // Within the same second every four-answer question gets the same rearrangement.
    Question other = QuestionWith({"1", "2", "3", "4"});
    // This extra draw moves the generator on, yet the next shuffle gives the same order. So
    // ShuffleAnswers seeds from the clock again on each call.
    random.NextRandom();
    other.ShuffleAnswers(random);
    EXPECT_EQ(Order(other), "3412");
}

TEST(Question, ShuffleLeavesFewerThanTwoAnswersAlone) {
    fakes::FakeClock clock;
    RandomGenerator random(&clock);
    Question one = QuestionWith({"only"});
    one.ShuffleAnswers(random);
    EXPECT_EQ(Order(one), "only");
    EXPECT_EQ(random.State(), static_cast<std::uint32_t>(clock.seconds)); // seeded all the same
}
