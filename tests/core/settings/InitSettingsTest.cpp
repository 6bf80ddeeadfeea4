#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/settings/InitSettings.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "fakes/TempFolder.h"

using namespace kvalitor;
namespace fs = std::filesystem;

namespace {

// A fresh directory that plays the program's start-up directory.
struct ScratchDir {
    fakes::TempFolder folder;
    const std::string path = folder.str();
};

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
        {"Style", "Style", "Empty"},
        {"State", "Document", "NULL"},
        {"State", "Exam", "NULL"},
        {"State", "Modify", "NULL"},
        {"State", "Create", "NULL"},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(std::string(e.section) + "/" + e.entry);
        EXPECT_EQ(options.GetValue(e.section, e.entry), e.value);
        EXPECT_EQ(store.Read(e.section, e.entry), e.value); // written through
    }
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
}

TEST(InitSettings, LaterStartKeepsStoredValuesAndRestoresOnlyMissingOnes) {
    ScratchDir first, second;
    MemorySettingsBackend store;
    {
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

    EXPECT_EQ(options.GetValue("Start", "DefaultPath"), second.path);
    EXPECT_EQ(store.Read("Start", "DefaultPath"), second.path);
    EXPECT_EQ(options.GetValue("Paths", "Style"), first.path + "/Style");
    EXPECT_EQ(options.GetValue("Paths", "Exam"), second.path + "/Exam");
    EXPECT_EQ(options.GetValue("Paths", "Report"), "/r/Smith.txt");
    EXPECT_EQ(options.GetValue("State", "Exam"), first.path + "/Temp/~a.exm");
    EXPECT_EQ(options.GetValue("State", "Document"), "GO");
    EXPECT_EQ(options.GetValue("State", "Modify"), "NULL");
    EXPECT_FALSE(fs::exists(first.path + "/Style"));
    EXPECT_FALSE(fs::exists(second.path + "/Exam"));
}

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
    const std::string tempDir = InitSettings(options, cur.path, "   ");
    const bool created = fs::is_directory(FallbackTempDir);
    fs::current_path(before);
    EXPECT_EQ(tempDir, "c:\\Temp");
    EXPECT_TRUE(created);
}
