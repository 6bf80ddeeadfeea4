/*
 * Drives the build and dump sub-commands in-process through RunCli, against files in a temporary
 * folder: build reads a JSON description of an exam and writes an exam file, and dump reads one
 * and prints its JSON. Most tests go through RoundTrip, which writes in.json, builds out.exm,
 * dumps it and parses the output, so all files of a test share the fixture's folder and later
 * writes replace earlier ones. EveryField gives a document that sets every top-level key, with one
 * question whose picture file is written by SmallBmp and one without a picture. Other tests check
 * key order, defaults, layouts, code pages, refused input and unreadable files. The last two check
 * how RunCommand ends a command on an escaped exception, and that the shipped sample exams pass
 * the settings pages unchanged.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "cli/CliCapture.h"
#include "cli/CliCommand.h"
#include "cli/ExamJson.h"
#include "core/commands/ExamSettings.h"
#include "core/format/FileIo.h"
#include "fakes/TempFolder.h"

namespace kvalitor::cli {
// Each sub-command takes its arguments without the program or command name and writes only to io's
// two streams. The tests read 0 as success, 1 as a refused or unreadable file and 2 as a usage
// error.
int RunDump(const std::vector<std::string>& args, CliIo& io);
int RunBuild(const std::vector<std::string>& args, CliIo& io);
} // namespace kvalitor::cli

namespace {

namespace fs = std::filesystem;
using kvalitor::cli::CliIo;
using nlohmann::json;

using Result = kvalitor::testing::CliResult;

// Gives back a failing command's exit code together with the text of both streams, so a check can
// print the error text.
Result Invoke(kvalitor::cli::CliRunner command, const std::vector<std::string>& args) {
    return kvalitor::testing::RunCli(command, args);
}

class ExamJsonCommands : public ::testing::Test {
protected:
    // The pictures folder must exist before any test writes pictures/small.bmp into it.
    void SetUp() override { fs::create_directories(dir / "pictures"); }

    std::string PathOf(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& bytes) const {
        // An ASSERT in a void helper ends only this helper on failure, not the calling test, so
        // the test goes on with the file unwritten.
        ASSERT_TRUE(kvalitor::fileio::WriteFileAtomic(PathOf(name), bytes));
    }
    // build, then dump; the dump's JSON.
    json RoundTrip(const json& input, std::vector<std::string> buildExtra = {},
                   std::vector<std::string> dumpExtra = {}) {
        Write("in.json", input.dump());
        std::vector<std::string> build{PathOf("in.json"), PathOf("out.exm")};
        // Extra options follow the paths: for build, for example --keep-marks; for dump, --upgrade
        // or --codepage.
        build.insert(build.end(), buildExtra.begin(), buildExtra.end());
        const Result built = Invoke(kvalitor::cli::RunBuild, build);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns
        // json; a failed build still goes on to the dump and the parse.
        EXPECT_EQ(built.code, 0) << built.err;
        std::vector<std::string> dump{PathOf("out.exm")};
        dump.insert(dump.end(), dumpExtra.begin(), dumpExtra.end());
        const Result dumped = Invoke(kvalitor::cli::RunDump, dump);
        EXPECT_EQ(dumped.code, 0) << dumped.err;
        return json::parse(dumped.out);
    }
    kvalitor::fakes::TempFolder folder;
    // A reference into folder, valid only because folder is declared above it and so constructed
    // first; swapping the two members would bind it to an unbuilt path.
    const fs::path& dir = folder.path;
};

// A 2 x 1 picture of 24 bits as a bitmap file.
std::string SmallBmp() {
    // The 14-byte file header; the explicit length keeps the embedded zero bytes, where a plain C
    // string would end.
    std::string f("BM\x3E\0\0\0\0\0\0\0\x36\0\0\0", 14);
    // The 40-byte BITMAPINFOHEADER: offset 0 holds its size, 4 the width 2, 8 the height 1, 12 the
    // plane count and 14 the 24 bits per pixel; all other fields stay zero.
    std::string h(40, '\0');
    h[0] = 40;
    h[4] = 2;
    h[8] = 1;
    h[12] = 1;
    h[14] = 24;
    // One row of 2 pixels at 3 bytes each is 6 bytes, padded to a multiple of 4, so 8 pixel bytes
    // follow the 54 bytes of headers.
    return f + h + std::string("\x00\x00\xFF\xFF\x00\x00\0\0", 8);
}

// Sets every top-level key that DumpKeysFollowTheFileLayout lists, with Cyrillic texts that the
// default code page must carry. It includes an empty answer text, and a second question with no
// answers and a null picture; only "position" is left out of the questions.
json EveryField() {
    return {
        {"layout", "1.0.0.5"},
        {"examId", "ID-1"},
        {"examName", "Алгебра"},
        {"maxQuestions", 500},
        {"firstName", "Анна"},
        {"lastName", "Lee"},
        {"group", "7B"},
        {"phone", "555"},
        {"autoSaveMinutes", 99},
        {"successPercent", 101},
        {"highPercent", 91},
        {"middlePercent", 81},
        {"lowPercent", 71},
        {"highSignature", "A"},
        {"middleSignature", "B"},
        {"lowSignature", "C"},
        {"failureSignature", "F"},
        {"levelsEvaluation", 0},
        {"organization", "School"},
        {"email", "a@b"},
        {"ownerPhone", "123"},
        {"address", "Main St"},
        {"examiner", "Smith"},
        {"printReportAfterTesting", 0},
        {"onlyForward", 1},
        {"testingWithoutPassword", 1},
        {"timeOutMinutes", 7},
        {"styleName", "Blue"},
        {"currentQuestion", 1},
        {"examPassword", "тайна"},
        {"answeredCount", 0},
        {"elapsedMinutes", 0},
        {"questions",
         json::array({{{"number", 0},
                       {"level", 42},
                       {"access", "Private"},
                       {"text", "Сколько?"},
                       {"singleAnswer", 0},
                       {"remembered", 1},
                       {"answered", 1},
                       {"answers", json::array({{{"text", "one"}, {"isTrue", 1}, {"marked", 1}},
                                                {{"text", ""}, {"isTrue", 0}, {"marked", 1}}})},
                       {"picture", {{"bmpFile", "pictures/small.bmp"}}}},
                      {{"number", 1},
                       {"level", 5},
                       {"access", "Public"},
                       {"text", "Second"},
                       {"singleAnswer", 1},
                       {"remembered", 0},
                       {"answered", 0},
                       {"answers", json::array()},
                       {"picture", nullptr}}})},
    };
}

} // namespace

TEST_F(ExamJsonCommands, EveryFieldRoundTripsThroughBuildAndDump) {
    Write("pictures/small.bmp", SmallBmp());
    json expected = EveryField();
    // Build loads the picture from bmpFile, and the dump describes the loaded picture instead: 2 x
    // 1 at 24 bits with the 40-byte header from SmallBmp.
    expected["questions"][0]["picture"] = {
        {"width", 2}, {"height", 1}, {"bitsPerPixel", 24}, {"headerSize", 40}, {"bytes", 48}};
    // The input gives no positions; the dump numbers the questions from 1 in list order.
    expected["questions"][0]["position"] = 1;
    expected["questions"][1]["position"] = 2;
    // --keep-marks makes build keep remembered, answered and marked, so they come back as given.
    EXPECT_EQ(RoundTrip(EveryField(), {"--keep-marks"}), expected);
}

// A dump builds again as it is: the positions it shows are taken and left, the list's order
// places the questions.
TEST_F(ExamJsonCommands, ADumpBuildsBackWithItsPositions) {
    Write("pictures/small.bmp", SmallBmp());
    json input = EveryField();
    // If positions 7 and 1 were obeyed they would swap the questions; the checks below show the
    // first listed question stays first, at position 1.
    input["questions"][0]["position"] = 7;
    input["questions"][1]["position"] = 1;
    const json once = RoundTrip(input);
    EXPECT_EQ(once["questions"][0]["position"], 1);
    EXPECT_EQ(once["questions"][0]["text"], "Сколько?");
    EXPECT_EQ(once["questions"][1]["position"], 2);
    json again = once;
    // A picture is built only from "bmpFile" (see BadInputIsRefusedWithAReason), so the dump's
    // description of it is replaced by the file before building again.
    again["questions"][0]["picture"] = {{"bmpFile", "pictures/small.bmp"}};
    // Neither build has --keep-marks, so the first dump already holds cleared marks, and the
    // second round trip must reproduce it exactly.
    EXPECT_EQ(RoundTrip(again), once);
}

// The dump lists the layout first, then the fields in the order the exam file holds them.
// The dump is written a question at a time, in the same text a whole JSON document gives.
TEST_F(ExamJsonCommands, TheDumpIsTheIndentedJsonOfTheExam) {
    Write("pictures/small.bmp", SmallBmp());
    json noQuestions = EveryField();
    noQuestions["questions"] = json::array();
    json oneQuestion = EveryField();
    oneQuestion["questions"].erase(1);
    // Zero, one and two questions, so the output around the question list is checked when it is
    // empty, has a single entry and has several.
    for (const json& input : {EveryField(), noQuestions, oneQuestion}) {
        Write("in.json", input.dump());
        ASSERT_EQ(Invoke(kvalitor::cli::RunBuild, {PathOf("in.json"), PathOf("out.exm")}).code, 0);
        const Result dumped = Invoke(kvalitor::cli::RunDump, {PathOf("out.exm")});
        ASSERT_EQ(dumped.code, 0) << dumped.err;
        // ordered_json keeps the key order of the output. Re-dumping with indent 2 plus a newline
        // therefore matches only if the command printed exactly that spacing, that order and a
        // final newline.
        EXPECT_EQ(dumped.out, nlohmann::ordered_json::parse(dumped.out).dump(2) + "\n");
    }
}

// Only a regular file is read as the input: a folder or a pipe of that name is refused at once
// with a message, never an abort or a wait.
TEST_F(ExamJsonCommands, BuildReadsOnlyARegularFile) {
    fs::create_directory(PathOf("folder.json"));
    // The fifo has no writer, so a plain open for reading would block; if build did not check the
    // file's type first, the test would hang instead of failing.
    ASSERT_EQ(::mkfifo(PathOf("pipe.json").c_str(), 0600), 0);
    for (const char* name : {"folder.json", "pipe.json"}) {
        SCOPED_TRACE(name);
        const Result r = Invoke(kvalitor::cli::RunBuild, {PathOf(name), PathOf("out.exm")});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("kvalitor-cli build: cannot read"), std::string::npos) << r.err;
        // Checked after each name, so neither refused input may leave an output file behind.
        EXPECT_FALSE(fs::exists(PathOf("out.exm")));
    }
}

TEST_F(ExamJsonCommands, DumpKeysFollowTheFileLayout) {
    // One empty question object is enough for the dump to print every question key with its
    // default value.
    Write("in.json", json{{"questions", json::array({json::object()})}}.dump());
    ASSERT_EQ(Invoke(kvalitor::cli::RunBuild, {PathOf("in.json"), PathOf("out.exm")}).code, 0);
    const Result dumped = Invoke(kvalitor::cli::RunDump, {PathOf("out.exm")});
    const auto ordered = nlohmann::ordered_json::parse(dumped.out);
    // items() of an ordered_json walks the keys in the order they were parsed, which is the order
    // the command wrote them.
    auto keys = [](const nlohmann::ordered_json& object) {
        std::vector<std::string> names;
        for (const auto& [key, value] : object.items())
            names.push_back(key);
        return names;
    };
    EXPECT_EQ(keys(ordered), (std::vector<std::string>{"layout",
                                                       "examId",
                                                       "examName",
                                                       "maxQuestions",
                                                       "firstName",
                                                       "lastName",
                                                       "group",
                                                       "phone",
                                                       "autoSaveMinutes",
                                                       "successPercent",
                                                       "highPercent",
                                                       "middlePercent",
                                                       "lowPercent",
                                                       "highSignature",
                                                       "middleSignature",
                                                       "lowSignature",
                                                       "failureSignature",
                                                       "levelsEvaluation",
                                                       "organization",
                                                       "email",
                                                       "ownerPhone",
                                                       "address",
                                                       "examiner",
                                                       "printReportAfterTesting",
                                                       "onlyForward",
                                                       "testingWithoutPassword",
                                                       "timeOutMinutes",
                                                       "styleName",
                                                       "currentQuestion",
                                                       "examPassword",
                                                       "answeredCount",
                                                       "elapsedMinutes",
                                                       "questions"}));
    // position comes first, ahead of number, even though build takes the order from the list
    // rather than from it.
    EXPECT_EQ(
        keys(ordered["questions"][0]),
        (std::vector<std::string>{"position", "number", "level", "access", "text", "singleAnswer",
                                  "remembered", "answered", "answers", "picture"}));
}

TEST_F(ExamJsonCommands, ByDefaultTheExamIsStoredWithoutTheCandidatesMarks) {
    Write("pictures/small.bmp", SmallBmp());
    // No --keep-marks: the candidate's state should be dropped while the exam's own content stays.
    const json dumped = RoundTrip(EveryField());
    const json& q = dumped["questions"][0];
    EXPECT_EQ(q["remembered"], 0);
    EXPECT_EQ(q["answered"], 0);
    EXPECT_EQ(q["answers"][0]["marked"], 0);
    EXPECT_EQ(q["answers"][1]["marked"], 0);
    // isTrue belongs to the exam rather than the candidate, so it survives while marked is
    // cleared.
    EXPECT_EQ(q["answers"][0]["isTrue"], 1);
}

TEST_F(ExamJsonCommands, MissingKeysKeepTheDefaults) {
    // An empty object builds an exam of defaults only, which the dump then shows.
    const json dumped = RoundTrip(json::object());
    EXPECT_EQ(dumped["layout"], "1.0.0.5");
    EXPECT_EQ(dumped["examId"], "Empty");
    EXPECT_EQ(dumped["examName"], "Kvalitor");
    EXPECT_EQ(dumped["timeOutMinutes"], 60);
    EXPECT_EQ(dumped["highSignature"], "5 (Hight)");
    // The default password shows as null, not as an empty string.
    EXPECT_EQ(dumped["examPassword"], nullptr);
    EXPECT_EQ(dumped["elapsedMinutes"], 1);
    EXPECT_EQ(dumped["questions"], json::array());
}

// Unsaid, a question takes several answers exactly when more than one of its answers is true;
// said, the file's value stands.
TEST_F(ExamJsonCommands, AnUnsaidOneAnswerSettingFollowsTheTrueAnswers) {
    struct Case {
        const char* name;
        json question;
        // The dumped value: 1 for one answer, 0 for several.
        int singleAnswer;
    } cases[] = {
        {"two true",
         {{"answers", json::array({{{"isTrue", 1}}, {{"isTrue", 1}}, {{"isTrue", 0}}})}},
         0},
        {"one true", {{"answers", json::array({{{"isTrue", 1}}, {{"isTrue", 0}}})}}, 1},
        {"none true", {{"answers", json::array({{{"isTrue", 0}}, {{"isTrue", 0}}})}}, 1},
        {"no answers", json::object(), 1},
        {"two true, one answer said",
         {{"singleAnswer", 1}, {"answers", json::array({{{"isTrue", 1}}, {{"isTrue", 1}}})}},
         1},
        {"one true, several said",
         {{"singleAnswer", 0}, {"answers", json::array({{{"isTrue", 1}}, {{"isTrue", 0}}})}},
         0},
    };
    for (const Case& c : cases) {
        // Each case is built as an exam of that one question. Two true answers out of three give
        // 0, one or none true gives 1, and a stated singleAnswer wins either way.
        const json dumped = RoundTrip({{"questions", json::array({c.question})}});
        EXPECT_EQ(dumped["questions"][0]["singleAnswer"], c.singleAnswer) << c.name;
    }
}

TEST_F(ExamJsonCommands, TheOlderLayoutIsWrittenAndReadWithOrWithoutUpgrade) {
    json old = EveryField();
    // The old layout needs a pass mark other than 101; with the default 101 it is refused (see
    // BadInputIsRefusedWithAReason).
    old["layout"] = "1.0.0.4";
    old["successPercent"] = 65;
    old["questions"][0].erase("picture");

    // Without --upgrade the exam is built and dumped in the old layout as it stands.
    const json kept = RoundTrip(old);
    EXPECT_EQ(kept["layout"], "1.0.0.4");
    EXPECT_EQ(kept["successPercent"], 65);
    // The older layout holds no grading or owner block: the defaults show.
    EXPECT_EQ(kept["highPercent"], 70);
    EXPECT_EQ(kept["organization"], "Dravelin Kvalitor");
    EXPECT_EQ(kept["examName"], "Алгебра");
    EXPECT_EQ(kept["timeOutMinutes"], 7);

    // --upgrade goes to dump, not to build, so the file is still written in the old layout and
    // converted as it is read.
    const json upgraded = RoundTrip(old, {}, {"--upgrade"});
    EXPECT_EQ(upgraded["layout"], "1.0.0.5");
    // After upgrading, successPercent holds 101 and the old 65 moves to highPercent, with the
    // middle and low marks 10 and 20 below it: 65, 55, 45.
    EXPECT_EQ(upgraded["successPercent"], 101);
    EXPECT_EQ(upgraded["highPercent"], 65);
    EXPECT_EQ(upgraded["middlePercent"], 55);
    EXPECT_EQ(upgraded["lowPercent"], 45);
}

TEST_F(ExamJsonCommands, TheCodePageConvertsTexts) {
    const json input = {{"examName", "café"}};
    // Build and dump both use CP1252, so the text is encoded and decoded in one code page and
    // comes back unchanged.
    EXPECT_EQ(RoundTrip(input, {"--codepage", "CP1252"}, {"--codepage", "CP1252"})["examName"],
              "café");
    // The same byte read as Windows-1251.
    EXPECT_EQ(RoundTrip(input, {"--codepage", "CP1252"})["examName"], "cafй");
}

TEST_F(ExamJsonCommands, BadInputIsRefusedWithAReason) {
    // A file that exists but holds no bitmap, for the case that names it.
    Write("text.bmp", "not a bitmap");
    struct Case {
        const char* name;
        std::string input;
        // Every case here expects 1: these are refusals of content, not usage errors.
        int code;
        const char* reason;
    } cases[] = {
        {"not JSON", "{", 1, "parse error"},
        {"unknown key", R"({"examname": "x"})", 1, "unknown key \"examname\""},
        {"wrong type", R"({"maxQuestions": "ten"})", 1, "exam.maxQuestions: a whole number"},
        {"question key at the top", R"({"level": 1})", 1, "unknown key \"level\""},
        {"too large", R"({"maxQuestions": 4294967296})", 1, "out of range"},
        {"old layout without pass mark", R"({"layout": "1.0.0.4"})", 1, "must not be 101"},
        {"no such layout", R"({"layout": "2"})", 1, "exam.layout"},
        {"text outside the code page", R"({"examName": "中"})", 1, "code page CP1251"},
        {"picture without file", R"({"questions": [{"picture": {"width": 2}}]})", 1,
         "exam.questions[0].picture: a picture is built from \"bmpFile\""},
        {"picture file missing", R"({"questions": [{"picture": {"bmpFile": "none.bmp"}}]})", 1,
         "cannot be read"},
        {"picture not a bitmap", R"({"questions": [{"picture": {"bmpFile": "text.bmp"}}]})", 1,
         "Cannot load picture."},
        {"answer key", R"({"questions": [{"answers": [{"true": 1}]}]})", 1,
         "exam.questions[0].answers[0]: unknown key \"true\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("in.json", c.input);
        // Each case overwrites in.json and builds it again.
        const Result r = Invoke(kvalitor::cli::RunBuild, {PathOf("in.json"), PathOf("out.exm")});
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        // Checked after every case, so no refused build leaves a partial output file.
        EXPECT_FALSE(fs::exists(PathOf("out.exm")));
    }
}

TEST_F(ExamJsonCommands, DumpReportsTheProgramsErrorForUnreadableFiles) {
    // The explicit length of 12 keeps the bytes exact; dump must answer this short file with
    // "Unexpected file format."
    Write("cut.exm", std::string("\x05"
                                 "Empty\x08Kvali",
                                 12));
    // A terabyte that takes no room, and a pipe nobody writes to: refused at once.
    std::ofstream(PathOf("huge.exm")).close();
    // 1 << 40 bytes of holes: the file gets its size without data being written, so dump must
    // refuse it without reading it through.
    fs::resize_file(PathOf("huge.exm"), std::uintmax_t{1} << 40);
    ASSERT_EQ(::mkfifo(PathOf("x.exm").c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* err;
    } cases[] = {
        {{PathOf("cut.exm")}, 1, "Unexpected file format.\n"},
        {{PathOf("missing.exm")}, 1, "Failed to open document.\n"},
        {{PathOf("huge.exm")}, 1, "Unexpected file format.\n"},
        {{PathOf("x.exm")}, 1, "Failed to open document.\n"},
        {{}, 2, "usage: kvalitor-cli dump"},
        {{PathOf("cut.exm"), "--force"}, 2, "unknown option --force"},
        {{PathOf("cut.exm"), "--codepage", "NO-SUCH"}, 2, "unknown code page NO-SUCH"},
    };
    for (const Case& c : cases) {
        const Result r = Invoke(kvalitor::cli::RunDump, c.args);
        EXPECT_EQ(r.code, c.code);
        // Whatever the failure, stdout stays empty. The code is 1 for a file that cannot be opened
        // or read, and 2 for missing arguments, unknown options or unknown code pages.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    // Build given only its input path is a usage error too.
    EXPECT_EQ(Invoke(kvalitor::cli::RunBuild, {PathOf("in.json")}).code, 2);
}

// What a command leaves unhandled ends it with its own message and exit 1, never an abort.
TEST(CliCommands, AnUnhandledFailureEndsTheCommandWithItsMessage) {
    struct Case {
        kvalitor::cli::CliRunner run;
        const char* err;
    } cases[] = {
        {[](const std::vector<std::string>&, CliIo&) -> int { throw std::bad_alloc(); },
         "kvalitor-cli dump: not enough memory\n"},
        {[](const std::vector<std::string>&, CliIo&) -> int {
             throw std::ios_base::failure("read error");
         },
         "kvalitor-cli dump: read error"},
    };
    for (const Case& c : cases) {
        // Named "dump", so RunCommand starts its messages with "kvalitor-cli dump".
        const kvalitor::cli::CliCommand command{"dump", "", c.run};
        std::ostringstream out, err;
        CliIo io{out, err};
        EXPECT_EQ(kvalitor::cli::RunCommand(command, {}, io), 1);
        // rfind from position 0 checks that err starts with the text. The library may append more
        // to the message of ios_base::failure, so only the start is compared.
        EXPECT_EQ(err.str().rfind(c.err, 0), 0u) << err.str();
    }
}

// The sample exams that come with the program hold only values the settings sheet accepts: an
// Apply on any of its pages changes nothing in them.
TEST(SampleExams, PassTheSettingsSheetAsTheyAre) {
    // KVALITOR_SAMPLES is a path fixed at compile time; only the .json files in it are taken.
    const fs::path samples = KVALITOR_SAMPLES;
    int seen = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(samples)) {
        if (entry.path().extension() != ".json")
            continue;
        ++seen;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        json sample = json::parse(in);
        sample.erase("questions"); // their pictures are drawn at build time
        kvalitor::cli::CliSession session;
        const kvalitor::TextCodec codec;
        // The sample is loaded into a document, and the JSON taken before any page is applied
        // serves as the reference.
        kvalitor::cli::JsonToDocument(sample, session.doc, codec, samples);
        const auto before = kvalitor::cli::DocumentToJson(session.doc, codec);
        // Each page is filled from the document and applied straight back; the public page applies
        // to the core, the other two to the document.
        kvalitor::ApplyPublicPage(session.core, kvalitor::FillPublicPage(session.doc));
        kvalitor::ApplyEvaluationPage(session.doc, kvalitor::FillEvaluationPage(session.doc));
        kvalitor::ApplyOwnerPage(session.doc, kvalitor::FillOwnerPage(session.doc));
        EXPECT_EQ(kvalitor::cli::DocumentToJson(session.doc, codec), before);
    }
    // At least two samples must be checked, so a wrong or empty folder fails instead of passing
    // with nothing checked.
    EXPECT_GE(seen, 2);
}
