// The exam document: the exam's data (questions, exam-wide settings, the candidate's data, the
// progress of an attempt) with the rules of its settings. It is plain data: it asks nobody
// anything and touches no settings store. The fields the exam file holds are its ExamFileData
// part, which the file reader fills and the writer writes as they are; what the file does not
// hold (mode, result, path, title, ...) is declared here. Opening, saving, the title shown and
// the style the views use belong to the Session that owns the document.
//
// Accessor conventions:
// - Fields carry their own names and hold exactly what the exam file holds. Code that takes
//   values as read (the file reader, tools) assigns them directly; everything else goes through
//   the operations, which apply the set rules.
// - A setting has a const reader named after the field and a Set... method that applies its
//   rule, e.g. MaxQuestions() reads, SetMaxQuestions(40) sets. Int fields used as flags read and
//   set as bool (the file keeps its ints).
// - Texts have a const reader named after the field and a Set... method.
// - "marks modified" means SetModifiedFlag(true).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/DocumentState.h"
#include "core/model/ExamFile.h"
#include "core/model/Question.h"
#include "core/text/Markers.h"
#include "core/text/TextCodec.h"

namespace kvalitor {

class Session;

class ExamDocument : public ExamFileData {
public:
    static constexpr const char* EmptyMarker = "Empty";
    // The exam file's password field when the exam has none.
    static constexpr const char* NullMarker = markers::Null;

    // Every field at its default; ready starts false.
    ExamDocument() = default;
    ExamDocument(const ExamDocument&) = delete;
    ExamDocument& operator=(const ExamDocument&) = delete;

    // The code page of the exam's texts (16-bit texts in files are converted to it).
    const TextCodec& Codec() const { return codec; }
    void SetCodec(TextCodec c) { codec = std::move(c); }

    // --- The platform document: path, title, modified flag (the Session sets path and title,
    // and opens and saves). ---
    const std::string& GetPathName() const { return pathName; }
    const std::string& GetTitle() const { return title; }
    void SetModifiedFlag(bool value = true) { modified = value; }
    bool IsModified() const { return modified; }

    // --- Questions. ---
    int GetQuestionCount() const { return static_cast<int>(questions.size()); }
    Question* GetQuestion(int index);
    const Question* GetQuestion(int index) const;
    // Appends a default question and returns it.
    Question* AddQuestion();
    // Moves currentQuestion: -1 back, +1 forward (mode rules), 0 reads. Returns the new index,
    // -1 when already at the start, -2 at the end of an exam.
    int MoveCurrent(int step);
    // The defaults of every field except the style name, the code page, the last score, the
    // state path, ready and unlocked (the Session's ResetDefaults also sets unlocked from the
    // settings).
    void ResetFields();

    // --- Settings. ---
    // The setters store previous + 1: the minute or the answer that has just been counted.
    int ElapsedMinutes() const { return elapsedMinutes; }
    void SetElapsedMinutes(int previous);
    int AnsweredCount() const { return answeredCount; }
    void SetAnsweredCount(int previous);
    // Owner texts: an empty text is ignored; returns the value held.
    const std::string& Organization() const { return organization; }
    const std::string& SetOrganization(const std::string& value);
    const std::string& Email() const { return email; }
    const std::string& SetEmail(const std::string& value);
    const std::string& OwnerPhone() const { return ownerPhone; }
    const std::string& SetOwnerPhone(const std::string& value);
    const std::string& Address() const { return address; }
    const std::string& SetAddress(const std::string& value);
    const std::string& Examiner() const { return examiner; }
    const std::string& SetExaminer(const std::string& value);
    // Flags: true stores 1, false 0; a field read from a file holding another value reads as
    // set unless it is 0.
    bool PrintReportAfterTesting() const { return printReportAfterTesting != 0; }
    void SetPrintReportAfterTesting(bool value) { printReportAfterTesting = value ? 1 : 0; }
    bool OnlyForward() const { return onlyForward != 0; }
    void SetOnlyForward(bool value) { onlyForward = value ? 1 : 0; }
    bool TestingWithoutPassword() const { return testingWithoutPassword != 0; }
    void SetTestingWithoutPassword(bool value) { testingWithoutPassword = value ? 1 : 0; }
    // The password as held, in scrambled form (NullMarker or empty = none); an empty text is
    // ignored.
    const std::string& ExamPassword() const { return examPassword; }
    void SetExamPassword(const std::string& scrambled);
    const std::string& ExamId() const { return examId; }
    void SetExamId(const std::string& value);
    int JumpView() const { return jumpView; }
    void SetJumpView(int value) { jumpView = value; }
    // 0 and 2..120 stored, below 2 stores 2, above 120 stores 120; marks modified.
    int MaxQuestions() const { return maxQuestions; }
    void SetMaxQuestions(int value);
    // The candidate's data: a given text (also empty) is assigned.
    const std::string& FirstName() const { return firstName; }
    void SetFirstName(const std::string& value) { firstName = value; }
    const std::string& LastName() const { return lastName; }
    void SetLastName(const std::string& value) { lastName = value; }
    const std::string& Group() const { return group; }
    void SetGroup(const std::string& value) { group = value; }
    const std::string& Phone() const { return phone; }
    void SetPhone(const std::string& value) { phone = value; }
    // Assigns (also an empty text) and marks modified; the Session's SetExamName also makes it
    // the title.
    const std::string& ExamName() const { return examName; }
    void SetExamName(const std::string& value);
    // Read returns it; set clamps to 30..100 and marks modified.
    int SuccessPercent() const { return successPercent; }
    void SetSuccessPercent(int value);
    // The file layout the document is in (successPercent holds the mark of the newer one).
    FileLayout Layout() const {
        return successPercent == NewLayoutMark ? FileLayout::New : FileLayout::Old;
    }
    // 30..100 stored, anything else stores 70; marks modified.
    int HighPercent() const { return highPercent; }
    void SetHighPercent(int value);
    // Below 20 or not below highPercent stores highPercent - 10; marks modified.
    int MiddlePercent() const { return middlePercent; }
    void SetMiddlePercent(int value);
    // Below 10 or not below middlePercent stores middlePercent - 10; marks modified.
    int LowPercent() const { return lowPercent; }
    void SetLowPercent(int value);
    // Grade texts: an empty text is ignored; otherwise assigns and marks modified.
    const std::string& HighSignature() const { return highSignature; }
    void SetHighSignature(const std::string& value);
    const std::string& MiddleSignature() const { return middleSignature; }
    void SetMiddleSignature(const std::string& value);
    const std::string& LowSignature() const { return lowSignature; }
    void SetLowSignature(const std::string& value);
    const std::string& FailureSignature() const { return failureSignature; }
    void SetFailureSignature(const std::string& value);
    // Four grade levels rather than success/failure.
    bool LevelsEvaluation() const { return levelsEvaluation != 0; }
    void SetLevelsEvaluation(bool value) { levelsEvaluation = value ? 1 : 0; }
    // Clamped to 5..30, marks modified.
    int AutoSaveMinutes() const { return autoSaveMinutes; }
    void SetAutoSaveMinutes(int value);
    // Clamped to 15..180, marks modified.
    int TimeOutMinutes() const { return timeOutMinutes; }
    void SetTimeOutMinutes(int value);
    // Reading an empty name first stores "Empty".
    const std::string& StyleName();

    // --- Fields the exam file does not hold (those it holds are ExamFileData's). ---
    int lastScore = 0;
    int jumpView = 2;
    // Written only by the state changes in exam/AttemptState (and cleared by ResetFields).
    StateField<ResultState> resultState{ResultState::None};
    StateField<bool> examRunning{false};
    // False until the first new-document pass has finished; load and store show no progress
    // before.
    bool ready = false;
    std::string statePath;
    // The working copy an attempt gave up for a copy in the system's temporary directory when
    // it could no longer be written; removed together with that copy when the attempt ends.
    std::string abandonedWorkingCopy;
    std::string resultText = DefaultOrganization;
    // A running attempt's time as last counted: the milliseconds used by calendar second
    // `atSeconds` (0 when not counted yet). Every journal record keeps it, so a resume knows
    // the time used to the second, not only the whole minutes of the working copy.
    struct AttemptTime {
        std::int64_t usedMs = 0;
        std::int64_t atSeconds = 0;
    };
    AttemptTime attemptTime;
    // Written only by the state changes in exam/AttemptState (and cleared by ResetFields).
    StateField<DocumentMode> mode{DocumentMode::Idle};
    bool unlocked = false;

    // The owner texts back to their defaults.
    void ResetOwnerTexts();

private:
    friend class Session;

    TextCodec codec;
    std::string pathName;
    std::string title;
    bool modified = false;
};

} // namespace kvalitor
