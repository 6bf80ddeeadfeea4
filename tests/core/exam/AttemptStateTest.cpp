// The named state changes: what each one writes and what it leaves as it was. They are the only
// writers of the document's state fields.
#include <gtest/gtest.h>

#include <type_traits>

#include "core/exam/AttemptState.h"
#include "core/model/ExamDocument.h"
#include "fakes/DocumentStates.h"

namespace kvalitor {
namespace {

// The extra parentheses make decltype give a reference to the member, so is_assignable checks
// whether `doc.mode = x` compiles at all; it must not.
static_assert(!std::is_assignable_v<decltype((std::declval<ExamDocument&>().mode)), DocumentMode>,
              "the mode is written by the state changes only");
static_assert(!std::is_assignable_v<decltype((std::declval<ExamDocument&>().examRunning)), bool>);
static_assert(
    !std::is_assignable_v<decltype((std::declval<ExamDocument&>().resultState)), ResultState>);

// The three state fields of a document, as one before or after value.
struct State {
    DocumentMode mode;
    bool running;
    ResultState result;
};

constexpr DocumentMode Idle = DocumentMode::Idle, Modify = DocumentMode::Modify,
                       Exam = DocumentMode::Exam;
constexpr ResultState None = ResultState::None, Ended = ResultState::Ended;

// Each case puts a fresh document into `before` with fakes::PutInState, applies one change and
// compares all three fields. EndAttempt on a running attempt, for example, gives Idle, not running
// and Ended. BackToIdle alters only the mode.
TEST(AttemptState, EachChangeWritesItsFieldsAndLeavesTheRest) {
    const State running{Exam, true, None};
    const State review{Exam, false, Ended};
    const State editing{Modify, false, None};
    const struct Case {
        const char* name;
        void (*change)(ExamDocument&);
        State before;
        State after;
    } cases[] = {
        {"BeginModify ends a review", state::BeginModify, review, editing},
        {"BackToIdle keeps the attempt's flags", state::BackToIdle, running, {Idle, true, None}},
        {"BackToIdle keeps the result", state::BackToIdle, review, {Idle, false, Ended}},
        {"BeginAttempt from editing", state::BeginAttempt, editing, running},
        {"ResumeAttempt from idle", state::ResumeAttempt, {Idle, false, None}, running},
        {"EndAttempt", state::EndAttempt, running, {Idle, false, Ended}},
        {"BeginReview keeps the result", state::BeginReview, {Idle, false, Ended}, review},
        {"BeginWorkingCopy from editing", state::BeginWorkingCopy, editing, {Exam, false, None}},
        {"BeginWorkingCopy from a review", state::BeginWorkingCopy, review, {Exam, false, None}},
    };
    for (const Case& c : cases) {
        // A new document per case keeps one case's state from leaking into the next.
        ExamDocument doc;
        fakes::PutInState(doc, c.before.mode, c.before.running, c.before.result);
        c.change(doc);
        EXPECT_EQ(doc.mode, c.after.mode) << c.name;
        EXPECT_EQ(doc.examRunning, c.after.running) << c.name;
        EXPECT_EQ(doc.resultState, c.after.result) << c.name;
    }
}

TEST(AttemptState, AClearedDocumentIsIdleWithNoAttemptAndNoResult) {
    ExamDocument doc;
    state::BeginAttempt(doc);
    state::EndAttempt(doc);
    // The sequence leaves the document in review with a result, so the reset has every field to
    // clear.
    state::BeginReview(doc);
    doc.ResetFields();
    EXPECT_EQ(doc.mode, Idle);
    EXPECT_FALSE(doc.examRunning);
    EXPECT_EQ(doc.resultState, None);
    // HasResult is false after the reset, so no ended result survives it.
    EXPECT_FALSE(state::HasResult(doc));
}

} // namespace
} // namespace kvalitor
