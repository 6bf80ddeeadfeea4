// An attempt's time is the wall clock's: killing the program, or suspending the machine, does
// not stop it; a resume goes on with the time really left, to the second; a limit that passed
// while the program was down ends the attempt at once; a calendar set backwards gives nothing
// back. A machine-wide setting (never the user's own) counts only the time the program ran.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/commands/ExamStart.h"
#include "core/exam/AttemptFixture.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/Evaluation.h"
#include "core/exam/QuestionEditor.h"
#include "core/session/AttemptClock.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

constexpr std::int64_t Start = 1'750'000'000;
constexpr std::int64_t Minute = 60'000;

TEST(AttemptTime, AResumeCountsFromTheStartAndTheJournalNeverLess) {
    // 19 minutes 5 seconds used at the journal's last record; the copy holds 19 whole minutes.
    AttemptTimeFacts killed;
    killed.storedMinute = 20;
    killed.startedSeconds = Start;
    killed.lastUsedMs = 19 * Minute + 5'000;
    killed.lastAtSeconds = Start + 19 * 60 + 5;
    AttemptTimeFacts noJournal = killed;
    noJournal.lastUsedMs.reset();
    noJournal.lastAtSeconds.reset();
    AttemptTimeFacts olderCopy = noJournal; // no stamp either: a copy of an earlier version
    olderCopy.startedSeconds = 0;
    // The calendar went back 10 minutes during the run: the journal's times are behind the
    // start's.
    AttemptTimeFacts setBackInTheRun = killed;
    setBackInTheRun.lastAtSeconds = *killed.lastAtSeconds - 600;

    struct Case {
        const char* name;
        AttemptTimeFacts facts;
        std::int64_t now;
        AttemptClockRule rule;
        std::int64_t usedMs;
    } cases[] = {
        {"back 2 min 10 s later", killed, *killed.lastAtSeconds + 130, AttemptClockRule::WallClock,
         19 * Minute + 5'000 + 130'000},
        {"the calendar set back an hour while down", killed, *killed.lastAtSeconds - 3600,
         AttemptClockRule::WallClock, 19 * Minute + 5'000},
        {"set back in the run, the time down still counts", setBackInTheRun,
         *setBackInTheRun.lastAtSeconds + 130, AttemptClockRule::WallClock,
         19 * Minute + 5'000 + 130'000},
        {"without a journal record, from the start", noJournal, Start + 25 * 60 + 1,
         AttemptClockRule::WallClock, 25 * Minute + 1'000},
        {"a copy without a stamp keeps its minutes", olderCopy, Start + 25 * 60,
         AttemptClockRule::WallClock, 19 * Minute},
        {"counting while open: the time down is not counted", killed, *killed.lastAtSeconds + 130,
         AttemptClockRule::WhileOpen, 19 * Minute + 5'000},
        {"counting while open without a journal: the copy's minutes", noJournal, Start + 25 * 60,
         AttemptClockRule::WhileOpen, 19 * Minute},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResumedUsedMs(c.facts, c.now, c.rule), c.usedMs) << c.name;
}

class TimedAttempt {
public:
    TimedAttempt() {
        s.PutExam("physics.exm", FillSixQuestionPhysics); // 30 minutes
        s.clock.seconds = Start;
        s.ChooseExam("physics.exm", {"Ann", "Lind", "G-7", "5551234"});
        EXPECT_TRUE(StartExam(*s.session));
    }
    // Marks the true answers of the question shown (one, where the question takes one) and
    // moves on.
    void AnswerRightly() {
        QuestionEditor editor;
        editor.Load(*s.doc, PaneView::Exam);
        const Question& q = *s.doc->GetQuestion(s.doc->currentQuestion);
        for (int k = 0; k < q.GetAnswerCount(); ++k) {
            if (q.answers[static_cast<std::size_t>(k)].IsTrue()) {
                EXPECT_TRUE(ClickAnswer(*s.session, editor, k));
            }
        }
        s.pane->Next();
    }
    // `seconds` pass while the program runs; timer 1 fires whenever it is due.
    void Run(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            s.clock.AdvanceSeconds(1);
            if (s.pane->View().minuteTimerRunning && (i + 1) % 60 == 0)
                s.pane->MinuteTimer();
        }
        s.session->GetAutoSave().WaitIdle();
        s.session->Journal().WaitIdle();
    }
    // The program is killed, and started again `seconds` later.
    void KillAndRestartAfter(int seconds) {
        s.session->Journal().WaitIdle();
        s.Crash();
        s.clock.AdvanceSeconds(seconds);
        s.Start();
    }

    ProgramRun s;
};

// Killed with 19 minutes 50 seconds left and started again 2 minutes 30 seconds later: 17 minutes
// 20 seconds are left, not 19 minutes 50 — unless the machine counts only the time the program
// ran.
TEST(AttemptTime, KillingTheProgramDoesNotPauseTheClock) {
    struct Case {
        const char* name;
        const char* machineRule; // "Start"/"Attempt clock" in the machine-wide file
        const char* userRule;    // the same in the user's own file, which does not count
        int minute;
        const char* timer;
        int nextMinuteMs;
    } cases[] = {
        {"wall clock", nullptr, nullptr, 13, "Timer: 18 min.", 20'000},
        {"a user's own file cannot stop it", nullptr, "While open", 13, "Timer: 18 min.", 20'000},
        {"counted while open, by the machine", "While open", nullptr, 11, "Timer: 20 min.", 50'000},
    };
    for (const Case& c : cases) {
        TimedAttempt a;
        if (c.machineRule)
            a.s.program.backend.machineWide[{"Start", "Attempt clock"}] = c.machineRule;
        if (c.userRule)
            a.s.program.backend.values[{"Start", "Attempt clock"}] = c.userRule;
        a.Run(10 * 60 + 10);
        a.AnswerRightly(); // a record at 10 min 10 s
        a.KillAndRestartAfter(2 * 60 + 30);
        ASSERT_EQ(a.s.doc->mode, DocumentMode::Exam) << c.name;
        EXPECT_EQ(a.s.doc->elapsedMinutes, c.minute) << c.name;
        EXPECT_EQ(a.s.pane->View().timeText, c.timer) << c.name;
        EXPECT_EQ(a.s.pane->View().nextMinuteMs, c.nextMinuteMs) << c.name;
    }
}

TEST(AttemptTime, ALimitThatPassedWhileDownEndsTheAttemptAtOnceWithTheAnswersGiven) {
    TimedAttempt a;
    a.Run(5 * 60);
    // Four questions: at least one of them takes one answer, so some are right.
    for (int i = 0; i < 4; ++i)
        a.AnswerRightly();
    const int given = EvaluateAttempt(*a.s.doc, a.s.session->GetStyle()).score;
    ASSERT_GT(given, 0);
    a.KillAndRestartAfter(3 * 24 * 3600);
    EXPECT_EQ(a.s.doc->resultState, ResultState::Ended);
    EXPECT_EQ(a.s.doc->mode, DocumentMode::Idle);
    EXPECT_EQ(a.s.doc->lastScore, given);                // as answered before the break
    EXPECT_EQ(MinutesUsed(a.s.doc->elapsedMinutes), 30); // the limit, not three days
    ASSERT_FALSE(a.s.shell.statusWords.empty());
    EXPECT_EQ(a.s.shell.statusWords.back(), "Time is up");
}

TEST(AttemptTime, ASuspendCountsAndACalendarSetBackwardsGivesNoTimeBack) {
    TimedAttempt a;
    a.Run(5 * 60);
    // Suspended for four minutes: the calendar moves on, the monotonic clock does not.
    a.s.clock.seconds += 4 * 60;
    a.s.pane->MinuteTimer();
    EXPECT_EQ(a.s.doc->elapsedMinutes, 10);
    EXPECT_EQ(a.s.pane->View().timeText, "Timer: 21 min.");
    // Set back an hour in the run: the minutes go on with the monotonic clock.
    a.s.clock.seconds -= 3600;
    a.Run(2 * 60);
    EXPECT_EQ(a.s.doc->elapsedMinutes, 12);
    EXPECT_EQ(a.s.pane->View().timeText, "Timer: 19 min.");
    // Killed, and the calendar set back a day before the restart.
    a.s.pane->Next();
    a.s.session->Journal().WaitIdle();
    a.s.Crash();
    a.s.clock.seconds -= 24 * 3600;
    a.s.Start();
    ASSERT_EQ(a.s.doc->mode, DocumentMode::Exam);
    EXPECT_EQ(a.s.doc->elapsedMinutes, 12);
    EXPECT_EQ(a.s.pane->View().timeText, "Timer: 19 min.");
}

} // namespace
