#include "core/exam/ColumnFit.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace kvalitor {

std::vector<int> FitColumnWidths(const std::vector<int>& wanted, const std::vector<int>& least,
                                 int width) {
    const std::size_t n = wanted.size();
    std::vector<int> floor(n, 0);
    std::vector<int> result(n, 0);
    for (std::size_t c = 0; c < n; ++c) {
        floor[c] = std::max(0, c < least.size() ? least[c] : 0);
        result[c] = std::max(wanted[c], floor[c]);
    }
    if (std::accumulate(result.begin(), result.end(), 0LL) <= width)
        return result;
    // Columns held at their least width leave the rest to the others, which share it in the
    // proportions asked for; holding one may push another under its least, so repeat.
    std::vector<bool> held(n, false);
    for (bool again = true; again;) {
        again = false;
        long long free = width;
        long long share = 0;
        for (std::size_t c = 0; c < n; ++c) {
            if (held[c])
                free -= floor[c];
            else
                share += std::max(0, wanted[c]);
        }
        for (std::size_t c = 0; c < n; ++c) {
            if (held[c]) {
                result[c] = floor[c];
                continue;
            }
            const long long scaled =
                share > 0 && free > 0 ? free * std::max(0, wanted[c]) / share : 0;
            result[c] = static_cast<int>(scaled);
            if (result[c] < floor[c]) {
                held[c] = true;
                again = true;
            }
        }
    }
    // What integer division left over goes to the last column that is not held.
    const long long used = std::accumulate(result.begin(), result.end(), 0LL);
    for (std::size_t c = n; c-- > 0;) {
        if (!held[c] && used < width) {
            result[c] += static_cast<int>(width - used);
            break;
        }
    }
    return result;
}

} // namespace kvalitor
