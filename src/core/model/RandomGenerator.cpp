#include "core/model/RandomGenerator.h"

#include "core/shell/Clock.h"

namespace kvalitor {

void RandomGenerator::SeedFromClock() {
    if (clock)
        SeedRandom(static_cast<std::uint32_t>(clock->CalendarSeconds()));
}

} // namespace kvalitor
