#pragma once
// What the text engine needs of Unicode beyond UTF-8 itself: where grapheme clusters
// (a letter with its combining accents, an emoji with its modifiers and joiners, a
// flag) begin, so that no edit or line break splits one, and canonical composition,
// so that typed and pasted text reads back as the same characters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qib::unicode {

// Code points, not bytes; invalid bytes count one each.
std::int32_t codePointCount(std::string_view utf8);
// The 0-based code-point index of every cluster start, then the code-point count:
// "" gives {0}, "e" + combining acute gives {0, 2}.
std::vector<std::int32_t> graphemeStarts(std::string_view utf8);
// Index 0 and the code-point count are boundaries; indexes outside are not.
bool isGraphemeBoundary(std::string_view utf8, std::int32_t codePointIndex);
std::string toNFC(std::string_view utf8);

}  // namespace qib::unicode
