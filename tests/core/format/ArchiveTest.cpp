/*
 * Checks the archive format's writer and reader: little-endian numbers, texts whose length prefix
 * grows only as needed, 16-bit texts converted on reading, and format errors raised before a
 * claimed length is trusted. The same bytes are read both from a whole buffer and from a source
 * that hands them out in pieces. They are written either into the writer's own buffer or through a
 * sink that may refuse them. Expectations are exact hex dumps or read-back values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/format/Archive.h"
#include "fakes/TrickleSource.h"

using namespace kvalitor;

namespace {

// Renders at most limit bytes as uppercase hex pairs separated by single spaces, the form the
// expected strings use.
std::string Hex(std::string_view bytes, std::size_t limit = 16) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

} // namespace

TEST(Archive, NumbersAreLittleEndian) {
    ArchiveWriter w;
    w.WriteInt(-2);
    w.WriteInt(0x12345678);
    w.WriteWord(0xBEEF);
    // -2 is written as FE FF FF FF, lowest byte first.
    EXPECT_EQ(Hex(w.Bytes()), "FE FF FF FF 78 56 34 12 EF BE");

    ArchiveReader r(w.Bytes());
    EXPECT_EQ(r.ReadInt(), -2);
    EXPECT_EQ(r.ReadInt(), 0x12345678);
    EXPECT_EQ(r.ReadWord(), 0xBEEF);
    EXPECT_TRUE(r.AtEnd());
}

struct PrefixCase {
    std::size_t length;
    std::string prefix;
};

class TextPrefix : public ::testing::TestWithParam<PrefixCase> {};

TEST_P(TextPrefix, UsesTheShortestFormAndReadsBack) {
    const PrefixCase& c = GetParam();
    // Ending the text in y makes a dropped or shifted byte fail the comparison.
    std::string text(c.length, 'x');
    if (!text.empty())
        text.back() = 'y';
    ArchiveWriter w;
    w.WriteText(text);
    w.WriteInt(7); // whatever follows must still be found
    // Each byte takes three characters of the expected string, less one at the end, so size / 3 +
    // 1 is its byte count: "FF FF 00" has 8 characters, giving 3 bytes.
    EXPECT_EQ(Hex(w.Bytes(), c.prefix.size() / 3 + 1), c.prefix);
    ArchiveReader r(w.Bytes());
    EXPECT_EQ(r.ReadText(), text);
    EXPECT_EQ(r.ReadInt(), 7);
    EXPECT_TRUE(r.AtEnd());
}

// 255 cannot use the one-byte form, since FF marks a longer one: FF, then the 16-bit length FF 00.
// 65534 escapes the 16-bit form as well, with FF FF before the 32-bit length. 70000 is 0x11170,
// hence 70 11 01 00.
INSTANTIATE_TEST_SUITE_P(Lengths, TextPrefix,
                         ::testing::Values(PrefixCase{0, "00"}, PrefixCase{3, "03"},
                                           PrefixCase{254, "FE"}, PrefixCase{255, "FF FF 00"},
                                           PrefixCase{65533, "FF FD FF"},
                                           PrefixCase{65534, "FF FF FF FE FF 00 00"},
                                           PrefixCase{70000, "FF FF FF 70 11 01 00"}));

TEST(Archive, AbcIsStoredWithAOneBytePrefix) {
    ArchiveWriter w;
    w.WriteText("abc");
    EXPECT_EQ(Hex(w.Bytes()), "03 61 62 63");
}

TEST(Archive, SixteenBitTextsAreConvertedToTheCodePage) {
    // FF FEFF, then a prefix counting 16-bit characters: "Да!" and one character Windows-1251
    // cannot hold.
    const std::string shortForm("\xFF\xFE\xFF\x04\x14\x04\x30\x04!\x00\x2D\x4E", 12);
    ArchiveReader r(shortForm);
    EXPECT_EQ(r.ReadText(), "\xC4\xE0!?");
    EXPECT_TRUE(r.AtEnd());

    // The character count itself with the three-byte prefix.
    std::string longForm("\xFF\xFE\xFF\xFF\x2C\x01", 6);
    // The prefix FF 2C 01 gives 0x012C, which is 300 characters, followed here by 600 bytes.
    for (int i = 0; i < 300; ++i)
        longForm += std::string("a\0", 2);
    ArchiveReader r2(longForm);
    EXPECT_EQ(r2.ReadText(), std::string(300, 'a'));
    EXPECT_TRUE(r2.AtEnd());
}

struct ShortCase {
    const char* name;
    std::string bytes;
};

class ShortText : public ::testing::TestWithParam<ShortCase> {};

// Lengths that the remaining bytes cannot satisfy fail with the format error, at once and
// without allocating what they claim.
TEST_P(ShortText, FailsWithTheFormatError) {
    ArchiveReader r(GetParam().bytes);
    try {
        r.ReadText();
        FAIL() << "read past the end";
    } catch (const ArchiveError& e) {
        EXPECT_STREQ(e.what(), "Unexpected file format.");
    }
}

// Each row claims more than it holds: 5 bytes against 3, a 16-bit length cut after one byte, 256
// bytes against 3, the largest positive 32-bit length, a huge 16-bit count, two 16-bit characters
// in three bytes, and a second 16-bit mark where a count belongs.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortText,
    ::testing::Values(ShortCase{"Empty", ""},
                      ShortCase{"OneByteLength", std::string("\x05"
                                                             "abc")},
                      ShortCase{"HalfWord", std::string("\xFF\x01", 2)},
                      ShortCase{"WordLength", std::string("\xFF\x00\x01"
                                                          "abc",
                                                          6)},
                      ShortCase{"HugeIntLength", std::string("\xFF\xFF\xFF\xFF\xFF\xFF\x7F"
                                                             "abc",
                                                             10)},
                      ShortCase{"HugeSixteenBitCount", std::string("\xFF\xFE\xFF\xFF\xFF\xFF"
                                                                   "\xFF\xFF\xFF\x7F"
                                                                   "ab",
                                                                   12)},
                      ShortCase{"OddSixteenBitBytes", std::string("\xFF\xFE\xFF\x02"
                                                                  "a\0b",
                                                                  7)},
                      ShortCase{"NestedSixteenBitMark", std::string("\xFF\xFE\xFF\xFF\xFE\xFF"
                                                                    "\x01\x00",
                                                                    8)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Archive, NumbersAndBytesPastTheEndFail) {
    ArchiveReader r(std::string("\x01\x02\x03", 3));
    EXPECT_THROW(r.ReadInt(), ArchiveError);
    // After the failed four-byte read, the first two bytes are still there and read as 0x0201.
    EXPECT_EQ(r.ReadWord(), 0x0201); // a failed read consumes nothing
    EXPECT_THROW(r.ReadWord(), ArchiveError);
    EXPECT_THROW(r.ReadBytes(2), ArchiveError);
    EXPECT_EQ(r.ReadBytes(1), "\x03");
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(Archive, CountsArePlausibleAgainstTheRemainingBytes) {
    const std::string hundred(100, '\0');
    ArchiveReader r(hundred);
    // With 100 bytes left, a negative count gives 0. Three items of 30 bytes fit in 90, four would
    // need 120, and two billion such items are refused as well.
    EXPECT_EQ(r.CheckCount(-5, 30), 0u);
    EXPECT_EQ(r.CheckCount(0, 30), 0u);
    EXPECT_EQ(r.CheckCount(3, 30), 3u);
    EXPECT_THROW(r.CheckCount(4, 30), ArchiveError);
    EXPECT_THROW(r.CheckCount(2'000'000'000, 30), ArchiveError);
}

namespace {

// Every kind of read, with texts and blocks larger than the reader's window.
std::string Mixed() {
    ArchiveWriter w;
    w.WriteInt(7);
    w.WriteText("");
    w.WriteText(std::string(300, 'a'));
    w.WriteWord(0xBEEF);
    w.WriteText(std::string(70'000, 'b'));
    w.WriteText(std::string(300'000, 'c'));
    w.WriteByte(9);
    w.WriteBytes(std::string(600'000, 'd'));
    w.WriteInt(-1);
    return w.Take();
}

void ReadMixed(ArchiveReader& r) {
    EXPECT_EQ(r.ReadInt(), 7);
    EXPECT_EQ(r.ReadText(), "");
    EXPECT_EQ(r.ReadText(), std::string(300, 'a'));
    EXPECT_EQ(r.ReadWord(), 0xBEEF);
    EXPECT_EQ(r.ReadText(), std::string(70'000, 'b'));
    // What remains here is the 300000-byte text with its 7-byte prefix, one byte, the block and
    // the last int: 900012 bytes, enough for 300003 but not for a million.
    EXPECT_EQ(r.CheckCount(1, 300'003), 1u);
    EXPECT_THROW(r.CheckCount(1, 1'000'000), ArchiveError); // against the whole input's size
    EXPECT_EQ(r.ReadText(), std::string(300'000, 'c'));
    EXPECT_EQ(r.ReadByte(), 9);
    std::string block(600'000, '\0');
    r.ReadBytesInto(block.data(), block.size());
    EXPECT_EQ(block, std::string(600'000, 'd'));
    EXPECT_EQ(r.Remaining(), 4u);
    EXPECT_EQ(r.ReadInt(), -1);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_THROW(r.ReadByte(), ArchiveError);
}

} // namespace

TEST(Archive, ASourceReadInPiecesGivesWhatTheBytesGive) {
    const std::string bytes = Mixed();
    {
        ArchiveReader whole(bytes);
        ReadMixed(whole);
    }
    // Pieces of one byte, of 4093 bytes, and of the whole input.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4093}, bytes.size()}) {
        SCOPED_TRACE(piece);
        fakes::TrickleSource source(bytes, piece);
        ArchiveReader r(source, bytes.size());
        ReadMixed(r);
        EXPECT_EQ(source.Given(), bytes.size()); // nothing read twice, nothing past the end
    }
}

TEST(Archive, ASourceThatEndsEarlyOrFailsEndsTheRead) {
    const std::string bytes = Mixed();
    struct Row {
        const char* name;
        std::size_t cut; // the source's bytes end or fail here
        bool fails;
        ArchiveFault fault;
    } rows[] = {
        {"shorter than its size, inside a text", 2'000, false, ArchiveFault::ShortData},
        {"shorter than its size, inside the block", bytes.size() - 10, false,
         ArchiveFault::ShortData},
        {"failing inside a text", 2'000, true, ArchiveFault::ReadFailed},
        {"failing inside the block", bytes.size() - 10, true, ArchiveFault::ReadFailed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A failing source gets the whole input and fails at cut. A short source gets only the
        // bytes up to cut while the reader is told the full size, so the two faults can be told
        // apart.
        fakes::TrickleSource source(row.fails ? bytes : bytes.substr(0, row.cut), 65'536,
                                    row.fails ? row.cut : std::string::npos);
        ArchiveReader r(source, bytes.size());
        try {
            ReadMixed(r);
            ADD_FAILURE() << "read on past the source's end";
        } catch (const ArchiveError& e) {
            EXPECT_EQ(e.Fault(), row.fault);
        }
    }
}

TEST(Archive, AWriterWithASinkPassesOnTheSameBytesAndLargeBlocksUncopied) {
    std::vector<std::string_view> pieces;
    std::string joined;
    ArchiveWriter w([&](std::string_view piece) {
        pieces.push_back(piece);
        joined.append(piece);
        return true;
    });
    const std::string large(600'000, 'd');
    w.WriteInt(7);
    w.WriteText(std::string(300'000, 'c'));
    w.WriteLarge(large);
    w.WriteInt(-1);
    ASSERT_TRUE(w.Finish());

    ArchiveWriter plain;
    plain.WriteInt(7);
    plain.WriteText(std::string(300'000, 'c'));
    plain.WriteLarge(large);
    plain.WriteInt(-1);
    EXPECT_EQ(joined, plain.Bytes());
    // Everything was passed on, so nothing stays in the writer's own buffer.
    EXPECT_TRUE(w.Bytes().empty());
    // Matching pointers show that the large block reached the sink as the caller's own buffer.
    EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                            [&](std::string_view p) { return p.data() == large.data(); }));
}

TEST(Archive, AWriterStopsPassingOnOnceItsSinkRefused) {
    int offered = 0;
    // Refuses only the first piece offered. offered staying at 1 shows nothing more was offered
    // after the refusal, and Finish then returns false.
    ArchiveWriter w([&](std::string_view) { return ++offered > 1 ? true : false; });
    w.WriteLarge(std::string(600'000, 'x'));
    w.WriteLarge(std::string(600'000, 'y'));
    EXPECT_FALSE(w.Finish());
    EXPECT_EQ(offered, 1);
}
