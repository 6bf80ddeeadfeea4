/*
 * Runs the style subcommand in process through RunCli and checks its exit code, standard output
 * and error text. The fixture gives each test a fresh temporary folder: Path joins a name to it
 * and Write puts raw bytes there. A test can therefore make a file with new, build one by
 * serializing a Style through ArchiveWriter, or fake a broken one. Dump output is parsed as
 * ordered JSON, so both the key order and the values are checked. Refusals must leave standard
 * output empty and use code 1 for a file error and 2 for wrong words.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/CliCapture.h"
#include "cli/CliCommand.h"
#include "core/format/Archive.h"
#include "core/style/Style.h"
#include "fakes/ScriptedShell.h"
#include "fakes/TempFolder.h"

namespace kvalitor::cli {
// The command's entry point, handed to RunCli below, which runs it and gathers its code, standard
// output and error text into a Result.
int RunStyle(const std::vector<std::string>& args, CliIo& io);
} // namespace kvalitor::cli

using namespace kvalitor;
namespace fs = std::filesystem;

namespace {

using Result = kvalitor::testing::CliResult;

// Lets each test pass only the words after style.
Result RunStyle(const std::vector<std::string>& args) {
    return kvalitor::testing::RunCli(cli::RunStyle, args);
}

// folder is declared before dir, so the folder exists by the time dir is initialized from its
// path.
class StyleCommand : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps the bytes as given, and the temporary stream is closed at the end of
        // the statement, before the command reads the file.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    fakes::TempFolder folder;
    const std::string dir = folder.str();
};

} // namespace

TEST_F(StyleCommand, NewWritesTheDefaultsThatDumpShows) {
    const Result made = RunStyle({"new", Path("plain.stl")});
    ASSERT_EQ(made.code, 0) << made.err;
    // Pins the exact size of a default style file, so any change to what new serializes shows up
    // here.
    EXPECT_EQ(fs::file_size(Path("plain.stl")), 334u);

    const Result dumped = RunStyle({"dump", Path("plain.stl")});
    ASSERT_EQ(dumped.code, 0) << dumped.err;
    // ordered_json keeps keys in the order dump wrote them, so the list below checks that order
    // rather than an alphabetical one.
    const auto j = nlohmann::ordered_json::parse(dumped.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"reservedWord", "answerFont", "questionFont",
                                              "messageFont", "mistakesFont", "congratulationText",
                                              "failureText", "leftPlain", "rightPlain",
                                              "leftColour", "rightColour", "backgroundPicture"}));
    EXPECT_EQ(j["reservedWord"], 1);
    EXPECT_EQ(j["answerFont"]["lfItalic"], 1);
    EXPECT_EQ(j["questionFont"]["lfWeight"], 700);
    EXPECT_EQ(j["messageFont"]["lfHeight"], -24);
    EXPECT_EQ(j["messageFont"]["colour"], 0x00FFFF00);
    EXPECT_EQ(j["mistakesFont"]["colour"], 0x000000FF);
    EXPECT_EQ(j["mistakesFont"]["lfCharSet"], 204);
    EXPECT_EQ(j["mistakesFont"]["lfFaceName"], "Times New Roman");
    // Every font field is dumped, not only those the test names.
    EXPECT_EQ(j["mistakesFont"].size(), 15u);
    EXPECT_EQ(j["congratulationText"], Style::DefaultCongratulationText);
    EXPECT_EQ(j["failureText"], Style::DefaultFailureText);
    EXPECT_EQ(j["leftPlain"], 1);
    EXPECT_EQ(j["rightColour"], 0x00FFFFFF);
    EXPECT_TRUE(j["backgroundPicture"].is_null());
}

TEST_F(StyleCommand, DumpShowsTextsInUtf8AndThePicture) {
    fakes::ScriptedShell shell;
    Style style;
    style.SetFailureText("\xC5\xF9\xE5 \xF0\xE0\xE7"); // "Еще раз" in CP1251
    style.answerFont.SetFaceName("\xCA\xF3\xF0\xFC\xE5\xF0");
    style.leftPlain = 0;
    // The explicit length keeps the zero bytes that would otherwise end the literal.
    std::string dib = std::string("\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0", 16);
    dib += std::string(24, '\0');
    dib += std::string(8, '\x7F');
    style.backgroundPicture.TakeDib(dib);
    style.backgroundPicture.InitDibData(shell);
    // Serializing by hand makes a file that new cannot produce: changed texts, a face name and a
    // picture.
    ArchiveWriter ar;
    style.Serialize(ar);
    Write("odd.stl", ar.Bytes());

    const Result dumped = RunStyle({"dump", Path("odd.stl")});
    ASSERT_EQ(dumped.code, 0) << dumped.err;
    const auto j = nlohmann::ordered_json::parse(dumped.out);
    EXPECT_EQ(j["failureText"], "\xD0\x95\xD1\x89\xD0\xB5 \xD1\x80\xD0\xB0\xD0\xB7");
    EXPECT_EQ(j["answerFont"]["lfFaceName"], "\xD0\x9A\xD1\x83\xD1\x80\xD1\x8C\xD0\xB5\xD1\x80");
    EXPECT_EQ(j["leftPlain"], 0);
    EXPECT_EQ(j["backgroundPicture"]["width"], 2);
    EXPECT_EQ(j["backgroundPicture"]["height"], 1);
    EXPECT_EQ(j["backgroundPicture"]["bitsPerPixel"], 24);
}

// A hundred zero bytes are too few to be a style, so dump must refuse them as a format error
// rather than fail on reading.
TEST_F(StyleCommand, BadFilesAndWordsAreRefused) {
    Write("short.stl", std::string(100, '\0'));
    const struct {
        std::vector<std::string> args;
        int code;
        std::string err;
    } cases[] = {
        {{"dump", Path("missing.stl")}, 1, Path("missing.stl") + " was not found.\n"},
        {{"dump", Path("short.stl")}, 1, "Unexpected file format.\n"},
        {{"new", Path("no-such-folder/x.stl")}, 1, "Error at create file.\n"},
        {{"dump"}, 2, "usage: kvalitor-cli style dump FILE.stl | style new OUT.stl\n"},
        {{"show", Path("short.stl")},
         2,
         "usage: kvalitor-cli style dump FILE.stl | style new OUT.stl\n"},
    };
    // Every refusal writes only to the error stream.
    for (const auto& c : cases) {
        const Result r = RunStyle(c.args);
        EXPECT_EQ(r.code, c.code) << c.args[0];
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}
