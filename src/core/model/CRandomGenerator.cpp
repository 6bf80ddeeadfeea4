/*
 * Seeds the generator from the clock's calendar seconds, only when a clock is set.
 */
#include "core/model/CRandomGenerator.h"

#include "core/shell/Clock.h"

namespace kvalitor {

void CRandomGenerator::SeedFromClock() {
    if (clock)
        SeedRandom(static_cast<std::uint32_t>(clock->CalendarSeconds()));
}

} // namespace kvalitor
