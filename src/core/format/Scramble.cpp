#include "core/format/Scramble.h"

namespace kvalitor {

std::string Scramble(std::string_view text) {
    std::string result(text.size(), '\0');
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        result[n - 1 - i] = static_cast<char>(c == 0xFF ? c : static_cast<unsigned char>(~c));
    }
    return result;
}

} // namespace kvalitor
