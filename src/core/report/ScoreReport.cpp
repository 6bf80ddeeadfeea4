/*
 * Writes a candidate's score report as a text file and chooses its name and folder.
 * BuildReportText assembles labelled lines in the exam's code page and adds the heading, the
 * owner's details and the examiner only for the newer file layout. WriteScoreReport tries the
 * temporary folder from the settings, then the session's own, and records the path it wrote in the
 * settings, clearing the entry when both fail.
 */
#include "core/report/ScoreReport.h"

#include <filesystem>

#include "core/exam/Evaluation.h"
#include "core/report/TextFile.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"
#include "core/text/CodePageWords.h"

namespace kvalitor {

namespace fs = std::filesystem;

// Warns only if wording the labels into the code page replaced letters, so it must run after
// `words` has worded the whole text.
void ToldAboutReplacedLetters(Shell& shell, const CodePageWords& words) {
    if (words.Replaced())
        shell.Message(MessageId::LabelsReplaced, {words.Codec().CodePage()}, MessageButtons::Ok,
                      MessageIcon::Warning);
}

// Day first, with no leading zeros and no padding.
std::string FormatReportDate(const LocalDate& d) {
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

// `words` is not const because wording a label can record replaced letters, which the caller reads
// after the text is built.
std::string BuildReportText(const ExamDocument& doc, const LocalDate& date, CodePageWords& words) {
    const bool newer = doc.Layout() == FileLayout::New;
    auto label = [&words](MessageId id) { return words(id) + ": "; };
    std::string t;
    if (newer)
        t += "\n\n" + words(MessageId::ReportHeading) + "\n\n";
    t += label(MessageId::ReportCandidate) + doc.firstName + " " + doc.lastName + " \n";
    t += label(MessageId::ReportGroup) + doc.group + " \n";
    t += label(MessageId::ReportPhone) + doc.phone + " \n\n";
    t += label(MessageId::ReportExam) + doc.examName + " \n";
    t += label(MessageId::ReportDate) + FormatReportDate(date) + " \n\n";
    // The pass mark, the score and the grade share one line, separated by tabs.
    t += label(MessageId::ReportRequiredScore) + std::to_string(PassMark(doc)) + "%" + " \t\t";
    t += label(MessageId::ReportAnswered) + std::to_string(doc.lastScore) + "%" + " \t\t";
    t += label(MessageId::ReportGrade) + GradeText(doc) + " \n\n\n";
    if (newer) {
        t += label(MessageId::ReportOrganization) + doc.organization + " \n";
        t += label(MessageId::ReportAddress) + doc.address + " \n";
        t += label(MessageId::ReportPhone) + doc.ownerPhone + " \t";
        t += label(MessageId::ReportEmail) + doc.email + " \n\n";
        t += label(MessageId::ReportExaminer) + doc.examiner;
    }
    return t;
}

std::string BuildReportText(const ExamDocument& doc, const LocalDate& date) {
    CodePageWords words(doc.Codec());
    return BuildReportText(doc, date, words);
}

std::string ReportPageEndLine(CodePageWords& words) {
    return "\n\n\t\t\t" + words(MessageId::ReportPageEnd) + "\n\n\n";
}

std::string BuildReportText(Session& session) {
    return BuildReportText(session.Doc(), session.GetClock().Today());
}

std::string ReportFileName(const ExamDocument& doc) {
    if (doc.lastName.empty())
        return "Report.txt";
    // The name is typed by the candidate: it names a file in the report directory and never
    // reaches another directory.
    std::string name = doc.Codec().ToUtf8(doc.lastName);
    // Both kinds of slash become '_', so "a/b" gives "a_b.txt".
    for (char& c : name) {
        if (c == '/' || c == '\\')
            c = '_';
    }
    return name + ".txt";
}

std::string WriteScoreReport(Session& session) {
    ExamDocument& doc = session.Doc();
    SettingsCache& options = session.Options();
    Shell& shell = session.GetShell();
    // The options' temporary folder comes first, then the session's. The words are made anew for
    // each try, so the warning speaks only of the text that was actually written.
    for (const std::string& dir : {settings::TemporaryFolder(options), session.TempDir()}) {
        const std::string path = (fs::path(dir) / ReportFileName(doc)).string();
        CodePageWords words(doc.Codec());
        const std::string text =
            BuildReportText(doc, session.GetClock().Today(), words) + ReportPageEndLine(words);
        if (WriteTextFile(shell, path, text, false, fileio::FileAccess::OwnerOnly)) {
            // The settings name the report only once a write has succeeded.
            settings::SetReportFile(options, path);
            ToldAboutReplacedLetters(shell, words);
            return path;
        }
    }
    // Else the entry would keep naming the previous candidate's report.
    settings::SetReportFile(options, std::nullopt);
    return {};
}

} // namespace kvalitor
