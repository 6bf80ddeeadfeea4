/*
 * Checks DecodeDib against DIBs built with the TestDibs helpers. The parameterized cases cover
 * each pixel depth, compression and header form, and compare width, height and colours in top-down
 * row order. Colors flattens the decoded RGBA into 0xRRGGBB values and requires every alpha byte
 * to be 255. A second test lists inputs that must be refused.
 */
#include <gtest/gtest.h>

#include "TestDibs.h"
#include "core/model/DibDecoder.h"

using namespace kvalitor;
using namespace kvalitor::testdibs;

namespace {

using Pixels = std::vector<std::uint32_t>; // 0xRRGGBB, rows from the top

Pixels Colors(const DecodedImage& image) {
    Pixels out;
    // Stopping while i + 3 is still below the size drops a trailing partial pixel instead of
    // reading past the end. For example, rgba {255, 0, 0, 255} becomes 0xFF0000.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        EXPECT_EQ(image.rgba[i + 3], 255);
        out.push_back((std::uint32_t{image.rgba[i]} << 16) |
                      (std::uint32_t{image.rgba[i + 1]} << 8) | image.rgba[i + 2]);
    }
    return out;
}

// The name field doubles as the gtest case name through the lambda at the end of the
// instantiation, so each name must be unique and a valid identifier.
struct DecodeCase {
    const char* name;
    std::string dib;
    int width, height;
    Pixels pixels;
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

} // namespace

// DecodeDib returns an optional. If a case is refused, ASSERT stops it before the width and pixel
// checks read an empty value.
TEST_P(Decode, GivesRgbaRowsFromTheTop) {
    const DecodeCase& c = GetParam();
    auto image = DecodeDib(c.dib);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(Colors(*image), c.pixels);
}

const std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0;

// The cases cover bottom-up rows and top-down rows with a negative height, and 1-, 4- and 8-bit
// palettes. An index at or past the colour count decodes as black. They also cover 16-bit with and
// without masks, a 108-byte header, 32-bit with and without masks, RLE8, RLE4 and the core header.
INSTANTIATE_TEST_SUITE_P(
    Forms, Decode,
    ::testing::Values(
        DecodeCase{"Rgb24BottomUp", Rgb2x2(), 2, 2, {R, G, B, W}},
        DecodeCase{"Rgb24TopDown",
                   InfoDib({2, -2, 24, 0, 0, 0}, "",
                           std::string("\x00\x00\xFF\x00\xFF\x00\0\0"
                                       "\xFF\x00\x00\xFF\xFF\xFF\0\0",
                                       16)),
                   2,
                   2,
                   {R, G, B, W}},
        DecodeCase{"OneBit",
                   InfoDib({3, 1, 1, 0, 0, 0}, Quads({R, B}), std::string("\xA0\0\0\0", 4)),
                   3,
                   1,
                   {B, R, B}},
        DecodeCase{"FourBit",
                   InfoDib({3, 1, 4, 0, 0, 3}, Quads({K, G, W}), std::string("\x12\x00\0\0", 4)),
                   3,
                   1,
                   {G, W, K}},
        DecodeCase{"EightBitIndexBeyondTheTableIsBlack",
                   InfoDib({2, 1, 8, 0, 0, 2}, Quads({K, R}), std::string("\x01\x07\0\0", 4)),
                   2,
                   1,
                   {R, K}},
        // An index equal to the colour count is one past the table: black. The bytes after
        // the table (the pixels) would not read as black.
        DecodeCase{"EightBitIndexEqualToTheColourCountIsBlack",
                   InfoDib({2, 1, 8, 0, 0, 2}, Quads({R, G}), std::string("\x02\x01\xFF\xFF", 4)),
                   2,
                   1,
                   {K, G}},
        DecodeCase{"FourBitIndexEqualToTheColourCountIsBlack",
                   InfoDib({2, 1, 4, 0, 0, 2}, Quads({R, G}), std::string("\x21\xFF\xFF\xFF", 4)),
                   2,
                   1,
                   {K, G}},
        DecodeCase{"OneBitIndexEqualToTheColourCountIsBlack",
                   InfoDib({2, 1, 1, 0, 0, 1}, Quads({W}), std::string("\x40\xFF\xFF\xFF", 4)),
                   2,
                   1,
                   {W, K}},
        DecodeCase{"SixteenBit555",
                   InfoDib({2, 1, 16, 0, 0, 0}, "", std::string("\x00\x7C\x1F\x00", 4)),
                   2,
                   1,
                   {R, B}},
        DecodeCase{"SixteenBit565Masks",
                   InfoDib({2, 1, 16, 3, 0, 0}, Masks(0xF800, 0x07E0, 0x001F),
                           std::string("\xE0\x07\x00\xF8", 4)),
                   2,
                   1,
                   {G, R}},
        DecodeCase{"SixteenBit565InA108ByteHeader",
                   V4Dib({2, 1, 16, 3, 0, 0}, 0xF800, 0x07E0, 0x001F, "",
                         std::string("\x1F\x00\x00\xF8", 4)),
                   2,
                   1,
                   {B, R}},
        DecodeCase{
            "ThirtyTwoBit",
            InfoDib({2, 1, 32, 0, 0, 0}, "", std::string("\xFF\x00\x00\x00\x00\xFF\x00\x00", 8)),
            2,
            1,
            {B, G}},
        DecodeCase{"ThirtyTwoBitMasks",
                   InfoDib({1, 1, 32, 3, 0, 0}, Masks(0xFF, 0xFF00, 0xFF0000),
                           std::string("\xFF\x00\x00\x00", 4)),
                   1,
                   1,
                   {R}},
        DecodeCase{"Rle8",
                   // row 0: two of index 1, then absolute 1 2 1; end of line; row 1: delta
                   // skips to x 4, one of index 2; end of bitmap
                   InfoDib({5, 2, 8, 1, 0, 3}, Quads({K, R, G}),
                           std::string("\x02\x01\x00\x03\x01\x02\x01\x00\x00\x00"
                                       "\x00\x02\x04\x00\x01\x02\x00\x01",
                                       18)),
                   5,
                   2,
                   {K, K, K, K, G, R, R, R, G, R}},
        DecodeCase{
            "Rle4",
            InfoDib({4, 1, 4, 2, 0, 3}, Quads({K, R, G}), std::string("\x03\x12\x00\x01", 4)),
            4,
            1,
            {R, G, R, K}},
        DecodeCase{"CoreHeader",
                   CoreDib(2, 1, 4,
                           std::string("\x00\x00\xFF\xFF\x00\x00", 6) + std::string(42, '\0'),
                           std::string("\x01\x00\x00\x00", 4)),
                   2,
                   1,
                   {R, B}}),
    [](const auto& row) { return std::string(row.param.name); });

// The inputs to refuse are: empty input, 11 bytes too short for a header, zero or negative width,
// zero height, and pixel rows cut short. They also include an unknown depth or compression,
// run-length data with top-down rows, and sizes far larger than the pixel bytes given.
TEST(DecodeDib, RefusesWhatCannotBeShown) {
    const std::string cases[] = {
        "",
        std::string(11, '\0'),
        InfoDib({0, 1, 24, 0, 0, 0}, "", std::string(4, '\0')),
        InfoDib({-1, 1, 24, 0, 0, 0}, "", std::string(4, '\0')),
        InfoDib({1, 0, 24, 0, 0, 0}, "", ""),
        InfoDib({2, 2, 24, 0, 0, 0}, "", std::string(8, '\0')),         // rows cut short
        InfoDib({1, 1, 2, 0, 0, 0}, "", std::string(4, '\0')),          // no such depth
        InfoDib({1, 1, 24, 7, 0, 0}, "", std::string(4, '\0')),         // no such compression
        InfoDib({1, -1, 8, 1, 0, 0}, Quads({K}), std::string(2, '\0')), // top-down runs
        InfoDib({100000, 100000, 1, 0, 0, 0}, Quads({K, W}), std::string(64, '\0')),
        InfoDib({60000, 60000, 8, 1, 0, 0}, Quads({K}), std::string("\x00\x01", 2)),
    };
    // Streaming the size identifies which case was wrongly accepted.
    for (const std::string& d : cases)
        EXPECT_FALSE(DecodeDib(d).has_value()) << d.size();
}
