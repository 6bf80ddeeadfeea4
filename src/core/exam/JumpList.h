// What the Jump dialog shows: one row per question and the chosen view of the list.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kvalitor {

// Image indexes of the Jump list (icons 158, 159, 161, 165 in this order).
enum JumpImage { JumpNone = 0, JumpRememberedAnswered = 1, JumpAnswered = 2, JumpRemembered = 3 };

// Views of the list, in the order of the drop-down items.
enum JumpViewKind { JumpLargeIcons = 0, JumpSmallIcons = 1, JumpListView = 2, JumpDetails = 3 };

struct JumpRow {
    int image = JumpNone;
    std::string question; // "  Question: " + number
    std::string state;    // "Modify", "Answered", "Indefinite", maybe + ", Remember"
    std::string type;     // "Single" or "More than one"
    std::string count;    // number of answers
    std::string level;
};

class JumpList {
public:
    std::vector<JumpRow> rows;
    // The view in use; starts as the document's jumpView and is given back to it.
    int jumpView = JumpListView;

    // A drop-down item was chosen (-1 = none): "Large Icons" 0, "Small Icons" 1, "List" 2,
    // "Details" 3; no selection shows the list view.
    void SelectView(int item) { jumpView = (item >= 0 && item <= 3) ? item : JumpListView; }

    // Column widths for a list of the given client width: Question, State, Type, Count, Level.
    static std::array<int, 5> ColumnWidths(int w) {
        return {w / 4, (2 * w) / 4, (2 * w) / 9, (2 * w) / 9, (2 * w) / 9};
    }
};

} // namespace kvalitor
