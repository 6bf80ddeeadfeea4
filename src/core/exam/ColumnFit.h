// Column widths of a list that must show every column: the widths a list asks for are scaled
// down together until they fit its width, but a column never gets less than its contents need,
// so nothing is cut off while there is room.
#pragma once

#include <vector>

namespace kvalitor {

// `wanted` and `least` by column (a missing least counts as 0). The result sums to at most
// `width` (exactly `width` when the wanted widths are wider), unless the least widths alone
// are wider: then every column gets its least and the list scrolls.
std::vector<int> FitColumnWidths(const std::vector<int>& wanted, const std::vector<int>& least,
                                 int width);

} // namespace kvalitor
