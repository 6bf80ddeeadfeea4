// The record file: written and read back whole, hostile and foreign files refused, the folder
// read with what was skipped, the table for spreadsheets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/results/ClassOfSix.h"
#include "core/results/RecordJson.h"
#include "core/results/ResultsCsv.h"
#include "core/results/ResultsFolder.h"
#include "fakes/Files.h"
#include "fakes/TempFolder.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

bool SameRecord(const AttemptRecord& a, const AttemptRecord& b) {
    return RecordToJson(a) == RecordToJson(b);
}

TEST(RecordJson, ReadsBackWhatItWrote) {
    AttemptRecord r = ClassOfSix()[3];
    r.lastName = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2"; // Иванов
    r.group = "G \"7\", A";
    const std::string text = RecordToJson(r);
    const nlohmann::json j = nlohmann::json::parse(text);
    EXPECT_EQ(j["format"], "kvalitor-attempt");
    EXPECT_EQ(j["version"], 1);
    EXPECT_EQ(j["started"], "2023-11-14T22:43:20Z");
    EXPECT_EQ(j["ended"], "2023-11-14T22:48:20Z");
    EXPECT_EQ(j["questions"][1]["answers"][1]["chosen"], true);
    auto back = RecordFromJson(text);
    ASSERT_TRUE(std::holds_alternative<AttemptRecord>(back));
    EXPECT_TRUE(SameRecord(std::get<AttemptRecord>(back), r));

    r.startedSeconds.reset(); // not known: null
    EXPECT_EQ(nlohmann::json::parse(RecordToJson(r))["started"], nullptr);
    EXPECT_TRUE(SameRecord(std::get<AttemptRecord>(RecordFromJson(RecordToJson(r))), r));
}

TEST(RecordJson, RefusesWhatIsNotAUsableRecord) {
    const std::string good = RecordToJson(ClassOfSix()[0]);
    auto with = [&](const std::string& field, const std::string& value) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(good);
        j[field] = nlohmann::ordered_json::parse(value);
        return j.dump();
    };
    auto without = [&](const std::string& field) {
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(good);
        j.erase(field);
        return j.dump();
    };
    const std::pair<std::string, RecordError> cases[] = {
        {"", RecordError::NotJson},
        {good.substr(0, good.size() / 2), RecordError::NotJson},
        {"\xFF\xFE{}", RecordError::NotJson},
        {"[1, 2]", RecordError::Foreign},
        {R"({"name": "a settings file"})", RecordError::Foreign},
        {with("format", R"("kvalitor-style")"), RecordError::Foreign},
        {with("version", "2"), RecordError::NewerFormat},
        {with("version", R"("1")"), RecordError::Damaged},
        {without("attemptId"), RecordError::Damaged},
        {with("score", "101"), RecordError::Damaged},
        {with("score", "-1"), RecordError::Damaged},
        {with("score", "50.5"), RecordError::Damaged},
        {with("lastName", "7"), RecordError::Damaged},
        {with("ended", R"("yesterday")"), RecordError::Damaged},
        {with("ended", R"("2023-13-14T22:48:20Z")"), RecordError::Damaged},
        {with("questionsAsked", "5"), RecordError::Damaged}, // four questions listed
        {with("answered", "9"), RecordError::Damaged},
        {with("questions", R"([{"key": "k"}])"), RecordError::Damaged},
        {with("questions", "{}"), RecordError::Damaged},
    };
    for (const auto& [text, error] : cases) {
        auto result = RecordFromJson(text);
        ASSERT_TRUE(std::holds_alternative<RecordError>(result)) << text;
        EXPECT_EQ(std::get<RecordError>(result), error) << text;
    }
}

TEST(ResultsFolder, ReadsTheRecordsAndListsWhatItSkipped) {
    fakes::TempFolder dir;
    const std::string folder = dir / "Results"; // made by the first write
    WriteClassOfSix(folder);
    AttemptRecord other = ClassOfSix()[0];
    other.attemptId = std::string(32, 'b');
    other.examId = "CH-2";
    std::string reason;
    ASSERT_TRUE(WriteRecordFile(folder, other, reason)) << reason;
    fakes::WriteBytes(folder + "/broken.json", "{\"format\": \"kvalitor-attempt\"");
    fakes::WriteBytes(folder + "/settings.json", "{\"theme\": \"dark\"}");
    fakes::WriteBytes(folder + "/notes.txt", "not a record, not looked at");
    std::filesystem::create_directory(folder + "/old.json");

    const ResultsFolder all = ReadResultsFolder(folder);
    EXPECT_TRUE(all.readable);
    EXPECT_EQ(all.records.size(), 7u);
    ASSERT_EQ(all.skipped.size(), 2u);
    EXPECT_EQ(all.skipped[0].fileName, "broken.json");
    EXPECT_EQ(all.skipped[0].why, MessageId::RecordNotJson);
    EXPECT_EQ(all.skipped[1].fileName, "settings.json");
    EXPECT_EQ(all.skipped[1].why, MessageId::RecordForeign);

    const ResultsFolder physics = ReadResultsFolder(folder, std::string("PH-1"));
    ASSERT_EQ(physics.records.size(), 6u);
    EXPECT_EQ(physics.records[0].firstName, "Ann"); // by end time
    EXPECT_EQ(physics.records[5].firstName, "Fedor");

    // Written again under its id, a record replaces itself.
    ASSERT_TRUE(WriteRecordFile(folder, ClassOfSix()[0], reason));
    EXPECT_EQ(ReadResultsFolder(folder).records.size(), 7u);

    EXPECT_FALSE(ReadResultsFolder(dir / "missing").readable);
}

TEST(ResultsFolder, AnIdThatIsNotOursNamesNoFile) {
    fakes::TempFolder dir;
    AttemptRecord r = ClassOfSix()[0];
    std::string reason;
    for (const char* id : {"", "../escape", "ABC"}) {
        r.attemptId = id;
        EXPECT_FALSE(WriteRecordFile(dir.str(), r, reason)) << id;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));
}

// Writer and readers share one bound, and every attempt must end with its record: one of very
// long texts is cut to fit, step by step, and says so; only one of far too many questions is
// refused, with its reason, rather than written unreadable.
TEST(ResultsFolder, ARecordBeyondTheBoundIsWrittenWithinItOrRefused) {
    fakes::TempFolder dir;
    auto writeAndRead = [&](const AttemptRecord& r) {
        std::string reason;
        const std::optional<std::string> path = WriteRecordFile(dir.str(), r, reason);
        EXPECT_TRUE(path) << reason;
        if (path) {
            EXPECT_LE(std::filesystem::file_size(*path), MaxRecordBytes);
        }
        const ResultsFolder folder = ReadResultsFolder(dir.str());
        EXPECT_TRUE(folder.skipped.empty());
        for (const AttemptRecord& read : folder.records)
            if (read.attemptId == r.attemptId)
                return read;
        ADD_FAILURE() << "record " << r.attemptId << " not read";
        return AttemptRecord{};
    };

    // Long questions: written without their texts, keeping the result, answers and keys.
    AttemptRecord r = ClassOfSix()[0];
    const std::string longText(1 << 20, 'x');
    for (RecordedQuestion& q : r.questions) {
        q.text = longText;
        for (RecordedAnswer& a : q.answers)
            a.text = longText;
    }
    const AttemptRecord read = writeAndRead(r);
    EXPECT_TRUE(read.shortened);
    EXPECT_EQ(read.score, r.score);
    EXPECT_EQ(read.lastName, r.lastName);
    ASSERT_EQ(read.questions.size(), r.questions.size());
    for (std::size_t i = 0; i < r.questions.size(); ++i) {
        EXPECT_EQ(read.questions[i].key, r.questions[i].key);
        EXPECT_EQ(read.questions[i].text, "");
        ASSERT_EQ(read.questions[i].answers.size(), r.questions[i].answers.size());
        EXPECT_EQ(read.questions[i].answers[0].chosen, r.questions[i].answers[0].chosen);
    }

    // Long texts of the candidate and the exam: cut to their start, never inside a character.
    AttemptRecord longNames = ClassOfSix()[1];
    longNames.lastName = std::string(MaxRecordBytes, 'L');
    std::string cyrillic;
    for (int i = 0; i < 1'000'000; ++i)
        cyrillic += "\xD0\xA4";             // Ф
    longNames.examName = "\x01" + cyrillic; // one byte ahead: the bound falls inside a letter
    const AttemptRecord cut = writeAndRead(longNames);
    EXPECT_TRUE(cut.shortened);
    EXPECT_FALSE(cut.lastName.empty());
    EXPECT_LT(cut.lastName.size(), longNames.lastName.size());
    EXPECT_EQ(cut.lastName.find_first_not_of('L'), std::string::npos);
    ASSERT_GT(cut.examName.size(), 1u);
    EXPECT_EQ(cut.examName.size() % 2, 1u) << "a letter was cut";
    EXPECT_EQ(longNames.examName.rfind(cut.examName, 0), 0u);
    EXPECT_EQ(cut.firstName, "Boris");
    EXPECT_EQ(cut.questions[0].answers.size(), 3u);

    // Very many questions (here against a bound of 256 KiB, as tens of thousands against the
    // real one): which were right is kept, the answers chosen are not; far too many are refused.
    auto manyQuestions = [](int count) {
        AttemptRecord many = ClassOfSix()[2];
        many.questions.resize(static_cast<std::size_t>(count), many.questions[0]);
        many.questionsAsked = count;
        many.answered = count;
        return many;
    };
    constexpr std::uint64_t smallBound = 256 << 10;
    std::string reason;
    const std::optional<std::string> json =
        BoundedRecordJson(manyQuestions(1'000), reason, smallBound);
    ASSERT_TRUE(json) << reason;
    EXPECT_LE(json->size(), smallBound);
    const auto many = RecordFromJson(*json);
    ASSERT_TRUE(std::holds_alternative<AttemptRecord>(many));
    const AttemptRecord& kept = std::get<AttemptRecord>(many);
    EXPECT_TRUE(kept.shortened);
    ASSERT_EQ(kept.questions.size(), 1'000u);
    EXPECT_TRUE(kept.questions.back().right);
    EXPECT_TRUE(kept.questions.back().answers.empty());
    EXPECT_EQ(kept.lastName, "Lindc");

    EXPECT_FALSE(BoundedRecordJson(manyQuestions(3'000), reason, smallBound));
    EXPECT_EQ(reason, "the record would be larger than 256 KiB");
    EXPECT_EQ(ReadResultsFolder(dir.str()).records.size(), 2u);

    // A record that fits is written whole and does not say it was shortened.
    EXPECT_FALSE(writeAndRead(ClassOfSix()[3]).shortened);
    EXPECT_EQ(RecordToJson(ClassOfSix()[3]).find("shortened"), std::string::npos);
}

// The readers' bound holds for files that no writer of ours made: a usable record padded beyond
// it is skipped for its size, unread (read whole, it would be taken); one at the bound is read.
TEST(ResultsFolder, AFileBeyondTheBoundIsSkippedForItsSize) {
    fakes::TempFolder dir;
    auto padded = [](const AttemptRecord& r, std::uint64_t size) {
        std::string json = RecordToJson(r);
        json.resize(static_cast<std::size_t>(size), ' ');
        return json;
    };
    AttemptRecord atBound = ClassOfSix()[0], beyond = ClassOfSix()[1];
    fakes::WriteBytes(dir / "at.json", padded(atBound, MaxRecordBytes));
    fakes::WriteBytes(dir / "beyond.json", padded(beyond, MaxRecordBytes + 1));
    const ResultsFolder folder = ReadResultsFolder(dir.str());
    ASSERT_EQ(folder.records.size(), 1u);
    EXPECT_EQ(folder.records[0].attemptId, atBound.attemptId);
    ASSERT_EQ(folder.skipped.size(), 1u);
    EXPECT_EQ(folder.skipped[0].fileName, "beyond.json");
    EXPECT_EQ(folder.skipped[0].why, MessageId::RecordTooLarge);
}

TEST(ResultsCsv, OneRowPerAttemptOneColumnPerQuestion) {
    std::vector<AttemptRecord> records = ClassOfSix();
    records.resize(2);
    records[1].firstName = "=HYPERLINK(\"x\")";
    records[1].questions.pop_back(); // Boris was not asked Q4
    records[1].questionsAsked = 3;
    const std::string csv = ResultsToCsv(records);
    const std::string head =
        "\xEF\xBB\xBF"
        "attemptId,examId,examName,fingerprint,lastName,firstName,group,"
        "phone,started,ended,minutesUsed,questionsAsked,answered,right,"
        "score,passMark,grade,passed,"
        "Q1 Q1,Q2 Q2,Q3 Q3,Q4 Q4\r\n"
        "questionKey,,,,,,,,,,,,,,,,,,"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa2,"
        "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa3,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa4\r\n";
    const std::string ann = "00000000000000000000000000000001,PH-1,Physics,"
                            "ffffffffffffffffffffffffffffffff,Linda,Ann,G-1,555,"
                            "2023-11-14T22:13:20Z,2023-11-14T22:18:20Z,5,4,4,3,75,50,Success,1,"
                            "1,1,1,0\r\n";
    const std::string boris = "00000000000000000000000000000002,PH-1,Physics,"
                              "ffffffffffffffffffffffffffffffff,Lindb,"
                              "\"'=HYPERLINK(\"\"x\"\")\",G-1,555,"
                              "2023-11-14T22:23:20Z,2023-11-14T22:28:20Z,5,3,4,3,75,50,Success,1,"
                              "1,1,1,\r\n";
    EXPECT_EQ(csv, head + ann + boris);
}

// A question's column is headed by its number and the start of its text, as one line, cut at a
// letter's boundary; the heading is quoted where CSV needs it and the key stays in its own row.
TEST(ResultsCsv, QuestionColumnsAreHeadedByNumberAndTheStartOfTheText) {
    const std::string forty(40, 'x');
    const struct {
        const char* name;
        std::string text;
        std::string heading;
    } cases[] = {
        {"short", "How much is 2 + 2?", "Q3 How much is 2 + 2?"},
        {"lines and runs of spaces", "  Line one\r\n\tline  two \n", "Q3 Line one line two"},
        {"exactly the length", forty, "Q3 " + forty},
        {"exactly the length, spaces after", forty + " \n", "Q3 " + forty},
        {"one more", forty + "y", "Q3 " + forty + "\u2026"},
        {"a space at the cut", forty + " y", "Q3 " + forty + "\u2026"},
        // 39 letters and a two-byte one fit; the next three-byte one is not cut in half.
        {"letters of several bytes", std::string(39, 'x') + "\u0436\u20ac",
         "Q3 " + std::string(39, 'x') + "\u0436\u2026"},
        {"no text", "", "Q3"},
        {"only spaces", " \n ", "Q3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuestionHeading(3, c.text), c.heading);
    }

    std::vector<AttemptRecord> records = ClassOfSix();
    records.resize(2);
    records[0].questions[0].text = "Say \"hi\", then\nwave";
    records[0].questions[1].text = ""; // a record without the text: the next one names it
    records[1].questions[1].text = "=1+1?";
    const std::string csv = ResultsToCsv(records);
    const std::size_t firstLineEnd = csv.find("\r\n");
    const std::string header = csv.substr(0, firstLineEnd);
    EXPECT_NE(header.find(",passed,\"Q1 Say \"\"hi\"\", then wave\",Q2 =1+1?,Q3 Q3,Q4 Q4"),
              std::string::npos)
        << header;
    const std::string keyRow =
        csv.substr(firstLineEnd + 2, csv.find("\r\n", firstLineEnd + 2) - firstLineEnd - 2);
    EXPECT_EQ(keyRow.substr(0, 12), "questionKey,");
    EXPECT_NE(keyRow.find(",aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa1,"), std::string::npos) << keyRow;
}

// The end of an attempt for people to read: the local date and time to the minute.
TEST(AttemptRecord, LocalTimeIsReadableToTheMinute) {
    const char* const saved = std::getenv("TZ");
    const std::string before = saved ? saved : "";
    ::setenv("TZ", "UTC-3", 1); // three hours east of UTC
    ::tzset();
    EXPECT_EQ(FormatLocalTime(1700000000), "2023-11-15 01:13"); // 2023-11-14T22:13:20Z
    EXPECT_EQ(FormatLocalTime(0), "1970-01-01 03:00");
    if (saved)
        ::setenv("TZ", before.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// A candidate's text that a spreadsheet would take for a formula is written as text: a quote
// goes before each leading character that starts one, and nowhere else.
TEST(ResultsCsv, TextThatStartsAFormulaIsWrittenAsText) {
    const struct {
        const char* typed;
        const char* field;
    } cases[] = {
        {"=SUM(A1)", "'=SUM(A1)"},      {"+SUM(A1)", "'+SUM(A1)"},
        {"-SUM(A1)", "'-SUM(A1)"},      {"@SUM(A1)", "'@SUM(A1)"},
        {"\tSUM(A1)", "'\tSUM(A1)"},    {"\rSUM(A1)", "\"'\rSUM(A1)\""},
        {"Ann=SUM(A1)", "Ann=SUM(A1)"}, {"Ann-Marie", "Ann-Marie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<AttemptRecord> records = ClassOfSix();
        records.resize(1);
        records[0].firstName = c.typed;
        EXPECT_NE(ResultsToCsv(records).find(std::string(",Linda,") + c.field + ",G-1,"),
                  std::string::npos);
    }
}

} // namespace
