// The examiner's undo history: the changes the question editor and the navigation pane's Delete
// and ">&>" report (core/exam/QuestionEdit.h), in order. Undoing or redoing a change puts the
// question back and refreshes the views. Changes reported while a change is being undone or
// redone (the views rebuilding) are not history. A new change drops the changes undone before
// it.
#pragma once

#include <cstddef>
#include <vector>

#include "core/exam/QuestionEdit.h"

namespace kvalitor {

class Session;

class EditHistory {
public:
    explicit EditHistory(Session& session) : session(&session) {}

    // A change made by the examiner (already made: recording does not make it again).
    void Record(QuestionEdit edit);
    // The pane's open text goes in first: it is the latest change.
    void Undo();
    void Redo();
    // The history ends (an attempt, a result, an idle document).
    void Clear();
    // After Save, New and Open: a document saved, made or opened starts a history of its own;
    // a command refused or cancelled (the document still modified) keeps the changes undoable.
    void EndUnlessModified();

    bool CanUndo() const { return done > 0; }
    bool CanRedo() const { return done < edits.size(); }
    std::size_t Count() const { return edits.size(); }

private:
    void Apply(QuestionEdit edit, bool undo);

    Session* session;
    std::vector<QuestionEdit> edits;
    // Changes [0, done) are made; the rest were undone.
    std::size_t done = 0;
    bool replaying = false;
};

} // namespace kvalitor
