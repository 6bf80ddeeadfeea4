// The self-inverse scrambling of texts kept in exam files and of the passwords: the bytes in
// reverse order, each complemented except 0xFF. Applying it twice gives the text back.
#pragma once

#include <string>
#include <string_view>

namespace kvalitor {

std::string Scramble(std::string_view text);
// The same on the text in its place.
void ScrambleInPlace(std::string& text);

} // namespace kvalitor
