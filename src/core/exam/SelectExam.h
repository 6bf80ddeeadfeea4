// What the select-exam dialog knows and decides: the list of exams in the exam directory, the
// candidate's personal data and the rules of its OK button. The dialog only shows the rows and
// the four edits and forwards OK to `Ok`.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace kvalitor {

class SettingsCache;
class Shell;

struct CandidateData {
    std::string firstName;
    std::string lastName;
    std::string group;
    std::string phone;

    bool operator==(const CandidateData&) const = default;
};

// One row of the list: "Exam ID", "Exam Name", "File".
struct ExamListRow {
    std::string examId;
    std::string examName;
    std::string fileName;
};

struct ExamHeader {
    std::string examId;
    std::string examName;
};

// The exam ID and name stored at the start of an exam file. A file that cannot be opened, or
// that ends before both texts, shows its file name as the name and an empty ID.
ExamHeader ReadExamHeader(const std::string& path);

// The "*.exm" files of `dir` (the extension in any letter case), without directories and empty
// files, sorted by file name so that the list is the same on every file system.
std::vector<ExamListRow> ListExams(const std::string& dir);

class SelectExamModel {
public:
    explicit SelectExamModel(const SettingsCache& options) : options(&options) {}

    // Reads the exam directory, clears the selected path and the candidate's data, and fills
    // the rows. Every attempt's form starts empty: the previous candidate's details are never
    // offered to the next one, who could start under that name with one click.
    void Initialise();

    // OK, or a double click on a row. `selectionMark` is the selected row or -1; `typed` the
    // four edits. True closes the dialog with OK; false keeps it open.
    bool Ok(Shell& shell, int selectionMark, const CandidateData& typed);

    // Widths of the columns for a list of the given client width: w/4, 3w/4, 3w/4.
    static std::array<int, 3> ColumnWidths(int clientWidth);

    const std::vector<ExamListRow>& Rows() const { return rows; }
    const std::string& ExamDirectory() const { return examDir; }

    // Empty until OK succeeds.
    std::string selectedPath;
    // Empty while the dialog shows; the accepted texts after OK.
    CandidateData candidate;

private:
    const SettingsCache* options;
    std::string examDir;
    std::vector<ExamListRow> rows;
};

} // namespace kvalitor
