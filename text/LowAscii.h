#pragma once
// Inline icon characters: codes below 32 other than line feed and carriage return
// are drawn as small pictures inside text, never as characters.
#include <string>
#include <string_view>

namespace qib::textUtils {

// Every code 0-31 other than line feed (10) and carriage return (13) becomes a
// space; used when text leaves for the system clipboard.
std::string replaceAllLowAscii(std::string_view text);

}  // namespace qib::textUtils
