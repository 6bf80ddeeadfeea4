#include <gtest/gtest.h>

#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/format/FileIo.h"
#include "core/format/JournalWriter.h"
#include "fakes/TempFolder.h"

namespace fs = std::filesystem;
using namespace kvalitor;
using fileio::JournalFault;
using fileio::JournalWriter;

namespace {

std::string Framed(const std::vector<std::string>& payloads) {
    std::string bytes;
    for (const auto& p : payloads)
        bytes += fileio::FrameJournalRecord(p);
    return bytes;
}

std::vector<std::string> RecordsIn(const std::string& path) {
    return fileio::ReadJournalRecords(fileio::ReadWholeFile(path).value_or(std::string())).payloads;
}

} // namespace

TEST(JournalRecords, OnlyWholeRecordsAreRead) {
    const std::vector<std::string> payloads = {"first", std::string("se\0cond", 7), ""};
    const std::string whole = Framed(payloads);
    const auto read = fileio::ReadJournalRecords(whole);
    EXPECT_EQ(read.payloads, payloads);
    EXPECT_EQ(read.wholeBytes, whole.size());

    // A tail torn anywhere in the last record leaves the records before it.
    const std::size_t lastStart = Framed({payloads[0], payloads[1]}).size();
    for (std::size_t cut = lastStart; cut < whole.size(); ++cut) {
        const auto torn = fileio::ReadJournalRecords(std::string_view(whole).substr(0, cut));
        EXPECT_EQ(torn.payloads.size(), 2u) << cut;
        EXPECT_EQ(torn.wholeBytes, lastStart) << cut;
    }

    struct Case {
        const char* name;
        std::size_t at; // byte changed in the second record's frame
        char value;
    } damaged[] = {
        {"payload", 6, 'X'},
        {"checksum", 4 + 7 + 3, '\x55'},
        {"length beyond the bytes", 3, '\x7F'},
    };
    const std::size_t second = Framed({payloads[0]}).size();
    for (const Case& c : damaged) {
        std::string bytes = whole;
        bytes[second + c.at] = c.value;
        const auto read2 = fileio::ReadJournalRecords(bytes);
        EXPECT_EQ(read2.payloads, std::vector<std::string>{payloads[0]}) << c.name;
        EXPECT_EQ(read2.wholeBytes, second) << c.name;
    }
}

class Journal : public ::testing::Test {
protected:
    fakes::TempFolder folder;
    std::string path = folder / "~a.exm-journal";
};

TEST_F(Journal, AppendsReachTheFileInOrderAndOpenCutsWhatIsNotKept) {
    {
        JournalWriter journal;
        journal.Open(path);
        for (const char* p : {"one", "two", "three"})
            journal.Append(p);
        journal.WaitIdle();
        EXPECT_EQ(RecordsIn(path), (std::vector<std::string>{"one", "two", "three"}));
        EXPECT_FALSE(journal.Failed());
    }
    // A torn tail after the whole records: opened keeping the whole ones, the appends follow
    // them and are read again.
    const std::string whole = *fileio::ReadWholeFile(path);
    {
        std::string torn = whole + fileio::FrameJournalRecord("four").substr(0, 5);
        ASSERT_TRUE(fileio::WriteFileAtomic(path, torn));
        JournalWriter journal;
        journal.Open(path, whole.size());
        journal.Append("five");
        journal.WaitIdle();
        EXPECT_EQ(RecordsIn(path), (std::vector<std::string>{"one", "two", "three", "five"}));
        // Opened afresh it starts empty; closed with removal it goes.
        journal.Open(path);
        journal.Append("six");
        journal.WaitIdle();
        EXPECT_EQ(RecordsIn(path), std::vector<std::string>{"six"});
        journal.Close(true);
        journal.WaitIdle();
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(journal.IsOpen());
    }
}

// Dropping the records before a mark keeps exactly those asked for after it, also when they
// are still queued behind the drop; a mark of an earlier opening, or of a closed or failed
// journal, drops nothing.
TEST_F(Journal, DropBeforeAMarkKeepsOnlyTheLaterRecords) {
    struct Case {
        const char* name;
        std::size_t keep;                // whole bytes kept at the opening (a resumed journal)
        std::vector<std::string> before; // asked for before the mark
        std::vector<std::string> after;  // asked for after it, before the drop
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"nothing after the mark", 0, {"one", "two"}, {}, {}},
        {"records after the mark", 0, {"one", "two"}, {"three", "four"}, {"three", "four"}},
        {"nothing before the mark", 0, {}, {"one"}, {"one"}},
        {"kept at the opening", 1, {"two"}, {"three"}, {"three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalWriter journal;
        if (c.keep) {
            ASSERT_TRUE(fileio::WriteFileAtomic(path, Framed({"kept"})));
            journal.Open(path, Framed({"kept"}).size());
        } else {
            journal.Open(path);
        }
        for (const std::string& p : c.before)
            journal.Append(p);
        const fileio::JournalMark mark = journal.Mark();
        for (const std::string& p : c.after)
            journal.Append(p);
        journal.DropBefore(mark);
        journal.Append("later");
        journal.WaitIdle();
        std::vector<std::string> expected = c.kept;
        expected.push_back("later");
        EXPECT_EQ(RecordsIn(path), expected);
        EXPECT_FALSE(journal.Failed());
        EXPECT_FALSE(fs::exists(path + ".next"));
    }

    struct Stale {
        const char* name;
        void (*between)(JournalWriter&, const std::string&);
        std::vector<std::string> left;
    };
    const Stale stale[] = {
        {"opened again", [](JournalWriter& j, const std::string& p) { j.Open(p, 0); }, {"new"}},
        {"closed", [](JournalWriter& j, const std::string&) { j.Close(false); }, {"old"}},
        {"failed",
         [](JournalWriter& j, const std::string&) {
             j.SetFaultHook([](std::size_t) {
                 return JournalFault{JournalFault::Action::Fail, 0};
             });
         },
         {"old"}},
    };
    for (const Stale& c : stale) {
        SCOPED_TRACE(c.name);
        JournalWriter journal;
        journal.Open(path);
        journal.Append("old");
        journal.WaitIdle();
        const fileio::JournalMark mark = journal.Mark();
        c.between(journal, path);
        journal.Append("new");
        journal.DropBefore(mark);
        journal.WaitIdle();
        EXPECT_EQ(RecordsIn(path), c.left);
    }
}

TEST_F(Journal, PendingRecordsAreWrittenBeforeTheWriterGoes) {
    {
        JournalWriter journal;
        journal.Open(path);
        for (int i = 0; i < 50; ++i)
            journal.Append(std::to_string(i));
    }
    EXPECT_EQ(RecordsIn(path).size(), 50u);
}

TEST_F(Journal, FailuresAndAKilledWriter) {
    struct Case {
        const char* name;
        JournalFault fault;
        bool failed;
        std::vector<std::string> kept; // after "a" written, the fault on "b", then "c"
    } cases[] = {
        {"full disk", {JournalFault::Action::Fail, 0}, true, {"a"}},
        {"killed before writing", {JournalFault::Action::Die, 0}, false, {"a"}},
        {"killed half-way", {JournalFault::Action::Die, 5}, false, {"a"}},
        {"killed at the end of the record", {JournalFault::Action::Die, 9}, false, {"a", "b"}},
    };
    for (const Case& c : cases) {
        JournalWriter journal;
        journal.Open(path);
        journal.Append("a");
        journal.WaitIdle();
        int appends = 0;
        journal.SetFaultHook(
            [&](std::size_t) { return ++appends == 1 ? c.fault : JournalFault{}; });
        journal.Append("b");
        journal.WaitIdle();
        journal.Append("c"); // after a failure or the death nothing more is written
        journal.WaitIdle();
        EXPECT_EQ(journal.Failed(), c.failed) << c.name;
        EXPECT_EQ(RecordsIn(path), c.kept) << c.name;
    }

    // A journal that cannot be made fails; opening it where it can be clears the failure.
    JournalWriter journal;
    journal.Open(folder / "missing/~a.exm-journal");
    journal.WaitIdle();
    EXPECT_TRUE(journal.Failed());
    journal.Open(path);
    journal.Append("d");
    journal.WaitIdle();
    EXPECT_FALSE(journal.Failed());
    EXPECT_EQ(RecordsIn(path), std::vector<std::string>{"d"});
}

namespace {

// Records the steps of the journal writers' appends made while it lives.
struct StepRecorder {
    std::vector<fileio::JournalStep> steps;
    fileio::JournalStepObserver previous =
        fileio::SetJournalStepObserver([this](fileio::JournalStep s) { steps.push_back(s); });
    ~StepRecorder() { fileio::SetJournalStepObserver(std::move(previous)); }
};

} // namespace

// A click is kept through a power cut only once its record is synced: every append is written,
// then synced, before the writer counts it done.
TEST_F(Journal, EveryAppendIsSyncedAfterItIsWritten) {
    using S = fileio::JournalStep;
    StepRecorder recorder;
    JournalWriter journal;
    journal.Open(path);
    journal.WaitIdle();
    EXPECT_TRUE(recorder.steps.empty()); // opening writes no record
    for (const char* p : {"one", "two", "three"}) {
        journal.Append(p);
        journal.WaitIdle();
    }
    EXPECT_EQ(recorder.steps,
              (std::vector<S>{S::Write, S::Sync, S::Write, S::Sync, S::Write, S::Sync}));

    // Appends made while the writer is busy may share a write, never go without a sync.
    recorder.steps.clear();
    for (int i = 0; i < 30; ++i)
        journal.Append(std::to_string(i));
    journal.WaitIdle();
    ASSERT_FALSE(recorder.steps.empty());
    ASSERT_EQ(recorder.steps.size() % 2, 0u);
    for (std::size_t i = 0; i < recorder.steps.size(); i += 2) {
        EXPECT_EQ(recorder.steps[i], S::Write) << i;
        EXPECT_EQ(recorder.steps[i + 1], S::Sync) << i;
    }
    EXPECT_EQ(RecordsIn(path).size(), 33u);
}

// A pipe of the journal's name fails the journal at once: opening it for writing would block
// the writer until a reader came, and every save waiting for the writer with it.
TEST_F(Journal, APipeOfTheJournalsNameFailsAtOnce) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    JournalWriter journal;
    journal.Open(path);
    journal.Append("a");
    journal.WaitIdle();
    EXPECT_TRUE(journal.Failed());
    EXPECT_TRUE(fs::is_fifo(path));
}

// A writer stuck on a disk that hangs is waited for only as long as the caller says.
TEST_F(Journal, ABoundedWaitReturnsWhileTheWriterIsStuck) {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    JournalWriter journal;
    journal.Open(path);
    journal.SetFaultHook([&](std::size_t) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return release; });
        return JournalFault{};
    });
    journal.Append("a");
    EXPECT_FALSE(journal.WaitIdle(std::chrono::milliseconds(50)));
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    EXPECT_TRUE(journal.WaitIdle(std::chrono::hours(1)));
    EXPECT_EQ(RecordsIn(path), std::vector<std::string>{"a"});
}
