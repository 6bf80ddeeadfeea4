// Time as core sees it: calendar seconds for seeding, the local date for reports, and a
// monotonic count of milliseconds that no change of the calendar time moves (an attempt's
// minutes).
#pragma once

#include <cstdint>

namespace kvalitor {

struct LocalDate {
    int day = 1;
    int month = 1;
    int year = 1970;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t CalendarSeconds() const = 0;
    virtual LocalDate Today() const = 0;
    virtual std::int64_t MonotonicMilliseconds() const = 0;
};

// The real clock of the machine.
class SystemClock : public Clock {
public:
    std::int64_t CalendarSeconds() const override;
    LocalDate Today() const override;
    std::int64_t MonotonicMilliseconds() const override;
};

} // namespace kvalitor
