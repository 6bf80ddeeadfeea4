/*
 * Checks how an exam's questions are cut down to its maximum count, how questions and their
 * answers are shuffled, and how a finished attempt is reduced to its wrong or unanswered
 * questions, along with the bounded random draw underneath. Each test refills the fixture's
 * document, calls CutQuestions, MixQuestions or SelectMistakes on the session, and then reads the
 * document and the fake shell's recorded events and status words. Seeds come from SeedRandom or a
 * seed source, so the counts compared with their expected shares are repeatable; the tolerances
 * are several standard deviations wide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/commands/ExamFixture.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionSelection.h"
#include "core/shell/StatusProgress.h"
#include "fakes/DocumentStates.h"

namespace kvalitor {
namespace {

using testing::AddQuestion;
using testing::AddQuestions;
using testing::ExamFixture;
using testing::QuestionTexts;

// Positions 0..n-1 of the questions left in the document, read from their texts "Q<i>".
std::vector<int> KeptPositions(const ExamDocument& doc) {
    std::vector<int> kept;
    for (const auto& text : QuestionTexts(doc))
        kept.push_back(std::stoi(text.substr(1)));
    return kept;
}

// Joins the last character of each answer text in the answers' current order. The tests rely on
// that character being the digit of the answer's original position, so an untouched four-answer
// question reads "0123". One character per answer only tells answers apart up to ten.
std::string AnswerOrder(const Question& q) {
    std::string order;
    for (const auto& a : q.answers)
        order += a.GetText().back();
    return order;
}

class Selection : public ExamFixture {
protected:
    // Replaces every question, so each round starts from n fresh questions, each with the given
    // number of answers.
    void Fill(int n, int answers = 3) {
        doc->questions.clear();
        AddQuestions(*doc, n, answers);
    }
};

TEST_F(Selection, NothingIsCutWhenAllQuestionsFit) {
    struct Case {
        int n;
        // A maximum of 0 keeps all ten, like any maximum at or above the count. In none of these
        // cases may cutting report progress or touch the status word.
        int max;
    } cases[] = {{10, 0}, {10, 10}, {10, 11}, {3, 120}, {2, 2}};
    for (const Case& c : cases) {
        Fill(c.n);
        doc->maxQuestions = c.max;
        doc->ready = true;
        shell.events.clear();
        shell.statusWords.clear();
        CutQuestions(session);
        EXPECT_EQ(doc->GetQuestionCount(), c.n) << c.n << "/" << c.max;
        EXPECT_TRUE(shell.events.empty()) << c.n << "/" << c.max;
        EXPECT_TRUE(shell.statusWords.empty()) << c.n << "/" << c.max;
    }
}

TEST_F(Selection, CuttingKeepsExactlyTheMaximumInOrderAndEverySubsetAlike) {
    // 6 questions cut to 2: 15 possible subsets. Over a fixed run of seeds every subset turns up
    // close to its share; the spread allowed is many standard deviations wide.
    constexpr int runs = 6000;
    // With 6000 runs, each of the 15 pairs expects 400. One binomial standard deviation is about
    // 19, so the tolerance of 120 is six of them.
    std::map<std::vector<int>, int> subsets;
    // Each position is kept with probability 2/6, so 2000 of 6000 runs are expected. The deviation
    // is about 37, against a tolerance of 150.
    std::vector<int> keptCount(6, 0);
    for (int s = 0; s < runs; ++s) {
        Fill(6);
        doc->maxQuestions = 2;
        session.Random().SetSeedSource([s] { return std::uint32_t{1'700'000'000u} + s; });
        CutQuestions(session);
        std::vector<int> kept = KeptPositions(*doc);
        ASSERT_EQ(kept.size(), 2u) << "seed " << s;
        ASSERT_TRUE(std::is_sorted(kept.begin(), kept.end())) << "seed " << s;
        ASSERT_NE(kept[0], kept[1]);
        ++subsets[kept];
        for (int p : kept)
            ++keptCount[static_cast<std::size_t>(p)];
    }
    EXPECT_EQ(subsets.size(), 15u);
    for (const auto& [subset, count] : subsets)
        EXPECT_NEAR(count, runs / 15, 120) << subset[0] << "," << subset[1];
    // The last question of the file is kept as often as any other.
    for (int p = 0; p < 6; ++p)
        EXPECT_NEAR(keptCount[static_cast<std::size_t>(p)], runs / 3, 150) << "question " << p;
}

TEST_F(Selection, EachAttemptSeedsOnceFromItsOwnSeed) {
    std::map<std::vector<int>, int> subsets;
    int seeds = 0;
    for (std::uint32_t s = 0; s < 20; ++s) {
        Fill(40);
        doc->maxQuestions = 10;
        // Counts the calls of the seed source. Twenty attempts that each cut and then mix must ask
        // for exactly twenty seeds, so mixing goes on from the generator that cutting seeded.
        session.Random().SetSeedSource([s, &seeds] {
            ++seeds;
            return std::uint32_t{1'800'000'000u} + s;
        });
        CutQuestions(session);
        MixQuestions(session); // draws on from the same seed
        ++subsets[KeptPositions(*doc)];
    }
    EXPECT_EQ(seeds, 20);
    // 40 choose 10 subsets: twenty consecutive seeds give twenty different ones.
    EXPECT_EQ(subsets.size(), 20u);
}

// Candidates of one room start in the same second: their draws must still differ, and nobody
// may tell them from the time the attempt began.
TEST_F(Selection, AttemptsStartedInTheSameSecondDrawDifferently) {
    // No seed source is set here, so the session's own one is used. There are about 847 million
    // subsets of 10 from 40, and a repeat among twenty independent draws has a chance near 2 in
    // ten million, so any duplicate points to related seeds.
    std::map<std::vector<int>, int> subsets;
    for (int s = 0; s < 20; ++s) {
        Fill(40);
        doc->maxQuestions = 10;
        CutQuestions(session);
        ++subsets[KeptPositions(*doc)];
    }
    // 40 choose 10 subsets drawn from the system's entropy: twenty different ones.
    EXPECT_EQ(subsets.size(), 20u);
}

TEST_F(Selection, CuttingShowsItsProgressAndWordOnlyOnceReady) {
    for (bool ready : {false, true}) {
        Fill(5);
        doc->maxQuestions = 2;
        state::BackToIdle(*doc);
        doc->ready = ready;
        shell.events.clear();
        shell.statusWords.clear();
        CutQuestions(session);
        // Five questions are cut to two: the wait events wrap a range 0..4 with one step for every
        // question, kept or not.
        std::vector<std::string> expected = {"wait+", "begin 0..4", "step", "step", "step",
                                             "step",  "step",       "end",  "wait-"};
        EXPECT_EQ(shell.events, expected) << ready;
        // The word reads Cutting while the cut runs and is put back afterwards, as NULL after
        // BackToIdle. This happens only for a ready document; otherwise no word is shown at all.
        const std::vector<std::string> words =
            ready ? std::vector<std::string>{"Cutting", "NULL"} : std::vector<std::string>{};
        EXPECT_EQ(shell.statusWords, words) << ready;
    }
}

TEST_F(Selection, MaximumOutsideItsRangeCountsAsTheNearestLimit) {
    // Values only a damaged or hand-made file can hold.
    Fill(6);
    // Both 1 and -7 end with two questions, while the first test shows that 0 keeps every
    // question.
    doc->maxQuestions = 1;
    CutQuestions(session);
    EXPECT_EQ(doc->GetQuestionCount(), 2);
    Fill(6);
    doc->maxQuestions = -7;
    CutQuestions(session);
    EXPECT_EQ(doc->GetQuestionCount(), 2);
}

TEST_F(Selection, MixingGivesEveryOrderOfQuestionsAndOfAnswersAlike) {
    constexpr int runs = 6000;
    // Each round reseeds with s, then mixes a two-question and a three-question document one after
    // the other from the same generator. Each order of two expects 3000 (deviation about 39). Each
    // order of three, and each arrangement of the first question's three answers, expects 1000
    // (deviation about 29).
    std::map<std::vector<std::string>, int> twoOrders;
    std::map<std::vector<std::string>, int> threeOrders;
    std::map<std::string, int> answerOrders;
    for (int s = 0; s < runs; ++s) {
        session.Random().SeedRandom(static_cast<std::uint32_t>(s));
        Fill(2);
        MixQuestions(session);
        ++twoOrders[QuestionTexts(*doc)];

        Fill(3);
        MixQuestions(session);
        ++threeOrders[QuestionTexts(*doc)];
        ++answerOrders[AnswerOrder(*doc->questions[0])];
    }
    ASSERT_EQ(twoOrders.size(), 2u);
    for (const auto& [order, count] : twoOrders)
        EXPECT_NEAR(count, runs / 2, 250);
    ASSERT_EQ(threeOrders.size(), 6u);
    for (const auto& [order, count] : threeOrders)
        EXPECT_NEAR(count, runs / 6, 150);
    ASSERT_EQ(answerOrders.size(), 6u);
    for (const auto& [order, count] : answerOrders)
        EXPECT_NEAR(count, runs / 6, 150) << order;
}

TEST_F(Selection, QuestionsWithEqualAnswerCountsAreArrangedIndependently) {
    constexpr int runs = 2400;
    int same = 0;
    for (int s = 0; s < runs; ++s) {
        session.Random().SeedRandom(static_cast<std::uint32_t>(s) * 7919u);
        Fill(2, 4);
        MixQuestions(session);
        // A shared arrangement for all four-answer questions would make this 2400. Independent
        // ones give about 100, with a deviation near 10.
        if (AnswerOrder(*doc->questions[0]) == AnswerOrder(*doc->questions[1]))
            ++same;
    }
    // Independent arrangements of 4 answers agree once in 24.
    EXPECT_NEAR(same, runs / 24, 50);
}

TEST_F(Selection, AnswersMoveWithTheirTruth) {
    doc->questions.clear();
    AddQuestion(*doc, "A", {false, true, false, true});
    AddQuestion(*doc, "B", {true, false});
    // The document is not refilled between rounds, so 50 mixes compound. Truth is checked against
    // the digit ending each answer text, and by question text because the questions move as well.
    for (int s = 0; s < 50; ++s) {
        session.Random().SeedRandom(static_cast<std::uint32_t>(s));
        MixQuestions(session);
        for (const auto& q : doc->questions) {
            for (int k = 0; k < q->GetAnswerCount(); ++k) {
                char index = q->GetAnswerText(k)->back();
                bool expected = q->GetText() == "A" ? (index == '1' || index == '3') : index == '0';
                EXPECT_EQ(q->IsAnswerTrue(k), expected) << q->GetText() << " " << index;
            }
        }
    }
}

TEST_F(Selection, SingleQuestionPassesThroughMixingUnchanged) {
    Fill(1, 4);
    doc->ready = true;
    fakes::PutInState(*doc, DocumentMode::Exam);
    MixQuestions(session);
    // With one question even its four answers keep their order, and the range 0..0 gets no step.
    EXPECT_EQ(AnswerOrder(*doc->questions[0]), "0123");
    EXPECT_EQ(shell.statusWords, (std::vector<std::string>{"Mixer", "Exam On"}));
    EXPECT_EQ(shell.events, (std::vector<std::string>{"begin 0..0", "end"}));
}

TEST_F(Selection, MixingStepsOncePerQuestionAndRestoresTheWordOnlyOnceReady) {
    for (bool ready : {false, true}) {
        Fill(3);
        fakes::PutInState(*doc, DocumentMode::Exam);
        doc->ready = ready;
        shell.events.clear();
        shell.statusWords.clear();
        MixQuestions(session);
        EXPECT_EQ(shell.events,
                  (std::vector<std::string>{"begin 0..2", "step", "step", "step", "end"}));
        // In Exam mode the word restored after Mixer is Exam On, and it is restored only when the
        // document is ready.
        const std::vector<std::string> words = ready ? std::vector<std::string>{"Mixer", "Exam On"}
                                                     : std::vector<std::string>{"Mixer"};
        EXPECT_EQ(shell.statusWords, words);
    }
}

TEST_F(Selection, SelectionKeepsTheWrongAndUnansweredQuestionsInOrder) {
    struct Case {
        const char* name;
        // Per question, the candidate's marks (question k has answers {true, false}).
        std::vector<std::vector<int>> marks;
        // Only the marks {1, 0} answer a question right. Marking both, neither or only the false
        // answer leaves the question in the result.
        std::vector<std::string> left;
    } cases[] = {
        {"all right", {{1, 0}, {1, 0}, {1, 0}}, {}},
        {"all wrong", {{0, 1}, {1, 1}, {0, 0}}, {"Q0", "Q1", "Q2"}},
        {"first and last wrong", {{0, 0}, {1, 0}, {1, 1}}, {"Q0", "Q2"}},
        {"consecutive wrong", {{1, 0}, {0, 1}, {0, 1}, {1, 0}}, {"Q1", "Q2"}},
    };
    for (const Case& c : cases) {
        doc->questions.clear();
        AddQuestions(*doc, static_cast<int>(c.marks.size()), 2);
        for (std::size_t i = 0; i < c.marks.size(); ++i) {
            for (std::size_t k = 0; k < c.marks[i].size(); ++k)
                doc->questions[i]->MarkAnswer(c.marks[i][k], static_cast<int>(k));
        }
        state::BackToIdle(*doc);
        doc->ready = true;
        shell.events.clear();
        shell.statusWords.clear();
        SelectMistakes(session);
        EXPECT_EQ(QuestionTexts(*doc), c.left) << c.name;
        EXPECT_EQ(shell.statusWords, (std::vector<std::string>{"Selection", "NULL"})) << c.name;
        // There is one step for every question examined, dropped ones included.
        EXPECT_EQ(std::count(shell.events.begin(), shell.events.end(), "step"),
                  static_cast<long>(c.marks.size()))
            << c.name;
    }
}

TEST(RandomBelow, CoversBoundsBeyondOneDraw) {
    RandomGenerator random;
    random.SeedRandom(12345);
    constexpr int bound = 100000; // more than one 15-bit draw can give
    // A single 15-bit draw never reaches 50000, yet half of 4000 results are expected from there
    // up (deviation about 32).
    int high = 0;
    for (int i = 0; i < 4000; ++i) {
        int r = RandomBelow(random, bound);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, bound);
        if (r >= 50000)
            ++high;
    }
    EXPECT_NEAR(high, 2000, 200);
    EXPECT_EQ(RandomBelow(random, 1), 0);
    EXPECT_EQ(RandomBelow(random, 0), 0);
}

// 24576 is three quarters of one 15-bit draw: taken modulo the bound without throwing away the
// draws beyond it, the values below 8192 would come up twice as often (half of the draws
// instead of a third).
TEST(RandomBelow, NoValueIsFavouredWithinOneDraw) {
    RandomGenerator random;
    random.SeedRandom(2024);
    constexpr int bound = 24576;
    int low = 0;
    for (int i = 0; i < 6000; ++i) {
        const int r = RandomBelow(random, bound);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, bound);
        if (r < 8192)
            ++low;
    }
    // A third of 6000 is 2000, with a deviation near 37; the favoured version would give about
    // 3000.
    EXPECT_NEAR(low, 2000, 150);
}

} // namespace
} // namespace kvalitor
