// The program-wide pseudo-random generator: the classic run-time library rule
// (state * 214013 + 2531011, 15-bit result), so cutting and mixing draw exactly as the program
// always has. One state for the whole run, 1 at start-up.
#pragma once

#include <cstdint>

namespace kvalitor {

class Clock;

class RandomGenerator {
public:
    RandomGenerator() = default;
    explicit RandomGenerator(const Clock* clock) : clock(clock) {}

    void SeedRandom(std::uint32_t seed) { state = seed; }
    // 0 .. 32767.
    int NextRandom() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFFu);
    }
    // Seeds with the current calendar time in whole seconds (truncated to 32 bits); does
    // nothing without a clock.
    void SeedFromClock();

    std::uint32_t State() const { return state; }
    void SetClock(const Clock* c) { clock = c; }

private:
    std::uint32_t state = 1;
    const Clock* clock = nullptr;
};

} // namespace kvalitor
