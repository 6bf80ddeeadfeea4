/*
 * Reads the machine's clocks: calendar seconds and the local date come from std::time, and
 * milliseconds come from the steady clock.
 */
#include "core/shell/Clock.h"

#include <chrono>
#include <ctime>

namespace kvalitor {

std::int64_t SystemClock::CalendarSeconds() const {
    return static_cast<std::int64_t>(std::time(nullptr));
}

LocalDate SystemClock::Today() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // tm_mon counts from 0 and tm_year from 1900, so both are shifted into a plain month and year.
    return {local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

std::int64_t SystemClock::MonotonicMilliseconds() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

} // namespace kvalitor
