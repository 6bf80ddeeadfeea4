#include "core/session/AutoSave.h"

#include <chrono>
#include <functional>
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

ExamFileSnapshot::ExamFileSnapshot(const ExamFileData& data, std::string buffer)
    : copied(std::move(buffer)) {
    copied.clear();
    copied.reserve(CopiedBytes(data));
    for (const auto& q : data.questions)
        if (q->picture.HasDib())
            pictures.push_back(q->picture);
    // The pixels come as pieces of their own (ArchiveWriter::WriteLarge) in question order.
    std::size_t next = 0;
    auto heldAt = [&](std::string_view chunk) -> bool {
        for (std::size_t i = next; i < pictures.size(); ++i) {
            const std::string_view dib = pictures[i].Dib();
            const std::less_equal<const char*> within; // ordered across unrelated buffers
            if (within(dib.data(), chunk.data()) &&
                within(chunk.data() + chunk.size(), dib.data() + dib.size())) {
                next = i;
                return true;
            }
        }
        return false; // texts and numbers (or pixels made on the way): copied
    };
    ExamFile::Write(data, [&](std::string_view chunk) {
        size += chunk.size();
        if (heldAt(chunk)) {
            pieces.push_back({chunk.data(), 0, chunk.size()});
            return true;
        }
        if (!pieces.empty() && !pieces.back().held)
            pieces.back().length += chunk.size();
        else
            pieces.push_back({nullptr, copied.size(), chunk.size()});
        copied.append(chunk);
        return true;
    });
}

std::size_t ExamFileSnapshot::CopiedBytes(const ExamFileData& data) {
    std::size_t bytes = 4096;
    for (const auto& q : data.questions) {
        bytes += 64 + q->text.size() + q->access.size();
        for (const Answer& a : q->answers)
            bytes += 16 + a.text.size();
    }
    return bytes;
}

bool ExamFileSnapshot::WriteTo(const std::function<bool(std::string_view)>& put) const {
    for (const Piece& p : pieces) {
        const std::string_view bytes = p.held ? std::string_view(p.held, p.length)
                                              : std::string_view(copied).substr(p.offset, p.length);
        if (!put(bytes))
            return false;
    }
    return true;
}

bool WriteSnapshot(const std::string& path, const ExamFileSnapshot& snapshot) {
    try {
        return fileio::WriteFileAtomic(
            path, [&snapshot](const auto& put) { return snapshot.WriteTo(put); },
            fileio::FileAccess::OwnerOnly); // only an attempt's working copy is auto-saved
    } catch (const std::bad_alloc&) {
        return false;
    }
}

AutoSave::AutoSave() : writer(WriteSnapshot) {}

AutoSave::~AutoSave() {
    if (thread.joinable())
        thread.join();
}

void AutoSave::Start(std::string file, std::unique_ptr<ExamFileSnapshot> snapshot,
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
        spare = data->TakeBuffer();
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

std::string AutoSave::TakeBuffer() {
    return Busy() ? std::string() : std::move(spare);
}

void AutoSave::PrimeBuffer(std::size_t bytes) {
    if (Busy() || spare.capacity() >= bytes)
        return;
    spare.assign(bytes, '\0');
    spare.clear();
}

AutoSaveOutcome AutoSave::TakeIfDone() {
    return Busy() ? AutoSaveOutcome::None : Finish();
}

bool BeginAutoSave(Session& session, const std::string& path) {
    ExamDocument& doc = session.Doc();
    if (doc.mode != DocumentMode::Exam)
        return false;
    // Every store renumbers the questions; the file holds each one's index anyway.
    int index = 0;
    for (const auto& q : doc.questions)
        q->number = index++;
    std::unique_ptr<ExamFileSnapshot> snapshot;
    try {
        snapshot = std::make_unique<ExamFileSnapshot>(doc, session.GetAutoSave().TakeBuffer());
    } catch (const std::bad_alloc&) {
        return false; // written on this thread, where running out of memory is told
    }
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
    autoSave.Start(path, std::move(snapshot), std::move(before), std::move(after));
    doc.SetModifiedFlag(false);
    return true;
}

} // namespace kvalitor
