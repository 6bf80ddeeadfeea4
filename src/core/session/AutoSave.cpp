#include "core/session/AutoSave.h"

#include <chrono>
#include <new>
#include <utility>

#include "core/format/FileIo.h"
#include "core/format/JournalWriter.h"
#include "core/model/ExamDocument.h"
#include "core/model/JournalRecord.h"
#include "core/session/Session.h"

namespace kvalitor {

namespace {

// How long the writer waits for the journal's records before it writes the file all the same
// (as a save on the window's thread does): the file holds them anyway.
constexpr std::chrono::milliseconds JournalWaitBound{10'000};

} // namespace

bool WriteSnapshot(const std::string& path, const ExamFileData& snapshot) {
    try {
        return fileio::WriteFileAtomic(
            path, [&snapshot](const auto& put) { return ExamFile::Write(snapshot, put); });
    } catch (const std::bad_alloc&) {
        return false;
    }
}

AutoSave::AutoSave() : writer(WriteSnapshot) {}

AutoSave::~AutoSave() {
    if (thread.joinable())
        thread.join();
}

void AutoSave::Start(std::string file, std::unique_ptr<ExamFileData> snapshot,
                     std::function<void()> beforeWrite, std::function<void()> afterWrite) {
    if (thread.joinable())
        thread.join();
    path = std::move(file);
    written = false;
    untaken = true;
    done.store(false, std::memory_order_release);
    thread = std::thread([this, target = path, data = std::move(snapshot),
                          before = std::move(beforeWrite), after = std::move(afterWrite)] {
        if (before)
            before();
        written = writer(target, *data);
        if (written && after)
            after();
        done.store(true, std::memory_order_release);
    });
}

void AutoSave::WaitIdle() {
    if (thread.joinable())
        thread.join();
}

AutoSaveOutcome AutoSave::Finish() {
    WaitIdle();
    if (!untaken)
        return AutoSaveOutcome::None;
    untaken = false;
    return written ? AutoSaveOutcome::Written : AutoSaveOutcome::Failed;
}

AutoSaveOutcome AutoSave::TakeIfDone() {
    return Busy() ? AutoSaveOutcome::None : Finish();
}

std::unique_ptr<ExamFileData> TakeSnapshot(ExamDocument& doc) {
    auto snapshot = std::make_unique<ExamFileData>();
    static_cast<ExamFileFields&>(*snapshot) = doc;
    snapshot->questions.reserve(doc.questions.size());
    int index = 0;
    for (const auto& q : doc.questions) {
        q->number = index++;
        snapshot->questions.push_back(std::make_unique<Question>(*q));
    }
    return snapshot;
}

bool BeginAutoSave(Session& session, const std::string& path) {
    ExamDocument& doc = session.Doc();
    if (doc.mode != DocumentMode::Exam)
        return false;
    AutoSave& autoSave = session.GetAutoSave();
    fileio::JournalWriter& journal = session.Journal();
    // As a save on the window's thread: the last record holds what the file will hold, and every
    // record up to it is on the disk before the file is written, so that a crash before the
    // journal is emptied replays nothing the file lacks.
    const bool folds = journal.IsOpen() && journal.Path() == JournalPathOf(path);
    if (folds)
        journal.Append(EncodeJournalRecord(doc, doc.currentQuestion));
    const fileio::JournalMark mark = folds ? journal.Mark() : fileio::JournalMark{};
    std::function<void()> before;
    std::function<void()> after;
    if (folds) {
        before = [&journal] { journal.WaitIdle(JournalWaitBound); };
        after = [&journal, mark] { journal.DropBefore(mark); };
    }
    autoSave.Start(path, TakeSnapshot(doc), std::move(before), std::move(after));
    doc.SetModifiedFlag(false);
    return true;
}

} // namespace kvalitor
