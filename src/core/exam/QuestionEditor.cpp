/*
 * Holds the question the pane shows and applies the pane's clicks and edits to it. Load binds the
 * editor to a document, the current question's index and a view. Every accessor and edit then
 * re-reads the question through Shown(). Each edit snapshots the question, changes it in place and
 * calls Changed, which sets the dirty flag and reports the before/after pair to the edit sink.
 * Commit later turns the dirty flag into the document's modified flag. PlanRowDeletion is the pure
 * row arithmetic that DeleteAnswer follows.
 */
#include "core/exam/QuestionEditor.h"

#include <utility>
#include <vector>

#include "core/model/ExamDocument.h"
#include "core/model/Question.h"

namespace kvalitor {

RowDeletion PlanRowDeletion(int rowCount, int k) {
    if (k < 0 || k >= rowCount)
        return {};
    // With four rows and k 1, row 3 goes and row 1 refills from it. With k 3 (the last row), or
    // with a single row, only row k goes and nothing is refilled.
    if (rowCount <= 1 || k == rowCount - 1)
        return {k, -1};
    return {rowCount - 1, k};
}

Question* QuestionEditor::Load(ExamDocument& document, PaneView shownView) {
    doc = &document;
    view = shownView;
    dirty = false;
    ++loads;
    beforePicture.reset();
    // The count is read before QuestionToShow, which may append, so a larger count afterwards
    // means this load created the question. The count > 0 test keeps the first question of an
    // empty exam out of the undo history.
    const int count = document.GetQuestionCount();
    Question* question = QuestionToShow(document, shownView);
    index = question ? document.currentQuestion : -1;
    // A question appended past the end is a new question of the exam; the first one of an
    // empty exam is where editing starts.
    if (question && count > 0 && document.GetQuestionCount() > count && editSink)
        editSink({index, nullptr, SnapshotQuestion(*question)});
    return question;
}

void QuestionEditor::Changed(std::shared_ptr<const Question> before) {
    dirty = true;
    // An edit without a before snapshot, such as a candidate's mark or a picture change without
    // PictureToEdit, only sets dirty.
    if (editSink && before)
        editSink({index, std::move(before), SnapshotQuestion(*Shown())});
}

void QuestionEditor::Unload() {
    ++loads;
    beforePicture.reset();
    doc = nullptr;
    index = -1;
    view = PaneView::Result;
    dirty = false;
}

Question* QuestionEditor::Shown() const {
    return doc && index >= 0 ? doc->GetQuestion(index) : nullptr;
}

bool QuestionEditor::Editing() const {
    return view == PaneView::Editing && Shown() != nullptr;
}

std::string_view QuestionEditor::Text() const {
    const Question* question = Shown();
    return question ? question->GetText() : std::string_view();
}

bool QuestionEditor::SeveralTrue() const {
    const Question* question = Shown();
    return question && !question->IsSingleAnswer();
}

int QuestionEditor::RowCount() const {
    const Question* question = Shown();
    return question ? question->GetAnswerCount() : 0;
}

std::string QuestionEditor::RowText(int k) const {
    const Question* question = Shown();
    return question ? question->GetAnswerText(k).value_or(std::string()) : std::string();
}

bool QuestionEditor::RowMark(int k) const {
    const Question* question = Shown();
    if (!question)
        return false;
    return view == PaneView::Editing ? question->IsAnswerTrue(k) : question->IsAnswerMarked(k);
}

bool QuestionEditor::HasPicture() const {
    const Question* question = Shown();
    return question && question->picture.HasDib();
}

QuestionEditor::TextClick QuestionEditor::TextClickAction(int which) const {
    if (Editing())
        return TextClick::Edit;
    // Only the live exam view turns a text click into a mark; review does not. QuestionText (-1)
    // is never a row, so the question's own text is never a mark.
    if (view == PaneView::Exam && Shown() && which >= 0 && which < RowCount())
        return TextClick::Mark;
    return TextClick::Nothing;
}

std::string QuestionEditor::TextToEditFrom(std::string_view shown) {
    return shown == Answer::DefaultText ? std::string() : std::string(shown);
}

std::string QuestionEditor::TextToEdit(int which) const {
    return TextToEditFrom(which == QuestionText ? Text() : RowText(which));
}

bool QuestionEditor::SetText(int which, const std::string& text) {
    // Both tests run before any snapshot, so an empty or unchanged text neither dirties the editor
    // nor reaches the undo history.
    if (!Editing() || text.empty())
        return false;
    Question& question = *Shown();
    if (which == QuestionText) {
        if (question.GetText() == text)
            return false;
        auto before = SnapshotQuestion(question);
        question.SetText(text);
        Changed(std::move(before));
    } else {
        const std::optional<std::string> old = question.GetAnswerText(which);
        // GetAnswerText gives no value for a row that does not exist, which ends the edit without
        // change.
        if (!old || *old == text)
            return false;
        auto before = SnapshotQuestion(question);
        question.SetAnswerText(text, which);
        Changed(std::move(before));
    }
    return true;
}

int QuestionEditor::AddAnswer() {
    if (!Editing())
        return -1;
    Question& question = *Shown();
    auto before = SnapshotQuestion(question);
    question.AddAnswer();
    Changed(std::move(before));
    return question.GetAnswerCount() - 1;
}

RowDeletion QuestionEditor::DeleteAnswer(int k) {
    if (!Editing())
        return {};
    Question& question = *Shown();
    const RowDeletion plan = PlanRowDeletion(question.GetAnswerCount(), k);
    if (plan.destroyed < 0)
        return plan;
    auto before = SnapshotQuestion(question);
    // The rows as they stand after the deletion; the answers are then written back by
    // position, so the answers after the gap keep their other traces where they were.
    std::vector<std::pair<std::string, bool>> rows;
    for (int j = 0; j < question.GetAnswerCount(); ++j)
        rows.emplace_back(*question.GetAnswerText(j), question.IsAnswerTrue(j));
    // Deleting 1 from A, B, C, D: after the refill the rows read A, D, C, D, and after the erase
    // A, D, C. The copy comes first because the erase removes its source.
    if (plan.refilled >= 0)
        rows[static_cast<std::size_t>(plan.refilled)] =
            rows[static_cast<std::size_t>(plan.destroyed)];
    rows.erase(rows.begin() + plan.destroyed);
    question.RemoveAnswer(k);
    for (int j = 0; j < static_cast<int>(rows.size()); ++j) {
        // Assigned as held: an answer read with an empty text moves like any other, rather
        // than leaving the text it is written over in place twice.
        Answer& answer = *question.GetAnswer(j);
        answer.text = rows[static_cast<std::size_t>(j)].first;
        answer.SetTrue(rows[static_cast<std::size_t>(j)].second ? 1 : 0);
    }
    Changed(std::move(before));
    return plan;
}

void QuestionEditor::WriteMark(Question& question, int k, bool mark) {
    if (view == PaneView::Editing)
        question.SetAnswerTrue(mark ? 1 : 0, k);
    else
        question.MarkAnswer(mark ? 1 : 0, k);
}

bool QuestionEditor::ToggleMark(int k) {
    if (view != PaneView::Editing && view != PaneView::Exam)
        return false;
    Question* question = Shown();
    if (!question || k < 0 || k >= question->GetAnswerCount())
        return false;
    const bool several = !question->IsSingleAnswer();
    // In a one-answer question the clicked mark is always set and every other mark is cleared
    // below, so a second click on a set mark leaves it set.
    const bool mark = several ? !RowMark(k) : true;
    // The examiner's true marks can be undone; the candidate's marks are the attempt's own.
    auto before = view == PaneView::Editing ? SnapshotQuestion(*question) : nullptr;
    // Every mark is written, as the row holds it: in the exam view that makes the question
    // answered even when the click changed nothing.
    for (int j = 0; j < question->GetAnswerCount(); ++j)
        WriteMark(*question, j, j == k ? mark : (several && RowMark(j)));
    Changed(std::move(before));
    return true;
}

bool QuestionEditor::SetSeveralTrue(bool several) {
    if (!Editing())
        return false;
    Question& question = *Shown();
    auto before = SnapshotQuestion(question);
    // Reported even when the setting stays the same, because every true mark is cleared anyway.
    question.SetSingleAnswer(several ? 0 : 1);
    for (int j = 0; j < question.GetAnswerCount(); ++j)
        question.SetAnswerTrue(0, j);
    Changed(std::move(before));
    return true;
}

Picture* QuestionEditor::PictureToEdit() {
    if (!Editing())
        return nullptr;
    // The snapshot waits in beforePicture until PictureChanged; a Load or Unload in between
    // discards it.
    beforePicture = SnapshotQuestion(*Shown());
    return &Shown()->picture;
}

void QuestionEditor::PictureChanged() {
    // std::exchange hands the snapshot over and empties it, so a second PictureChanged only sets
    // dirty.
    if (Editing())
        Changed(std::exchange(beforePicture, nullptr));
}

bool QuestionEditor::Commit() {
    if (!dirty)
        return false;
    if (view == PaneView::Result) {
        dirty = false;
        return false;
    }
    // When the question is gone, the editor stays dirty and nothing reaches the document.
    if (!Shown())
        return false;
    doc->SetModifiedFlag(true);
    dirty = false;
    return true;
}

} // namespace kvalitor
