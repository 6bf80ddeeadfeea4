/*
 * Scores an attempt and picks its grade text. The old layout has one success percent and built-in
 * words. Newer layouts have signatures at a high level and, when levels evaluation is on, at
 * middle and low levels. EvaluateAttempt combines the score, the pass mark, the grade and the
 * result text.
 */
#include "core/exam/Evaluation.h"

#include "core/model/ExamDocument.h"
#include "core/style/Style.h"
#include "core/text/CodePageWords.h"

namespace kvalitor {

int PassMark(const ExamDocument& doc) {
    if (doc.Layout() == FileLayout::Old)
        return doc.successPercent;
    // With levels evaluation, reaching the low level passes; otherwise only the high level does.
    return doc.LevelsEvaluation() ? doc.lowPercent : doc.highPercent;
}

std::string GradeTextFor(const ExamDocument& doc, int s) {
    if (doc.Layout() == FileLayout::Old)
        return WordLocalIn(doc.Codec(), s >= doc.successPercent ? MessageId::GradeSuccess
                                                                : MessageId::GradeFail);
    // Levels are checked from the highest down; a score below every level gets the failure
    // signature.
    if (s >= doc.highPercent)
        return doc.highSignature;
    if (doc.LevelsEvaluation()) {
        if (s >= doc.middlePercent)
            return doc.middleSignature;
        if (s >= doc.lowPercent)
            return doc.lowSignature;
    }
    return doc.failureSignature;
}

std::string GradeText(const ExamDocument& doc) {
    return GradeTextFor(doc, doc.lastScore);
}

std::string MakeResultText(int score, const std::string& endingText, const TextCodec& codec) {
    return WordLocalIn(codec, MessageId::ResultText, {std::to_string(score), ExamText{endingText}});
}

namespace {

int ScoreOf(int right, int n) {
    // Integer division truncates: 7 right of 9 gives 700 / 9 = 77. No questions give 0.
    return n > 0 ? (right * 100) / n : 0;
}

std::string EndingText(const Style& style, bool passed, const TextCodec& codec) {
    return passed ? style.CongratulationTextIn(codec) : style.FailureTextIn(codec);
}

} // namespace

AttemptEvaluation EvaluateAttempt(const ExamDocument& doc, const Style& style) {
    AttemptEvaluation e;
    e.questionCount = doc.GetQuestionCount();
    for (int i = 0; i < e.questionCount; ++i) {
        // A question counts as right only when all its answers are correct; the others' indices
        // are kept in order as mistakes.
        if (doc.GetQuestion(i)->AllAnswersCorrect())
            ++e.right;
        else
            e.mistakes.push_back(i);
    }
    e.score = ScoreOf(e.right, e.questionCount);
    e.passMark = PassMark(doc);
    e.passed = e.score >= e.passMark;
    e.grade = GradeTextFor(doc, e.score);
    // The ending text is chosen by the pass, and both texts use the document's codec.
    e.resultText = MakeResultText(e.score, EndingText(style, e.passed, doc.Codec()), doc.Codec());
    return e;
}

} // namespace kvalitor
