// The results log of whole attempts: the record written at the end with every field, and a
// record that a crash between the end and the record does not lose.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/commands/AttemptCommands.h"
#include "core/commands/ExamStart.h"
#include "core/exam/AttemptFixture.h"
#include "core/exam/AttemptStamp.h"
#include "core/format/FileIo.h"
#include "core/model/ExamFile.h"
#include "core/model/QuestionKey.h"
#include "core/results/ResultsFolder.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

void Answer(Question& q, bool right) {
    for (int k = 0; k < q.GetAnswerCount(); ++k)
        q.MarkAnswer(q.IsAnswerTrue(k) == right ? 1 : 0, k);
}

// The record files of the results folder.
std::vector<std::string> RecordFiles(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; ++it)
        if (it->path().extension() == ".json")
            names.push_back(it->path().filename().string());
    return names;
}

class ResultsLog : public ::testing::Test {
protected:
    // Five questions, four of them asked; the last answer of every question is true.
    void SetUp() override {
        examPath = s.PutExam("physics.exm", [](ExamDocument& doc) {
            doc.examName = "Physics";
            doc.examId = "PH-1";
            doc.maxQuestions = 4;
            doc.timeOutMinutes = 60;
            for (int i = 1; i <= 5; ++i)
                AddQuestion(doc, "Q" + std::to_string(i), {0, 1});
        });
        s.ChooseExam("physics.exm", {"Ann", "Lind", "G-7", "5551234"});
        ASSERT_TRUE(StartExam(*s.session));
    }
    std::string ResultsDir() const { return s.program.Setting("Paths", "Results"); }
    std::string WorkingCopy() const { return s.TempFilesDir() + "/~physics.exm"; }

    ProgramRun s;
    std::string examPath;
};

TEST_F(ResultsLog, TheEndOfAnAttemptWritesItsRecord) {
    EXPECT_EQ(ResultsDir(), s.program.Home() + "/Results");
    const std::optional<AttemptStamp> stamp = ReadAttemptStamp(*s.options);
    ASSERT_TRUE(stamp.has_value());
    EXPECT_FALSE(stamp->ending);

    ExamDocument& doc = *s.doc;
    ASSERT_EQ(doc.GetQuestionCount(), 4);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        shown.emplace_back(doc.GetQuestion(i)->GetText());
        Answer(*doc.GetQuestion(i), i != 1); // the second question shown is answered wrong
        s.pane->Next();
    }
    for (int minute = 1; minute <= 7; ++minute)
        s.PassMinute();
    // The record is written while the working copy is still there.
    bool copyThereAtRecord = false;
    auto previous = fileio::SetAtomicStepObserver([&](fileio::AtomicStep step) {
        if (step == fileio::AtomicStep::Rename && RecordFiles(ResultsDir()).empty())
            copyThereAtRecord = std::filesystem::exists(WorkingCopy());
    });
    s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*s.session);
    fileio::SetAtomicStepObserver(previous);
    EXPECT_TRUE(copyThereAtRecord);
    EXPECT_FALSE(std::filesystem::exists(WorkingCopy()));
    EXPECT_EQ(s.State("Attempt"), "NULL");

    const std::vector<std::string> files = RecordFiles(ResultsDir());
    ASSERT_EQ(files, std::vector<std::string>{stamp->id + ".json"});
    const nlohmann::ordered_json j =
        nlohmann::ordered_json::parse(ReadBytes(ResultsDir() + "/" + files[0]));
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "format",      "version",   "attemptId",   "examId",         "examName",
                        "fingerprint", "firstName", "lastName",    "group",          "phone",
                        "started",     "ended",     "minutesUsed", "questionsAsked", "answered",
                        "score",       "passMark",  "grade",       "passed",         "questions"}));
    EXPECT_EQ(j["attemptId"], stamp->id);
    EXPECT_EQ(j["examId"], "PH-1");
    EXPECT_EQ(j["examName"], "Physics");
    // The fingerprint is that of the whole exam of five questions, not of the four asked.
    TextCodec codec;
    const auto whole = ExamFile::Read(ReadBytes(examPath), &codec);
    ASSERT_TRUE(std::holds_alternative<ExamFileData>(whole));
    EXPECT_EQ(j["fingerprint"], ExamFingerprint(std::get<ExamFileData>(whole), codec));
    EXPECT_EQ(j["firstName"], "Ann");
    EXPECT_EQ(j["lastName"], "Lind");
    EXPECT_EQ(j["group"], "G-7");
    EXPECT_EQ(j["phone"], "5551234");
    EXPECT_EQ(j["started"], "2023-11-14T22:13:20Z");
    EXPECT_EQ(j["ended"], "2023-11-14T22:20:20Z");
    EXPECT_EQ(j["minutesUsed"], 7);
    EXPECT_EQ(j["questionsAsked"], 4);
    EXPECT_EQ(j["answered"], 4);
    EXPECT_EQ(j["score"], 75);
    EXPECT_EQ(j["passMark"], 50);
    EXPECT_EQ(j["grade"], "5 (Hight)");
    EXPECT_EQ(j["passed"], true);
    ASSERT_EQ(j["questions"].size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto& q = j["questions"][static_cast<std::size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(q["text"], shown[static_cast<std::size_t>(i)]);
        EXPECT_EQ(q["order"], i + 1);
        EXPECT_EQ(q["right"], i != 1);
        EXPECT_EQ(q["key"].get<std::string>().size(), 32u);
        ASSERT_EQ(q["answers"].size(), 2u);
        for (const auto& a : q["answers"]) {
            EXPECT_EQ(a["text"].get<std::string>().rfind(shown[static_cast<std::size_t>(i)], 0),
                      0u);
            EXPECT_EQ(a["chosen"], a["isTrue"] == (i != 1));
        }
    }
    // The text report is written as before, beside it.
    EXPECT_TRUE(std::filesystem::exists(s.TempFilesDir() + "/Lind.txt"));
}

TEST_F(ResultsLog, ACrashBetweenTheEndAndTheRecordDoesNotLoseIt) {
    const std::string id = ReadAttemptStamp(*s.options)->id;
    const std::string results = ResultsDir(), copy = WorkingCopy();
    for (int i = 0; i < 4; ++i)
        Answer(*s.doc->GetQuestion(i), i < 2);
    ASSERT_TRUE(s.session->OnSaveDocument(copy));

    // The program dies at the first file it writes after the candidate ended the attempt.
    struct Died {};
    auto previous = fileio::SetAtomicStepObserver([](fileio::AtomicStep) -> void { throw Died{}; });
    s.shell.answers = {MessageAnswer::Yes};
    EXPECT_THROW(TheEndCommand(*s.session), Died);
    fileio::SetAtomicStepObserver(previous);
    s.Crash();
    EXPECT_TRUE(RecordFiles(results).empty());
    ASSERT_TRUE(std::filesystem::exists(copy));

    // Started again, the attempt is resumed and its record written at once.
    s.Start();
    EXPECT_TRUE(s.doc->examRunning);
    ASSERT_EQ(RecordFiles(results), std::vector<std::string>{id + ".json"});
    const nlohmann::json first = nlohmann::json::parse(ReadBytes(results + "/" + id + ".json"));
    EXPECT_EQ(first["score"], 50);
    EXPECT_FALSE(ReadAttemptStamp(*s.options)->ending);

    // Ended again, the same record is replaced: still one record of the attempt.
    Answer(*s.doc->GetQuestion(2), true);
    s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*s.session);
    ASSERT_EQ(RecordFiles(results), std::vector<std::string>{id + ".json"});
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(results + "/" + id + ".json"))["score"], 75);
    EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(ResultsLog, ARecordThatCannotBeWrittenIsToldAndTheAttemptStillEnds) {
    // A file stands where the folder should be.
    WriteBytes(ResultsDir(), "in the way");
    s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*s.session);
    ASSERT_EQ(s.shell.messages.size(), 2u);
    EXPECT_EQ(
        s.shell.messages[1].text.rfind("Cannot write the attempt record " + ResultsDir() + "/", 0),
        0u);
    EXPECT_FALSE(s.doc->examRunning);
    EXPECT_TRUE(std::filesystem::exists(s.TempFilesDir() + "/Lind.txt"));
}

// The record waits beside the working copy; the next start writes it (see the start-up tests).
TEST_F(ResultsLog, ARecordThatCannotBeWrittenIsKeptPending) {
    const std::string id = ReadAttemptStamp(*s.options)->id;
    for (int i = 0; i < 4; ++i)
        Answer(*s.doc->GetQuestion(i), i < 3);
    WriteBytes(ResultsDir(), "in the way");
    s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*s.session);
    EXPECT_FALSE(s.doc->examRunning);
    const std::string pending = s.TempFilesDir() + "/~" + id + ".json";
    ASSERT_TRUE(std::filesystem::exists(pending));
    const nlohmann::json record = nlohmann::json::parse(ReadBytes(pending));
    EXPECT_EQ(record["attemptId"], id);
    EXPECT_EQ(record["score"], 75);
    EXPECT_EQ(record["firstName"], "Ann");
}

// With nowhere to keep the record either, the attempt is not ended: its working copy still
// holds what the record needs, and the resumed attempt writes it.
TEST_F(ResultsLog, ARecordWithNowhereToGoKeepsTheAttempt) {
    const std::string id = ReadAttemptStamp(*s.options)->id;
    const std::string results = ResultsDir(), copy = WorkingCopy();
    const std::string pending = s.TempFilesDir() + "/~" + id + ".json";
    ASSERT_TRUE(s.session->OnSaveDocument(copy));
    WriteBytes(results, "in the way");
    // A pending record cannot be made beside the working copy: its name is taken by a folder
    // that is not empty.
    std::filesystem::create_directories(pending + "/x");
    s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*s.session);
    EXPECT_TRUE(s.doc->examRunning);
    EXPECT_TRUE(std::filesystem::exists(copy));

    s.Crash();
    std::filesystem::remove(results);
    std::filesystem::remove_all(pending);
    s.Start();
    EXPECT_TRUE(s.doc->examRunning);
    EXPECT_EQ(RecordFiles(results), std::vector<std::string>{id + ".json"});
}

// An exam of very long texts (control characters, escaped six-fold in JSON) would make a record
// far beyond the readers' bound: the attempt still ends, its record cut to fit and saying so.
TEST(ResultsLogOfLongTexts, AnAttemptAlwaysEnds) {
    ProgramRun s;
    const std::size_t longBytes = 1'600'000;
    s.PutExam("long.exm", [&](ExamDocument& doc) {
        doc.examName = std::string(longBytes, '\x01');
        doc.examId = "LONG";
        doc.highSignature = doc.middleSignature = doc.lowSignature = doc.failureSignature =
            std::string(longBytes, '\x02');
        for (int i = 1; i <= 3; ++i)
            AddQuestion(doc, "Q" + std::to_string(i), {0, 1});
    });
    s.ChooseExam("long.exm", {"Ann", "Lind", "G-7", "5551234"});
    ASSERT_TRUE(StartExam(*s.session));
    Answer(*s.doc->GetQuestion(0), true);
    const std::string id = ReadAttemptStamp(*s.options)->id;

    s.shell.answers = {MessageAnswer::Yes};
    TheEndCommand(*s.session);
    EXPECT_FALSE(s.doc->examRunning);
    ASSERT_EQ(s.shell.messages.size(), 1u); // "Are you sure?" only: no record refused

    const std::string results = s.program.Setting("Paths", "Results");
    ASSERT_EQ(RecordFiles(results), std::vector<std::string>{id + ".json"});
    EXPECT_LE(std::filesystem::file_size(results + "/" + id + ".json"), MaxRecordBytes);
    const ResultsFolder folder = ReadResultsFolder(results);
    ASSERT_EQ(folder.records.size(), 1u);
    const AttemptRecord& r = folder.records[0];
    EXPECT_TRUE(r.shortened);
    EXPECT_EQ(r.examId, "LONG");
    EXPECT_EQ(r.lastName, "Lind");
    EXPECT_EQ(r.questionsAsked, 3);
    EXPECT_EQ(r.RightCount(), 1);
    EXPECT_FALSE(r.examName.empty());
    EXPECT_EQ(r.examName, std::string(r.examName.size(), '\x01')); // the start of the name
    EXPECT_LT(r.examName.size(), longBytes);
    EXPECT_EQ(r.grade.find_first_not_of('\x02'), std::string::npos);
    EXPECT_FALSE(r.grade.empty());
}

} // namespace
