/*
 * Tests the pages of the options sheet and the exam settings sheet: the style page, the exam and
 * administrator password pages, and the path page. The fixture resets the defaults, puts the
 * document into editing and clears its modified flag. The scripted shell is consumed in order:
 * file choices and message answers are queued before the call that uses them, and the messages it
 * records are compared as texts. Settings go through the SettingsCache options, whose
 * MemorySettingsBackend also holds machineWide entries; the tests read those entries as values set
 * for the whole machine.
 */
#include "core/commands/OptionsSheet.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "ExamFixture.h"
#include "core/exam/AttemptState.h"
#include "core/format/FileIo.h"
#include "core/format/Scramble.h"
#include "core/settings/AdminPassword.h"
#include "fakes/DocumentStates.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

using Strings = std::vector<std::string>;

class OptionsSheetTest : public ExamFixture {
protected:
    OptionsSheetTest() {
        session.ResetDefaults();
        state::BeginModify(*doc);
        doc->SetModifiedFlag(false);
    }

    // A style file "<name>.stl" in the style folder, chosen next in the file dialog.
    void OfferStyleFile(const std::string& name) {
        // The path sits in the Style folder setting, so the saved style is the kind that is read
        // in place rather than copied.
        const std::string path = options.GetValue("Paths", "Style") + "/" + name + ".stl";
        Style style;
        // The first queued choice is consumed by SaveStyleAs and the second by the test's next
        // Load, so a test calling this must call Load next.
        shell.fileChoices.push_back(FileChoice{path, name + ".stl", 1});
        ASSERT_TRUE(style.SaveStyleAs(options, shell));
        shell.fileChoices.push_back(FileChoice{path, name + ".stl", 1});
    }
};

TEST_F(OptionsSheetTest, StylePageStartsFromTheExamOrTheDefault) {
    options.SetValue("Style", "Style", "Blue");
    // After the reset the exam's own style is "Empty", so the ExamSettings sheet starts from it,
    // while the Options sheet starts from the default stored in the settings.
    EXPECT_EQ(StylePage(session, SheetKind::ExamSettings).Name(), "Empty");
    EXPECT_EQ(StylePage(session, SheetKind::Options).Name(), "Blue");
}

// A style chosen outside the style folder is copied into it, so that the name the page shows
// (and the settings or the exam store) is found again by every later New and Open; a style of
// the same name already there is replaced only on Yes.
TEST_F(OptionsSheetTest, StylePageBringsAStyleFromElsewhereIntoTheStyleFolder) {
    const std::string elsewhere = (dir.path / "elsewhere").string();
    std::filesystem::create_directories(elsewhere);
    const std::string folder = options.GetValue("Paths", "Style");
    const std::string outside = elsewhere + "/Outside.stl";
    const std::string inside = folder + "/Outside.stl";
    {
        Style style;
        shell.fileChoices.push_back(FileChoice{outside, "Outside.stl", 1});
        ASSERT_TRUE(style.SaveStyleAs(options, shell));
    }
    // The outside bytes are kept so the tests can tell a copied file from the "older" one it may
    // replace.
    const std::string outsideBytes = *fileio::ReadWholeFile(outside);
    struct Case {
        const char* name;
        std::optional<std::string> already; // the style folder's file of that name
        MessageAnswer answer;
        bool taken;
    };
    const Case cases[] = {
        {"new to the folder", std::nullopt, MessageAnswer::No, true},
        {"replacing refused", std::string("older"), MessageAnswer::No, false},
        {"replacing allowed", std::string("older"), MessageAnswer::Yes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy is removed on every row, so the first row finds no file and no replace question
        // is asked.
        std::filesystem::remove(inside);
        if (c.already) {
            ASSERT_TRUE(fileio::WriteFileAtomic(inside, *c.already));
        }
        options.SetValue("Style", "Style", "Empty");
        shell.messages.clear();
        // One answer is queued per row, and it is used only when the replace question comes up.
        shell.answers = {c.answer};
        shell.fileChoices.push_back(FileChoice{outside, "Outside.stl", 1});
        StylePage page(session, SheetKind::Options);
        EXPECT_EQ(page.Load(), c.taken);
        EXPECT_EQ(shell.MessageTexts(),
                  c.already ? Strings{inside + " already exists.\nDo you want to replace it?"}
                            : Strings{});
        EXPECT_EQ(page.Name(), c.taken ? "Outside" : "Empty");
        // A refused replace keeps the folder's "older" bytes; an accepted one, or a new name,
        // holds an exact copy of the outside file.
        EXPECT_EQ(*fileio::ReadWholeFile(inside), c.taken ? outsideBytes : *c.already);
        // Apply in the Options sheet asks whether the exam takes the style too; No keeps this test
        // to the settings default.
        shell.answers = {MessageAnswer::No}; // the exam keeps its style
        page.Apply();
        EXPECT_EQ(options.GetValue("Style", "Style"), c.taken ? "Outside" : "Empty");
        // The stored name is found by name, as every later New looks for it.
        if (c.taken) {
            Style byName;
            shell.messages.clear();
            // LoadStyle by name must find the copy in the folder with no message, as every later
            // New would.
            EXPECT_TRUE(byName.LoadStyle(options, shell, "Outside"));
            EXPECT_TRUE(shell.messages.empty());
        }
    }
    // A style chosen inside the folder is read where it lies: nothing is copied or asked.
    shell.messages.clear();
    shell.fileChoices.push_back(FileChoice{inside, "Outside.stl", 1});
    StylePage page(session, SheetKind::ExamSettings);
    EXPECT_TRUE(page.Load());
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(OptionsSheetTest, StylePageLoadCancelledChangesNothing) {
    StylePage page(session, SheetKind::Options);
    shell.fileChoices.push_back(std::nullopt); // cancelled
    // A cancelled Load leaves Changed false, so Apply writes nothing and the default stays "Empty"
    // with no question.
    EXPECT_FALSE(page.Load());
    EXPECT_FALSE(page.Changed());
    page.Apply();
    EXPECT_EQ(options.GetValue("Style", "Style"), "Empty");
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(OptionsSheetTest, StylePageInTheExamSheetGivesTheStyleToTheExamOnly) {
    OfferStyleFile("Green");
    StylePage page(session, SheetKind::ExamSettings);
    ASSERT_TRUE(page.Load());
    EXPECT_EQ(page.Name(), "Green");
    page.Apply();
    // In the exam sheet the style goes to the document and marks it modified; the default stays,
    // nothing is asked, and Changed is false after Apply.
    EXPECT_EQ(doc->styleName, "Green");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(options.GetValue("Style", "Style"), "Empty");
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_FALSE(page.Changed());
}

// The default style changes; the exam takes it only on Yes, and the modified flag then follows
// the mode.
TEST_F(OptionsSheetTest, StylePageInTheOptionsSheetSetsTheDefaultAndAsksAboutTheExam) {
    struct Case {
        DocumentMode mode;
        MessageAnswer answer;
        const char* examStyle;
        bool modified;
    };
    const Case cases[] = {
        {DocumentMode::Modify, MessageAnswer::No, "", false},
        {DocumentMode::Modify, MessageAnswer::Yes, "Green", true},
        {DocumentMode::Exam, MessageAnswer::Yes, "Green", false},
        {DocumentMode::Idle, MessageAnswer::Yes, "Green", false},
    };
    // The flag is set true on every row and cleared only on the No row. The Exam and Idle rows end
    // with it false after a Yes, so by the end of a row the flag follows the mode rather than only
    // ever being raised.
    for (const Case& c : cases) {
        SCOPED_TRACE(WordMessage(ModeWord(c.mode)));
        session.ResetDefaults();
        options.SetValue("Style", "Style", "Empty");
        fakes::PutInState(*doc, c.mode);
        doc->styleName.clear();
        doc->SetModifiedFlag(true);
        if (c.answer == MessageAnswer::No)
            doc->SetModifiedFlag(false);
        shell.messages.clear();
        OfferStyleFile("Green");
        StylePage page(session, SheetKind::Options);
        ASSERT_TRUE(page.Load());
        shell.answers.push_back(c.answer);
        page.Apply();
        EXPECT_EQ(options.GetValue("Style", "Style"), "Green");
        // The question about the current exam is asked in every mode, Idle and Exam included.
        ASSERT_EQ(shell.MessageTexts(),
                  std::vector<std::string>{"Would you like to apply that style to current exam?"});
        EXPECT_EQ(doc->styleName, c.examStyle);
        EXPECT_EQ(doc->IsModified(), c.modified);
    }
}

TEST_F(OptionsSheetTest, ExamPasswordPage) {
    struct Case {
        const char* password;
        const char* confirm;
        DocumentMode mode;
        bool stored;
        std::string held;
    };
    // Rows: matching boxes store the scrambled text; two empty boxes store "NULL"; boxes differing
    // only in case store nothing and show one message; and in Exam mode the page reports stored
    // while the document keeps "old".
    const Case cases[] = {
        {"Secret", "Secret", DocumentMode::Modify, true, Scramble("Secret")},
        {"", "", DocumentMode::Modify, true, "NULL"}, // an empty password removes it
        {"Secret", "secret", DocumentMode::Modify, false, "old"},
        {"Secret", "Secret", DocumentMode::Exam, true, "old"}, // only an exam being edited
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.password) + "/" + c.confirm);
        doc->examPassword = "old";
        fakes::PutInState(*doc, c.mode);
        doc->SetModifiedFlag(false);
        shell.messages.clear();
        EXPECT_EQ(ApplyExamPasswordPage(session, c.password, c.confirm).stored, c.stored);
        EXPECT_EQ(doc->ExamPassword(), c.held);
        // The modified flag rises exactly when the held password changed from "old".
        EXPECT_EQ(doc->IsModified(), c.held != "old");
        EXPECT_EQ(shell.MessageTexts(), c.stored
                                            ? std::vector<std::string>{}
                                            : std::vector<std::string>{"Confirm password failed."});
    }
    // The exam password page never writes the administrator password, which stays "NULL".
    EXPECT_EQ(options.GetValue("Start", "Password"), "NULL");
}

TEST_F(OptionsSheetTest, AdminPasswordPageSetsChecksAndRemovesThePassword) {
    EXPECT_FALSE(ApplyAdminPasswordPage(options, shell, "Admin", "Admn").stored);
    EXPECT_FALSE(HasAdminPassword(options));
    EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{"Confirm password failed."});

    ASSERT_TRUE(ApplyAdminPasswordPage(options, shell, "Admin", "Admin").stored);
    EXPECT_TRUE(HasAdminPassword(options));
    // Held as a hash, never as the password or its scrambled form.
    EXPECT_EQ(options.GetValue("Start", "Password").find("Admin"), std::string::npos);
    EXPECT_NE(options.GetValue("Start", "Password"), Scramble("Admin"));
    EXPECT_TRUE(AdminPasswordMatches(options, "Admin"));
    EXPECT_FALSE(AdminPasswordMatches(options, "admin"));

    // Two empty boxes remove the password, storing "NULL", after which the empty string matches.
    ASSERT_TRUE(ApplyAdminPasswordPage(options, shell, "", "").stored);
    EXPECT_EQ(options.GetValue("Start", "Password"), "NULL");
    EXPECT_TRUE(AdminPasswordMatches(options, ""));
}

TEST_F(OptionsSheetTest, PathPageListsChangesAndWritesThePaths) {
    PathPage page(options);
    // The five entries are indexed 0..4. CanChange is false for Report at 2, and for any index
    // outside that range, such as 5 or -1.
    ASSERT_EQ(page.Lines().size(), 5u);
    EXPECT_EQ(page.Lines()[0], options.GetValue("Paths", "Style"));
    EXPECT_EQ(page.EntryName(1), "Temporary files");
    EXPECT_EQ(page.EntryName(3), "Exam");
    EXPECT_EQ(WordMessage(MessageId::DirectoriesFor, {page.EntryName(3)}),
              "Directotries for: Exam");
    // "Report" names a file the program writes, not a folder to choose.
    EXPECT_EQ(page.EntryName(2), "Report");
    EXPECT_FALSE(page.CanChange(2));
    // The results folder may be moved, e.g. to a folder shared by all the machines.
    EXPECT_EQ(page.EntryName(4), "Results");
    EXPECT_TRUE(page.CanChange(4));
    EXPECT_FALSE(page.CanChange(5));
    EXPECT_FALSE(page.CanChange(-1));

    const std::string before = ExamDir();
    const std::string exam = dir / "elsewhere";
    page.Replace(3, exam);
    // Replace is tried on Report too, yet after Apply Report still reads empty, so the exam folder
    // never landed there.
    page.Replace(2, exam);
    EXPECT_EQ(page.Lines()[3], exam);
    // Replace edits only the page's lines; Apply writes them through the cache to the backend and
    // clears Changed.
    EXPECT_EQ(ExamDir(), before); // written only on OK or Apply
    EXPECT_TRUE(page.Changed());
    page.Apply();
    EXPECT_FALSE(page.Changed());
    EXPECT_EQ(options.GetValue("Paths", "Exam"), exam);
    EXPECT_EQ(backend.Read("Paths", "Exam"), exam);
    EXPECT_EQ(options.GetValue("Paths", "Report"), "");
}

TEST_F(OptionsSheetTest, PathPageWithoutPathsSaysNone) {
    MemorySettingsBackend emptyBackend;
    SettingsCache empty(emptyBackend);
    // With no path entries the page has no lines, and index 0 reads "none" and cannot be changed.
    PathPage page(empty);
    EXPECT_TRUE(page.Lines().empty());
    EXPECT_EQ(page.EntryName(0), "none");
    EXPECT_FALSE(page.CanChange(0));
}

} // namespace

TEST_F(OptionsSheetTest, RemovingTheAdministratorPasswordAsksFirst) {
    struct Case {
        const char* name;
        bool set;
        MessageAnswer answer;
        bool removed;
        std::size_t asked;
    };
    // The question is asked only when a password is set, with Yes/No buttons, and the password is
    // removed only on Yes.
    const Case cases[] = {
        {"none set: nothing to ask", false, MessageAnswer::Yes, false, 0},
        {"No keeps it", true, MessageAnswer::No, false, 1},
        {"Yes removes it", true, MessageAnswer::Yes, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty password clears it, which gives the "none set" row its starting point.
        ASSERT_TRUE(SetAdminPassword(options, c.set ? "boss" : ""));
        shell.messages.clear();
        shell.answers = {c.answer};
        EXPECT_EQ(RemoveAdminPasswordConfirmed(options, shell), c.removed);
        ASSERT_EQ(shell.messages.size(), c.asked);
        if (c.asked) {
            EXPECT_EQ(shell.messages[0].id, MessageId::RemoveAdminPassword);
            EXPECT_EQ(shell.messages[0].buttons, MessageButtons::YesNo);
        }
        EXPECT_EQ(HasAdminPassword(options), c.set && !c.removed);
    }
}

// A password set for the whole machine is neither changed nor removed from a user's options:
// the page says so, and Remove asks nothing whose Yes would do nothing.
TEST_F(OptionsSheetTest, AMachineWidePasswordIsNotOfferedForRemoval) {
    ASSERT_TRUE(SetAdminPassword(options, "mine"));
    EXPECT_EQ(AdminPasswordStateOf(options), AdminPasswordState::Own);
    ASSERT_TRUE(SetAdminPassword(options, ""));
    EXPECT_EQ(AdminPasswordStateOf(options), AdminPasswordState::None);

    MemorySettingsBackend made;
    // A separate cache makes a hashed "lab" value that the user's cache can check against; the
    // Start/Password entry is added before it is set.
    SettingsCache hashing(made);
    hashing.AddEntry("Start", "Password", "NULL");
    ASSERT_TRUE(SetAdminPassword(hashing, "lab"));
    // Only the machine-wide entry holds a password, and the user's own was cleared above, yet the
    // state reads MachineWide.
    backend.machineWide[{"Start", "Password"}] = hashing.GetValue("Start", "Password");
    EXPECT_EQ(AdminPasswordStateOf(options), AdminPasswordState::MachineWide);
    shell.messages.clear();
    shell.answers = {MessageAnswer::Yes};
    // Remove returns false without asking, even with Yes queued, and "lab" still matches
    // afterwards.
    EXPECT_FALSE(RemoveAdminPasswordConfirmed(options, shell));
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_TRUE(AdminPasswordMatches(options, "lab"));

    // "NULL" set for the machine is no password: the user's own counts.
    backend.machineWide[{"Start", "Password"}] = "NULL";
    EXPECT_EQ(AdminPasswordStateOf(options), AdminPasswordState::None);
}
