#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
