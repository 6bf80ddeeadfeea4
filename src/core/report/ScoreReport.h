// The score report: the text that sums up a finished attempt, the report file it is appended
// to (the Report command that opens it is with the attempt commands).
#pragma once

#include <string>

#include "core/shell/Clock.h"

namespace kvalitor {

class CodePageWords;
class ExamDocument;
class Session;
class Shell;

// The line that ends every report in the file, in English.
inline constexpr const char* ReportPageEnd = "\n\n\t\t\t------ Page End ------\n\n\n";
// The same line in the user's language.
std::string ReportPageEndLine(CodePageWords& words);

// "5/3/2001" for 5 March 2001.
std::string FormatReportDate(const LocalDate& date);

// The report of the document's last attempt, dated `date`. The newer exam layout adds a
// heading and the owner block. The labels are in the user's language and, like the rest of the
// text, in the exam's code page; `words` remembers a letter the code page could not hold.
std::string BuildReportText(const ExamDocument& doc, const LocalDate& date, CodePageWords& words);
std::string BuildReportText(const ExamDocument& doc, const LocalDate& date);
// Dated today by the document's clock.
std::string BuildReportText(Session& session);

// "<lastName>.txt" (in the file system's encoding, directory separators replaced by '_'), or
// "Report.txt" without a last name.
std::string ReportFileName(const ExamDocument& doc);

// Tells the user once, after a file was written, that letters of its labels were replaced.
void ToldAboutReplacedLetters(Shell& shell, const CodePageWords& words);

// Appends the report and its page-end line to the candidate's file in the "Temporary files"
// directory, or else in the system's temporary directory; records the file in "Paths"/"Report"
// (no file when both tries failed). Returns the file written, empty when both tries failed.
std::string WriteScoreReport(Session& session);

} // namespace kvalitor
