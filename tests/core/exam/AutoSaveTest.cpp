// The auto-save writes the working copy on a thread of its own: the window's thread hands it a
// snapshot and goes on; clicks made during the write stay in the journal and survive a crash
// right after it; a failed write keeps the journal and is told once, when the window looks; a
// Save during the write waits for it, so that one consistent file is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/commands/AttemptCommands.h"
#include "core/commands/DocumentCommands.h"
#include "core/commands/ExamAutoSave.h"
#include "core/commands/ExamStart.h"
#include "core/exam/AttemptFixture.h"
#include "core/exam/AttemptJournal.h"
#include "core/exam/QuestionEditor.h"
#include "core/format/FileIo.h"
#include "core/format/JournalWriter.h"
#include "core/model/JournalRecord.h"
#include "core/session/AutoSave.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

namespace fs = std::filesystem;

// A writer that holds each write until the test lets it go, then writes as the program does,
// or fails as a full disk would.
class HeldWriter {
public:
    SnapshotWriter Writer() {
        return [this](const std::string& path, const ExamFileSnapshot& snapshot) {
            bool fail = false;
            {
                std::unique_lock lock(mutex);
                ++started;
                changed.notify_all();
                changed.wait(lock, [this] { return releases > 0; });
                --releases;
                fail = failing;
            }
            return !fail && WriteSnapshot(path, snapshot);
        };
    }
    void WaitStarted(int count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started >= count; });
    }
    void Release(bool fail = false) {
        std::lock_guard lock(mutex);
        failing = fail;
        ++releases;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int started = 0;
    int releases = 0;
    bool failing = false;
};

// The marks and traces of every question, the current one and the minutes.
std::vector<int> TracesOf(const ExamDocument& doc) {
    std::vector<int> t;
    for (const auto& q : doc.questions) {
        t.push_back(q->answered);
        t.push_back(q->remembered);
        for (const Answer& a : q->answers)
            t.push_back(a.marked);
    }
    t.push_back(doc.currentQuestion);
    t.push_back(doc.elapsedMinutes);
    return t;
}

std::vector<int> TracesInFile(const std::string& path) {
    fakes::TestSession reader;
    EXPECT_TRUE(reader.session->OnOpenDocument(path));
    return TracesOf(reader.Doc());
}

int FailuresShown(const PaneShell& shell) {
    return static_cast<int>(
        std::count_if(shell.messages.begin(), shell.messages.end(),
                      [](const auto& m) { return m.id == MessageId::FailedToSave; }));
}

class AutoSaveRun : public ::testing::Test {
protected:
    AutoSaveRun() {
        s.PutExam("physics.exm", FillSixQuestionPhysics);
        s.ChooseExam("physics.exm", {"Ann", "Lind", "G-7", "5551234"});
        EXPECT_TRUE(StartExam(*s.session));
        s.session->GetAutoSave().SetWriter(writer.Writer());
    }
    ~AutoSaveRun() override {
        // A write still held would hold the program's end.
        writer.Release();
        writer.Release();
    }

    void Click(int k) {
        QuestionEditor editor;
        editor.Load(*s.doc, PaneView::Exam);
        EXPECT_TRUE(ClickAnswer(*s.session, editor, k));
    }
    // Minutes 2 to 5 pass: the auto-save of minute 5 hands its snapshot over and the window's
    // thread goes on without waiting for the write.
    void ToTheAutoSave() {
        for (int minute = 2; minute <= 5; ++minute) {
            s.clock.AdvanceSeconds(60);
            s.pane->MinuteTimer();
        }
        writer.WaitStarted(1);
    }
    void Settle() { s.session->Journal().WaitIdle(); }
    std::string WorkingCopy() const { return s.doc->GetPathName(); }
    std::string Journal() const { return JournalPathOf(WorkingCopy()); }

    ProgramRun s;
    HeldWriter writer;
};

} // namespace

TEST_F(AutoSaveRun, ClicksDuringTheWriteStayInTheJournalAndSurviveACrashRightAfter) {
    Click(1);
    ToTheAutoSave();
    // The minute tick has returned while the copy is still being written.
    EXPECT_TRUE(s.session->GetAutoSave().Busy());
    EXPECT_FALSE(s.doc->IsModified());
    const std::vector<int> snapshot = TracesOf(*s.doc);
    const std::string copy = WorkingCopy();

    Click(2);
    s.pane->Next();
    Click(0);
    Settle();
    const std::vector<int> last = TracesOf(*s.doc);
    ASSERT_NE(last, snapshot);

    writer.Release();
    s.session->GetAutoSave().WaitIdle();
    Settle();
    // The file holds the snapshot; the journal only what came after it.
    EXPECT_EQ(TracesInFile(copy), snapshot);
    const std::vector<std::string> records =
        fileio::ReadJournalRecords(fileio::ReadWholeFile(Journal()).value_or(std::string()))
            .payloads;
    EXPECT_EQ(records.size(), 3u);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), EncodeJournalRecord(*s.doc, s.doc->currentQuestion));

    // The program dies right after the write: the resume shows the last click.
    s.Crash();
    s.Start();
    EXPECT_EQ(s.doc->GetPathName(), copy);
    EXPECT_EQ(TracesOf(*s.doc), last);
}

TEST_F(AutoSaveRun, AFailedWriteKeepsTheJournalAndIsToldOnceWhenTheWindowLooks) {
    Click(1);
    Settle();
    const std::string copy = WorkingCopy();
    const std::string fileBefore = *fileio::ReadWholeFile(copy);
    const std::string journalBefore = *fileio::ReadWholeFile(Journal());
    ToTheAutoSave();
    Click(2);
    writer.Release(true);
    s.session->GetAutoSave().WaitIdle();
    Settle();

    // Nothing is lost and nothing told yet: the old file stays whole, every record stays.
    EXPECT_EQ(fileio::ReadWholeFile(copy), fileBefore);
    const std::string journalAfter = *fileio::ReadWholeFile(Journal());
    EXPECT_EQ(journalAfter.substr(0, journalBefore.size()), journalBefore);
    const std::vector<std::string> records = fileio::ReadJournalRecords(journalAfter).payloads;
    EXPECT_GT(records.size(), fileio::ReadJournalRecords(journalBefore).payloads.size());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), EncodeJournalRecord(*s.doc, s.doc->currentQuestion));
    EXPECT_EQ(FailuresShown(s.shell), 0);

    // The next minute looks: told once, and the attempt goes on in the fallback copy as after
    // any failed save.
    s.clock.AdvanceSeconds(60);
    s.pane->MinuteTimer();
    EXPECT_EQ(FailuresShown(s.shell), 1);
    EXPECT_FALSE(LookAtAutoSave(*s.session, true));
    EXPECT_EQ(FailuresShown(s.shell), 1);
    const std::string fallback = s.tempDir + "/~physics.exm";
    EXPECT_EQ(s.doc->GetPathName(), fallback);
    // It holds every click; the minute counted after the look is in its journal.
    std::vector<int> inFallback = TracesInFile(fallback);
    std::vector<int> shown = TracesOf(*s.doc);
    inFallback.pop_back();
    shown.pop_back();
    EXPECT_EQ(inFallback, shown);

    Click(3);
    Settle();
    const std::vector<int> last = TracesOf(*s.doc);
    s.Crash();
    s.Start();
    EXPECT_EQ(s.doc->GetPathName(), fallback);
    EXPECT_EQ(TracesOf(*s.doc), last);
}

// A Save while the auto-save writes waits for it and writes after it: whichever way the two
// threads meet, the file left holds the last click by itself.
TEST_F(AutoSaveRun, ASaveDuringTheWriteLeavesOneConsistentFile) {
    Click(1);
    ToTheAutoSave();
    Click(2);
    s.pane->Next();
    Click(3);
    const std::vector<int> last = TracesOf(*s.doc);
    std::thread release([this] { writer.Release(); });
    EXPECT_TRUE(SaveExam(*s.session));
    release.join();
    EXPECT_FALSE(s.session->GetAutoSave().Busy());
    Settle();
    EXPECT_EQ(TracesInFile(WorkingCopy()), last);
    EXPECT_TRUE(fileio::ReadJournalRecords(fileio::ReadWholeFile(Journal()).value_or(std::string()))
                    .payloads.empty());

    // The end of the attempt waits for a write in flight before it removes the copy.
    for (int minute = 6; minute <= 10; ++minute) {
        s.clock.AdvanceSeconds(60);
        s.pane->MinuteTimer();
    }
    writer.WaitStarted(2);
    const std::string copy = WorkingCopy();
    std::thread releaseAgain([this] { writer.Release(); });
    s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*s.session);
    releaseAgain.join();
    Settle();
    EXPECT_NE(s.doc->mode, DocumentMode::Exam);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(JournalPathOf(copy)));
}

namespace {

// A 24-bit DIB of `width` x `height` whose pixels follow from `seed`.
std::string Dib24(int width, int height, int seed) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::string d(40 + row * static_cast<std::size_t>(height), '\0');
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i)
            d[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(0, 40);
    put(4, static_cast<std::uint32_t>(width));
    put(8, static_cast<std::uint32_t>(height));
    d[12] = 1;
    d[14] = 24;
    for (std::size_t i = 40; i < d.size(); ++i)
        d[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(seed)) & 0xFF);
    return d;
}

} // namespace

// The snapshot holds the file as the document stood when it was taken: whatever changes in the
// document afterwards (texts, marks, a picture replaced or removed), the bytes it writes are
// those the document would have been written as then; pictures large enough to be passed on as
// pieces of their own and small ones alike.
TEST(ExamFileSnapshot, WritesTheFileAsTheDocumentStood) {
    fakes::TestSession session;
    ExamDocument& doc = session.Doc();
    AddQuestion(doc, "Large picture", {1, 0});
    AddQuestion(doc, "Small picture", {0, 1, 0});
    AddQuestion(doc, "No picture", {1, 1});
    doc.questions[0]->picture.TakeDib(Dib24(320, 300, 1)); // beyond one piece of the writer
    ASSERT_TRUE(doc.questions[0]->picture.InitDibData());
    doc.questions[1]->picture.TakeDib(Dib24(4, 3, 2));
    ASSERT_TRUE(doc.questions[1]->picture.InitDibData());
    const std::string expected = ExamFile::Write(doc);

    std::string buffer = "left from an earlier snapshot";
    const ExamFileSnapshot snapshot(doc, std::move(buffer));
    doc.questions[0]->SetText("Changed");
    doc.questions[0]->picture.TakeDib(Dib24(320, 300, 3));
    ASSERT_TRUE(doc.questions[0]->picture.InitDibData());
    doc.questions[1]->picture.Clear();
    Mark(*doc.questions[2], {1, 0});
    doc.currentQuestion = 2;
    ASSERT_NE(ExamFile::Write(doc), expected);

    std::string written;
    ASSERT_TRUE(snapshot.WriteTo([&](std::string_view piece) {
        written.append(piece);
        return true;
    }));
    EXPECT_EQ(snapshot.Size(), expected.size());
    EXPECT_EQ(written, expected);
}
