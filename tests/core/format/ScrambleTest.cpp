#include <gtest/gtest.h>

#include "core/format/Scramble.h"

using kvalitor::Scramble;

TEST(Scramble, ReversesAndComplementsEveryByteButFF) {
    EXPECT_EQ(Scramble("abc"), "\x9C\x9D\x9E");
    EXPECT_EQ(Scramble(""), "");
    // 0xFF stays 0xFF, in the mirrored position.
    EXPECT_EQ(Scramble(std::string("\xFF\x01\x02", 3)), std::string("\xFD\xFE\xFF", 3));
}

TEST(Scramble, IsItsOwnInverse) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    for (const std::string& s : {std::string("password"), std::string("\xCF\xF0\xE8"), all}) {
        EXPECT_EQ(Scramble(s).size(), s.size());
        EXPECT_NE(Scramble(s), s);
        EXPECT_EQ(Scramble(Scramble(s)), s);
    }
    // No byte of the result is 0 when no byte of the text is.
    EXPECT_EQ(Scramble(all).find('\0'), std::string::npos);
}

// The byte-by-byte rule, against which the faster forms are held.
std::string ScrambledByteByByte(const std::string& text) {
    std::string out;
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const auto c = static_cast<unsigned char>(*it);
        out += static_cast<char>(c == 0xFF ? c : static_cast<unsigned char>(~c));
    }
    return out;
}

TEST(Scramble, EveryFormAgreesWithTheByteRuleAtEveryLengthAndPlace) {
    // Lengths around the eight-byte steps, with 0xFF, 0x00 and 0x7F/0x80 at every place.
    const std::string pattern("\xFF\x00\x7F\x80\x01\xFE\xFF\xFF\x41\x9C", 10);
    for (std::size_t length = 0; length <= 40; ++length)
        for (std::size_t shift = 0; shift < pattern.size(); ++shift) {
            std::string text;
            for (std::size_t i = 0; i < length; ++i)
                text += pattern[(i + shift) % pattern.size()];
            const std::string want = ScrambledByteByByte(text);
            SCOPED_TRACE(testing::Message() << "length " << length << ", shift " << shift);
            EXPECT_EQ(Scramble(text), want);
            std::string inPlace = text;
            kvalitor::ScrambleInPlace(inPlace);
            EXPECT_EQ(inPlace, want);
            std::string into(length, '?');
            kvalitor::ScrambleInto(text, into.data());
            EXPECT_EQ(into, want);
        }
}
