#include <chrono>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/format/FileIo.h"
#include "core/format/InputFile.h"
#include "core/model/ExamFile.h"
#include "core/model/JournalRecord.h"
#include "core/session/Session.h"
#include "core/shell/Shell.h"
#include "core/shell/StatusProgress.h"
#include "core/shell/WaitCursor.h"

namespace kvalitor {

namespace {

// How long a save waits for the journal's writer before it writes the file all the same.
constexpr std::chrono::milliseconds JournalWaitBound{10'000};

// The progress display of a load or a store, shown only once the document is ready; ended also
// when the step fails half-way.
class Progress {
public:
    Progress(Shell& shell, const StateField<DocumentMode>& mode) : shell(shell), mode(mode) {}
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
    const StateField<DocumentMode>& mode;
    bool on = false;
};

} // namespace

bool Session::OnOpenDocument(const std::string& path) {
    const std::string previousTitle = doc.title;
    DeleteContents();
    // Read in pieces straight into the document: a large exam is never held twice.
    std::variant<fileio::InputFile, fileio::ReadError> opened = fileio::InputFile::Open(path);
    fileio::InputFile* file = std::get_if<fileio::InputFile>(&opened);
    std::optional<MessageId> error;
    if (!file) {
        // No exam is anywhere near the bound: a larger file is not an exam file at all.
        error = std::get<fileio::ReadError>(opened) == fileio::ReadError::TooLarge
                    ? MessageId::UnexpectedFormat
                    : MessageId::FailedToOpen;
    } else if (file->Size() > 0) {
        WaitCursor wait(*shell);
        try {
            if (const std::optional<ExamFileError> failed = TakeRead(
                    ExamFile::Read(*file, static_cast<std::size_t>(file->Size()), &doc.codec)))
                error = MessageOf(*failed);
        } catch (const std::bad_alloc&) {
            error = MessageId::FailedToOpen;
        }
    }
    if (error) {
        shell->Message(*error, {}, MessageButtons::Ok, MessageIcon::Warning);
        // Nothing of a partly read file stays: neither its fields nor the title it set.
        DeleteContents();
        if (doc.title != previousTitle)
            SetTitle(previousTitle);
    }
    doc.SetModifiedFlag(false);
    return !error;
}

bool Session::OnSaveDocument(const std::string& path, fileio::FileAccess access) {
    // Never two writers: an auto-save in flight ends first. This write holds everything it
    // held, so whatever became of it is told no more.
    autoSave.Finish();
    // Every record is on the disk before the file is written, the last one holding what the
    // file will hold: a crash before the journal is emptied replays nothing the file lacks.
    const bool folds = journal.IsOpen() && journal.Path() == JournalPathOf(path);
    if (folds) {
        journal.Append(EncodeJournalRecord(doc, doc.currentQuestion));
        // The file written next holds everything anyway: a writer stuck on a hanging disk is
        // not waited for without end.
        journal.WaitIdle(JournalWaitBound);
    }
    bool saved = false;
    try {
        // Written in pieces as it is made: a large exam is never held twice.
        Store([&] {
            saved = fileio::WriteFileAtomic(
                path, [this](const auto& put) { return ExamFile::Write(doc, put); }, access);
        });
    } catch (const std::bad_alloc&) {
        saved = false;
    }
    if (!saved) {
        shell->Message(MessageId::FailedToSave, {}, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    if (folds)
        journal.Open(journal.Path()); // also after a failed append: the file holds it all
    doc.SetModifiedFlag(false);
    return true;
}

std::string Session::StoreToBytes() {
    std::string bytes;
    // The document is the file's data: written as it is, nothing copied.
    Store([&] { bytes = ExamFile::Write(doc); });
    return bytes;
}

void Session::Store(const std::function<void()>& write) {
    WaitCursor wait(*shell);
    Progress progress(*shell, doc.mode);
    progress.Begin(doc.ready, doc.GetQuestionCount(), MessageId::StatusSave);
    int index = 0;
    for (const auto& q : doc.questions) {
        // A file written while no attempt runs carries no candidate's traces.
        if (doc.mode == DocumentMode::Modify) {
            for (int k = 0; k < q->GetAnswerCount(); ++k)
                q->MarkAnswer(0, k);
            q->ClearAnswered();
            q->SetRemembered(0);
        }
        q->number = index++;
    }
    write();
    for (std::size_t i = 0; i < doc.questions.size(); ++i)
        progress.Step();
}

std::optional<ExamFileError> Session::LoadFromBytes(std::string_view bytes) {
    return TakeRead(ExamFile::Read(bytes, &doc.codec));
}

std::optional<ExamFileError> Session::TakeRead(ExamFile::ReadResult read) {
    if (const ExamFileError* error = std::get_if<ExamFileError>(&read))
        return *error;
    // The document was cleared, so an older file's missing block leaves the same defaults the
    // reader gives.
    static_cast<ExamFileData&>(doc) = std::move(std::get<ExamFileData>(read));
    // A current question the file does not hold is taken as none: the first one is shown.
    if (doc.currentQuestion < -1 || doc.currentQuestion >= doc.GetQuestionCount())
        doc.currentQuestion = -1;
    const std::vector<std::size_t> droppedPictures = std::move(doc.droppedPictures);
    doc.droppedPictures.clear();

    // What the user sees of a load, in the order the file is read.
    SetTitle(doc.examName);
    Progress progress(*shell, doc.mode);
    progress.Begin(doc.ready, doc.GetQuestionCount(), MessageId::StatusLoad);
    if (offersUpgrade)
        AskUpgrade();
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < doc.questions.size(); ++i) {
        for (; dropped < droppedPictures.size() && droppedPictures[dropped] == i; ++dropped)
            shell->Message(MessageId::PictureTooLarge, {}, MessageButtons::Ok,
                           MessageIcon::Information);
        progress.Step();
    }
    ApplyStyle(doc.styleName);
    progress.End();
    return std::nullopt;
}

void Session::AskUpgrade() {
    if (doc.Layout() != FileLayout::Old)
        return;
    if (shell->Message(MessageId::UpgradeQuestion, {}, MessageButtons::YesNo,
                       MessageIcon::Question) != MessageAnswer::Yes)
        return;
    // An old pass mark of 0 leaves the high level as it is.
    if (doc.successPercent != 0)
        doc.SetHighPercent(doc.successPercent);
    doc.SetMiddlePercent(doc.highPercent);
    doc.SetLowPercent(doc.middlePercent);
    doc.levelsEvaluation = 1;
    doc.successPercent = ExamDocument::NewLayoutMark;
    doc.ResetOwnerTexts();
    doc.printReportAfterTesting = 1;
    doc.onlyForward = 0;
    doc.testingWithoutPassword = 0;
}

} // namespace kvalitor
