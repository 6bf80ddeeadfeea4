#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "core/exam/AttemptFixture.h"
#include "core/format/FileIo.h"
#include "core/report/Export.h"
#include "core/report/TextFile.h"
#include "core/text/TextCodec.h"
#include "fakes/FullDisk.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

void ThreeQuestions(ExamDocument& doc) {
    AddQuestion(doc, "Q1", {1, 0});
    AddQuestion(doc, "Q2", {0, 1, 1});
    AddQuestion(doc, "Q3", {0, 1});
}

TEST(Export, BlocksFollowTheChoices) {
    struct Case {
        ExportChoice choice;
        int current;
        std::string text;
    };
    const Case cases[] = {
        // The defaults: every answer line starts with a blank.
        {{true, true, false},
         -1,
         "----- Question 1 -----\n\nQ1\n\n 1) Q1 answer 1\n 2) Q1 answer 2\n\n\n\n"
         "----- Question 2 -----\n\nQ2\n\n 1) Q2 answer 1\n 2) Q2 answer 2\n 3) Q2 answer 3\n\n\n\n"
         "----- Question 3 -----\n\nQ3\n\n 1) Q3 answer 1\n 2) Q3 answer 2\n\n\n\n"},
        // True answers marked with "*".
        {{false, true, true},
         1,
         "----- Question 2 -----\n\nQ2\n\n 1) Q2 answer 1\n*2) Q2 answer 2\n*3) Q2 answer "
         "3\n\n\n\n"},
        // Without answers the mark box counts for nothing.
        {{false, false, true}, 2, "----- Question 3 -----\n\nQ3\n\n\n\n\n"},
        // The current question alone, but none is current: nothing.
        {{false, true, false}, -1, ""},
    };
    for (const Case& c : cases) {
        ProgramRun s;
        ThreeQuestions(*s.doc);
        s.doc->currentQuestion = c.current;
        EXPECT_EQ(BuildExportText(*s.doc, c.choice), c.text);
    }
}

TEST(Export, TextKindWritesTheFileAnewInTextMode) {
    ProgramRun s;
    ThreeQuestions(*s.doc);
    s.doc->currentQuestion = 2;
    const std::string path = s.dir / "exam.txt";
    WriteBytes(path, "older and longer content");
    s.shell.questionChoices.push_back(ExportChoice{false, true, true});
    ExportExam(*s.session, path, 1);
    EXPECT_EQ(ReadBytes(path),
              "----- Question 3 -----\r\n\r\nQ3\r\n\r\n 1) Q3 answer 1\r\n*2) Q3 answer 2\r\n"
              "\r\n\r\n\r\n");
    EXPECT_TRUE(s.shell.messages.empty());
    // The word "Save" shows while it works; the mode's word comes back.
    EXPECT_EQ(s.shell.statusWords.back(), "NULL");
    EXPECT_EQ(s.shell.statusWords[s.shell.statusWords.size() - 2], "Save");
}

TEST(Export, ALargeExamIsWrittenAsTheWholeTextWouldBe) {
    // Blocks of uneven length, so the pieces written break anywhere in the text.
    ProgramRun s;
    for (int i = 0; i < 3000; ++i)
        AddQuestion(*s.doc, std::string(static_cast<std::size_t>(i % 97), 'q'), {i % 2, 1});
    const std::string path = s.dir / "exam.txt";
    s.shell.questionChoices.push_back(ExportChoice{true, true, true});
    ExportExam(*s.session, path, 1);
    const std::string whole = BuildExportText(*s.doc, ExportChoice{true, true, true});
    ASSERT_GT(whole.size(), std::size_t{3} << 16);
    EXPECT_EQ(ReadBytes(path), ToTextMode(whole));
    EXPECT_TRUE(s.shell.messages.empty());
}

// A re-export that fails half-way (the disk fills up) or dies before it is done (at every step
// before the new text takes the old one's name) leaves the previous export whole; the next one
// replaces it whole and leaves nothing of the failed ones beside it.
TEST(Export, AReExportThatFailsOrDiesLeavesThePreviousExportWhole) {
    ProgramRun s;
    for (int i = 0; i < 3000; ++i)
        AddQuestion(*s.doc, std::string(static_cast<std::size_t>(i % 97), 'q'), {i % 2, 1});
    const ExportChoice all{true, true, true};
    const std::string whole = ToTextMode(BuildExportText(*s.doc, all));
    ASSERT_GT(whole.size(), std::size_t{3} << 16);
    const std::string folder = s.dir / "exports";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/exam.txt";
    const std::string previous = "previous export\r\n";
    WriteBytes(path, previous);

    s.shell.questionChoices.push_back(all);
    {
        fakes::FullDisk full(std::size_t{64} << 10);
        ExportExam(*s.session, path, 1);
    }
    EXPECT_EQ(s.shell.MessageTexts(), std::vector<std::string>{"Error at create file."});
    EXPECT_EQ(ReadBytes(path), previous);

    struct Died {};
    for (fileio::AtomicStep step :
         {fileio::AtomicStep::Write, fileio::AtomicStep::SyncFile, fileio::AtomicStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        auto before = fileio::SetAtomicStepObserver([step](fileio::AtomicStep at) {
            if (at == step)
                throw Died{};
        });
        s.shell.questionChoices.push_back(all);
        EXPECT_THROW(ExportExam(*s.session, path, 1), Died);
        fileio::SetAtomicStepObserver(before);
        EXPECT_EQ(ReadBytes(path), previous);
    }

    s.shell.messages.clear();
    s.shell.questionChoices.push_back(all);
    ExportExam(*s.session, path, 1);
    EXPECT_TRUE(s.shell.messages.empty());
    EXPECT_EQ(ReadBytes(path), whole);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// A pipe where the export should go is refused at once and gets nothing. Its reader is open, so a
// writer that opened it anyway could not wait for one, and the export runs against a bound of its
// own: a writer stuck on the pipe fails here with its reason, not at the suite's time-out.
TEST(Export, APipeIsRefusedAndGetsNothing) {
    ProgramRun s;
    ThreeQuestions(*s.doc);
    const std::string pipe = s.dir / "exam.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    s.shell.questionChoices.push_back(ExportChoice{true, true, true});
    std::future<void> exported =
        std::async(std::launch::async, [&s, &pipe] { ExportExam(*s.session, pipe, 1); });
    std::size_t received = 0;
    if (exported.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "the export still waits on the pipe after 30 s";
        // Drained, so that the writer can finish and the test ends.
        char drain[4096];
        while (exported.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            if (const ssize_t n = ::read(reader, drain, sizeof drain); n > 0)
                received += static_cast<std::size_t>(n);
    }
    exported.get();
    char byte = 0;
    if (::read(reader, &byte, 1) > 0)
        ++received;
    ::close(reader);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(s.shell.MessageTexts(), std::vector<std::string>{"Error at create file."});
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST(Export, CancelOrAnEmptyExamWritesNothingAndSaysNothing) {
    ProgramRun s;
    const std::string path = s.dir / "exam.txt";
    s.shell.questionChoices.push_back(std::nullopt);
    ExportExam(*s.session, path, 1); // dialog cancelled
    EXPECT_EQ(s.shell.questionChoicesShown, 1);
    s.shell.questionChoices.push_back(ExportChoice{});
    ExportExam(*s.session, path, 1); // no questions at all
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(s.shell.messages.empty());
}

} // namespace
