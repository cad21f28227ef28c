/*
 * Checks conversion between Mac Roman and UTF-8 both ways, strict UTF-8 validation, and
 * line-ending conversion. Each Mac Roman byte must map to one character and back, and anything Mac
 * Roman cannot hold becomes a question mark.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/TextEncoding.h"

namespace qib::encoding {
namespace {

TEST(TextEncoding, MacRomanCharactersMapBothWays) {
    struct Case {
        unsigned char macRoman;
        const char* utf8;
    };
    const Case cases[] = {
        {0x41, "A"},      {0x82, "Ç"}, {0x83, "É"},      {0x88, "à"}, {0x8E, "é"}, {0x8F, "è"},
        {0x90, "ê"},      {0x99, "ô"}, {0x9D, "ù"},      {0xA5, "•"}, {0xAA, "™"}, {0xC7, "«"},
        {0xC8, "»"},      {0xC9, "…"}, {0xCA, "\u00A0"}, {0xCE, "Œ"}, {0xCF, "œ"}, {0xD0, "–"},
        {0xD2, "“"},      {0xD5, "’"}, {0xD9, "Ÿ"},      {0xDB, "€"}, {0xDE, "ﬁ"}, {0xE9, "È"},
        {0xF0, "\uF8FF"}, {0xF5, "ı"}, {0xFF, "ˇ"},
    };
    for (const auto& c : cases) {
        std::string mac(1, static_cast<char>(c.macRoman));
        // Both directions are checked for every case, and a failure is tagged with the byte value
        // or the text.
        EXPECT_EQ(macRomanToUtf8(mac), c.utf8) << int(c.macRoman);
        EXPECT_EQ(utf8ToMacRoman(c.utf8), mac) << c.utf8;
    }
}

TEST(TextEncoding, EveryMacRomanByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    // All 256 bytes must give valid UTF-8 and come back unchanged, so no two bytes share a
    // character.
    std::string utf8 = macRomanToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_EQ(utf8ToMacRoman(utf8), all);
}

TEST(TextEncoding, WhatMacRomanCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(utf8ToMacRoman("日本 ok"), "?? ok");
    EXPECT_EQ(utf8ToMacRoman("a\xFF"
                             "b"),
              "a?b");
    EXPECT_EQ(utf8ToMacRoman("\xC3"), "?");
    EXPECT_EQ(utf8ToMacRoman("\xF0\x9F\x98\x80!"), "?!");
}

TEST(TextEncoding, Utf8ValidityIsStrict) {
    for (const char* good : {"", "abc", "été", "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF"})
        EXPECT_TRUE(isValidUtf8(good)) << good;
    // Overlong forms, a surrogate, a value above U+10FFFF, a cut-short sequence, a stray or wrong
    // continuation byte and an invalid lead byte are all refused.
    for (const char* bad : {"\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3",
                            "\x80", "\xC3\x28", "\xF5\x80\x80\x80"})
        EXPECT_FALSE(isValidUtf8(bad)) << testing::PrintToString(std::string(bad));
}

TEST(TextEncoding, LineEndingsConvertBothWays) {
    // CR, CRLF and LF each become LF; the other way, each becomes a single CR, so CRLF does not
    // turn into two.
    EXPECT_EQ(toPlatformLineEndings("a\rb\r\nc\nd\r"), "a\nb\nc\nd\n");
    EXPECT_EQ(toCarriageReturns("a\rb\r\nc\nd\n\n"), "a\rb\rc\rd\r\r");
}

}  // namespace
}  // namespace qib::encoding
