#include "core/exam/AttemptJournal.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <variant>

#include "core/exam/AttemptStamp.h"
#include "core/exam/AttemptState.h"
#include "core/exam/QuestionEditor.h"
#include "core/exam/Recovery.h"
#include "core/format/FileIo.h"
#include "core/format/InputFile.h"
#include "core/format/JournalWriter.h"
#include "core/model/JournalRecord.h"
#include "core/session/Session.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"
#include "core/shell/Shell.h"

namespace kvalitor {

namespace {

// A journal holds a few records a click; a file beyond this is not one.
constexpr std::uint64_t MaxJournalBytes = std::uint64_t{256} << 20;

} // namespace

void StartJournal(Session& session) {
    fileio::JournalWriter& journal = session.Journal();
    const std::string path = JournalPathOf(session.Doc().GetPathName());
    if (journal.IsOpen() && journal.Path() != path)
        journal.Close(true);
    journal.Open(path);
    // The attempt's auto-saves copy its texts: the memory for them is ready before the first.
    session.GetAutoSave().PrimeBuffer(ExamFileSnapshot::CopiedBytes(session.Doc()));
}

bool MoveAttemptAfterJournalFailure(Session& session) {
    ExamDocument& doc = session.Doc();
    fileio::JournalWriter& journal = session.Journal();
    // A save that shows a message box runs the event loop, where clicks arrive: one move at a
    // time.
    static bool moving = false;
    if (moving || !state::IsAttemptRunning(doc) || !journal.IsOpen() || !journal.Failed())
        return false;
    moving = true;
    struct Done {
        ~Done() { moving = false; }
    } done;
    const std::string path = doc.GetPathName();
    const std::string fallback = MakeFallbackPath(session, path);
    if (fallback != path && session.OnSaveDocument(fallback, fileio::FileAccess::OwnerOnly)) {
        // As after an auto-save that had to go to the fallback: the resume and the end use the
        // copy that holds the latest answers.
        session.SetPathName(fallback, false);
        settings::SetAttemptCopy(session.Options(), fallback);
        StartJournal(session);
        DropGivenUpCopy(session, path);
        doc.SetModifiedFlag(false);
    } else if (session.OnSaveDocument(path, fileio::FileAccess::OwnerOnly)) {
        // Already in the fallback folder, or that cannot be written: the copy written whole
        // holds everything, and its journal starts again.
        doc.SetModifiedFlag(false);
    }
    session.GetShell().SetStatusWord(MessageId::StatusDiskError);
    return true;
}

void RecordAttemptChange(Session& session, int question) {
    ExamDocument& doc = session.Doc();
    fileio::JournalWriter& journal = session.Journal();
    if (!state::IsAttemptRunning(doc) || !journal.IsOpen())
        return;
    // The change itself is in the copy written by the move.
    if (MoveAttemptAfterJournalFailure(session))
        return;
    if (!doc.GetQuestion(question))
        question = doc.currentQuestion;
    // Each record carries the time used by now, so a resume knows it to the second.
    if (AttemptClock& clock = session.GetAttemptClock(); clock.Running())
        doc.attemptTime = {clock.UsedMs(), session.GetClock().CalendarSeconds()};
    journal.Append(EncodeJournalRecord(doc, question));
}

bool ClickAnswer(Session& session, QuestionEditor& editor, int k) {
    if (!editor.ToggleMark(k))
        return false;
    if (editor.View() != PaneView::Exam)
        return true;
    // The editor shows the current question; should it show another, that one is recorded.
    const Question* shown = editor.Shown();
    ExamDocument& doc = session.Doc();
    int index = doc.currentQuestion;
    for (int i = 0; doc.GetQuestion(index) != shown && i < doc.GetQuestionCount(); ++i)
        index = i;
    if (doc.GetQuestion(index) == shown)
        RecordAttemptChange(session, index);
    return true;
}

namespace {

// Reads up to `n` more bytes of the file onto `bytes`; false when reading fails.
bool ReadMore(fileio::InputFile& file, std::string& bytes, std::size_t n) {
    const std::size_t from = bytes.size();
    bytes.resize(from + n);
    std::size_t got = 0;
    while (got < n) {
        const std::ptrdiff_t read = file.ReadSome(bytes.data() + from + got, n - got);
        if (read < 0)
            return false;
        if (read == 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(from + got);
    return true;
}

// The journal's bytes, read whole only once its first record is: a file that is no journal is
// refused at its first bytes, however large it is.
std::optional<std::string> ReadJournalFile(const std::string& path) {
    std::variant<fileio::InputFile, fileio::ReadError> opened =
        fileio::InputFile::Open(path, MaxJournalBytes);
    fileio::InputFile* file = std::get_if<fileio::InputFile>(&opened);
    if (!file)
        return std::nullopt;
    const std::size_t size = static_cast<std::size_t>(file->Size());
    const std::size_t first = std::min<std::size_t>(size, fileio::MaxJournalRecordBytes + 8);
    std::string bytes;
    if (!ReadMore(*file, bytes, first))
        return std::nullopt;
    const fileio::JournalRecords head = fileio::ReadJournalRecords(bytes);
    if (head.payloads.empty())
        return std::nullopt;
    try {
        if (!ReadMore(*file, bytes, size - bytes.size()))
            return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<std::size_t> ReplayJournal(ExamDocument& doc, const std::string& workingCopy) {
    const std::optional<std::string> bytes = ReadJournalFile(JournalPathOf(workingCopy));
    if (!bytes)
        return std::nullopt;
    const fileio::JournalRecords records = fileio::ReadJournalRecords(*bytes);
    if (records.payloads.empty() || !ApplyJournalRecords(doc, records.payloads))
        return std::nullopt;
    return records.wholeBytes;
}

void ResumeJournal(Session& session) {
    ExamDocument& doc = session.Doc();
    fileio::JournalWriter& journal = session.Journal();
    const std::string workingCopy = doc.GetPathName();
    const std::string path = JournalPathOf(workingCopy);
    if (journal.IsOpen())
        journal.Close(false);
    // A journal that does not fit the copy (written for another attempt under the same name)
    // is not replayed, and is emptied below.
    const std::optional<std::size_t> replayed = ReplayJournal(doc, workingCopy);
    // The time that passed while the program was down is counted before the copy is folded.
    ResumeAttemptTime(session);
    // A record written while an answered question was still shown carries the count without
    // it: the resumed count is the questions answered, and the copy folded below holds it.
    doc.answeredCount = 0;
    for (int i = 0; i < doc.GetQuestionCount(); ++i)
        doc.answeredCount += doc.GetQuestion(i)->IsAnswered() ? 1 : 0;
    // Once the copy holds the replayed changes the journal starts empty; while it does not, the
    // whole records stay and only a torn tail goes.
    const bool folded =
        replayed && session.OnSaveDocument(workingCopy, fileio::FileAccess::OwnerOnly);
    journal.Open(path, replayed && !folded ? *replayed : 0);
    session.GetAutoSave().PrimeBuffer(ExamFileSnapshot::CopiedBytes(doc));
}

void EndJournal(Session& session) {
    ExamDocument& doc = session.Doc();
    session.Journal().Close(true);
    if (!doc.abandonedWorkingCopy.empty()) {
        std::error_code ec;
        std::filesystem::remove(JournalPathOf(doc.abandonedWorkingCopy), ec);
    }
}

} // namespace kvalitor
