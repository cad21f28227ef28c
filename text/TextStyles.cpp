/*
 * Implements the character and paragraph styles and the lock rules they share. isLocked decides
 * for each key from a restriction set. becomes copies the unlocked fields of another style onto
 * this one. restrict builds the effective style by copying the imposing style, then letting the
 * own style's unlocked fields win. The shared defaults are statics created on first call and
 * handed out as shared pointers, so callers copy them before changing anything.
 */
#include "text/TextStyles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Numeric.h"
#include "graphics/bGraphics.h"
#include "text/TextStyleParams.h"

namespace qib {

// Sets only the displayed attributes; ID, tSpecial and the cached metrics keep their values.
void textStyle::set(std::string font, std::int32_t size, bool bold, bool italic, bool underline,
                    Color colour) {
    tFont = std::move(font);
    tSize = size;
    tBold = bold;
    tItalic = italic;
    tUnderline = underline;
    tColor = colour;
}

void textStyle::setDefault() {
    set("Verdana", 14, false, false, false, Color{});
    ID = 0;
}

bool textStyle::isSameAs(const textStyle& other) const {
    return tFont == other.tFont && tSize == other.tSize && tColor == other.tColor &&
           tBold == other.tBold && tItalic == other.tItalic && tUnderline == other.tUnderline;
}

// copied records whether any attribute passed the restrictions. With everything locked, the style,
// tSpecial included, stays as it was. Example: with lockStyle 2, only color is free, so color and
// tSpecial are taken.
void textStyle::becomes(const textStyle& other, const someParams* restrictions) {
    using textUtils::isLocked;
    bool copied = false;
    auto take = [&](std::string_view key, auto& field, const auto& value) {
        if (isLocked(restrictions, key)) return;
        field = value;
        copied = true;
    };
    take("font", tFont, other.tFont);
    take("size", tSize, other.tSize);
    take("color", tColor, other.tColor);
    take("bold", tBold, other.tBold);
    take("italic", tItalic, other.tItalic);
    take("underline", tUnderline, other.tUnderline);
    if (copied) tSpecial = other.tSpecial;
}

// Example: with lockStyle 1, mixed starts as a copy of imposing and then takes self's color, bold,
// italic and underline, keeping imposing's font and size. tSpecial is reset to imposing's after
// becomes may have copied self's, and ID follows self. A null self yields a plain copy of
// imposing.
std::shared_ptr<textStyle> textStyle::restrict(const std::shared_ptr<textStyle>& self,
                                               const std::shared_ptr<textStyle>& imposing,
                                               const someParams* restrictions) {
    // Returns self, possibly null, when there is no imposing style, no restriction set or no
    // locked character key; a set holding only "ALL" passes that test, because isLocked locks
    // every key under it.
    if (!imposing || !restrictions || !textUtils::anyTextLocked(restrictions)) return self;
    if (restrictions->has("ALL")) return imposing;
    auto mixed = std::make_shared<textStyle>(*imposing);
    if (!self) return mixed;
    mixed->becomes(*self, restrictions);
    mixed->tSpecial = imposing->tSpecial;
    mixed->ID = self->ID;
    return mixed;
}

// tSpecial, ID and the metrics are not written, so a round trip through a set loses them.
void textStyle::intoSomeParams(someParams& set) const {
    set.set("font", tFont);
    set.set("size", tSize);
    set.set("color", tColor);
    set.set("bold", tBold);
    set.set("italic", tItalic);
    set.set("underline", tUnderline);
}

// The height and ascent are read only after textSettings has installed this style's font. They are
// rounded and passed through saturatingInt32 before going into the int32 cache; width is not
// touched here.
void textStyle::applyTo(bGraphics& g) {
    g.textSettings(*this);
    g.setForeColor(tColor);
    height = saturatingInt32(std::round(g.textHeight()));
    ascent = saturatingInt32(std::round(g.textAscent()));
}

// align goes through clampAlign; name, tabs and ID are left alone.
void paragStyle::set(double dxFirstV, double dxLeftV, double dxRightV, double dyBeforeV,
                     double dyAfterV, double dyLineV, std::int32_t alignV, bool pageFeedV) {
    dxFirst = dxFirstV;
    dxLeft = dxLeftV;
    dxRight = dxRightV;
    dyBefore = dyBeforeV;
    dyAfter = dyAfterV;
    dyLine = dyLineV;
    align = clampAlign(alignV);
    pageFeed = pageFeedV;
}

// Unlike the character version, name and pageFeed are copied too when free, while tabsX, tabsI and
// ID never are. The positional keys follow sixParagStyleTag's order: index 0 is "dxFirst", not the
// first declared field, dxLeft.
void paragStyle::becomes(const paragStyle& other, const someParams* restrictions) {
    const auto& keys = textUtils::sixParagStyleTag();
    paragStyle& self = *this;
    auto take = [&](std::string_view key, auto& field, const auto& value) {
        if (!textUtils::isLocked(restrictions, key)) field = value;
    };
    take(keys[0], self.dxFirst, other.dxFirst);
    take(keys[1], self.dxLeft, other.dxLeft);
    take(keys[2], self.dxRight, other.dxRight);
    take(keys[3], self.dyBefore, other.dyBefore);
    take(keys[4], self.dyAfter, other.dyAfter);
    take(keys[5], self.dyLine, other.dyLine);
    take(keys[6], self.align, other.align);
    take("name", self.name, other.name);
    take("pageFeed", self.pageFeed, other.pageFeed);
}

// Example: with restrictions holding "dxLeft", mixed copies imposing and then takes every other
// distance, align, name and pageFeed from self, keeping imposing's dxLeft. ID stays imposing's,
// unlike in textStyle::restrict.
std::shared_ptr<paragStyle> paragStyle::restrict(const std::shared_ptr<paragStyle>& self,
                                                 const std::shared_ptr<paragStyle>& imposing,
                                                 const someParams* restrictions) {
    if (!imposing || !restrictions || !textUtils::anyParagLocked(restrictions)) return self;
    if (restrictions->has("ALL")) return imposing;
    auto mixed = std::make_shared<paragStyle>(*imposing);
    if (!self) return mixed;
    mixed->becomes(*self, restrictions);
    // Name, page feed and tabs follow the imposing style whenever anything is locked.
    mixed->name = imposing->name;
    mixed->pageFeed = imposing->pageFeed;
    return mixed;
}

// distances lists the fields in the order of keys[0] to keys[5], and keys[6] is "align".
void paragStyle::intoSomeParams(someParams& set) const {
    const auto& keys = textUtils::sixParagStyleTag();
    const double distances[] = {dxFirst, dxLeft, dxRight, dyBefore, dyAfter, dyLine};
    for (std::size_t i = 0; i < 6; ++i) set.set(keys[i], distances[i]);
    set.set(keys[6], align);
    set.set("name", checkName(name));
    set.set("pageFeed", pageFeed);
}

// With alignLeft 1 and alignRight 3, a value of 0 or less gives 1 and a value of 4 or more gives
// 3.
std::int32_t paragStyle::clampAlign(std::int32_t value) {
    return std::clamp<std::int32_t>(value, alignLeft, alignRight);
}

// Any name starting with "check:", such as "check:1", gives "check:0"; every other name, the empty
// one included, is returned unchanged.
std::string paragStyle::checkName(std::string_view styleName) {
    constexpr std::string_view kCheck = "check:";
    if (styleName.starts_with(kCheck)) return "check:0";
    return std::string(styleName);
}

namespace textUtils {

// Created once, on the first call; every caller gets the same object.
std::shared_ptr<textStyle> getDefaultTextStyle() {
    static const auto shared = std::make_shared<textStyle>();
    return shared;
}

std::shared_ptr<paragStyle> getDefaultParagStyle() {
    static const auto shared = std::make_shared<paragStyle>();
    return shared;
}

// Tests run in order: no set, then "ALL" or the key's own entry, then the lockStyle level.
// Example: lockStyle 2 locks "bold" and lockStyle 1 does not. Colour and every paragraph key are
// locked only by "ALL" or by their own entry.
bool isLocked(const someParams* restrictions, std::string_view key) {
    if (!restrictions) return false;
    if (restrictions->has("ALL") || restrictions->has(key)) return true;
    const auto level = restrictions->get("lockStyle").toInt();
    if (key == "font" || key == "size") return level >= 1;
    if (key == "bold" || key == "italic" || key == "underline") return level >= 2;
    return false;
}

bool anyTextLocked(const someParams* restrictions) {
    return std::ranges::any_of(kTextStyleKeys,
                               [&](auto key) { return isLocked(restrictions, key); });
}

bool anyParagLocked(const someParams* restrictions) {
    auto locked = [&](auto key) { return isLocked(restrictions, key); };
    return std::ranges::any_of(sixParagStyleTag(), locked) ||
           std::ranges::any_of(kParagNameKeys, locked);
}

}  // namespace textUtils

}  // namespace qib
