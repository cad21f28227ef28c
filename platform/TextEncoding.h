#pragma once
// Text encodings the system meets outside its own files: UTF-8 (everything inside),
// Mac Roman (older text files, and the encoding text files are written in), and the
// line endings of the desktop. Text inside the system ends its paragraphs with a
// carriage return; the desktop uses line feeds.
#include <string>
#include <string_view>

namespace qib::encoding {

// Strict check: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view text);

std::string macRomanToUtf8(std::string_view text);
// Characters with no Mac Roman form, and bytes that are not valid UTF-8, become '?'.
std::string utf8ToMacRoman(std::string_view text);

// Carriage returns (alone or followed by a line feed) become line feeds.
std::string toPlatformLineEndings(std::string_view text);
// Line feeds and CR LF pairs become single carriage returns.
std::string toCarriageReturns(std::string_view text);

}  // namespace qib::encoding
