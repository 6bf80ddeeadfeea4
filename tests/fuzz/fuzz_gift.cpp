// Any bytes through the GIFT question reader and back through its writer.
#include <cstddef>
#include <cstdint>

#include "InterchangeFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzInterchange(kvalitor::InterchangeFormat::Gift,
                           std::string_view(reinterpret_cast<const char*>(data), size));
}
