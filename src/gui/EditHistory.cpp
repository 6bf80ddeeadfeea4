#include "gui/EditHistory.h"

#include <QUndoCommand>
#include <functional>

#include "core/exam/QuestionEdit.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"

namespace kvalitor {

namespace {

// One reported change. It was made before it was pushed: the first redo does nothing.
class QuestionEditCommand : public QUndoCommand {
public:
    using Apply = std::function<void(const QuestionEdit&, bool undo)>;

    QuestionEditCommand(QuestionEdit edit, Apply apply)
        : edit(std::move(edit)), apply(std::move(apply)) {}

    void undo() override { apply(edit, true); }
    void redo() override {
        if (std::exchange(pushed, false))
            return;
        apply(edit, false);
    }

private:
    QuestionEdit edit;
    Apply apply;
    bool pushed = true;
};

} // namespace

void EditHistory::Bind(Session* owner) {
    session = owner;
    stack.clear();
}

void EditHistory::Record(QuestionEdit edit) {
    if (replaying || !session)
        return;
    stack.push(new QuestionEditCommand(std::move(edit), [this](const QuestionEdit& e, bool undo) {
        if (!session)
            return;
        ExamDocument& doc = session->Doc();
        if (undo ? UndoQuestionEdit(doc, e) : RedoQuestionEdit(doc, e))
            session->RefreshViews();
    }));
}

void EditHistory::Replay(bool undo) {
    if (!session)
        return;
    // The pane's open text goes in first: it is the latest change.
    session->CommitPane();
    replaying = true;
    if (undo)
        stack.undo();
    else
        stack.redo();
    replaying = false;
}

void EditHistory::Undo() {
    Replay(true);
}

void EditHistory::Redo() {
    Replay(false);
}

} // namespace kvalitor
