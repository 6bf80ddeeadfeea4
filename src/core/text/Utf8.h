// The shape of UTF-8 text, for code that walks it a character at a time.
#pragma once

#include <cstddef>
#include <string_view>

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

// The longest start of `text` of at most `maxBytes` bytes that does not cut a character.
inline std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // Step back over the continuation bytes of the character the bound falls in.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace kvalitor
