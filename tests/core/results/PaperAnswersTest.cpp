// Paper answers scored by the key of their print: a small class worked by hand, and the rows
// that are refused with their line.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/results/ItemAnalysis.h"
#include "core/results/PaperAnswers.h"
#include "core/results/RecordJson.h"
#include "fakes/TrickleSource.h"

using namespace kvalitor;

namespace {

PaperKeyQuestion KeyQuestion(const std::string& key, std::initializer_list<bool> truth) {
    PaperKeyQuestion q;
    q.key = key;
    q.text = "question " + key;
    int k = 0;
    for (bool t : truth)
        q.answers.push_back({key + " answer " + std::to_string(++k), t});
    q.several = std::count(truth.begin(), truth.end(), true) > 1;
    return q;
}

struct PaperScoring {
    std::vector<AttemptRecord> records; // in the order of the rows
    std::vector<RefusedRow> refused;
    bool read = false;
};

// Scores `csv` handed over `piece` bytes at a time (failing at `failAt`), keeping what came out.
PaperScoring ScorePaperAnswers(const PaperKey& key, const std::string& csv,
                               std::int64_t endedSeconds, std::size_t piece = 4096,
                               std::size_t failAt = std::string::npos) {
    PaperScoring s;
    fakes::TrickleSource source(csv, piece, failAt);
    s.read = kvalitor::ScorePaperAnswers(
        key, source, endedSeconds, [&](AttemptRecord&& r) { s.records.push_back(std::move(r)); },
        [&](RefusedRow&& row) { s.refused.push_back(std::move(row)); });
    return s;
}

// Three questions in two variants; "kb" has two true answers.
PaperKey TwoVariants() {
    PaperKey key;
    key.examId = "EX-1";
    key.examName = "Physics";
    key.fingerprint = "f00d";
    key.passMark = 50;
    key.grades = {{90, "Excellent"}, {50, "Pass"}, {0, "Fail"}};
    key.variants.push_back(
        {"7-1",
         {KeyQuestion("ka", {true, false}), KeyQuestion("kb", {false, true, true}),
          KeyQuestion("kc", {false, false, true})}});
    key.variants.push_back(
        {"7-2",
         {KeyQuestion("kc", {true, false, false}), KeyQuestion("ka", {false, true}),
          KeyQuestion("kb", {true, false, true})}});
    return key;
}

TEST(PaperAnswers, ASmallClassScoresAsWorkedByHand) {
    const std::string csv = "Name,Group,Variant,1,2,3\n"
                            "Anna Petrova,G1,7-1,A,BC,C\n"
                            "Boris Ivanov,G1,7-2,A,A,A\r\n"
                            "\n"
                            "Vera Sidorova,G2,7-1,A,B,-\n"
                            "Gleb,G2,7-2,a,\"b\", a \n";
    const PaperScoring s = ScorePaperAnswers(TwoVariants(), csv, 1700000000);
    EXPECT_TRUE(s.refused.empty());
    ASSERT_EQ(s.records.size(), 4u);
    struct Expected {
        const char* first;
        const char* last;
        int score;
        int answered;
        const char* grade;
        bool passed;
    };
    const Expected expected[] = {{"Anna", "Petrova", 100, 3, "Excellent", true},
                                 {"Boris", "Ivanov", 33, 3, "Fail", false},
                                 {"Vera", "Sidorova", 33, 2, "Fail", false},
                                 {"Gleb", "", 66, 3, "Pass", true}};
    for (std::size_t i = 0; i < 4; ++i) {
        const AttemptRecord& r = s.records[i];
        EXPECT_EQ(r.firstName, expected[i].first);
        EXPECT_EQ(r.lastName, expected[i].last);
        EXPECT_EQ(r.score, expected[i].score) << r.firstName;
        EXPECT_EQ(r.answered, expected[i].answered) << r.firstName;
        EXPECT_EQ(r.grade, expected[i].grade) << r.firstName;
        EXPECT_EQ(r.passed, expected[i].passed) << r.firstName;
        EXPECT_EQ(r.examId, "EX-1");
        EXPECT_EQ(r.passMark, 50);
        EXPECT_EQ(r.endedSeconds, 1700000000);
        EXPECT_FALSE(r.paperVariant.empty());
        // Written and read back as a record of the results folder, still a paper.
        auto back = RecordFromJson(RecordToJson(r));
        ASSERT_TRUE(std::holds_alternative<AttemptRecord>(back));
        EXPECT_EQ(std::get<AttemptRecord>(back).paperVariant, r.paperVariant);
    }
    // Boris's third answer: A only, where A and C are true.
    const RecordedQuestion& q = s.records[1].questions[2];
    EXPECT_EQ(q.key, "kb");
    EXPECT_TRUE(q.answers[0].chosen && !q.answers[1].chosen && !q.answers[2].chosen);
    EXPECT_FALSE(q.right);
    // A paper's id depends on who and which variant, so scoring again replaces the record.
    EXPECT_EQ(ScorePaperAnswers(TwoVariants(), csv, 1).records[2].attemptId,
              s.records[2].attemptId);
    EXPECT_NE(s.records[0].attemptId, s.records[1].attemptId);

    // The questions are matched across the variants by their key.
    const ExamStats stats = AnalyseAttempts(s.records);
    EXPECT_EQ(stats.attempts, 4);
    const std::pair<const char*, int> rightPerQuestion[] = {{"ka", 3}, {"kb", 1}, {"kc", 3}};
    for (const auto& [key, right] : rightPerQuestion) {
        auto it = std::find_if(stats.questions.begin(), stats.questions.end(),
                               [&](const QuestionStats& qs) { return qs.key == key; });
        ASSERT_NE(it, stats.questions.end()) << key;
        EXPECT_EQ(it->asked, 4) << key;
        EXPECT_EQ(it->right, right) << key;
    }
}

TEST(PaperAnswers, AMalformedRowIsRefusedWithItsLine) {
    const std::string good = "Anna Petrova,G1,7-1,A,BC,C\n";
    const std::pair<std::string, std::string> rows[] = {
        {"X,G,9-9,A,A,A", "variant '9-9' is not in the key"},
        {"X,G,7-1,A,A", "variant 7-1 has 3 questions, the row answers 2"},
        {"X,G,7-1,A,D,A", "question 2: 'D' is past the last answer (C)"},
        {"X,G,7-1,A,1,A", "question 2: '1' is not a list of answer letters"},
        {",G,7-1,A,A,A", "the name is empty"},
        {"\"X,G,7-1,A,A,A", "a quote is not closed"},
        {"X,G", "name, group and variant are needed"},
        {"Anna Petrova,G1,7-1,B,B,B", "the same name, group and variant as line 1"},
    };
    for (const auto& [row, why] : rows) {
        // The bad row is the third line, after a good one and an empty one; the good one after
        // it is still scored.
        const PaperScoring s =
            ScorePaperAnswers(TwoVariants(), good + "\n" + row + "\nGleb,G2,7-2,A,B,A\n", 0);
        ASSERT_EQ(s.refused.size(), 1u) << row;
        EXPECT_EQ(s.refused[0], (RefusedRow{3, why})) << row;
        EXPECT_EQ(s.records.size(), 2u) << row;
    }
}

// A question is right only with exactly its true letters: one missing or one wrong letter beside
// them is wrong. Variant 7-1: "ka" A true, "kb" B and C true, "kc" C true; 7-2: "kc" A true, "ka"
// B true, "kb" A and C true.
TEST(PaperAnswers, AQuestionIsRightWithExactlyItsTrueLetters) {
    struct Case {
        const char* row;
        bool right[3];
    };
    const Case cases[] = {
        {"7-1,A,BC,C", {true, true, true}},
        {"7-1,AB,BC,C", {false, true, true}},  // a wrong letter beside the only true one
        {"7-1,A,B,AC", {true, false, false}},  // one of two true letters; a wrong one beside C
        {"7-1,A,ABC,C", {true, false, true}},  // both true letters and a wrong one
        {"7-1,A, c;b ,C", {true, true, true}}, // any order, any separator, any case
        {"7-2,A,B,A", {true, true, false}},    // "A" where A and C are true
        {"7-2,AB,-,AC", {false, false, true}},
        {"7-2,,B,CA", {false, true, true}},
    };
    for (const Case& c : cases) {
        const PaperScoring s = ScorePaperAnswers(TwoVariants(), std::string("X,G,") + c.row, 0);
        ASSERT_EQ(s.records.size(), 1u) << c.row;
        for (std::size_t q = 0; q < 3; ++q)
            EXPECT_EQ(s.records[0].questions[q].right, c.right[q])
                << c.row << " question " << q + 1;
    }
}

// The sheet is taken row by row as it comes, whatever the pieces it arrives in: a class is
// recorded whole, a row too long to hold is refused with its line without being held, and a
// sheet that cannot be read to its end keeps the rows scored before.
TEST(PaperAnswers, TheSheetIsScoredRowByRow) {
    std::string csv = "name,group,variant,1,2,3\n";
    for (int i = 0; i < 300; ++i)
        csv += "Pupil " + std::to_string(i) + ",G1,7-1,A,BC,C\n";
    const std::string longRow = "Long,G1,7-1,A,BC," + std::string(MaxPaperRowBytes, 'C') + "\n";
    const std::string sheet = csv + longRow + "Last,G1,7-2,A,B,AC"; // no line end at the end
    for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{7}}) {
        const PaperScoring s = ScorePaperAnswers(TwoVariants(), sheet, 0, piece);
        EXPECT_TRUE(s.read);
        ASSERT_EQ(s.records.size(), 301u) << piece;
        EXPECT_EQ(s.records[0].lastName, "0");
        EXPECT_EQ(s.records[299].lastName, "299");
        EXPECT_EQ(s.records[300].firstName, "Last");
        EXPECT_EQ(s.records[300].score, 100);
        ASSERT_EQ(s.refused.size(), 1u);
        EXPECT_EQ(s.refused[0], (RefusedRow{302, "the row is longer than 1 MiB"}));
    }
    // A row just within the bound is still read (and refused here for its letters only).
    const std::string atBound =
        "Full,G1,7-1,A,BC," + std::string(MaxPaperRowBytes - 17, '1') + "\n";
    const PaperScoring full = ScorePaperAnswers(TwoVariants(), atBound, 0);
    ASSERT_EQ(full.refused.size(), 1u);
    EXPECT_EQ(full.refused[0].why.rfind("question 3: '1111", 0), 0u) << full.refused[0].why;
    EXPECT_LT(full.refused[0].why.size(), 100u); // the field is quoted by its start only

    const PaperScoring failed = ScorePaperAnswers(TwoVariants(), csv, 0, 64, csv.size() / 2);
    EXPECT_FALSE(failed.read);
    EXPECT_GT(failed.records.size(), 100u);
    EXPECT_LT(failed.records.size(), 300u);
}

} // namespace
