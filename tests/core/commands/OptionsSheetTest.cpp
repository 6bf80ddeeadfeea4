#include "core/commands/OptionsSheet.h"

#include <gtest/gtest.h>

#include "ExamFixture.h"
#include "core/format/Scramble.h"
#include "core/settings/AdminPassword.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

class OptionsSheetTest : public ExamFixture {
protected:
    OptionsSheetTest() {
        session.ResetDefaults();
        doc->mode = DocumentMode::Modify;
        doc->SetModifiedFlag(false);
    }

    // A style file "<name>.stl" in the style folder, chosen next in the file dialog.
    void OfferStyleFile(const std::string& name) {
        const std::string path = options.GetValue("Paths", "Style") + "/" + name + ".stl";
        Style style;
        shell.fileChoices.push_back(FileChoice{path, name + ".stl", 1});
        ASSERT_TRUE(style.SaveStyleAs(options, shell));
        shell.fileChoices.push_back(FileChoice{path, name + ".stl", 1});
    }
};

TEST_F(OptionsSheetTest, StylePageStartsFromTheExamOrTheDefault) {
    options.SetValue("Style", "Style", "Blue");
    EXPECT_EQ(StylePage(session, SheetKind::ExamSettings).Name(), "Empty");
    EXPECT_EQ(StylePage(session, SheetKind::Options).Name(), "Blue");
}

TEST_F(OptionsSheetTest, StylePageLoadCancelledChangesNothing) {
    StylePage page(session, SheetKind::Options);
    shell.fileChoices.push_back(std::nullopt); // cancelled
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
    for (const Case& c : cases) {
        SCOPED_TRACE(WordMessage(ModeWord(c.mode)));
        session.ResetDefaults();
        options.SetValue("Style", "Style", "Empty");
        doc->mode = c.mode;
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
    const Case cases[] = {
        {"Secret", "Secret", DocumentMode::Modify, true, Scramble("Secret")},
        {"", "", DocumentMode::Modify, true, "NULL"}, // an empty password removes it
        {"Secret", "secret", DocumentMode::Modify, false, "old"},
        {"Secret", "Secret", DocumentMode::Exam, true, "old"}, // only an exam being edited
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.password) + "/" + c.confirm);
        doc->examPassword = "old";
        doc->mode = c.mode;
        doc->SetModifiedFlag(false);
        shell.messages.clear();
        EXPECT_EQ(ApplyExamPasswordPage(session, c.password, c.confirm).stored, c.stored);
        EXPECT_EQ(doc->ExamPassword(), c.held);
        EXPECT_EQ(doc->IsModified(), c.held != "old");
        EXPECT_EQ(shell.MessageTexts(), c.stored
                                            ? std::vector<std::string>{}
                                            : std::vector<std::string>{"Confirm password failed."});
    }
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

    ASSERT_TRUE(ApplyAdminPasswordPage(options, shell, "", "").stored);
    EXPECT_EQ(options.GetValue("Start", "Password"), "NULL");
    EXPECT_TRUE(AdminPasswordMatches(options, ""));
}

TEST_F(OptionsSheetTest, PathPageListsChangesAndWritesThePaths) {
    PathPage page(options);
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
    page.Replace(2, exam);
    EXPECT_EQ(page.Lines()[3], exam);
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
    PathPage page(empty);
    EXPECT_TRUE(page.Lines().empty());
    EXPECT_EQ(page.EntryName(0), "none");
    EXPECT_FALSE(page.CanChange(0));
}

} // namespace
