/*
 * Detects two kinds of misleading question content: texts still equal to Answer::DefaultText, and
 * several true answers on a question set to take one. The per-question predicates feed two scans
 * over the questions in index order. FindQuestionWarnings collects up to three warnings per
 * question, and FindPlaceholderQuestions collects at most one.
 */
#include "core/exam/QuestionChecks.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/model/ExamDocument.h"
#include "core/model/Question.h"

namespace kvalitor {

namespace {

// Lengths first: a text of another length is told apart without reading its bytes, which over a
// large exam is most of the time a check takes.
bool IsPlaceholder(std::string_view text) {
    return text == std::string_view(Answer::DefaultText);
}

} // namespace

bool QuestionTextIsPlaceholder(const Question& question) {
    return IsPlaceholder(question.GetText());
}

bool HasPlaceholderAnswer(const Question& question) {
    return std::any_of(question.answers.begin(), question.answers.end(),
                       [](const Answer& a) { return IsPlaceholder(a.GetText()); });
}

int CountTrueAnswers(const Question& question) {
    return static_cast<int>(std::count_if(question.answers.begin(), question.answers.end(),
                                          [](const Answer& a) { return a.IsTrue(); }));
}

bool TakesSeveralAnswers(const Question& question) {
    return CountTrueAnswers(question) > 1;
}

std::vector<QuestionWarning> FindQuestionWarnings(const ExamDocument& doc) {
    std::vector<QuestionWarning> warnings;
    for (int i = 0; i < doc.GetQuestionCount(); ++i) {
        const Question& q = *doc.GetQuestion(i);
        // The three checks are independent, so one question can add up to three entries with the
        // same index, in this order.
        if (QuestionTextIsPlaceholder(q))
            warnings.push_back({MessageId::WarningPlaceholderQuestion, i});
        if (HasPlaceholderAnswer(q))
            warnings.push_back({MessageId::WarningPlaceholderAnswer, i});
        // Compares the stored one-answer setting with the count of true answers: two true answers
        // on a single-answer question warn, one does not.
        if (q.IsSingleAnswer() && TakesSeveralAnswers(q))
            warnings.push_back({MessageId::WarningSeveralTrueOnOne, i});
    }
    return warnings;
}

std::vector<PlaceholderQuestion> FindPlaceholderQuestions(const ExamDocument& doc) {
    std::vector<PlaceholderQuestion> found;
    for (int i = 0; i < doc.GetQuestionCount(); ++i) {
        const Question& q = *doc.GetQuestion(i);
        // The question's own text takes precedence; its answers are looked at only once that text
        // was typed.
        if (QuestionTextIsPlaceholder(q))
            found.push_back({MessageId::SaveWithPlaceholderQuestion, i});
        else if (HasPlaceholderAnswer(q))
            found.push_back({MessageId::SaveWithPlaceholderAnswer, i});
    }
    return found;
}

} // namespace kvalitor
