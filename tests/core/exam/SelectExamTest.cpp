/*
 * These tests cover the exam-selection dialog model. Initialise lists the exam folder's .exm files
 * with the id and name read from each file's header, and clears the candidate form. Ok checks the
 * chosen row, asks through the shell when personal data is missing, and on acceptance stores the
 * selected path and candidate data. Each case builds its own ProgramRun, which supplies the
 * options and the exam folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/exam/AttemptFixture.h"
#include "core/exam/SelectExam.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// The id and name are captured by value, because the callback runs after this function has
// returned.
std::function<void(ExamDocument&)> Named(const std::string& id, const std::string& name) {
    return [=](ExamDocument& doc) {
        doc.examId = id;
        doc.examName = name;
    };
}

// Only three rows appear: the empty file, the .txt file and the .exm folder are skipped. "A.EXM"
// is listed, so the extension check ignores case. "short.exm" is listed with an empty id and its
// file name as its name.
TEST(SelectExam, ListsExamFilesWithTheirIdAndName) {
    ProgramRun s;
    s.PutExam("b.exm", Named("B-2", "Biology"));
    s.PutExam("A.EXM", Named("A-1", "Algebra"));
    WriteBytes(s.ExamDir() + "/empty.exm", "");
    WriteBytes(s.ExamDir() + "/notes.txt", "x");
    // The literal is split because hex escapes take every hex digit that follows, so "\x09abc"
    // would be read as one character.
    WriteBytes(s.ExamDir() + "/short.exm", "\x09"
                                           "abc"); // ends inside its first text
    std::filesystem::create_directories(s.ExamDir() + "/folder.exm");

    SelectExamModel dialog(*s.options);
    dialog.Initialise();
    ASSERT_EQ(dialog.Rows().size(), 3u);
    EXPECT_EQ(dialog.Rows()[0].examId, "A-1");
    EXPECT_EQ(dialog.Rows()[0].examName, "Algebra");
    EXPECT_EQ(dialog.Rows()[0].fileName, "A.EXM");
    EXPECT_EQ(dialog.Rows()[1].examName, "Biology");
    EXPECT_EQ(dialog.Rows()[2].examId, "");
    EXPECT_EQ(dialog.Rows()[2].examName, "short.exm");
    EXPECT_EQ(dialog.ExamDirectory(), s.ExamDir());
}

TEST(SelectExam, UnreadableFileShowsItsName) {
    // A file that cannot be opened still gets a header: an empty id and its file name as the name.
    ExamHeader h = ReadExamHeader("/nonexistent-kvalitor/dir/lost.exm");
    EXPECT_EQ(h.examId, "");
    EXPECT_EQ(h.examName, "lost.exm");
}

TEST(SelectExam, OkNeedsARowAndAsksAboutMissingPersonalData) {
    const CandidateData full{"Ann", "Lind", "G", "1"};
    CandidateData noPhone = full;
    noPhone.phone.clear();
    struct Case {
        int row;
        CandidateData typed;
        std::vector<MessageAnswer> answers;
        bool accepted;
        std::vector<std::string> messages;
    };
    // Row 5 lies past the single row, so it is rejected like -1. A missing phone number brings a
    // question, and the answer decides whether Ok accepts.
    const Case cases[] = {
        {-1, full, {}, false, {"You should select exam."}},
        {5, full, {}, false, {"You should select exam."}},
        {0, full, {}, true, {}},
        {0, noPhone, {MessageAnswer::No}, false, {"Cannot determine your person. Continue?"}},
        {0, noPhone, {MessageAnswer::Yes}, true, {"Cannot determine your person. Continue?"}},
    };
    for (const Case& c : cases) {
        ProgramRun s;
        s.PutExam("a.exm", Named("A", "Algebra"));
        SelectExamModel dialog(*s.options);
        dialog.Initialise();
        s.shell.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(dialog.Ok(s.shell, c.row, c.typed), c.accepted);
        EXPECT_EQ(s.shell.MessageTexts(), c.messages);
        if (c.accepted) {
            EXPECT_EQ(dialog.selectedPath, s.ExamDir() + "/a.exm");
            EXPECT_EQ(dialog.candidate.firstName, "Ann");
            EXPECT_EQ(dialog.candidate.phone, c.typed.phone);
        }
        // A rejected Ok with no row leaves selectedPath empty.
        if (c.row < 0) {
            EXPECT_EQ(dialog.selectedPath, "");
        }
    }
    // For a width of 400 the first column gets 100 and the other two get 300 each.
    EXPECT_EQ(SelectExamModel::ColumnWidths(400), (std::array<int, 3>{100, 300, 300}));
}

// The texts a caller left in the form, or the last OK's, are gone when the dialog is shown again.
TEST(SelectExam, EveryShowingStartsWithAnEmptyForm) {
    ProgramRun s;
    s.PutExam("a.exm", Named("A", "Algebra"));
    SelectExamModel dialog(*s.options);
    // Values left in the form beforehand are cleared by Initialise.
    dialog.candidate = {"Left", "Over", "G", "2"};
    dialog.Initialise();
    EXPECT_TRUE(dialog.candidate == CandidateData{});
    ASSERT_TRUE(dialog.Ok(s.shell, 0, {"Ann", "Lind", "G", "1"}));
    EXPECT_EQ(dialog.candidate.lastName, "Lind");
    dialog.Initialise();
    EXPECT_TRUE(dialog.candidate == CandidateData{});
}

} // namespace
