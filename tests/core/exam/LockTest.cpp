/*
 * Exercises the exam password and the administrator lock that Registration and ResetDefaults
 * toggle on the document's unlocked flag. The fake shell hands out queued password entries in
 * order, and an empty optional stands for a closed dialog. Registration compares the typed text
 * with the administrator password, which may be stored in the user's settings or machine-wide.
 * ResetDefaults relocks whenever such a password exists and unlocks otherwise. The last test
 * restarts a session so that a machine-wide value overrides the user's own "NULL".
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/commands/CommandTable.h"
#include "core/commands/DocumentCommands.h"
#include "core/commands/ExamFixture.h"
#include "core/exam/AdminLock.h"
#include "core/format/Scramble.h"
#include "core/settings/AdminPassword.h"

namespace kvalitor {
namespace {

using testing::ExamFixture;

// Builds one queued password-dialog result: the typed text and whether the lock box was ticked.
std::optional<PasswordEntry> Typed(const std::string& text, bool lock = false) {
    return PasswordEntry{text, lock};
}

class Lock : public ExamFixture {};

// Matching is exact and case-sensitive: a different case, an empty entry or a trailing blank is
// rejected with a message. A closed dialog is rejected silently.
TEST_F(Lock, ExamPasswordMatchesOnlyExactly) {
    struct Case {
        const char* name;
        std::optional<PasswordEntry> entry;
        bool accepted;
        bool message;
    } cases[] = {
        {"right", Typed("Secret"), true, false}, {"other case", Typed("secret"), false, true},
        {"empty", Typed(""), false, true},       {"longer", Typed("Secret "), false, true},
        {"closed", std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        // Reset on every pass, with the stored form produced by Scramble, so each case starts from
        // the same password.
        doc->SetExamPassword(Scramble("Secret"));
        shell.messages.clear();
        shell.passwords = {c.entry};
        EXPECT_TRUE(HasExamPassword(*doc));
        EXPECT_EQ(CheckExamPassword(session), c.accepted) << c.name;
        EXPECT_EQ(shell.MessageTexts(), c.message
                                            ? std::vector<std::string>{"Password is incorrect!"}
                                            : std::vector<std::string>{})
            << c.name;
    }
}

// Both the empty string and the literal "NULL" count as no exam password.
TEST_F(Lock, NullAndEmptyMeanNoExamPassword) {
    doc->examPassword = "";
    EXPECT_FALSE(HasExamPassword(*doc));
    doc->examPassword = "NULL";
    EXPECT_FALSE(HasExamPassword(*doc));
}

// With no administrator password, an empty entry unlocks and any other text is wrong. The ticked
// box locks whatever was typed, and a closed dialog leaves the flag as it was in either direction.
TEST_F(Lock, RegistrationWithoutAdministratorPassword) {
    struct Case {
        const char* name;
        bool before;
        std::optional<PasswordEntry> entry;
        bool after;
    } cases[] = {
        {"empty entry unlocks", false, Typed(""), true},
        {"box ticked locks", true, Typed("", true), false},
        {"box ticked locks whatever is typed", true, Typed("x", true), false},
        {"any text is wrong", false, Typed("x"), false},
        {"closed dialog changes nothing", false, std::nullopt, false},
        {"closed dialog keeps it open", true, std::nullopt, true},
    };
    for (const Case& c : cases) {
        doc->unlocked = c.before;
        shell.passwords = {c.entry};
        Registration(session);
        EXPECT_EQ(doc->unlocked, c.after) << c.name;
    }
}

// The status bar's word follows the lock through every step.
TEST_F(Lock, AdministratorPasswordLocksEveryClearUntilRegistration) {
    const auto word = [this] { return WordMessage(LockWord(*doc)); };
    // Setting the password alone does not relock; the next ResetDefaults does.
    ASSERT_TRUE(SetAdminPassword(options, "Adm1n"));
    session.ResetDefaults();
    EXPECT_FALSE(doc->unlocked);
    EXPECT_EQ(word(), "Locked");

    // Differs from "Adm1n" only in case, so it is refused with the incorrect-password message.
    shell.passwords = {Typed("adm1n")};
    Registration(session);
    EXPECT_FALSE(doc->unlocked);
    EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{"Password is incorrect!"});

    // Once a password is set, an empty entry no longer unlocks.
    shell.passwords = {Typed("")};
    Registration(session);
    EXPECT_FALSE(doc->unlocked);

    shell.passwords = {Typed("Adm1n")};
    Registration(session);
    EXPECT_TRUE(doc->unlocked);
    EXPECT_EQ(word(), "Unlocked");

    session.ResetDefaults();
    EXPECT_FALSE(doc->unlocked);
    EXPECT_EQ(word(), "Locked");
}

// Without an administrator password, ResetDefaults unlocks, so a lock chosen in Registration lasts
// only until the next clear.
TEST_F(Lock, LockingLastsUntilTheNextClearWithoutPassword) {
    session.ResetDefaults();
    ASSERT_TRUE(doc->unlocked);
    shell.passwords = {Typed("", true)};
    Registration(session);
    EXPECT_FALSE(doc->unlocked);
    session.ResetDefaults();
    EXPECT_TRUE(doc->unlocked);
}

// A lab's password, set for the whole machine after this user's earlier starts wrote "no password"
// into their own settings, locks every clear all the same; only that password opens the lock.
TEST(MachineWideLock, LocksAUserWhoseOwnSettingsSayNoPassword) {
    // The commands that must be closed to a candidate while the document is locked.
    const int examinerCommands[] = {cmd::FileNew,    cmd::FileOpen, cmd::FileSave,
                                    cmd::FileImport, cmd::Options,  cmd::Results};
    fakes::TestSession program{fakes::Installed{}};
    NewDocumentPass(*program.session);
    ASSERT_TRUE(program.Doc().unlocked);
    for (int id : examinerCommands)
        ASSERT_TRUE(IsCommandEnabled(id, *program.session)) << id;
    program.Stop();
    // The first start wrote "NULL" as its own password entry.
    ASSERT_EQ(program.backend.Read("Start", "Password"), "NULL"); // the earlier start's file

    MemorySettingsBackend labBackend;
    SettingsCache lab(labBackend);
    lab.AddEntry("Start", "Password", "NULL");
    ASSERT_TRUE(SetAdminPassword(lab, "lab-secret"));
    // The machine-wide entry takes whatever value SetAdminPassword stored in a separate cache, so
    // the test does not depend on that value's form.
    program.backend.machineWide[{"Start", "Password"}] = lab.GetValue("Start", "Password");

    Session& session = program.Start();
    NewDocumentPass(session);
    ExamDocument& doc = program.Doc();
    EXPECT_FALSE(doc.unlocked);
    EXPECT_EQ(WordMessage(LockWord(doc)), "Locked");
    for (int id : examinerCommands)
        EXPECT_FALSE(IsCommandEnabled(id, session)) << id;

    // The user's own "no password" opens nothing; the lab's password does, until the next clear.
    program.shell.passwords = {Typed(""), Typed("lab-secret")};
    Registration(session);
    EXPECT_FALSE(doc.unlocked);
    Registration(session);
    EXPECT_TRUE(doc.unlocked);
    session.ResetDefaults();
    EXPECT_FALSE(doc.unlocked);
    EXPECT_EQ(program.backend.Read("Start", "Password"), "NULL"); // the user's file untouched
}

} // namespace
} // namespace kvalitor
