/*
 * Parses, prints and combines view mappings. Text is split at commas and each part must read
 * wholly as a finite number. Offsets are saturated into 32 bits and zooms pass through saneZoom,
 * so any mapping built from text or sums keeps a usable zoom.
 */
#include "graphics/bGContext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "base/Numeric.h"

namespace qib {
namespace {

std::optional<double> readNumber(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Spaces around the number are allowed, but trailing text such as 3px, or an infinite value,
    // rejects the part.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::vector<std::string_view> splitCommas(std::string_view s) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        auto next = s.find(',', at);
        // An empty text or a trailing comma yields an empty last part, which readNumber then
        // rejects.
        parts.push_back(s.substr(at, next == std::string_view::npos ? next : next - at));
        if (next == std::string_view::npos) return parts;
        at = next + 1;
    }
}

std::string shortest(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // Gives the shortest text that reads back as the same double, so 0.5 prints as 0.5.
    return ec == std::errc() ? std::string(buf, end) : "1";
}

std::int32_t offsetSum(std::int32_t a, double b) {
    // The fraction of b is dropped before adding: 10 + 2.9 gives 12, and 10 - 2.9 gives 8.
    return saturatingInt32(a + std::trunc(b));
}

}  // namespace

double bGContext::saneZoom(double z) {
    if (!std::isfinite(z) || z <= 0) return 1.0;
    return std::clamp(z, kMinZoom, kMaxZoom);
}

bGContext::bGContext(std::string_view text) {
    auto parts = splitCommas(text);
    auto number = [&parts](std::size_t i) {
        return i < parts.size() ? readNumber(parts[i]) : std::nullopt;
    };
    if (auto v = number(0)) sx = saturatingInt32(*v);
    if (auto v = number(1)) sy = saturatingInt32(*v);
    if (auto v = number(2)) z = saneZoom(*v);
}

std::string bGContext::toHyper() const {
    return std::to_string(sx) + "," + std::to_string(sy) + "," + shortest(z);
}

void bGContext::add(const bGContext& other) {
    sx = offsetSum(sx, other.sx);
    sy = offsetSum(sy, other.sy);
    rot += other.rot;
    // Zooms of 8 and 16 multiply to 128, which is kept at 64.
    z = saneZoom(z * other.z);
}

void bGContext::add(double dx, double dy) {
    sx = offsetSum(sx, finiteOr(dx, 0));
    sy = offsetSum(sy, finiteOr(dy, 0));
}

// With both given, the result is a with b added; with neither, this context stays unchanged.
void bGContext::becomesAdd(const bGContext* a, const bGContext* b) {
    if (a) becomes(*a);
    if (a && b) add(*b);
    if (!a && b) becomes(*b);
}

std::string bGContext::toStr() const {
    return "z:" + shortest(z) + " sx:" + std::to_string(sx) + " sy:" + std::to_string(sy);
}

}  // namespace qib
