/*
 * These tests cover how the exam program recovers a broken attempt and how it starts new attempts
 * on working copies. The Recovery fixture loads an exam from disk into the session. Each test then
 * calls the claim, recovery, close or start functions and checks the document's mode, its path and
 * the "State" values Document, Modify and Exam. A working copy is named from the exam's file name
 * with a "~" and a counter prefix, placed in the temporary-files folder or else in the session's
 * temporary directory. The table-driven tests share one fixture, so each case resets the files,
 * options and shell answers it depends on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/commands/DocumentCommands.h"
#include "core/commands/ExamFixture.h"
#include "core/exam/AttemptState.h"
#include "core/exam/Recovery.h"
#include "core/format/FileIo.h"
#include "core/format/Scramble.h"
#include "fakes/DocumentStates.h"
#include "fakes/Processes.h"

namespace kvalitor {
namespace {

namespace fs = std::filesystem;
using testing::AddQuestions;
using testing::ExamFixture;
using testing::ReadBytes;
using testing::WriteBytes;

class Recovery : public ExamFixture {
protected:
    // An exam on disk opened into the document, as start-up does for a command-line file.
    std::string OpenFromCommandLine(const std::string& name, int questions,
                                    const std::string& password = {}, int max = 0) {
        std::string path = ExamDir() + "/" + name;
        // max is passed through to the file; CommandLineExamStartsOnAWorkingCopy passes 4 for a
        // 6-question exam and gets an attempt of 4 questions.
        WriteExam(path, questions, 3, password, max);
        EXPECT_TRUE(session.OnOpenDocument(path));
        // The document's path is set to the exam file, which is the path later given to
        // StartExamFromFile and, for a short exam, the path kept for editing.
        session.SetPathName(path);
        return path;
    }
};

// The counter prefix starts with none, then 1, 2 and so on, and the lowest free name wins: with
// "~a.exm" and "1~a.exm" taken the result is "2~a.exm", while with "~a.exm" and "2~a.exm" taken it
// is "1~a.exm". Only a file of the same exam name blocks a name.
TEST_F(Recovery, WorkingCopyTakesTheFirstFreeName) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::vector<std::string> dirs;
        std::string expected;
    } cases[] = {
        {"empty", {}, {}, "~a.exm"},
        {"two taken", {"~a.exm", "1~a.exm"}, {}, "2~a.exm"},
        // Names are asked of the folder one by one, never listed: they compare as it compares
        // them, here with regard to case.
        {"other case is another name here", {"~A.EXM"}, {}, "~a.exm"},
        {"gap is used", {"~a.exm", "2~a.exm"}, {}, "1~a.exm"},
        {"directory does not count", {}, {"~a.exm"}, "~a.exm"},
        {"other exams do not count", {"~b.exm"}, {}, "~a.exm"},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder so that files from earlier cases don't block
        // names.
        fs::remove_all(WorkDir());
        fs::create_directories(WorkDir());
        for (const auto& f : c.files)
            WriteBytes(WorkDir() + "/" + f, "x");
        for (const auto& d : c.dirs)
            fs::create_directories(WorkDir() + "/" + d);
        EXPECT_EQ(MakeWorkingCopyPath(options, ExamDir() + "/a.exm"), WorkDir() + "/" + c.expected)
            << c.name;
    }
    // The fallback keeps the file name and swaps only the folder for the session's temporary
    // directory.
    EXPECT_EQ(MakeFallbackPath(session, WorkDir() + "/~a.exm"), tempDir + "/~a.exm");
}

// Two starts race for one name: a name that another candidate's start creates between this
// start's choice of it and its claim is left to them, and the claim moves on to the next name. The
// copy of this user's own broken attempt is never taken, even empty.
TEST_F(Recovery, TheClaimMovesOnFromANameThatAppearsJustBeforeIt) {
    fs::create_directories(WorkDir());
    const std::string first = WorkDir() + "/~a.exm";
    std::vector<std::string> tried;
    // The observer sees each path just before it is claimed, and writing into the first one at
    // that moment plays another start that creates it between choice and claim.
    const fileio::ClaimObserver previous = fileio::SetClaimObserver([&](const std::string& p) {
        tried.push_back(p);
        if (p == first)
            WriteBytes(p, "another candidate's copy");
    });
    const WorkingCopyClaim claim = ClaimWorkingCopyPath(options, ExamDir() + "/a.exm");
    // Restored so that later tests run without the observer.
    fileio::SetClaimObserver(previous);
    EXPECT_EQ(claim.path, WorkDir() + "/1~a.exm");
    // Exactly two tries: the taken name is given up once and the next name succeeds.
    EXPECT_EQ(tried, (std::vector<std::string>{first, claim.path}));
    // The other start's content is left as it was, and the new claim is created empty.
    EXPECT_EQ(ReadBytes(first), "another candidate's copy");
    EXPECT_EQ(ReadBytes(claim.path), "");

    // An empty copy that "State"/"Exam" names stays this user's broken attempt.
    const std::string resumed = WorkDir() + "/2~a.exm";
    WriteBytes(resumed, "");
    options.SetValue("State", "Exam", resumed);
    // "~a.exm" and "1~a.exm" exist from above, and "2~a.exm" is skipped because State Exam names
    // it, so the next name is "3~a.exm".
    EXPECT_EQ(ClaimWorkingCopyPath(options, ExamDir() + "/a.exm").path, WorkDir() + "/3~a.exm");
}

// A start killed (-9) after its claim and before its copy was written leaves an empty file: the
// next start takes that name over, while a start still running keeps its own.
TEST_F(Recovery, AClaimLeftByAKilledStartIsTakenOver) {
    fs::create_directories(WorkDir());
    const std::string exam = ExamDir() + "/a.exm";
    // The pipe makes the parent wait until the child's claim is done and its lock state is known.
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const pid_t starting = ::fork();
    if (starting == 0) {
        // A start that claims its copy, then hangs in the middle of writing it.
        const WorkingCopyClaim claim = ClaimWorkingCopyPath(options, exam);
        const char ok = claim.lock.Held() ? 'y' : 'n';
        // If the write fails the child exits, so the parent's read gets no byte and the check on
        // got fails.
        if (::write(told[1], &ok, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(starting, 0);
    ::close(told[1]);
    char ok = 0;
    const ssize_t got = ::read(told[0], &ok, 1);
    ::close(told[0]);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(ok, 'y');
    // While the child runs and holds its lock, its empty "~a.exm" is not taken, so this claim
    // moves to "1~a.exm".
    EXPECT_EQ(ClaimWorkingCopyPath(options, exam).path, WorkDir() + "/1~a.exm");
    // Removed so that only the killed start's file is left, and the last claim shows whether that
    // file is taken over.
    fs::remove(WorkDir() + "/1~a.exm");

    ::kill(starting, SIGKILL);
    EXPECT_EQ(fakes::WaitBounded(starting), -1);
    ASSERT_TRUE(fs::exists(WorkDir() + "/~a.exm"));
    // With its holder gone, the empty "~a.exm" is claimed again and this claim holds the lock.
    const WorkingCopyClaim after = ClaimWorkingCopyPath(options, exam);
    EXPECT_EQ(after.path, WorkDir() + "/~a.exm");
    EXPECT_TRUE(after.lock.Held());
}

// Each case gives the State values and mode before CheckRecovery and the expected ones after.
// Example: "later New" starts with Document GO and Modify NULL in Idle, and ends in Modify with
// Modify set to GO.
TEST_F(Recovery, NewDocumentPassChoosesTheMode) {
    struct Case {
        const char* name;
        std::string document, modify;
        DocumentMode modeBefore;
        DocumentMode mode;
        std::string documentAfter, modifyAfter;
    } cases[] = {
        {"program start", "NULL", "NULL", DocumentMode::Idle, DocumentMode::Idle, "GO", "NULL"},
        {"later New", "GO", "NULL", DocumentMode::Idle, DocumentMode::Modify, "GO", "GO"},
        {"modify already chosen", "GO", "GO", DocumentMode::Exam, DocumentMode::Exam, "GO", "GO"},
    };
    for (const Case& c : cases) {
        options.SetValue("State", "Document", c.document);
        options.SetValue("State", "Modify", c.modify);
        // ready marks every case as a later pass, so no broken attempt is resumed here.
        doc->ready = true;
        fakes::PutInState(*doc, c.modeBefore);
        CheckRecovery(session);
        EXPECT_EQ(doc->mode, c.mode) << c.name;
        EXPECT_EQ(State("Document"), c.documentAfter) << c.name;
        EXPECT_EQ(State("Modify"), c.modifyAfter) << c.name;
    }
}

TEST_F(Recovery, BrokenAttemptIsResumedOnlyByTheFirstPass) {
    const std::string copy = WorkDir() + "/~phys.exm";
    WriteExam(copy, 4);
    options.SetValue("State", "Exam", copy);

    doc->ready = true; // not the first pass: no resume
    options.SetValue("State", "Document", "GO");
    CheckRecovery(session);
    EXPECT_EQ(doc->GetQuestionCount(), 0);

    // On the first pass the copy named by State Exam is loaded, and the attempt goes on in it with
    // State Exam unchanged.
    doc->ready = false;
    CheckRecovery(session);
    EXPECT_EQ(doc->mode, DocumentMode::Exam);
    EXPECT_TRUE(doc->examRunning);
    EXPECT_EQ(doc->GetPathName(), copy);
    EXPECT_EQ(doc->GetQuestionCount(), 4);
    EXPECT_EQ(State("Document"), "GO");
    EXPECT_EQ(State("Exam"), copy);
}

// The named copy was never written: recovery reports one load error, sets State Exam to "NULL" and
// leaves the document idle.
TEST_F(Recovery, UnreadableWorkingCopyEndsTheAttempt) {
    const std::string copy = WorkDir() + "/~gone.exm";
    options.SetValue("State", "Exam", copy);
    doc->ready = false;
    CheckRecovery(session);
    EXPECT_EQ(doc->mode, DocumentMode::Idle);
    EXPECT_FALSE(doc->examRunning);
    EXPECT_EQ(State("Exam"), "NULL");
    EXPECT_EQ(shell.messages.size(), 1u); // the load error
}

// Two questions make a valid exam and one does not. "yes but invalid" refuses the save, so the
// call returns false, the document stays modified and no file is written. An unmodified document
// is replaced without a question.
TEST_F(Recovery, SaveQuestionBeforeReplacingTheDocument) {
    struct Case {
        const char* name;
        bool modified;
        bool valid;
        MessageAnswer answer;
        bool result;
        bool asked;
        bool modifiedAfter;
        bool written;
    } cases[] = {
        {"unmodified", false, true, MessageAnswer::Yes, true, false, false, false},
        {"cancel", true, true, MessageAnswer::Cancel, false, true, true, false},
        {"no", true, true, MessageAnswer::No, true, true, false, false},
        {"yes", true, true, MessageAnswer::Yes, true, true, false, true},
        {"yes but invalid", true, false, MessageAnswer::Yes, false, true, true, false},
    };
    for (const Case& c : cases) {
        const std::string path = ExamDir() + "/save.exm";
        fs::remove(path);
        doc->questions.clear();
        AddQuestions(*doc, c.valid ? 2 : 1);
        state::BeginModify(*doc);
        session.SetPathName(path);
        doc->SetModifiedFlag(c.modified);
        shell.messages.clear();
        shell.answers = {c.answer};
        EXPECT_EQ(AskSaveCurrentExam(session), c.result) << c.name;
        // asked holds only if the first message is this exact question with Yes, No and Cancel
        // buttons.
        EXPECT_EQ(!shell.messages.empty() && shell.messages[0].text == "Save current exam?" &&
                      shell.messages[0].buttons == MessageButtons::YesNoCancel,
                  c.asked)
            << c.name;
        EXPECT_EQ(doc->IsModified(), c.modifiedAfter) << c.name;
        EXPECT_EQ(fs::exists(path), c.written) << c.name;
    }
}

// During an attempt closing is refused, but the working copy is still written and the modified
// flag cleared.
TEST_F(Recovery, ClosingIsRefusedWhileAnAttemptRuns) {
    const std::string copy = WorkDir() + "/~run.exm";
    AddQuestions(*doc, 1); // not valid as an exam: a working copy is written without checks
    state::BeginAttempt(*doc);
    session.SetPathName(copy);
    doc->SetModifiedFlag(true);
    EXPECT_FALSE(CanCloseDocument(session));
    EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{"Exam is runing, please finish it."});
    EXPECT_TRUE(fs::exists(copy));
    EXPECT_FALSE(doc->IsModified());

    // The mistakes review closes without a question and writes nothing.
    shell.messages.clear();
    // Exam mode without BeginAttempt leaves no attempt running.
    fakes::PutInState(*doc, DocumentMode::Exam);
    session.SetPathName(WorkDir() + "/~review.exm");
    doc->SetModifiedFlag(true);
    EXPECT_TRUE(CanCloseDocument(session));
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_FALSE(fs::exists(WorkDir() + "/~review.exm"));

    // Otherwise the save question decides.
    state::BeginModify(*doc);
    doc->SetModifiedFlag(true);
    shell.answers = {MessageAnswer::Cancel};
    EXPECT_FALSE(CanCloseDocument(session));
    EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{"Save current exam?"});
}

// The attempt runs on a copy in the work folder, starts before its first question (-1) and holds 4
// of the exam's 6 questions. A second session with its own settings and shell opens the copy,
// which shows that it is a complete exam file on its own.
TEST_F(Recovery, CommandLineExamStartsOnAWorkingCopy) {
    const std::string exam = OpenFromCommandLine("phys.exm", 6, {}, 4);
    const std::string examBytes = ReadBytes(exam);
    clock.seconds = 1'750'000'000;
    ASSERT_TRUE(StartExamFromFile(session, exam));

    const std::string copy = WorkDir() + "/~phys.exm";
    EXPECT_EQ(doc->GetPathName(), copy);
    EXPECT_EQ(doc->GetTitle(), "Exam phys");
    EXPECT_EQ(doc->mode, DocumentMode::Exam);
    EXPECT_TRUE(doc->examRunning);
    EXPECT_EQ(doc->currentQuestion, -1);
    EXPECT_EQ(doc->GetQuestionCount(), 4);
    EXPECT_EQ(State("Exam"), copy);
    EXPECT_EQ(State("Document"), "GO");
    EXPECT_EQ(ReadBytes(exam), examBytes); // the examiner's file is never written
    MemorySettingsBackend otherBackend;
    SettingsCache otherOptions(otherBackend);
    fakes::ScriptedShell otherShell;
    Session copySession(otherOptions, otherShell, clock);
    ASSERT_TRUE(copySession.OnOpenDocument(copy));
    EXPECT_EQ(copySession.Doc().GetQuestionCount(), 4);
}

// State Exam names a broken attempt, so the start asks first. Yes keeps that attempt, so this
// start returns false and writes no new copy. No starts fresh on "~chem.exm".
TEST_F(Recovery, CommandLineStartAfterABrokenAttemptAsksFirst) {
    const std::string exam = OpenFromCommandLine("chem.exm", 3);
    options.SetValue("State", "Exam", WorkDir() + "/~old.exm");

    shell.answers = {MessageAnswer::Yes};
    EXPECT_FALSE(StartExamFromFile(session, exam));
    EXPECT_EQ(
        shell.MessageTexts(),
        std::vector<std::string>{"Previous exam was break. Is it loading previous exam or no?"});
    EXPECT_EQ(State("Exam"), WorkDir() + "/~old.exm");
    EXPECT_FALSE(fs::exists(WorkDir() + "/~chem.exm"));

    shell.answers = {MessageAnswer::No};
    EXPECT_TRUE(StartExamFromFile(session, exam));
    EXPECT_EQ(State("Exam"), WorkDir() + "/~chem.exm");
}

TEST_F(Recovery, CommandLineExamPassword) {
    struct Case {
        const char* name;
        int questions;
        int testingWithoutPassword;
        std::optional<PasswordEntry> entry;
        bool started;
        int prompts;
        DocumentMode mode;
    } cases[] = {
        {"right", 3, 0, PasswordEntry{"pw", false}, true, 1, DocumentMode::Exam},
        {"wrong", 3, 0, PasswordEntry{"PW", false}, false, 1, DocumentMode::Idle},
        {"closed", 3, 0, std::nullopt, false, 1, DocumentMode::Idle},
        {"exam allows testing without it", 3, 1, std::nullopt, true, 0, DocumentMode::Exam},
        {"short exam: edited after the password", 1, 1, PasswordEntry{"pw", false}, true, 1,
         DocumentMode::Modify},
        {"short exam: wrong password", 1, 1, PasswordEntry{"x", false}, false, 1,
         DocumentMode::Idle},
    };
    for (const Case& c : cases) {
        const std::string exam = OpenFromCommandLine("pw.exm", c.questions, Scramble("pw"));
        // Set on the loaded document after opening, so it decides whether the prompt is shown.
        doc->testingWithoutPassword = c.testingWithoutPassword;
        // Cleared in each case so that the broken-attempt question is not asked.
        options.SetValue("State", "Exam", "NULL");
        shell.passwordPrompts = 0;
        shell.passwords = {c.entry};
        EXPECT_EQ(StartExamFromFile(session, exam), c.started) << c.name;
        EXPECT_EQ(shell.passwordPrompts, c.prompts) << c.name;
        EXPECT_EQ(doc->mode, c.mode) << c.name;
        EXPECT_EQ(State("Exam") != "NULL", c.started && c.questions >= 2) << c.name;
    }
}

// One question is too few for an attempt: the exam file itself opens in Modify and no working copy
// is made.
TEST_F(Recovery, ShortCommandLineExamIsOpenedForEditing) {
    const std::string exam = OpenFromCommandLine("short.exm", 1);
    ASSERT_TRUE(StartExamFromFile(session, exam));
    EXPECT_EQ(doc->mode, DocumentMode::Modify);
    EXPECT_FALSE(doc->examRunning);
    EXPECT_EQ(doc->GetPathName(), exam);
    EXPECT_EQ(State("Modify"), "GO");
    EXPECT_EQ(State("Document"), "GO");
    EXPECT_EQ(State("Exam"), "NULL");
}

TEST_F(Recovery, WorkingCopyFallsBackToTheSystemTemporaryDirectory) {
    const std::string exam = OpenFromCommandLine("geo.exm", 3);
    // The configured folder does not exist, so the copy goes to the session's temporary directory.
    options.SetValue("Paths", "Temporary files", (dir.path / "missing").string());
    ASSERT_TRUE(StartExamFromFile(session, exam));
    EXPECT_EQ(doc->GetPathName(), tempDir + "/~geo.exm");
    EXPECT_TRUE(fs::exists(tempDir + "/~geo.exm"));
    EXPECT_EQ(State("Exam"), tempDir + "/~geo.exm");

    // Neither can be written: the attempt does not start.
    const std::string second = OpenFromCommandLine("bio.exm", 3);
    session.SetTempDir((dir.path / "missing-too").string());
    // The first start set State Exam, and without this reset the broken-attempt question would
    // come first.
    options.SetValue("State", "Exam", "NULL");
    EXPECT_FALSE(StartExamFromFile(session, second));
    EXPECT_EQ(State("Exam"), "NULL");
    EXPECT_FALSE(doc->examRunning);
}

} // namespace
} // namespace kvalitor
