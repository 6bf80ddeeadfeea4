// The program-wide pseudo-random generator: the classic run-time library rule
// (state * 214013 + 2531011, 15-bit result). Each attempt seeds it once from the operating
// system's entropy, so candidates who start in the same second draw different questions and
// nobody can tell the draw from the time an attempt began. One state for the whole run, 1 at
// start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace kvalitor {

class Clock;

class RandomGenerator {
public:
    // Where SeedFromEntropy takes its seed.
    using SeedSource = std::function<std::uint32_t()>;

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
    // Seeds from the seed source: std::random_device unless one is set; the clock mixed with
    // the process's own counter should the system have no entropy to give.
    void SeedFromEntropy();
    // Replaces the seed source (a test sets its own); an empty one restores the default.
    void SetSeedSource(SeedSource source) { seedSource = std::move(source); }

    std::uint32_t State() const { return state; }
    void SetClock(const Clock* c) { clock = c; }

private:
    std::uint32_t state = 1;
    const Clock* clock = nullptr;
    SeedSource seedSource;
};

} // namespace kvalitor
