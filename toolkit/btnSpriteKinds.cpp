/*
 * Builds particular pictured buttons on btnSprite. btnLabelled keeps a left part for pictures or a
 * swatch, puts a measured label beside it, widens the button and recentres the pictures on that
 * part. btnRadioCheck and btnColor draw their label after the sprite; btnColor also paints its
 * swatch and opens a colour chooser on action. btnText stretches its pictures around a measured
 * title with margins, and btnHandleline stretches one fixed picture to a given width. Each
 * constructor moves to half its size once width and height are final.
 */
#include "toolkit/btnSpriteKinds.h"

#include <algorithm>
#include <cmath>

#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"
#include "platform/Dialogs.h"
#include "store/Value.h"

namespace qib {
namespace {

constexpr Color kSwatchLine{90, 90, 90};
constexpr Color kTextInactive{160, 160, 160};
constexpr std::int32_t kSwatchMargin = 4;
constexpr std::int32_t kTextPadding = 4;

std::int32_t wholeUp(double v) {
    // Rounds up so a fractional size is never shortened: 37.2 becomes 38.
    return static_cast<std::int32_t>(std::ceil(v));
}

}  // namespace

// ---- Labelled buttons ----

btnLabelled::btnLabelled(std::weak_ptr<ActionnABLE> responder, const std::string& kindName,
                         Toggling toggling, const PictureNames& names, std::string labelText)
    : btnSprite(std::move(responder), kindName, toggling, std::nullopt, 0, names) {
    label.bold = true;
    label.measure(std::move(labelText));
    // Here width and height are still the picture size from calcWH (20 x 20 without pictures), and
    // that size becomes the left part.
    fitPart(width, height);
}

void btnLabelled::fitPart(std::int32_t w, std::int32_t h) {
    partWidth_ = w;
    partHeight_ = h;
    // The label adds the gap plus its width, rounded up. A 20-wide part and a 31.5-wide label give
    // 20 + ceil(4 + 31.5) = 56.
    width = w + (label.text.empty() ? 0 : wholeUp(kLabelGap + label.width));
    height = std::max(h, wholeUp(label.height));
    // Recentres on the new size, so through moveTo below the pictures shift onto the left part.
    moveTo(width / 2.0, height / 2.0);
}

void btnLabelled::moveTo(double x, double y) {
    // The pictures go to the centre of the left part: x 28 with width 56 and part 20 puts them at
    // 28 - 28 + 10 = 10. Then loc is reset to the whole button's centre, overriding what
    // btnSprite::moveTo set.
    btnSprite::moveTo(x - width / 2.0 + partWidth_ / 2.0, y);
    uiButton::moveTo(x, y);
}

void btnLabelled::growPart(std::int32_t w, std::int32_t h) {
    // This only ever enlarges the part: a part of 20 asked for 16 stays 20.
    fitPart(std::max(partWidth_, w), std::max(partHeight_, h));
}

bRect btnLabelled::partRect() const {
    // The part is left-aligned with the button and centred vertically on loc.
    return bRect(loc.x - width / 2.0, loc.y - partHeight_ / 2.0, partWidth_, partHeight_);
}

bRect btnLabelled::hitArea(const uiBitmap*) const {
    // The whole button, label included, is clickable, whatever the picture.
    return buttonRect();
}

void btnLabelled::drawFallback(const Look& look, bGraphics& view) const {
    // The frame covers only the left part, leaving the label's area to drawLabel.
    drawPlainFrame(view, partRect(), look.state, look.highlight, look.inactive);
}

void btnLabelled::drawLabel(bGraphics& view) const {
    if (label.text.empty()) return;
    label.apply(view);
    view.setForeColor(inactif ? labelColorInactive : labelColor);
    // The label starts one gap right of the part, with its base line taken from
    // baseLineCentredOn(loc.y).
    view.drawString(label.text, loc.x - width / 2.0 + partWidth_ + kLabelGap,
                    label.baseLineCentredOn(loc.y));
}

btnRadioCheck::btnRadioCheck(std::weak_ptr<ActionnABLE> responder, const std::string& look,
                             std::string labelText, std::string command, Kind kindOfButton,
                             double hue)
    : btnLabelled(std::move(responder), look, Toggling::flips,
                  standardPictures(look, Toggling::flips), std::move(labelText)),
      isRadio(kindOfButton == Kind::radio) {
    doThisPlease = std::move(command);
    // Both label colours take the given hue, so the active and inactive labels match in hue.
    labelColor = mathAndGraphics::HSB(hue, 46, 20);
    labelColorInactive = mathAndGraphics::HSB(hue, 26, 75);
}

void btnRadioCheck::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // The label is drawn after the sprite so the pictures do not cover it. The finder already got
    // the whole button through hitArea.
    btnSprite::draw(e, view, finder);
    if (view) drawLabel(*view);
}

btnColor::btnColor(std::weak_ptr<ActionnABLE> responder, std::int32_t swatchSize,
                   std::string labelText, std::string chooserPrompt, Color initial)
    : btnLabelled(std::move(responder), "colorBtn", Toggling::acts,
                  standardPictures("colorBtn", Toggling::acts), std::move(labelText)),
      curColor(initial),
      prompt(std::move(chooserPrompt)),
      swatch(std::max(swatchSize, 1)) {
    doThisPlease = "COLORSELECTED";
    // Leaves kSwatchMargin around the swatch. With no pictures, a 12 swatch asks for 16, so the
    // part stays 20.
    growPart(swatch + kSwatchMargin, swatch + kSwatchMargin);
}

void btnColor::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    btnSprite::draw(e, view, finder);
    if (!view) return;
    const double half = swatch / 2.0;
    view->setForeColor(curColor);
    // The swatch is centred on the left part, not on the button, because the label takes the right
    // side.
    view->fillRect(partCentreX() - half, loc.y - half, swatch, swatch);
    view->setForeColor(kSwatchLine);
    view->drawRect(partCentreX() - half, loc.y - half, swatch, swatch);
    drawLabel(*view);
}

void btnColor::action(uiEvent& e, uiSprite* source, const Value& value) {
    // If the chooser gives no colour, the method ends without redrawing or notifying the
    // responder.
    const auto chosen = dialogs::chooseColor(prompt, {curColor.r, curColor.g, curColor.b});
    if (!chosen) return;
    // curColor is set before the base action, so a responder reading it gets the chosen colour.
    curColor = Color{chosen->r, chosen->g, chosen->b};
    mustRedraw(e, 0);
    btnSprite::action(e, source, value);
}

// ---- Text buttons and handle lines ----

btnText::btnText(std::weak_ptr<ActionnABLE> responder, const std::string& kindName,
                 std::string title, std::string command, std::int32_t minimumWidth,
                 std::int32_t marginX)
    : btnSprite(std::move(responder), kindName, Toggling::acts, std::nullopt, 0),
      widthMin(minimumWidth),
      margX(marginX) {
    // With stretching on, the hit area falls back to the inset rectangle, and the width set below
    // is the drawn width.
    stretched = true;
    doThisPlease = std::move(command);
    tMet.measure(std::move(title));
    // The width fits the title plus both margins and is never under widthMin. A 50.3-wide title
    // with margin 6 gives max(widthMin, 51 + 12).
    width = std::max(widthMin, wholeUp(tMet.width) + 2 * margX);
    // The text sets the height only when there is no background picture; otherwise the picture's
    // height stands.
    if (!btn[0][0]) height = std::max(height, wholeUp(tMet.height) + kTextPadding);
    moveTo(width / 2.0, height / 2.0);
}

void btnText::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    btnSprite::draw(e, view, finder);
    if (!view) return;
    tMet.apply(*view);
    view->setForeColor(inactif ? kTextInactive : tCol);
    // The title is centred on loc.x by subtracting half its measured width.
    view->drawString(tMet.text, loc.x - tMet.width / 2, tMet.baseLineCentredOn(loc.y));
}

btnHandleline::btnHandleline(std::weak_ptr<ActionnABLE> responder, std::string command,
                             std::int32_t lineWidth)
    : btnSprite(std::move(responder), "handle", Toggling::acts, std::nullopt, 0,
                [](int, int) { return std::string("handle toolbar2"); }) {
    stretched = true;
    doThisPlease = std::move(command);
    // A width of zero or less keeps the picture's width, or 20 without one.
    if (lineWidth > 0) width = lineWidth;
    moveTo(width / 2.0, height / 2.0);
}

}  // namespace qib
