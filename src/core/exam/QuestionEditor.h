// The question the pane shows, as the examiner edits it or the candidate answers it: its text,
// whether it has one or several true answers, its answer rows with their marks, and whether it
// changed since it was shown. The question pane only shows this object and forwards clicks.
//
// When edits reach the document: every edit reaches the question the moment it is made (a text
// when its editing ends). What waits for Commit is the document's modified flag: Commit says
// that the shown question changed, so that the document marks itself modified when it asks the
// pane to commit before it saves, moves on or changes state.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/exam/PaneRules.h"
#include "core/exam/QuestionEdit.h"

namespace kvalitor {

class ExamDocument;
class Picture;
class Question;

// What deleting answer row k of n does to the rows: row `destroyed` goes; when `refilled` is
// not -1, that row first takes the text and mark of the row that goes, so the last answer
// moves into the gap and the others keep their places. Both are -1 when k is out of range.
struct RowDeletion {
    int destroyed = -1;
    int refilled = -1;
};
RowDeletion PlanRowDeletion(int rowCount, int k);

class QuestionEditor {
public:
    // The text of the question itself, for the text operations below (answers are 0, 1, ...).
    static constexpr int QuestionText = -1;

    // Shows the document's current question in `view` and starts clean. The editing view
    // appends the question just past the end first, so that the question shown always exists.
    // Returns the question shown, or none (nothing is shown in the result view, nor for an
    // index out of range).
    Question* Load(ExamDocument& doc, PaneView view);
    // Shows nothing any more; later edits do nothing.
    void Unload();
    // Counts the loads and unloads: a text edit begun before the last one speaks of a question
    // that is no longer shown, and is dropped.
    unsigned Loads() const { return loads; }

    // Where the edits of the editing view are reported, each with the question as it was and
    // as it is, for undo: texts, added and deleted answers, true marks, the several-answers
    // switch, the picture, and the question the editing view appends past the end (not the
    // first question of an empty exam). The candidate's marks are never reported.
    void SetEditSink(QuestionEditSink sink) { editSink = std::move(sink); }

    PaneView View() const { return view; }
    // The question shown, or none when it is gone.
    Question* Shown() const;
    bool IsDirty() const { return dirty; }

    std::string_view Text() const;
    // True while several answers may be true (check boxes), false for one (radio buttons).
    bool SeveralTrue() const;
    int RowCount() const;
    // The row's text, and its mark: the truth in the editing view, the candidate's mark in the
    // exam views.
    std::string RowText(int k) const;
    bool RowMark(int k) const;
    bool HasPicture() const;

    // Texts are edited in the editing view only; a click on a text elsewhere does nothing.
    bool EditsTexts() const { return Editing(); }
    // What a click on a text (QuestionText or an answer) does: the editing view edits it; in
    // the exam view an answer's text labels its choice, so a click on it is a click on its
    // mark; anything else does nothing.
    enum class TextClick { Nothing, Edit, Mark };
    TextClick TextClickAction(int which) const;
    // What an edit of a text (QuestionText or an answer) starts from: nothing while it still
    // reads the default text, the text itself otherwise.
    std::string TextToEdit(int which) const;
    static std::string TextToEditFrom(std::string_view shown);
    // The edited text of the question or of an answer, in the editing view only. An empty text
    // keeps the old one. True when the text changed.
    bool SetText(int which, const std::string& text);

    // Editing view only. Appends an answer (default text, not true); returns its row, or -1.
    int AddAnswer();
    // Editing view only. Removes answer k: the last answer takes its place, the others keep
    // theirs (deleting B from A, B, C, D leaves A, D, C).
    RowDeletion DeleteAnswer(int k);
    // A click on mark k (editing and exam views; the review shows marks but takes none). With
    // several true answers the mark flips; with one it becomes the only mark set, and a set
    // mark stays set. In the exam view the question counts as answered. False when ignored.
    bool ToggleMark(int k);
    // The several-true-answers switch (editing view): every mark is cleared. It changes the
    // question even while it has no answers.
    bool SetSeveralTrue(bool several);
    // The picture to hand to the Picture dialog (editing view), or none; tell PictureChanged
    // when the dialog changed it.
    Picture* PictureToEdit();
    void PictureChanged();

    // When the question changed since it was shown: marks the document modified, becomes clean
    // and returns true. Nothing is written in the result view or once the question is gone.
    bool Commit();

private:
    bool Editing() const;
    void WriteMark(Question& question, int k, bool mark);
    // The shown question changed from `before`: dirty, and reported.
    void Changed(std::shared_ptr<const Question> before);

    ExamDocument* doc = nullptr;
    int index = -1;
    PaneView view = PaneView::Result;
    bool dirty = false;
    unsigned loads = 0;
    QuestionEditSink editSink;
    // The picture as it was when handed to the Picture dialog.
    std::shared_ptr<const Question> beforePicture;
};

} // namespace kvalitor
