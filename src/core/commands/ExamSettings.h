// The rules of the exam's Settings sheet: which pages it has, what each page shows, and how
// each page writes back through the document's setters (which correct out-of-range values
// silently). The windows only show these values and hand them back.
#pragma once

#include <string>
#include <vector>

namespace kvalitor {

class ExamDocument;
class Session;

// The pages of the Settings sheet, in tab order.
enum class SettingsPage { Style, Password, Public, Evaluation, Owner };

// Style, Password and Public always; Evaluation and Owner for the newer file layout.
std::vector<SettingsPage> SettingsPages(const ExamDocument& doc);

// A number box's text as a decimal number: its leading digits, 0 when there are none.
int ParseNumber(const std::string& text);

// The Public page as its boxes show it.
struct PublicPageValues {
    std::string examName;
    std::string examId;
    std::string timeOut;
    std::string autoSave;
    std::string success;        // empty when the box is disabled
    bool successEnabled = true; // false in the newer layout: the pass mark is set by levels
    std::string maxQuestions;   // empty for 0
};

PublicPageValues FillPublicPage(const ExamDocument& doc);
// Name and ID when not empty; time out and auto save when not empty; the pass mark when its
// box is enabled and not empty; the maximum as a number, empty meaning 0. Marks the document
// modified.
void ApplyPublicPage(Session& session, const PublicPageValues& page);

// The Evaluation page as its boxes show it.
struct EvaluationPageValues {
    std::string high;
    std::string highSignature;
    std::string middle;
    std::string middleSignature;
    std::string low;
    std::string lowSignature;
    std::string failureSignature;
    bool levels = true; // "Levels" checked, else "Suaccess/Failure"
};

EvaluationPageValues FillEvaluationPage(const ExamDocument& doc);
// High, then middle, then low, so that each threshold is compared with those already stored;
// empty boxes keep the stored values. Marks the document modified.
void ApplyEvaluationPage(ExamDocument& doc, const EvaluationPageValues& page);
// The middle, low and failure rows can be edited only with "Levels" checked; the high row
// always; the failure percent never.
inline bool LevelRowsEnabled(bool levels) {
    return levels;
}

// The Owner page as its boxes show it.
struct OwnerPageValues {
    std::string organization;
    std::string ownerPhone;
    std::string email;
    std::string address;
    std::string examiner;
    bool testingWithoutPassword = false;
    bool printReportAfterTesting = true;
    bool onlyForward = false;
};

OwnerPageValues FillOwnerPage(const ExamDocument& doc);
// The flags as ticked; empty texts keep the old values. Marks the document modified.
void ApplyOwnerPage(ExamDocument& doc, const OwnerPageValues& page);

// The exam password as the Password page shows it in both boxes: the plain text, or empty
// when the exam has none.
std::string ExamPasswordText(const ExamDocument& doc);

} // namespace kvalitor
