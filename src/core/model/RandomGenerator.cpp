/*
 * Seeds the generator from the clock's calendar seconds, from a set seed source, or from
 * std::random_device, falling back to steady-clock ticks should the device throw.
 */
#include "core/model/RandomGenerator.h"

#include <chrono>
#include <exception>
#include <random>

#include "core/shell/Clock.h"

namespace kvalitor {

void RandomGenerator::SeedFromClock() {
    if (clock)
        SeedRandom(static_cast<std::uint32_t>(clock->CalendarSeconds()));
}

void RandomGenerator::SeedFromEntropy() {
    if (seedSource) {
        SeedRandom(seedSource());
        return;
    }
    try {
        std::random_device device;
        SeedRandom(device());
    } catch (const std::exception&) {
        // XORing the high half of the tick count into the low half lets all 64 bits shape the
        // 32-bit seed.
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        SeedRandom(static_cast<std::uint32_t>(ticks) ^
                   static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) >> 32));
    }
}

} // namespace kvalitor
