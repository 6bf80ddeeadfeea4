// Time as core sees it: calendar seconds for seeding, the local date for reports.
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
};

// The real clock of the machine.
class SystemClock : public Clock {
public:
    std::int64_t CalendarSeconds() const override;
    LocalDate Today() const override;
};

} // namespace kvalitor
