#include "core/exam/AttemptJournal.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <variant>

#include "core/exam/AttemptState.h"
#include "core/exam/QuestionEditor.h"
#include "core/format/FileIo.h"
#include "core/format/JournalWriter.h"
#include "core/model/JournalRecord.h"
#include "core/session/Session.h"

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
}

void RecordAttemptChange(Session& session, int question) {
    ExamDocument& doc = session.Doc();
    fileio::JournalWriter& journal = session.Journal();
    if (!state::IsAttemptRunning(doc) || !journal.IsOpen())
        return;
    if (!doc.GetQuestion(question))
        question = doc.currentQuestion;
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

std::optional<std::size_t> ReplayJournal(ExamDocument& doc, const std::string& workingCopy) {
    const fileio::ReadResult read = fileio::ReadFile(JournalPathOf(workingCopy), MaxJournalBytes);
    const std::string* bytes = std::get_if<std::string>(&read);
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
    // A record written while an answered question was still shown carries the count without
    // it: the resumed count is the questions answered, and the copy folded below holds it.
    doc.answeredCount = 0;
    for (int i = 0; i < doc.GetQuestionCount(); ++i)
        doc.answeredCount += doc.GetQuestion(i)->IsAnswered() ? 1 : 0;
    // Once the copy holds the replayed changes the journal starts empty; while it does not, the
    // whole records stay and only a torn tail goes.
    const bool folded = replayed && session.OnSaveDocument(workingCopy);
    journal.Open(path, replayed && !folded ? *replayed : 0);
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
