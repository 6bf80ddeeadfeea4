/*
 * Tests the picture command, which writes a bitmap out as a PNG or a bitmap file, taking it either
 * from a loose bitmap file given with --from or from a numbered question of an exam file. Each
 * test builds its input in a TempDir and runs the command through RunCli, which returns the exit
 * code and the captured stdout and stderr. It then reads the written file back: PNGs go through
 * libpng's simplified API into 0xRRGGBB pixels, and bitmaps are compared as raw bytes. One
 * parameterised suite covers the bitmap forms, and the other tests cover damaged input, bad
 * arguments, and how the numbers picture takes line up with the positions dump prints.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <png.h>

#include <nlohmann/json.hpp>

#include "cli/CliCapture.h"
#include "cli/CliCommand.h"
#include "core/exam/AttemptFixture.h"
#include "core/model/Dib.h"
#include "core/model/TestDibs.h"

namespace kvalitor::cli {
// Entry points of the two commands, declared here and handed to RunCli; each takes the arguments
// after the command name and writes through the given CliIo.
int RunPicture(const std::vector<std::string>& args, CliIo& io);
int RunDump(const std::vector<std::string>& args, CliIo& io);
} // namespace kvalitor::cli

using namespace kvalitor;
using namespace kvalitor::testing;
using namespace kvalitor::testdibs;

namespace {

// Colours packed as 0xRRGGBB, the same packing ReadPng builds, so expected pixels compare directly
// with Png::pixels; K is black.
const std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0;

// A PNG file read back with libpng: 0xRRGGBB pixels, rows from the top, or none.
struct Png {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    // Row-major lookup at index y * width + x, so in a 3-wide image (2, 1) is element 5.
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

std::optional<Png> ReadPng(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    png_image image;
    // The simplified libpng API needs a zeroed png_image with version set before begin-read is
    // called.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Bytes that are not a PNG fail here and give nullopt, as does a failure in the finishing
    // read.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    // Asks libpng to convert whatever the file holds into 8-bit RGB at three bytes per pixel;
    // PNG_IMAGE_SIZE has to be taken after this line because it depends on the format.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 packs the rows back to back with the top row first, and no colormap is
    // needed for RGB.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return std::nullopt;
    Png png{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    // Folds each byte triple into one 0xRRGGBB value, so bytes FF 80 00 become 0xFF8000; the test
    // i + 2 < size stops at the last complete triple.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
        png.pixels.push_back((std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) |
                             rgb[i + 2]);
    return png;
}

// A bitmap file of the DIB, its pixel offset computed from the DIB.
std::string FileOf(const std::string& dib) {
    // The 14-byte bitmap file header comes before the DIB, so the pixels start 14 bytes plus the
    // DIB's own pixel offset from the start of the file, and BmpFile is given that sum.
    return BmpFile(dib, static_cast<std::uint32_t>(14 + dib::PixelOffset(dib)));
}

// A pixel to check: its column, its row counted from the top as in Png, and its expected 0xRRGGBB
// colour.
struct Point {
    int x, y;
    std::uint32_t color;
};

// One bitmap form: name becomes the test's suffix, file is the complete bitmap file, width and
// height are the PNG's expected size, and points are sampled pixels, not the whole image.
struct BitmapCase {
    const char* name;
    std::string file;
    int width, height;
    std::vector<Point> points;
};

class PictureFromFile : public ::testing::TestWithParam<BitmapCase> {};

} // namespace

// Runs picture --from on the case's file and requires a silent success (code 0, nothing on stdout
// or stderr), a PNG that decodes, the expected size, and each sampled colour; any failure message
// names the pixel's coordinates.
TEST_P(PictureFromFile, GivesThePngOfWhatTheProgramShows) {
    const BitmapCase& c = GetParam();
    TempDir dir;
    WriteBytes(dir / "in.bmp", c.file);
    const CliResult r = RunCli(cli::RunPicture, {"--from", dir / "in.bmp", dir / "out.png"});
    // ASSERT stops the test here, because reading out.png after a failed run would mean nothing;
    // r.err is printed to show why the run failed.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_TRUE(r.err.empty());
    const std::optional<Png> png = ReadPng(dir / "out.png");
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(png->width, c.width);
    EXPECT_EQ(png->height, c.height);
    for (const Point& p : c.points)
        EXPECT_EQ(png->At(p.x, p.y), p.color) << "at " << p.x << "," << p.y;
}

// The closing lambda names each instantiation after BitmapCase::name, so those names must stay
// unique and made only of letters, digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(
    Forms, PictureFromFile,
    ::testing::Values(
        BitmapCase{"OneBit",
                   FileOf(InfoDib({3, 1, 1, 0, 0, 0}, Quads({R, B}), std::string("\xA0\0\0\0", 4))),
                   3,
                   1,
                   {{0, 0, B}, {1, 0, R}, {2, 0, B}}},
        BitmapCase{"FourBit",
                   FileOf(InfoDib({3, 2, 4, 0, 0, 3}, Quads({K, G, W}),
                                  std::string("\x12\x00\0\0\x00\x21\0\0", 8))),
                   3,
                   2,
                   {{0, 0, K}, {2, 0, W}, {0, 1, G}, {1, 1, W}, {2, 1, K}}},
        BitmapCase{"EightBit",
                   FileOf(InfoDib({2, 2, 8, 0, 0, 4}, Quads({K, R, G, B}),
                                  std::string("\x01\x02\0\0\x03\x00\0\0", 8))),
                   2,
                   2,
                   {{0, 0, B}, {1, 0, K}, {0, 1, R}, {1, 1, G}}},
        BitmapCase{"SixteenBit555Masks",
                   FileOf(InfoDib({2, 1, 16, 3, 0, 0}, Masks(0x7C00, 0x03E0, 0x001F),
                                  std::string("\x00\x7C\xE0\x03", 4))),
                   2,
                   1,
                   {{0, 0, R}, {1, 0, G}}},
        BitmapCase{"SixteenBit565Masks",
                   FileOf(InfoDib({2, 1, 16, 3, 0, 0}, Masks(0xF800, 0x07E0, 0x001F),
                                  std::string("\xE0\x07\x1F\x00", 4))),
                   2,
                   1,
                   {{0, 0, G}, {1, 0, B}}},
        BitmapCase{"SixteenBit565In108ByteHeader",
                   FileOf(V4Dib({1, 1, 16, 3, 0, 0}, 0xF800, 0x07E0, 0x001F, "",
                                std::string("\x00\xF8\0\0", 4))),
                   1,
                   1,
                   {{0, 0, R}}},
        BitmapCase{
            "TwentyFourBit", FileOf(Rgb2x2()), 2, 2, {{0, 0, R}, {1, 0, G}, {0, 1, B}, {1, 1, W}}},
        BitmapCase{"ThirtyTwoBitMasks",
                   FileOf(InfoDib({2, 1, 32, 3, 0, 0}, Masks(0xFF, 0xFF00, 0xFF0000),
                                  std::string("\xFF\x00\x00\x00\x00\x00\xFF\x00", 8))),
                   2,
                   1,
                   {{0, 0, R}, {1, 0, B}}},
        BitmapCase{"Rle8DeltaAndEndOfLine",
                   // bottom row: two of index 1, absolute 1 2 1, end of line; top row: a delta
                   // to x 4, one of index 2, end of bitmap
                   FileOf(InfoDib({5, 2, 8, 1, 18, 3}, Quads({K, R, G}),
                                  std::string("\x02\x01\x00\x03\x01\x02\x01\x00\x00\x00"
                                              "\x00\x02\x04\x00\x01\x02\x00\x01",
                                              18))),
                   5,
                   2,
                   {{0, 0, K}, {3, 0, K}, {4, 0, G}, {0, 1, R}, {2, 1, R}, {3, 1, G}}},
        BitmapCase{
            "Rle4DeltaAndEndOfLine",
            // bottom row: 1 2 1, end of line; top row: a delta of two, then 2 1, end
            FileOf(InfoDib({4, 2, 4, 2, 12, 3}, Quads({K, R, G}),
                           std::string("\x03\x12\x00\x00\x00\x02\x02\x00\x02\x21\x00\x01", 12))),
            4,
            2,
            {{0, 0, K}, {1, 0, K}, {2, 0, G}, {3, 0, R}, {0, 1, R}, {1, 1, G}, {3, 1, K}}},
        BitmapCase{"CoreHeader",
                   FileOf(CoreDib(
                       2, 1, 4, std::string("\x00\x00\xFF\xFF\x00\x00", 6) + std::string(42, '\0'),
                       std::string("\x01\x00\x00\x00", 4))),
                   2,
                   1,
                   {{0, 0, R}, {1, 0, B}}},
        BitmapCase{"TopDown",
                   FileOf(InfoDib({2, -2, 24, 0, 0, 0}, "",
                                  std::string("\x00\x00\xFF\x00\xFF\x00\0\0"
                                              "\xFF\x00\x00\xFF\xFF\xFF\0\0",
                                              16))),
                   2,
                   2,
                   {{0, 0, R}, {1, 0, G}, {0, 1, B}, {1, 1, W}}}),
    [](const auto& row) { return std::string(row.param.name); });

// Every damaged input must exit with 1, print exactly the expected stderr and leave no out.png.
// Files the loader rejects get its own lines ending in "Cannot load picture.", while files it
// holds but no picture can show get the command's prefixed message.
TEST(CliPicture, ADamagedFileGivesTheLoadersMessage) {
    TempDir dir;
    // Sixteen zero bytes are the pixel rows of a 2 x 2 picture at 24 bits: each row is 6 bytes,
    // padded to 8, so two rows make 16.
    const std::string rows(16, '\0');
    struct Case {
        const char* name;
        std::string file;
        std::string err;
    };
    // "text" and "short" get only the loader's general line. "cut" keeps the file header and just
    // 20 bytes of the DIB, and like "runs from the top", "negative width" and "huge" it first gets
    // "Picture is too large.".
    const Case cases[] = {
        {"text", "this is no bitmap at all", "Cannot load picture.\n"},
        {"short", "BM12", "Cannot load picture.\n"},
        {"cut", FileOf(Rgb2x2()).substr(0, 14 + 20),
         "Picture is too large.\nCannot load picture.\n"},
        {"runs from the top",
         FileOf(InfoDib({1, -1, 8, 1, 2, 1}, Quads({R}), std::string("\x01\x00", 2))),
         "Picture is too large.\nCannot load picture.\n"},
        {"negative width", FileOf(InfoDib({-2, 2, 24, 0, 0, 0}, "", rows)),
         "Picture is too large.\nCannot load picture.\n"},
        {"huge", FileOf(InfoDib({0x7FFFFFFF, 0x7FFFFFFF, 32, 0, 0, 0}, "", rows)),
         "Picture is too large.\nCannot load picture.\n"},
        // Held by the loader but of a form no picture can show.
        {"no such compression", FileOf(InfoDib({2, 2, 24, 7, 0, 0}, "", rows)),
         "kvalitor-cli picture: the picture cannot be shown\n"},
        {"no such depth", FileOf(InfoDib({2, 2, 2, 0, 0, 0}, "", rows)),
         "kvalitor-cli picture: the picture cannot be shown\n"},
    };
    // Every case writes over the same in.bmp, and since no case may write out.png, a case that did
    // would also fail the check of every case after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir / "in.bmp", c.file);
        const CliResult r = RunCli(cli::RunPicture, {"--from", dir / "in.bmp", dir / "out.png"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(std::filesystem::exists(dir / "out.png"));
    }
    // A missing input is checked only for "cannot read", because the full message holds the
    // temporary path.
    const CliResult missing =
        RunCli(cli::RunPicture, {"--from", dir / "missing.bmp", dir / "out.png"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
}

namespace {

// An exam of three questions: the first with a 2 x 2 picture, the second with a core-header
// picture, the third without.
std::string ExamWithPictures(const TempDir& dir) {
    const std::string path = dir / "pictures.exm";
    WriteBytes(path, ExamBytes([](ExamDocument& doc) {
                   fakes::ScriptedShell shell;
                   AddQuestion(doc, "Q1", {1, 0}).picture.TakeDib(Rgb2x2());
                   AddQuestion(doc, "Q2", {1, 0})
                       .picture.TakeDib(CoreDib(1, 1, 24, "", std::string("\xFF\0\0\0", 4)));
                   AddQuestion(doc, "Q3", {1, 0});
                   // Only the first two questions hold a picture, so only they get InitDibData;
                   // these indices count from 0, while the question numbers picture takes count
                   // from 1.
                   for (int i = 0; i < 2; ++i)
                       doc.GetQuestion(i)->picture.InitDibData(shell);
               }));
    return path;
}

} // namespace

// The file extension alone picks the output format, and an upper-case .BMP still gives a bitmap,
// equal byte for byte to dib::ToBitmapFile of the same DIB.
TEST(CliPicture, AQuestionsPictureAsPngOrAsTheBitmapFileSaveAsWrites) {
    TempDir dir;
    const std::string exam = ExamWithPictures(dir);
    // A snapshot of the exam file, compared at the end to show that writing pictures leaves the
    // exam untouched.
    const std::string before = ReadBytes(exam);

    CliResult r = RunCli(cli::RunPicture, {exam, "1", dir / "q1.png"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::optional<Png> png = ReadPng(dir / "q1.png");
    ASSERT_TRUE(png.has_value());
    // Pixels come back top row first, so the 2 x 2 picture reads R, G along its top row and then
    // B, W.
    EXPECT_EQ(png->pixels, (std::vector<std::uint32_t>{R, G, B, W}));

    r = RunCli(cli::RunPicture, {exam, "1", dir / "q1.BMP"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir / "q1.BMP"), *dib::ToBitmapFile(Rgb2x2()));

    // A core-header picture was stored in the 40-byte form: Save As can write it.
    r = RunCli(cli::RunPicture, {exam, "2", dir / "q2.png"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadPng(dir / "q2.png")->pixels, std::vector<std::uint32_t>{B});
    // The core-header picture must also give a bitmap file equal to ToBitmapFile of the same core
    // DIB.
    r = RunCli(cli::RunPicture, {exam, "2", dir / "q2.bmp"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBytes(dir / "q2.bmp"),
              *dib::ToBitmapFile(CoreDib(1, 1, 24, "", std::string("\xFF\0\0\0", 4))));

    EXPECT_EQ(ReadBytes(exam), before);
}

// The failure cases are a question without a picture, numbers out of range (0 and 4 of 3), a
// missing exam, and usage errors. Usage errors exit with 2 and their exact text is left open. None
// of these runs may create out.png.
TEST(CliPicture, NoPictureNoQuestionAndBadArguments) {
    TempDir dir;
    const std::string exam = ExamWithPictures(dir);
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    const std::string out = dir / "out.png";
    // The no-picture message gives both the 1-based number picture takes and the 0-based "number"
    // the dump shows, and then lists the questions that do have a picture.
    const Case cases[] = {
        {{exam, "3", out},
         1,
         "kvalitor-cli picture: question 3 (dump's \"number\" 2) has no picture; questions with a "
         "picture: 1, 2\n"},
        {{exam, "4", out},
         1,
         "kvalitor-cli picture: there is no question 4; the exam has 3 questions\n"},
        {{exam, "0", out},
         1,
         "kvalitor-cli picture: there is no question 0; the exam has 3 questions\n"},
        {{dir / "missing.exm", "1", out},
         1,
         "kvalitor-cli: cannot read " + dir / "missing.exm" + "\n"},
        {{exam, "one", out}, 2, ""},
        {{exam, "1", dir / "out.gif"}, 2, ""},
        {{exam, "1"}, 2, ""},
        {{}, 2, ""},
    };
    for (const Case& c : cases) {
        // Traces the question-number argument, or an empty string when there are fewer than two
        // arguments.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "");
        const CliResult r = RunCli(cli::RunPicture, c.args);
        EXPECT_EQ(r.code, c.code);
        // An empty expected text means only the exit code is checked exactly; the next check still
        // demands that something went to stderr.
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        }
        EXPECT_FALSE(r.err.empty());
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// What dump shows of a question is what picture finds at the same place: the dump's "position"
// is the N picture takes (the file's "number" counts from 0 and is not it).
TEST(CliPicture, DumpsPositionIsTheNumberPictureTakes) {
    TempDir dir;
    const std::string exam = dir / "gap.exm";
    WriteBytes(exam, ExamBytes([](ExamDocument& doc) {
                   fakes::ScriptedShell shell;
                   AddQuestion(doc, "Q1", {1, 0});
                   AddQuestion(doc, "Q2", {1, 0}).picture.TakeDib(Rgb2x2());
                   AddQuestion(doc, "Q3", {1, 0});
                   // Index 1 is the second question, Q2, the only one given a picture.
                   doc.GetQuestion(1)->picture.InitDibData(shell);
               }));
    const CliResult dumped = RunCli(cli::RunDump, {exam});
    ASSERT_EQ(dumped.code, 0) << dumped.err;
    const auto questions = nlohmann::json::parse(dumped.out).at("questions");
    // ASSERT so that an empty or short list cannot let the loop pass without checking anything.
    ASSERT_EQ(questions.size(), 3u);
    for (const auto& q : questions) {
        const int position = q.at("position").get<int>();
        SCOPED_TRACE(position);
        const CliResult r =
            RunCli(cli::RunPicture, {exam, std::to_string(position), dir / "p.png"});
        EXPECT_EQ(r.code, q.at("picture").is_null() ? 1 : 0) << r.err;
        EXPECT_EQ(q.at("text"), "Q" + std::to_string(position));
    }
}
