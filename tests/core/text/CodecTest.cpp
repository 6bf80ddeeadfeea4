/*
 * Tests TextCodec, which converts between code-page bytes and UTF-8 or UTF-16; a default-built
 * codec works in Windows-1251. Decoding an undefined byte gives U+FFFD.
 */
#include <gtest/gtest.h>

#include "core/text/TextCodec.h"

using kvalitor::TextCodec;

TEST(Codec, RoundTripsCyrillicThroughWindows1251) {
    TextCodec codec;
    const std::string bytes = "\xCF\xF0\xE8\xE2\xE5\xF2"; // "Привет" in Windows-1251
    EXPECT_EQ(codec.ToUtf8(bytes), "Привет");
    EXPECT_EQ(codec.FromUtf8("Привет"), bytes);
}

TEST(Codec, RefusesACharacterTheCodePageCannotHold) {
    TextCodec codec;
    // One character the page lacks makes the whole conversion empty, not a partly converted
    // string.
    EXPECT_FALSE(
        codec.FromUtf8("abc \xE2\x82\xAC\xE4\xB8\xAD").has_value()); // "€" fits, "中" does not
    // The character that does not fit comes back as its own UTF-8 bytes; no value means everything
    // fits.
    EXPECT_EQ(codec.FirstUnrepresentable("ab\xE4\xB8\xAD"), "\xE4\xB8\xAD");
    EXPECT_FALSE(codec.FirstUnrepresentable("Привет").has_value());
}

TEST(Codec, UndefinedByteBecomesReplacementCharacter) {
    TextCodec codec;
    EXPECT_EQ(codec.ToUtf8("a\x98z"), "a\xEF\xBF\xBDz"); // 0x98 is unassigned in Windows-1251
}

TEST(Codec, Utf16TextTakesQuestionMarkForWhatDoesNotFit) {
    TextCodec codec;
    // From UTF-16, a character the page lacks becomes '?' instead of failing.
    EXPECT_EQ(codec.FromUtf16(u"Да\u4E2D!"), "\xC4\xE0?!");
}

TEST(Codec, KnowsCommonCodePagesOnly) {
    EXPECT_TRUE(TextCodec::IsKnown("CP1251"));
    EXPECT_TRUE(TextCodec::IsKnown("CP1252"));
    EXPECT_FALSE(TextCodec::IsKnown("NO-SUCH-PAGE"));
}
