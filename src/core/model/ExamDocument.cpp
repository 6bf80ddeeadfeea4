#include "core/model/ExamDocument.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <variant>

#include "core/format/Archive.h"
#include "core/format/FileIo.h"
#include "core/model/ExamFile.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"
#include "core/shell/StatusProgress.h"

namespace kvalitor {

namespace {

// v + 1 without overflowing (the file may hold any value).
int PlusOne(int v) {
    return static_cast<int>(static_cast<unsigned>(v) + 1u);
}

class WaitCursor {
public:
    explicit WaitCursor(Shell& shell) : shell(shell) { shell.BeginWaitCursor(); }
    ~WaitCursor() { shell.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Shell& shell;
};

// The progress display of a load or a store, shown only once the document is ready; ended also
// when the step fails half-way.
class Progress {
public:
    Progress(Shell& shell, const DocumentMode& mode) : shell(shell), mode(mode) {}
    ~Progress() { End(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void Begin(bool ready, int n, MessageId word) {
        if (!ready)
            return;
        BeginStatusProgress(shell, n, word);
        on = true;
    }
    void Step() {
        if (on)
            StepStatusProgress(shell);
    }
    void End() {
        if (on)
            EndStatusProgress(shell, ModeWord(mode));
        on = false;
    }

private:
    Shell& shell;
    const DocumentMode& mode;
    bool on = false;
};

// The fields the exam file holds, as one record for the pure reader and writer.
#define KVALITOR_EXAM_FILE_FIELDS(X)                                                               \
    X(examId)                                                                                      \
    X(examName)                                                                                    \
    X(maxQuestions)                                                                                \
    X(firstName)                                                                                   \
    X(lastName)                                                                                    \
    X(group)                                                                                       \
    X(phone)                                                                                       \
    X(autoSaveMinutes)                                                                             \
    X(successPercent)                                                                              \
    X(timeOutMinutes)                                                                              \
    X(styleName)                                                                                   \
    X(currentQuestion)                                                                             \
    X(examPassword)                                                                                \
    X(answeredCount)                                                                               \
    X(elapsedMinutes)
// The newer layout's block: read only from files in that layout.
#define KVALITOR_EXAM_FILE_BLOCK(X)                                                                \
    X(highPercent)                                                                                 \
    X(middlePercent)                                                                               \
    X(lowPercent)                                                                                  \
    X(highSignature)                                                                               \
    X(middleSignature)                                                                             \
    X(lowSignature)                                                                                \
    X(failureSignature)                                                                            \
    X(levelsEvaluation)                                                                            \
    X(organization)                                                                                \
    X(email)                                                                                       \
    X(ownerPhone)                                                                                  \
    X(address)                                                                                     \
    X(examiner)                                                                                    \
    X(printReportAfterTesting)                                                                     \
    X(onlyForward)                                                                                 \
    X(testingWithoutPassword)

} // namespace

ExamDocument::ExamDocument(SettingsCache& options, Shell& shell, Clock& clock)
    : random(&clock), options(&options), shell(&shell), clock(&clock) {
    options.SetValue("State", "Document", NullMarker);
    options.SetValue("State", "Modify", NullMarker);
}

ExamDocument::~ExamDocument() {
    options->SetValue("State", "Document", NullMarker);
}

// --- Platform document ---

void ExamDocument::SetPathName(const std::string& path, bool setTitle) {
    pathName = path;
    if (setTitle)
        SetTitle(std::filesystem::path(path).filename().string());
}

void ExamDocument::SetTitle(const std::string& newTitle) {
    title = newTitle;
    shell->TitleChanged(title);
}

bool ExamDocument::OnOpenDocument(const std::string& path) {
    const std::string previousTitle = title;
    DeleteContents();
    fileio::ReadResult read = fileio::ReadFile(path);
    const std::string* bytes = std::get_if<std::string>(&read);
    std::optional<MessageId> error;
    if (!bytes) {
        // No exam is anywhere near the bound: a larger file is not an exam file at all.
        error = std::get<fileio::ReadError>(read) == fileio::ReadError::TooLarge
                    ? MessageId::UnexpectedFormat
                    : MessageId::FailedToOpen;
    } else if (!bytes->empty()) {
        WaitCursor wait(*shell);
        try {
            LoadFromBytes(*bytes);
        } catch (const ArchiveError&) {
            error = MessageId::UnexpectedFormat;
        } catch (const std::bad_alloc&) {
            error = MessageId::FailedToOpen;
        }
    }
    if (error) {
        shell->Message(*error, {}, MessageButtons::Ok, MessageIcon::Warning);
        // Nothing of a partly read file stays: neither its fields nor the title it set.
        DeleteContents();
        if (title != previousTitle)
            SetTitle(previousTitle);
    }
    SetModifiedFlag(false);
    return !error;
}

bool ExamDocument::OnSaveDocument(const std::string& path) {
    bool saved = false;
    try {
        const std::string bytes = StoreToBytes();
        saved = fileio::WriteFileAtomic(path, bytes);
    } catch (const std::bad_alloc&) {
        saved = false;
    }
    if (!saved) {
        shell->Message(MessageId::FailedToSave, {}, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

// --- The exam file ---

std::string ExamDocument::StoreToBytes() {
    WaitCursor wait(*shell);
    Progress progress(*shell, mode);
    progress.Begin(ready, GetQuestionCount(), MessageId::StatusSave);
    int index = 0;
    for (const auto& q : questions) {
        // A file written while no attempt runs carries no candidate's traces.
        if (mode == DocumentMode::Modify) {
            for (int k = 0; k < q->GetAnswerCount(); ++k)
                q->MarkAnswer(0, k);
            q->ClearAnswered();
            q->SetRemembered(0);
        }
        q->number = index++;
    }
    ExamFileData data;
#define KVALITOR_COPY_OUT(field) data.field = field;
    KVALITOR_EXAM_FILE_FIELDS(KVALITOR_COPY_OUT)
    KVALITOR_EXAM_FILE_BLOCK(KVALITOR_COPY_OUT)
#undef KVALITOR_COPY_OUT
    // The questions are lent to the writer, not copied; they come back whatever happens.
    data.questions = std::move(questions);
    struct GiveBack {
        ExamFileData& data;
        std::vector<std::unique_ptr<Question>>& questions;
        ~GiveBack() { questions = std::move(data.questions); }
    } giveBack{data, questions};
    std::string bytes = ExamFile::Write(data);
    for (std::size_t i = 0; i < data.questions.size(); ++i)
        progress.Step();
    return bytes;
}

void ExamDocument::LoadFromBytes(std::string_view bytes) {
    ExamFile::ReadResult read = ExamFile::Read(bytes, &codec);
    if (const ExamFileError* error = std::get_if<ExamFileError>(&read)) {
        if (*error == ExamFileError::OutOfMemory)
            throw std::bad_alloc();
        throw ArchiveError();
    }
    ExamFileData& data = std::get<ExamFileData>(read);
#define KVALITOR_TAKE(field) field = std::move(data.field);
    KVALITOR_EXAM_FILE_FIELDS(KVALITOR_TAKE)
    if (data.IsNewLayout()) {
        KVALITOR_EXAM_FILE_BLOCK(KVALITOR_TAKE)
    }
#undef KVALITOR_TAKE
    questions = std::move(data.questions);

    // What the user sees of a load, in the order the file is read.
    SetTitle(examName);
    Progress progress(*shell, mode);
    progress.Begin(ready, GetQuestionCount(), MessageId::StatusLoad);
    if (Layout() == FileLayout::Old)
        AskUpgrade();
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < questions.size(); ++i) {
        for (; dropped < data.droppedPictures.size() && data.droppedPictures[dropped] == i;
             ++dropped)
            shell->Message(MessageId::PictureTooLarge, {}, MessageButtons::Ok,
                           MessageIcon::Information);
        progress.Step();
    }
    ApplyStyle(styleName);
    progress.End();
}

void ExamDocument::AskUpgrade() {
    if (shell->Message(MessageId::UpgradeQuestion, {}, MessageButtons::YesNo,
                       MessageIcon::Question) != MessageAnswer::Yes)
        return;
    // An old pass mark of 0 leaves the high level as it is.
    if (successPercent != 0)
        SetHighPercent(successPercent);
    SetMiddlePercent(highPercent);
    SetLowPercent(middlePercent);
    levelsEvaluation = 1;
    successPercent = NewLayoutMark;
    ResetOwnerTexts();
    printReportAfterTesting = 1;
    onlyForward = 0;
    testingWithoutPassword = 0;
}

// --- Questions ---

Question* ExamDocument::GetQuestion(int index) {
    if (index < 0 || index >= GetQuestionCount())
        return nullptr;
    return questions[static_cast<std::size_t>(index)].get();
}

const Question* ExamDocument::GetQuestion(int index) const {
    return const_cast<ExamDocument*>(this)->GetQuestion(index);
}

Question* ExamDocument::AddQuestion() {
    questions.push_back(std::make_unique<Question>());
    return questions.back().get();
}

int ExamDocument::MoveCurrent(int step) {
    const int n = GetQuestionCount();
    if (step == -1) {
        if (currentQuestion == 0 || currentQuestion == -1)
            return -1;
        // Any value read from a file steps back, wrapping rather than overflowing.
        currentQuestion = static_cast<int>(static_cast<unsigned>(currentQuestion) - 1u);
        return currentQuestion;
    }
    if (step != 1)
        return currentQuestion;
    if (mode == DocumentMode::Exam) {
        if (currentQuestion >= n - 1)
            return -2;
        return ++currentQuestion;
    }
    if (mode == DocumentMode::Modify) {
        if (currentQuestion >= n - 1) {
            AddQuestion();
            currentQuestion = n;
        } else {
            ++currentQuestion;
        }
    }
    return currentQuestion;
}

void ExamDocument::ResetOwnerTexts() {
    organization = DefaultOrganization;
    email = DefaultEmail;
    ownerPhone = DefaultOwnerPhone;
    address = DefaultAddress;
    examiner = DefaultExaminer;
}

void ExamDocument::ResetDefaults() {
    questions.clear();
    firstName.clear();
    lastName.clear();
    group.clear();
    phone.clear();
    examId = EmptyMarker;
    maxQuestions = 0;
    jumpView = 2;
    answeredCount = 0;
    elapsedMinutes = 1;
    resultState = ResultState::None;
    examRunning = false;
    mode = DocumentMode::Idle;
    examPassword.clear();
    examName = DefaultExamName;
    currentQuestion = -1;
    abandonedWorkingCopy.clear();

    timeOutMinutes = 60;
    autoSaveMinutes = 15;
    successPercent = NewLayoutMark;
    highPercent = 70;
    middlePercent = 60;
    lowPercent = 50;
    highSignature = DefaultHighSignature;
    middleSignature = DefaultMiddleSignature;
    lowSignature = DefaultLowSignature;
    failureSignature = DefaultFailureSignature;
    levelsEvaluation = 1;

    ResetOwnerTexts();
    printReportAfterTesting = 1;
    onlyForward = 0;
    testingWithoutPassword = 0;

    resultText = organization;
    unlocked = options->GetValue("Start", "Password") == NullMarker;
    options->SetValue("State", "Modify", NullMarker);
}

// --- Views ---

void ExamDocument::CommitPane() {
    if (shell->CommitPane())
        SetModifiedFlag(true);
}

void ExamDocument::RefreshViews() {
    shell->RefreshViews();
}

void ExamDocument::RefreshOtherViews() {
    shell->RefreshOtherViews();
}

// --- Settings ---

void ExamDocument::SetElapsedMinutes(int previous) {
    elapsedMinutes = PlusOne(previous);
}

void ExamDocument::SetAnsweredCount(int previous) {
    answeredCount = PlusOne(previous);
}

namespace {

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
    maxQuestions = value == 0 ? 0 : std::clamp(value, 2, 120);
    SetModifiedFlag(true);
}

void ExamDocument::SetExamName(const std::string& value) {
    examName = value;
    SetTitle(examName);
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
    middlePercent = value < 20 || value >= highPercent ? highPercent - 10 : value;
    SetModifiedFlag(true);
}

void ExamDocument::SetLowPercent(int value) {
    lowPercent = value < 10 || value >= middlePercent ? middlePercent - 10 : value;
    SetModifiedFlag(true);
}

namespace {

void SetSignature(ExamDocument& doc, std::string& field, const std::string& value) {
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
    if (styleName.empty())
        styleName = EmptyMarker;
    return styleName;
}

} // namespace kvalitor
