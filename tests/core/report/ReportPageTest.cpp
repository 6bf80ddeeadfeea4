/*
 * Tests the printed score report. LayoutReportPage turns a finished attempt into an ordered list
 * of TextRun items, each with a step, text, font, alignment, position and size, measured by a
 * PageMeasure passed in. FixedPitch makes every size follow from text length and font height
 * alone, so expected positions can be worked out by hand. FillFinished fills in the document and
 * style fonts and ends the attempt, and Layout runs the layout on a fixed date. The tests cover
 * exact runs, shifts with page width, the grade on the score line, when the page stays empty, the
 * mistakes font and the PDF name.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/exam/AttemptState.h"
#include "core/report/ReportPage.h"
#include "fakes/TestSession.h"

using namespace kvalitor;

namespace {

// Every character is half the font's height wide; a line is 6/5 of the height high.
class FixedPitch : public PageMeasure {
public:
    // Heights are negative in the fonts, hence abs. Example: "Organization:  Org" has 18
    // characters at height -30, giving 18*30/2 = 270 wide and 30*6/5 = 36 high, as in the first
    // expected run.
    TextExtent Measure(const PageFont& font, const std::string& text) const override {
        const int h = std::abs(font.height);
        return {static_cast<int>(text.size()) * h / 2, h * 6 / 5};
    }
};

// A finished attempt of the newer layout, its result shown.
void FillFinished(fakes::TestSession& s) {
    ExamDocument& doc = s.Doc();
    doc.organization = "Org";
    doc.address = "Street 1";
    doc.ownerPhone = "123";
    doc.email = "a@b.c";
    doc.examiner = "Dr. X";
    doc.firstName = "Ann";
    doc.lastName = "Lind";
    doc.group = "G-7";
    doc.phone = "5551234";
    doc.examName = "Physics";
    doc.levelsEvaluation = 1;
    doc.lastScore = 66;
    // Arial supplies the face of the heading, labels and footer. Courier New is the face the
    // mistakes review must switch to.
    s.session->GetStyle().questionFont.SetFaceName("Arial");
    s.session->GetStyle().mistakesFont.SetFaceName("Courier New");
    // EndAttempt comes after all fields are set, so the page lays out a finished attempt with
    // score 66.
    state::EndAttempt(doc);
}

// The date 5, 3, 2001 prints as "5/3/2001", and the default width of 2000 is the width the
// hand-worked positions assume.
std::vector<TextRun> Layout(fakes::TestSession& s, int pageWidth = 2000) {
    const ExamDocument& doc = s.Doc();
    return LayoutReportPage(doc, ReportHeadingFace(s.session->GetStyle(), doc),
                            LocalDate{5, 3, 2001}, pageWidth, FixedPitch());
}

TEST(ReportPage, EveryTextInOrderWithItsFontAndPlace) {
    fakes::TestSession s;
    FillFinished(s);
    const PageFont owner{"Times New Roman", -30, false, true};
    const PageFont heading{"Arial", -60, true, true};
    const PageFont label{"Arial", -40, true, false};
    const PageFont value{"Arial", -40, false, true};
    const PageFont footer{"Arial", -30, false, true};
    using enum RunAlignment;
    // Positions worked by hand from the page's rules with the fixed-pitch measure:
    // lines of 36 (height 30), 72 (60) and 48 (40) units.
    const std::vector<TextRun> expected = {
        {1, "Organization:  Org", owner, Left, 100, 41, 270, 36},
        {2, "Address:  Street 1", owner, Left, 100, 82, 270, 36},
        {3, "Phone:  123     E-mail:  a@b.c", owner, Left, 100, 123, 450, 36},
        {4, "Examination Score Report", heading, Centred, 640, 275, 720, 72},
        {5, "Candidate:  ", label, Left, 100, 545, 240, 48},
        {5, "Ann  Lind", value, Left, 370, 545, 180, 48},
        {6, "Group:  ", label, Left, 100, 613, 160, 48},
        {6, "G-7", value, Left, 290, 613, 60, 48},
        {7, "Phone:  ", label, Left, 100, 681, 160, 48},
        {7, "5551234", value, Left, 290, 681, 140, 48},
        {8, "Exam:  ", label, Left, 100, 809, 140, 48},
        {8, "Physics", value, Left, 270, 809, 140, 48},
        {9, "Date:  ", label, Left, 100, 877, 140, 48},
        {9, "5/3/2001", value, Left, 270, 877, 160, 48},
        {10, "Required Score:  50%     Answered:  66%     Grade:  4 (Middle)", label, Left, 100,
         1005, 1240, 48},
        {11, "Examiner:  Dr. X", label, Right, 1480, 1353, 320, 48},
        {12, "Kvalitorb", footer, Centred, 932, 1900, 135, 36},
    };
    // Runs are compared whole and in order, so an extra, missing or reordered run fails here.
    const std::vector<TextRun> runs = Layout(s);
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i], expected[i]) << "run " << i << ": " << runs[i].text;
}

TEST(ReportPage, CentredAndRightAlignedTextsFollowThePageWidth) {
    fakes::TestSession s;
    FillFinished(s);
    // A narrower printable width moves only the heading, the examiner and the footer.
    const std::vector<TextRun> wide = Layout(s, 2000);
    const std::vector<TextRun> narrow = Layout(s, 1900);
    ASSERT_EQ(wide.size(), narrow.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // Centred runs sit at (width - run width) / 2, e.g. the heading (24 characters at 60, so
        // 720 wide) at (2000-720)/2 = 640, and move by half the width change. Right-aligned runs
        // keep their right edge 200 short of the width (1480+320 = 1800) and move by all of it.
        const int shift = wide[i].alignment == RunAlignment::Centred ? 50
                          : wide[i].alignment == RunAlignment::Right ? 100
                                                                     : 0;
        EXPECT_EQ(wide[i].x - narrow[i].x, shift) << wide[i].text;
        EXPECT_EQ(wide[i].y, narrow[i].y) << wide[i].text;
    }
    // The fraction is dropped before scaling by ten: 203.9 gives 2030, not 2039.
    EXPECT_EQ(ReportPageWidth(200.0), 2000);
    EXPECT_EQ(ReportPageWidth(203.9), 2030);
    EXPECT_EQ(ReportPageWidth(0.0), 0);
}

TEST(ReportPage, ScoreLineCarriesTheGradeOfEachEvaluation) {
    struct Case {
        const char* name;
        bool levels;
        int score;
        const char* line;
    };
    // Without levels the required score is 70, so 65 fails. With levels it is 50: 95 is high, 60
    // middle, 55 low and 49 fails.
    const Case cases[] = {
        {"passed", false, 80, "Required Score:  70%     Answered:  80%     Grade:  5 (Hight)"},
        {"failed", false, 65, "Required Score:  70%     Answered:  65%     Grade:  2 (Failure)"},
        {"levels high", true, 95, "Required Score:  50%     Answered:  95%     Grade:  5 (Hight)"},
        {"levels middle", true, 60,
         "Required Score:  50%     Answered:  60%     Grade:  4 (Middle)"},
        {"levels low", true, 55, "Required Score:  50%     Answered:  55%     Grade:  3 (Low)"},
        {"levels failed", true, 49,
         "Required Score:  50%     Answered:  49%     Grade:  2 (Failure)"},
    };
    for (const Case& c : cases) {
        fakes::TestSession s;
        FillFinished(s);
        s.Doc().levelsEvaluation = c.levels ? 1 : 0;
        s.Doc().lastScore = c.score;
        const std::vector<TextRun> runs = Layout(s);
        // The score line is run 14 of 17, at step 10, as in the full layout above.
        ASSERT_EQ(runs.size(), 17u) << c.name;
        EXPECT_EQ(runs[14].step, 10) << c.name;
        EXPECT_EQ(runs[14].text, c.line) << c.name;
    }
}

TEST(ReportPage, StaysEmptyUnlessTheResultOfANewerExamIsShown) {
    fakes::TestSession before;
    // Before any attempt ends there is nothing to print, and Layout returns no runs.
    EXPECT_FALSE(ReportPageHasContent(before.Doc()));
    EXPECT_TRUE(Layout(before).empty());

    fakes::TestSession old;
    FillFinished(old);
    // On a finished attempt, setting successPercent alone is enough to leave the page empty.
    old.Doc().successPercent = 70;
    EXPECT_FALSE(ReportPageHasContent(old.Doc()));
    EXPECT_TRUE(Layout(old).empty());
}

TEST(ReportPage, TheMistakesReviewWritesInTheMistakesFace) {
    fakes::TestSession s;
    FillFinished(s);
    state::BeginReview(s.Doc());
    const std::vector<TextRun> runs = Layout(s);
    ASSERT_FALSE(runs.empty());
    // The owner lines, steps 1 to 3, keep Times New Roman; every later run takes the mistakes font
    // face during review.
    for (const TextRun& run : runs)
        EXPECT_EQ(run.font.faceName, run.step <= 3 ? "Times New Roman" : "Courier New") << run.text;
}

TEST(ReportPage, PdfIsOfferedUnderTheReportFileName) {
    fakes::TestSession s;
    // Without a last name the file is "Report.pdf"; with one, it is the last name plus ".pdf".
    EXPECT_EQ(ReportPdfFileName(s.Doc()), "Report.pdf");
    s.Doc().lastName = "Lind";
    EXPECT_EQ(ReportPdfFileName(s.Doc()), "Lind.pdf");
}

} // namespace
