#include "graphics/values/pPaintStyle.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "store/FourCharCode.h"

namespace qib {
namespace {

std::string colorText(const std::optional<Color>& c) {
    if (!c) return "NIL";
    return dottedRGB(*c);
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        auto next = s.find(sep, at);
        parts.push_back(s.substr(at, next == std::string_view::npos ? next : next - at));
        if (next == std::string_view::npos) return parts;
        at = next + 1;
    }
}

template <class T>
bool parseNumber(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

std::optional<Color> parseColor(std::string_view s, std::optional<Color> fallback) {
    if (s == "NIL") return std::nullopt;
    auto parts = split(s, '.');
    int rgb[3] = {};
    if (parts.size() != 3) return fallback;
    for (int i = 0; i < 3; ++i)
        if (!parseNumber(parts[static_cast<std::size_t>(i)], rgb[i]) || rgb[i] < 0 || rgb[i] > 255)
            return fallback;
    return Color{static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                 static_cast<std::uint8_t>(rgb[2])};
}

}  // namespace

std::int32_t pPaintStyle::serializTYP() const {
    return codeFour2int("pntS");
}

std::string pPaintStyle::toText() const {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, lineSize);
    std::string size = ec == std::errc() ? std::string(buf, end) : "1";
    return size + ":" + colorText(drawColor) + ":" + colorText(fillColor);
}

void pPaintStyle::fromText(std::string_view text) {
    setDefault();
    auto parts = split(text, ':');
    double size = 1;
    if (!parts.empty() && parseNumber(parts[0], size) && std::isfinite(size) && size >= 0)
        lineSize = size;
    if (parts.size() > 1) drawColor = parseColor(parts[1], drawColor);
    if (parts.size() > 2) fillColor = parseColor(parts[2], fillColor);
}

bool pPaintStyle::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    if (!body) return false;
    fromText(body->utf8String());
    return body->ok();
}

}  // namespace qib
