// One change of a running attempt as the journal beside its working copy keeps it: the state of
// one question (its marks, answered, Remember) and of the attempt (the current question, the
// answered count, the minutes used), each record whole, so that the last record of a question
// is its state. Replayed over the working copy the records give the attempt as it was at the
// last one; they fit only the working copy they were written for (each names its question by
// index and by a fingerprint of its texts and answers in their order).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvalitor {

class ExamDocument;
class Question;

// The journal of a working copy: the file beside it.
std::string JournalPathOf(const std::string& workingCopy);

// The question's text, its answers' texts and truth, in their order.
std::uint32_t QuestionFingerprint(const Question& question);

// The record of question `question` (none when out of range) and of the attempt.
std::string EncodeJournalRecord(const ExamDocument& doc, int question);

// Applies the records in order when every one fits the document: its question is there with
// the same fingerprint and number of answers, and its values are in range. False, and the
// document unchanged, when any does not.
bool ApplyJournalRecords(ExamDocument& doc, const std::vector<std::string>& records);

} // namespace kvalitor
