/*
 * Checks that OpenDroppedFile, given the session and a dropped path, replaces the exam being
 * edited with the dropped exam, and refuses wherever the Open command would be refused. Each test
 * first puts the fixture's document in an editing state with Editing. It then writes an exam file
 * with WriteExam, or raw bytes for the damaged case. Finally it checks the document's question
 * count, path, mode and modified flag, along with the messages, prompts and events the scripted
 * shell recorded. Refusals come in two kinds: one leaves the edited exam as it was (Untouched),
 * the other leaves a cleared, Idle document.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/commands/DroppedFile.h"
#include "core/commands/ExamFixture.h"
#include "core/exam/AttemptState.h"
#include "core/format/Scramble.h"
#include "fakes/DocumentStates.h"

namespace kvalitor {
namespace {

using testing::AddQuestions;
using testing::ExamFixture;
using testing::WriteBytes;

class DroppedFile : public ExamFixture {
protected:
    // An exam being edited and saved as current.exm, after the program's first pass.
    void Editing(int questions) {
        // AddQuestions appends to what is already there, so callers that loop must clear
        // doc->questions first or the count grows from case to case.
        AddQuestions(*doc, questions);
        state::BeginModify(*doc);
        doc->ready = true;
        doc->unlocked = true;
        session.SetPathName(ExamDir() + "/current.exm");
        // The flag is cleared last, after the questions and the path have been set, so a drop
        // meets no save question unless a case sets the flag again.
        doc->SetModifiedFlag(false);
        options.SetValue("State", "Document", "GO");
    }
    // Only holds after Editing(2): it checks that neither the two questions nor the current.exm
    // path were replaced by the four-question dropped file.
    bool Untouched() const {
        return doc->GetQuestionCount() == 2 && doc->GetPathName() == ExamDir() + "/current.exm";
    }
};

TEST_F(DroppedFile, OpensTheExamForEditing) {
    Editing(2);
    const std::string path = ExamDir() + "/dropped.exm";
    WriteExam(path, 4);
    // A successful drop loads the four-question file under its own path, in Modify mode and
    // unmodified, ends with a "refresh" event and shows no message.
    EXPECT_TRUE(OpenDroppedFile(session, path));
    EXPECT_EQ(doc->GetQuestionCount(), 4);
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->mode, DocumentMode::Modify);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(shell.events.back(), "refresh");
    EXPECT_TRUE(shell.messages.empty());
}

// Dropping must not get round what guards the Open command.
TEST_F(DroppedFile, DoesNothingWhereOpenIsNotAllowed) {
    const std::string path = ExamDir() + "/dropped.exm";
    WriteExam(path, 4);
    struct Case {
        const char* name;
        bool unlocked;
        DocumentMode mode;
        bool examRunning;
        bool modified;
        std::vector<MessageAnswer> answers;
    } cases[] = {
        {"administrator lock closed", false, DocumentMode::Modify, false, false, {}},
        {"attempt running", true, DocumentMode::Exam, true, false, {}},
        {"cancelled at the save question",
         true,
         DocumentMode::Modify,
         false,
         true,
         {MessageAnswer::Cancel}},
    };
    // Without the clear on the next line, the second case would start with 4 questions and the
    // third with 6, so Untouched would fail for reasons that have nothing to do with the drop.
    for (const Case& c : cases) {
        doc->questions.clear();
        Editing(2);
        doc->unlocked = c.unlocked;
        // PutInState applies the case's mode and running flag; the "attempt running" case moves
        // the document to Exam with an attempt under way.
        fakes::PutInState(*doc, c.mode, c.examRunning);
        doc->SetModifiedFlag(c.modified);
        // Answers are consumed by message boxes in order. Only the cancelled case sets modified,
        // so only there is a save question asked, and its Cancel stops the drop.
        shell.answers.assign(c.answers.begin(), c.answers.end());
        shell.messages.clear();
        EXPECT_FALSE(OpenDroppedFile(session, path)) << c.name;
        EXPECT_TRUE(Untouched()) << c.name;
        // One message per scripted answer: none for the lock and attempt cases, and only the save
        // question for the cancelled one.
        EXPECT_EQ(shell.messages.size(), c.answers.size()) << c.name;
        // No password prompt in any case: the refusal comes before the dropped file is read.
        EXPECT_EQ(shell.passwordPrompts, 0) << c.name;
    }
}

TEST_F(DroppedFile, AsksTheExamsPassword) {
    const std::string path = ExamDir() + "/secret.exm";
    // The file holds Scramble("Key"); the typed entry must match exactly, so "KEY" fails on case
    // alone.
    WriteExam(path, 3, 3, Scramble("Key"));
    struct Case {
        const char* name;
        std::optional<PasswordEntry> entry;
        bool opened;
    } cases[] = {
        {"right", PasswordEntry{"Key", false}, true},
        {"wrong", PasswordEntry{"KEY", false}, false},
        {"closed", std::nullopt, false},
    };
    for (const Case& c : cases) {
        doc->questions.clear();
        Editing(2);
        // One entry per case; std::nullopt is a prompt closed without an entry.
        shell.passwords = {c.entry};
        EXPECT_EQ(OpenDroppedFile(session, path), c.opened) << c.name;
        // A refused password does not leave the old exam in place, unlike the guarded refusals
        // above: the document ends with 0 questions, an empty path and Idle mode.
        EXPECT_EQ(doc->GetQuestionCount(), c.opened ? 3 : 0) << c.name;
        EXPECT_EQ(doc->GetPathName(), c.opened ? path : std::string()) << c.name;
        EXPECT_EQ(doc->mode, c.opened ? DocumentMode::Modify : DocumentMode::Idle) << c.name;
    }
}

TEST_F(DroppedFile, ADamagedFileIsReportedAndLeavesAClearedDocument) {
    Editing(2);
    const std::string path = ExamDir() + "/bad.exm";
    // The length argument fixes the file at three bytes, which WriteExam would never produce.
    WriteBytes(path, std::string("\x05"
                                 "ab",
                                 3));
    EXPECT_FALSE(OpenDroppedFile(session, path));
    // Exactly one message reports the damaged file, and the document ends cleared, Idle and
    // unmodified rather than still holding the edited exam.
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(doc->GetQuestionCount(), 0);
    EXPECT_EQ(doc->mode, DocumentMode::Idle);
    EXPECT_FALSE(doc->IsModified());
}

} // namespace
} // namespace kvalitor
