#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "core/format/FileIo.h"
#include "fakes/TempFolder.h"

namespace fs = std::filesystem;
using namespace kvalitor;

namespace {

class FileIo : public ::testing::Test {
protected:
    fakes::TempFolder folder;
    const fs::path& dir = folder.path;
};

std::size_t EntriesIn(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

} // namespace

TEST_F(FileIo, AtomicWriteReplacesTheFileAndLeavesNothingBehind) {
    const std::string path = (dir / "exam.exm").string();
    ASSERT_TRUE(fileio::WriteFileAtomic(path, "first"));
    ASSERT_TRUE(fileio::WriteFileAtomic(path, std::string("second\0x", 8)));
    EXPECT_EQ(fileio::ReadWholeFile(path), std::string("second\0x", 8));
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(FileIo, AReplacedFileKeepsItsPermissions) {
    const std::string path = (dir / "exam.exm").string();
    ASSERT_TRUE(fileio::WriteFileAtomic(path, "first"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(fileio::WriteFileAtomic(path, "second"));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileIo, AFailedWriteKeepsThePreviousFile) {
    const std::string path = (dir / "exam.exm").string();
    ASSERT_TRUE(fileio::WriteFileAtomic(path, "kept"));
    // The target is now a directory's place: renaming over a non-empty directory fails.
    const std::string busy = (dir / "busy").string();
    fs::create_directories(dir / "busy" / "inside");
    EXPECT_FALSE(fileio::WriteFileAtomic(busy, "lost"));
    EXPECT_FALSE(fileio::WriteFileAtomic((dir / "missing" / "exam.exm").string(), "lost"));
    EXPECT_FALSE(fileio::WriteFileAtomic("", "lost"));
    EXPECT_EQ(fileio::ReadWholeFile(path), "kept");
    EXPECT_EQ(EntriesIn(dir), 2u); // exam.exm and busy: no temporary file left over
}

TEST_F(FileIo, ReadingWhatIsNotAFileGivesNone) {
    EXPECT_FALSE(fileio::ReadWholeFile((dir / "nothing").string()).has_value());
    EXPECT_FALSE(fileio::ReadWholeFile(dir.string()).has_value());
    const std::string empty = (dir / "empty").string();
    std::ofstream(empty).close();
    EXPECT_EQ(fileio::ReadWholeFile(empty), "");
}

namespace {

// Records the steps of the atomic writes made while it lives.
struct StepRecorder {
    std::vector<fileio::AtomicStep> steps;
    fileio::AtomicStepObserver previous =
        fileio::SetAtomicStepObserver([this](fileio::AtomicStep s) { steps.push_back(s); });
    ~StepRecorder() { fileio::SetAtomicStepObserver(std::move(previous)); }
};

} // namespace

// Only a file synced before its rename, and a folder synced after it, survive a power cut with
// either the old or the new content.
TEST_F(FileIo, AtomicWriteSyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
    using S = fileio::AtomicStep;
    StepRecorder recorder;
    ASSERT_TRUE(fileio::WriteFileAtomic((dir / "exam.exm").string(), "content"));
    EXPECT_EQ(recorder.steps, (std::vector<S>{S::Write, S::SyncFile, S::Rename, S::SyncFolder}));

    // A temporary file that cannot be made is neither written nor renamed.
    recorder.steps.clear();
    EXPECT_FALSE(fileio::WriteFileAtomic((dir / "missing" / "exam.exm").string(), "lost"));
    EXPECT_TRUE(recorder.steps.empty());
}

namespace {

// A file of `size` bytes that takes no room on the disk; false when the file system cannot
// hold one that large.
bool MakeSparseFile(const fs::path& path, std::uintmax_t size) {
    std::ofstream(path).close();
    std::error_code ec;
    fs::resize_file(path, size, ec);
    return !ec;
}

} // namespace

TEST_F(FileIo, AFileBeyondTheBoundIsRefusedBeforeAnythingIsRead) {
    // A terabyte of nothing: reading it whole would ask for a terabyte of memory.
    const fs::path huge = dir / "huge.exm";
    if (!MakeSparseFile(huge, std::uintmax_t{1} << 40))
        GTEST_SKIP() << "the file system holds no sparse terabyte";
    EXPECT_EQ(fileio::ReadFile(huge.string()), fileio::ReadResult(fileio::ReadError::TooLarge));
    EXPECT_FALSE(fileio::ReadWholeFile(huge.string()).has_value());

    // The bound itself is still read; a byte more is not.
    const std::string small = (dir / "small").string();
    std::ofstream(small) << "12345";
    EXPECT_EQ(fileio::ReadFile(small, 5), fileio::ReadResult(std::string("12345")));
    EXPECT_EQ(fileio::ReadFile(small, 4), fileio::ReadResult(fileio::ReadError::TooLarge));
}

TEST_F(FileIo, OnlyRegularFilesAreOpened) {
    // Opening a pipe nobody writes to would wait for ever.
    const std::string pipe = (dir / "x.exm").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, dir.string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fileio::ReadFile(path), fileio::ReadResult(fileio::ReadError::CannotOpen));
    }
    EXPECT_EQ(fileio::ReadFile((dir / "missing").string()),
              fileio::ReadResult(fileio::ReadError::CannotOpen));
}

TEST_F(FileIo, OnlyRegularFilesAreReplaced) {
    // Renaming over a pipe would take it from whoever reads it; the write fails instead.
    const std::string pipe = (dir / "out.txt").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(fileio::WriteFileAtomic(pipe, "text"));
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(EntriesIn(dir), 1u);
}

// Each write sweeps the temporaries of killed writes while others make theirs: a fresh
// temporary taken between its creation and its lock must not fail its write.
TEST_F(FileIo, ConcurrentWritersOfOneFileAllSucceed) {
    const std::string path = (dir / "record.json").string();
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&] {
            for (int i = 0; i < 300; ++i)
                if (!fileio::WriteFileAtomic(path, "whole"))
                    ++failures;
        });
    for (std::thread& w : writers)
        w.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(fileio::ReadWholeFile(path), "whole");
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(FileIo, TemporaryNamesAreRecognisedExactly) {
    struct Case {
        const char* name;
        bool temporary;
    } cases[] = {
        {".exam.exm.0123456789abcdef~", true},
        {".exam.exm.0123456789abcde~", false},   // a digit short
        {".exam.exm.0123456789ABCDEF~", false},  // never written in capitals
        {".exam.exm.0123456789abcdef", false},   // no tilde
        {"exam.exm.0123456789abcdef~", false},   // no leading dot
        {".other.exm.0123456789abcdef~", false}, // another file's
        {".exam.exm~", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileio::IsTemporaryNameOf(c.name, "exam.exm"), c.temporary) << c.name;
}

TEST_F(FileIo, TemporariesOfKilledSavesGoWhenTheFileIsSavedAgain) {
    const fs::path left = dir / ".exam.exm.00000000deadbeef~";
    const fs::path running = dir / ".exam.exm.00000000cafe0000~";
    const fs::path others = dir / ".other.exm.00000000deadbeef~";
    for (const fs::path& p : {left, running, others})
        std::ofstream(p) << "half";
    // A save still running elsewhere holds the lock on its temporary.
    const int held = ::open(running.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(fileio::WriteFileAtomic((dir / "exam.exm").string(), "whole"));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(others)); // another file's: it is saved another time
    ::close(held);

    // At start-up a whole folder is swept, for the kinds of file given.
    std::ofstream(dir / ".notes.txt.00000000deadbeef~") << "half";
    fileio::RemoveStaleTemporariesIn(dir.string(), {".EXM", ".stl"});
    EXPECT_FALSE(fs::exists(running));
    EXPECT_FALSE(fs::exists(others));
    EXPECT_TRUE(fs::exists(dir / ".notes.txt.00000000deadbeef~"));
}

TEST_F(FileIo, AWriteMadeInPiecesIsWholeOrNotAtAll) {
    const std::string path = (dir / "exam.exm").string();
    ASSERT_TRUE(fileio::WriteFileAtomic(path, [](const auto& put) {
        return put("one ") && put(std::string(100'000, 'x')) && put(" three");
    }));
    EXPECT_EQ(fileio::ReadWholeFile(path), "one " + std::string(100'000, 'x') + " three");

    // A maker that gives up, or runs out of memory, half-way leaves the previous file and no
    // temporary, seen straight after the refused write (a later save would sweep a leftover).
    const struct {
        const char* name;
        fileio::Producer produce;
        bool throws;
    } refused[] = {
        {"gives up",
         [](const auto& put) {
             put("half");
             return false;
         },
         false},
        {"gives up before a byte", [](const auto&) { return false; }, false},
        {"runs out of memory",
         [](const auto& put) -> bool {
             put("half");
             throw std::bad_alloc();
         },
         true},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        if (c.throws)
            EXPECT_THROW(fileio::WriteFileAtomic(path, c.produce), std::bad_alloc);
        else
            EXPECT_FALSE(fileio::WriteFileAtomic(path, c.produce));
        EXPECT_EQ(fileio::ReadWholeFile(path), "one " + std::string(100'000, 'x') + " three");
        EXPECT_EQ(EntriesIn(dir), 1u);
    }
}

// A save locks its own temporary from the start: a clean-up run by another save or at start-up
// while it is being written takes nothing of it.
TEST_F(FileIo, ACleanUpInTheMiddleOfAWriteLeavesThatWriteWhole) {
    const std::string path = (dir / "exam.exm").string();
    ASSERT_TRUE(fileio::WriteFileAtomic(path, "old"));
    const std::string whole = "first half, " + std::string(100, 'x') + ", second half";
    EXPECT_TRUE(fileio::WriteFileAtomic(path, [&](const auto& put) {
        if (!put(std::string_view(whole).substr(0, 12)))
            return false;
        fileio::RemoveStaleTemporaries(path);
        fileio::RemoveStaleTemporariesIn(dir.string(), {".exm"});
        return put(std::string_view(whole).substr(12));
    }));
    EXPECT_EQ(fileio::ReadWholeFile(path), whole);
    EXPECT_EQ(EntriesIn(dir), 1u);
}

// A candidate's file is its owner's alone from its first byte on: the temporary it is written to
// already is, and a file an earlier write left readable by others becomes private. An exam keeps
// the user's permissions.
TEST_F(FileIo, APrivateWriteIsReadableByItsOwnerOnlyFromItsFirstByte) {
    const std::string path = (dir / "~exam.exm").string();
    ASSERT_TRUE(fileio::WriteFileAtomic(path, "old copy"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    std::vector<fs::perms> seen; // the temporary's permissions once its bytes are in it
    const fileio::AtomicStepObserver previous =
        fileio::SetAtomicStepObserver([&](fileio::AtomicStep step) {
            if (step != fileio::AtomicStep::SyncFile)
                return;
            for (const auto& entry : fs::directory_iterator(dir))
                if (fileio::IsTemporaryNameOf(entry.path().filename().string(), "~exam.exm"))
                    seen.push_back(entry.status().permissions());
        });
    const bool written = fileio::WriteFileAtomic(path, "answers", fileio::FileAccess::OwnerOnly);
    fileio::SetAtomicStepObserver(previous);
    ASSERT_TRUE(written);
    const fs::perms owner = fs::perms::owner_read | fs::perms::owner_write;
    EXPECT_EQ(seen, std::vector<fs::perms>{owner});
    EXPECT_EQ(fs::status(path).permissions(), owner);

    const std::string exam = (dir / "exam.exm").string();
    ASSERT_TRUE(fileio::WriteFileAtomic(exam, "exam"));
    EXPECT_NE(fs::status(exam).permissions() & fs::perms::others_read, fs::perms::none);
}

// The claim of a name creates a file only where none is: a name that appears just before the
// claim creates it (a copy another candidate is writing, or a claim another start still holds)
// is left as it is. An empty claim whose claimer is gone is taken over.
TEST_F(FileIo, AClaimNeverTakesAFileThatIsThere) {
    struct Case {
        const char* name;
        std::function<void(const std::string&, fakes::TempFolder&)> appear; // just before
        fileio::ClaimOutcome outcome;
        std::string contentAfter; // what the name holds afterwards
    };
    std::vector<int> held;
    const Case cases[] = {
        {"nothing there", [](const std::string&, fakes::TempFolder&) {}, fileio::ClaimOutcome::Made,
         ""},
        {"another candidate's copy",
         [](const std::string& p, fakes::TempFolder&) {
             ASSERT_TRUE(fileio::WriteFileAtomic(p, "copy"));
         },
         fileio::ClaimOutcome::Taken, "copy"},
        {"a claim another start holds",
         [&held](const std::string& p, fakes::TempFolder&) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::flock(fd, LOCK_EX), 0);
             held.push_back(fd);
         },
         fileio::ClaimOutcome::Taken, ""},
        {"a claim left by a killed start",
         [](const std::string& p, fakes::TempFolder&) {
             ASSERT_TRUE(fileio::WriteFileAtomic(p, ""));
         },
         fileio::ClaimOutcome::Made, ""},
        {"a folder", [](const std::string& p, fakes::TempFolder&) { fs::create_directory(p); },
         fileio::ClaimOutcome::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::TempFolder folder;
        const std::string path = folder / "~exam.exm";
        int told = 0;
        const fileio::ClaimObserver previous = fileio::SetClaimObserver([&](const std::string& p) {
            ++told;
            c.appear(p, folder);
        });
        fileio::ClaimLock lock;
        const fileio::ClaimOutcome outcome = fileio::ClaimFile(path, lock);
        fileio::SetClaimObserver(previous);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(lock.Held(), outcome == fileio::ClaimOutcome::Made);
        if (!fs::is_directory(path)) {
            EXPECT_EQ(fileio::ReadWholeFile(path), c.contentAfter);
        }
        if (outcome == fileio::ClaimOutcome::Made) {
            // Held: nobody takes it over meanwhile.
            fileio::ClaimLock second;
            EXPECT_EQ(fileio::ClaimFile(path, second), fileio::ClaimOutcome::Taken);
            EXPECT_EQ(fs::status(path).permissions(),
                      fs::perms::owner_read | fs::perms::owner_write);
        }
    }
    for (int fd : held)
        ::close(fd);
}
