#include "core/report/ScoreReport.h"

#include <filesystem>

#include "core/exam/Evaluation.h"
#include "core/report/TextFile.h"
#include "core/session/Session.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace fs = std::filesystem;

std::string FormatReportDate(const LocalDate& d) {
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

std::string BuildReportText(const ExamDocument& doc, const LocalDate& date) {
    const bool newer = doc.Layout() == FileLayout::New;
    std::string t;
    if (newer)
        t += "\n\nExamination Score Report\n\n";
    t += "Candidate: " + doc.firstName + " " + doc.lastName + " \n";
    t += "Group: " + doc.group + " \n";
    t += "Phone: " + doc.phone + " \n\n";
    t += "Exam: " + doc.examName + " \n";
    t += "Date: " + FormatReportDate(date) + " \n\n";
    t += "Required Score: " + std::to_string(PassMark(doc)) + "%" + " \t\t";
    t += "Answered: " + std::to_string(doc.lastScore) + "%" + " \t\t";
    t += "Grade: " + GradeText(doc) + " \n\n\n";
    if (newer) {
        t += "Organization: " + doc.organization + " \n";
        t += "Address: " + doc.address + " \n";
        t += "Phone: " + doc.ownerPhone + " \t";
        t += "E-mail: " + doc.email + " \n\n";
        t += "Examiner: " + doc.examiner;
    }
    return t;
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
    for (const std::string& dir :
         {options.GetValue("Paths", "Temporary files"), session.TempDir()}) {
        const std::string path = (fs::path(dir) / ReportFileName(doc)).string();
        if (WriteTextFile(shell, path, BuildReportText(session) + ReportPageEnd, false)) {
            options.SetValue("Paths", "Report", path);
            return path;
        }
    }
    // The store ignores an empty value and would keep naming the previous candidate's report:
    // "NULL", its mark for an absent value, leaves the Report command without a file.
    options.SetValue("Paths", "Report", ExamDocument::NullMarker);
    return {};
}

} // namespace kvalitor
