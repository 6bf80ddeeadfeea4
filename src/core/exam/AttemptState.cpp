#include "core/exam/AttemptState.h"

#include "core/model/ExamDocument.h"

namespace kvalitor::state {

void BeginModify(ExamDocument& doc) {
    doc.mode = DocumentMode::Modify;
    doc.examRunning = false;
    doc.resultState = ResultState::None;
}

void BackToIdle(ExamDocument& doc) {
    doc.mode = DocumentMode::Idle;
}

void BeginAttempt(ExamDocument& doc) {
    doc.mode = DocumentMode::Exam;
    doc.examRunning = true;
}

void ResumeAttempt(ExamDocument& doc) {
    doc.mode = DocumentMode::Exam;
    doc.examRunning = true;
}

void EndAttempt(ExamDocument& doc) {
    doc.mode = DocumentMode::Idle;
    doc.examRunning = false;
    doc.resultState = ResultState::Ended;
}

void BeginReview(ExamDocument& doc) {
    doc.mode = DocumentMode::Exam;
}

bool IsAttemptRunning(const ExamDocument& doc) {
    return doc.mode == DocumentMode::Exam && doc.examRunning;
}

bool HasResult(const ExamDocument& doc) {
    return doc.resultState == ResultState::Ended;
}

bool HoldsEndedAttempt(const ExamDocument& doc) {
    return HasResult(doc) && !IsAttemptRunning(doc);
}

} // namespace kvalitor::state
