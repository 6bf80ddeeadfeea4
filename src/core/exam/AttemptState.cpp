/*
 * Implements each named state change as one Writer::Set call. Each call writes the mode and, where
 * given, the running flag and the result state. The queries read the same three fields.
 */
#include "core/exam/AttemptState.h"

#include "core/model/ExamDocument.h"

namespace kvalitor::state {

// The one way into the document's state fields.
class Writer {
public:
    // Each overload writes only the fields it is given. This is why BackToIdle and BeginReview
    // leave examRunning and resultState as they were.
    static void Set(ExamDocument& doc, DocumentMode mode) { doc.mode = mode; }
    static void Set(ExamDocument& doc, DocumentMode mode, bool running) {
        doc.mode = mode;
        doc.examRunning = running;
    }
    static void Set(ExamDocument& doc, DocumentMode mode, bool running, ResultState result) {
        Set(doc, mode, running);
        doc.resultState = result;
    }
};

void BeginModify(ExamDocument& doc) {
    Writer::Set(doc, DocumentMode::Modify, false, ResultState::None);
}

void BackToIdle(ExamDocument& doc) {
    Writer::Set(doc, DocumentMode::Idle);
}

void BeginAttempt(ExamDocument& doc) {
    Writer::Set(doc, DocumentMode::Exam, true);
}

void ResumeAttempt(ExamDocument& doc) {
    // Like BeginAttempt, this leaves the result state as it was.
    Writer::Set(doc, DocumentMode::Exam, true);
}

void EndAttempt(ExamDocument& doc) {
    Writer::Set(doc, DocumentMode::Idle, false, ResultState::Ended);
}

void BeginReview(ExamDocument& doc) {
    Writer::Set(doc, DocumentMode::Exam);
}

void BeginWorkingCopy(ExamDocument& doc) {
    Writer::Set(doc, DocumentMode::Exam, false, ResultState::None);
}

bool IsAttemptRunning(const ExamDocument& doc) {
    return doc.mode == DocumentMode::Exam && doc.examRunning;
}

bool HasResult(const ExamDocument& doc) {
    return doc.resultState == ResultState::Ended;
}

bool HoldsEndedAttempt(const ExamDocument& doc) {
    // A result whose attempt is still marked running does not count.
    return HasResult(doc) && !IsAttemptRunning(doc);
}

} // namespace kvalitor::state
