#include "text/TextStyles.h"

#include <algorithm>
#include <utility>

namespace qib {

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

void paragStyle::becomes(const paragStyle& other) {
    auto keptID = ID;
    auto keptPageFeed = pageFeed;
    *this = other;
    ID = keptID;
    pageFeed = keptPageFeed;
}

std::int32_t paragStyle::clampAlign(std::int32_t value) {
    return std::clamp<std::int32_t>(value, alignLeft, alignRight);
}

std::string paragStyle::checkName(std::string_view styleName) {
    constexpr std::string_view kCheck = "check:";
    if (styleName.starts_with(kCheck)) return "check:0";
    return std::string(styleName);
}

namespace textUtils {

std::shared_ptr<textStyle> getDefaultTextStyle() {
    static const auto shared = std::make_shared<textStyle>();
    return shared;
}

std::shared_ptr<paragStyle> getDefaultParagStyle() {
    static const auto shared = std::make_shared<paragStyle>();
    return shared;
}

}  // namespace textUtils

}  // namespace qib
