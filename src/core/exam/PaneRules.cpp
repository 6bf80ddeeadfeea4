/*
 * Maps the document's mode and result state to the view the pane shows, picks the question that
 * view shows, and does the pane's pixel arithmetic from the panelayout constants. Every function
 * here is a pure computation of its arguments except QuestionToShow, which can append a question
 * to the document.
 */
#include "core/exam/PaneRules.h"

#include <algorithm>

#include "core/model/ExamDocument.h"
#include "core/model/Question.h"
#include "core/shell/WindowIds.h"

namespace kvalitor {

using namespace panelayout;

PaneView PaneViewFor(DocumentMode mode, ResultState resultState) {
    switch (mode) {
    case DocumentMode::Modify:
        return PaneView::Editing;
    case DocumentMode::Exam:
        // An exam-mode document moves to the review view only once its result state is Ended; any
        // other result state keeps the live exam view.
        return resultState == ResultState::Ended ? PaneView::Review : PaneView::Exam;
    case DocumentMode::Idle:
        break;
    }
    return PaneView::Result;
}

Question* QuestionToShow(ExamDocument& doc, PaneView view) {
    const int current = doc.currentQuestion;
    if (current < 0)
        return nullptr;
    if (view == PaneView::Editing) {
        // Only an index exactly one past the last question appends; the appended question then
        // sits at `current`, where the GetQuestion call below finds it.
        if (current == doc.GetQuestionCount())
            doc.AddQuestion();
        return doc.GetQuestion(current);
    }
    if (IsExamView(view))
        return doc.GetQuestion(current);
    return nullptr;
}

LineLayout LayoutLine(int x, int y, int layoutWidth, int textHeight) {
    LineLayout line;
    line.lead = {x, y, LeadWidth, LeadHeight};
    const int textWidth = TextWidth(layoutWidth);
    // The text starts two lead widths right of x. With x 30 and layoutWidth 600 the text is at 60,
    // 540 wide, the buttons are at 410 and 505, and the end x is 585.
    const int textX = x + LeadWidth + LeadWidth;
    line.text = {textX, y, textWidth, textHeight};
    const int firstX = textX + textWidth - 2 * ButtonWidth - Margin;
    const int buttonsY = y + textHeight;
    line.left = {firstX, buttonsY, ButtonWidth, ButtonHeight};
    const int secondX = firstX + ButtonWidth + ButtonGap;
    line.right = {secondX, buttonsY, ButtonWidth, ButtonHeight};
    line.end = {secondX + ButtonWidth, buttonsY + ButtonHeight};
    return line;
}

int RowTop(int cursorY, int k) {
    return cursorY + (k == 0 ? FirstRowGap : RowGap);
}

int InitialLayoutWidth(int screenWidth) {
    return 2 * screenWidth / 3 - 20;
}

int LayoutWidthFor(int clientWidth, int screenWidth) {
    // A 500-wide client on a 1920 screen lays out at max(500, 640) - 60 = 580.
    return std::max(clientWidth, screenWidth / 3) - 2 * Margin;
}

int ResultMessageTop(int clientHeight, int messageHeight, ResultState resultState) {
    // With client 600 and message 120 the top is 480 / 3 = 160 once Ended, and 240 otherwise.
    return (clientHeight - messageHeight) / (resultState == ResultState::Ended ? 3 : 2);
}

PaneRect PicturePlace(int layoutWidth, int cursorY, int w, int h) {
    const int x = w < layoutWidth ? (layoutWidth - w) / 2 : Margin;
    return {x, cursorY + PictureGap, w, h};
}

PanePoint TextEditorPlace(const PaneRect& text, int clientHeight, const FrameMargins& frame,
                          int windowBottom) {
    const int x = text.x + frame.left;
    const int below = text.y + text.height + frame.top;
    // Text at y 100, 40 high, frame top 30 and bottom 8, client 60: the client goes at 170 when
    // 238 fits above windowBottom, otherwise at 100 - 8 - 60 = 32.
    if (below + clientHeight + frame.bottom <= windowBottom)
        return {x, below};
    return {x, text.y - frame.bottom - clientHeight};
}

int TextBoxHeight(int lines, int lineHeight, int externalLeading) {
    return lines * (lineHeight + externalLeading) + 2 * externalLeading;
}

std::vector<std::string_view> PiecesBeforeLineFeeds(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', start)) {
        // For a, LF, b, LF, c this yields a and b, and c is dropped; adjacent line feeds yield an
        // empty piece. The pieces view `text`, so it must outlive them.
        pieces.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    return pieces;
}

int ContextHelpTopic(int controlId) {
    struct Entry {
        int first;
        int last;
        int topic;
    };
    // In stored order; the first entry that holds the id wins. The rows' entries hold the first
    // seven rows.
    using namespace res;
    static constexpr Entry table[] = {
        {CtlResultMessage, CtlResultMessage, 20}, {CtlResultMessage, CtlResultMessage, 21},
        {CtlSeveralTrue, CtlSeveralTrue, 22},     {CtlQuestionText, CtlQuestionText, 23},
        {CtlShowPicture, CtlShowPicture, 24},     {CtlEditPicture, CtlEditPicture, 25},
        {CtlAddAnswer, CtlAddAnswer, 26},         {RowTextBase, RowTextBase + 6, 27},
        {RowMarkBase, RowMarkBase + 6, 28},       {RowDeleteBase, RowDeleteBase + 6, 29},
    };
    // Inclusive ranges scanned in table order; an id in no entry gets topic 0.
    for (const Entry& e : table)
        if (controlId >= e.first && controlId <= e.last)
            return e.topic;
    return 0;
}

} // namespace kvalitor
