/*
 * Tests the exam settings sheet's helpers: which pages it shows for the document's file layout,
 * and how each page's Fill function turns document values into box texts while its Apply function
 * parses, corrects and writes them back. The fixture resets the session defaults, starts editing
 * with BeginModify and clears the modified flag, so every Apply's effect on IsModified can be
 * seen. MakeOldLayout sets a success percent; the tests treat this as the older layout, which has
 * a percent pass mark and a maximum question count, whereas the newer layout marks by levels. The
 * table tests reset defaults for every row, so each row starts from the same stored values.
 */
#include "core/commands/ExamSettings.h"

#include <gtest/gtest.h>

#include "ExamFixture.h"
#include "core/exam/AttemptState.h"
#include "core/format/Scramble.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

class ExamSettingsTest : public ExamFixture {
protected:
    ExamSettingsTest() {
        session.ResetDefaults();
        state::BeginModify(*doc);
        doc->SetModifiedFlag(false);
    }
    // A nonzero successPercent selects the older layout in these tests; its 60 is also the value
    // an empty success box keeps.
    void MakeOldLayout() { doc->successPercent = 60; }
};

TEST_F(ExamSettingsTest, PagesFollowTheFileLayout) {
    using P = SettingsPage;
    // The newer layout shows five pages; the older one drops Evaluation and Owner.
    EXPECT_EQ(SettingsPages(*doc),
              (std::vector<P>{P::Style, P::Password, P::Public, P::Evaluation, P::Owner}));
    MakeOldLayout();
    EXPECT_EQ(SettingsPages(*doc), (std::vector<P>{P::Style, P::Password, P::Public}));
}

TEST_F(ExamSettingsTest, PublicPageFillsFromTheDocument) {
    doc->SetExamName("Algebra");
    doc->SetExamId("ALG-1");
    doc->SetTimeOutMinutes(45);
    doc->SetAutoSaveMinutes(7);
    PublicPageValues page = FillPublicPage(*doc);
    EXPECT_EQ(page.examName, "Algebra");
    EXPECT_EQ(page.examId, "ALG-1");
    EXPECT_EQ(page.timeOut, "45");
    EXPECT_EQ(page.autoSave, "7");
    // The newer layout sets its pass mark by levels: the box is off and empty.
    EXPECT_FALSE(page.successEnabled);
    EXPECT_EQ(page.success, "");
    // In the newer layout the maximum is shown empty, just as the pass mark is.
    EXPECT_EQ(page.maxQuestions, "");

    MakeOldLayout();
    doc->SetMaxQuestions(12);
    page = FillPublicPage(*doc);
    EXPECT_TRUE(page.successEnabled);
    EXPECT_EQ(page.success, "60");
    EXPECT_EQ(page.maxQuestions, "12");
}

// What is typed into the Public page and what the document holds after Apply.
struct PublicCase {
    const char* timeOut;
    const char* autoSave;
    const char* success;
    const char* maxQuestions;
    int storedTimeOut;
    int storedAutoSave;
    int storedSuccess;
    int storedMax;
};

TEST_F(ExamSettingsTest, PublicPageCorrectsOutOfRangeValuesSilently) {
    // Rows one and two trace the ranges: time-out 200→180 and 10→15, auto-save 3→5 and 31→30,
    // success 20→30 and 101→100, maximum 1→2 and 150→120. The last row shows leading zeros parsed
    // away, so "015" is 15.
    const PublicCase cases[] = {
        {"200", "3", "20", "1", 180, 5, 30, 2},    {"10", "31", "101", "150", 15, 30, 100, 120},
        {"90", "12", "75", "", 90, 12, 75, 0}, // an emptied maximum clears the one set before
        {"", "", "", "0", 60, 15, 60, 0},      // empty boxes keep the old values; the maximum is 0
        {"015", "05", "050", "002", 15, 5, 50, 2},
    };
    for (const PublicCase& c : cases) {
        SCOPED_TRACE(std::string(c.timeOut) + "/" + c.autoSave + "/" + c.success + "/" +
                     c.maxQuestions);
        session.ResetDefaults();
        MakeOldLayout();
        // A maximum of 12 is set on every row, so the emptied-maximum row can show 12 being
        // cleared to 0.
        doc->SetMaxQuestions(12);
        doc->SetModifiedFlag(false);
        PublicPageValues page = FillPublicPage(*doc);
        page.timeOut = c.timeOut;
        page.autoSave = c.autoSave;
        page.success = c.success;
        page.maxQuestions = c.maxQuestions;
        ApplyPublicPage(session, page);
        EXPECT_EQ(doc->TimeOutMinutes(), c.storedTimeOut);
        EXPECT_EQ(doc->AutoSaveMinutes(), c.storedAutoSave);
        EXPECT_EQ(doc->SuccessPercent(), c.storedSuccess);
        EXPECT_EQ(doc->MaxQuestions(), c.storedMax);
        // Every row, corrected or not, marks the document modified, and no row raises a message
        // about a correction.
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(shell.messages.empty());
        // Filled again, the page shows the corrected values.
        const PublicPageValues again = FillPublicPage(*doc);
        EXPECT_EQ(again.timeOut, std::to_string(c.storedTimeOut));
        // A stored maximum of 0 fills back as an empty box, so an empty box survives a Fill/Apply
        // round trip.
        EXPECT_EQ(again.maxQuestions, c.storedMax ? std::to_string(c.storedMax) : "");
    }
}

TEST_F(ExamSettingsTest, PublicPageKeepsNameAndIdWhenEmptyAndNeverTouchesTheNewLayoutMark) {
    doc->SetExamName("Kept");
    doc->SetExamId("KEPT");
    PublicPageValues page = FillPublicPage(*doc);
    page.examName.clear();
    page.examId.clear();
    // The success box is enabled and filled here, yet Layout stays New after Apply, so the newer
    // layout's mark is never overwritten from this page.
    page.success = "50"; // even a box left with a number may not overwrite the layout's mark
    page.successEnabled = true;
    ApplyPublicPage(session, page);
    EXPECT_EQ(doc->ExamName(), "Kept");
    EXPECT_EQ(doc->ExamId(), "KEPT");
    EXPECT_EQ(doc->Layout(), FileLayout::New);

    page.examName = "Geometry";
    ApplyPublicPage(session, page);
    // The document title follows a non-empty exam name on Apply.
    EXPECT_EQ(doc->GetTitle(), "Geometry");
}

struct EvaluationCase {
    const char* high;
    const char* middle;
    const char* low;
    int storedHigh;
    int storedMiddle;
    int storedLow;
};

TEST_F(ExamSettingsTest, EvaluationPageAppliesHighThenMiddleThenLow) {
    // The defaults are 70/60/50, as the empty row shows. A middle not below the new high becomes
    // high minus 10, and a low not below the new middle becomes middle minus 10: in row one high
    // 50 makes middle 60→40 and low 55→30, and in the last row 100/100/100 becomes 100/90/80.
    const EvaluationCase cases[] = {
        {"50", "60", "55", 50, 40, 30}, // each threshold compared with the one stored before it
        {"0", "65", "55", 70, 65, 55},  // a high of 0 keeps the old high
        {"", "", "", 70, 60, 50},       // empty boxes keep everything
        {"29", "25", "9", 70, 25, 15},  // high outside 30..100 becomes 70; low below 10
        {"90", "0", "0", 90, 60, 50},   {"100", "100", "100", 100, 90, 80},
    };
    for (const EvaluationCase& c : cases) {
        SCOPED_TRACE(std::string(c.high) + "/" + c.middle + "/" + c.low);
        session.ResetDefaults();
        EvaluationPageValues page = FillEvaluationPage(*doc);
        page.high = c.high;
        page.middle = c.middle;
        page.low = c.low;
        // Unlike ApplyPublicPage, this Apply takes the document itself rather than the session.
        ApplyEvaluationPage(*doc, page);
        EXPECT_EQ(doc->HighPercent(), c.storedHigh);
        EXPECT_EQ(doc->MiddlePercent(), c.storedMiddle);
        EXPECT_EQ(doc->LowPercent(), c.storedLow);
    }
}

TEST_F(ExamSettingsTest, EvaluationPageSignaturesAndType) {
    EvaluationPageValues page = FillEvaluationPage(*doc);
    EXPECT_TRUE(page.levels);
    EXPECT_EQ(page.failureSignature, ExamDocument::DefaultFailureSignature);
    page.highSignature = "Excellent";
    // An empty signature falls back to the document's default, just as an empty organization does
    // on the owner page.
    page.middleSignature = "";
    page.failureSignature = "Try again";
    page.levels = false;
    ApplyEvaluationPage(*doc, page);
    EXPECT_EQ(doc->HighSignature(), "Excellent");
    EXPECT_EQ(doc->MiddleSignature(), ExamDocument::DefaultMiddleSignature);
    EXPECT_EQ(doc->FailureSignature(), "Try again");
    EXPECT_FALSE(doc->LevelsEvaluation());
    EXPECT_FALSE(FillEvaluationPage(*doc).levels);
    // LevelRowsEnabled ties whether the level rows can be edited to the levels box alone.
    EXPECT_FALSE(LevelRowsEnabled(false));
    EXPECT_TRUE(LevelRowsEnabled(true));
}

TEST_F(ExamSettingsTest, OwnerPageFlagsAsTickedAndEmptyTextsKeepTheOldValues) {
    // Empty owner texts keep what was stored, while the three flags are copied exactly as ticked,
    // so a cleared flag is stored as false.
    OwnerPageValues page = FillOwnerPage(*doc);
    EXPECT_EQ(page.organization, ExamDocument::DefaultOrganization);
    EXPECT_TRUE(page.printReportAfterTesting);
    page.organization.clear();
    page.examiner = "Dr. Lee";
    page.email = "lee@example.org";
    page.printReportAfterTesting = false;
    page.onlyForward = true;
    page.testingWithoutPassword = true;
    ApplyOwnerPage(*doc, page);
    EXPECT_EQ(doc->Organization(), ExamDocument::DefaultOrganization);
    EXPECT_EQ(doc->Examiner(), "Dr. Lee");
    EXPECT_EQ(doc->Email(), "lee@example.org");
    EXPECT_FALSE(doc->PrintReportAfterTesting());
    EXPECT_TRUE(doc->OnlyForward());
    EXPECT_TRUE(doc->TestingWithoutPassword());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ExamSettingsTest, ExamPasswordShowsPlainOrNothing) {
    EXPECT_EQ(ExamPasswordText(*doc), "");
    // A stored "NULL" means no password, so the page shows an empty box; a scrambled password is
    // shown plain.
    doc->SetExamPassword("NULL");
    EXPECT_EQ(ExamPasswordText(*doc), "");
    doc->SetExamPassword(Scramble("Secret"));
    EXPECT_EQ(ExamPasswordText(*doc), "Secret");
}

TEST(ParseNumber, LeadingDigitsOrZero) {
    // Only leading digits count, after leading spaces: "x1" gives 0, and a fourteen-digit number
    // too large for the result gives 0 rather than a wrapped value.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"12", 12}, {"007", 7}, {"x1", 0}, {"99999999999999", 0}, {" 5", 5}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseNumber(text), value) << text;
}

} // namespace
