// The live state of the screen, which the session owns: the question being edited or answered,
// the navigation pane's state with the attempt's clock, and the examiner's edit history. The
// session lays it out on every refresh and then tells the windows once; the windows only draw
// it and forward what the user does. The state itself is made above the session
// (core/commands/LiveScreen.h); the session knows it through this interface.
#pragma once

namespace kvalitor {

class ScreenState {
public:
    virtual ~ScreenState() = default;

    // Lays everything out for the document as it is now: the shown question and the
    // navigation state (which may end a timed-out attempt and refresh again).
    virtual void Refresh() = 0;
    // Another question became current: the shown question follows it.
    virtual void ShowCurrentQuestion() = 0;
    // The shown question changed since it was shown (and is now told to the document).
    virtual bool Commit() = 0;
};

} // namespace kvalitor
