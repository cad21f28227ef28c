/*
 * Turns parameter sets into character and paragraph styles. someIntoStyle checks whether the set
 * holds any style key, then picks a starting style: the caller's when given, else a copy of the
 * set's base-style entry, else a copy of the shared default. It then overwrites one field per
 * present key through the applyKey overloads. someParams2textStyle and someParams2paragStyle first
 * pass the request through keepFree, which drops keys the restrictions lock. They then add the
 * base-style entries and hand the filtered set to someIntoStyle.
 */
#include "text/TextStyleParams.h"

#include <utility>

namespace qib::textUtils {
namespace {

// Set entries that carry a whole style object for someIntoStyle to start from when it is given no
// style.
constexpr std::string_view kDefaultTextStyle = "defaultTextStyle";
constexpr std::string_view kDefaultParagStyle = "defaultParagStyle";

// These three are the attributes that a "noBIU" entry in the values removes from a request.
bool isBIU(std::string_view key) {
    return key == "bold" || key == "italic" || key == "underline";
}

// Works with any iterable of string_view keys, whether a std::array constant or the array returned
// by sixParagStyleTag, and stops at the first key the set has.
template <class Keys>
bool hasAny(const someParams& set, const Keys& keys) {
    for (auto key : keys)
        if (set.has(key)) return true;
    return false;
}

// A paragraph key is one of the seven distance and alignment keys, "name" or "pageFeed";
// base-style entries or "noBIU" alone do not count.
bool hasParagKey(const someParams& set) {
    return hasAny(set, sixParagStyleTag()) || hasAny(set, kParagNameKeys);
}

// Each key matches at most one branch, so an unknown key changes nothing; the value goes through
// the paramValue accessor that matches the field's type.
void applyKey(textStyle& style, std::string_view key, const paramValue& v) {
    if (key == "font") style.tFont = v.toString();
    if (key == "size") style.tSize = v.toInt();
    if (key == "color") style.tColor = v.toColor();
    if (key == "bold") style.tBold = v.toBool();
    if (key == "italic") style.tItalic = v.toBool();
    if (key == "underline") style.tUnderline = v.toBool();
}

// Maps the six distance keys onto their double fields so applyKey writes them with a single
// conversion; any other key, "align" included, gives null.
double* distanceField(paragStyle& style, std::string_view key) {
    if (key == "dxFirst") return &style.dxFirst;
    if (key == "dxLeft") return &style.dxLeft;
    if (key == "dxRight") return &style.dxRight;
    if (key == "dyBefore") return &style.dyBefore;
    if (key == "dyAfter") return &style.dyAfter;
    if (key == "dyLine") return &style.dyLine;
    return nullptr;
}

// align is clamped into alignLeft..alignRight, so a stored 0 becomes 1 and a stored 7 becomes 3.
void applyKey(paragStyle& style, std::string_view key, const paramValue& v) {
    if (double* field = distanceField(style, key)) *field = v.toDouble();
    if (key == "align") style.align = paragStyle::clampAlign(v.toInt());
    if (key == "name") style.name = v.toString();
    if (key == "pageFeed") style.pageFeed = v.toBool();
}

// Always returns a fresh copy, so applyKeys never changes the set's object or the shared default.
// The set's entry is used when object<Style>() yields one; otherwise the shared style is copied.
template <class Style>
std::shared_ptr<Style> startingStyle(const someParams& set, std::string_view defaultKey,
                                     const std::shared_ptr<Style>& shared) {
    auto fromSet = set.get(defaultKey).template object<Style>();
    return std::make_shared<Style>(fromSet ? *fromSet : *shared);
}

// Only keys present in the set are applied; absent keys leave their fields as they were.
template <class Style, class Keys>
void applyKeys(const someParams& set, Style& style, const Keys& keys) {
    for (auto key : keys)
        if (set.has(key)) applyKey(style, key, set.get(key));
}

// The keys of values that the restrictions leave free, with the set's base styles.
template <class Keys>
void keepFree(const someParams& values, const someParams* restrictions, const Keys& keys,
              someParams& out) {
    // "noBIU" is read from the values, not the restrictions. Example: values {size 12, bold true,
    // noBIU} with restrictions lockStyle 1: size is locked and bold is dropped, so nothing is
    // kept.
    const bool noBIU = values.has("noBIU");
    for (auto key : keys)
        if (values.has(key) && !isLocked(restrictions, key) && !(noBIU && isBIU(key)))
            out.set(key, values.get(key));
}

// Called only after the free keys have been counted, so base-style entries alone never turn a
// request into a change.
void keepBaseStyles(const someParams& values, someParams& out) {
    for (auto key : {kDefaultTextStyle, kDefaultParagStyle})
        if (values.has(key)) out.set(key, values.get(key));
}

}  // namespace

// Seven keys: six distances and "align". paragStyle::becomes and intoSomeParams index this array
// by position, so the order must stay as it is.
const std::array<std::string_view, 7>& sixParagStyleTag() {
    static constexpr std::array<std::string_view, 7> keys = {
        "dxFirst", "dxLeft", "dxRight", "dyBefore", "dyAfter", "dyLine", "align"};
    return keys;
}

// The style passed in is changed in place and returned, so a caller holding a shared style must
// pass a copy. Example: set {size 12} with a null style gives a copy of the set's
// "defaultTextStyle" object, or of the shared default, with tSize 12.
std::shared_ptr<textStyle> someIntoStyle(const someParams& set, std::shared_ptr<textStyle> style,
                                         bool nilWhenNone) {
    if (!hasAny(set, kTextStyleKeys)) return nilWhenNone ? nullptr : style;
    if (!style) style = startingStyle(set, kDefaultTextStyle, getDefaultTextStyle());
    applyKeys(set, *style, kTextStyleKeys);
    return style;
}

// Same flow as the character overload; the distance and alignment keys and the name keys are
// applied in two passes because they live in separate lists.
std::shared_ptr<paragStyle> someIntoStyle(const someParams& set, std::shared_ptr<paragStyle> style,
                                          bool nilWhenNone) {
    if (!hasParagKey(set)) return nilWhenNone ? nullptr : style;
    if (!style) style = startingStyle(set, kDefaultParagStyle, getDefaultParagStyle());
    applyKeys(set, *style, sixParagStyleTag());
    applyKeys(set, *style, kParagNameKeys);
    return style;
}

// A given target is changed in place; otherwise base is copied so that base stays untouched. With
// both null, someIntoStyle starts from the values' "defaultTextStyle" or the shared default.
std::shared_ptr<textStyle> someParams2textStyle(const someParams& values,
                                                const someParams* restrictions,
                                                const std::shared_ptr<textStyle>& base,
                                                std::shared_ptr<textStyle> target) {
    someParams free;
    keepFree(values, restrictions, kTextStyleKeys, free);
    // When every requested key is locked, dropped or absent, the result is the base pointer
    // itself, not a copy.
    if (free.count() == 0) return base;
    keepBaseStyles(values, free);
    if (!target && base) target = std::make_shared<textStyle>(*base);
    return someIntoStyle(free, std::move(target));
}

// "noBIU" has no effect here, since isBIU never matches a paragraph key.
std::shared_ptr<paragStyle> someParams2paragStyle(const someParams& values,
                                                  const someParams* restrictions,
                                                  const std::shared_ptr<paragStyle>& base,
                                                  std::shared_ptr<paragStyle> target) {
    someParams free;
    keepFree(values, restrictions, sixParagStyleTag(), free);
    keepFree(values, restrictions, kParagNameKeys, free);
    if (free.count() == 0) return base;
    keepBaseStyles(values, free);
    if (!target && base) target = std::make_shared<paragStyle>(*base);
    return someIntoStyle(free, std::move(target));
}

}  // namespace qib::textUtils
