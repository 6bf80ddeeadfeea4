// The navigation pane's behaviour: which controls show in each mode, the question number as
// digit images, the moves between questions, the answered count, the minute clock with its
// auto-save and time-out, the blink of the last minute, Remember, Delete and Jump.
// The session owns it (core/commands/LiveScreen.h), with the attempt's clock; the pane binds
// its widgets to `View()` and forwards clicks and timer ticks here; nothing in this class waits
// for real time.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/exam/JumpList.h"
#include "core/exam/QuestionEdit.h"
#include "core/session/AttemptClock.h"

namespace kvalitor {

class ExamDocument;
class Session;

// Timer periods the pane runs while the controller asks for them.
inline constexpr int MinuteTimerMs = 60000; // the minute timer
inline constexpr int BlinkTimerMs = 600;    // timer 2

// Image index of a blank digit; 0..9 are the digits.
inline constexpr int BlankDigit = 10;

// The three digit images (left to right) of question number `number`: right-aligned digits,
// all blank for a number of more than three digits (or a negative one).
std::array<int, 3> DigitImages(int number);

// What the pane shows.
struct NavigationView {
    // Decoration, number, Remember, "&<<" and ">&>".
    bool navigationShown = false;
    bool deleteShown = false;
    // Time text and bar, Answered text and bar (an attempt is running).
    bool timeShown = false;
    bool answeredShown = false;
    // The blink phase of the last minute: false while the Time text and bar are hidden.
    bool timeBlinkVisible = true;

    bool previousEnabled = false;
    bool nextEnabled = false;
    bool deleteEnabled = false;
    bool rememberChecked = false;
    std::array<int, 3> digits{BlankDigit, BlankDigit, BlankDigit};

    std::string timeText;     // "Timer: " + remaining + " min."
    std::string answeredText; // "Answered: " + count + "  out of " + n
    int timeBarMax = 0;
    int timeBarPos = 0;
    int answeredBarMax = 0;
    int answeredBarPos = 0;

    bool minuteTimerRunning = false; // the minute timer, every MinuteTimerMs
    // When the minute timer should look at the clock next: the start of the attempt's next minute.
    int nextMinuteMs = MinuteTimerMs;
    bool blinkTimerRunning = false; // timer 2, every BlinkTimerMs
};

// Removes the current question without asking (never the last one left). Returns the index
// now current (the same, or the one before when the last was removed); -1 when nothing was
// removed.
int DeleteCurrentQuestion(ExamDocument& doc);

// The Jump dialog's rows for the document's questions, in list order.
std::vector<JumpRow> MakeJumpRows(const ExamDocument& doc);

class NavigationController {
public:
    explicit NavigationController(Session& owner);

    // Called after every change of View(), so the pane can redraw and start or stop timers.
    std::function<void()> changed;
    // Told of every question "Delete" removed and every question ">&>" appended, for undo.
    QuestionEditSink edited;

    const NavigationView& View() const { return view; }

    // Lays the pane out for the document's mode (every update of all views except those the
    // pane sends itself).
    void RefreshPane();
    // Makes `index` the displayed question: buttons, number, Remember; the shown question
    // follows (Session::QuestionMoved).
    void ShowQuestion(int index);

    // ">&>", "&<<", "Delete", "Remember".
    void Next();
    void Previous();
    void Delete();
    void Remember(bool ticked);

    // Counts the current question once when it became answered while shown.
    void CountAnswered();

    // Timer 1 (counts every minute the attempt clock has reached) and timer 2 (blink).
    void MinuteTimer();
    void BlinkTimer();
    // The clock for stored minute `elapsed`: time text, blink, auto-save, time-out.
    void TimerTick(int elapsed);

    // The Jump command: the dialog over the question rows; OK moves to the chosen question.
    void JumpCommand();

    int timeLimit = 0;
    int autoSaveInterval = 0;
    int nextAutoSave = 0;
    bool shownAnswered = false;

private:
    void StopTimers();
    void UpdateAnsweredText();
    void Changed();
    // Counts the minutes the attempt clock has reached and the document has not, one by one.
    void CountMinutes();

    Session* session;
    ExamDocument* doc;
    NavigationView view;
    // The question shownAnswered speaks of; none before the pane has shown one.
    int shownIndex = NeverShown;
    static constexpr int NeverShown = -3;
    // The running attempt's minutes; no refresh restarts it.
    AttemptClock& clock;
    // A minute is being counted; minutes that arrive meanwhile wait for it.
    bool ticking = false;
};

} // namespace kvalitor
