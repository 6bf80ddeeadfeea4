// One attempt as the results log keeps it: who sat which exam, when, with what result, and for
// every question asked what was chosen. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kvalitor {

class ExamDocument;
struct AttemptEvaluation;
struct AttemptStamp;

struct RecordedAnswer {
    std::string text;
    bool isTrue = false;
    bool chosen = false;
};

struct RecordedQuestion {
    std::string key; // QuestionKey
    std::string text;
    int order = 0; // 1-based position in which the question was shown
    bool right = false;
    std::vector<RecordedAnswer> answers; // in the order they were shown
};

struct AttemptRecord {
    std::string attemptId;
    std::string examId;
    std::string examName;
    std::string fingerprint; // ExamFingerprint of the whole exam
    std::string firstName;
    std::string lastName;
    std::string group;
    std::string phone;
    std::optional<std::int64_t> startedSeconds; // calendar seconds; none when not known
    std::int64_t endedSeconds = 0;
    int minutesUsed = 0;
    int questionsAsked = 0;
    int answered = 0;
    int score = 0; // whole percent
    int passMark = 0;
    std::string grade;
    bool passed = false;
    std::vector<RecordedQuestion> questions;
    // The code of the printed variant for an exam sat on paper; empty for an attempt on screen.
    std::string paperVariant;
    // Set when texts were cut for the record to stay within the readers' bound
    // (BoundedRecordJson); the exam file still holds them whole.
    bool shortened = false;

    // The number of questions answered right.
    int RightCount() const;
};

// The record of the attempt `doc` holds (its questions as asked, in order), judged by
// `evaluation`, begun as `stamp` says and ended at `endedSeconds`.
AttemptRecord MakeAttemptRecord(const ExamDocument& doc, const AttemptEvaluation& evaluation,
                                const AttemptStamp& stamp, std::int64_t endedSeconds);

// Calendar seconds as "YYYY-MM-DDThh:mm:ssZ" (UTC) and back; none for any other text.
std::string FormatUtcTime(std::int64_t seconds);
std::optional<std::int64_t> ParseUtcTime(const std::string& text);
// Calendar seconds as the local date and time to the minute, "YYYY-MM-DD hh:mm", for people to
// read; empty when the time cannot be shown.
std::string FormatLocalTime(std::int64_t seconds);

} // namespace kvalitor
