#include "graphics/values/pPaintStyle.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qib {
namespace {

// Writes "NIL" or "r.g.b" at `at`; answers the end of what it wrote.
char* putColor(char* at, char* end, const std::optional<Color>& c) {
    if (!c) return std::copy_n("NIL", 3, at);
    const int parts[3] = {c->r, c->g, c->b};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) *at++ = '.';
        at = std::to_chars(at, end, parts[i]).ptr;
    }
    return at;
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Up to `N` parts of `s` between the separators (the last one takes the rest);
// returns how many there are. Styles are read for every bound object: no allocation.
template <std::size_t N>
std::size_t split(std::string_view s, char sep, std::string_view (&parts)[N]) {
    std::size_t count = 0;
    for (std::size_t at = 0; count < N; ++count) {
        auto next = count + 1 < N ? s.find(sep, at) : std::string_view::npos;
        parts[count] = s.substr(at, next == std::string_view::npos ? next : next - at);
        if (next == std::string_view::npos) return count + 1;
        at = next + 1;
    }
    return count;
}

std::optional<Color> parseColor(std::string_view s, std::optional<Color> fallback) {
    if (s == "NIL") return std::nullopt;
    std::string_view parts[3];
    int rgb[3] = {};
    // A fourth part stays in the third, which then does not parse.
    if (split(s, '.', parts) != 3) return fallback;
    for (int i = 0; i < 3; ++i)
        if (!parseNumber(parts[static_cast<std::size_t>(i)], rgb[i]) || rgb[i] < 0 || rgb[i] > 255)
            return fallback;
    return Color{static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                 static_cast<std::uint8_t>(rgb[2])};
}

}  // namespace

std::string pPaintStyle::toText() const {
    char buffer[kTextCapacity];
    return std::string(toText(buffer));
}

std::string_view pPaintStyle::toText(char (&buffer)[kTextCapacity]) const {
    char* const end = buffer + kTextCapacity;
    // A size takes at most 24 characters, a colour 11: the whole always fits.
    auto [at, ec] = std::to_chars(buffer, buffer + 32, lineSize);
    if (ec != std::errc()) at = std::copy_n("1", 1, buffer);
    *at++ = ':';
    at = putColor(at, end, drawColor);
    *at++ = ':';
    at = putColor(at, end, fillColor);
    return {buffer, static_cast<std::size_t>(at - buffer)};
}

void pPaintStyle::fromText(std::string_view text) {
    setDefault();
    std::string_view parts[4];  // a fourth part and what follows are ignored
    const auto count = split(text, ':', parts);
    double size = 1;
    if (parseNumber(parts[0], size) && std::isfinite(size) && size >= 0) lineSize = size;
    if (count > 1) drawColor = parseColor(parts[1], drawColor);
    if (count > 2) fillColor = parseColor(parts[2], fillColor);
}

bool pPaintStyle::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    if (!body) return false;
    fromText(body->utf8String());
    return body->ok();
}

}  // namespace qib
