/*
 * Turns the document's settings into the text and ticks of the Settings sheet's pages, and writes
 * edited pages back through the document's setters. Each Fill function only reads the document.
 * The matching Apply function parses number boxes with ParseNumber, treats certain empty boxes as
 * "keep the stored value", and marks the document modified. Which pages exist, and whether the
 * pass-mark box takes part, depend on the file layout.
 */
#include "core/commands/ExamSettings.h"

#include <charconv>

#include "core/format/Scramble.h"
#include "core/session/Session.h"

namespace kvalitor {

namespace {

std::string Number(int value) {
    return std::to_string(value);
}

} // namespace

// The Old layout gets three pages: Style, Password and Public. The New layout gets those three
// plus Evaluation and Owner, appended at the end.
std::vector<SettingsPage> SettingsPages(const ExamDocument& doc) {
    std::vector<SettingsPage> pages{SettingsPage::Style, SettingsPage::Password,
                                    SettingsPage::Public};
    if (doc.Layout() == FileLayout::New) {
        pages.push_back(SettingsPage::Evaluation);
        pages.push_back(SettingsPage::Owner);
    }
    return pages;
}

int ParseNumber(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars does not skip whitespace, so leading spaces are stepped over here. Parsing stops
    // at the first non-digit: " 15" and "15 min" both give 15. "abc", "+5" and "" give 0, and "-5"
    // gives -5.
    while (first != last && *first == ' ')
        ++first;
    // Too many digits for an int give 0 like no digits at all; the setters correct it.
    if (std::from_chars(first, last, value).ec != std::errc())
        return 0;
    return value;
}

PublicPageValues FillPublicPage(const ExamDocument& doc) {
    PublicPageValues page;
    page.examName = doc.ExamName();
    page.examId = doc.ExamId();
    page.timeOut = Number(doc.TimeOutMinutes());
    page.autoSave = Number(doc.AutoSaveMinutes());
    // Only the Old layout fills the pass-mark box. In the New layout the box stays empty and
    // disabled.
    page.successEnabled = doc.Layout() == FileLayout::Old;
    if (page.successEnabled)
        page.success = Number(doc.SuccessPercent());
    // A maximum of 0 shows as an empty box. ApplyPublicPage parses an empty box back to 0, so the
    // value survives a round trip.
    page.maxQuestions = doc.MaxQuestions() == 0 ? std::string() : Number(doc.MaxQuestions());
    return page;
}

void ApplyPublicPage(Session& session, const PublicPageValues& page) {
    ExamDocument& doc = session.Doc();
    // The exam name goes through the session rather than straight to the document.
    if (!page.examName.empty())
        session.SetExamName(page.examName);
    if (!page.examId.empty())
        doc.SetExamId(page.examId);
    if (!page.timeOut.empty())
        doc.SetTimeOutMinutes(ParseNumber(page.timeOut));
    if (!page.autoSave.empty())
        doc.SetAutoSaveMinutes(ParseNumber(page.autoSave));
    // The newer layout keeps its mark in the pass-mark field: a disabled box never writes it.
    if (page.successEnabled && doc.Layout() == FileLayout::Old && !page.success.empty())
        doc.SetSuccessPercent(ParseNumber(page.success));
    // The maximum is written even when the box is empty, so clearing the box stores 0.
    doc.SetMaxQuestions(ParseNumber(page.maxQuestions));
    // The document is marked modified even when no value differs.
    doc.SetModifiedFlag(true);
}

EvaluationPageValues FillEvaluationPage(const ExamDocument& doc) {
    EvaluationPageValues page;
    page.high = Number(doc.HighPercent());
    page.highSignature = doc.HighSignature();
    page.middle = Number(doc.MiddlePercent());
    page.middleSignature = doc.MiddleSignature();
    page.low = Number(doc.LowPercent());
    page.lowSignature = doc.LowSignature();
    page.failureSignature = doc.FailureSignature();
    page.levels = doc.LevelsEvaluation();
    return page;
}

void ApplyEvaluationPage(ExamDocument& doc, const EvaluationPageValues& page) {
    // 0 leaves a threshold as it is, and an empty box means the same.
    if (const int high = ParseNumber(page.high); high != 0)
        doc.SetHighPercent(high);
    // Signatures are written as given, unlike the thresholds, so an empty signature box clears the
    // stored text.
    doc.SetHighSignature(page.highSignature);
    if (const int middle = ParseNumber(page.middle); middle != 0)
        doc.SetMiddlePercent(middle);
    doc.SetMiddleSignature(page.middleSignature);
    if (const int low = ParseNumber(page.low); low != 0)
        doc.SetLowPercent(low);
    doc.SetLowSignature(page.lowSignature);
    doc.SetFailureSignature(page.failureSignature);
    doc.SetLevelsEvaluation(page.levels);
    doc.SetModifiedFlag(true);
}

OwnerPageValues FillOwnerPage(const ExamDocument& doc) {
    OwnerPageValues page;
    page.organization = doc.Organization();
    page.ownerPhone = doc.OwnerPhone();
    page.email = doc.Email();
    page.address = doc.Address();
    page.examiner = doc.Examiner();
    page.testingWithoutPassword = doc.TestingWithoutPassword();
    page.printReportAfterTesting = doc.PrintReportAfterTesting();
    page.onlyForward = doc.OnlyForward();
    return page;
}

// Every flag and every text is written as given, and the document is marked modified whether or
// not anything differs.
void ApplyOwnerPage(ExamDocument& doc, const OwnerPageValues& page) {
    doc.SetPrintReportAfterTesting(page.printReportAfterTesting);
    doc.SetOnlyForward(page.onlyForward);
    doc.SetTestingWithoutPassword(page.testingWithoutPassword);
    doc.SetOrganization(page.organization);
    doc.SetEmail(page.email);
    doc.SetOwnerPhone(page.ownerPhone);
    doc.SetAddress(page.address);
    doc.SetExaminer(page.examiner);
    doc.SetModifiedFlag(true);
}

std::string ExamPasswordText(const ExamDocument& doc) {
    const std::string& held = doc.ExamPassword();
    // An exam without a password holds either an empty string or NullMarker, and both show as
    // empty boxes. Any other held value is passed through Scramble before it is shown.
    if (held.empty() || held == ExamDocument::NullMarker)
        return {};
    return Scramble(held);
}

} // namespace kvalitor
