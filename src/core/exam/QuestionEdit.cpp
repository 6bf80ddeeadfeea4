#include "core/exam/QuestionEdit.h"

#include "core/model/ExamDocument.h"
#include "core/model/Question.h"

namespace kvalitor {

namespace {

// Makes the question at `index` what `to` holds: replaced, inserted (nothing was there) or
// removed (`to` is none).
bool Apply(ExamDocument& doc, int index, const std::shared_ptr<const Question>& from,
           const std::shared_ptr<const Question>& to) {
    const int n = doc.GetQuestionCount();
    if (!from && !to)
        return false;
    if (!from) {
        if (index < 0 || index > n)
            return false;
        doc.questions.emplace(static_cast<std::size_t>(index), *to);
        doc.currentQuestion = index;
    } else if (!to) {
        // The last question left stays: the editing view always has one to show.
        if (index < 0 || index >= n || n <= 1)
            return false;
        doc.questions.erase(static_cast<std::size_t>(index));
        // As a deletion leaves it: the next question, or the one before at the end.
        doc.currentQuestion = index < n - 1 ? index : index - 1;
    } else {
        if (index < 0 || index >= n)
            return false;
        *doc.questions[static_cast<std::size_t>(index)] = *to;
        doc.currentQuestion = index;
    }
    doc.SetModifiedFlag(true);
    return true;
}

} // namespace

std::shared_ptr<const Question> SnapshotQuestion(const Question& question) {
    return std::make_shared<const Question>(question);
}

bool UndoQuestionEdit(ExamDocument& doc, const QuestionEdit& edit) {
    return Apply(doc, edit.index, edit.after, edit.before);
}

bool RedoQuestionEdit(ExamDocument& doc, const QuestionEdit& edit) {
    return Apply(doc, edit.index, edit.before, edit.after);
}

} // namespace kvalitor
