// The examiner's undo history: a QUndoStack over the changes the question editor and the
// navigation pane's Delete report (core/exam/QuestionEdit.h). Undoing or redoing a change hands
// it back to core, which puts the question back; the views are then refreshed. Changes reported
// while a change is being undone or redone (the views rebuilding) are not history.
#pragma once

#include <QUndoStack>

#include "core/exam/QuestionEdit.h"

namespace kvalitor {

class Session;

class EditHistory {
public:
    // The document the changes are undone in; none drops the history.
    void Bind(Session* session);

    // A change made by the examiner.
    void Record(QuestionEdit edit);
    void Undo();
    void Redo();
    // The history ends (Save, New, Open, an attempt).
    void Clear() { stack.clear(); }

    bool CanUndo() const { return stack.canUndo(); }
    bool CanRedo() const { return stack.canRedo(); }
    const QUndoStack& Stack() const { return stack; }

private:
    void Replay(bool undo);

    QUndoStack stack;
    Session* session = nullptr;
    bool replaying = false;
};

} // namespace kvalitor
