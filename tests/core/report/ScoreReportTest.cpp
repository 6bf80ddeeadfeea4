/*
 * Tests the score report. BuildReportText lays out a candidate's result in two layouts, and
 * WriteScoreReport appends it to a file named after the last name, in text mode, each report
 * followed by ReportPageEnd. If the configured directory cannot be written, it falls back to the
 * system temporary directory. ReportEnabled and ReportCommand then offer the last written report.
 * Each test builds a ProgramRun whose doc, session, options, shell and clock are shared by these
 * calls. The written path is kept in the options under Paths/Report.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/commands/AttemptCommands.h"
#include "core/exam/AttemptFixture.h"
#include "core/report/ScoreReport.h"
#include "core/report/TextFile.h"
#include "core/text/CodePageWords.h"
#include "fakes/FakeTextCatalog.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// Fills the candidate fields that the tests below expect to see in the text; lastScore 66 is the
// Answered figure.
void FillCandidate(ExamDocument& doc) {
    doc.firstName = "Ann";
    doc.lastName = "Lind";
    doc.group = "G-7";
    doc.phone = "5551234";
    doc.examName = "Physics";
    doc.lastScore = 66;
}

// With the owner fields set, the text opens with two line ends and a heading and closes with the
// owner block and examiner, with no final line end. LocalDate{5, 3, 2001} prints its fields in
// that order as 5/3/2001.
TEST(ScoreReport, NewerLayoutHasHeadingAndOwnerBlock) {
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    FillCandidate(doc);
    doc.organization = "Org";
    doc.address = "Street 1";
    doc.ownerPhone = "123";
    doc.email = "a@b.c";
    doc.examiner = "Dr. X";
    EXPECT_EQ(BuildReportText(doc, LocalDate{5, 3, 2001}),
              "\n\nExamination Score Report\n\n"
              "Candidate: Ann Lind \n"
              "Group: G-7 \n"
              "Phone: 5551234 \n\n"
              "Exam: Physics \n"
              "Date: 5/3/2001 \n\n"
              "Required Score: 50% \t\tAnswered: 66% \t\tGrade: 4 (Middle) \n\n\n"
              "Organization: Org \n"
              "Address: Street 1 \n"
              "Phone: 123 \tE-mail: a@b.c \n\n"
              "Examiner: Dr. X");
}

// Without owner fields, the text begins at the candidate and ends after the grade line. A
// lastScore of 70 equal to a successPercent of 70 still grades Success.
TEST(ScoreReport, OlderLayoutStartsWithTheCandidateAndEndsAfterTheGrade) {
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    FillCandidate(doc);
    doc.successPercent = 70;
    doc.lastScore = 70;
    EXPECT_EQ(BuildReportText(doc, LocalDate{16, 12, 2026}),
              "Candidate: Ann Lind \n"
              "Group: G-7 \n"
              "Phone: 5551234 \n\n"
              "Exam: Physics \n"
              "Date: 16/12/2026 \n\n"
              "Required Score: 70% \t\tAnswered: 70% \t\tGrade: Success \n\n\n");
}

// A levelsEvaluation of 1 shows lowPercent (40) as the required score; 0 shows highPercent (85).
TEST(ScoreReport, RequiredScoreFollowsTheEvaluationType) {
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    doc.highPercent = 85;
    doc.lowPercent = 40;
    doc.levelsEvaluation = 1;
    EXPECT_NE(BuildReportText(doc, {}).find("Required Score: 40% "), std::string::npos);
    doc.levelsEvaluation = 0;
    EXPECT_NE(BuildReportText(doc, {}).find("Required Score: 85% "), std::string::npos);
}

// Both writes share the last name Lind, so they land in one file, the first report first, each
// followed by a page end.
TEST(ScoreReport, AppendsToTheCandidateFileWithCrLfAndPageEnds) {
    ProgramRun s;
    ExamDocument& doc = *s.doc;
    FillCandidate(doc);
    const std::string expected = s.TempFilesDir() + "/Lind.txt";
    EXPECT_EQ(WriteScoreReport(*s.session), expected);
    doc.firstName = "Bo";
    EXPECT_EQ(WriteScoreReport(*s.session), expected);
    // The second report as written, with firstName Bo, rebuilt with the same clock date the write
    // used.
    const std::string one = BuildReportText(doc, s.clock.date);
    doc.firstName = "Ann";
    const std::string first = BuildReportText(doc, s.clock.date);
    // ToTextMode turns each line feed of the expected text into a carriage return and line feed,
    // matching the bytes on disk.
    EXPECT_EQ(ReadBytes(expected), ToTextMode(first + ReportPageEnd + one + ReportPageEnd));
    EXPECT_NE(ReadBytes(expected).find("\r\n\r\n\t\t\t------ Page End ------\r\n\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(s.options->GetValue("Paths", "Report"), expected);
    // Every labelled line ends with a blank before its line end.
    EXPECT_NE(ReadBytes(expected).find("Group: G-7 \r\n"), std::string::npos);
}

TEST(ScoreReport, FileIsNamedAfterTheLastNameAndStaysInTheReportDirectory) {
    struct Case {
        std::string lastName;
        std::string fileName;
    };
    // An empty last name falls back to Report.txt. Slashes and backslashes become underscores, so
    // the file stays in the report directory. A name of high bytes is re-encoded rather than
    // replaced.
    const Case cases[] = {
        {"", "Report.txt"},
        {"../../evil", ".._.._evil.txt"},
        {"..\\..\\evil", ".._.._evil.txt"},
        {"\xC8\xE2\xE0\xED\xEE\xE2", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2.txt"},
    };
    for (const Case& c : cases) {
        ProgramRun s;
        s.doc->lastName = c.lastName;
        EXPECT_EQ(ReportFileName(*s.doc), c.fileName);
        EXPECT_EQ(WriteScoreReport(*s.session), s.TempFilesDir() + "/" + c.fileName);
    }
}

// The fake catalog supplies Cyrillic labels. CP1251 can hold their letters, so nothing is replaced
// and nothing is shown. In CP1252 each lost letter becomes '?', and one LabelsReplaced message is
// shown.
TEST(ScoreReport, LabelsInTheUsersLanguageAndTheExamsCodePageTheirLostLettersToldOnce) {
    fakes::FakeTextCatalog ru(
        {{{"Report", "Candidate"}, "Экзаменуемый"},
         {{"Report", "Group"}, "Группа"},
         {{"Report", "------ Page End ------"}, "------ Конец страницы ------"},
         {{"Messages", "Fail"}, "Не зачтено"}});
    struct Case {
        const char* codePage;
        std::string candidateLine; // the bytes of the first label line
        std::string pageEnd;
        bool told;
    } cases[] = {
        {"CP1251", "\xDD\xEA\xE7\xE0\xEC\xE5\xED\xF3\xE5\xEC\xFB\xE9: Ann Lind \r\n",
         "\t\t\t------ \xCA\xEE\xED\xE5\xF6 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xFB ------\r\n", false},
        {"CP1252", "????????????: Ann Lind \r\n", "\t\t\t------ ????? ???????? ------\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        ProgramRun s;
        ExamDocument& doc = *s.doc;
        doc.SetCodec(TextCodec(c.codePage));
        FillCandidate(doc);
        // A successPercent of 90 is above the lastScore of 66, so the older layout shows the fail
        // grade.
        doc.successPercent = 90; // the older layout, failed
        const std::string path = WriteScoreReport(*s.session);
        ASSERT_FALSE(path.empty());
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(bytes.rfind(c.candidateLine, 0), 0u) << bytes;
        EXPECT_NE(bytes.find(c.pageEnd), std::string::npos) << bytes;
        // The older layout's grade is worded like the labels.
        EXPECT_NE(bytes.find(WordLocalIn(doc.Codec(), MessageId::GradeFail) + " \r\n"),
                  std::string::npos);
        // However many labels lost letters, the user is told once per file.
        std::vector<MessageId> shown;
        for (const auto& m : s.shell.messages)
            shown.push_back(m.id);
        const std::vector<MessageId> told =
            c.told ? std::vector<MessageId>{MessageId::LabelsReplaced} : std::vector<MessageId>{};
        EXPECT_EQ(shown, told);
    }
}

// The configured temporary directory does not exist, so the write shows one error and goes to
// s.tempDir, whose path is then stored.
TEST(ScoreReport, FallsBackToTheSystemTemporaryDirectory) {
    ProgramRun s;
    FillCandidate(*s.doc);
    s.options->SetValue("Paths", "Temporary files", s.dir / "gone");
    const std::string fallback = s.tempDir + "/Lind.txt";
    EXPECT_EQ(WriteScoreReport(*s.session), fallback);
    EXPECT_EQ(s.shell.MessageTexts(), std::vector<std::string>{"Error at create file."});
    EXPECT_EQ(s.options->GetValue("Paths", "Report"), fallback);
    EXPECT_TRUE(std::filesystem::exists(fallback));
}

// Both the configured and the session's temporary directory are missing, so each attempt shows its
// error and no path is returned.
TEST(ScoreReport, DoubleFailureShowsTwoErrorsAndNamesNoFileAtAll) {
    ProgramRun s;
    // The previous candidate's report was written.
    ASSERT_FALSE(WriteScoreReport(*s.session).empty());
    ASSERT_TRUE(ReportEnabled(*s.session));

    FillCandidate(*s.doc);
    s.options->SetValue("Paths", "Temporary files", s.dir / "gone");
    s.session->SetTempDir(s.dir / "gone too");
    EXPECT_EQ(WriteScoreReport(*s.session), "");
    EXPECT_EQ(s.shell.MessageTexts(),
              (std::vector<std::string>{"Error at create file.", "Error at create file."}));
    // Report must not open the previous candidate's result: the store's mark for no value.
    EXPECT_EQ(s.options->GetValue("Paths", "Report"), "NULL");
    EXPECT_FALSE(ReportEnabled(*s.session));
    ReportCommand(*s.session);
    EXPECT_TRUE(s.shell.viewers.empty());
}

// ReportCommand opens nothing until a report has been written; afterwards it opens that path once
// in the viewer.
TEST(ScoreReport, ReportCommandOpensTheLastReportInTheTextViewer) {
    ProgramRun s;
    EXPECT_FALSE(ReportEnabled(*s.session));
    ReportCommand(*s.session);
    EXPECT_TRUE(s.shell.viewers.empty());
    const std::string path = WriteScoreReport(*s.session);
    EXPECT_TRUE(ReportEnabled(*s.session));
    ReportCommand(*s.session);
    ASSERT_EQ(s.shell.viewers.size(), 1u);
    EXPECT_EQ(s.shell.viewers[0], std::make_pair(path, 1));
}

} // namespace
