/*
 * Tests the Style record on its own, at the byte level. The bytes Serialize writes are compared
 * with bytes built by hand in the fixtures, then read back, reset, indexed and fed in damaged
 * forms. MakeUnusual moves every written field off its default, so ExpectSameFileFields shows any
 * field that a round trip drops or swaps. The name is set only from a path and does not travel in
 * the bytes. The last test checks which ending texts are shown translated through a text codec and
 * which are shown as stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "StyleFixtures.h"
#include "core/format/Archive.h"
#include "core/style/Style.h"
#include "fakes/FakeTextCatalog.h"
#include "fakes/ScriptedShell.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

const std::string Congratulation = "We are congratulating to you, you have passed. Good luck.";
const std::string Failure = "We are sorry, but you haven't passed. You should try again.";

std::string Bytes(Style& style) {
    ArchiveWriter ar;
    style.Serialize(ar);
    return ar.Bytes();
}

// Every field that goes into the file, and the name, changed from the defaults.
void MakeUnusual(Style& style, fakes::ScriptedShell& shell) {
    // Reserved word 7 instead of 1, a 300-byte failure text too long for a one-byte length,
    // rightPlain 5 rather than 1, and a 2 x 2 picture the default style lacks.
    style.reservedWord = 7;
    style.answerFont.SetFaceName("Arial");
    style.questionFont.SetHeight(-40);
    style.messageFont.SetBold(0);
    style.mistakesFont.SetColour(0x00123456);
    style.SetCongratulationText("Well done, \xC2\xE0\xF1\xFF!"); // code-page bytes stay bytes
    style.SetFailureText(std::string(300, 'x'));
    style.leftPlain = 0;
    style.rightPlain = 5;
    style.leftColour = 0x00010203;
    style.rightColour = 0;
    style.backgroundPicture.TakeDib(SmallDib());
    style.backgroundPicture.InitDibData(shell);
    style.SetNameFromPath("/styles/Unusual.stl");
}

// Compares only what goes into the file; the picture is compared by presence and size, not by its
// pixels.
void ExpectSameFileFields(const Style& a, const Style& b) {
    EXPECT_EQ(a.reservedWord, b.reservedWord);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.GetStyleFont(i)->GetLogFont(), b.GetStyleFont(i)->GetLogFont()) << i;
        EXPECT_EQ(a.GetStyleFont(i)->GetColour(), b.GetStyleFont(i)->GetColour()) << i;
    }
    EXPECT_EQ(a.GetCongratulationText(), b.GetCongratulationText());
    EXPECT_EQ(a.GetFailureText(), b.GetFailureText());
    EXPECT_EQ(a.leftPlain, b.leftPlain);
    EXPECT_EQ(a.rightPlain, b.rightPlain);
    EXPECT_EQ(a.leftColour, b.leftColour);
    EXPECT_EQ(a.rightColour, b.rightColour);
    EXPECT_EQ(a.backgroundPicture.HasDib(), b.backgroundPicture.HasDib());
    EXPECT_EQ(a.backgroundPicture.width, b.backgroundPicture.width);
    EXPECT_EQ(a.backgroundPicture.height, b.backgroundPicture.height);
}

} // namespace

TEST(Style, NewStyleIsTheThreeHundredThirtyFourDefaultBytes) {
    Style style;
    // 334 is the reserved word (4), four font records of 48 bytes each (24 bytes of words, italic,
    // 7 fixed bytes, then 1 + 15 for "Times New Roman"), the two texts with their length bytes (58
    // + 60) and five closing words (20): 4 + 192 + 118 + 20.
    std::string expected = Le32(1);
    expected += FontRecordBytes({.italic = 1});                                      // answer
    expected += FontRecordBytes({.weight = 700});                                    // question
    expected += FontRecordBytes({.colour = 0x00FFFF00, .height = -24, .italic = 1}); // message
    expected += FontRecordBytes({.colour = 0x000000FF});                             // mistakes
    expected += ShortText(Congratulation) + ShortText(Failure);
    // leftPlain, rightPlain, the left and right colours, then a picture tag of 0 with no picture
    // after it.
    expected += Le32(1) + Le32(1) + Le32(0x00FFFFFF) + Le32(0x00FFFFFF) + Le32(0);
    ASSERT_EQ(Congratulation.size(), 57u);
    ASSERT_EQ(Failure.size(), 59u);
    ASSERT_EQ(expected.size(), 334u);
    EXPECT_EQ(Bytes(style), expected);
    EXPECT_EQ(style.GetStyleName(), "Empty");
}

TEST(Style, StoredStyleReadsBackEveryFieldButTakesNoName) {
    fakes::ScriptedShell shell;
    Style written;
    MakeUnusual(written, shell);
    const std::string bytes = Bytes(written);

    Style read;
    ArchiveReader ar(bytes);
    read.Serialize(ar, shell);
    // AtEnd shows the reader uses up exactly the bytes the writer produced.
    EXPECT_TRUE(ar.AtEnd());
    ExpectSameFileFields(read, written);
    EXPECT_TRUE(read.backgroundPicture.HasDib());
    EXPECT_TRUE(read.BackgroundFromPicture());
    EXPECT_EQ(read.GetStyleName(), "Empty"); // the name comes from the file's name only
    EXPECT_EQ(Bytes(read), bytes);           // the picture too
    EXPECT_TRUE(shell.messages.empty());
}

TEST(Style, LoadedFontsKeepTheirOldFontObjectsUntilCopied) {
    fakes::ScriptedShell shell;
    Style written;
    written.questionFont.SetHeight(-40);
    const std::string bytes = Bytes(written);

    Style read;
    // Reading changes the LOGFONT a record stores but not the font object GetFont returns, which
    // still equals the one the style was built with.
    const LOGFONT before = read.questionFont.GetFont();
    ArchiveReader ar(bytes);
    read.Serialize(ar, shell);
    EXPECT_EQ(read.questionFont.GetLogFont().lfHeight, -40);
    EXPECT_EQ(read.questionFont.GetFont(), before);
}

TEST(Style, ResetGivesTheDefaultsButKeepsThePicture) {
    fakes::ScriptedShell shell;
    Style style;
    MakeUnusual(style, shell);
    // RebuildBackground first makes the background come from the picture, so the reset's effect on
    // that flag and on the revision can be seen.
    style.RebuildBackground();
    ASSERT_TRUE(style.BackgroundFromPicture());
    const unsigned revision = style.BackgroundRevision();

    style.ResetStyle();
    // The reference is a default style given the same picture, since the reset keeps it.
    Style fresh;
    fresh.backgroundPicture.TakeDib(SmallDib());
    fresh.backgroundPicture.InitDibData(shell);
    ExpectSameFileFields(style, fresh);
    EXPECT_EQ(style.GetStyleName(), "Empty");
    EXPECT_EQ(style.answerFont.GetFaceName(), "Times New Roman");
    EXPECT_EQ(style.messageFont.GetLogFont().lfWeight, 400); // SetBold(0) undone
    EXPECT_TRUE(style.backgroundPicture.HasDib());
    EXPECT_FALSE(style.BackgroundFromPicture()); // the texture until the next rebuild
    EXPECT_NE(style.BackgroundRevision(), revision);
}

TEST(Style, FontsByIndexAndPanelsByNumber) {
    Style style;
    style.leftPlain = 0;
    style.rightPlain = 3;
    style.leftColour = 0x11;
    style.rightColour = 0x22;
    // Index 0 is the message font and the left panel, and 1 the question font and the right panel.
    // Indexes 2 and 3 name fonts but give the panel colour 0x00FFFFFF, as do -1 and 4, which have
    // no font.
    const struct {
        int index;
        const FontRecord* font;
        COLORREF colour;
    } cases[] = {
        {0, &style.messageFont, 0x11},      {1, &style.questionFont, 0x22},
        {2, &style.answerFont, 0x00FFFFFF}, {3, &style.mistakesFont, 0x00FFFFFF},
        {-1, nullptr, 0x00FFFFFF},          {4, nullptr, 0x00FFFFFF},
    };
    // leftPlain drives the question pane and rightPlain the navigation pane.
    EXPECT_FALSE(style.QuestionPanePlain());
    EXPECT_TRUE(style.NavigationPanePlain()); // any value but 0
    for (const auto& c : cases) {
        EXPECT_EQ(style.GetStyleFont(c.index), c.font) << c.index;
        EXPECT_EQ(style.GetPanelColour(c.index), c.colour) << c.index;
    }
}

TEST(Style, DamagedBytesThrowAndLeaveTheStyleAsItWas) {
    fakes::ScriptedShell shell;
    Style written;
    MakeUnusual(written, shell);
    const std::string bytes = Bytes(written);

    std::string notBitmap = bytes;
    // The picture sits at the end: a four-byte tag, the 14-byte bitmap file header, then the
    // 56-byte DIB from SmallDib (a 40-byte header and 16 bytes of pixels). pictureAt + 4 is the
    // first byte of the file header.
    const std::size_t pictureAt = bytes.size() - (4 + 14 + SmallDib().size());
    notBitmap[pictureAt + 4] = 'X'; // a tag-2 picture that is not "BM" cannot be skipped
    std::string hugeText = bytes.substr(0, 4 + 4 * 48); // the congratulation text claims 2 GB
    hugeText += std::string("\xFF\xFF\xFF", 3) + Le32(0x7FFFFFF0) + "abc";

    std::vector<std::string> damaged = {notBitmap, hugeText};
    // Every prefix shorter than 250 bytes is tried, then every seventh length after that; the full
    // length never is.
    for (std::size_t n = 0; n < bytes.size(); n += (n < 250 ? 1 : 7))
        damaged.push_back(bytes.substr(0, n));

    // Each damaged input must throw ArchiveError and leave the style's bytes as before, so a
    // failed read never leaves a half-loaded style.
    for (const std::string& d : damaged) {
        Style style;
        const std::string before = Bytes(style);
        ArchiveReader ar(d);
        EXPECT_THROW(style.Serialize(ar, shell), ArchiveError) << d.size();
        EXPECT_EQ(Bytes(style), before) << d.size();
    }
}

// The built-in style's ending texts follow the user's language; a style file's texts and the
// texts an examiner typed are shown as they stand, even when they read like the built-in ones.
TEST(Style, OnlyTheBuiltInTextsAreWordedInTheUsersLanguage) {
    // The catalog translates only the two built-in English texts; CongratulationTextIn and
    // FailureTextIn return such a translation in the codec's bytes.
    fakes::FakeTextCatalog russian({{{"Messages", Congratulation}, "\xD0\x9F\xD0\xBE!"},
                                    {{"Messages", Failure}, "\xD0\x96\xD0\xB0\xD0\xBB\xD1\x8C."}});
    const TextCodec codec;
    const std::string congratulation = "\xCF\xEE!"; // the same words in Windows-1251
    const std::string failure = "\xC6\xE0\xEB\xFC.";
    fakes::ScriptedShell shell;
    Style builtIn;
    Style fromFile;
    {
        Style english; // a file written by an English program: the built-in words, as bytes
        const std::string bytes = Bytes(english);
        ArchiveReader ar(bytes);
        fromFile.Serialize(ar, shell);
    }
    // The typed text matches the built-in congratulation word for word, yet it counts as the
    // examiner's own. The reset style drops its own failure text and is built-in again.
    Style typed;
    typed.SetCongratulationText(Congratulation);
    Style reset;
    reset.SetFailureText("Own words");
    reset.ResetStyle();
    struct Case {
        const char* name;
        const Style& style;
        std::string congratulation;
        std::string failure;
    } cases[] = {
        {"built-in", builtIn, congratulation, failure},
        {"from a file", fromFile, Congratulation, Failure},
        {"typed, the other text still built-in", typed, Congratulation, failure},
        {"built-in again after a reset", reset, congratulation, failure},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.style.CongratulationTextIn(codec), c.congratulation) << c.name;
        EXPECT_EQ(c.style.FailureTextIn(codec), c.failure) << c.name;
        // The file keeps the style's own bytes whatever the language.
        EXPECT_EQ(c.style.GetCongratulationText(), Congratulation) << c.name;
    }
}
