/*
 * Exercises the exam document commands through a scripted shell, with no real dialogs. Each test
 * queues the user's replies in the shell (file choices, message answers, passwords, export
 * choices), which the commands consume in order, and then checks the messages, events and dialog
 * requests the shell recorded. Written files are read back through a separate session to prove
 * what reached disk. The tests cover the checks run before writing, Save and Save As with name
 * completion, export to text or HTML, the temporary-directory fallback when a write fails, opening
 * by name, case and password, New, resuming an attempt at start-up, and which commands the
 * document state enables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/commands/CommandTable.h"
#include "core/commands/DocumentCommands.h"
#include "core/commands/ExamFixture.h"
#include "core/exam/AttemptState.h"
#include "core/format/Scramble.h"
#include "core/report/Export.h"
#include "core/settings/AdminPassword.h"

namespace kvalitor {
namespace {

namespace fs = std::filesystem;
using testing::AddQuestion;
using testing::AddQuestions;
using testing::ExamFixture;
using testing::ReadBytes;
using testing::WriteBytes;

using Strings = std::vector<std::string>;

class Commands : public ExamFixture {
protected:
    // Filter indices as the cases use them: 1 is the exam format, 2 text and 3 HTML, matching the
    // order of the filter string.
    FileChoice Choice(const std::string& name, int filterIndex = 1) const {
        return FileChoice{ExamDir() + "/" + name, name, filterIndex};
    }
    // An exam being edited, not yet saved.
    void Editing(int questions) {
        // Clearing first makes the question count exactly the number asked for.
        doc->questions.clear();
        AddQuestions(*doc, questions);
        state::BeginModify(*doc);
        doc->ready = true;
        // A ready, modified document is what the save commands treat as unsaved work.
        doc->SetModifiedFlag(true);
    }
    bool Loads(const std::string& path, int questions) {
        // A fresh session with its own settings and shell reads the file, so nothing cached in the
        // fixture can make a load look good; it is true only if the file opens with the expected
        // number of questions.
        MemorySettingsBackend b;
        SettingsCache o(b);
        fakes::ScriptedShell s;
        Session reader(o, s, clock);
        return reader.OnOpenDocument(path) && reader.Doc().GetQuestionCount() == questions;
    }
    bool Refreshed() const {
        return std::find(shell.events.begin(), shell.events.end(), "refresh") != shell.events.end();
    }
};

TEST_F(Commands, CheckBeforeWriting) {
    // current is the question index expected afterwards; -1 means validation never moved to a
    // question.
    struct Case {
        const char* name;
        void (*build)(ExamDocument&);
        bool valid;
        Strings messages;
        int current;
    } cases[] = {
        {"no questions", [](ExamDocument&) {}, false, {"Exam cannot have less two questions."}, -1},
        {"one valid question",
         [](ExamDocument& d) { AddQuestions(d, 1); },
         false,
         {"Exam cannot have less two questions."},
         -1},
        {"two valid questions", [](ExamDocument& d) { AddQuestions(d, 2); }, true, {}, -1},
        {"second without true answer",
         [](ExamDocument& d) {
             AddQuestion(d, "a", {true, false});
             // Three answers with none true: reported as question 2, and the current index becomes
             // 1 because it is zero-based.
             AddQuestion(d, "b", {false, false, false});
             AddQuestion(d, "c", {false, true});
         },
         false,
         {"Error: Question 2 - Question haven't true answer!"},
         1},
        {"third with one answer",
         [](ExamDocument& d) {
             AddQuestions(d, 2);
             // The two valid questions come first, so only the third, with its single answer,
             // fails.
             AddQuestion(d, "c", {true});
         },
         false,
         {"Error: Question 3 - Question cannot have less two answers!"},
         2},
        {"first without answers",
         [](ExamDocument& d) {
             // An empty question put first is reported ahead of the valid ones that follow.
             d.AddQuestion();
             AddQuestions(d, 2);
         },
         false,
         {"Error: Question 1 - Question cannot have less two answers!"},
         0},
    };
    for (const Case& c : cases) {
        doc->questions.clear();
        c.build(*doc);
        state::BeginModify(*doc);
        // Starting at -1 means any other index afterwards was set by validation.
        doc->currentQuestion = -1;
        shell.messages.clear();
        shell.statusWords.clear();
        shell.events.clear();
        EXPECT_EQ(ValidateExam(session), c.valid) << c.name;
        EXPECT_EQ(shell.MessageTexts(), c.messages) << c.name;
        EXPECT_EQ(doc->currentQuestion, c.current) << c.name;
        // A refresh happens exactly when validation moved to a failing question, not when only the
        // count check failed.
        EXPECT_EQ(Refreshed(), c.current != -1) << c.name;
        // The status shows Checking while it runs and is set back to Modify afterwards, whatever
        // the result.
        ASSERT_FALSE(shell.statusWords.empty());
        EXPECT_EQ(shell.statusWords.front(), "Checking") << c.name;
        EXPECT_EQ(shell.statusWords.back(), "Modify") << c.name;
        EXPECT_EQ(shell.events.back(), "end") << c.name;
    }
}

TEST_F(Commands, QuestionCheckOfTheCurrentQuestion) {
    AddQuestions(*doc, 2);
    AddQuestion(*doc, "bad", {false, false});
    doc->currentQuestion = 2;
    // -1, one past the end and a far index all fall back to the current question, which is the bad
    // one.
    for (int index : {-1, 3, 99}) {
        shell.messages.clear();
        EXPECT_FALSE(ValidateQuestion(session, index));
        EXPECT_EQ(shell.MessageTexts(),
                  Strings{"Error: Question 3 - Question haven't true answer!"});
    }
    EXPECT_TRUE(ValidateQuestion(session, 0));
}

TEST_F(Commands, SavingANewExamCompletesTheName) {
    struct Case {
        const char* typed;
        const char* saved;
    } cases[] = {{"exam", "exam.exm"}, {"exam.EXM", "exam.EXM"}, {"a.b", "a.b.exm"}};
    for (const Case& c : cases) {
        // An unnamed exam makes Save ask for a file, so every case shows exactly one dialog.
        session.SetPathName({}, false);
        Editing(2);
        shell.fileRequests.clear();
        shell.fileChoices = {Choice(c.typed)};
        EXPECT_TRUE(SaveExam(session)) << c.typed;
        const std::string path = ExamDir() + "/" + c.saved;
        EXPECT_EQ(doc->GetPathName(), path);
        EXPECT_EQ(doc->GetTitle(), c.saved);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_TRUE(Loads(path, 2)) << c.typed;
        ASSERT_EQ(shell.fileRequests.size(), 1u);
        const FileRequest& r = shell.fileRequests[0];
        EXPECT_TRUE(r.saving);
        EXPECT_EQ(r.initialDir, ExamDir());
        EXPECT_EQ(r.filter, "*.exm|*.exm|*.txt|*.txt|*.html|*.html||");
        EXPECT_TRUE(r.confirmOverwrite);
        // No default extension is given to the dialog, so the command completes names itself, as
        // the cases above show.
        EXPECT_EQ(r.defaultExt, "");
        EXPECT_EQ(r.initialName, "");
    }
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(Commands, SavingAsTextOrHtmlExportsInstead) {
    struct Case {
        const char* typed;
        int filter;
        const char* path;
        bool html;
    } cases[] = {{"report", 2, "report.txt", false},
                 {"report.TXT", 2, "report.TXT", false},
                 {"report.html", 3, "report.html", true},
                 {"page", 3, "page.html", true}};
    for (const Case& c : cases) {
        Editing(2);
        shell.messages.clear();
        // The export options prompt consumes this choice and must be shown once per export.
        shell.questionChoices = {ExportChoice{}};
        shell.fileChoices = {Choice(c.typed, c.filter)};
        // An export is not a save, so the command reports false and the exam stays unnamed and
        // modified.
        EXPECT_FALSE(SaveExam(session)) << c.typed;
        EXPECT_EQ(shell.questionChoicesShown, 1) << c.typed;
        shell.questionChoicesShown = 0;
        const std::string path = ExamDir() + "/" + c.path;
        const std::string written = ReadBytes(path);
        EXPECT_NE(written.find("Q1/2"), std::string::npos) << c.typed;
        // Only the HTML export starts with a doctype; the text export carries the same question
        // content without it.
        EXPECT_EQ(written.rfind("<!DOCTYPE html>", 0) == 0, c.html) << c.typed;
        EXPECT_TRUE(shell.messages.empty()) << c.typed;
        fs::remove(path);
        EXPECT_EQ(doc->GetPathName(), "");
        EXPECT_TRUE(doc->IsModified());
    }
    // Once each export is removed the directory is empty, so no exam file was written alongside.
    EXPECT_TRUE(fs::is_empty(ExamDir()));
}

TEST_F(Commands, InvalidExamIsNotWrittenAndNoDialogShows) {
    // One question fails the count check, so Save and Save As each report it and neither opens a
    // file dialog.
    Editing(1);
    EXPECT_FALSE(SaveExam(session));
    SaveExamAs(session);
    EXPECT_TRUE(shell.fileRequests.empty());
    EXPECT_EQ(shell.MessageTexts(), (Strings{"Exam cannot have less two questions.",
                                             "Exam cannot have less two questions."}));
    EXPECT_TRUE(fs::is_empty(ExamDir()));
}

// During an attempt the working copy is written without the checks: this one question with no true
// answer would fail them in edit mode.
TEST_F(Commands, RunningAttemptWritesItsWorkingCopyWithoutChecks) {
    doc->questions.clear();
    AddQuestion(*doc, "no true answer", {false, false});
    state::BeginAttempt(*doc);
    session.SetPathName(WorkDir() + "/~a.exm");
    EXPECT_TRUE(SaveExam(session));
    EXPECT_TRUE(Loads(WorkDir() + "/~a.exm", 1));
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_TRUE(shell.fileRequests.empty());
}

TEST_F(Commands, FailedSaveFallsBackToTheTemporaryDirectory) {
    Editing(2);
    // The missing "gone" directory makes the write fail.
    const std::string path = (dir.path / "gone" / "exam.exm").string();
    session.SetPathName(path);
    // The save still succeeds, into the temporary directory under the same file name, while the
    // document keeps its own path and is marked unmodified.
    EXPECT_TRUE(SaveExam(session));
    EXPECT_EQ(shell.MessageTexts(),
              (Strings{"Failed to save document.",
                       "The exam was saved to " + tempDir + "/exam.exm instead."}));
    EXPECT_TRUE(Loads(tempDir + "/exam.exm", 2));
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_FALSE(doc->IsModified());

    // Nowhere to write at all: the document stays modified.
    session.SetTempDir((dir.path / "gone-too").string());
    doc->SetModifiedFlag(true);
    shell.messages.clear();
    EXPECT_FALSE(SaveExam(session));
    EXPECT_EQ(shell.messages.size(), 2u);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path);
}

// Unlike edit mode, an attempt moves to the fallback copy, so its path and the stored State/Exam
// setting both name it.
TEST_F(Commands, AttemptWhoseWorkingCopyCannotBeWrittenGoesOnInTheFallbackCopy) {
    doc->questions.clear();
    AddQuestions(*doc, 2);
    state::BeginAttempt(*doc);
    const std::string stale = (dir.path / "gone" / "~exam.exm").string();
    session.SetPathName(stale);
    options.SetValue("State", "Exam", stale);
    doc->GetQuestion(1)->MarkAnswer(1, 0);
    EXPECT_TRUE(SaveExam(session));
    // Recovery and the next auto-save both find the answers just written.
    const std::string fallback = tempDir + "/~exam.exm";
    EXPECT_EQ(doc->GetPathName(), fallback);
    EXPECT_EQ(State("Exam"), fallback);
    EXPECT_TRUE(Loads(fallback, 2));
    // A single message, because the fallback write succeeded.
    EXPECT_EQ(shell.MessageTexts(), Strings{"Failed to save document."});
}

TEST_F(Commands, SaveAsWritesACopyAndStaysWithTheOldFile) {
    Editing(2);
    const std::string old = ExamDir() + "/old.exm";
    session.SetPathName(old);
    shell.fileChoices = {Choice("new")};
    // Save As to another name writes a copy; the old file was never written, and the document
    // keeps its old path and title.
    SaveExamAs(session);
    EXPECT_TRUE(Loads(ExamDir() + "/new.exm", 2));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_EQ(doc->GetPathName(), old);
    EXPECT_EQ(doc->GetTitle(), "old.exm");

    // The same name: the document is saved.
    doc->SetModifiedFlag(true);
    // Choosing the document's own file makes Save As a plain save, which clears the modified flag.
    shell.fileChoices = {Choice("old.exm")};
    SaveExamAs(session);
    EXPECT_TRUE(Loads(old, 2));
    EXPECT_FALSE(doc->IsModified());

    // Cancelled: nothing happens.
    doc->SetModifiedFlag(true);
    // A null choice is the dialog closed without a file.
    shell.fileChoices.push_back(std::nullopt);
    SaveExamAs(session);
    EXPECT_TRUE(doc->IsModified());
}

// The dialog asks about the name as typed; the file really written is asked about when the
// extension added afterwards names another one that exists.
TEST_F(Commands, ReplacingTheFileTheAddedExtensionNamesIsAskedFirst) {
    // answer is the reply to the overwrite question, or null when none is expected; replaced means
    // the file no longer holds "before". For example, "physics" with filter 2 becomes physics.txt,
    // which exists, so the command asks, and No keeps the old content.
    struct Case {
        const char* typed;
        int filter;
        const char* file; // that exists with other content
        std::optional<MessageAnswer> answer;
        bool replaced;
    } cases[] = {
        {"physics", 1, "physics.exm", MessageAnswer::No, false},
        {"physics", 1, "physics.exm", MessageAnswer::Yes, true},
        {"physics", 2, "physics.txt", MessageAnswer::No, false},
        {"physics", 2, "physics.txt", MessageAnswer::Yes, true},
        {"physics", 3, "physics.html", MessageAnswer::No, false},
        {"physics.exm", 1, "physics.exm", std::nullopt, true}, // the dialog asked already
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.file);
        // Each case starts from a directory holding only the file to be replaced.
        fs::remove_all(ExamDir());
        fs::create_directories(ExamDir());
        WriteBytes(ExamDir() + "/" + c.file, "before");
        Editing(2);
        session.SetPathName({});
        shell.messages.clear();
        shell.answers.clear();
        // A reply is queued only when the command is expected to ask.
        if (c.answer)
            shell.answers = {*c.answer};
        shell.fileChoices = {Choice(c.typed, c.filter)};
        // The text and HTML cases pass through the export options prompt, which takes this choice.
        shell.questionChoices = {ExportChoice{}};
        SaveExamAs(session);
        const Strings asked =
            c.answer
                ? Strings{ExamDir() + "/" + c.file + " already exists.\nDo you want to replace it?"}
                : Strings{};
        EXPECT_EQ(shell.MessageTexts(), asked);
        EXPECT_EQ(ReadBytes(ExamDir() + "/" + c.file) != "before", c.replaced);
    }
}

// A text nobody typed is named before a save; the examiner may still save it.
TEST_F(Commands, SaveAsksAboutTextsNobodyTyped) {
    // current is the question index expected afterwards: the command moves to the question it
    // named when the user declines.
    struct Case {
        const char* name;
        void (*untyped)(ExamDocument&);
        std::optional<MessageAnswer> answer; // none: nothing is asked
        Strings messages;
        bool written;
        int current;
    } cases[] = {
        {"every text typed", [](ExamDocument&) {}, std::nullopt, {}, true, 0},
        {"an answer added and never typed, saved anyway",
         [](ExamDocument& d) { d.GetQuestion(2)->AddAnswer(); },
         MessageAnswer::Yes,
         {"Question 3 still has an answer with no text. Save anyway?"},
         true,
         0},
        {"an answer added and never typed, not saved",
         [](ExamDocument& d) { d.GetQuestion(2)->AddAnswer(); },
         MessageAnswer::No,
         {"Question 3 still has an answer with no text. Save anyway?"},
         false,
         2},
        {"a question never typed",
         [](ExamDocument& d) { d.GetQuestion(1)->text = Answer::DefaultText; },
         MessageAnswer::No,
         {"Question 2 still has no text of its own. Save anyway?"},
         false,
         1},
        {"the first of two is named",
         [](ExamDocument& d) {
             // Two questions hold untyped answers, but only the lower one, question 1, is named in
             // the single message.
             d.GetQuestion(1)->answers[0].text = Answer::DefaultText;
             d.GetQuestion(0)->answers[2].text = Answer::DefaultText;
         },
         MessageAnswer::No,
         {"Question 1 still has an answer with no text. Save anyway?"},
         false,
         0},
    };
    for (const Case& c : cases) {
        Editing(3);
        c.untyped(*doc);
        // Starting at question 0 lets a changed index show that the command moved to the question
        // it named.
        doc->currentQuestion = 0;
        const std::string path = ExamDir() + "/typed.exm";
        // Removing the file first means its existence afterwards comes from this save alone.
        std::filesystem::remove(path);
        session.SetPathName(path);
        doc->SetModifiedFlag(true);
        shell.messages.clear();
        shell.answers.clear();
        if (c.answer)
            shell.answers.push_back(*c.answer);
        EXPECT_EQ(SaveExam(session), c.written) << c.name;
        EXPECT_EQ(shell.MessageTexts(), c.messages) << c.name;
        EXPECT_EQ(fs::exists(path), c.written) << c.name;
        EXPECT_EQ(doc->IsModified(), !c.written) << c.name;
        EXPECT_EQ(doc->currentQuestion, c.current) << c.name;
        // Every queued reply is used up, so the command asked exactly as often as the case
        // expects.
        EXPECT_TRUE(shell.answers.empty()) << c.name;
    }
    // Save As asks the same, before any file is chosen.
    Editing(2);
    doc->GetQuestion(1)->AddAnswer();
    shell.messages.clear();
    shell.answers = {MessageAnswer::No};
    // The request count is taken before Save As; unchanged afterwards, it shows that No stopped
    // the command before the file dialog.
    const std::size_t asked = shell.fileRequests.size();
    SaveExamAs(session);
    EXPECT_EQ(shell.MessageTexts(),
              Strings{"Question 2 still has an answer with no text. Save anyway?"});
    EXPECT_EQ(shell.fileRequests.size(), asked);
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(Commands, SaveAsThatCannotWriteLeavesTheDocumentModified) {
    Editing(2);
    // The parent directory is missing; unlike Save, Save As reports the failure without writing
    // anywhere else and leaves the document modified.
    shell.fileChoices = {FileChoice{(dir.path / "gone" / "x.exm").string(), "x.exm", 1}};
    SaveExamAs(session);
    EXPECT_EQ(shell.MessageTexts(), Strings{"Failed to save document."});
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(Commands, OpenFindsTheFileWhateverTheCaseTyped) {
    // The file is stored as "Exam.exm"; each typed name differs in case or lacks the extension,
    // yet opens it.
    WriteExam(ExamDir() + "/Exam.exm", 3);
    for (const char* typed : {"EXAM.EXM", "exam", "Exam.exm"}) {
        doc->ready = true;
        // Each pass starts with the same ready flag and stored Document state, so the three
        // openings run alike.
        options.SetValue("State", "Document", "GO");
        shell.events.clear();
        shell.fileChoices = {Choice(typed)};
        OpenExam(session);
        EXPECT_EQ(doc->GetPathName(), ExamDir() + "/Exam.exm") << typed;
        EXPECT_EQ(doc->GetQuestionCount(), 3) << typed;
        EXPECT_EQ(doc->mode, DocumentMode::Modify) << typed;
        EXPECT_FALSE(doc->IsModified()) << typed;
        EXPECT_EQ(doc->GetTitle(), "Exam Exam") << typed;
        // Titled with the stored name until the load gave the exam's name.
        auto named = std::find(shell.events.begin(), shell.events.end(), "title Exam.exm");
        ASSERT_NE(named, shell.events.end()) << typed;
        EXPECT_NE(std::find(named, shell.events.end(), "title Exam Exam"), shell.events.end());
        EXPECT_TRUE(Refreshed());
        // The last dialog request was an open, not a save.
        EXPECT_FALSE(shell.fileRequests.back().saving);
    }
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(Commands, OpenOfAMissingFileChangesNothing) {
    Editing(2);
    doc->SetModifiedFlag(false);
    session.SetPathName(ExamDir() + "/current.exm");
    // The file does not exist, so the current exam keeps its questions, path and mode.
    shell.fileChoices = {Choice("nothere")};
    OpenExam(session);
    EXPECT_EQ(shell.MessageTexts(), Strings{"File not found."});
    EXPECT_EQ(doc->GetQuestionCount(), 2);
    EXPECT_EQ(doc->GetPathName(), ExamDir() + "/current.exm");
    EXPECT_EQ(doc->mode, DocumentMode::Modify);
}

TEST_F(Commands, OpenOfADamagedFileLeavesAClearedDocumentWithItsPath) {
    Editing(2);
    doc->SetModifiedFlag(false);
    // Three bytes the loader rejects.
    WriteBytes(ExamDir() + "/bad.exm", std::string("\x05"
                                                   "ab",
                                                   3));
    shell.fileChoices = {Choice("bad.exm")};
    OpenExam(session);
    // A single error message; the document is cleared to Idle, keeps the damaged file's path and
    // is refreshed.
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(doc->GetQuestionCount(), 0);
    EXPECT_EQ(doc->GetPathName(), ExamDir() + "/bad.exm");
    EXPECT_EQ(doc->mode, DocumentMode::Idle);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(Refreshed());
}

TEST_F(Commands, OpenAsksTheExamPassword) {
    WriteExam(ExamDir() + "/secret.exm", 3, 3, Scramble("Key"));
    struct Case {
        const char* name;
        std::optional<PasswordEntry> entry;
        int questions;
        DocumentMode mode;
        bool keepsPath;
    } cases[] = {
        {"right", PasswordEntry{"Key", false}, 3, DocumentMode::Modify, true},
        {"wrong case", PasswordEntry{"key", false}, 0, DocumentMode::Idle, false},
        {"closed", std::nullopt, 0, DocumentMode::Idle, false},
    };
    for (const Case& c : cases) {
        doc->ready = true;
        options.SetValue("State", "Document", "GO");
        shell.passwords = {c.entry};
        shell.fileChoices = {Choice("secret.exm")};
        OpenExam(session);
        EXPECT_EQ(doc->GetQuestionCount(), c.questions) << c.name;
        EXPECT_EQ(doc->mode, c.mode) << c.name;
        // A refused exam leaves the document with no path, and ready stays set either way.
        EXPECT_EQ(doc->GetPathName().empty(), !c.keepsPath) << c.name;
        EXPECT_TRUE(doc->ready) << c.name;
        // A refused exam is not open, and the title does not name it.
        EXPECT_EQ(doc->GetTitle(), c.keepsPath ? "Exam secret" : "Untitled") << c.name;
    }
}

TEST_F(Commands, OpeningTextOrHtmlShowsItInItsViewer) {
    WriteBytes(ExamDir() + "/Notes.TXT", "hello");
    WriteBytes(ExamDir() + "/page.html", "<p>");
    Editing(2);
    doc->SetModifiedFlag(false);
    // The first two names differ in case or lack the extension yet find their files through the
    // filter; the third finds nothing.
    shell.fileChoices = {Choice("notes", 2), Choice("PAGE.HTML", 3), Choice("none", 2)};
    OpenExam(session);
    OpenExam(session);
    OpenExam(session);
    // The second number tells the viewers apart: 1 for the text file, 2 for the HTML page.
    EXPECT_EQ(shell.viewers, (std::vector<std::pair<std::string, int>>{
                                 {ExamDir() + "/Notes.TXT", 1}, {ExamDir() + "/page.html", 2}}));
    EXPECT_EQ(shell.MessageTexts(), Strings{"File not found."});
    // Viewing files never touches the open exam.
    EXPECT_EQ(doc->GetQuestionCount(), 2);
}

TEST_F(Commands, OpenCancelledAtTheSaveQuestion) {
    Editing(2);
    // Cancel at the save question stops Open before any file dialog.
    shell.answers = {MessageAnswer::Cancel};
    OpenExam(session);
    EXPECT_TRUE(shell.fileRequests.empty());
    EXPECT_EQ(doc->GetQuestionCount(), 2);
}

TEST_F(Commands, NewGivesIdleAtProgramStartAndModifyAfterwards) {
    // A fresh fixture stores "NULL" as the Document state; New from there gives an Idle document.
    ASSERT_EQ(State("Document"), "NULL"); // the document object has just been made
    EXPECT_TRUE(NewExam(session));
    EXPECT_EQ(doc->mode, DocumentMode::Idle);
    EXPECT_TRUE(doc->ready);
    EXPECT_EQ(doc->GetTitle(), "Untitled");

    Editing(3);
    session.SetPathName(ExamDir() + "/x.exm");
    // No to the save question discards the edits, and New then gives an empty, unnamed Modify
    // document.
    shell.answers = {MessageAnswer::No};
    EXPECT_TRUE(NewExam(session));
    EXPECT_EQ(doc->mode, DocumentMode::Modify);
    EXPECT_EQ(doc->GetQuestionCount(), 0);
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetTitle(), "Untitled");
    EXPECT_EQ(shell.MessageTexts(), Strings{"Save current exam?"});

    // Refused while an attempt runs.
    state::BeginAttempt(*doc);
    shell.messages.clear();
    EXPECT_FALSE(NewExam(session));
    EXPECT_EQ(shell.MessageTexts(), Strings{"Exam is runing, please finish it."});
}

TEST_F(Commands, FirstNewDocumentPassResumesABrokenAttempt) {
    const std::string copy = WorkDir() + "/~geo.exm";
    WriteExam(copy, 5);
    // A stored State/Exam naming an existing working copy makes the first pass reopen it in Exam
    // mode with the attempt running.
    options.SetValue("State", "Exam", copy);
    EXPECT_TRUE(NewDocumentPass(session));
    EXPECT_EQ(doc->mode, DocumentMode::Exam);
    EXPECT_TRUE(doc->examRunning);
    EXPECT_EQ(doc->GetQuestionCount(), 5);
    EXPECT_EQ(doc->GetPathName(), copy);
    EXPECT_TRUE(doc->ready);
}

} // namespace
} // namespace kvalitor

namespace kvalitor {
namespace {

class DocumentStateOf : public testing::ExamFixture {};

TEST_F(DocumentStateOf, LockedDocumentGreysTheExaminersCommands) {
    // With an admin password set and defaults reloaded, the file commands and Options are
    // disabled, while Exam and Registration stay enabled.
    ASSERT_TRUE(SetAdminPassword(options, "boss"));
    session.ResetDefaults();
    const DocumentState s = MakeDocumentState(session);
    for (int id : {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs, cmd::Options})
        EXPECT_FALSE(IsCommandEnabled(id, s)) << id;
    EXPECT_TRUE(IsCommandEnabled(cmd::Exam, s));
    EXPECT_TRUE(IsCommandEnabled(cmd::Registration, s));
}

TEST_F(DocumentStateOf, ReportCommandFollowsTheLastReportWritten) {
    // Report is enabled only once Paths/Report names a report.
    EXPECT_FALSE(IsCommandEnabled(cmd::Report, MakeDocumentState(session)));
    options.SetValue("Paths", "Report", dir / "Lind.txt");
    EXPECT_TRUE(IsCommandEnabled(cmd::Report, MakeDocumentState(session)));
}

} // namespace
} // namespace kvalitor
