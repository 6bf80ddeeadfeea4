// The shape of UTF-8 text, for code that walks it a character at a time.
#pragma once

#include <cstddef>

namespace kvalitor {

// The byte length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
inline std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace kvalitor
