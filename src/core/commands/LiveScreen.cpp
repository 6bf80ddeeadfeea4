/*
 * Builds the session's screen state. The question editor and the navigation controller both send
 * their edits into the edit history. A refresh drops that history outside editing, loads the
 * current question and lays out the navigation pane. ScreenOf creates and installs the screen on
 * first use.
 */
#include "core/commands/LiveScreen.h"

#include <memory>

#include "core/exam/PaneRules.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"

namespace kvalitor {

LiveScreen::LiveScreen(Session& owner) : session(&owner), history(owner), navigation(owner) {
    // Every change of the examiner's becomes undo history.
    editor.SetEditSink([this](QuestionEdit edit) { history.Record(std::move(edit)); });
    navigation.edited = [this](QuestionEdit edit) { history.Record(std::move(edit)); };
}

void LiveScreen::Refresh() {
    if (session->Doc().mode != DocumentMode::Modify)
        history.Clear();
    ShowCurrentQuestion();
    navigation.RefreshPane();
}

void LiveScreen::ShowCurrentQuestion() {
    ExamDocument& doc = session->Doc();
    // The pane's view is chosen from the document's mode and result state.
    editor.Load(doc, PaneViewFor(doc.mode, doc.resultState));
}

LiveScreen& ScreenOf(Session& session) {
    // Only the live screen is ever installed in a session.
    if (auto* screen = dynamic_cast<LiveScreen*>(session.Screen()))
        return *screen;
    // The session takes ownership of the new screen, and the reference returned stays valid while
    // the session keeps it.
    auto made = std::make_unique<LiveScreen>(session);
    LiveScreen& screen = *made;
    session.SetScreen(std::move(made));
    return screen;
}

} // namespace kvalitor
