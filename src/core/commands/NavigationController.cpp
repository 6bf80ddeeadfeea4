#include "core/commands/NavigationController.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/commands/AttemptCommands.h"
#include "core/commands/CommandTable.h"
#include "core/commands/DocumentCommands.h"
#include "core/commands/ExamAutoSave.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/AttemptStamp.h"
#include "core/exam/AttemptState.h"
#include "core/session/Session.h"
#include "core/shell/Shell.h"
#include "core/shell/StatusProgress.h"
#include "core/text/CodePageWords.h"

namespace kvalitor {

std::array<int, 3> DigitImages(int number) {
    std::array<int, 3> d{BlankDigit, BlankDigit, BlankDigit};
    if (number < 0)
        return d;
    const std::string s = std::to_string(number);
    if (s.size() > 3)
        return d;
    for (std::size_t k = 0; k < s.size(); ++k)
        d[3 - s.size() + k] = s[k] - '0';
    return d;
}

int DeleteCurrentQuestion(ExamDocument& doc) {
    const int n = doc.GetQuestionCount();
    const int c = doc.currentQuestion;
    if (n <= 1 || c < 0 || c >= n)
        return -1;
    doc.questions.erase(static_cast<std::size_t>(c));
    doc.SetModifiedFlag(true);
    doc.currentQuestion = c < n - 1 ? c : c - 1;
    return doc.currentQuestion;
}

std::vector<JumpRow> MakeJumpRows(const ExamDocument& doc) {
    std::vector<JumpRow> rows;
    for (int i = 0; i < doc.GetQuestionCount(); ++i) {
        const Question& q = *doc.GetQuestion(i);
        JumpRow r;
        const bool remembered = q.IsRemembered();
        const bool answered = q.IsAnswered();
        if (doc.mode == DocumentMode::Exam)
            r.image = remembered ? (answered ? JumpRememberedAnswered : JumpRemembered)
                                 : (answered ? JumpAnswered : JumpNone);
        else
            r.image = remembered ? JumpRememberedAnswered : JumpAnswered;
        // The dialog shows the rows as exam text.
        CodePageWords words(doc.Codec());
        r.question = words(MessageId::JumpQuestion, {std::to_string(i + 1)});
        r.state = words(doc.mode == DocumentMode::Modify ? MessageId::JumpStateModify
                        : answered                       ? MessageId::JumpStateAnswered
                                                         : MessageId::JumpStateIndefinite);
        if (remembered)
            r.state += words(MessageId::JumpRemembered);
        r.type = words(q.IsSingleAnswer() ? MessageId::JumpTypeSingle : MessageId::JumpTypeSeveral);
        r.count = std::to_string(q.GetAnswerCount());
        r.level = std::to_string(q.GetLevel());
        rows.push_back(std::move(r));
    }
    return rows;
}

NavigationController::NavigationController(Session& owner)
    : session(&owner), doc(&owner.Doc()), clock(owner.GetAttemptClock()) {}

void NavigationController::Changed() {
    if (changed)
        changed();
}

void NavigationController::StopTimers() {
    view.minuteTimerRunning = false;
    view.blinkTimerRunning = false;
    view.timeBlinkVisible = true;
}

void NavigationController::UpdateAnsweredText() {
    view.answeredText =
        WordLocal(MessageId::AnsweredText,
                  {std::to_string(doc->answeredCount), std::to_string(doc->GetQuestionCount())});
}

void NavigationController::RefreshPane() {
    session->GetShell().SetStatusWord(ModeWord(doc->mode));
    view.navigationShown = view.deleteShown = view.timeShown = view.answeredShown = false;
    const bool attemptRunning = doc->mode == DocumentMode::Exam && !state::HasResult(*doc);
    // A refresh during the attempt leaves the clock and its timers as they run, so that no
    // refresh, dialog or style change can hold the candidate's minutes back.
    if (!attemptRunning) {
        StopTimers();
        clock.Stop();
    }
    if (doc->mode == DocumentMode::Modify) {
        view.navigationShown = true;
        view.deleteShown = true;
    } else if (doc->mode == DocumentMode::Exam && state::HasResult(*doc)) {
        view.navigationShown = true;
    } else if (doc->mode == DocumentMode::Exam) {
        // A fresh or resumed attempt counts on from the time its document holds.
        if (!clock.Running())
            clock.Start(std::max(std::int64_t{MinutesUsed(doc->elapsedMinutes)} * MinuteMs,
                                 doc->attemptTime.usedMs),
                        AttemptClockRuleOf(session->Options()));
        const int n = doc->GetQuestionCount();
        view.answeredBarMax = n;
        view.answeredBarPos = doc->answeredCount;
        timeLimit = doc->timeOutMinutes;
        view.timeBarMax = timeLimit;
        view.timeBarPos = MinutesUsed(doc->elapsedMinutes);
        UpdateAnsweredText();
        autoSaveInterval = doc->autoSaveMinutes;
        nextAutoSave = doc->autoSaveMinutes;
        // The tick below may count the current question before it is shown again. A question
        // this pane has not shown yet (as after a resume, whose count holds every answered
        // question) is counted already when answered; it must not be counted twice.
        if (shownIndex != doc->currentQuestion) {
            const Question* current = doc->GetQuestion(doc->currentQuestion);
            shownAnswered = current && current->IsAnswered();
            shownIndex = doc->currentQuestion;
        }
        TimerTick(doc->elapsedMinutes);
        // The tick may have ended the attempt; its own refresh has laid the pane out then.
        if (doc->mode != DocumentMode::Exam)
            return;
        view.navigationShown = view.timeShown = view.answeredShown = true;
        view.minuteTimerRunning = true;
        // Minutes that passed while nothing asked the clock are counted now.
        CountMinutes();
        if (doc->mode != DocumentMode::Exam)
            return;
    }
    if (doc->currentQuestion < 0)
        ShowQuestion(doc->MoveCurrent(+1));
    else
        ShowQuestion(doc->currentQuestion);
}

void NavigationController::ShowQuestion(int i) {
    const int n = doc->GetQuestionCount();
    view.previousEnabled = i > 0 && !(doc->OnlyForward() && doc->mode == DocumentMode::Exam);
    view.deleteEnabled = doc->mode != DocumentMode::Exam && n >= 2;
    view.nextEnabled = i + 1 < n || doc->mode != DocumentMode::Exam;
    view.digits = DigitImages(i + 1);
    const Question* current = doc->GetQuestion(doc->currentQuestion);
    view.rememberChecked = current && current->IsRemembered();
    // The question shown now, and the answered count counted on the way, are what a resume
    // shows.
    RecordAttemptChange(*session);
    Changed();
    session->QuestionMoved();
    shownAnswered = current && current->IsAnswered();
    shownIndex = doc->currentQuestion;
}

void NavigationController::Next() {
    session->CommitPane();
    if (doc->mode == DocumentMode::Modify && !ValidateQuestion(*session, -1))
        return;
    CountAnswered();
    const int count = doc->GetQuestionCount();
    const int moved = doc->MoveCurrent(+1);
    // Past the last question the editing view appends a new one: a change to undo.
    if (doc->GetQuestionCount() > count && edited)
        if (const Question* added = doc->GetQuestion(moved))
            edited({moved, nullptr, SnapshotQuestion(*added)});
    // At the end of an attempt there is nowhere to go: the current question stays shown.
    ShowQuestion(moved < 0 ? doc->currentQuestion : moved);
}

void NavigationController::Previous() {
    session->CommitPane();
    CountAnswered();
    const int moved = doc->MoveCurrent(-1);
    ShowQuestion(moved < 0 ? doc->currentQuestion : moved);
}

void NavigationController::Delete() {
    const int index = doc->currentQuestion;
    const Question* gone = doc->GetQuestion(index);
    auto before = gone ? SnapshotQuestion(*gone) : nullptr;
    const int shown = DeleteCurrentQuestion(*doc);
    if (shown >= 0 && before && edited)
        edited({index, std::move(before), nullptr});
    ShowQuestion(shown);
}

void NavigationController::Remember(bool ticked) {
    Question* q = doc->GetQuestion(doc->currentQuestion);
    if (!q)
        return;
    q->SetRemembered(ticked ? 1 : 0);
    RecordAttemptChange(*session);
    // Reviewing the mistakes changes nothing that is ever saved.
    if (!state::HasResult(*doc))
        doc->SetModifiedFlag(true);
    view.rememberChecked = q->IsRemembered();
    Changed();
}

void NavigationController::CountAnswered() {
    const Question* q = doc->GetQuestion(doc->currentQuestion);
    const bool answered = q && q->IsAnswered();
    if (answered == shownAnswered)
        return;
    const int previous = view.answeredBarPos;
    view.answeredBarPos = previous + 1;
    doc->SetAnsweredCount(previous);
    UpdateAnsweredText();
    shownAnswered = true;
    Changed();
}

void NavigationController::MinuteTimer() {
    if (!view.minuteTimerRunning)
        return;
    CountMinutes();
}

void NavigationController::CountMinutes() {
    // A tick that shows a message box (a failed auto-save) runs the event loop, where the next
    // minutes arrive: they are counted after it, one by one, never inside it.
    if (ticking || !clock.Running())
        return;
    ticking = true;
    LookAtAutoSave(*session);
    while (view.minuteTimerRunning && doc->elapsedMinutes < clock.Minute()) {
        doc->SetElapsedMinutes(doc->elapsedMinutes);
        view.timeBarPos = MinutesUsed(doc->elapsedMinutes);
        RecordAttemptChange(*session);
        TimerTick(doc->ElapsedMinutes());
    }
    // A journal that could not be written keeps nothing: the working copy is written whole
    // instead (with its fallback), which starts the journal again.
    if (state::IsAttemptRunning(*doc) && session->Journal().Failed())
        SaveExam(*session);
    ticking = false;
    if (view.minuteTimerRunning) {
        view.nextMinuteMs = clock.MillisecondsToNextMinute();
        Changed();
    }
}

void NavigationController::BlinkTimer() {
    if (!view.blinkTimerRunning)
        return;
    view.timeBlinkVisible = !view.timeBlinkVisible;
    Changed();
}

void NavigationController::TimerTick(int e) {
    // The whole limit is the candidate's: the countdown reads the limit at the start and 1
    // during the last minute, and the attempt ends when that minute has passed.
    const int remaining = MinutesLeft(timeLimit, e);
    if (remaining == 1)
        view.blinkTimerRunning = true;
    view.timeText = WordLocal(MessageId::TimerText, {std::to_string(remaining)});
    if (TimeIsUp(timeLimit, e)) {
        StopTimers();
        clock.Stop();
        Changed();
        // The result appears by itself: the status bar says why the attempt ended.
        if (FinishExam(*session))
            session->GetShell().SetStatusWord(MessageId::StatusTimeUp);
        return;
    }
    if (e >= nextAutoSave) {
        session->CommitPane();
        CountAnswered();
        AutoSaveExam(*session);
        nextAutoSave += autoSaveInterval;
    }
    Changed();
}

void NavigationController::JumpCommand() {
    if (!IsCommandEnabled(cmd::Jump, *session))
        return;
    session->CommitPane();
    JumpList list;
    list.rows = MakeJumpRows(*doc);
    list.jumpView = doc->jumpView;
    const int row = session->GetShell().ChooseJumpRow(list);
    doc->SetJumpView(list.jumpView);
    // The clock runs on while the dialog is open: when the time limit has ended the attempt
    // meanwhile, there is no question left to jump to.
    if (!IsCommandEnabled(cmd::Jump, *session))
        return;
    if (row < 0 || row >= doc->GetQuestionCount())
        return;
    CountAnswered();
    doc->currentQuestion = row;
    ShowQuestion(row);
}

} // namespace kvalitor
