/*
 * Folds letter case byte by byte over UTF-8. ASCII A–Z and the two-byte sequences for the capitals
 * listed in the header become lower case, and every other byte is copied unchanged, so folded text
 * keeps its byte length. equal and Hash both compare folded forms, so keys that are equal always
 * hash alike.
 */
#include "base/Caseless.h"

#include <functional>

namespace qib::caseless {
namespace {

// Appends the folded form of the character starting at s[i]; returns its length.
std::size_t foldOne(std::string_view s, std::size_t i, std::string& out) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        out.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c));
        return 1;
    }
    // A lead byte at the very end of the string has no second byte and is copied as it is.
    if (i + 1 < s.size()) {
        auto d = static_cast<unsigned char>(s[i + 1]);
        // U+00C0..U+00DE except U+00D7 (multiplication sign): add 0x20.
        if (c == 0xC3 && d >= 0x80 && d <= 0x9E && d != 0x97) {
            out.push_back(static_cast<char>(c));
            out.push_back(static_cast<char>(d + 0x20));
            return 2;
        }
        if (c == 0xC5 && d == 0x92) {  // Œ -> œ
            out.push_back(static_cast<char>(c));
            out.push_back(static_cast<char>(0x93));
            return 2;
        }
    }
    out.push_back(static_cast<char>(c));
    return 1;
}

}  // namespace

std::string fold(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) i += foldOne(s, i, out);
    return out;
}

bool equal(std::string_view a, std::string_view b) {
    // Folding keeps byte length, so strings of different lengths can never match.
    if (a.size() != b.size()) return false;
    if (a == b) return true;
    return fold(a) == fold(b);
}

std::size_t Hash::operator()(std::string_view s) const {
    return std::hash<std::string>{}(fold(s));
}

}  // namespace qib::caseless
