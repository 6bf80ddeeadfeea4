#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <sys/stat.h>

#include "core/commands/AttemptCommands.h"
#include "core/commands/LiveScreen.h"
#include "core/commands/NavigationController.h"
#include "core/commands/StyleCommands.h"
#include "core/exam/AttemptFixture.h"
#include "core/exam/AttemptState.h"
#include "core/exam/Evaluation.h"
#include "core/exam/Recovery.h"
#include "core/style/StyleDialogModel.h"
#include "fakes/DocumentStates.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// n valid questions; the document in the given mode, refreshed as the views would be.
void Prepare(ProgramRun& s, int n, DocumentMode mode, ResultState resultState = ResultState::None) {
    ExamDocument& doc = *s.doc;
    for (int i = 0; i < n; ++i)
        AddQuestion(doc, "Q" + std::to_string(i + 1), {1, 0});
    fakes::PutInState(doc, mode, mode == DocumentMode::Exam && resultState == ResultState::None,
                      resultState);
    if (doc.examRunning) {
        const std::string copy = s.TempFilesDir() + "/~nav.exm";
        s.session->SetPathName(copy);
        ASSERT_TRUE(s.session->OnSaveDocument(copy));
        s.options->SetValue("State", "Exam", copy);
    }
    s.session->RefreshViews();
}

TEST(Navigation, DigitImagesAreRightAlignedAndBlankBeyondThreeDigits) {
    struct Case {
        int number;
        std::array<int, 3> digits;
    };
    const int B = BlankDigit;
    for (const Case& c : {Case{7, {B, B, 7}}, Case{12, {B, 1, 2}}, Case{100, {1, 0, 0}},
                          Case{999, {9, 9, 9}}, Case{1000, {B, B, B}}, Case{0, {B, B, 0}}})
        EXPECT_EQ(DigitImages(c.number), c.digits) << c.number;
}

TEST(Navigation, EachModeShowsItsOwnControls) {
    struct Case {
        DocumentMode mode;
        ResultState resultState;
        bool navigation, del, time, timer;
        std::string word;
    };
    const Case cases[] = {
        {DocumentMode::Idle, ResultState::None, false, false, false, false, "NULL"},
        {DocumentMode::Modify, ResultState::None, true, true, false, false, "Modify"},
        {DocumentMode::Exam, ResultState::Ended, true, false, false, false, "Exam On"},
        {DocumentMode::Exam, ResultState::None, true, false, true, true, "Exam On"},
    };
    for (const Case& c : cases) {
        ProgramRun s;
        Prepare(s, 3, c.mode, c.resultState);
        const NavigationView& v = s.pane->View();
        EXPECT_EQ(v.navigationShown, c.navigation) << c.word;
        EXPECT_EQ(v.deleteShown, c.del) << c.word;
        EXPECT_EQ(v.timeShown, c.time) << c.word;
        EXPECT_EQ(v.answeredShown, c.time) << c.word;
        EXPECT_EQ(v.minuteTimerRunning, c.timer) << c.word;
        EXPECT_EQ(s.shell.statusWords.back(), c.word);
    }
}

// A refresh lays the session's screen out (the editor shows the current question, the
// navigation state follows the mode) and tells the windows once; a move tells them once too.
TEST(Navigation, ARefreshOrAMoveTellsTheWindowsOnceWithTheQuestionLoaded) {
    struct Case {
        DocumentMode mode;
        ResultState resultState;
        bool shown;
    };
    for (const Case& c : {Case{DocumentMode::Modify, ResultState::None, true},
                          Case{DocumentMode::Exam, ResultState::None, true},
                          Case{DocumentMode::Exam, ResultState::Ended, true},
                          Case{DocumentMode::Idle, ResultState::None, false}}) {
        ProgramRun s;
        s.doc->timeOutMinutes = 60;
        Prepare(s, 3, c.mode, c.resultState);
        const QuestionEditor& editor = ScreenOf(*s.session).Editor();
        s.shell.refreshes = 0;
        s.session->RefreshViews();
        EXPECT_EQ(s.shell.refreshes, 1) << static_cast<int>(c.mode);
        EXPECT_EQ(editor.Shown(), c.shown ? s.doc->GetQuestion(0) : nullptr);
        if (!c.shown)
            continue;
        s.pane->Next();
        EXPECT_EQ(s.shell.refreshes, 2) << static_cast<int>(c.mode);
        EXPECT_EQ(editor.Shown(), s.doc->GetQuestion(1));
        EXPECT_EQ(s.pane->View().digits, (std::array<int, 3>{BlankDigit, BlankDigit, 2}));
    }
}

// What the pane shows is read afresh at every refresh: a change made to the document behind the
// editor's back (an undo that moved to another question, a resume or an opened file that put other
// questions in place, a change of state) shows once the views are refreshed, as after the Current
// Style command.
TEST(Navigation, ARefreshShowsTheQuestionChangedBehindThePanesBack) {
    struct Case {
        const char* name;
        std::function<void(ExamDocument&)> change;
        PaneView view;
        std::string text;
    };
    const Case cases[] = {
        {"another question current", [](ExamDocument& doc) { doc.currentQuestion = 2; },
         PaneView::Editing, "Q3"},
        {"other questions in place",
         [](ExamDocument& doc) {
             doc.questions.clear();
             AddQuestion(doc, "R1", {1, 0});
             AddQuestion(doc, "R2", {0, 1, 0});
             doc.currentQuestion = 1;
         },
         PaneView::Editing, "R2"},
        {"the attempt's review",
         [](ExamDocument& doc) {
             fakes::PutInState(doc, DocumentMode::Exam, false, ResultState::Ended);
             doc.currentQuestion = 1;
         },
         PaneView::Review, "Q2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun s;
        Prepare(s, 3, DocumentMode::Modify);
        const QuestionEditor& editor = ScreenOf(*s.session).Editor();
        ASSERT_EQ(editor.Text(), "Q1");
        const unsigned loads = editor.Loads();
        c.change(*s.doc);
        s.session->RefreshViews();
        EXPECT_GT(editor.Loads(), loads);
        EXPECT_EQ(editor.View(), c.view);
        EXPECT_EQ(editor.Shown(), s.doc->GetQuestion(s.doc->currentQuestion));
        EXPECT_EQ(editor.Text(), c.text);
        EXPECT_EQ(editor.RowCount(), s.doc->GetQuestion(s.doc->currentQuestion)->GetAnswerCount());
    }
}

TEST(Navigation, RunningAttemptStartsAtQuestionOneWithItsTexts) {
    ProgramRun s;
    s.doc->timeOutMinutes = 60;
    Prepare(s, 3, DocumentMode::Exam);
    const NavigationView& v = s.pane->View();
    EXPECT_EQ(s.doc->currentQuestion, 0);
    EXPECT_EQ(v.digits, (std::array<int, 3>{BlankDigit, BlankDigit, 1}));
    EXPECT_EQ(v.timeText, "Timer: 60 min.");
    EXPECT_EQ(v.answeredText, "Answered: 0  out of 3");
    EXPECT_EQ(v.timeBarMax, 60);
    EXPECT_EQ(v.timeBarPos, 0); // minutes used
    EXPECT_EQ(v.answeredBarMax, 3);
    EXPECT_FALSE(v.previousEnabled);
    EXPECT_TRUE(v.nextEnabled);
    EXPECT_FALSE(v.deleteEnabled);
}

TEST(Navigation, ButtonsAtTheEndsOfAnAttemptAndWithOnlyForward) {
    for (int onlyForward : {0, 1}) {
        ProgramRun s;
        s.doc->onlyForward = onlyForward;
        Prepare(s, 3, DocumentMode::Exam);
        s.pane->Next();
        EXPECT_EQ(s.pane->View().previousEnabled, onlyForward == 0);
        s.pane->Next();
        EXPECT_EQ(s.doc->currentQuestion, 2);
        EXPECT_FALSE(s.pane->View().nextEnabled);
        s.pane->Next(); // at the end nothing moves
        EXPECT_EQ(s.doc->currentQuestion, 2);
        EXPECT_EQ(s.pane->View().digits[2], 3);
        s.pane->Previous();
        EXPECT_EQ(s.doc->currentQuestion, 1);
    }
}

TEST(Navigation, ModifyModeAppendsOnlyAfterAValidQuestion) {
    ProgramRun s;
    Prepare(s, 2, DocumentMode::Modify);
    s.pane->Next();
    s.pane->Next(); // past the last question: a new empty one
    EXPECT_EQ(s.doc->GetQuestionCount(), 3);
    EXPECT_EQ(s.doc->currentQuestion, 2);
    EXPECT_TRUE(s.pane->View().nextEnabled);
    EXPECT_TRUE(s.pane->View().deleteEnabled);
    s.pane->Next(); // the new question has no answers: refused with the check's message
    EXPECT_EQ(s.doc->currentQuestion, 2);
    EXPECT_EQ(s.shell.MessageTexts().back(),
              "Error: Question 3 - Question cannot have less two answers!");
}

TEST(Navigation, AQuestionIsCountedAnsweredOnce) {
    ProgramRun s;
    Prepare(s, 10, DocumentMode::Exam);
    s.pane->Next();
    s.pane->Next();
    Mark(*s.doc->GetQuestion(2), {1, 0}); // the question pane marks question 3
    s.pane->Previous();
    s.pane->Next();
    s.pane->Next();
    EXPECT_EQ(s.doc->answeredCount, 1);
    EXPECT_EQ(s.pane->View().answeredBarPos, 1);
    EXPECT_EQ(s.pane->View().answeredText, "Answered: 1  out of 10");
}

TEST(Navigation, RefreshCountsAnAnswerOnceWhetherResumedOrNot) {
    // Resumed on an answered question that the saved count already holds: the auto-save of
    // the first refresh does not count it again, nor does leaving it.
    ProgramRun s;
    s.doc->autoSaveMinutes = 5;
    s.doc->elapsedMinutes = 7;
    for (int i = 0; i < 3; ++i)
        AddQuestion(*s.doc, "Q", {1, 0});
    Mark(*s.doc->GetQuestion(1), {1, 0});
    s.doc->answeredCount = 1;
    s.doc->currentQuestion = 1;
    Prepare(s, 0, DocumentMode::Exam);
    EXPECT_EQ(s.doc->answeredCount, 1);
    s.pane->Next();
    EXPECT_EQ(s.doc->answeredCount, 1);

    // Answered while shown, then a refresh with an auto-save due: counted once.
    Mark(*s.doc->GetQuestion(2), {1, 0});
    s.session->RefreshViews();
    EXPECT_EQ(s.doc->answeredCount, 2);
    s.pane->Previous();
    EXPECT_EQ(s.doc->answeredCount, 2);
    EXPECT_EQ(s.pane->View().answeredText, "Answered: 2  out of 3");
}

// The minutes at which the working copy was written while the clock ran up to `last`.
std::vector<int> SaveMinutes(ProgramRun& s, int last, bool includeRefresh = false) {
    std::vector<int> minutes;
    const std::string copy = s.doc->GetPathName();
    std::string before = includeRefresh ? std::string() : ReadBytes(copy);
    if (includeRefresh) {
        before = ReadBytes(copy);
        s.session->RefreshViews();
        s.session->GetAutoSave().WaitIdle();
        if (ReadBytes(copy) != before)
            minutes.push_back(s.doc->elapsedMinutes);
        before = ReadBytes(copy);
    }
    while (s.doc->elapsedMinutes < last) {
        s.PassMinute();
        const std::string now = ReadBytes(copy);
        if (now != before)
            minutes.push_back(s.doc->elapsedMinutes);
        before = now;
    }
    return minutes;
}

TEST(Navigation, AutoSaveFollowsTheInterval) {
    ProgramRun s;
    s.doc->autoSaveMinutes = 5;
    s.doc->timeOutMinutes = 60;
    Prepare(s, 3, DocumentMode::Exam);
    EXPECT_EQ(SaveMinutes(s, 21), (std::vector<int>{5, 10, 15, 20}));
}

TEST(Navigation, ResumedAttemptSavesAtOnceThenCatchesUp) {
    ProgramRun s;
    s.doc->autoSaveMinutes = 5;
    s.doc->timeOutMinutes = 60;
    s.doc->elapsedMinutes = 12;
    Prepare(s, 3, DocumentMode::Exam);
    // The refresh that laid the pane out saved at minute 12 already; again to show it.
    EXPECT_EQ(SaveMinutes(s, 21, true), (std::vector<int>{12, 13, 15, 20}));
}

TEST(Navigation, AutoSaveReplacesTheWorkingCopyWhole) {
    ProgramRun s;
    s.doc->autoSaveMinutes = 5;
    Prepare(s, 3, DocumentMode::Exam);
    const std::string copy = s.doc->GetPathName();
    struct stat before {};
    ASSERT_EQ(::stat(copy.c_str(), &before), 0);
    while (s.doc->elapsedMinutes < 5)
        s.PassMinute();
    // A new file took the old one's name: the old one was never written in place, so a crash
    // in the middle leaves it whole.
    struct stat after {};
    ASSERT_EQ(::stat(copy.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(s.TempFilesDir()),
                            std::filesystem::directory_iterator()),
              1);
    ProgramRun reader;
    ASSERT_TRUE(reader.session->OnOpenDocument(copy));
    EXPECT_EQ(reader.doc->elapsedMinutes, 5);
}

TEST(Navigation, FailingAutoSaveLetsTheAttemptGoOn) {
    ProgramRun s;
    s.doc->autoSaveMinutes = 5;
    s.doc->timeOutMinutes = 60;
    Prepare(s, 3, DocumentMode::Exam);
    s.session->SetPathName(s.dir / "gone/~nav.exm");
    s.session->SetTempDir(s.dir / "gone too");
    while (s.doc->elapsedMinutes < 11)
        s.PassMinute();
    // Minutes 5 and 10 each tried the working copy and its fallback.
    EXPECT_EQ(s.shell.MessageTexts(), std::vector<std::string>(4, "Failed to save document."));
    EXPECT_EQ(s.doc->mode, DocumentMode::Exam);
    EXPECT_TRUE(s.pane->View().minuteTimerRunning);
    EXPECT_EQ(s.pane->nextAutoSave, 15);
}

TEST(Navigation, TheEndRemovesTheWorkingCopyGivenUpAsWellAsItsFallback) {
    ProgramRun s;
    s.doc->autoSaveMinutes = 5;
    s.doc->timeOutMinutes = 60;
    Prepare(s, 3, DocumentMode::Exam);
    const std::string copy = s.doc->GetPathName();
    // The working copy's place is taken so that it cannot be written again; the auto-save goes
    // to the system's temporary folder.
    std::filesystem::remove(copy);
    std::filesystem::create_directory(copy);
    while (s.doc->elapsedMinutes < 5)
        s.PassMinute();
    const std::string fallback = s.tempDir + "/~nav.exm";
    ASSERT_EQ(s.doc->GetPathName(), fallback);

    ASSERT_TRUE(FinishExam(*s.session));
    EXPECT_FALSE(std::filesystem::exists(fallback));
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(s.shell.MessageTexts(), std::vector<std::string>{"Failed to save document."});
    // The next attempt of the same exam gets the plain name again.
    EXPECT_EQ(MakeWorkingCopyPath(*s.options, s.ExamDir() + "/nav.exm"), copy);
}

// A failed auto-save shows its box, during which the clock runs on: the minutes that pass are
// counted after the box, the time limit never ends the attempt inside the save, and no second
// save starts inside the first.
TEST(Navigation, MinutesDuringAFailedSaveBoxWaitForIt) {
    ProgramRun s;
    s.doc->autoSaveMinutes = 5;
    s.doc->timeOutMinutes = 14; // ends when minute 15 is reached, before its auto-save
    Prepare(s, 3, DocumentMode::Exam);
    s.doc->GetQuestion(0)->MarkAnswer(1, 0);
    s.session->SetPathName(s.dir / "gone/~nav.exm");
    s.session->SetTempDir(s.dir / "gone too");
    while (s.doc->elapsedMinutes < 4)
        s.PassMinute();

    // Each box stays open for twelve minutes of the timer.
    int boxes = 0;
    int deepest = 0;
    int depth = 0;
    int nestedSaves = 0;
    s.shell.whileMessageShown = [&] {
        ++boxes;
        deepest = std::max(deepest, ++depth);
        for (int i = 0; i < 12; ++i)
            s.PassMinute();
        if (depth == 1)
            nestedSaves += SaveExam(*s.session) ? 1 : 0;
        --depth;
    };
    s.PassMinute(); // minute 5: the auto-save fails twice

    EXPECT_EQ(deepest, 1); // no box ever opened inside another
    EXPECT_EQ(boxes, 4);   // minutes 5 and 10: the working copy and its fallback each
    EXPECT_EQ(nestedSaves, 0);
    // The attempt ended at the limit, once, after the saves, with the answer given scored.
    EXPECT_EQ(s.doc->elapsedMinutes, 15);
    EXPECT_EQ(s.doc->resultState, ResultState::Ended);
    EXPECT_FALSE(s.doc->examRunning);
    EXPECT_EQ(s.doc->lastScore, 33);
    EXPECT_EQ(s.doc->GetQuestionCount(), 2);
}

TEST(Navigation, LastMinuteBlinksAndTheLimitEndsTheAttemptWithoutAsking) {
    ProgramRun s;
    s.doc->timeOutMinutes = 15;
    s.doc->autoSaveMinutes = 30;
    Prepare(s, 2, DocumentMode::Exam);
    EXPECT_EQ(s.pane->View().timeText, "Timer: 15 min.");
    while (s.doc->elapsedMinutes < 14)
        s.PassMinute();
    EXPECT_EQ(s.pane->View().timeText, "Timer: 2 min.");
    EXPECT_FALSE(s.pane->View().blinkTimerRunning);
    s.PassMinute();
    EXPECT_EQ(s.pane->View().timeText, "Timer: 1 min.");
    ASSERT_TRUE(s.pane->View().blinkTimerRunning);
    s.pane->BlinkTimer();
    EXPECT_FALSE(s.pane->View().timeBlinkVisible);
    s.pane->BlinkTimer();
    EXPECT_TRUE(s.pane->View().timeBlinkVisible);

    s.PassMinute();
    EXPECT_EQ(s.doc->resultState, ResultState::Ended);
    EXPECT_EQ(s.doc->mode, DocumentMode::Idle);
    EXPECT_FALSE(s.pane->View().minuteTimerRunning);
    EXPECT_FALSE(s.pane->View().blinkTimerRunning);
    EXPECT_FALSE(s.pane->View().timeShown);
    EXPECT_TRUE(s.shell.messages.empty());
    // The status bar says why the result appeared.
    ASSERT_FALSE(s.shell.statusWords.empty());
    EXPECT_EQ(s.shell.statusWords.back(), "Time is up");
    s.PassMinute(); // a late tick of a stopped timer does nothing
    EXPECT_EQ(s.doc->elapsedMinutes, 16);
}

TEST(Navigation, ResumingAtTheLimitEndsTheAttemptAtTheFirstRefresh) {
    ProgramRun s;
    s.doc->timeOutMinutes = 15;
    s.doc->elapsedMinutes = 16; // all 15 minutes used
    Prepare(s, 2, DocumentMode::Exam);
    EXPECT_EQ(s.doc->resultState, ResultState::Ended);
    EXPECT_FALSE(s.pane->View().minuteTimerRunning);
    EXPECT_FALSE(s.pane->View().timeShown);
    ASSERT_FALSE(s.shell.statusWords.empty());
    EXPECT_EQ(s.shell.statusWords.back(), "Time is up");
}

// The style dialog of Current Style, closed with OK.
struct StyleDialogOk : StyleDialogRunner {
    bool RunStyleDialog(StyleDialogModel&, StyleEditMode) override { return true; }
};

// Every 40 seconds the candidate does something that refreshes the views or opens a dialog,
// while the pane's timer 1 fires when it is due. A timer started again by each refresh would
// fire late or never: the minutes go on every 60 seconds all the same.
TEST(Navigation, NothingTheCandidateDoesHoldsTheMinutesBack) {
    ProgramRun s;
    s.doc->timeOutMinutes = 15;
    s.doc->autoSaveMinutes = 30;
    Prepare(s, 3, DocumentMode::Exam);
    // Timer 1 as the pane runs it: started when the view asks for it, then due again when the
    // controller says the next minute is.
    bool running = s.pane->View().minuteTimerRunning;
    std::int64_t due = s.clock.monotonicMs + s.pane->View().nextMinuteMs;
    int timerStarts = 0;
    s.pane->changed = [&] {
        const bool now = s.pane->View().minuteTimerRunning;
        if (now && !running) {
            due = s.clock.monotonicMs + s.pane->View().nextMinuteMs;
            ++timerStarts;
        }
        running = now;
    };
    StyleDialogOk style;
    const std::function<void()> actions[] = {
        [&] { s.session->RefreshViews(); },
        [&] { CurrentStyleCommand(*s.session, s.pane, style); },
        [&] {
            s.shell.jumpDialogs.push_back([](JumpList&) { return -1; });
            s.pane->JumpCommand();
        },
        [&] { s.pane->Next(); },
    };
    ASSERT_TRUE(running);
    for (int second = 1; second <= 12 * 60; ++second) {
        s.clock.AdvanceSeconds(1);
        if (second % 40 == 0)
            actions[(second / 40) % std::size(actions)]();
        if (running && s.clock.monotonicMs >= due) {
            s.pane->MinuteTimer();
            due = s.clock.monotonicMs + s.pane->View().nextMinuteMs;
        }
        ASSERT_EQ(s.doc->elapsedMinutes, 1 + second / 60) << second;
        ASSERT_EQ(s.pane->View().timeText, "Timer: " + std::to_string(15 - second / 60) + " min.")
            << second;
    }
    EXPECT_EQ(timerStarts, 0);
    EXPECT_EQ(s.pane->View().timeBarPos, 12);
}

// The examiner's limit is what the candidate gets: the countdown starts at the whole limit, the
// last minute reads 1 and blinks, and the attempt ends when that minute has passed.
TEST(Navigation, TheWholeLimitIsTheCandidates) {
    for (const int limit : {1, 2, 15}) {
        ProgramRun s;
        s.doc->timeOutMinutes = limit;
        s.doc->autoSaveMinutes = 30;
        Prepare(s, 2, DocumentMode::Exam);
        for (int used = 0; used < limit; ++used) {
            const int left = limit - used;
            EXPECT_EQ(s.pane->View().timeText, "Timer: " + std::to_string(left) + " min.")
                << limit << " " << used;
            EXPECT_EQ(s.pane->View().blinkTimerRunning, left == 1) << limit << " " << used;
            EXPECT_EQ(s.pane->View().timeBarPos, used);
            ASSERT_TRUE(s.doc->examRunning) << limit << " " << used;
            s.PassMinute();
        }
        EXPECT_FALSE(s.doc->examRunning) << limit;
        EXPECT_EQ(s.doc->resultState, ResultState::Ended) << limit;
        EXPECT_EQ(MinutesUsed(s.doc->elapsedMinutes), limit);
    }
}

// The stored minute keeps its meaning (1 for a fresh attempt): a working copy written before
// resumes with the time it had left, counted from the same field.
TEST(Navigation, StoredMinuteMeansMinutesUsedPlusOne) {
    struct Case {
        int limit, stored, left;
        bool up;
    };
    for (const Case& c : {Case{15, 1, 15, false}, Case{15, 15, 1, false}, Case{15, 16, 0, true},
                          Case{60, 5, 56, false}, Case{15, 0, 15, false}}) {
        EXPECT_EQ(MinutesLeft(c.limit, c.stored), c.left) << c.stored;
        EXPECT_EQ(TimeIsUp(c.limit, c.stored), c.up) << c.stored;
    }
}

// A stored current question the file does not hold is read as none: the first question shows,
// and ">&>" moves on instead of appending.
TEST(Navigation, StoredCurrentQuestionOutOfRangeShowsTheFirst) {
    for (const int stored : {50, 3, -7}) {
        ProgramRun s;
        const std::string path = s.PutExam("far.exm", [stored](ExamDocument& doc) {
            for (int i = 0; i < 3; ++i)
                AddQuestion(doc, "Q" + std::to_string(i + 1), {1, 0});
            doc.currentQuestion = stored;
        });
        ASSERT_TRUE(s.session->OnOpenDocument(path));
        EXPECT_EQ(s.doc->currentQuestion, -1) << stored;
        state::BeginModify(*s.doc);
        s.session->RefreshViews();
        EXPECT_EQ(s.pane->View().digits, (std::array<int, 3>{BlankDigit, BlankDigit, 1})) << stored;
        const Question* shown = s.doc->GetQuestion(s.doc->currentQuestion);
        ASSERT_NE(shown, nullptr) << stored;
        EXPECT_EQ(shown->GetText(), "Q1");
        s.pane->Next();
        EXPECT_EQ(s.doc->currentQuestion, 1) << stored;
        EXPECT_EQ(s.doc->GetQuestionCount(), 3) << stored;
    }
}

TEST(Navigation, DeleteShowsThePreviousQuestionAfterTheLastAndKeepsOne) {
    ProgramRun s;
    Prepare(s, 5, DocumentMode::Modify);
    for (int i = 0; i < 4; ++i)
        s.pane->Next();
    s.pane->Delete();
    EXPECT_EQ(s.doc->GetQuestionCount(), 4);
    EXPECT_EQ(s.doc->currentQuestion, 3);
    EXPECT_EQ(s.pane->View().digits[2], 4);
    EXPECT_TRUE(s.doc->IsModified());
    while (s.doc->GetQuestionCount() > 1)
        s.pane->Delete();
    EXPECT_FALSE(s.pane->View().deleteEnabled);
    EXPECT_EQ(DeleteCurrentQuestion(*s.doc), -1);
    EXPECT_EQ(s.doc->GetQuestionCount(), 1);
}

TEST(Navigation, RememberFollowsTheBox) {
    ProgramRun s;
    Prepare(s, 2, DocumentMode::Exam);
    s.doc->SetModifiedFlag(false);
    s.pane->Remember(true);
    EXPECT_TRUE(s.doc->GetQuestion(0)->IsRemembered());
    EXPECT_TRUE(s.doc->IsModified());
    s.pane->Next();
    EXPECT_FALSE(s.pane->View().rememberChecked);
    s.pane->Previous();
    EXPECT_TRUE(s.pane->View().rememberChecked);
    s.pane->Remember(false);
    EXPECT_FALSE(s.doc->GetQuestion(0)->IsRemembered());
}

// The mistakes review saves nothing: Remember there marks nothing modified, and the next Open
// or Exam neither asks to save nor writes the mistakes anywhere.
TEST(Navigation, RememberDuringTheReviewLeavesNothingToSave) {
    ProgramRun s;
    Prepare(s, 3, DocumentMode::Exam);
    const std::string copy = s.doc->GetPathName();
    ASSERT_TRUE(FinishExam(*s.session));
    MistakesCommand(*s.session);
    ASSERT_EQ(s.doc->mode, DocumentMode::Exam);
    s.pane->Remember(true);
    EXPECT_TRUE(s.doc->GetQuestion(0)->IsRemembered());
    EXPECT_FALSE(s.doc->IsModified());

    // Even a document marked modified some other way is not offered for saving.
    s.doc->SetModifiedFlag(true);
    s.shell.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(AskSaveCurrentExam(*s.session));
    EXPECT_FALSE(SaveExam(*s.session));
    EXPECT_TRUE(s.shell.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST(Jump, RowsShowTheStateOfEveryQuestion) {
    ProgramRun s;
    Prepare(s, 4, DocumentMode::Exam);
    ExamDocument& doc = *s.doc;
    Mark(*doc.GetQuestion(1), {1, 0});
    doc.GetQuestion(2)->SetRemembered(1);
    Mark(*doc.GetQuestion(3), {0, 1});
    doc.GetQuestion(3)->SetRemembered(1);
    doc.GetQuestion(3)->SetSingleAnswer(0);
    doc.GetQuestion(3)->SetLevel(9);
    doc.GetQuestion(3)->AddAnswer();

    std::vector<JumpRow> rows = MakeJumpRows(doc);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].image, JumpNone);
    EXPECT_EQ(rows[0].question, "  Question: 1");
    EXPECT_EQ(rows[0].state, "Indefinite");
    EXPECT_EQ(rows[0].type, "Single");
    EXPECT_EQ(rows[0].count, "2");
    EXPECT_EQ(rows[0].level, "5");
    EXPECT_EQ(rows[1].image, JumpAnswered);
    EXPECT_EQ(rows[1].state, "Answered");
    EXPECT_EQ(rows[2].image, JumpRemembered);
    EXPECT_EQ(rows[2].state, "Indefinite, Remember");
    EXPECT_EQ(rows[3].image, JumpRememberedAnswered);
    EXPECT_EQ(rows[3].state, "Answered, Remember");
    EXPECT_EQ(rows[3].type, "More than one");
    EXPECT_EQ(rows[3].count, "3");
    EXPECT_EQ(rows[3].level, "9");

    state::BeginModify(doc);
    rows = MakeJumpRows(doc);
    EXPECT_EQ(rows[0].image, JumpAnswered);
    EXPECT_EQ(rows[2].image, JumpRememberedAnswered);
    EXPECT_EQ(rows[2].state, "Modify, Remember");
}

TEST(Jump, OkMovesCancelOnlyKeepsTheChosenView) {
    ProgramRun s;
    Prepare(s, 4, DocumentMode::Exam);
    s.shell.jumpDialogs.push_back([](JumpList& d) {
        d.SelectView(JumpDetails);
        return -1;
    });
    s.pane->JumpCommand();
    EXPECT_EQ(s.doc->jumpView, JumpDetails);
    EXPECT_EQ(s.doc->currentQuestion, 0);

    Mark(*s.doc->GetQuestion(0), {1, 0});
    s.shell.jumpDialogs.push_back([](JumpList& d) {
        EXPECT_EQ(d.jumpView, JumpDetails);
        EXPECT_EQ(d.rows.size(), 4u);
        d.SelectView(-1);
        return 2;
    });
    s.pane->JumpCommand();
    EXPECT_EQ(s.doc->jumpView, JumpListView);
    EXPECT_EQ(s.doc->currentQuestion, 2);
    EXPECT_EQ(s.pane->View().digits[2], 3);
    EXPECT_EQ(s.doc->answeredCount, 1); // the question left was counted
}

TEST(Jump, TimeRunningOutWhileTheDialogIsOpenEndsTheAttemptWithoutAJump) {
    ProgramRun s;
    s.doc->timeOutMinutes = 15;
    s.doc->elapsedMinutes = 15; // the last minute
    Prepare(s, 3, DocumentMode::Exam);
    Mark(*s.doc->GetQuestion(0), {0, 1});
    int currentAfterTheEnd = -9;
    s.shell.jumpDialogs.push_back([&](JumpList&) {
        s.PassMinute(); // the last minute passes behind the dialog
        currentAfterTheEnd = s.doc->currentQuestion;
        return 1;
    });
    s.pane->JumpCommand();
    EXPECT_EQ(s.doc->mode, DocumentMode::Idle);
    EXPECT_FALSE(s.doc->examRunning);
    EXPECT_EQ(s.doc->resultState, ResultState::Ended);
    EXPECT_EQ(s.doc->currentQuestion, currentAfterTheEnd);
    EXPECT_EQ(s.doc->answeredCount, 0); // nothing is counted after the end
}

TEST(Jump, NotOfferedWithOnlyForwardDuringAnAttempt) {
    ProgramRun s;
    s.doc->onlyForward = 1;
    Prepare(s, 3, DocumentMode::Exam);
    s.pane->JumpCommand();
    EXPECT_EQ(s.shell.jumpDialogsShown, 0);
}

} // namespace
