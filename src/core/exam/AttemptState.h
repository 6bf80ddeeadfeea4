// The document's state changes, each named for what happens. They are the only code that
// writes the document's mode, examRunning and resultState (a cleared document starts idle,
// with no attempt and no result); the fields let nothing else write them.
#pragma once

namespace kvalitor {

class ExamDocument;

namespace state {

// The examiner edits the exam: modify mode, no attempt, no result.
void BeginModify(ExamDocument& doc);
// Nothing to edit or sit: idle mode; the attempt flags stay as they are.
void BackToIdle(ExamDocument& doc);
// A new attempt starts: exam mode, attempt running.
void BeginAttempt(ExamDocument& doc);
// A broken attempt is taken up again from its working copy: exam mode, attempt running.
void ResumeAttempt(ExamDocument& doc);
// The attempt is over with a result: idle mode, no attempt running, result ended.
void EndAttempt(ExamDocument& doc);
// The mistakes of the ended attempt are shown: exam mode, the result stays.
void BeginReview(ExamDocument& doc);
// A tool writes a candidate's answers into a file as an attempt's working copy holds them
// (a store keeps the marks), with no attempt running: exam mode, no attempt, no result.
void BeginWorkingCopy(ExamDocument& doc);

// Queries the rules ask.
bool IsAttemptRunning(const ExamDocument& doc); // exam mode with an attempt in progress
bool HasResult(const ExamDocument& doc);        // an attempt has ended with a result
// After an attempt the document holds only its mistakes: nothing of it is ever written.
bool HoldsEndedAttempt(const ExamDocument& doc);

} // namespace state
} // namespace kvalitor
