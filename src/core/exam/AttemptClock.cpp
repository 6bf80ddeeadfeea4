/*
 * Converts between the stored minute and the minutes used, and counts a running attempt's minutes
 * from the monotonic clock.
 */
#include "core/exam/AttemptClock.h"

#include <algorithm>
#include <limits>

#include "core/shell/Clock.h"

namespace kvalitor {

int MinutesUsed(int stored) {
    // For example, stored 1 gives 0 used, stored 11 gives 10, and zero or negative gives 0.
    return stored > 0 ? stored - 1 : 0;
}

int MinutesLeft(int limit, int stored) {
    // For example, with limit 10 and stored 10, 9 minutes are used and 1 is left; stored 11 leaves
    // 0.
    return std::max(0, limit - MinutesUsed(stored));
}

bool TimeIsUp(int limit, int stored) {
    return MinutesUsed(stored) >= limit;
}

AttemptClock::AttemptClock(const Clock& c) : clock(&c) {}

void AttemptClock::Start(int stored) {
    running = true;
    startMinute = stored;
    startMs = clock->MonotonicMilliseconds();
}

void AttemptClock::Stop() {
    running = false;
}

int AttemptClock::Minute() const {
    if (!running)
        return startMinute;
    // A clock reading before the start counts as no time passed.
    const std::int64_t passed = std::max<std::int64_t>(0, clock->MonotonicMilliseconds() - startMs);
    const std::int64_t minute = startMinute + passed / MinuteMs;
    // Clamped so the result never overflows int.
    return static_cast<int>(std::min<std::int64_t>(minute, std::numeric_limits<int>::max()));
}

int AttemptClock::MillisecondsToNextMinute() const {
    if (!running)
        return MinuteMs;
    const std::int64_t passed = std::max<std::int64_t>(0, clock->MonotonicMilliseconds() - startMs);
    // For example, 90000 ms passed gives 30000 ms until the next minute.
    return static_cast<int>(MinuteMs - passed % MinuteMs);
}

} // namespace kvalitor
