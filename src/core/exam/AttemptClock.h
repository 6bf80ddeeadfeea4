// The minutes of a running attempt, counted from the monotonic clock: whatever the views do
// (refreshes, dialogs, a changed style) the minutes go on, and a changed calendar time moves
// nothing.
//
// The document's stored minute is one more than the whole minutes used: a fresh attempt holds
// 1 (the default every exam file carries) and the limit has passed when it holds limit + 1.
// Working copies written by earlier versions keep that meaning, so they resume with the time
// they had left.
#pragma once

#include <cstdint>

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

class AttemptClock {
public:
    explicit AttemptClock(const Clock& clock);

    // Counts on from stored minute `stored`, now.
    void Start(int stored);
    void Stop();
    bool Running() const { return running; }
    // The stored minute the attempt has reached by now.
    int Minute() const;
    // Milliseconds until the next minute is reached (a whole minute when stopped).
    int MillisecondsToNextMinute() const;

private:
    const Clock* clock;
    bool running = false;
    int startMinute = 0;
    std::int64_t startMs = 0;
};

} // namespace kvalitor
