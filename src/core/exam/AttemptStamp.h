// What the results log needs to know of an attempt from its start: a stable id, the time it
// began and the fingerprint of the whole exam (before the questions were cut). It is kept in
// "State"/"Attempt", beside "State"/"Exam", so that it survives a crash with the working copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kvalitor {

class Session;
class SettingsCache;

struct AttemptStamp {
    std::string id;                  // 32 hexadecimal digits, random
    std::int64_t startedSeconds = 0; // calendar seconds; 0 when not known
    std::string fingerprint;         // ExamFingerprint of the exam as opened
    bool ending = false;             // the attempt was being ended when the program last stopped
};

// Gives the attempt about to start (the document holds the whole exam) a new stamp.
void StampAttempt(Session& session);

// The stamp of the running attempt; none when there is none or it cannot be read.
std::optional<AttemptStamp> ReadAttemptStamp(const SettingsCache& options);
void WriteAttemptStamp(SettingsCache& options, const AttemptStamp& stamp);
void ClearAttemptStamp(SettingsCache& options);

// 32 random hexadecimal digits.
std::string NewAttemptId();

} // namespace kvalitor
