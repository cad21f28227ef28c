/*
 * Draws four kinds of clickable sprites and routes their input. Each draw paints into the view
 * graphics when one is given. Then, when a finder is given, it fills the sprite's clickable shape
 * in its find colour, so that a pixel read there leads back to the sprite. btnFantom paints only
 * in the finder and forwards pointer events to the sprite it holds weakly. The uiButton kinds lay
 * out their content around loc, the centre that moveTo sets, and use the inherited pressed and
 * mOver state to show a press.
 */
#include "toolkit/uiButtonKinds.h"

#include <algorithm>

#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"
#include "store/Value.h"
#include "toolkit/btnSprite.h"
#include "toolkit/uiBitmapLibrary.h"

namespace qib {
namespace {

constexpr Color kTextInactive{160, 160, 160};
constexpr Color kEmptyFrame{200, 200, 200};
// The last adjustment passed to HSB for the pressed look of a letter button.
constexpr double kPressedDarker = -20;

}  // namespace

// ---- Fantom ----

void btnFantom::draw(uiEvent&, bGraphics*, bGraphics* finder) {
    // With no finder, or an undefined area, nothing is painted at all, because the fantom has no
    // look in the view.
    if (!finder || area.undefined()) return;
    finder->setFindColor(shared_from_this());
    finder->fillRect(area);
}

bool btnFantom::mouseDown(uiEvent& e) {
    // receiver() is null while inactif is set or once the responder is gone; the press is then
    // refused and returns false.
    auto r = receiver();
    return r && r->mouseDown(e);
}

void btnFantom::mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) {
    // Drag, release, enter and leave are dropped silently when there is no receiver.
    if (auto r = receiver()) r->mouseDrag(clickEvent, currentEvent);
}

void btnFantom::mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) {
    if (auto r = receiver()) r->mouseUp(clickEvent, currentEvent);
}

void btnFantom::mouseEnter(uiEvent& e) {
    if (auto r = receiver()) r->mouseEnter(e);
}

void btnFantom::mouseLeave(uiEvent& e) {
    if (auto r = receiver()) r->mouseLeave(e);
}

bool btnFantom::mouseWheel(uiEvent& e, double dx, double dy) {
    auto r = receiver();
    return r && r->mouseWheel(e, dx, dy);
}

// ---- Big choice ----

btnBigCHoice::btnBigCHoice(std::weak_ptr<ActionnABLE> responder, std::int32_t number,
                           const std::string& iconName, std::string title, std::string secondLine,
                           std::int32_t w, std::int32_t h)
    : uiButton(std::move(responder)), code(number) {
    doThisPlease = "big";
    width = w;
    height = h;
    // The icon's position is set later, by moveTo.
    icon = uiBitmap::fromLibrary(iconName, bPoint(), 0);
    // Both lines get size 13 and bold before they are measured, so their heights and ascents match
    // the font used to draw them.
    for (auto* line : {&line1, &line2}) {
        line->size = 13;
        line->bold = true;
    }
    line1.measure(std::move(title));
    line2.measure(std::move(secondLine));
    // Puts the button's top-left corner at the origin: a 200×60 button is centred at (100, 30).
    moveTo(width / 2.0, height / 2.0);
}

void btnBigCHoice::moveTo(double x, double y) {
    uiButton::moveTo(x, y);
    // The icon's left edge sits kPadding inside the button's left edge, and the icon is centred
    // vertically: with centre x 100, width 200 and a 32-wide icon, its centre is 100 - 100 + 8 +
    // 16 = 24, so it spans 8 to 40.
    if (icon) icon->moveTo(x - width / 2.0 + kPadding + icon->width() / 2.0, y);
}

void btnBigCHoice::draw(uiEvent&, bGraphics* view, bGraphics* finder) {
    // A press shows lit only while the pointer is still over the button.
    const bool lit = pressed && mOver != 0;
    if (view) {
        drawPlainFrame(*view, buttonRect(), state == 1 || lit ? 1 : 0, lit ? 1 : 0, inactif);
        if (icon) icon->draw(view, nullptr, nullptr);
        // The text starts one padding after the icon: with the example above, x = 0 + 8 + 32 + 8 =
        // 48. Without an icon it starts at 8.
        const double x = loc.x - width / 2.0 + kPadding + (icon ? icon->width() + kPadding : 0);
        // The two lines are centred vertically as one block, and the second baseline lies one full
        // first-line height below the top.
        const double top = loc.y - (line1.height + line2.height) / 2;
        view->setForeColor(inactif ? kTextInactive : tCol);
        line1.apply(*view);
        view->drawString(line1.text, x, top + line1.ascent);
        line2.apply(*view);
        view->drawString(line2.text, x, top + line1.height + line2.ascent);
    }
    if (!finder) return;
    finder->setFindColor(shared_from_this());
    // The whole rectangle is hit, including the gaps around the icon and the text.
    finder->fillRect(buttonRect());
}

// ---- Letter buttons ----

btnLiCircle::btnLiCircle(std::weak_ptr<ActionnABLE> responder, std::string letterText,
                         std::int32_t diameter, std::int32_t number)
    : uiButton(std::move(responder)), diametre(diameter), lequel(number) {
    // The sprite's box is a square whose side is the diameter.
    width = height = diametre;
    letter.measure(std::move(letterText));
    moveTo(width / 2.0, height / 2.0);
}

void btnLiCircle::draw(uiEvent&, bGraphics* view, bGraphics* finder) {
    const bRect r = buttonRect();
    if (view) {
        const bool lit = pressed && mOver != 0;
        view->setForeColor(lit ? mathAndGraphics::HSB(bgColor, 0, 0, kPressedDarker) : bgColor);
        // isRound is used for both the view fill and the finder fill, so the hit shape matches the
        // drawn shape.
        view->fillRect(r, 0, isRound);
        letter.apply(*view);
        view->setUnderline(underline);
        view->setForeColor(txtColor);
        // The letter is centred horizontally on loc.x, using its measured width.
        view->drawString(letter.text, loc.x - letter.width / 2, letter.baseLineCentredOn(loc.y));
    }
    if (!finder) return;
    finder->setFindColor(shared_from_this());
    finder->fillRect(r, 0, isRound);
}

void btnLiCircle::action(uiEvent& e, uiSprite*, const Value&) {
    // Whatever source and value come in, the responder is given this button as the source and an
    // empty Value.
    if (auto receiver = resp.lock()) receiver->action(e, this, Value());
}

// ---- Clickable pictures ----

uiClickPicture::uiClickPicture(std::weak_ptr<ActionnABLE> responder,
                               std::shared_ptr<Picture> shownPicture, const bRect& bounds)
    : uiButton(std::move(responder)), picture(std::move(shownPicture)) {
    width = bGraphics::roundPixel(bounds.w());
    height = bGraphics::roundPixel(bounds.h());
    // Width and height are rounded to whole pixels before the button is centred on the bounds.
    moveTo(bounds.centerX(), bounds.centerY());
}

uiClickPicture::uiClickPicture(std::weak_ptr<ActionnABLE> responder, std::string_view libraryName,
                               const bRect& bounds)
    : uiClickPicture(std::move(responder), uiBitmapLibrary::getAppBmpPicture(libraryName), bounds) {
}

void uiClickPicture::draw(uiEvent&, bGraphics* view, bGraphics* finder) {
    const bRect r = bounds();
    if (view) {
        if (backColor) {
            view->setForeColor(*backColor);
            view->fillRect(r);
        }
        if (picture && !picture->isNull()) {
            // Fits the picture to both sides but never enlarges it: a 200×100 picture in a 100×100
            // rectangle gets min(0.5, 1, 1) = 0.5 and is drawn 100×50, centred.
            const double scale =
                std::min({r.w() / picture->width(), r.h() / picture->height(), 1.0});
            const double w = picture->width() * scale, h = picture->height() * scale;
            view->drawPicture(picture.get(), loc.x - w / 2, loc.y - h / 2, w, h);
        }
        // A frame is drawn when a frameColor is set, or when there is no picture at all, in which
        // case kEmptyFrame outlines the empty space.
        if (frameColor || !picture) {
            view->setForeColor(frameColor.value_or(kEmptyFrame));
            view->drawRect(r);
        }
    }
    // A picture that is not clickable is left out of the finder, so the pointer reaches whatever
    // lies under it.
    if (!finder || !clickable) return;
    finder->setFindColor(shared_from_this());
    finder->fillRect(r);
}

bool uiClickPicture::mouseDown(uiEvent& e) {
    // A press is also refused directly while the picture is not clickable.
    return clickable && uiButton::mouseDown(e);
}

}  // namespace qib
