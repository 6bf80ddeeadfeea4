/*
 * Tests printed paper variants. MakePaperVariants draws variants from a seed; each has a code and
 * the questions in its own order, with every question's answers in a shuffled order. MakePaperKey
 * turns those variants into the answer key for grading the papers. The tests check several things:
 * the same seed gives the same papers, one variant can be remade alone, and papers are cut to
 * maxQuestions. They also check that the key follows each variant's printed order, grades as the
 * exam does, and survives a JSON round trip while refusing damaged text with an exact reason.
 * Answer letters are checked separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/exam/AttemptFixture.h"
#include "core/exam/Evaluation.h"
#include "core/report/PaperVariants.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// Six questions of two to four answers, the last two with several true answers.
void SixQuestions(ExamDocument& doc) {
    AddQuestion(doc, "Q1", {1, 0});
    AddQuestion(doc, "Q2", {0, 1, 0});
    AddQuestion(doc, "Q3", {0, 0, 1, 0});
    AddQuestion(doc, "Q4", {1, 0, 0});
    // The last two questions have several true answers and are made multi-answer, so the key must
    // flag them as "several".
    AddQuestion(doc, "Q5", {1, 1, 0}).SetSingleAnswer(0);
    AddQuestion(doc, "Q6", {0, 1, 0, 1}).SetSingleAnswer(0);
}

TEST(PaperVariants, TheSameSeedGivesTheSamePapersAndVariantsDiffer) {
    ProgramRun s;
    SixQuestions(*s.doc);
    // Three variants of seed 4711. Codes are the seed and the variant's number from 1, so the
    // second is "4711-2".
    const auto first = MakePaperVariants(*s.doc, 3, 4711);
    EXPECT_EQ(first, MakePaperVariants(*s.doc, 3, 4711));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1].code, "4711-2");
    EXPECT_NE(first[0].questions, first[1].questions);
    EXPECT_NE(first[1].questions, first[2].questions);
    // One variant of another seed differs from the first variant of seed 4711.
    EXPECT_NE(first[0].questions, MakePaperVariants(*s.doc, 1, 4712)[0].questions);
    // Variant 2 of a print of three is variant 2 of any print of that seed.
    EXPECT_EQ(first[1], MakePaperVariant(*s.doc, 4711, 2));
    // Each variant holds all six questions once, and each answer order is a permutation: sorted,
    // it must read 0, 1, ... up to the answer count less one.
    for (const PaperVariant& v : first) {
        std::set<int> sources;
        for (const PaperQuestion& q : v.questions) {
            sources.insert(q.source);
            std::vector<int> order = q.answerOrder;
            std::sort(order.begin(), order.end());
            ASSERT_EQ(int(order.size()), s.doc->GetQuestion(q.source)->GetAnswerCount());
            for (std::size_t k = 0; k < order.size(); ++k)
                EXPECT_EQ(order[k], int(k));
        }
        EXPECT_EQ(sources.size(), 6u) << v.code;
    }
    // The count is kept within its range.
    EXPECT_EQ(MakePaperVariants(*s.doc, 0, 1).size(), 1u);
    // The requested count is clamped: 0 still gives one variant and 500 gives MaxPaperVariants.
    EXPECT_EQ(MakePaperVariants(*s.doc, 500, 1).size(), std::size_t(MaxPaperVariants));
}

TEST(PaperVariants, CutToTheMaximumNumberOfQuestions) {
    ProgramRun s;
    SixQuestions(*s.doc);
    // With maxQuestions 4 of six, every one of 20 variants has four distinct questions. More than
    // one distinct set shows that the selection, not only the order, depends on the variant.
    s.doc->maxQuestions = 4;
    std::set<std::set<int>> subsets;
    for (const PaperVariant& v : MakePaperVariants(*s.doc, 20, 99)) {
        std::set<int> sources;
        for (const PaperQuestion& q : v.questions)
            sources.insert(q.source);
        EXPECT_EQ(v.questions.size(), 4u);
        EXPECT_EQ(sources.size(), 4u);
        subsets.insert(sources);
    }
    EXPECT_GT(subsets.size(), 1u); // not the same four questions every time
}

TEST(PaperVariants, KeyFollowsEachVariantsOwnOrder) {
    ProgramRun s;
    SixQuestions(*s.doc);
    const auto variants = MakePaperVariants(*s.doc, 2, 7);
    const PaperKey key = MakePaperKey(*s.doc, variants);
    ASSERT_EQ(key.variants.size(), 2u);
    for (std::size_t v = 0; v < variants.size(); ++v) {
        EXPECT_EQ(key.variants[v].code, variants[v].code);
        for (std::size_t i = 0; i < variants[v].questions.size(); ++i) {
            const PaperQuestion& pq = variants[v].questions[i];
            const Question& q = *s.doc->GetQuestion(pq.source);
            const PaperKeyQuestion& kq = key.variants[v].questions[i];
            EXPECT_EQ(kq.text, q.GetText());
            EXPECT_EQ(kq.several, !q.IsSingleAnswer());
            std::string letters;
            for (std::size_t k = 0; k < pq.answerOrder.size(); ++k) {
                // Key answer k holds the text of source answer answerOrder[k]. Its letter comes
                // from k, the printed place, so the letters must match the shuffled paper rather
                // than the exam.
                EXPECT_EQ(kq.answers[k].text, q.GetAnswerText(pq.answerOrder[k]));
                if (q.IsAnswerTrue(pq.answerOrder[k]))
                    letters += AnswerLetter(int(k));
            }
            EXPECT_EQ(TrueLetters(kq), letters);
        }
    }
}

TEST(PaperVariants, KeyGradesAsTheExamDoes) {
    // Both evaluation modes are checked at every score from 0 to 100, so the key's grade table
    // must agree with GradeTextFor at each boundary, not only at a few samples.
    for (bool levels : {false, true}) {
        ProgramRun s;
        SixQuestions(*s.doc);
        s.doc->SetSuccessPercent(101);
        s.doc->SetLevelsEvaluation(levels);
        s.doc->SetHighPercent(90);
        s.doc->SetMiddlePercent(70);
        s.doc->SetLowPercent(50);
        s.doc->SetHighSignature("Excellent");
        s.doc->SetMiddleSignature("Good");
        s.doc->SetLowSignature("Fair");
        s.doc->SetFailureSignature("Poor");
        const PaperKey key = MakePaperKey(*s.doc, MakePaperVariants(*s.doc, 1, 1));
        EXPECT_EQ(key.passMark, PassMark(*s.doc));
        for (int score = 0; score <= 100; ++score)
            EXPECT_EQ(key.GradeFor(score), GradeTextFor(*s.doc, score)) << score;
    }
}

TEST(PaperVariants, KeyFileRoundTripsAndRefusesDamage) {
    ProgramRun s;
    SixQuestions(*s.doc);
    const PaperKey key = MakePaperKey(*s.doc, MakePaperVariants(*s.doc, 2, 5));
    const std::string json = PaperKeyToJson(key);
    std::string why;
    const auto back = PaperKeyFromJson(json, why);
    ASSERT_TRUE(back) << why;
    // Writing the parsed key again gives identical text, so parsing keeps every field the writer
    // emits.
    EXPECT_EQ(PaperKeyToJson(*back), json);

    // Each damage replaces the first occurrence of one piece in an otherwise valid key, so a test
    // case breaks exactly one rule.
    auto Replaced = [&](const std::string& from, const std::string& to) {
        std::string t = json;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Seed 5 with two variants gives codes "5-1" and "5-2"; renaming the second makes the codes
    // repeat. Changing "from": 0 to 3 leaves scores 0 to 2 without a grade.
    const std::pair<std::string, std::string> damaged[] = {
        {"{", "not JSON text"},
        {R"({"format":"kvalitor-attempt"})", "not the key of exam papers"},
        {Replaced("\"version\": 1", "\"version\": 2"), "the key of a later version of the program"},
        {Replaced("\"passMark\"", "\"passmark\""), "\"passMark\" is missing"},
        {Replaced("\"code\": \"5-2\"", "\"code\": \"5-1\""),
         "a variant's code is empty or repeated"},
        {Replaced("\"isTrue\": false", "\"isTrue\": 0"), "\"isTrue\" is not true or false"},
        {Replaced("\"from\": 0", "\"from\": 3"), "the grades do not reach 0"},
    };
    for (const auto& [text, reason] : damaged) {
        why.clear();
        // A damaged key must be refused, and why must hold exactly the stated reason, not merely
        // any text.
        EXPECT_FALSE(PaperKeyFromJson(text, why));
        EXPECT_EQ(why, reason);
    }
}

// Letters continue past Z in two-letter form: index 26 is "AA" and 27 is "AB".
TEST(PaperVariants, LettersGoOnPastZ) {
    const std::pair<int, const char*> cases[] = {
        {0, "A"}, {2, "C"}, {25, "Z"}, {26, "AA"}, {27, "AB"}};
    for (const auto& [index, letters] : cases)
        EXPECT_EQ(AnswerLetter(index), letters);
}

} // namespace
