/*
 * Keeps the edits in order with a cursor, done. Undo and Redo move the cursor and apply the edit
 * to the document while replaying is set, so edits reported during the refresh are not recorded.
 */
#include "core/exam/EditHistory.h"

#include "core/model/ExamDocument.h"
#include "core/session/Session.h"

namespace kvalitor {

void EditHistory::Record(QuestionEdit edit) {
    if (replaying)
        return;
    // Drops the undone edits beyond the cursor before the new one is added.
    edits.resize(done);
    edits.push_back(std::move(edit));
    done = edits.size();
}

void EditHistory::Apply(QuestionEdit edit, bool undo) {
    // The refresh after the change may clear the history: the change is a copy of its own.
    ExamDocument& doc = session->Doc();
    if (undo ? UndoQuestionEdit(doc, edit) : RedoQuestionEdit(doc, edit))
        session->RefreshViews();
}

void EditHistory::Undo() {
    // Committing the pane may record a new edit, which drops the redoable ones, so CanUndo and
    // CanRedo are checked afterwards.
    session->CommitPane();
    if (!CanUndo())
        return;
    replaying = true;
    --done;
    Apply(edits[done], true);
    replaying = false;
}

void EditHistory::Redo() {
    session->CommitPane();
    if (!CanRedo())
        return;
    replaying = true;
    ++done;
    Apply(edits[done - 1], false);
    replaying = false;
}

void EditHistory::Clear() {
    edits.clear();
    done = 0;
}

void EditHistory::EndUnlessModified() {
    if (!session->Doc().IsModified())
        Clear();
}

} // namespace kvalitor
