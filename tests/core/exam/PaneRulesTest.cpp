/*
 * Checks the pure rules behind the question pane: which view a document mode and result state
 * select, which question each view shows, and the pixel geometry of lines, rows, pictures, the
 * result message and the pop-up text editor. Most tests call free functions with literal numbers
 * and compare them with rectangles and points worked out by hand, so each expectation is also a
 * worked example of the rule. Only the QuestionToShow test needs a document, built through PaneDoc
 * on a test session, because that rule can append a question. The help-topic table is checked with
 * sampled ids, including ids that fall through to topic 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/exam/PaneRules.h"
#include "core/model/ExamDocument.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "fakes/FakeClock.h"
#include "fakes/TestSession.h"

using namespace kvalitor;

namespace {

// A cleared document with one question per entry of `answers` (texts, the first one true).
struct PaneDoc {
    fakes::TestSession program;
    // Points into the session's own document, so questions added here are the ones the pane rules
    // read.
    ExamDocument* doc = &program.Doc();

    // Appends the question at the document's end and gives it one answer per text, in order;
    // SetAnswerText takes the text first and the answer index second.
    Question& Add(const std::vector<std::string>& answers) {
        Question& q = *doc->AddQuestion();
        for (std::size_t k = 0; k < answers.size(); ++k) {
            q.AddAnswer();
            q.SetAnswerText(answers[k], static_cast<int>(k));
        }
        q.SetAnswerTrue(1, 0);
        return q;
    }
};

} // namespace

// Modify gives the editing view and Idle the result view with either result state; only the exam
// mode looks at the state, turning to review once the result has Ended.
TEST(QuestionPane, ViewFollowsModeAndResultState) {
    struct Case {
        DocumentMode mode;
        ResultState resultState;
        PaneView view;
    };
    using M = DocumentMode;
    using R = ResultState;
    for (const Case& c :
         {Case{M::Modify, R::None, PaneView::Editing}, Case{M::Exam, R::None, PaneView::Exam},
          Case{M::Exam, R::Ended, PaneView::Review}, Case{M::Idle, R::None, PaneView::Result},
          Case{M::Idle, R::Ended, PaneView::Result}, Case{M::Modify, R::Ended, PaneView::Editing}})
        EXPECT_EQ(PaneViewFor(c.mode, c.resultState), c.view)
            << WordMessage(ModeWord(c.mode)) << " "
            << (c.resultState == R::Ended ? "ended" : "none");
}

TEST(QuestionPane, EditingAppendsTheQuestionJustPastTheEndOnlyThere) {
    PaneDoc d;
    ExamDocument& doc = *d.doc;
    d.Add({"a", "b"});

    // Index 1 equals the question count, one past the end: the exam and review views show nothing
    // there and append nothing.
    doc.currentQuestion = 1;
    EXPECT_EQ(QuestionToShow(doc, PaneView::Exam), nullptr);
    EXPECT_EQ(QuestionToShow(doc, PaneView::Review), nullptr);
    EXPECT_EQ(doc.GetQuestionCount(), 1);

    // Only the editing view appends: it creates a question with no answers at that index and
    // returns it, so the count goes from 1 to 2.
    Question* added = QuestionToShow(doc, PaneView::Editing);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(doc.GetQuestionCount(), 2);
    EXPECT_EQ(added, doc.GetQuestion(1));
    EXPECT_EQ(added->GetAnswerCount(), 0);

    // Further out, before the start or several past the end, even the editing view gives null.
    for (int current : {-1, 5}) {
        doc.currentQuestion = current;
        EXPECT_EQ(QuestionToShow(doc, PaneView::Editing), nullptr) << current;
    }
    doc.currentQuestion = 0;
    // The result view shows no question even at a valid index, while the exam view returns the
    // stored one without appending.
    EXPECT_EQ(QuestionToShow(doc, PaneView::Result), nullptr);
    EXPECT_EQ(QuestionToShow(doc, PaneView::Exam), doc.GetQuestion(0));
    EXPECT_EQ(doc.GetQuestionCount(), 2);
}

// Traced: the lead box sits at the origin, 15x13; the text starts 30 further right (60) and is 600
// - 60 = 540 wide; both 80x25 buttons sit at the text's bottom (30 + 40 = 70), the right one
// ending at 585, 15 short of the text's right edge 600, the left one ending 15 before it (410 + 80
// = 490); end is the right button's bottom-right corner (585, 95).
TEST(QuestionPane, LineHasItsButtonsUnderTheRightEndOfTheText) {
    const LineLayout line = LayoutLine(30, 30, 600, 40);
    EXPECT_EQ(line.lead, (PaneRect{30, 30, 15, 13}));
    EXPECT_EQ(line.text, (PaneRect{60, 30, 540, 40}));
    EXPECT_EQ(line.left, (PaneRect{410, 70, 80, 25}));
    EXPECT_EQ(line.right, (PaneRect{505, 70, 80, 25}));
    EXPECT_EQ(line.end, (PanePoint{585, 95}));
}

// Row 0 lies 60 below the given top (95 + 60 = 155); rows 1 and 7 both give 200 + 30 = 230, so
// here the index only tells the first row from the rest.
TEST(QuestionPane, RowsStartSixtyBelowTheHeaderAndFollowThirtyApart) {
    EXPECT_EQ(RowTop(95, 0), 155);
    EXPECT_EQ(RowTop(200, 1), 230);
    EXPECT_EQ(RowTop(200, 7), 230);
}

// The expected widths fit two thirds of the screen minus 20 at the start (1920 gives 1260, 1000
// gives 646), and later the larger of the client width and a third of the screen, minus 60: 1000
// gives 940, 500 and 640 both give 640 - 60 = 580, and an empty client on an 800 screen gives 266
// - 60 = 206.
TEST(QuestionPane, LayoutWidthNeverBelowAThirdOfTheScreen) {
    EXPECT_EQ(InitialLayoutWidth(1920), 1260);
    EXPECT_EQ(InitialLayoutWidth(1000), 646);
    struct Case {
        int client;
        int screen;
        int width;
    };
    for (const Case& c :
         {Case{1000, 1920, 940}, Case{500, 1920, 580}, Case{640, 1920, 580}, Case{0, 800, 206}})
        EXPECT_EQ(LayoutWidthFor(c.client, c.screen), c.width) << c.client << " " << c.screen;
}

// The top is the free height, pane minus message, divided by 3 after checking and by 2 otherwise:
// (600 - 90) / 3 = 170 and (600 - 90) / 2 = 255.
TEST(QuestionPane, ResultMessageSitsAtAThirdAfterCheckingAndAtHalfOtherwise) {
    EXPECT_EQ(ResultMessageTop(600, 90, ResultState::Ended), 170);
    EXPECT_EQ(ResultMessageTop(600, 90, ResultState::None), 255);
    // A message higher than the pane starts above its top edge, as the rule gives.
    EXPECT_EQ(ResultMessageTop(100, 400, ResultState::None), -150);
}

// The picture's top is 60 below the header (95 gives 155); a narrower picture is centred at (600 -
// 200) / 2 = 200, while one as wide as the pane or wider starts at the margin 30 and keeps its own
// size, even 900x700.
TEST(QuestionPane, PictureIsCentredWhenNarrowerAndAtTheMarginOtherwise) {
    EXPECT_EQ(PicturePlace(600, 95, 200, 50), (PaneRect{200, 155, 200, 50}));
    EXPECT_EQ(PicturePlace(600, 95, 600, 50), (PaneRect{30, 155, 600, 50}));
    EXPECT_EQ(PicturePlace(600, 95, 900, 700), (PaneRect{30, 155, 900, 700}));
}

// The editor's whole frame, title bar included, goes below the text or, near the window's
// bottom, above it: never over the text it edits.
TEST(QuestionPane, TheTextEditorsFrameSitsBelowTheTextOrAboveItNeverOverIt) {
    const PaneRect text{100, 500, 300, 20}; // bottom at 520
    // The checks below read these margins as left 2, top 24 and bottom 4, and the returned point
    // is the client's corner inside the frame.
    const FrameMargins frame{2, 24, 3, 4};
    const int client = 100; // the frame is 128 high
    // Below the text the client starts at 520 + 24 = 544 and the frame ends at 648, so a window
    // bottom of 648 still fits while 647 sends the frame above: 500 - 4 - 100 = 396, with its last
    // row ending at the text's top. With no margins 620 is needed, so 600 sends it above, to 500 -
    // 100 = 400.
    const struct {
        const char* name;
        int windowBottom;
        FrameMargins frame;
        PanePoint place;
    } cases[] = {
        {"room below", 1000, frame, {102, 544}},
        {"just room below", 520 + 128, frame, {102, 544}},
        {"one pixel short", 520 + 127, frame, {102, 396}},
        {"no frame", 600, {}, {100, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PanePoint p = TextEditorPlace(text, client, c.frame, c.windowBottom);
        EXPECT_EQ(p, c.place);
        const int frameTop = p.y - c.frame.top;
        const int frameBottom = p.y + client + c.frame.bottom; // one past the last row
        // The frame must end at or before the text's top or start at or after its bottom, so it
        // never overlaps the text on whichever side was chosen.
        EXPECT_TRUE(frameTop >= text.y + text.height || frameBottom <= text.y);
        EXPECT_EQ(p.x - c.frame.left, text.x);
    }
}

TEST(QuestionPane, TextBoxHeightAndThePiecesBeforeLineFeeds) {
    EXPECT_EQ(TextBoxHeight(3, 14, 2), 52);
    EXPECT_EQ(TextBoxHeight(1, 14, 0), 14);
    using Pieces = std::vector<std::string_view>;
    // Each piece is the text before a line feed, empty ones included; the text after the last line
    // feed is dropped, so a string without one yields no pieces.
    EXPECT_EQ(PiecesBeforeLineFeeds("a\nbc\n\nd"), (Pieces{"a", "bc", ""}));
    EXPECT_EQ(PiecesBeforeLineFeeds("x\n"), (Pieces{"x"}));
    EXPECT_EQ(PiecesBeforeLineFeeds("no break"), Pieces{});
}

// Sampled ids map to fixed topics; 12000 and 12006 share one, while 12007 just past them, 1020
// between mapped ids and 0 all fall back to topic 0.
TEST(QuestionPane, ContextHelpTopics) {
    struct Case {
        int id;
        int topic;
    };
    for (const Case& c : {Case{1019, 20}, Case{1021, 22}, Case{1092, 23}, Case{1024, 26},
                          Case{12000, 27}, Case{12006, 27}, Case{12007, 0}, Case{13003, 28},
                          Case{14006, 29}, Case{1020, 0}, Case{0, 0}})
        EXPECT_EQ(ContextHelpTopic(c.id), c.topic) << c.id;
}
