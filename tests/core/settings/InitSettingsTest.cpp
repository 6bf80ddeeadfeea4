/*
 * Drives InitSettings against a memory settings backend and real scratch directories. A first
 * start registers every default, writes each through to the store, and creates the Style, Temp and
 * Exam folders. A later start keeps stored values, refills only empty or removed ones, and points
 * DefaultPath at the new start-up directory. InitSettings also returns the trimmed temporary
 * directory, falling back when the system gives only blanks. On a first start it copies sample
 * .exm files into an exam folder that holds no exams.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/settings/InitSettings.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "fakes/Files.h"
#include "fakes/TempFolder.h"

using namespace kvalitor;
namespace fs = std::filesystem;

namespace {

// A fresh directory that plays the program's start-up directory.
struct ScratchDir {
    // folder is declared before path, so the default member initialiser of path reads a folder
    // that already exists.
    fakes::TempFolder folder;
    const std::string path = folder.str();
};

// One row of the defaults table; value is a std::string because several defaults are built from
// the scratch path.
struct Expected {
    const char* section;
    const char* entry;
    std::string value;
};

} // namespace

TEST(InitSettings, FirstStartRegistersEveryDefaultAndMakesTheDirectories) {
    ScratchDir cur;
    MemorySettingsBackend store;
    SettingsCache options(store);
    InitSettings(options, cur.path, "/var/tmp/");

    const Expected table[] = {
        {"Start", "First", "0"},
        {"Start", "Password", "NULL"},
        {"Start", "PrevWindow", "NULL"},
        {"Start", "DefaultPath", cur.path},
        {"Paths", "Style", cur.path + "/Style"},
        {"Paths", "Temporary files", cur.path + "/Temp"},
        {"Paths", "Report", ""},
        {"Paths", "Exam", cur.path + "/Exam"},
        {"Paths", "Results", cur.path + "/Results"},
        {"Style", "Style", "Empty"},
        {"State", "Document", "NULL"},
        {"State", "Exam", "NULL"},
        {"State", "Modify", "NULL"},
        {"State", "Create", "NULL"},
        {"State", "Attempt", "NULL"},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(std::string(e.section) + "/" + e.entry);
        EXPECT_EQ(options.GetValue(e.section, e.entry), e.value);
        EXPECT_EQ(store.Read(e.section, e.entry), e.value); // written through
    }
    // The store must hold exactly the fifteen tabled entries (4 Start, 5 Paths, 1 Style, 5 State),
    // so any extra default written by InitSettings fails here.
    EXPECT_EQ(store.values.size(), std::size(table));
    for (const char* dir : {"Style", "Temp", "Exam"})
        EXPECT_TRUE(fs::is_directory(cur.path + "/" + dir)) << dir;

    // The path page lists the section's values in this order.
    const SettingEntries* paths = options.FindSection("Paths");
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(paths->GetEntryName(0), "Style");
    EXPECT_EQ(paths->GetEntryName(1), "Temporary files");
    EXPECT_EQ(paths->GetEntryName(2), "Report");
    EXPECT_EQ(paths->GetEntryName(3), "Exam");
    EXPECT_EQ(paths->GetEntryName(4), "Results");
}

TEST(InitSettings, LaterStartKeepsStoredValuesAndRestoresOnlyMissingOnes) {
    ScratchDir first, second;
    MemorySettingsBackend store;
    {
        // The first cache lives only in this block, so the second start builds a fresh cache that
        // sees only what the store holds.
        SettingsCache options(store);
        InitSettings(options, first.path, "/tmp");
        options.SetValue("State", "Exam", first.path + "/Temp/~a.exm");
        options.SetValue("State", "Document", "GO");
        options.SetValue("Paths", "Report", "/r/Smith.txt");
    }
    store.Remove("Paths", "Exam");      // deleted by hand
    store.Write("State", "Modify", ""); // emptied by hand
    fs::remove(first.path + "/Style");  // first-run directories are not made again

    SettingsCache options(store);
    InitSettings(options, second.path, "/tmp");

    // DefaultPath is overwritten on every start: it follows the new start-up directory even though
    // the store held first.path.
    EXPECT_EQ(options.GetValue("Start", "DefaultPath"), second.path);
    EXPECT_EQ(store.Read("Start", "DefaultPath"), second.path);
    // Style keeps the first directory's path. Exam, which was removed from the store, gets its
    // default again, now under second.path, and Modify, which was emptied, reads NULL again.
    EXPECT_EQ(options.GetValue("Paths", "Style"), first.path + "/Style");
    EXPECT_EQ(options.GetValue("Paths", "Exam"), second.path + "/Exam");
    EXPECT_EQ(options.GetValue("Paths", "Report"), "/r/Smith.txt");
    EXPECT_EQ(options.GetValue("State", "Exam"), first.path + "/Temp/~a.exm");
    EXPECT_EQ(options.GetValue("State", "Document"), "GO");
    EXPECT_EQ(options.GetValue("State", "Modify"), "NULL");
    // The restored Exam path gets no directory on a later start, just as the removed Style folder
    // stays gone.
    EXPECT_FALSE(fs::exists(first.path + "/Style"));
    EXPECT_FALSE(fs::exists(second.path + "/Exam"));
}

// Every case uses a fresh store, so each call is a first start. A trailing separator and trailing
// blanks are cut, except that a lone / is kept as the root.
TEST(InitSettings, TemporaryDirectoryLosesTrailingBlanksAndSeparator) {
    struct Case {
        const char* system;
        const char* tempDir;
    } cases[] = {
        {"C:\\TEMP\\", "C:\\TEMP"},
        {"/tmp", "/tmp"},
        {"/tmp/", "/tmp"},
        {"/home/a b/tmp/  ", "/home/a b/tmp"},
        {"/", "/"},
    };
    ScratchDir cur;
    for (const Case& c : cases) {
        MemorySettingsBackend store;
        SettingsCache options(store);
        EXPECT_EQ(InitSettings(options, cur.path, c.system), c.tempDir) << c.system;
    }
}

TEST(InitSettings, NoSystemTemporaryDirectoryFallsBackAndCreatesIt) {
    ScratchDir cur;
    const fs::path before = fs::current_path();
    fs::current_path(cur.path); // the fallback is relative on this platform: keep it in the scratch
    MemorySettingsBackend store;
    SettingsCache options(store);
    // A system value of only blanks counts as none, so InitSettings returns FallbackTempDir and
    // creates it, here relative to the scratch directory.
    const std::string tempDir = InitSettings(options, cur.path, "   ");
    // Checked before the working directory is restored, because the fallback path is resolved
    // against it.
    const bool created = fs::is_directory(FallbackTempDir);
    fs::current_path(before);
    EXPECT_EQ(tempDir, "c:\\Temp");
    EXPECT_TRUE(created);
}

TEST(InitSettings, FirstStartMakesTheDataFolderAndCopiesTheSamplesIntoAnEmptyExamFolder) {
    fakes::TempFolder root;
    const std::string samples = root / "samples";
    fs::create_directory(samples);
    fakes::WriteBytes(samples + "/general.exm", "one");
    fakes::WriteBytes(samples + "/RUSSIAN.EXM", "two");
    fakes::WriteBytes(samples + "/readme.txt", "not an exam");

    const std::string home = root / "share/kvalitor"; // not there yet on a new account
    MemorySettingsBackend store;
    {
        SettingsCache options(store);
        // The fourth argument names the samples folder. Only files with an .exm extension, in
        // either letter case, are copied, so readme.txt stays behind.
        InitSettings(options, home, "/tmp", samples);
        EXPECT_EQ(options.GetValue("Start", "DefaultPath"), home);
        EXPECT_EQ(options.GetValue("Paths", "Exam"), home + "/Exam");
    }
    EXPECT_EQ(fakes::ReadBytes(home + "/Exam/general.exm"), "one");
    EXPECT_EQ(fakes::ReadBytes(home + "/Exam/RUSSIAN.EXM"), "two");
    EXPECT_FALSE(fs::exists(home + "/Exam/readme.txt"));

    // Later starts never copy again, even into an emptied folder.
    fs::remove(home + "/Exam/general.exm");
    fs::remove(home + "/Exam/RUSSIAN.EXM");
    SettingsCache again(store);
    InitSettings(again, home, "/tmp", samples);
    EXPECT_TRUE(fs::is_empty(home + "/Exam"));
}

// CopySampleExams returns the number of files it copied. That is 1 for the single sample, or 0
// when the exam folder already holds an .exm file in any letter case. Other files such as
// notes.txt do not block the copy.
TEST(InitSettings, SamplesGoOnlyIntoAnExamFolderWithoutExams) {
    struct Case {
        const char* name;
        std::vector<std::string> present; // files already in the exam folder
        bool copied;
    } cases[] = {
        {"empty folder", {}, true},
        {"only other files", {"notes.txt"}, true},
        {"an exam of the examiner's own", {"mine.exm"}, false},
        {"an exam with an upper-case extension", {"MINE.EXM"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::TempFolder root;
        fs::create_directory(root / "samples");
        fakes::WriteBytes(root / "samples/sample.exm", "sample");
        fs::create_directory(root / "exams");
        for (const std::string& f : c.present)
            fakes::WriteBytes(root / ("exams/" + f), "own");
        EXPECT_EQ(CopySampleExams(root / "samples", root / "exams"), c.copied ? 1 : 0);
        EXPECT_EQ(fs::exists(root / "exams/sample.exm"), c.copied);
    }
}

// An Exam path already in the store is kept, so the samples go into that folder. The Exam folder
// under home still exists afterwards but stays empty.
TEST(InitSettings, FirstStartWithAnExamFolderFromMachineDefaultsPutsTheSamplesThere) {
    fakes::TempFolder root;
    fs::create_directory(root / "samples");
    fakes::WriteBytes(root / "samples/sample.exm", "sample");
    fs::create_directory(root / "lab");
    MemorySettingsBackend store;
    store.Write("Paths", "Exam", root / "lab"); // as a lab administrator's defaults file names it
    SettingsCache options(store);
    InitSettings(options, root / "home", "/tmp", root / "samples");
    EXPECT_EQ(options.GetValue("Paths", "Exam"), root / "lab");
    EXPECT_TRUE(fs::exists(root / "lab/sample.exm"));
    EXPECT_TRUE(fs::is_empty(root / "home/Exam"));
}
