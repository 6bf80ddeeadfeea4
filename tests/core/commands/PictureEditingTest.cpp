// The Picture dialog's rules: where the picture sits, the name Save As writes, and what Load,
// Save As, Delete, Paste and Copy do to the picture and its changed flag.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/commands/PictureEditing.h"
#include "core/model/Dib.h"
#include "core/model/Picture.h"
#include "fakes/Files.h"
#include "fakes/ScriptedShell.h"
#include "fakes/TempFolder.h"

namespace kvalitor {
namespace {

using fakes::ReadBytes;
using fakes::WriteBytes;

// An opaque image of `colours` colours, one after the other.
DecodedImage Image(int width, int height, int colours = 2) {
    // The pixel buffer starts empty and gets four bytes per pixel below, so a W x H image ends
    // with W*H*4 bytes.
    DecodedImage image{width, height, {}};
    // Pixel i takes colour index i % colours, so the colours repeat in order; with the default 2
    // the pixels alternate.
    for (int i = 0; i < width * height; ++i) {
        const int c = i % colours;
        // Red holds the index's low byte and green the next byte, so indices past 255 stay
        // distinct. Index 257, for example, gives red 1, green 1, blue 9, alpha 255. That is how
        // Image(20, 20, 300) yields 300 different colours.
        image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(c),
                                             static_cast<std::uint8_t>(c >> 8), 9, 255});
    }
    return image;
}

// Encodes the image as a DIB and wraps it as a .bmp file's bytes. Both results are dereferenced as
// they come, so only images the encoder accepts may be passed.
std::string BitmapFile(const DecodedImage& image) {
    return *dib::ToBitmapFileStrict(*EncodeDib(image));
}

FileChoice Chosen(const std::string& path) {
    // The dialog's answer: the full path, its last component as the name ("/tmp/x/scan.bmp" gives
    // "scan.bmp") and 1 as the third field.
    return {path, std::filesystem::path(path).filename().string(), 1};
}

// One placement case: the window's client size, the picture's size and the expected placement
// (left, top, flag).
struct FitCase {
    const char* name;
    PixelSize client;
    PixelSize picture;
    PicturePlacement expected;
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, CentresWhereItFitsAndKeepsTheEdgeWhereItDoesNot) {
    EXPECT_EQ(FitPicture(GetParam().client, GetParam().picture), GetParam().expected);
}

// Each axis is centred as (client - picture) / 2 where the picture fits, else 0. For 400x300 and
// 100x50 that is 150 and 125. With 401x301 it is 301/2 and 251/2, which truncate to the same 150
// and 125. The flag is false only when the picture is larger both ways. A 1x1 picture sits at 199,
// 149. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Windows, Fit,
    ::testing::Values(FitCase{"Smaller", {400, 300}, {100, 50}, {150, 125, true}},
                      FitCase{"OddRemainderRoundsDown", {401, 301}, {100, 50}, {150, 125, true}},
                      FitCase{"WiderButLower", {400, 300}, {600, 100}, {0, 100, true}},
                      FitCase{"NarrowerButHigher", {400, 300}, {100, 500}, {150, 0, true}},
                      FitCase{"LargerBothWays", {400, 300}, {800, 600}, {0, 0, false}},
                      FitCase{"ExactlyTheWindow", {400, 300}, {400, 300}, {0, 0, true}},
                      FitCase{"EmptyPicture", {400, 300}, {1, 1}, {199, 149, true}}),
    [](const ::testing::TestParamInfo<FitCase>& param) { return param.param.name; });

TEST(PictureSaveName, AddsBmpUnlessTheNameEndsWithIt) {
    // ".bmp" is appended unless the name already ends in ".bmp" in any letter case. A bare ".bmp"
    // still gets one, and "bmp" with no dot is taken as a plain name.
    const std::pair<const char*, const char*> cases[] = {
        {"scan", "scan.bmp"}, {"scan.BMP", "scan.BMP"},       {"scan.bmp", "scan.bmp"},
        {".bmp", ".bmp.bmp"}, {"a.bmp.png", "a.bmp.png.bmp"}, {"x.Bmp", "x.Bmp"},
        {"bmp", "bmp.bmp"},
    };
    for (const auto& [chosen, written] : cases)
        EXPECT_EQ(PictureSaveName(chosen), written) << chosen;
}

// Each test gets its own temporary folder, a scripted shell and an empty picture. Editing builds
// the command object over them, with an optional import of a reader and a size.
class PictureEditingTest : public ::testing::Test {
protected:
    PictureEditing Editing(PictureImport import = {}) {
        return {picture, shell, std::move(import)};
    }

    fakes::TempFolder dir;
    fakes::ScriptedShell shell;
    Picture picture;
};

TEST_F(PictureEditingTest, LoadFindsTheFileWithoutRegardToCase) {
    // The file is stored as "Scan.BMP" but chosen as "scan.bmp", so the load must match names
    // regardless of case.
    WriteBytes(dir / "Scan.BMP", BitmapFile(Image(3, 2)));
    shell.fileChoices.push_back(Chosen(dir / "scan.bmp"));
    PictureEditing editing = Editing();
    EXPECT_TRUE(editing.Load());
    EXPECT_TRUE(editing.Changed());
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    ASSERT_EQ(shell.fileRequests.size(), 1u);
    EXPECT_FALSE(shell.fileRequests[0].saving);
    // All the pictures the loader reads are offered first, the bitmaps alone after them.
    EXPECT_EQ(shell.fileRequests[0].filter,
              "*.bmp;*.png;*.jpg;*.jpeg|*.bmp;*.png;*.jpg;*.jpeg|*.bmp|*.bmp||");
    EXPECT_EQ(shell.fileRequests[0].filterIndex, 1);
    // Exactly one wait pair brackets the load, and no message is shown.
    EXPECT_EQ(shell.events, (std::vector<std::string>{"wait+", "wait-"}));
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(PictureEditingTest, LoadOfAMissingFileSaysSoAndChangesNothing) {
    picture.TakeDib(EncodeDib(Image(2, 2)));
    ASSERT_TRUE(picture.InitDibData());
    const std::string before(picture.Dib());
    // A folder named like a bitmap must be refused just as a missing file is.
    std::filesystem::create_directory(dir / "folder.bmp");
    // Each round clears the messages and scripts a fresh choice, so each path is checked alone.
    for (const std::string& path : {dir / "gone.bmp", dir / "folder.bmp"}) {
        shell.messages.clear();
        shell.fileChoices.push_back(Chosen(path));
        PictureEditing editing = Editing();
        EXPECT_FALSE(editing.Load());
        EXPECT_FALSE(editing.Changed());
        EXPECT_EQ(picture.Dib(), before);
        ASSERT_EQ(shell.messages.size(), 1u);
        // The message is the text followed at once by the path, with no space between them.
        EXPECT_EQ(shell.messages[0].text, "File not found." + path);
    }
}

TEST_F(PictureEditingTest, LoadOfAFileThatIsNoPictureEmptiesItAndStillCountsAsAChange) {
    picture.TakeDib(EncodeDib(Image(2, 2)));
    ASSERT_TRUE(picture.InitDibData());
    WriteBytes(dir / "notes.bmp", "plain text, not a bitmap");
    shell.fileChoices.push_back(Chosen(dir / "notes.bmp"));
    // The GUI's reader knows no such image either.
    PictureEditing editing =
        Editing({[](const std::string&) { return std::optional<DecodedImage>(); }, {}});
    EXPECT_TRUE(editing.Load());
    EXPECT_TRUE(editing.Changed());
    // The old picture is gone and Changed is true, even though Load reported the failure in a
    // message.
    EXPECT_FALSE(picture.HasDib());
    EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{"Cannot load picture."});
}

TEST_F(PictureEditingTest, LoadTakesOtherImagesThroughTheReaderAsDibs) {
    WriteBytes(dir / "photo.png", "\x89PNG....");
    shell.fileChoices.push_back(Chosen(dir / "photo.png"));
    std::string readPath;
    // Records the path it is given and returns 300 colours. That is more than an 8-bit palette
    // holds, so the stored DIB must be 24-bit.
    PictureEditing editing = Editing({[&](const std::string& path) {
                                          readPath = path;
                                          return std::optional<DecodedImage>(Image(20, 20, 300));
                                      },
                                      {1920, 1080}});
    EXPECT_TRUE(editing.Load());
    EXPECT_EQ(readPath, dir / "photo.png");
    EXPECT_TRUE(editing.Changed());
    EXPECT_EQ(dib::BitCount(picture.Dib()), 24);
    EXPECT_EQ(picture.width, 20);
    // It saves as a bitmap like any other picture.
    shell.fileChoices.push_back(Chosen(dir / "photo"));
    EXPECT_TRUE(editing.SaveAs());
    Picture again;
    ASSERT_TRUE(again.LoadFromFile(dir / "photo.bmp", shell));
    // Only the prefix the size of the in-memory DIB is compared; the reloaded DIB may run longer.
    EXPECT_EQ(again.Dib().substr(0, picture.Dib().size()), picture.Dib());
}

TEST_F(PictureEditingTest, AHugePictureIsOfferedTheScreensSize) {
    struct Case {
        const char* name;
        MessageAnswer answer;
        int width;
    };
    // "Yes" stores the picture at the offered 100-pixel width, while "No" keeps its 401. Each
    // round rewrites the file and scripts one answer.
    for (const Case& c :
         {Case{"yes", MessageAnswer::Yes, 100}, Case{"no", MessageAnswer::No, 401}}) {
        SCOPED_TRACE(c.name);
        shell.messages.clear();
        shell.answers.push_back(c.answer);
        WriteBytes(dir / "wide.bmp", BitmapFile(Image(401, 2)));
        shell.fileChoices.push_back(Chosen(dir / "wide.bmp"));
        // No reader is needed for a bitmap; the size is the screen the picture is measured
        // against.
        PictureEditing editing = Editing({nullptr, {100, 80}});
        EXPECT_TRUE(editing.Load());
        ASSERT_EQ(shell.messages.size(), 1u);
        // With 100x80 the offer is 100 wide, and the height 2 shrinks to 1.
        EXPECT_EQ(shell.messages[0].text, "The picture is 401 x 2 pixels, far larger than the "
                                          "screen. Store it at 100 x 1 pixels?");
        EXPECT_EQ(picture.width, c.width);
    }
}

TEST_F(PictureEditingTest, SaveAsWritesTheNameWithBmpAndAsksBeforeReplacingAnother) {
    picture.TakeDib(EncodeDib(Image(2, 2)));
    ASSERT_TRUE(picture.InitDibData());
    PictureEditing editing = Editing();
    shell.fileChoices.push_back(Chosen(dir / "scan"));
    // The first save opens a save dialog offering only bitmaps and shows no message, since no
    // scan.bmp exists yet.
    EXPECT_TRUE(editing.SaveAs());
    EXPECT_EQ(ReadBytes(dir / "scan.bmp"), *dib::ToBitmapFileStrict(picture.Dib()));
    EXPECT_FALSE(std::filesystem::exists(dir / "scan"));
    // A successful save clears the changed flag.
    EXPECT_FALSE(editing.Changed());
    ASSERT_EQ(shell.fileRequests.size(), 1u);
    EXPECT_TRUE(shell.fileRequests[0].saving);
    EXPECT_EQ(shell.fileRequests[0].filter, "*.bmp|*.bmp||");

    // "scan" again: the file dialog knew nothing of scan.bmp, so the program asks.
    WriteBytes(dir / "scan.bmp", "keep me");
    shell.fileChoices.push_back(Chosen(dir / "scan"));
    shell.answers.push_back(MessageAnswer::No);
    // Answering No to the replace question makes SaveAs return false and leaves the existing bytes
    // untouched.
    EXPECT_FALSE(editing.SaveAs());
    EXPECT_EQ(ReadBytes(dir / "scan.bmp"), "keep me");
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text,
              dir / "scan.bmp" + " already exists.\nDo you want to replace it?");
}

TEST_F(PictureEditingTest, SaveAsIntoAFolderThatCannotBeWrittenSaysSo) {
    picture.TakeDib(EncodeDib(Image(2, 2)));
    ASSERT_TRUE(picture.InitDibData());
    // The folder does not exist, so writing fails and the user is told.
    shell.fileChoices.push_back(Chosen(dir / "no-such-folder/scan.bmp"));
    EXPECT_FALSE(Editing().SaveAs());
    EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{"Cannot save picture."});
}

// With no DIB, each query is false and each action returns at once: no file dialog opens and the
// flag stays clear.
TEST_F(PictureEditingTest, AnEmptyPictureOffersNothingButLoadAndPaste) {
    PictureEditing editing = Editing();
    EXPECT_FALSE(editing.CanCopy());
    EXPECT_FALSE(editing.CanSaveAs());
    EXPECT_FALSE(editing.CanDelete());
    EXPECT_FALSE(editing.CopyImage());
    EXPECT_FALSE(editing.SaveAs());
    editing.Delete();
    EXPECT_FALSE(editing.Changed());
    EXPECT_TRUE(shell.fileRequests.empty());
}

TEST_F(PictureEditingTest, DeleteEmptiesThePicture) {
    picture.TakeDib(EncodeDib(Image(2, 2)));
    ASSERT_TRUE(picture.InitDibData());
    PictureEditing editing = Editing();
    ASSERT_TRUE(editing.CanDelete());
    editing.Delete();
    // Delete drops the DIB and resets the size to 1 pixel, the same 1x1 the fit case for an empty
    // picture uses.
    EXPECT_FALSE(picture.HasDib());
    EXPECT_EQ(picture.width, 1);
    EXPECT_TRUE(editing.Changed());
}

TEST_F(PictureEditingTest, CopyThenPasteGivesTheSamePixels) {
    const DecodedImage original = Image(7, 3, 5);
    PictureEditing editing = Editing({nullptr, {1920, 1080}});
    // Pasting five colours fits a palette, so the picture is stored at 8 bits.
    ASSERT_TRUE(editing.Paste(original));
    EXPECT_TRUE(editing.Changed());
    EXPECT_EQ(dib::BitCount(picture.Dib()), 8);
    const std::optional<DecodedImage> copied = editing.CopyImage();
    ASSERT_TRUE(copied);
    // The copy returns exactly the pasted RGBA, so the 8-bit storage loses nothing for this image.
    EXPECT_EQ(copied->rgba, original.rgba);
    // Paste and CopyImage each bracket their work with one wait pair.
    EXPECT_EQ(shell.events, (std::vector<std::string>{"wait+", "wait-", "wait+", "wait-"}));
}

TEST_F(PictureEditingTest, APasteThatCannotBeHeldLeavesThePictureAsItWas) {
    picture.TakeDib(EncodeDib(Image(2, 2)));
    ASSERT_TRUE(picture.InitDibData());
    const std::string before(picture.Dib());
    PictureEditing editing = Editing();
    // The pixel buffer holds 3 bytes where 3x3 pixels need 36. Paste refuses it, leaving the old
    // DIB and the flag as they were and showing one message.
    EXPECT_FALSE(editing.Paste(DecodedImage{3, 3, {1, 2, 3}}));
    EXPECT_EQ(picture.Dib(), before);
    EXPECT_FALSE(editing.Changed());
    EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{"Picture is too large."});
}

} // namespace
} // namespace kvalitor
