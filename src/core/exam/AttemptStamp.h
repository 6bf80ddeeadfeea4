// What the results log needs to know of an attempt from its start: a stable id, the time it
// began and the fingerprint of the whole exam (before the questions were cut). It is kept in
// "State"/"Attempt", beside "State"/"Exam", so that it survives a crash with the working copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/session/AttemptClock.h"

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

// How the machine's administrator wants an attempt's time counted (the wall clock unless the
// machine-wide settings say otherwise).
AttemptClockRule AttemptClockRuleOf(const SettingsCache& options);

// For an attempt resumed after a break, its working copy loaded and its journal replayed: the
// time it has really used by now (ResumedUsedMs, from the stamp's start and the journal's last
// record) becomes the document's, its stored minute at most the one after the limit, so that an
// attempt whose limit passed meanwhile ends at once with the answers given.
void ResumeAttemptTime(Session& session);

// 32 random hexadecimal digits.
std::string NewAttemptId();

} // namespace kvalitor
