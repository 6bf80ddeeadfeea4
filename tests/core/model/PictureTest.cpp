/*
 * Checks the DIB arithmetic helpers, the Picture that holds a DIB, and how device bitmaps become
 * DIBs. Test DIBs built by the TestDibs helpers go in two ways: straight through TakeDib followed
 * by InitDibData, or as bitmap files through LoadFromFile and LoadFromBytes. Every failure is seen
 * as the messages a ScriptedShell records. The file tests write real files into a TestFolder,
 * including a sparse file and a named pipe. Several tests save a picture and load it again to
 * check that the pixels MakeBitmap shows survive the round trip.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TestDibs.h"
#include "core/format/FileIo.h"
#include "core/model/Dib.h"
#include "core/model/Picture.h"
#include "fakes/ScriptedShell.h"

using namespace kvalitor;
using namespace kvalitor::testdibs;

// Each row gives a DIB and what its header form makes of it: colour count, table bytes, image
// bytes, width and height. Uncompressed rows are padded to four bytes. So 3 pixels at 8 bits make
// 4 bytes a row and 8 for two rows, while 33 pixels at 1 bit make 5 bytes padded to 8, or 16 for
// two rows. A table entry is four bytes in the 40-byte form (256 colours, 1024 bytes) and three in
// the core form (16 colours, 48 bytes).
TEST(DibArithmetic, FollowsTheHeaderForm) {
    struct Case {
        const char* name;
        std::string dib;
        int colors;
        std::size_t table;
        std::uint64_t image;
        int width, height;
    };
    const Case cases[] = {
        {"8 bits, all colours", InfoDib({3, 2, 8, 0, 0, 0}, "", ""), 256, 1024, 8, 3, 2},
        {"8 bits, 5 used", InfoDib({3, 2, 8, 0, 0, 5}, "", ""), 5, 20, 8, 3, 2},
        {"used, low 16 bits", InfoDib({3, 2, 8, 0, 0, 0x10003}, "", ""), 3, 12, 8, 3, 2},
        {"1 bit", InfoDib({33, 2, 1, 0, 0, 0}, "", ""), 2, 8, 16, 33, 2},
        {"4 bits", InfoDib({1, 1, 4, 0, 0, 0}, "", ""), 16, 64, 4, 1, 1},
        {"24 bits", InfoDib({3, 2, 24, 0, 0, 0}, "", ""), 0, 0, 24, 3, 2},
        {"RLE8 takes its field", InfoDib({300, 200, 8, 1, 1234, 0}, "", ""), 256, 1024, 1234, 300,
         200},
        {"RLE4 takes its field", InfoDib({300, 200, 4, 2, 99, 0}, "", ""), 16, 64, 99, 300, 200},
        {"bit fields carry their masks", InfoDib({2, 2, 16, 3, 0, 0}, "", ""), 0, 12, 8, 2, 2},
        {"108-byte header holds its masks",
         V4Dib({1, 1, 16, 3, 0, 0}, 0xF800, 0x07E0, 0x001F, "", std::string(4, '\0')), 0, 0, 4, 1,
         1},
        {"core 4 bits", CoreDib(5, 3, 4, "", ""), 16, 48, 12, 5, 3},
        {"core 24 bits", CoreDib(2, 2, 24, "", ""), 0, 0, 16, 2, 2},
    };
    // Run-length rows take their image size from the header field. Bit fields put 12 bytes of
    // masks where a table would be. For a colour count of 0x10003 used, only the low 16 bits
    // count, giving 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dib::NumColors(c.dib), c.colors);
        EXPECT_EQ(dib::ColorTableSize(c.dib), c.table);
        EXPECT_EQ(dib::ImageSize(c.dib), c.image);
        EXPECT_EQ(dib::Width(c.dib), c.width);
        EXPECT_EQ(dib::Height(c.dib), c.height);
        // In every case the pixels start right after the header and whatever table or masks follow
        // it.
        EXPECT_EQ(dib::PixelOffset(c.dib), dib::HeaderSize(c.dib) + c.table);
    }
}

// A 16-bit 5-6-5 picture whose masks lie inside a 108-byte header: nothing follows the header
// before the pixels, and the bitmap file written carries the masks behind a 40-byte header.
TEST(DibArithmetic, ANewerHeaderKeepsItsMasksInside) {
    const std::string red("\x00\xF8\0\0", 4);
    const std::string v4 = V4Dib({1, 1, 16, 3, 0, 0}, 0xF800, 0x07E0, 0x001F, "", red);
    // The masks lie inside the 108-byte header, so the table offset and the pixel offset are both
    // 108 and no table bytes follow.
    EXPECT_EQ(dib::ColorTableOffset(v4), 108u);
    EXPECT_EQ(dib::ColorTableSize(v4), 0u);
    EXPECT_EQ(dib::PixelOffset(v4), 108u);
    EXPECT_TRUE(dib::IsComplete(v4));

    std::string masks;
    PutU32(masks, 0xF800);
    PutU32(masks, 0x07E0);
    PutU32(masks, 0x001F);
    // The written file uses a 40-byte header with the three masks after it. It fills in the image
    // size as 4, which is one row of 2 bytes padded to 4. Its pixel offset is 14 + 40 + 12.
    EXPECT_EQ(dib::ToBitmapFile(v4),
              BmpFile(InfoDib({1, 1, 16, 3, 4, 0}, masks, red), 14 + 40 + 12));

    fakes::ScriptedShell shell;
    Picture p;
    p.TakeDib(v4);
    p.InitDibData(shell);
    ASSERT_TRUE(p.HasDib());
    EXPECT_TRUE(shell.messages.empty());
    // The single pixel holds the whole red mask, so it decodes as full red with full alpha.
    const auto image = p.MakeBitmap();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255}));
}

// Maximum width and height at 65535 bits a pixel give an image size beyond 64 bits. It saturates
// at UINT64_MAX instead of wrapping, and such a DIB is neither complete nor written as a file.
TEST(DibArithmetic, HugeSizesDoNotOverflow) {
    const std::string d = InfoDib({0x7FFFFFFF, 0x7FFFFFFF, 0xFFFF, 0, 0, 0}, "", "");
    EXPECT_EQ(dib::ImageSize(d), UINT64_MAX);
    EXPECT_FALSE(dib::IsComplete(d));
    EXPECT_FALSE(dib::ToBitmapFile(d).has_value());
}

// A 2-pixel, 1-bit DIB with a two-entry table. InitDibData reads the size from the header and
// builds a palette whose entries take the table colours in order.
TEST(Picture, InitBuildsThePaletteFromTheColourTable) {
    fakes::ScriptedShell shell;
    Picture p;
    p.TakeDib(InfoDib({2, 1, 1, 0, 0, 0}, Quads({0x112233, 0xA0B0C0}), std::string(4, '\0')));
    p.InitDibData(shell);
    ASSERT_TRUE(p.HasDib());
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 1);
    ASSERT_TRUE(p.Palette().has_value());
    EXPECT_EQ(p.Palette()->version, 0x300);
    ASSERT_EQ(p.Palette()->entries.size(), 2u);
    EXPECT_EQ(p.Palette()->entries[1].red, 0xA0);
    EXPECT_EQ(p.Palette()->entries[1].green, 0xB0);
    EXPECT_EQ(p.Palette()->entries[1].blue, 0xC0);
    EXPECT_TRUE(shell.messages.empty());

    // A DIB with no colour table leaves no palette. Clear drops the DIB and puts the size back to
    // 1 by 1.
    p.TakeDib(Rgb2x2());
    p.InitDibData(shell);
    EXPECT_FALSE(p.Palette().has_value());
    p.Clear();
    EXPECT_FALSE(p.HasDib());
    EXPECT_EQ(p.width, 1);
    EXPECT_EQ(p.height, 1);
}

// A copy holds the same bytes, not a copy of them; whatever then changes one picture (a new
// DIB, a dropped one, Clear, a palette built again) leaves the other as it was.
TEST(Picture, ACopySharesTheBytesUntilOneChanges) {
    const std::string indexed =
        InfoDib({2, 1, 1, 0, 0, 0}, Quads({0x112233, 0xA0B0C0}), std::string(4, '\0'));
    struct Case {
        const char* name;
        void (*change)(Picture&);
    };
    const Case cases[] = {
        {"a new DIB",
         [](Picture& p) {
             p.TakeDib(Rgb2x2());
             p.InitDibData();
         }},
        {"a DIB that is dropped",
         [](Picture& p) {
             // Three bytes are too short for any header, so InitDibData drops this DIB.
             p.TakeDib(std::string(3, '\0'));
             p.InitDibData();
         }},
        {"no DIB", [](Picture& p) { p.TakeDib(std::nullopt); }},
        {"Clear", [](Picture& p) { p.Clear(); }},
        {"the palette built again", [](Picture& p) { p.InitDibData(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture original;
        original.TakeDib(indexed);
        ASSERT_TRUE(original.InitDibData());
        // The addresses of the original's bytes and palette are kept to show later that changing
        // the copy moved neither.
        const char* bytes = original.Dib().data();
        const CPalette* palette = &*original.Palette();

        // The copy constructor and copy assignment both share the original's bytes, seen as the
        // same data pointer.
        Picture copy(original);
        EXPECT_EQ(copy.Dib().data(), bytes);
        Picture assigned;
        assigned = original;
        EXPECT_EQ(assigned.Dib().data(), bytes);

        // Each case changes only the copy. The original must keep its bytes at the same address,
        // the same palette object with the same values, and its width. The assigned picture must
        // still hold the indexed DIB.
        c.change(copy);
        EXPECT_EQ(original.Dib().data(), bytes);
        EXPECT_EQ(original.Dib(), indexed);
        EXPECT_EQ(&*original.Palette(), palette);
        ASSERT_EQ(original.Palette()->entries.size(), 2u);
        EXPECT_EQ(original.Palette()->entries[1].red, 0xA0);
        EXPECT_EQ(original.width, 2);
        EXPECT_EQ(assigned.Dib(), indexed);
    }
}

// InitDibData refuses each of these. They are a negative width and a negative height held
// directly. Next come pixel rows one byte short: 2 pixels of 24 bits pad to 8 bytes a row, 16 for
// two rows, but only 15 are given. Then a 256-entry table with three entries given, too few bytes
// for a header, and a header declaring a size smaller than any form.
TEST(Picture, AnUnusableDibIsDroppedAsTooLarge) {
    const std::string cases[] = {
        InfoDib({-2, 2, 24, 0, 0, 0}, "", std::string(16, '\0')),
        InfoDib({2, -2, 24, 0, 0, 0}, "", std::string(16, '\0')),
        InfoDib({2, 2, 24, 0, 0, 0}, "", std::string(15, '\0')), // pixel rows cut short
        InfoDib({2, 2, 8, 0, 0, 0}, Quads({1, 2, 3}), ""),       // colour table cut short
        std::string(3, '\0'),
        std::string("\x08\x00\x00\x00\x01\x00\x01\x00", 8), // header smaller than any header
    };
    for (const std::string& d : cases) {
        fakes::ScriptedShell shell;
        Picture p;
        p.TakeDib(d);
        p.InitDibData(shell);
        // Each refused DIB is dropped with exactly one information message, and the width goes
        // back to 1.
        EXPECT_FALSE(p.HasDib());
        EXPECT_EQ(p.width, 1);
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_EQ(shell.messages[0].text, "Picture is too large.");
        EXPECT_EQ(shell.messages[0].icon, MessageIcon::Information);
    }
}

namespace {

// Gives each file test a TestFolder for its files and a ScriptedShell that records the messages
// shown.
class PictureFiles : public ::testing::Test, protected TestFolder {
protected:
    fakes::ScriptedShell shell;
};

} // namespace

// A 2-pixel DIB at 4 bits with two colours used. Saved, it makes 14 bytes of file header, 40 of
// header, 8 of table, and one row of 1 byte padded to 4.
TEST_F(PictureFiles, SavesAndLoadsABitmapFile) {
    Picture p;
    p.TakeDib(
        InfoDib({2, 1, 4, 0, 0, 2}, Quads({0xFF0000, 0x0000FF}), std::string("\x01\0\0\0", 4)));
    p.InitDibData(shell);
    ASSERT_TRUE(p.SaveToFile(PathOf("a.bmp"), shell));
    const std::string file = *fileio::ReadWholeFile(PathOf("a.bmp"));
    ASSERT_EQ(file.size(), 14u + 40 + 8 + 4);
    EXPECT_EQ(file.substr(0, 2), "BM");
    // The file header holds the file size at offset 2, zero at offset 6 and the pixel offset at
    // offset 10.
    EXPECT_EQ(dib::ReadU32(file, 2), file.size());
    EXPECT_EQ(dib::ReadU32(file, 6), 0u);
    EXPECT_EQ(dib::ReadU32(file, 10), 14u + 40 + 8);
    EXPECT_EQ(dib::ReadU32(file, 14 + 20), 4u); // the image size is written into the header

    // Loading the file back gives the same size and the same decoded pixels, with no message from
    // either the save or the load.
    Picture q;
    ASSERT_TRUE(q.LoadFromFile(PathOf("a.bmp"), shell));
    EXPECT_EQ(q.width, 2);
    EXPECT_EQ(q.height, 1);
    EXPECT_EQ(q.MakeBitmap()->rgba, p.MakeBitmap()->rgba);
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(PictureFiles, LoadFailuresAndTheirMessages) {
    fileio::WriteFileAtomic(PathOf("text.bmp"), "this is no bitmap at all");
    fileio::WriteFileAtomic(PathOf("short.bmp"), "BM12");
    // A file cut 20 bytes into its 40-byte header. It is first taken as too large, then as not
    // loadable, giving two messages.
    fileio::WriteFileAtomic(PathOf("cut.bmp"), BmpFile(Rgb2x2(), 54).substr(0, 14 + 20));
    // A terabyte that takes no room, and a pipe nobody writes to: neither is ever read.
    std::ofstream(PathOf("huge.bmp")).close();
    // resize_file makes a sparse file of 1 << 40 bytes, which is refused on its size alone with
    // one message.
    std::filesystem::resize_file(PathOf("huge.bmp"), std::uintmax_t{1} << 40);
    // mkfifo makes a named pipe in the folder. The test only finishes if the load does not wait on
    // it.
    ASSERT_EQ(::mkfifo(PathOf("x.bmp").c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::vector<std::string> messages;
    } cases[] = {
        {PathOf("missing.bmp"), {}},
        {PathOf("text.bmp"), {"Cannot load picture."}},
        {PathOf("short.bmp"), {"Cannot load picture."}},
        {PathOf("cut.bmp"), {"Picture is too large.", "Cannot load picture."}},
        {PathOf("huge.bmp"), {"Picture is too large."}},
        {PathOf("x.bmp"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        shell.messages.clear();
        Picture p;
        p.TakeDib(Rgb2x2());
        // Each case starts from a picture holding Rgb2x2, and every load fails.
        EXPECT_FALSE(p.LoadFromFile(c.path, shell));
        // MessageTexts keeps the order shown, so the count and the order of messages are both
        // checked.
        EXPECT_EQ(shell.MessageTexts(), c.messages);
        EXPECT_EQ(p.HasDib(), c.messages.empty()); // a file never opened leaves the picture
    }
}

// A file whose rows run from the top is held as the bottom-up DIB an exam stores; a run-length
// encoded file cannot run from the top, and a file whose rows are cut short stays refused.
TEST_F(PictureFiles, ATopDownFileLoadsBottomUp) {
    // Two rows of two 24-bit pixels given from the top. Each row is 6 bytes padded to 8, 16 bytes
    // in all.
    const std::string topRows("\x00\x00\xFF\x00\xFF\x00\0\0"  // red, green
                              "\xFF\x00\x00\xFF\xFF\xFF\0\0", // blue, white
                              16);
    // The height of -2 marks the rows as running from the top.
    fileio::WriteFileAtomic(PathOf("top.bmp"),
                            BmpFile(InfoDib({2, -2, 24, 0, 0, 0}, "", topRows), 54));
    Picture p;
    ASSERT_TRUE(p.LoadFromFile(PathOf("top.bmp"), shell));
    EXPECT_TRUE(shell.messages.empty());
    // The held DIB has height +2 and its rows reversed. So its pixel bytes from offset 40 equal
    // those of Rgb2x2, and it shows the same pixels.
    EXPECT_EQ(dib::Height(p.Dib()), 2);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(p.Dib().substr(40, 16), std::string_view(Rgb2x2()).substr(40, 16));
    Picture expected;
    expected.TakeDib(Rgb2x2());
    EXPECT_EQ(p.MakeBitmap()->rgba, expected.MakeBitmap()->rgba);

    // An RLE8 file with a negative height.
    fileio::WriteFileAtomic(
        PathOf("runs.bmp"),
        BmpFile(InfoDib({1, -1, 8, 1, 2, 1}, Quads({0xFF0000}), std::string("\x01\x00", 2)),
                14 + 40 + 4));
    // The same top-down file, but with 1 pixel byte of the 16 needed.
    fileio::WriteFileAtomic(PathOf("cut.bmp"),
                            BmpFile(InfoDib({2, -2, 24, 0, 0, 0}, "", topRows.substr(0, 1)), 54));
    for (const char* name : {"runs.bmp", "cut.bmp"}) {
        SCOPED_TRACE(name);
        shell.messages.clear();
        Picture q;
        EXPECT_FALSE(q.LoadFromFile(PathOf(name), shell));
        // Both are refused with the two messages the cut header gave above.
        EXPECT_EQ(shell.MessageTexts(),
                  (std::vector<std::string>{"Picture is too large.", "Cannot load picture."}));
    }
}

// Many tools leave the image size of a run-length file 0; the picture written (to the exam or
// by Save As) must still carry every run that was shown.
TEST_F(PictureFiles, ARunLengthFileWithoutItsImageSizeKeepsItsRuns) {
    // Run-length data for two rows of two pixels, written into the file with an image size of 0.
    const std::string runs("\x02\x01\x00\x00\x02\x02\x00\x01", 8); // R R / G G
    fileio::WriteFileAtomic(
        PathOf("runs.bmp"),
        BmpFile(InfoDib({2, 2, 8, 1, 0, 3}, Quads({0, 0xFF0000, 0x00FF00}), runs), 14 + 40 + 12));
    Picture p;
    ASSERT_TRUE(p.LoadFromFile(PathOf("runs.bmp"), shell));
    // On load the image size is set to the length of the run data, 8, so a later save writes every
    // run.
    EXPECT_EQ(dib::ImageSize(p.Dib()), runs.size());
    ASSERT_TRUE(p.SaveToFile(PathOf("saved.bmp"), shell));
    Picture q;
    ASSERT_TRUE(q.LoadFromFile(PathOf("saved.bmp"), shell));
    // Decoded rows run from the top: the green row, encoded second, comes first, then the red one.
    // Each pixel is RGBA with full alpha.
    const std::vector<std::uint8_t> shown{0,   255, 0, 255, 0,   255, 0, 255,
                                          255, 0,   0, 255, 255, 0,   0, 255};
    EXPECT_EQ(p.MakeBitmap()->rgba, shown);
    EXPECT_EQ(q.MakeBitmap()->rgba, shown);
    EXPECT_TRUE(shell.messages.empty());
}

// A picture shows the same pixels after it is written as a bitmap file and loaded again, also
// when a run reaches past its image size into the zeros that follow a held picture (a fuzzed
// file), and when the image size is 0 (runs up to the end of the bytes).
TEST_F(PictureFiles, LooksTheSameAfterSaveAndLoad) {
    // KVALITOR_FIXTURES names the fixture folder. Without it, the path is taken relative to the
    // working directory.
    const char* root = std::getenv("KVALITOR_FIXTURES");
    const std::optional<std::string> fuzzed = fileio::ReadWholeFile(
        std::string(root ? root : "tests/fixtures") + "/pictures/rle8-changes-after-save.bmp");
    ASSERT_TRUE(fuzzed.has_value());
    // absolute 1 2 1 2, then an absolute run of 6 that the bytes cut short
    const std::string overlong("\x00\x04\x01\x02\x01\x02\x00\x06", 8);
    const std::string zeroField("\x00\x03\x01\x02\x01\x00\x00\x01", 8);
    const struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"fuzzed run-length file", *fuzzed},
        {"run past the image size",
         BmpFile(InfoDib({4, 1, 8, 1, 6, 3}, Quads({0, 0xFF0000, 0x00FF00}), overlong),
                 14 + 40 + 12)},
        {"image size 0 in the held picture",
         BmpFile(InfoDib({3, 1, 8, 1, 0, 3}, Quads({0, 0xFF0000, 0x00FF00}), zeroField),
                 14 + 40 + 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p;
        ASSERT_TRUE(p.LoadFromBytes(c.file, shell));
        const std::optional<DecodedImage> shown = p.MakeBitmap();
        ASSERT_TRUE(shown.has_value());
        std::string dibHeld(p.Dib());
        // Two rounds of writing the held DIB as a bitmap file and loading it back. Each round must
        // show what the first load showed.
        for (int round = 0; round < 2; ++round) {
            const std::optional<std::string> saved = dib::ToBitmapFile(dibHeld);
            ASSERT_TRUE(saved.has_value());
            Picture again;
            ASSERT_TRUE(again.LoadFromBytes(*saved, shell));
            EXPECT_EQ(again.MakeBitmap()->rgba, shown->rgba) << "round " << round;
            dibHeld = std::string(again.Dib());
        }
        // The picture as the exam holds it, its image size 0 as other writers leave it.
        Picture held;
        // For RLE8 the image size at byte 20 of the header is set to 0. Other compressions are
        // kept as loaded.
        std::string zeroed(p.Dib());
        if (dib::Compression(zeroed) == dib::BiRle8)
            dib::PutU32(zeroed, 20, 0);
        held.TakeDib(zeroed);
        ASSERT_TRUE(held.InitDibData());
        const std::optional<DecodedImage> heldShown = held.MakeBitmap();
        Picture reloaded;
        // Writing that zeroed DIB as a file and loading it must show what the held picture shows.
        ASSERT_TRUE(reloaded.LoadFromBytes(*dib::ToBitmapFile(zeroed), shell));
        EXPECT_EQ(reloaded.MakeBitmap()->rgba, heldShown->rgba);
    }
    EXPECT_TRUE(shell.messages.empty());
}

// A core-form DIB and a picture with no DIB both fail to save with one message, and neither leaves
// a file.
TEST_F(PictureFiles, OnlyTheFortyByteFormIsSaved) {
    Picture core;
    core.TakeDib(CoreDib(1, 1, 24, "", std::string(4, '\0')));
    core.InitDibData(shell);
    ASSERT_TRUE(core.HasDib());
    Picture empty;
    for (const Picture* p : {&core, &empty}) {
        shell.messages.clear();
        EXPECT_FALSE(p->SaveToFile(PathOf("x.bmp"), shell));
        EXPECT_EQ(shell.MessageTexts(), std::vector<std::string>{"Cannot save picture."});
    }
    EXPECT_FALSE(std::filesystem::exists(PathOf("x.bmp")));

    Picture good;
    good.TakeDib(Rgb2x2());
    shell.messages.clear();
    // A path into a folder that does not exist fails to save, and no message is recorded.
    EXPECT_FALSE(good.SaveToFile(PathOf("no-folder/x.bmp"), shell));
    EXPECT_TRUE(shell.messages.empty());
}

// Device bitmaps of 16 and 32 bits become 24-bit DIBs with no table. Those of 1, 4 and 8 bits keep
// their depth, with a table of 2, 16 or 256 four-byte entries. Each result is complete and is
// exactly header, table and computed image size long.
TEST(DeviceBitmap, DepthFollowsPlanesTimesBits) {
    struct Case {
        std::uint16_t bits;
        int dibBits;
        std::size_t table;
    } cases[] = {{1, 1, 8}, {4, 4, 64}, {8, 8, 1024}, {16, 24, 0}, {24, 24, 0}, {32, 24, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Picture::DeviceBitmap bm;
        bm.width = 3;
        bm.height = 2;
        bm.bitsPixel = c.bits;
        bm.bits.assign(64, '\x55');
        auto made = Picture::DibFromBitmap(bm);
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(dib::HeaderSize(*made), 40u);
        EXPECT_EQ(dib::BitCount(*made), c.dibBits);
        EXPECT_EQ(dib::Planes(*made), 1);
        EXPECT_EQ(dib::Compression(*made), 0u);
        EXPECT_EQ(dib::ColorTableSize(*made), c.table);
        EXPECT_TRUE(dib::IsComplete(*made));
        EXPECT_EQ(made->size(), 40 + c.table + dib::ComputedImageSize(*made));
    }
}

// Several planes: planes x bits is the depth of each pixel, whose bits the record holds
// together, row after row, as the byte count of the old layout reckons them.
TEST(DeviceBitmap, PlanarBitmapsBecomeTheDepthOfTheirPlanesTogether) {
    // Each case gives rows from the top, widthBytes bytes apiece, and the DIB rows expected from
    // the bottom, padded to four bytes. Planes times bits sets the DIB depth: 4 planes of 1 bit
    // make 4 bits, and 3 planes of 8 make 24.
    struct Case {
        const char* name;
        std::uint16_t planes, bits;
        std::int32_t width, widthBytes;
        std::string rows; // from the top
        int dibBits;
        std::string pixels; // the DIB's rows, from the bottom
    } cases[] = {
        // Colour indexes 10 5 over 3 12.
        {"4 planes x 1 bit", 4, 1, 2, 2, std::string("\xA5\x00\x3C\x00", 4), 4,
         std::string("\x3C\0\0\0\xA5\0\0\0", 8)},
        {"2 planes x 1 bit", 2, 1, 2, 2, std::string("\x12\x00\x21\x00", 4), 4,
         std::string("\x21\0\0\0\x12\0\0\0", 8)},
        {"1 plane x 2 bits", 1, 2, 2, 2, std::string("\x12\x00\x33\x00", 4), 4,
         std::string("\x33\0\0\0\x12\0\0\0", 8)},
        {"8 planes x 1 bit", 8, 1, 1, 2, std::string("\xA5\x00\x5A\x00", 4), 8,
         std::string("\x5A\0\0\0\xA5\0\0\0", 8)},
        {"2 planes x 4 bits", 2, 4, 1, 2, std::string("\x07\x00\x70\x00", 4), 8,
         std::string("\x70\0\0\0\x07\0\0\0", 8)},
        {"3 planes x 8 bits", 3, 8, 1, 4, std::string("\x10\x20\x30\x00\x01\x02\x03\x00", 8), 24,
         std::string("\x01\x02\x03\0\x10\x20\x30\0", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture::DeviceBitmap bm;
        bm.width = c.width;
        bm.height = 2;
        bm.widthBytes = c.widthBytes;
        bm.planes = c.planes;
        bm.bitsPixel = c.bits;
        bm.bits = c.rows;
        auto made = Picture::DibFromBitmap(bm);
        ASSERT_TRUE(made.has_value());
        EXPECT_EQ(dib::BitCount(*made), c.dibBits);
        EXPECT_EQ(dib::Planes(*made), 1);
        const std::size_t table = dib::ColorTableSize(*made);
        // The pixels follow the 40-byte header and any table, so both rows are compared whole.
        EXPECT_EQ(made->substr(40 + table), c.pixels);
    }
    // No depth at all, or more than any pixel holds (the last two overflow a 32-bit product).
    for (auto [planes, bits] : {std::pair<std::uint16_t, std::uint16_t>{0, 1},
                                {1, 0},
                                {3, 16},
                                {38539, 57245},
                                {65535, 65535}}) {
        Picture::DeviceBitmap bm;
        bm.width = 2;
        bm.height = 2;
        bm.planes = planes;
        bm.bitsPixel = bits;
        bm.bits.assign(64, '\0');
        // DibFromBitmap gives no DIB for any of these pairs, so a wrapped product never becomes a
        // depth.
        EXPECT_FALSE(Picture::DibFromBitmap(bm).has_value()) << planes << "x" << bits;
    }
}

// A 16-bit pixel is read as 5-5-5, and a 32-bit one keeps only its first three bytes. Either way
// the DIB stores the pixel as three bytes in blue, green, red order right after the 40-byte
// header.
TEST(DeviceBitmap, SixteenAndThirtyTwoBitPixelsBecomeTwentyFourBit) {
    Picture::DeviceBitmap bm;
    bm.width = 1;
    bm.height = 1;
    bm.bitsPixel = 16;
    bm.bits = std::string("\x00\x7C", 2); // 5-5-5 red
    auto made = Picture::DibFromBitmap(bm);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->substr(40, 3), std::string("\x00\x00\xFF", 3));

    bm.bitsPixel = 32;
    bm.bits = std::string("\x10\x20\x30\x00", 4);
    made = Picture::DibFromBitmap(bm);
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->substr(40, 3), "\x10\x20\x30");
}
