// The live state of the screen that the session owns (core/session/ScreenState.h): the
// question editor of the question pane, the navigation pane's controller with the attempt's
// clock, and the examiner's edit history, which both report their changes to. A refresh lays
// them out once; the windows draw them and forward clicks.
#pragma once

#include "core/commands/NavigationController.h"
#include "core/exam/EditHistory.h"
#include "core/exam/QuestionEditor.h"
#include "core/session/ScreenState.h"

namespace kvalitor {

class Session;

class LiveScreen : public ScreenState {
public:
    explicit LiveScreen(Session& session);
    LiveScreen(const LiveScreen&) = delete;
    LiveScreen& operator=(const LiveScreen&) = delete;

    QuestionEditor& Editor() { return editor; }
    NavigationController& Navigation() { return navigation; }
    EditHistory& History() { return history; }

    // The history belongs to the exam being edited: an attempt, its result or an idle document
    // end it. Then the shown question is loaded and the navigation state laid out.
    void Refresh() override;
    void ShowCurrentQuestion() override;
    bool Commit() override { return editor.Commit(); }

private:
    Session* session;
    QuestionEditor editor;
    EditHistory history;
    NavigationController navigation;
};

// The session's live screen, made the first time it is asked for.
LiveScreen& ScreenOf(Session& session);

} // namespace kvalitor
