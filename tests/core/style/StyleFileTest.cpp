/*
 * Tests how a style is saved to and loaded from ".stl" files in the directory named by the
 * Paths/Style setting. The user's side is played by a scripted shell, which answers file dialogs
 * and message boxes from queues and records what was asked. Each test gets a fresh scratch
 * directory. WriteMarkedStyle plants a file whose message font height of -33 differs from the
 * default -24, so LooksLoaded can tell a real load from an untouched style. Saving, loading,
 * naming from a path and the error message texts are each checked on their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StyleFixtures.h"
#include "core/format/Archive.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/style/Style.h"
#include "fakes/ScriptedShell.h"

using namespace kvalitor;
using namespace kvalitor::testing;
namespace fs = std::filesystem;

namespace {

class StyleFiles : public ::testing::Test {
protected:
    // Points the style directory at the scratch folder, which is where the file dialogs open and
    // where loads by name look.
    StyleFiles() : options(store) { options.AddEntry("Paths", "Style", dir.path); }

    std::string PathOf(const std::string& name) const { return dir.path + "/" + name; }

    // A style file whose message font is 33 units high, so a load shows.
    void WriteMarkedStyle(const std::string& name) {
        Style style;
        style.messageFont.SetHeight(-33);
        ArchiveWriter ar;
        style.Serialize(ar);
        WriteBytes(PathOf(name), ar.Bytes());
    }

    static bool LooksLoaded(const Style& style) {
        return style.messageFont.GetLogFont().lfHeight == -33;
    }

    ScratchDir dir;
    MemorySettingsBackend store;
    SettingsCache options;
    fakes::ScriptedShell shell;
};

// Plays a file dialog answered with fileName inside dir; the third field is 1 in every use here.
FileChoice Chosen(const std::string& dir, const std::string& fileName) {
    return {dir + "/" + fileName, fileName, 1};
}

} // namespace

// The ".stl" check ignores case and looks only at the end: "Dark.Stl" is kept, "old.stl.bak" gets
// ".stl" added, and a bare "stl" becomes "stl.stl". The style name drops only that final ".stl".
TEST_F(StyleFiles, SaveAddsTheExtensionUnlessTheNameEndsWithIt) {
    const struct {
        const char* typed;
        const char* written;
        const char* name;
    } cases[] = {
        {"blue", "blue.stl", "blue"},     {"BLUE.STL", "BLUE.STL", "BLUE"},
        {"Dark.Stl", "Dark.Stl", "Dark"}, {"old.stl.bak", "old.stl.bak.stl", "old.stl.bak"},
        {"stl", "stl.stl", "stl"},
    };
    for (const auto& c : cases) {
        Style style;
        shell.fileChoices.push_back(Chosen(dir.path, c.typed));
        ASSERT_TRUE(style.SaveStyleAs(options, shell)) << c.typed;
        // 334 bytes is the size of a default style with no picture.
        EXPECT_EQ(ReadBytes(PathOf(c.written)).size(), 334u) << c.typed;
        EXPECT_EQ(style.GetStyleName(), c.name);
    }
    // Only the first request is checked: the dialog opens in the style directory, filters on
    // *.stl, asks before overwriting and proposes neither an extension nor a name.
    const FileRequest& request = shell.fileRequests.front();
    EXPECT_TRUE(request.saving);
    EXPECT_EQ(request.initialDir, dir.path);
    EXPECT_EQ(request.filter, "*.stl|*.stl||");
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_EQ(request.defaultExt, "");
    EXPECT_EQ(request.initialName, "");
    EXPECT_TRUE(shell.messages.empty());
}

// A cancelled dialog returns false with no message. A path in a folder that does not exist returns
// false after one "Error at create file." message. In both cases the name stays "Kept" and nothing
// is written.
TEST_F(StyleFiles, SaveCancelledOrImpossibleChangesNothing) {
    Style style;
    style.SetNameFromPath("/x/Kept.stl");
    shell.fileChoices.push_back(std::nullopt);
    EXPECT_FALSE(style.SaveStyleAs(options, shell)); // cancelled
    EXPECT_TRUE(shell.messages.empty());

    shell.fileChoices.push_back(Chosen(dir.path + "/missing-folder", "blue"));
    EXPECT_FALSE(style.SaveStyleAs(options, shell));
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, "Error at create file.");
    EXPECT_EQ(shell.messages[0].caption, "Error");
    EXPECT_EQ(style.GetStyleName(), "Kept");
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// The dialog asked about "blue" only: replacing the "blue.stl" the extension names is asked here.
TEST_F(StyleFiles, SaveReplacesAnExistingFileWholeOnlyWhenTheUserAgrees) {
    // A 5000-byte file is easy to tell apart from the 334-byte style that may replace it.
    WriteBytes(PathOf("blue.stl"), std::string(5000, 'z'));
    Style style;
    shell.fileChoices.push_back(Chosen(dir.path, "blue"));
    shell.answers = {MessageAnswer::No};
    EXPECT_FALSE(style.SaveStyleAs(options, shell));
    EXPECT_EQ(ReadBytes(PathOf("blue.stl")).size(), 5000u);

    shell.fileChoices.push_back(Chosen(dir.path, "blue"));
    shell.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(style.SaveStyleAs(options, shell));
    EXPECT_EQ(ReadBytes(PathOf("blue.stl")).size(), 334u);
    // After Yes the directory holds only blue.stl, so the old file was overwritten rather than
    // written beside.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    const std::string asked = PathOf("blue.stl") + " already exists.\nDo you want to replace it?";
    EXPECT_EQ(shell.MessageTexts(), (std::vector<std::string>{asked, asked}));
}

TEST_F(StyleFiles, LoadByNameReadsFromTheStyleDirectory) {
    WriteMarkedStyle("Blue.stl");
    // Each of these names reaches Blue.stl: the extension is optional and matched without regard
    // to case, and even "blue" finds the file. The name always comes back spelt "Blue", with no
    // message and no file dialog.
    for (const char* name : {"Blue", "Blue.stl", "Blue.STL", "blue"}) {
        Style style;
        ASSERT_TRUE(style.LoadStyle(options, shell, name)) << name;
        EXPECT_TRUE(LooksLoaded(style)) << name;
        EXPECT_EQ(style.GetStyleName(), "Blue");
        EXPECT_EQ(style.LoadedPath(), PathOf("Blue.stl"));
    }
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_TRUE(shell.fileRequests.empty());
}

TEST_F(StyleFiles, LoadFailuresReportTheCauseAndKeepTheStyle) {
    // A 100-byte file of zeros is too short to hold a style.
    WriteBytes(PathOf("Short.stl"), std::string(100, '\0'));
    fs::create_directory(PathOf("Folder.stl")); // exists but cannot be opened for writing
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"Missing", PathOf("Missing.stl") + " was not found."},
        {"Folder", "Access to " + PathOf("Folder.stl") + " was denied."},
        {"Short", "Unexpected file format."},
    };
    // Each failure gives exactly one message naming its cause. The style keeps its name "Before"
    // and its default message font height of -24; only the remembered path moves to the file that
    // was tried.
    for (const auto& c : cases) {
        shell.messages.clear();
        Style style;
        style.SetNameFromPath("/x/Before.stl");
        EXPECT_FALSE(style.LoadStyle(options, shell, c.name)) << c.name;
        ASSERT_EQ(shell.messages.size(), 1u) << c.name;
        EXPECT_EQ(shell.messages[0].text, c.message);
        EXPECT_EQ(style.GetStyleName(), "Before");
        EXPECT_EQ(style.LoadedPath(), PathOf(std::string(c.name) + ".stl"));
        EXPECT_EQ(style.messageFont.GetLogFont().lfHeight, -24);
    }
}

// Loading without a name opens a file dialog. A cancel returns false and shows no message, while a
// file chosen there loads without setting a remembered path.
TEST_F(StyleFiles, LoadWithoutNameAsksForTheFileAndKeepsTheRememberedPath) {
    WriteMarkedStyle("Green.stl");
    Style style;
    shell.fileChoices.push_back(std::nullopt);
    EXPECT_FALSE(style.LoadStyle(options, shell)); // cancelled
    EXPECT_TRUE(shell.messages.empty());

    shell.fileChoices.push_back(Chosen(dir.path, "Green"));
    ASSERT_TRUE(style.LoadStyle(options, shell));
    EXPECT_TRUE(LooksLoaded(style));
    EXPECT_EQ(style.GetStyleName(), "Green");
    EXPECT_EQ(style.LoadedPath(), "");
    // The second request is the one that loaded: it is not a save, and it opens in the style
    // directory with the .stl filter.
    ASSERT_EQ(shell.fileRequests.size(), 2u);
    EXPECT_FALSE(shell.fileRequests[1].saving);
    EXPECT_EQ(shell.fileRequests[1].initialDir, dir.path);
    EXPECT_EQ(shell.fileRequests[1].filter, "*.stl|*.stl||");
    EXPECT_TRUE(shell.fileRequests[1].confirmOverwrite);
}

// Only a final ".stl", in any case, is dropped along with the folders: "a.b.stl" keeps its inner
// dot, "Blue.stlx" stays whole and "/s/.stl" gives an empty name.
TEST_F(StyleFiles, NameComesFromThePath) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"/s/Blue.stl", "Blue"}, {"/s/BLUE.STL", "BLUE"},       {"/s/a.b.stl", "a.b"},
        {"/s/Blue", "Blue"},     {"/s/Blue.stlx", "Blue.stlx"}, {"Plain.stl", "Plain"},
        {"/s/.stl", ""},
    };
    for (const auto& c : cases) {
        Style style;
        style.SetNameFromPath(c.path);
        EXPECT_EQ(style.GetStyleName(), c.name) << c.path;
    }
}

TEST_F(StyleFiles, LoadErrorMessageNamesTheStyleOrTheRememberedPath) {
    Style style;
    // The failed load of "Gone" only sets the remembered path; its own message is cleared before
    // the two calls under test.
    style.LoadStyle(options, shell, "Gone");
    shell.messages.clear();
    style.ShowStyleLoadError(shell, std::string("Blue"));
    style.ShowStyleLoadError(shell, std::nullopt);
    ASSERT_EQ(shell.messages.size(), 2u);
    // Given a name, the message uses it as it stands; given none, it uses the remembered full path
    // instead.
    EXPECT_EQ(shell.messages[0].text, "Style Blue didn't find or Error open file.");
    EXPECT_EQ(shell.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(shell.messages[1].text,
              "Style " + PathOf("Gone.stl") + " didn't find or Error open file.");
}
