/*
 * Tracks how much of an attempt's time limit has been used. A stored minute is 1-based: 0 means
 * nothing stored, and n means n−1 whole minutes used. AttemptClock adds up monotonic milliseconds
 * between readings. Under the WallClock rule, a calendar lead of more than 5 s replaces that
 * amount, so time spent suspended is counted. ResumedUsedMs rebuilds the used time after a
 * restart, and its result is what Start takes. UsedMs counts time only between Start and Stop.
 */
#include "core/session/AttemptClock.h"

#include <algorithm>
#include <limits>

#include "core/shell/Clock.h"

namespace kvalitor {

// Stored 3 gives 2 used minutes; 0 or a negative value gives 0.
int MinutesUsed(int stored) {
    return stored > 0 ? stored - 1 : 0;
}

int MinutesLeft(int limit, int stored) {
    return std::max(0, limit - MinutesUsed(stored));
}

bool TimeIsUp(int limit, int stored) {
    return MinutesUsed(stored) >= limit;
}

// 0 to 59 999 ms gives 1, and 60 000 ms gives 2; negative input counts as 0, and the result is
// clamped to int's maximum.
int StoredMinuteAt(std::int64_t usedMs) {
    const std::int64_t minute = 1 + std::max<std::int64_t>(0, usedMs) / MinuteMs;
    return static_cast<int>(std::min<std::int64_t>(minute, std::numeric_limits<int>::max()));
}

// Takes the largest of the stored minute and the last used ms. Under WallClock it also considers
// the last used ms plus the calendar time since then: 120 000 ms written at second 1000, resumed
// at 1030, gives 150 000.
std::int64_t ResumedUsedMs(const AttemptTimeFacts& facts, std::int64_t nowSeconds,
                           AttemptClockRule rule) {
    std::int64_t used = std::int64_t{MinutesUsed(facts.storedMinute)} * MinuteMs;
    if (facts.lastUsedMs)
        used = std::max(used, *facts.lastUsedMs);
    if (rule == AttemptClockRule::WhileOpen)
        return used;
    // A calendar behind the times written down counts nothing: it gives no time back.
    if (facts.lastUsedMs && facts.lastAtSeconds && nowSeconds > *facts.lastAtSeconds)
        used = std::max(used, *facts.lastUsedMs + (nowSeconds - *facts.lastAtSeconds) * 1000);
    if (facts.startedSeconds > 0 && nowSeconds > facts.startedSeconds)
        used = std::max(used, (nowSeconds - facts.startedSeconds) * 1000);
    return used;
}

AttemptClock::AttemptClock(const Clock& c) : clock(&c) {}

void AttemptClock::Start(std::int64_t used, AttemptClockRule r) {
    running = true;
    rule = r;
    usedMs = std::max<std::int64_t>(0, used);
    monotonicMs = clock->MonotonicMilliseconds();
    calendarSeconds = clock->CalendarSeconds();
}

void AttemptClock::Stop() {
    if (running)
        UsedMs();
    running = false;
}

// Each call folds the elapsed time into usedMs and moves both reading points forward, so repeated
// calls never count the same interval twice.
std::int64_t AttemptClock::UsedMs() {
    if (!running)
        return usedMs;
    const std::int64_t monotonicNow = clock->MonotonicMilliseconds();
    const std::int64_t calendarNow = clock->CalendarSeconds();
    std::int64_t passed = std::max<std::int64_t>(0, monotonicNow - monotonicMs);
    // The calendar counts in whole seconds: only a lead of more than a few of them is a
    // suspended machine rather than the rounding of two readings.
    constexpr std::int64_t SuspendLeadMs = 5000;
    const std::int64_t calendarPassed = (calendarNow - calendarSeconds) * 1000;
    if (rule == AttemptClockRule::WallClock && calendarPassed > passed + SuspendLeadMs)
        passed = calendarPassed;
    usedMs += passed;
    monotonicMs = monotonicNow;
    calendarSeconds = calendarNow;
    return usedMs;
}

int AttemptClock::Minute() {
    return StoredMinuteAt(UsedMs());
}

int AttemptClock::MillisecondsToNextMinute() {
    if (!running)
        return MinuteMs;
    // For example, 61 500 ms used leaves 58 500 ms to the next minute.
    return static_cast<int>(MinuteMs - UsedMs() % MinuteMs);
}

} // namespace kvalitor
