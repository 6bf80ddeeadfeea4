// The rules of the question pane that need no pixels of their own: which view shows for the
// document's state, which question it shows, and the layout arithmetic of its lines and rows.
// The GUI measures texts and moves widgets; every number and decision comes from here. What an
// edit does to the question is the question editor's (QuestionEditor.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/model/DocumentState.h"

namespace kvalitor {

class Question;
class ExamDocument;

// What the pane shows. Review is the exam view while the mistakes of a finished attempt are
// looked at again: the question in the mistakes font, the marks shown but disabled.
enum class PaneView { Result, Editing, Exam, Review };

// Modify: editing; exam: the exam view (review once the attempt has a result); idle: the result.
PaneView PaneViewFor(DocumentMode mode, ResultState resultState);
inline bool IsExamView(PaneView view) {
    return view == PaneView::Exam || view == PaneView::Review;
}

// The question the pane shows, or none. The editing view appends a question when the current
// index is just past the last one, so that the question shown always exists; the exam views
// show only a question in range; the result view shows none.
Question* QuestionToShow(ExamDocument& doc, PaneView view);

// --- Layout, in pixels. ---
namespace panelayout {
constexpr int Margin = 30;    // left edge, top, and the base of every gap
constexpr int LeadWidth = 15; // the switch or a row's mark
constexpr int LeadHeight = 13;
constexpr int ButtonWidth = 80; // the buttons under a text
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 15;   // between the two buttons under a text
constexpr int FirstRowGap = 60; // before the first answer row
constexpr int RowGap = 30;      // before each further row
constexpr int PictureGap = 60;  // above the picture of the exam view
} // namespace panelayout

struct PaneRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PaneRect&, const PaneRect&) = default;
};

struct PanePoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PanePoint&, const PanePoint&) = default;
};

// One line of the pane: a lead box at (x, y), the text beside it, and one or two buttons under
// the text's right end. `right` sits in the same place whether or not there is a `left`.
struct LineLayout {
    PaneRect lead;
    PaneRect text;
    PaneRect left;
    PaneRect right;
    PanePoint end; // the cursor after the line
};
// The text is layoutWidth - 60 wide; `textHeight` is its measured height at that width.
LineLayout LayoutLine(int x, int y, int layoutWidth, int textHeight);
// The width a text of the pane is measured and shown at.
inline int TextWidth(int layoutWidth) {
    return layoutWidth - 2 * panelayout::Margin;
}

// The top of answer row k, the cursor being at `cursorY`.
int RowTop(int cursorY, int k);

// The layout width before the first resize, and after a resize to `clientWidth`: a pane
// narrower than a third of the screen lays out as if it were that wide.
int InitialLayoutWidth(int screenWidth);
int LayoutWidthFor(int clientWidth, int screenWidth);

// The result message's top: at a third of the free height once an attempt has been checked
// (resultState -2, the report follows below it), at half of it otherwise.
int ResultMessageTop(int clientHeight, int messageHeight, ResultState resultState);

// Where the exam view shows a w x h picture below the cursor: centred when narrower than the
// layout width, at the margin otherwise.
PaneRect PicturePlace(int layoutWidth, int cursorY, int w, int h);

// The frame a window manager draws around a window's client area (the title bar is most of
// `top`), in pixels.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

// Where the text editor puts its client area (screen pixels) to edit `text`: its frame's top-left
// corner at the text's left edge just below the text; when the frame would then reach below
// `windowBottom`, its frame's bottom edge on the text's top edge instead. The frame counts on
// both sides: a client area placed where the frame should go lays the title bar over the text.
PanePoint TextEditorPlace(const PaneRect& text, int clientHeight, const FrameMargins& frame,
                          int windowBottom);

// The height of a text box of `lines` lines.
int TextBoxHeight(int lines, int lineHeight, int externalLeading);
// The pieces of `text` that a line feed follows, without the line feeds; what follows the last
// line feed is not one of them. The result view gives each of them room of its own.
std::vector<std::string_view> PiecesBeforeLineFeeds(std::string_view text);

// The help topic of a control of the pane (first entry found), or 0.
int ContextHelpTopic(int controlId);

} // namespace kvalitor
