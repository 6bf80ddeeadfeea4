// Puts a fixture's document into a state through the named state changes that lead there, the
// only writers of the state: a fixture can only name a state the program can reach.
#pragma once

#include <stdexcept>

#include "core/exam/AttemptState.h"
#include "core/model/ExamDocument.h"

namespace kvalitor::fakes {

// Mode, attempt running and result exactly as given, whatever the document held before. Modify
// mode with an attempt running or a result is reached by no state change and throws.
inline void PutInState(ExamDocument& doc, DocumentMode mode, bool running = false,
                       ResultState result = ResultState::None) {
    if (result == ResultState::Ended)
        state::EndAttempt(doc); // idle, no attempt, result ended
    else
        state::BeginModify(doc); // modify, no attempt, no result
    if (mode == DocumentMode::Modify) {
        if (running || result == ResultState::Ended)
            throw std::logic_error("no state change leads to this state");
        return;
    }
    if (running)
        state::BeginAttempt(doc); // exam, running; the result stays
    if (mode == DocumentMode::Idle)
        state::BackToIdle(doc);
    else if (!running)
        state::BeginReview(doc);
}

} // namespace kvalitor::fakes
