// Pixels from elsewhere become the packed DIB a picture stores; huge pictures are offered a
// smaller size that fits the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/model/Dib.h"
#include "core/model/DibEncoder.h"
#include "core/model/Picture.h"

namespace kvalitor {
namespace {

// An opaque image whose pixel i has colour (i % colours) spread over red, green and blue.
DecodedImage Colours(int width, int height, int colours) {
    // The rgba vector starts empty and grows by four bytes per pixel. Red is the low byte of c,
    // green the high byte, blue is c*7 cut to 8 bits, and alpha is 255. Red and green together
    // keep every c below 65536 distinct. For 3 x 2 with 5 colours, c runs 0,1,2,3,4,0, so the
    // image holds exactly five colours.
    DecodedImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        const int c = i % colours;
        image.rgba.insert(image.rgba.end(),
                          {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8),
                           static_cast<std::uint8_t>(c * 7), 255});
    }
    return image;
}

// bits is the bit count the encoder is expected to choose, and tableEntries is the expected number
// of colour table entries, 0 for true colour.
struct DepthCase {
    const char* name;
    int width;
    int height;
    int colours;
    int bits;
    int tableEntries;
};

class EncodeDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(EncodeDepth, PicksTheDepthAndDecodesToTheSamePixels) {
    const DepthCase c = GetParam();
    const DecodedImage image = Colours(c.width, c.height, c.colours);
    const std::optional<std::string> dibBytes = EncodeDib(image);
    ASSERT_TRUE(dibBytes);
    const std::string_view d = *dibBytes;
    // 40 is the size of the plain info header, so the colour table starts right after it.
    EXPECT_EQ(dib::HeaderSize(d), 40u);
    EXPECT_EQ(dib::BitCount(d), c.bits);
    EXPECT_EQ(dib::Width(d), c.width);
    EXPECT_EQ(dib::Height(d), c.height); // bottom-up
    EXPECT_EQ(dib::NumColors(d), c.bits == 8 ? c.tableEntries : 0);
    // Offset 20 in the info header holds the stored image size, which must agree with the size
    // computed from width, height and depth.
    EXPECT_EQ(dib::ReadU32(d, 20), dib::ComputedImageSize(d));
    EXPECT_TRUE(dib::IsComplete(d));
    // For OddWidthPadsRows, each row of 3 bytes is padded to 4, which gives 8 pixel bytes, plus a
    // 20-byte table, so the DIB is 68 bytes.
    EXPECT_EQ(d.size(), 40 + c.tableEntries * 4 + dib::ComputedImageSize(d));

    const std::optional<DecodedImage> back = DecodeDib(d);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, c.width);
    EXPECT_EQ(back->height, c.height);
    // The image is opaque, so the round trip must give back every byte, alpha included.
    EXPECT_EQ(back->rgba, image.rgba);

    // A picture takes it as it takes any DIB, with a palette of the table's colours.
    Picture picture;
    picture.TakeDib(*dibBytes);
    ASSERT_TRUE(picture.InitDibData());
    // Only an 8-bit DIB carries a table, so only that case gives the picture a palette.
    EXPECT_EQ(picture.Palette().has_value(), c.bits == 8);
}

// 256 distinct colours still fit an 8-bit table, and 257 force 24 bits. The 301-pixel rows take
// 903 bytes, padded to 904.
INSTANTIATE_TEST_SUITE_P(
    Images, EncodeDepth,
    ::testing::Values(DepthCase{"OneColour", 1, 1, 1, 8, 1},
                      DepthCase{"OddWidthPadsRows", 3, 2, 5, 8, 5},
                      DepthCase{"ExactlyTwoHundredFiftySix", 16, 16, 256, 8, 256},
                      DepthCase{"TwoHundredFiftySevenAreTrueColour", 17, 17, 257, 24, 0},
                      DepthCase{"TrueColourOddWidth", 301, 3, 900, 24, 0}),
    [](const ::testing::TestParamInfo<DepthCase>& param) { return param.param.name; });

TEST(EncodeDib, LaysAlphaOverWhite) {
    // The three pixels are fully transparent black, half-transparent red (alpha 128) and opaque
    // (10,20,30).
    const DecodedImage image{3, 1, {0, 0, 0, 0, 255, 0, 0, 128, 10, 20, 30, 255}};
    const std::optional<std::string> dibBytes = EncodeDib(image);
    ASSERT_TRUE(dibBytes);
    const std::optional<DecodedImage> back = DecodeDib(*dibBytes);
    ASSERT_TRUE(back);
    // Each pixel is blended over white: a transparent pixel becomes white. The red one keeps 255
    // in red, and green and blue become 0*128/255 + 255*127/255 = 127. The opaque pixel is
    // unchanged and alpha becomes 255.
    EXPECT_EQ(back->rgba,
              (std::vector<std::uint8_t>{255, 255, 255, 255, 255, 127, 127, 255, 10, 20, 30, 255}));
}

TEST(EncodeDib, RefusesWhatCannotBeAPicture) {
    EXPECT_FALSE(EncodeDib(DecodedImage{}));
    // A 2 x 2 image needs 16 bytes, and only 15 are given.
    EXPECT_FALSE(EncodeDib(DecodedImage{2, 2, std::vector<std::uint8_t>(15, 0)}));
    EXPECT_FALSE(EncodeDib(DecodedImage{-1, 1, {}}));
    // More pixels than a picture is ever shown with: the check comes before any allocation.
    EXPECT_FALSE(EncodeDib(DecodedImage{1 << 13, (1 << 11) + 1, {}}));
}

TEST(ScaleDown, AveragesTheAreaEachPixelCovers) {
    // Four columns: black, white, red, blue; halved across, kept down.
    const DecodedImage image{
        4, 1, {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255}};
    const DecodedImage half = ScaleDown(image, 2, 1);
    EXPECT_EQ(half.width, 2);
    EXPECT_EQ(half.height, 1);
    // Black and white average to 127.5, which is stored as 128. Red and blue give (128,0,128).
    EXPECT_EQ(half.rgba, (std::vector<std::uint8_t>{128, 128, 128, 255, 128, 0, 128, 255}));
    // Never larger than the image, never empty.
    const DecodedImage clamped = ScaleDown(image, 9, 0);
    EXPECT_EQ(clamped.width, 4);
    EXPECT_EQ(clamped.height, 1);
}

struct OfferCase {
    const char* name;
    PixelSize picture;
    std::optional<PixelSize> offered;
};

class Offer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(Offer, OnlyFarLargerPicturesAndKeepingTheirProportions) {
    const PixelSize screen{1920, 1080};
    EXPECT_EQ(ScaleDownOffer(GetParam().picture, screen), GetParam().offered);
}

// Against a 1920 x 1080 screen, exactly twice the screen gives no offer and one pixel wider gives
// one. The offer uses the tighter ratio. For 6000 x 4000, 1080/4000 = 0.27 gives 1620 x 1080. For
// 100 x 5000, 100*1080/5000 = 21.6 is stored as 22. A 1-pixel line keeps height 1.
INSTANTIATE_TEST_SUITE_P(
    Pictures, Offer,
    ::testing::Values(OfferCase{"ScreenSized", {1920, 1080}, std::nullopt},
                      OfferCase{"TwiceTheScreen", {3840, 2160}, std::nullopt},
                      OfferCase{"WiderThanTwice", {3841, 100}, PixelSize{1920, 50}},
                      OfferCase{"TallerThanTwice", {100, 5000}, PixelSize{22, 1080}},
                      OfferCase{"Photo", {6000, 4000}, PixelSize{1620, 1080}},
                      OfferCase{"ThinLine", {100000, 1}, PixelSize{1920, 1}},
                      OfferCase{"Empty", {0, 0}, std::nullopt}),
    [](const ::testing::TestParamInfo<OfferCase>& param) { return param.param.name; });

} // namespace
} // namespace kvalitor
