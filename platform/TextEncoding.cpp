/*
 * Converts between UTF-8, Mac Roman and line-ending conventions. One strict decoder, decodeNext,
 * drives both validation and UTF-8 to Mac Roman, advancing a shared position by one code point or,
 * on bad input, by one byte. Mac Roman goes to UTF-8 through the high-half table and comes back by
 * a search of the same table, so both directions agree. Line endings are rewritten in one pass
 * that folds a CR LF pair into one character.
 */
#include "platform/TextEncoding.h"

#include <algorithm>
#include <array>
#include <optional>

namespace qib::encoding {
namespace {

// Unicode code points of the Mac Roman bytes 0x80 to 0xFF; below 0x80 it is ASCII.
constexpr std::array<char32_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3,
    0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3,
    0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA,
    0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D,
    0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE,
    0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Reads the byte as 0 to 255; a plain char may be signed, which would make bytes from 0x80 up
// negative.
unsigned byteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

bool isContinuation(unsigned b) {
    return (b & 0xC0) == 0x80;
}

// The code point starting at pos, moving pos past it; none (pos moved by one) when
// the bytes there are not valid UTF-8.
std::optional<char32_t> decodeNext(std::string_view s, std::size_t& pos) {
    unsigned lead = byteAt(s, pos++);
    if (lead < 0x80) return lead;
    // The lead byte fixes the number of continuation bytes: 0xF0 and up take three, 0xE0 and up
    // two, the rest one. Leads below 0xC2 are continuation bytes or start overlong two-byte forms,
    // and leads above 0xF4 would pass U+10FFFF, so both are refused.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    if (lead < 0xC2 || lead > 0xF4 || pos + static_cast<std::size_t>(extra) > s.size())
        return std::nullopt;
    // Keeps the payload bits of the lead: 0x3F >> extra is 0x1F, 0x0F or 0x07. For 0xC3 0xA9 this
    // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        unsigned b = byteAt(s, pos + static_cast<std::size_t>(i));
        if (!isContinuation(b)) return std::nullopt;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest code point each length may carry; anything smaller is an overlong form.
    // Surrogates are refused too.
    static constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[static_cast<std::size_t>(extra)] || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    // pos passes the continuation bytes only on success, so a failure moves on by the lead byte
    // alone.
    pos += static_cast<std::size_t>(extra);
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    auto put = [&out](unsigned v) { out.push_back(static_cast<char>(v)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

char macRomanOf(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    // A code point neither ASCII nor in the table becomes '?'.
    auto it = std::find(kMacRomanHigh.begin(), kMacRomanHigh.end(), cp);
    if (it == kMacRomanHigh.end()) return '?';
    return static_cast<char>(0x80 + (it - kMacRomanHigh.begin()));
}

// Every line ending (CR LF, CR or LF) replaced by the given character.
std::string withLineEnding(std::string_view text, char ending) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A CR followed by LF skips the LF, so the pair yields one ending.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out.push_back(c == '\r' || c == '\n' ? ending : c);
    }
    return out;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size())
        if (!decodeNext(text, pos)) return false;
    return true;
}

std::string macRomanToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned b = byteAt(text, i);
        appendUtf8(out, b < 0x80 ? b : kMacRomanHigh[b - 0x80]);
    }
    return out;
}

std::string utf8ToMacRoman(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto cp = decodeNext(text, pos);
        out.push_back(cp ? macRomanOf(*cp) : '?');
    }
    return out;
}

std::string toPlatformLineEndings(std::string_view text) {
    return withLineEnding(text, '\n');
}

std::string toCarriageReturns(std::string_view text) {
    return withLineEnding(text, '\r');
}

}  // namespace qib::encoding
