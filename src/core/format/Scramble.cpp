#include "core/format/Scramble.h"

#include <algorithm>

namespace kvalitor {

namespace {

char Complement(char c) {
    const auto u = static_cast<unsigned char>(c);
    return static_cast<char>(u == 0xFF ? u : static_cast<unsigned char>(~u));
}

} // namespace

std::string Scramble(std::string_view text) {
    std::string result(text);
    ScrambleInPlace(result);
    return result;
}

void ScrambleInPlace(std::string& text) {
    std::reverse(text.begin(), text.end());
    for (char& c : text)
        c = Complement(c);
}

} // namespace kvalitor
