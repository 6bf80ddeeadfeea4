// What a question can hold that passes the check before saving and still misleads a candidate:
// a text nobody typed (a new question or answer keeps its placeholder until one is entered),
// and several true answers on a question that takes only one (its round buttons can never mark
// them all).
#pragma once

#include <vector>

#include "core/text/Messages.h"

namespace kvalitor {

class ExamDocument;
class Question;

// True while the question's own text is still the placeholder.
bool QuestionTextIsPlaceholder(const Question& question);
// True while one of the question's answers still reads the placeholder.
bool HasPlaceholderAnswer(const Question& question);
int CountTrueAnswers(const Question& question);
// The one-answer setting a question takes when nobody said: several exactly when more than one
// answer is true.
bool TakesSeveralAnswers(const Question& question);

// A warning about question `index` (0-based), worded by `id` with the 1-based number.
struct QuestionWarning {
    MessageId id;
    int index;
};

// Every warning of the document's questions, in question order.
std::vector<QuestionWarning> FindQuestionWarnings(const ExamDocument& doc);

// Every question whose own text or an answer's text is still the placeholder, each with the
// Yes/No question that names it before a save; empty when every text was typed.
struct PlaceholderQuestion {
    MessageId question;
    int index;
};
std::vector<PlaceholderQuestion> FindPlaceholderQuestions(const ExamDocument& doc);

} // namespace kvalitor
