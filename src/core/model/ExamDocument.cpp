/*
 * Implements question navigation, field resets and the setters that apply each setting's rule.
 * Limit and grade setters clamp or substitute values and mark the document modified. The owner
 * texts, password and id ignore empty values and leave the modified flag alone. The grade
 * percentages read each other, so high, middle and low must be set in that order for each rule to
 * see the latest value above it.
 */
#include "core/model/ExamDocument.h"

#include <algorithm>

namespace kvalitor {

namespace {

// v + 1 without overflowing (the file may hold any value).
int PlusOne(int v) {
    // Adding in unsigned wraps instead of overflowing: INT_MAX gives INT_MIN.
    return static_cast<int>(static_cast<unsigned>(v) + 1u);
}

} // namespace

// --- Questions ---

Question* ExamDocument::GetQuestion(int index) {
    // Negative and too-large indexes both give nullptr.
    if (index < 0 || index >= GetQuestionCount())
        return nullptr;
    return questions[static_cast<std::size_t>(index)];
}

const Question* ExamDocument::GetQuestion(int index) const {
    // The const form reuses the other, whose lookup changes nothing.
    return const_cast<ExamDocument*>(this)->GetQuestion(index);
}

Question* ExamDocument::AddQuestion() {
    return &questions.emplace_back();
}

int ExamDocument::MoveCurrent(int step) {
    const int n = GetQuestionCount();
    if (step == -1) {
        // At the first question, or with no current question (-1), going back changes nothing.
        if (currentQuestion == 0 || currentQuestion == -1)
            return -1;
        // Any value read from a file steps back, wrapping rather than overflowing.
        currentQuestion = static_cast<int>(static_cast<unsigned>(currentQuestion) - 1u);
        return currentQuestion;
    }
    // Any step other than -1 or +1 only reads the current index.
    if (step != 1)
        return currentQuestion;
    if (mode == DocumentMode::Exam) {
        // In an exam, the last question and any index beyond it count as the end: current stays
        // and -2 reports it.
        if (currentQuestion >= n - 1)
            return -2;
        return ++currentQuestion;
    }
    if (mode == DocumentMode::Modify) {
        // When editing, stepping past the last question appends one and moves onto it: with 3
        // questions and current 2, a fourth is added and current becomes 3.
        if (currentQuestion >= n - 1) {
            AddQuestion();
            currentQuestion = n;
        } else {
            ++currentQuestion;
        }
    }
    // In Idle mode stepping forward changes nothing.
    return currentQuestion;
}

void ExamDocument::ResetOwnerTexts() {
    organization = DefaultOrganization;
    email = DefaultEmail;
    ownerPhone = DefaultOwnerPhone;
    address = DefaultAddress;
    examiner = DefaultExaminer;
}

void ExamDocument::ResetFields() {
    // The style name is the one file field a cleared document keeps.
    std::string keptStyleName = std::move(styleName);
    // Assigning a fresh ExamFileData to the base part resets every file field at once; fields
    // declared in ExamDocument are set one by one below.
    static_cast<ExamFileData&>(*this) = ExamFileData();
    styleName = std::move(keptStyleName);
    jumpView = 2;
    resultState = ResultState::None;
    examRunning = false;
    abandonedWorkingCopy.clear();
    attemptTime = {};
    mode = DocumentMode::Idle;
    // This runs after the base reset, so the result text takes organization's reset value.
    resultText = organization;
}

// --- Settings ---

void ExamDocument::SetElapsedMinutes(int previous) {
    elapsedMinutes = PlusOne(previous);
}

void ExamDocument::SetAnsweredCount(int previous) {
    answeredCount = PlusOne(previous);
}

namespace {

// Returning the field lets the caller see the value kept when value is empty.
const std::string& SetUnlessEmpty(std::string& field, const std::string& value) {
    if (!value.empty())
        field = value;
    return field;
}

} // namespace

const std::string& ExamDocument::SetOrganization(const std::string& v) {
    return SetUnlessEmpty(organization, v);
}
const std::string& ExamDocument::SetEmail(const std::string& v) {
    return SetUnlessEmpty(email, v);
}
const std::string& ExamDocument::SetOwnerPhone(const std::string& v) {
    return SetUnlessEmpty(ownerPhone, v);
}
const std::string& ExamDocument::SetAddress(const std::string& v) {
    return SetUnlessEmpty(address, v);
}
const std::string& ExamDocument::SetExaminer(const std::string& v) {
    return SetUnlessEmpty(examiner, v);
}

void ExamDocument::SetExamPassword(const std::string& scrambled) {
    SetUnlessEmpty(examPassword, scrambled);
}

void ExamDocument::SetExamId(const std::string& value) {
    SetUnlessEmpty(examId, value);
}

void ExamDocument::SetMaxQuestions(int value) {
    // 0 is kept; other values are clamped, so 1 and negatives give 2 and 500 gives 120.
    maxQuestions = value == 0 ? 0 : std::clamp(value, 2, 120);
    SetModifiedFlag(true);
}

void ExamDocument::SetExamName(const std::string& value) {
    examName = value;
    SetModifiedFlag(true);
}

void ExamDocument::SetSuccessPercent(int value) {
    successPercent = std::clamp(value, 30, 100);
    SetModifiedFlag(true);
}

void ExamDocument::SetHighPercent(int value) {
    highPercent = value >= 30 && value <= 100 ? value : 70;
    SetModifiedFlag(true);
}

void ExamDocument::SetMiddlePercent(int value) {
    // Reads highPercent as it stands: with high 70, both 75 and 15 store 60, while 50 stores 50.
    middlePercent = value < 20 || value >= highPercent ? highPercent - 10 : value;
    SetModifiedFlag(true);
}

void ExamDocument::SetLowPercent(int value) {
    // Likewise with middlePercent: with middle 60, both 5 and 60 store 50.
    lowPercent = value < 10 || value >= middlePercent ? middlePercent - 10 : value;
    SetModifiedFlag(true);
}

namespace {

void SetSignature(ExamDocument& doc, std::string& field, const std::string& value) {
    // An empty text neither assigns nor marks modified.
    if (value.empty())
        return;
    field = value;
    doc.SetModifiedFlag(true);
}

} // namespace

void ExamDocument::SetHighSignature(const std::string& v) {
    SetSignature(*this, highSignature, v);
}
void ExamDocument::SetMiddleSignature(const std::string& v) {
    SetSignature(*this, middleSignature, v);
}
void ExamDocument::SetLowSignature(const std::string& v) {
    SetSignature(*this, lowSignature, v);
}
void ExamDocument::SetFailureSignature(const std::string& v) {
    SetSignature(*this, failureSignature, v);
}

void ExamDocument::SetAutoSaveMinutes(int value) {
    autoSaveMinutes = std::clamp(value, 5, 30);
    SetModifiedFlag(true);
}

void ExamDocument::SetTimeOutMinutes(int value) {
    timeOutMinutes = std::clamp(value, 15, 180);
    SetModifiedFlag(true);
}

const std::string& ExamDocument::StyleName() {
    // Reading stores the marker, so a name once read is never empty afterwards; that write is why
    // the method is not const.
    if (styleName.empty())
        styleName = EmptyMarker;
    return styleName;
}

} // namespace kvalitor
