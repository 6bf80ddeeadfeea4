/*
 * Runs FitColumnWidths over a table of cases and checks each result three ways: the exact expected
 * widths, no column narrower than its least width, and a total that fits the given width.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/exam/ColumnFit.h"

using namespace kvalitor;

TEST(ColumnFit, ColumnsShareTheWidthAndKeepWhatTheirContentsNeed) {
    using Widths = std::vector<int>;
    // One case holds the widths asked for, the least width each column's contents need (a shorter
    // or empty list leaves the rest at zero), the width to share, and the widths expected back.
    struct Case {
        const char* name;
        Widths wanted;
        Widths least;
        int width;
        Widths fitted;
    } cases[] = {
        {"room enough", {100, 200}, {50, 50}, 400, {100, 200}},
        {"a column needs more than asked", {100, 200}, {150, 50}, 400, {150, 200}},
        {"scaled down together", {225, 450, 200, 200, 200}, {}, 638, {112, 225, 100, 100, 101}},
        {"the last one keeps its contents",
         {225, 450, 200, 200, 200},
         {0, 0, 0, 0, 150},
         638,
         {102, 204, 90, 92, 150}},
        {"the least widths alone are wider", {100, 100}, {300, 300}, 400, {300, 300}},
        {"the name takes the rest", {600, 60, 80, 120}, {40, 60, 80, 120}, 600, {340, 60, 80, 120}},
    };
    // In "scaled down together" the expected widths add up to exactly 638: 112+225+100+100+101.
    for (const Case& c : cases) {
        const Widths fitted = FitColumnWidths(c.wanted, c.least, c.width);
        EXPECT_EQ(fitted, c.fitted) << c.name;
        int sum = 0;
        int leastSum = 0;
        for (std::size_t k = 0; k < fitted.size(); ++k) {
            sum += fitted[k];
            const int least = k < c.least.size() ? c.least[k] : 0;
            leastSum += least;
            EXPECT_GE(fitted[k], least) << c.name;
        }
        // Within the list, unless the contents alone are wider than it.
        EXPECT_LE(sum, std::max(c.width, leastSum)) << c.name;
    }
}
