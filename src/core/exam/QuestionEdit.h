// One change the examiner made to the exam's questions, kept so that it can be undone and made
// again: question `index` as it was before and as it was after. A change with nothing before
// inserted the question; one with nothing after removed it. The copies are whole questions
// (texts, answers, marks, picture), so undoing restores exactly what was there.
#pragma once

#include <functional>
#include <memory>

namespace kvalitor {

class ExamDocument;
class Question;

struct QuestionEdit {
    int index = -1;
    std::shared_ptr<const Question> before;
    std::shared_ptr<const Question> after;
};

// Where the editing operations report the changes they made.
using QuestionEditSink = std::function<void(QuestionEdit)>;

// A copy of a question for an edit.
std::shared_ptr<const Question> SnapshotQuestion(const Question& question);

// Puts question `edit.index` back as it was before the edit (UndoQuestionEdit) or as the edit
// left it (RedoQuestionEdit). The question becomes current (where a question went, the one
// that took its place, or the one before it at the end) and the document is marked modified. False,
// changing nothing, when the document no longer has the place the edit speaks of.
bool UndoQuestionEdit(ExamDocument& doc, const QuestionEdit& edit);
bool RedoQuestionEdit(ExamDocument& doc, const QuestionEdit& edit);

} // namespace kvalitor
