// The item analysis of the classes in ClassOfSix.h, worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "core/results/ClassOfSix.h"
#include "core/results/ItemAnalysis.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

constexpr double Eps = 1e-9;

// What one question's numbers and flags should be, as worked out by hand.
struct QuestionRow {
    const char* text;
    int asked, right;
    double difficulty;
    std::optional<double> pointBiserial;
    double upperLower;
    std::vector<int> chosen; // A B C
    bool everybody, nobody, distractor;
};

void ExpectQuestions(const ExamStats& s, const std::vector<QuestionRow>& rows) {
    ASSERT_EQ(s.questions.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QuestionStats& q = s.questions[i];
        const QuestionRow& want = rows[i];
        SCOPED_TRACE(want.text);
        EXPECT_EQ(q.text, want.text);
        EXPECT_EQ(q.asked, want.asked);
        EXPECT_EQ(q.right, want.right);
        EXPECT_NEAR(q.difficulty, want.difficulty, Eps);
        ASSERT_EQ(q.pointBiserial.has_value(), want.pointBiserial.has_value());
        if (want.pointBiserial) {
            EXPECT_NEAR(*q.pointBiserial, *want.pointBiserial, Eps);
        }
        ASSERT_TRUE(q.upperLowerIndex.has_value());
        EXPECT_NEAR(*q.upperLowerIndex, want.upperLower, Eps);
        ASSERT_EQ(q.answers.size(), 3u);
        for (std::size_t a = 0; a < 3; ++a) {
            EXPECT_EQ(q.answers[a].chosen, want.chosen[a]);
            EXPECT_EQ(q.answers[a].isTrue, a == 0);
        }
        EXPECT_EQ(q.everybodyRight, want.everybody);
        EXPECT_EQ(q.nobodyRight, want.nobody);
        EXPECT_EQ(q.distractorBeatsKey, want.distractor);
    }
}

// Scores 75 75 50 50 25 25: mean 50; deviations +-25 four times and 0 twice, so the population
// variance is 4 * 625 / 6 and the sd sqrt(2500 / 6) = 20.412...
// KR-20 over the four questions: p = 1, 1/2, 1/3, 1/6, so sum p(1-p) = 0 + 1/4 + 2/9 + 5/36
// = 22/36; the totals 3 3 2 2 1 1 have mean 2 and variance 4/6 = 24/36;
// KR-20 = 4/3 * (1 - 22/24) = 4/3 * 1/12 = 1/9.
TEST(ItemAnalysis, ExamWideNumbers) {
    const ExamStats s = AnalyseAttempts(ClassOfSix());
    EXPECT_EQ(s.attempts, 6);
    EXPECT_NEAR(s.mean, 50.0, Eps);
    EXPECT_NEAR(s.sd, std::sqrt(2500.0 / 6), Eps);
    ASSERT_TRUE(s.kr20.has_value());
    EXPECT_NEAR(*s.kr20, 1.0 / 9, Eps);
    EXPECT_EQ(s.kr20Questions, 4);
    EXPECT_EQ(s.distribution, (std::vector<int>{0, 0, 2, 0, 0, 2, 0, 2, 0, 0}));
    // 27% of 6 is 1.62, two attempts: Ann and Boris above, Eva and Fedor below.
    EXPECT_EQ(s.upperGroupSize, 2);
}

// Per question, x = right (1/0), y = the rest-score (right count without this question), the
// population correlation r = cov(x, y) / sqrt(var x * var y):
//  Q1: everybody right, x does not vary: no r. Upper 2/2 - lower 2/2 = 0.
//  Q2: x = 1 1 1 0 0 0, y = 2 2 1 2 1 1; var x = var y = 1/4, cov = (6 * 1/4 - 4 * 1/4) / 6
//      = 1/12, r = 1/3. Upper 2/2 - lower 0/2 = 1.
//  Q3: x = 1 1 0 0 0 0, y = 2 2 2 2 1 1; var x = var y = 2/9, cov = (2/9 + 2/9 - 1/9 - 1/9
//      + 2/9 + 2/9) / 6 = 1/9, r = 1/2. Upper 1 - lower 0 = 1.
//  Q4: x = 0 0 0 1 0 0, y = 3 3 2 1 1 1; var x = 5/36, var y = 29/36, cov = (1 - 11/6) / 6
//      = -5/36, r = -5 / sqrt(5 * 29) = -sqrt(5/29). Upper 0 - lower 0 = 0; both of the
//      upper group chose B, nobody of them the true A.
TEST(ItemAnalysis, QuestionNumbersAndFlags) {
    ExpectQuestions(
        AnalyseAttempts(ClassOfSix()),
        {
            {"Q1", 6, 6, 1.0, std::nullopt, 0.0, {6, 0, 0}, true, false, false},
            {"Q2", 6, 3, 0.5, 1.0 / 3, 1.0, {3, 2, 1}, false, false, false},
            {"Q3", 6, 2, 1.0 / 3, 0.5, 1.0, {2, 2, 2}, false, false, false},
            {"Q4", 6, 1, 1.0 / 6, -std::sqrt(5.0 / 29), 0.0, {1, 4, 1}, false, false, true},
        });
}

// Attempts that were asked different questions: KR-20 takes only the questions all were asked;
// a question nobody got right is flagged; an answer shown in another order is still counted
// as the same answer.
TEST(ItemAnalysis, QuestionsNotAskedOfEveryone) {
    std::vector<AttemptRecord> records = ClassOfSix();
    for (AttemptRecord& r : records) {
        for (RecordedAnswer& a : r.questions[3].answers)
            a.chosen = !a.isTrue && a.text.back() == 'C';
        r.questions[3].right = false;
        std::swap(r.questions[3].answers[0], r.questions[3].answers[2]);
    }
    records[0].questions.erase(records[0].questions.begin()); // Ann was not asked Q1
    const ExamStats s = AnalyseAttempts(records);
    EXPECT_EQ(s.kr20Questions, 3);
    ASSERT_EQ(s.questions.size(), 4u);
    EXPECT_EQ(s.questions[0].text, "Q2"); // first asked of all, by Ann
    const QuestionStats& q1 = s.questions[3];
    EXPECT_EQ(q1.text, "Q1");
    EXPECT_EQ(q1.asked, 5);
    const QuestionStats& q4 = s.questions[2];
    EXPECT_TRUE(q4.nobodyRight);
    EXPECT_EQ(q4.answers.size(), 3u);
    EXPECT_EQ(q4.answers[0].text, "Q4 C");
    EXPECT_EQ(q4.answers[0].chosen, 6);
}

// ClassAskedThree: each question counts over the attempts that were asked it, never over all six.
// Right counts 1 2 3 1 1 0 rank Clara, Boris above and (ties by attempt id) Fedor, Eva below.
// x = right (1/0) and y = the rest-score over the askers of the question only:
//  Q1: Ann Boris Clara Eva, all right: 4/4 = 1 (not 4/6), x does not vary: no r. Upper 2/2 -
//      lower 1/1 (only Eva was asked) = 0.
//  Q2: Ann Boris Dmitri Eva Fedor, x = 0 0 1 0 0, y = 1 2 0 1 0: 1/5 (not 1/6). var x = 4/25,
//      var y = 6/5 - 16/25 = 14/25, cov = 0 - 1/5 * 4/5 = -4/25, r = -4 / sqrt(56) =
//      -sqrt(2/7). Upper 0/1 (only Boris, who chose B) - lower 0/2 = 0; B drew the upper group.
//  Q3: Ann Clara Dmitri Eva Fedor, x = 0 1 0 0 0, y = 1 2 1 1 0: 1/5 (not 1/6). var x = 4/25,
//      var y = 7/5 - 1 = 2/5, cov = 2/5 - 1/5 = 1/5, r = 5 / sqrt(40) = sqrt(5/8). Upper 1/1 -
//      lower 0/2 = 1.
//  Q4: Boris Clara Dmitri Fedor, x = 1 1 0 0, y = 1 2 1 0: 2/4 = 1/2 (not 1/3). var x = 1/4,
//      var y = 3/2 - 1 = 1/2, cov = 3/4 - 1/2 = 1/4, r = sqrt(1/2). Upper 2/2 - lower 0/1 = 1.
// No question was asked of all: no KR-20.
TEST(ItemAnalysis, EachQuestionCountsOverTheAttemptsAskedIt) {
    const ExamStats s = AnalyseAttempts(ClassAskedThree());
    EXPECT_EQ(s.attempts, 6);
    EXPECT_EQ(s.upperGroupSize, 2);
    EXPECT_FALSE(s.kr20.has_value());
    EXPECT_EQ(s.kr20Questions, 0);
    ExpectQuestions(s,
                    {
                        {"Q1", 4, 4, 1.0, std::nullopt, 0.0, {4, 0, 0}, true, false, false},
                        {"Q2", 5, 1, 0.2, -std::sqrt(2.0 / 7), 0.0, {1, 3, 1}, false, false, true},
                        {"Q3", 5, 1, 0.2, std::sqrt(5.0 / 8), 1.0, {1, 2, 2}, false, false, false},
                        {"Q4", 4, 2, 0.5, std::sqrt(0.5), 1.0, {2, 1, 1}, false, false, false},
                    });
}

TEST(ItemAnalysis, NoOrOneAttemptGivesNoCorrelations) {
    EXPECT_EQ(AnalyseAttempts({}).attempts, 0);
    const ExamStats one = AnalyseAttempts({ClassOfSix()[0]});
    EXPECT_FALSE(one.kr20.has_value());
    EXPECT_EQ(one.sd, 0.0);
    for (const QuestionStats& q : one.questions) {
        EXPECT_FALSE(q.pointBiserial.has_value());
        EXPECT_FALSE(q.upperLowerIndex.has_value());
    }
}

TEST(ItemAnalysis, ExtremeGroupSizes) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {6, 2}, {10, 3}, {30, 8}};
    for (auto [attempts, size] : cases)
        EXPECT_EQ(ExtremeGroupSize(attempts), size) << attempts;
}

} // namespace
