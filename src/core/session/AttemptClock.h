// The time of a running attempt. By default it is the wall clock's time since the attempt began:
// a candidate who stops the program (or the machine) does not stop the clock, and a resumed
// attempt goes on with the time really left, or ends at once when its limit passed meanwhile.
// Within a run the clock counts the monotonic time, which no change of the calendar moves; only
// where the calendar has gone on clearly further (the machine was suspended) does it count the
// calendar's time instead, so a suspended machine keeps counting and a calendar set backwards
// gives no time back.
// A lab that prefers to count only the time the program ran (power cuts) says so in the
// machine-wide settings (AttemptClockRule).
//
// The document's stored minute is one more than the whole minutes used: a fresh attempt holds
// 1 (the default every exam file carries) and the limit has passed when it holds limit + 1.
// Working copies written by earlier versions keep that meaning, so they resume with the time
// they had left.
#pragma once

#include <cstdint>
#include <optional>

namespace kvalitor {

class Clock;

inline constexpr int MinuteMs = 60000;

// Whole minutes used at stored minute `stored` (never below 0).
int MinutesUsed(int stored);
// The countdown's whole minutes left of `limit`: the limit itself at the start, 1 during the
// last minute, 0 once the limit has passed.
int MinutesLeft(int limit, int stored);
// The whole limit has passed.
bool TimeIsUp(int limit, int stored);
// The stored minute reached after `usedMs` milliseconds.
int StoredMinuteAt(std::int64_t usedMs);

enum class AttemptClockRule {
    WallClock, // every second since the attempt began counts, the program running or not
    WhileOpen, // only the time the program ran counts
};

// What is known of an attempt's time when it is resumed.
struct AttemptTimeFacts {
    int storedMinute = 1;                      // the working copy's (or its journal's) minute
    std::int64_t startedSeconds = 0;           // calendar seconds at the start; 0 when not known
    std::optional<std::int64_t> lastUsedMs;    // the time used at the journal's last record
    std::optional<std::int64_t> lastAtSeconds; // the calendar seconds of that record
};

// The milliseconds an attempt resumed at calendar second `nowSeconds` has used. Never less than
// the copy and its journal hold, whatever the calendar says.
std::int64_t ResumedUsedMs(const AttemptTimeFacts& facts, std::int64_t nowSeconds,
                           AttemptClockRule rule);

class AttemptClock {
public:
    explicit AttemptClock(const Clock& clock);

    // Counts on from `usedMs` milliseconds used, now.
    void Start(std::int64_t usedMs, AttemptClockRule rule);
    void Stop();
    bool Running() const { return running; }
    // The milliseconds used by now. Each reading adds the time since the last one.
    std::int64_t UsedMs();
    // The stored minute the attempt has reached by now.
    int Minute();
    // Milliseconds until the next minute is reached (a whole minute when stopped).
    int MillisecondsToNextMinute();

private:
    const Clock* clock;
    bool running = false;
    AttemptClockRule rule = AttemptClockRule::WallClock;
    std::int64_t usedMs = 0;
    // The clocks at the last reading.
    std::int64_t monotonicMs = 0;
    std::int64_t calendarSeconds = 0;
};

} // namespace kvalitor
