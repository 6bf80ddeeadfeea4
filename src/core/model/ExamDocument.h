// The exam document: the one owner of all exam data (questions, exam-wide settings, the
// candidate's data, the progress of an attempt) and of the current style. There is one for the
// whole run; New and Open clear it (ResetDefaults) and fill it again.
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

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/DocumentState.h"
#include "core/model/ExamFile.h"
#include "core/model/Question.h"
#include "core/model/RandomGenerator.h"
#include "core/style/Style.h"
#include "core/text/TextCodec.h"

namespace kvalitor {

class SettingsCache;
class Shell;
class Clock;

class ExamDocument {
public:
    static constexpr const char* DefaultExamName = ExamFileData::DefaultExamName;
    static constexpr const char* EmptyMarker = "Empty";
    static constexpr const char* NullMarker = "NULL";
    // successPercent of a document in the newer file layout.
    static constexpr int NewLayoutMark = ExamFileData::NewLayoutMark;

    static constexpr const char* DefaultOrganization = ExamFileData::DefaultOrganization;
    static constexpr const char* DefaultEmail = ExamFileData::DefaultEmail;
    static constexpr const char* DefaultOwnerPhone = ExamFileData::DefaultOwnerPhone;
    static constexpr const char* DefaultAddress = ExamFileData::DefaultAddress;
    static constexpr const char* DefaultExaminer = ExamFileData::DefaultExaminer;
    static constexpr const char* DefaultHighSignature = ExamFileData::DefaultHighSignature;
    static constexpr const char* DefaultMiddleSignature = ExamFileData::DefaultMiddleSignature;
    static constexpr const char* DefaultLowSignature = ExamFileData::DefaultLowSignature;
    static constexpr const char* DefaultFailureSignature = ExamFileData::DefaultFailureSignature;

    // Writes "NULL" to "State"/"Document" and "State"/"Modify"; ready starts false.
    ExamDocument(SettingsCache& options, Shell& shell, Clock& clock);
    // Writes "NULL" to "State"/"Document".
    ~ExamDocument();
    ExamDocument(const ExamDocument&) = delete;
    ExamDocument& operator=(const ExamDocument&) = delete;

    SettingsCache& Options() { return *options; }
    Shell& GetShell() { return *shell; }
    Clock& GetClock() { return *clock; }
    // The code page of the exam's texts (16-bit texts in files are converted to it).
    const TextCodec& Codec() const { return codec; }
    void SetCodec(TextCodec c) { codec = std::move(c); }

    // --- The platform document: path, title, modified flag, open and save. ---
    const std::string& GetPathName() const { return pathName; }
    // Also sets the title to the file's name (without its folder) unless told not to.
    void SetPathName(const std::string& path, bool setTitle = true);
    const std::string& GetTitle() const { return title; }
    // Tells the shell.
    void SetTitle(const std::string& newTitle);
    void SetModifiedFlag(bool value = true) { modified = value; }
    bool IsModified() const { return modified; }
    // Clears the document: ResetDefaults.
    void DeleteContents() { ResetDefaults(); }
    // Clears, reads the whole file and loads it; an empty file leaves the cleared document.
    // On failure shows the error, clears the document again and returns false. Leaves the
    // document unmodified either way; the path name is the caller's.
    bool OnOpenDocument(const std::string& path);
    // Stores to bytes and replaces the file atomically; the previous file stays whole when
    // this fails ("Failed to save document." is shown). Clears the modified flag on success.
    bool OnSaveDocument(const std::string& path);

    // --- The exam file (bytes by ExamFile, the pure reader and writer). ---
    // The whole document in the exam file layout (the layout the document is in); renumbers
    // the questions and, in modify mode, clears the candidate's traces first. Shows the wait
    // cursor, and the progress display once ready.
    std::string StoreToBytes();
    // Reads an exam file into the cleared document (the caller clears it). Throws
    // ArchiveError on damaged or short data (std::bad_alloc when out of memory), before
    // anything is shown or changed. Then, in the order the file is read: the title, the
    // progress display once ready, the upgrade question of older files, "Picture is too
    // large." for each dropped picture, and the exam's style.
    void LoadFromBytes(std::string_view bytes);

    // --- Questions. ---
    int GetQuestionCount() const { return static_cast<int>(questions.size()); }
    Question* GetQuestion(int index);
    const Question* GetQuestion(int index) const;
    // Appends a default question and returns it.
    Question* AddQuestion();
    // Moves currentQuestion: -1 back, +1 forward (mode rules), 0 reads. Returns the new index,
    // -1 when already at the start, -2 at the end of an exam.
    int MoveCurrent(int step);
    // The defaults of every field; also reads "Start"/"Password" and writes "State"/"Modify".
    void ResetDefaults();

    // --- Views. ---
    // Asks the question pane to write its edits into the current question.
    void CommitPane();
    void RefreshViews();
    void RefreshOtherViews();
    Style& GetStyle() { return style; }
    // Loads the style of that name into `style` (defined with the style rules).
    void ApplyStyle(const std::string& name);
    // styleName := name (the current style's name when none); refreshes, marks modified.
    void SetStyleName(const std::string& name = {});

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
    // The password as held, in scrambled form ("NULL" or empty = none); an empty text is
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
    // Assigns (also an empty text), sets the title to it, marks modified.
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

    // --- Fields, in the order of the document's declaration. ---
    int lastScore = 0;
    int elapsedMinutes = 1;
    std::vector<std::unique_ptr<Question>> questions;
    std::string organization = DefaultOrganization;
    std::string email = DefaultEmail;
    std::string ownerPhone = DefaultOwnerPhone;
    std::string address = DefaultAddress;
    std::string examiner = DefaultExaminer;
    int printReportAfterTesting = 1;
    int onlyForward = 0;
    int testingWithoutPassword = 0;
    std::string examPassword;
    std::string examId = EmptyMarker;
    int jumpView = 2;
    int maxQuestions = 0;
    Style style;
    std::string firstName;
    std::string lastName;
    std::string group;
    std::string phone;
    int answeredCount = 0;
    // Written only by the state changes in exam/AttemptState (and cleared by ResetDefaults).
    ResultState resultState = ResultState::None;
    bool examRunning = false;
    // False until the first new-document pass has finished; load and store show no progress
    // before.
    bool ready = false;
    std::string examName = DefaultExamName;
    std::string statePath;
    // The working copy an attempt gave up for a copy in the system's temporary directory when
    // it could no longer be written; removed together with that copy when the attempt ends.
    std::string abandonedWorkingCopy;
    std::string resultText = DefaultOrganization;
    int successPercent = NewLayoutMark;
    int highPercent = 70;
    int middlePercent = 60;
    int lowPercent = 50;
    std::string highSignature = DefaultHighSignature;
    std::string middleSignature = DefaultMiddleSignature;
    std::string lowSignature = DefaultLowSignature;
    std::string failureSignature = DefaultFailureSignature;
    int levelsEvaluation = 1;
    int autoSaveMinutes = 15;
    int timeOutMinutes = 60;
    std::string styleName;
    int currentQuestion = -1;
    DocumentMode mode = DocumentMode::Idle;
    bool unlocked = false;

    // The program-wide generator (seeded from this document's clock when asked to).
    RandomGenerator random;
    // The system's temporary directory, set at start-up.
    std::string tempDir;

private:
    void ResetOwnerTexts();
    void AskUpgrade();

    SettingsCache* options;
    Shell* shell;
    Clock* clock;
    TextCodec codec;
    std::string pathName;
    std::string title;
    bool modified = false;
};

} // namespace kvalitor
