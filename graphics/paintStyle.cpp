/*
 * Sets, applies, stores and prints a paint style, saving each optional colour to a parameter set
 * as a no-flag plus a colour key.
 */
#include "graphics/paintStyle.h"

#include <charconv>

#include "graphics/bGraphics.h"
#include "graphics/someParams.h"

namespace qib {
namespace {

void partIntoParams(someParams& params, const char* noKey, const char* colorKey,
                    const std::optional<Color>& colour) {
    // The colour key is removed when there is no colour, so a stale colour cannot be read back.
    params.set(noKey, !colour);
    if (colour)
        params.set(colorKey, *colour);
    else
        params.remove(colorKey);
}

void partFromParams(const someParams& params, const char* noKey, const char* colorKey,
                    std::optional<Color>& colour) {
    auto given = params.get(colorKey);
    // A present colour restores the part, then a true flag removes it again; a false flag alone
    // never brings a colour back.
    if (given.isColor()) colour = given.toColor();
    if (params.thisAsBoolean(noKey)) colour.reset();
}

std::string colorText(const std::optional<Color>& c) {
    if (!c) return "none";
    // Produces upper-case #RRGGBB without alpha; for example, 255, 0, 16 gives "#FF0010".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text = "#";
    for (std::uint8_t v : {c->r, c->g, c->b}) {
        text += kHex[v >> 4];
        text += kHex[v & 15];
    }
    return text;
}

}  // namespace

void paintStyle::set(Color draw, Color fill, double size, bool noLine, bool noFill) {
    drawColor = draw;
    fillColor = fill;
    lineSize = size;
    // The flags override the colours given.
    if (noLine) drawColor.reset();
    if (noFill) fillColor.reset();
}

void paintStyle::applyTo(bGraphics& g) const {
    g.paintSettings(*this);
}

void paintStyle::intoSomeParams(someParams& params) const {
    partIntoParams(params, "noLINE", "drawColor", drawColor);
    partIntoParams(params, "noFILL", "fillColor", fillColor);
    params.set("lineSize", lineSize);
}

void paintStyle::fromSomeParams(const someParams& params) {
    partFromParams(params, "noLINE", "drawColor", drawColor);
    partFromParams(params, "noFILL", "fillColor", fillColor);
    auto size = params.get("lineSize");
    if (size.isInt() || size.isDouble()) lineSize = size.toDouble();
}

std::string paintStyle::toStr() const {
    char buf[32];
    // Writes the shortest round-trip text of lineSize, so 1.5 gives "LnSiz:1.5"; if the conversion
    // fails, the size part is empty.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, lineSize);
    return "DRAW:" + colorText(drawColor) + ", FILL:" + colorText(fillColor) +
           ", LnSiz:" + std::string(buf, ec == std::errc() ? end : buf);
}

}  // namespace qib
