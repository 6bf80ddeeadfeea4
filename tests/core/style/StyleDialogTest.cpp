// The font dialog's view of a font record, the style dialog's samples and EditStyle in both of
// its modes.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "StyleFixtures.h"
#include "core/format/Archive.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/style/FontChoice.h"
#include "core/style/Style.h"
#include "core/style/StyleDialogModel.h"
#include "fakes/FakeTextCatalog.h"
#include "fakes/ScriptedShell.h"

using namespace kvalitor;
using namespace kvalitor::testing;
namespace fs = std::filesystem;

namespace {

// Keeps every LOGFONT the record hands to the window, in order, so a test can count how often a
// font was applied and compare the last one with the record.
struct RecordingWindow : FontWindow {
    std::vector<LOGFONT> shown;
    void SetFont(const FontRecord& font) override { shown.push_back(font.GetFont()); }
};

// The font dialog as a script: notes what it was shown, answers with the next choice.
struct ScriptedFontDialog : FontChooser {
    // Takes the next scripted step. An empty queue and a queued std::nullopt both return
    // std::nullopt, as a cancel would. A queued function gets the description the dialog opened
    // with and returns the user's answer.
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override {
        shown.push_back(initial);
        if (choices.empty())
            return std::nullopt;
        auto next = choices.front();
        choices.pop_front();
        return next ? std::optional<FontChoice>((*next)(initial)) : std::nullopt;
    }
    std::vector<FontChoice> shown;
    // Each turns what was shown into what the user chose; none cancels.
    std::deque<std::optional<std::function<FontChoice(FontChoice)>>> choices;
};

// Serializes one font record alone, so two records can be compared byte for byte, colour included.
std::string Bytes(const FontRecord& font) {
    ArchiveWriter ar;
    font.Serialize(ar);
    return ar.Bytes();
}

// Starts from the default LOGFONT, so each case differs from it only in height, weight, italic
// flag and face.
LOGFONT Described(std::int32_t height, std::int32_t weight, std::uint8_t italic, const char* face) {
    LOGFONT l = FontRecord::DefaultLogFont();
    l.lfHeight = height;
    l.lfWeight = weight;
    l.lfItalic = italic;
    l.SetFaceName(face);
    return l;
}

} // namespace

// A negative height of -30 shows as 30 pixels, a positive cell height of 20 shows as 20, and
// height 0 shows as 12. Weight 600 already counts as bold, while weight 0 does not. The colour
// argument comes back unchanged as 0x00FF00 in every case.
TEST(FontChoices, TheDialogShowsTheDescription) {
    const struct {
        const char* name;
        LOGFONT description;
        FontChoice shown;
    } cases[] = {
        {"defaults",
         FontRecord::DefaultLogFont(),
         {"Times New Roman", 12, false, false, false, false, 0x00FF00}},
        {"bold at 600",
         Described(-30, 600, 1, "Arial"),
         {"Arial", 30, true, true, false, false, 0x00FF00}},
        {"weight 0 is not bold",
         Described(-12, 0, 0, "Arial"),
         {"Arial", 12, false, false, false, false, 0x00FF00}},
        {"a cell height as it stands",
         Described(20, 400, 0, "Arial"),
         {"Arial", 20, false, false, false, false, 0x00FF00}},
        {"height 0 is the default",
         Described(0, 400, 0, ""),
         {"", 12, false, false, false, false, 0x00FF00}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeFont(c.description, 0x00FF00), c.shown) << c.name;
}

TEST(FontChoices, WhatTheUserChangedTakesTheChoiceAndTheRestIsKept) {
    // The starting font holds values the dialog cannot show (weight 0, italic 5, char set 0,
    // quality 3, escapement 900). The "nothing" case shows they survive when the shown and chosen
    // descriptions are equal.
    LOGFONT before = Described(17, 0, 5, "Times New Roman");
    before.lfCharSet = 0;
    before.lfQuality = 3;
    before.lfEscapement = 900;
    const FontChoice shown = DescribeFont(before, 0);
    const struct {
        const char* name;
        std::function<void(FontChoice&)> choose;
        std::function<void(LOGFONT&)> expect;
    } cases[] = {
        {"nothing", [](FontChoice&) {}, [](LOGFONT&) {}},
        {"size", [](FontChoice& c) { c.pixelSize = 31; }, [](LOGFONT& l) { l.lfHeight = -31; }},
        {"bold", [](FontChoice& c) { c.bold = true; }, [](LOGFONT& l) { l.lfWeight = 700; }},
        {"not italic", [](FontChoice& c) { c.italic = false; }, [](LOGFONT& l) { l.lfItalic = 0; }},
        {"underline and strike-out", [](FontChoice& c) { c.underline = c.strikeOut = true; },
         [](LOGFONT& l) { l.lfUnderline = l.lfStrikeOut = 1; }},
        {"face", [](FontChoice& c) { c.faceName = "Liberation Sans"; },
         [](LOGFONT& l) { l.SetFaceName("Liberation Sans"); }},
        {"face cut to 31", [](FontChoice& c) { c.faceName = std::string(40, 'F'); },
         [](LOGFONT& l) { l.SetFaceName(std::string(31, 'F')); }},
    };
    // Each case starts from fresh copies of the shown description and of the starting LOGFONT, so
    // one case's change does not leak into the next.
    for (const auto& c : cases) {
        FontChoice chosen = shown;
        c.choose(chosen);
        LOGFONT expected = before;
        c.expect(expected);
        // Only what differs between shown and chosen is written back: size 31 becomes lfHeight
        // -31, bold becomes weight 700, and a 40-character face is cut to 31 characters.
        EXPECT_EQ(ApplyFontChoice(before, shown, chosen), expected) << c.name;
    }
    // Clearing bold on a weight-700 font writes weight 400, not 0.
    const LOGFONT bold = Described(-12, 700, 0, "Arial");
    FontChoice unbold = DescribeFont(bold, 0);
    unbold.bold = false;
    EXPECT_EQ(ApplyFontChoice(bold, DescribeFont(bold, 0), unbold).lfWeight, 400);
}

TEST(FontChoices, OkTakesTheChoiceAndReappliesCancelChangesNothing) {
    FontRecord font;
    RecordingWindow window;
    // The window is applied once before the dialog opens, so the count stays at 1 after a cancel
    // and reaches 2 after OK.
    font.ApplyTo(&window);
    const std::string before = Bytes(font);
    ScriptedFontDialog dialog;
    // A queued std::nullopt plays the user pressing Cancel.
    dialog.choices.push_back(std::nullopt);
    EXPECT_FALSE(EditWithFontDialog(font, dialog));
    EXPECT_EQ(Bytes(font), before);
    EXPECT_EQ(window.shown.size(), 1u);

    dialog.choices.push_back([](FontChoice c) {
        c.faceName = "Arial";
        c.pixelSize = 22;
        c.bold = true;
        c.underline = true;
        c.colour = 0x00336699;
        return c;
    });
    EXPECT_TRUE(EditWithFontDialog(font, dialog));
    // The dialog opens on a default record, whose colour is 0.
    EXPECT_EQ(dialog.shown.back(), DescribeFont(FontRecord::DefaultLogFont(), 0));
    EXPECT_EQ(font.GetColour(), 0x00336699u);
    // After OK the live font equals the stored LOGFONT, so the chosen values reached the font
    // object the window gets.
    EXPECT_EQ(font.GetFont(), font.GetLogFont());
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown.back(), font.GetLogFont());
    // Its bytes hold exactly what was chosen.
    FontBytes expected;
    // The expected record is built by hand: colour, a height of -22 for 22 pixels, weight 700 and
    // face "Arial", with everything else at the fixture defaults.
    expected.colour = 0x00336699;
    expected.height = -22;
    expected.weight = 700;
    expected.face = "Arial";
    std::string bytes = FontRecordBytes(expected);
    // Colour, height, width, escapement, orientation and weight take four bytes each (24 bytes),
    // and italic sits at 24, so the next byte is 25.
    bytes[25] = 1; // underline
    EXPECT_EQ(Bytes(font), bytes);
}

TEST(StyleDialog, OpensOnTheStyleAndItsLabelsShowTheirFontInTheSample) {
    Style style;
    // leftPlain 0 opens the dialog with the left panel ticked, while the default rightPlain leaves
    // the right panel unticked. The failure text lands in its entry, the sample colour starts at
    // 0, the picture is referenced rather than copied, and each dialog font starts as the style's
    // font.
    style.leftPlain = 0;
    style.answerFont.SetColour(0x000000AA);
    style.SetFailureText("Try again.");
    StyleDialogModel dialog(style);
    EXPECT_TRUE(dialog.leftPanel);
    EXPECT_FALSE(dialog.rightPanel);
    EXPECT_EQ(dialog.failureEntry, "Try again.");
    EXPECT_EQ(dialog.sampleColour, 0u);
    EXPECT_EQ(&dialog.pictureRef, &style.backgroundPicture);
    EXPECT_EQ(dialog.dlgQuestionFont.GetLogFont(), style.questionFont.GetLogFont());

    RecordingWindow sample;
    // The sample text is the label with its last three characters cut, so "Question >>" shows
    // "Question"; the non-ASCII label checks the same cut.
    const struct {
        StyleDialogModel::Sample sample;
        const char* label;
        const char* text;
        COLORREF colour;
        LOGFONT font;
    } cases[] = {
        {StyleDialogModel::QuestionSample, "Question >>", "Question", 0,
         style.questionFont.GetLogFont()},
        {StyleDialogModel::AnswerSample, "Answer >>", "Answer", 0xAA,
         style.answerFont.GetLogFont()},
        {StyleDialogModel::MistakesSample, "Mistakes >>", "Mistakes", Style::Red,
         style.mistakesFont.GetLogFont()},
        // Both text labels show the message font under the first label's text.
        {StyleDialogModel::MessageSample, "Congratulate text", "Congratulate text", Style::Cyan,
         style.messageFont.GetLogFont()},
        {StyleDialogModel::QuestionSample, "Вопрос >>", "Вопрос", 0,
         style.questionFont.GetLogFont()},
    };
    // Each ShowFontOf sets the sample's text and colour and applies the matching font to the
    // sample window; the colour follows that font, as the answer font's 0xAA shows.
    for (const auto& c : cases) {
        dialog.ShowFontOf(c.sample, c.label, &sample);
        EXPECT_EQ(dialog.sampleText, c.text) << c.label;
        EXPECT_EQ(dialog.sampleColour, c.colour) << c.label;
        EXPECT_EQ(sample.shown.back(), c.font) << c.label;
    }
    const std::size_t shown = sample.shown.size();
    // Sample number 4 is not one of the four samples, so the window gets no new font.
    dialog.ShowSample(4, "x", &sample);
    EXPECT_EQ(sample.shown.size(), shown);
    // A label shorter than three characters gives an empty text.
    EXPECT_EQ(WithoutLastThree("ab"), "");
}

TEST(StyleDialog, AFontChangedWithItsButtonShowsInTheSampleAtOnce) {
    Style style;
    StyleDialogModel dialog(style);
    RecordingWindow sample;
    ScriptedFontDialog fonts;
    fonts.choices.push_back([](FontChoice c) {
        c.colour = 0x0000FF00;
        return c;
    });
    // EditFont runs the font dialog on the dialog's own copy of the answer font and refreshes the
    // sample with the result before it returns.
    EXPECT_TRUE(dialog.EditFont(StyleDialogModel::AnswerSample, fonts, "Answer >>", &sample));
    EXPECT_EQ(dialog.sampleColour, 0x0000FF00u);
    EXPECT_EQ(dialog.sampleText, "Answer");
    EXPECT_EQ(style.answerFont.GetColour(), 0u); // only the working copy
}

// Every test here keeps styles in a fresh scratch directory, which the Paths/Style setting names
// to the code.
class EditingStyles : public ::testing::Test {
protected:
    EditingStyles() : options(store) { options.AddEntry("Paths", "Style", dir.path); }

    // Stands in for the style dialog: it records the mode the dialog was opened in and lets each
    // test play the user through play, whose true or false is the dialog's OK or Cancel.
    struct Dialog : StyleDialogRunner {
        bool RunStyleDialog(StyleDialogModel& d, StyleEditMode m) override {
            modes.push_back(m);
            return play(d);
        }
        // By default the user presses OK without changing anything.
        std::function<bool(StyleDialogModel&)> play = [](StyleDialogModel&) { return true; };
        std::vector<StyleEditMode> modes;
    };

    ScratchDir dir;
    MemorySettingsBackend store;
    SettingsCache options;
    fakes::ScriptedShell shell;
    Dialog dialog;
};

// In new-style mode, OK leads to a Yes/No question and, on Yes, to a save dialog; the style then
// takes the chosen file's name.
TEST_F(EditingStyles, ANewStyleIsSavedWithWhatTheDialogHeld) {
    Style style;
    const std::string failure = style.GetFailureText();
    dialog.play = [](StyleDialogModel& d) {
        d.congratulationEntry = "Bravo!";
        d.failureEntry.clear(); // an emptied entry keeps the old text
        // The default leftPlain of 1 leaves the left panel unticked; ticking the right panel turns
        // rightPlain into 0, while leftPlain stays 1.
        d.rightPanel = true;
        d.dlgMistakesFont.SetColour(0x00ABCDEF);
        return true;
    };
    shell.answers.push_back(MessageAnswer::Yes);
    shell.fileChoices.push_back(FileChoice{dir.path + "/Bright", "Bright", 1});
    ASSERT_TRUE(EditStyle(style, StyleEditMode::NewStyle, dialog, options, shell));
    EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{"Do you save new style?"});
    EXPECT_EQ(shell.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(style.GetStyleName(), "Bright");

    // Loading the file back from the style directory checks what was written, not the object that
    // was edited.
    Style loaded;
    ASSERT_TRUE(loaded.LoadStyle(options, shell, "Bright"));
    EXPECT_EQ(loaded.GetCongratulationText(), "Bravo!");
    EXPECT_EQ(loaded.GetFailureText(), failure);
    EXPECT_EQ(loaded.leftPlain, 1);
    EXPECT_EQ(loaded.rightPlain, 0);
    EXPECT_EQ(loaded.mistakesFont.GetColour(), 0x00ABCDEFu);
}

TEST_F(EditingStyles, AFontChosenInTheDialogSurvivesSaveAndOpenByteForByte) {
    Style style;
    ScriptedFontDialog fonts;
    fonts.choices.push_back([](FontChoice c) {
        c.faceName = "DejaVu Sans";
        c.pixelSize = 19;
        c.italic = false;
        c.strikeOut = true;
        c.colour = 0x00102030;
        return c;
    });
    std::string chosen;
    // The record captured inside the dialog is compared with the file and with a fresh load, so no
    // field of the chosen font can be lost between the dialog, the file and the reader.
    dialog.play = [&](StyleDialogModel& d) {
        RecordingWindow sample;
        d.EditFont(StyleDialogModel::AnswerSample, fonts, "Answer >>", &sample);
        chosen = Bytes(d.dlgAnswerFont);
        return true;
    };
    shell.answers.push_back(MessageAnswer::Yes);
    shell.fileChoices.push_back(FileChoice{dir.path + "/Fonts.stl", "Fonts.stl", 1});
    ASSERT_TRUE(EditStyle(style, StyleEditMode::NewStyle, dialog, options, shell));
    // The answer font is the file's first record, right after the reserved word.
    const std::string file = ReadBytes(dir.path + "/Fonts.stl");
    // Offset 4 skips the four-byte reserved word at the head of the file.
    EXPECT_EQ(file.substr(4, chosen.size()), chosen);
    Style loaded;
    ASSERT_TRUE(loaded.LoadStyle(options, shell, "Fonts"));
    EXPECT_EQ(Bytes(loaded.answerFont), chosen);
}

TEST_F(EditingStyles, NoCancelOrACancelledSaveWriteNothing) {
    // Each case scripts how far the user gets. EditStyle returns false in all three, and the
    // scratch directory stays empty.
    const struct {
        const char* name;
        bool ok;
        std::optional<MessageAnswer> answer;
        bool fileChosen;
        bool changed;
    } cases[] = {
        {"cancel", false, std::nullopt, false, false},
        {"no", true, MessageAnswer::No, false, false},
        // The changes stay in the style although nothing was written.
        {"save cancelled", true, MessageAnswer::Yes, false, true},
    };
    // The shell's queues carry over between cases, so each case queues only the answers it will
    // use up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Style style;
        dialog.play = [&](StyleDialogModel& d) {
            d.leftPanel = true;
            d.congratulationEntry = "Changed";
            return c.ok;
        };
        if (c.answer)
            shell.answers.push_back(*c.answer);
        if (c.answer == MessageAnswer::Yes)
            shell.fileChoices.push_back(std::nullopt); // the file dialog is cancelled
        EXPECT_FALSE(EditStyle(style, StyleEditMode::NewStyle, dialog, options, shell));
        // Ticking the left panel turns leftPlain from 1 to 0, which is how a kept change shows.
        EXPECT_EQ(style.leftPlain, c.changed ? 0 : 1);
        EXPECT_EQ(style.GetCongratulationText() == "Changed", c.changed);
        EXPECT_TRUE(fs::is_empty(dir.path));
    }
}

TEST_F(EditingStyles, TheCurrentStyleChangesInPlaceWithoutAQuestion) {
    Style style;
    const unsigned revision = style.BackgroundRevision();
    dialog.play = [](StyleDialogModel& d) {
        d.leftPanel = true;
        d.dlgQuestionFont.SetBold(0);
        return true;
    };
    // In current-style mode the dialog's values go straight into the style, with no question and
    // no file dialog. The name stays "Empty" and the background revision changes.
    EXPECT_TRUE(EditStyle(style, StyleEditMode::CurrentStyle, dialog, options, shell));
    EXPECT_EQ(dialog.modes, std::vector<StyleEditMode>{StyleEditMode::CurrentStyle});
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_TRUE(shell.fileRequests.empty());
    EXPECT_FALSE(style.QuestionPanePlain());
    // SetBold(0) on the dialog's copy reaches the style as weight 0.
    EXPECT_EQ(style.questionFont.GetFont().lfWeight, 0);
    EXPECT_NE(style.BackgroundRevision(), revision);
    EXPECT_EQ(style.GetStyleName(), "Empty");
}

// The built-in texts are shown in the user's language. Left as shown, they stay the built-in
// ones in the current style (and keep following the language); a new style file holds them as
// the examiner saw them; a changed text is the examiner's own.
TEST_F(EditingStyles, TheBuiltInTextsAreShownTranslatedAndKeptUnlessChanged) {
    // These two built-in texts are the keys under which the catalog holds their translations.
    const std::string congratulation = "We are congratulating to you, you have passed. Good luck.";
    const std::string failure = "We are sorry, but you haven't passed. You should try again.";
    fakes::FakeTextCatalog russian({{{"Messages", congratulation}, "\xD0\x94\xD0\xB0!"},
                                    {{"Messages", failure}, "\xD0\x9D\xD0\xB5\xD1\x82."}});
    const TextCodec codec;
    const std::string da = "\xC4\xE0!"; // Windows-1251
    const std::string net = "\xCD\xE5\xF2.";

    Style current;
    // In current-style mode the entries open with the translated texts, and only the failure text
    // is changed.
    dialog.play = [&](StyleDialogModel& d) {
        EXPECT_EQ(d.congratulationEntry, da);
        EXPECT_EQ(d.failureEntry, net);
        d.failureEntry = "Again";
        return true;
    };
    ASSERT_TRUE(EditStyle(current, StyleEditMode::CurrentStyle, dialog, options, shell, codec));
    // The untouched congratulation is still stored as the built-in English text and still shown
    // translated, while the typed failure text is shown as typed.
    EXPECT_EQ(current.GetCongratulationText(), congratulation);
    EXPECT_EQ(current.CongratulationTextIn(codec), da);
    EXPECT_EQ(current.FailureTextIn(codec), "Again");

    // A new style saved without changes writes the translated texts into the file, and a later
    // load gives them back as the file's own bytes.
    Style fresh;
    dialog.play = [](StyleDialogModel&) { return true; };
    shell.answers.push_back(MessageAnswer::Yes);
    shell.fileChoices.push_back(FileChoice{dir.path + "/Russian", "Russian", 1});
    ASSERT_TRUE(EditStyle(fresh, StyleEditMode::NewStyle, dialog, options, shell, codec));
    Style loaded;
    ASSERT_TRUE(loaded.LoadStyle(options, shell, "Russian"));
    EXPECT_EQ(loaded.GetCongratulationText(), da);
    EXPECT_EQ(loaded.GetFailureText(), net);
}
