/*
 * Checks the UTF-8 text helpers: where grapheme clusters start, counted in code points, whether an
 * offset falls on a cluster boundary, and NFC composition. The cluster table also feeds
 * codePointCount, because the last expected start of each row is the total number of code points.
 */
#include "platform/Unicode.h"

#include <gtest/gtest.h>

namespace qib::unicode {
namespace {

// One table row: a label printed on failure, the UTF-8 input, and the expected cluster starts in
// code points, with the text's end as the final entry.
struct ClusterCase {
    const char* what;
    std::string text;
    std::vector<std::int32_t> starts;
};

TEST(Unicode, ClusterStartsCountCodePoints) {
    const std::vector<ClusterCase> cases = {
        {"empty", "", {0}},
        {"plain", "ab", {0, 1, 2}},
        {"accent as its own letter", "\xC3\xA9t\xC3\xA9", {0, 1, 2, 3}},
        {"combining acute joins its letter", "e\xCC\x81t", {0, 2, 3}},
        {"two combining marks", "a\xCC\x81\xCC\xA7z", {0, 3, 4}},
        {"emoji with skin tone", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD!", {0, 2, 3}},
        {"family joined by ZWJ", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7x", {0, 3, 4}},
        {"flag of France",
         "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7"
         "a",
         {0, 2, 3}},
        {"carriage return and line feed stay together", "a\r\nb", {0, 1, 3, 4}},
    };
    // For the ZWJ family row, three code points form the first cluster and the trailing letter the
    // second, so the starts are 0, 3 and 4.
    for (const auto& c : cases) {
        EXPECT_EQ(graphemeStarts(c.text), c.starts) << c.what;
        // starts.back() is the end offset, so it must equal the code point count, e.g. 4 for the
        // carriage return row whose CR and LF share one cluster.
        EXPECT_EQ(codePointCount(c.text), c.starts.back()) << c.what;
    }
}

TEST(Unicode, BoundariesInsideAndOutside) {
    const std::string text = "e\xCC\x81t";
    EXPECT_TRUE(isGraphemeBoundary(text, 0));
    EXPECT_FALSE(isGraphemeBoundary(text, 1));
    EXPECT_TRUE(isGraphemeBoundary(text, 2));
    // Offset 3 is the end of this three-code-point text and still counts as a boundary.
    EXPECT_TRUE(isGraphemeBoundary(text, 3));
    // Offsets past the end are not boundaries, and negative ones are refused in the same way.
    EXPECT_FALSE(isGraphemeBoundary(text, 4));
    EXPECT_FALSE(isGraphemeBoundary(text, -1));
}

TEST(Unicode, NfcComposesAndKeepsTheRest) {
    // A letter followed by a combining mark is composed, while already composed parts of the same
    // string pass through as they are.
    EXPECT_EQ(toNFC("e\xCC\x81t\xC3\xA9"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(toNFC("\xC2\xAB Bonjour \xC2\xBB"), "\xC2\xAB Bonjour \xC2\xBB");
    EXPECT_EQ(toNFC(""), "");
    // Icon characters of the text model pass unchanged.
    EXPECT_EQ(toNFC(std::string("\x1C\x01", 2)), std::string("\x1C\x01", 2));
}

}  // namespace
}  // namespace qib::unicode
