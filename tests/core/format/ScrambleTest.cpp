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
