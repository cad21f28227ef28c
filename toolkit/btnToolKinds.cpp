/*
 * btnJumbo stacks an icon over a caption, centres the pair vertically in the button, and sizes the
 * button around them when it has no background picture. btnSeparTool draws a two-tone vertical
 * line of a given height. Each constructor turns normalyHidden off and ends with moveTo on half
 * its size; for btnJumbo that move also places the caption.
 */
#include "toolkit/btnToolKinds.h"

#include <algorithm>
#include <cmath>

#include "graphics/bGraphics.h"

namespace qib {
namespace {

constexpr Color kCaptionInactive{160, 160, 160};
constexpr Color kSeparDark{150, 150, 150};
constexpr Color kSeparLight{255, 255, 255};

}  // namespace

btnJumbo::btnJumbo(std::weak_ptr<ActionnABLE> responder, const std::string& style,
                   const std::string& iconName, std::string caption, double textSize)
    : btnTool(std::move(responder), style, iconName, Toggling::acts, InactiveIcon::faded,
              std::nullopt) {
    normalyHidden = false;
    tMet.bold = true;
    tMet.size = textSize;
    tMet.measure(std::move(caption));
    const double iconW = icon[0] ? icon[0]->width() : 0, iconH = icon[0] ? icon[0]->height() : 0;
    const double content = iconH + kCaptionGap + tMet.height;
    // The icon's centre rises from the button's by half the stack less half the icon. An icon of
    // 32 and a caption of 14 give content 48 and icoY = 16 - 24 = -8.
    icoY = static_cast<std::int32_t>(std::lround(iconH / 2 - content / 2));
    // The caption's base line below the centre: with the same numbers and ascent 11, 24 - 14 + 11
    // = 21.
    captionBelowCentre_ = content / 2 - tMet.height + tMet.ascent;
    // Without a background picture, the button is the wider of icon and caption by the stack
    // height, plus kPadding on each side.
    if (!btn[0][0]) {
        width = static_cast<std::int32_t>(std::ceil(std::max(iconW, tMet.width))) + 2 * kPadding;
        height = static_cast<std::int32_t>(std::ceil(content)) + 2 * kPadding;
    }
    moveTo(width / 2.0, height / 2.0);
}

void btnJumbo::moveTo(double x, double y) {
    btnTool::moveTo(x, y);
    // The caption is centred on x and follows every move.
    txtLoc = bPoint(x - tMet.width / 2, y + captionBelowCentre_);
}

void btnJumbo::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    if (dontShow) return;
    btnTool::draw(e, view, finder);
    if (!view) return;
    tMet.apply(*view);
    // The caption dims when the button is inactive or blocked by a dialog.
    view->setForeColor(inactif || blockedByDialog(e) ? kCaptionInactive : tCol);
    view->drawString(tMet.text, txtLoc.x, txtLoc.y);
}

btnSeparTool::btnSeparTool(std::int32_t lineHeight)
    : btnTool(std::weak_ptr<ActionnABLE>(), "separ", "", Toggling::acts, InactiveIcon::none,
              std::nullopt),
      limitHeight(std::max(lineHeight, 0)) {
    inactif = true;
    normalyHidden = false;
    width = kWidth;
    height = limitHeight;
    moveTo(width / 2.0, height / 2.0);
}

void btnSeparTool::draw(uiEvent&, bGraphics* view, bGraphics* finder) {
    if (dontShow) return;
    // The dark column sits one pixel left of the floored centre and the light one at it.
    const double top = loc.y - limitHeight / 2.0, x = std::floor(loc.x);
    if (view) {
        view->setForeColor(kSeparDark);
        view->fillRect(x - 1, top, 1, limitHeight);
        view->setForeColor(kSeparLight);
        view->fillRect(x, top, 1, limitHeight);
    }
    if (!finder) return;
    finder->setFindColor(shared_from_this());
    // The finder still gets the whole button rectangle.
    finder->fillRect(buttonRect());
}

}  // namespace qib
