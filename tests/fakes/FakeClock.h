// A clock a test sets by hand.
#pragma once

#include "core/shell/Clock.h"

namespace kvalitor::fakes {

// Every value is a public field that a test sets directly.
class FakeClock : public Clock {
public:
    std::int64_t seconds = 1'700'000'000;
    LocalDate date{16, 12, 2026};
    std::int64_t monotonicMs = 0;
    std::int64_t CalendarSeconds() const override { return seconds; }
    LocalDate Today() const override { return date; }
    std::int64_t MonotonicMilliseconds() const override { return monotonicMs; }
    // Both clocks move together while the date stays as set: 90 seconds adds 90 to seconds and
    // 90000 to monotonicMs.
    void AdvanceSeconds(std::int64_t s) {
        seconds += s;
        monotonicMs += s * 1000;
    }
};

} // namespace kvalitor::fakes
