/*
 * Implements the canvas pop-up menu and its pointer, key and scroll handling. `create` builds the
 * menu together with a shield sprite that covers the whole canvas. `prepare` adopts the items and
 * sizes the menu through `recalcBounds`, and must run before `show`, which clamps the position
 * using `outBounds` and hands the menu to the canvas. Presses, drags, moves and keys change
 * `currentSelected` through `overItem` and `stepSelection`; `close` and `hide` withdraw the pop-up
 * and give that answer to the owner. Drawing paints the veil and outline, lets each item draw
 * itself relative to `bounds`, then puts the scroll zones in the finder over the items.
 */
#include "toolkit/menuPopup.h"

#include <algorithm>
#include <cmath>

#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"
#include "platform/Timer.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiCanvas.h"

namespace qib {
namespace {

// Opacity of the plain-colour veil, used only when the bitmap library has no picture.
constexpr std::int32_t kVeilOpacity = 90;
// Brightness offset that makes the outline darker than `backSelectColor`.
constexpr double kOutlineDarker = -15;
// Side of the items area when no item has bounds, so an empty menu still has a size.
constexpr double kEmptyMenuSide = 10;

bVeil backgroundVeil(Color fallback) {
    if (auto picture = uiBitmapLibrary::getAppBmpPicture("fond toolbox"))
        return bVeil(std::move(picture), false, false);
    return bVeil(fallback, kVeilOpacity);
}

// Null for any sprite that is not a menu item; callers skip or reject those.
menuPopupable* asItem(const uiSpritePtr& sprite) {
    return dynamic_cast<menuPopupable*>(sprite.get());
}

}  // namespace

std::shared_ptr<menuPopup> menuPopup::create() {
    // The constructor is private, so every menu is owned by a `shared_ptr`. `shared_from_this` in
    // `prepare`, `show` and drawing relies on that, and the shield needs that pointer, so it is
    // made afterwards.
    std::shared_ptr<menuPopup> menu(new menuPopup());
    menu->shield = std::make_shared<btnFantom>(menu, bRect());
    return menu;
}

menuPopup::menuPopup()
    : backColor(mathAndGraphics::HSB(214, 10, 100)),
      backSelectColor(mathAndGraphics::HSB(214, 50, 80)) {
    // Built once from `backColor`, so later changes to `backColor` do not reach the veil.
    veil = backgroundVeil(backColor);
}

// ---- Opening and closing ----

void menuPopup::prepare(const uiList& newItems, const uiSpritePtr& preselected,
                        std::weak_ptr<menuPopupTriggable> owner) {
    items.becomes(newItems);
    auto self = std::static_pointer_cast<menuPopup>(shared_from_this());
    for (const auto& sprite : items.spList)
        if (auto* item = asItem(sprite)) item->answersTo(self);
    // The preselected sprite is taken as is; choosability is checked only when it is finally
    // answered by keys or replaced by `overItem`.
    currentSelected = preselected;
    waitingForMe = std::move(owner);
    recalcBounds();
    firstDown = true;
}

void menuPopup::recalcBounds() {
    bRect united;
    for (const auto& sprite : items.spList)
        if (auto itemBounds = sprite->getBounds()) united.addRect(*itemBounds);
    // Only the size is taken from the union; the position stays. Example: items (0,0,120,16) and
    // (0,16,80,16) give 120×32, and with margins 10,4 `outBounds` becomes 140×40.
    const bPoint size = united.undefined() ? bPoint(kEmptyMenuSide, kEmptyMenuSide) : united.wh;
    bounds.becomes(bounds.xy, size);
    outBounds.becomes(outBounds.xy, bPoint(size.w() + 2 * margins.x, size.h() + 2 * margins.y));
}

bool menuPopup::isTall(const uiCanvas& canvas) const {
    // A tall menu scrolls inside the canvas instead of being clamped into it.
    return canvas.height() < outBounds.h();
}

void menuPopup::show(uiEvent& e, bPoint point) {
    auto canvas = e.canvas();
    if (!canvas) return;
    const double W = canvas->width(), H = canvas->height(), m = margeScroll;
    const double w = outBounds.w(), h = outBounds.h();
    double x = point.x, y = point.y;
    // Horizontal clamping only applies when the menu fits; a wider menu keeps `x`. Example: W=800,
    // w=200, m=16, x=700 gives 700+200 > 784, so x=584.
    if (W >= w) {
        if (x < m) x = m;
        if (x + w > W - m) x = W - m - w;
    }
    if (!isTall(*canvas)) {
        if (y < m) y = m;
        if (y + h > H - m) y = H - m - h;
    } else if (outBounds.y() < m) {
        y = outBounds.y();  // scrolled at the last opening: it stays so
    } else if (y > m) {
        y = m;
    }
    placeAt(x, y);
    firstDown = true;
    canvas->showPopup(shared_from_this());
}

void menuPopup::placeAt(double x, double y) {
    outBounds.becomes(bPoint(x, y), outBounds.wh);
    bounds.becomes(bPoint(x + margins.x, y + margins.y), bounds.wh);
}

// The owner is cleared before `popupSelect` runs, so it is answered once per opening, even if a
// second `hide` follows.
void menuPopup::hide(uiEvent& e) {
    if (isShown(e)) e.canvas()->showPopup(nullptr);
    auto owner = waitingForMe.lock();
    waitingForMe.reset();
    if (owner) owner->popupSelect(e, *this, currentSelected);
    mustRedraw(e, 0);
}

void menuPopup::close(uiEvent& e, uiSpritePtr choice) {
    currentSelected = std::move(choice);
    hide(e);
}

// ---- Choosing ----

bool menuPopup::canBeChosen(const uiSpritePtr& sprite) const {
    const auto* item = asItem(sprite);
    // Membership rejects the shield and sprites of another menu, so the pointer over them means no
    // choice.
    return item && !item->isDeactivated() && items.has(sprite.get());
}

bool menuPopup::overItem(uiEvent& e, const uiSpritePtr& sprite) {
    uiSpritePtr found = canBeChosen(sprite) ? sprite : nullptr;
    // No redraw when nothing changed; a non-choosable sprite turns any selection into none.
    if (found == currentSelected) return false;
    currentSelected = std::move(found);
    mustRedraw(e, 0);
    return true;
}

bool menuPopup::dragFarEnough(const uiEvent& e) {
    // The farthest excursion is kept, so coming back near the start still counts as a drag once it
    // went far. Example: with a threshold of 6, reaching `cx`+7 once is enough.
    ex = std::max(ex, std::abs(e.mousex - cx));
    ey = std::max(ey, std::abs(e.mousey - cy));
    return ex > kDragThreshold || ey > kDragThreshold;
}

bool menuPopup::mouseDown(uiEvent& e) {
    if (firstDown) {
        cx = e.mousex;
        cy = e.mousey;
        ex = ey = 0;
        // After this deadline, releasing the opening press without dragging closes the menu rather
        // than leaving it open for a click.
        delai = microseconds() + kHoldMicroseconds;
        firstDown = false;
        hasDragEnough = false;
        canClickAgain = true;
        return true;
    }
    // A later press on the shield or on nothing closes without a choice and is not taken. A press
    // on an item is taken, and the choice is made at `mouseUp`.
    if (e.sp == shield || !e.sp) {
        close(e, nullptr);
        return false;
    }
    return true;
}

void menuPopup::mouseDrag(uiEvent&, uiEvent& current) {
    if (!hasDragEnough && dragFarEnough(current)) {
        hasDragEnough = true;
        canClickAgain = false;
    }
    // Until the opening press has dragged, moving the pointer selects nothing, so the menu waits
    // for a click.
    if (canClickAgain) return;
    overItem(current, current.sp);
    checkScrollNeeded(current);
}

void menuPopup::mouseUp(uiEvent&, uiEvent& current) {
    // This is the release of the opening press without a drag. The menu stays open unless the
    // press was held past `delai`.
    if (canClickAgain) {
        canClickAgain = false;
        if (microseconds() > delai) close(current, nullptr);
        return;
    }
    // The release is over the shield or nothing, so the owner hears no choice.
    if (!current.sp || current.sp == shield)
        currentSelected.reset();
    else
        overItem(current, current.sp);
    hide(current);
}

bool menuPopup::isShown(const uiEvent& e) const {
    auto canvas = e.canvas();
    return canvas && canvas->thePopup().get() == this;
}

// The pointer still comes over the items of a menu just closed, before the finder is
// drawn again: a closed menu stays as it was left.
void menuPopup::mouseEnter(uiEvent& e) {
    if (!isShown(e)) return;
    overItem(e, e.sp);
    checkScrollNeeded(e);
}

void menuPopup::mouseMove(uiEvent& e) {
    if (isShown(e)) checkScrollNeeded(e);
}

// ---- Keys ----

bool menuPopup::keyDown(uiEvent& e, const KeyEvent& key) {
    switch (key.code) {
        case keys::kTab:
            // Tab goes to the owner first; only if the owner takes it does the menu close, without
            // a choice.
            if (!offerToOwner(e, key)) return false;
            close(e, nullptr);
            return true;
        case keys::kReturn:
        case keys::kEnter:
            // A current item that cannot be chosen (deactivated since) is no choice.
            close(e, canBeChosen(currentSelected) ? currentSelected : nullptr);
            return true;
        case keys::kEscape:
            close(e, nullptr);
            return true;
        case keys::kUp:
        case keys::kDown:
            stepSelection(e, key.code == keys::kDown ? 1 : -1);
            return true;
        default:
            return false;
    }
}

bool menuPopup::offerToOwner(uiEvent& e, const KeyEvent& key) {
    // The owner hears keys only if it is also a `uiSprite`.
    auto owner = std::dynamic_pointer_cast<uiSprite>(waitingForMe.lock());
    return owner && owner->keyDown(e, key);
}

// Separators and deactivated items are stepped over; with nothing to choose the
// selection stays as it is.
void menuPopup::stepSelection(uiEvent& e, int direction) {
    const auto n = static_cast<std::ptrdiff_t>(items.count());
    std::ptrdiff_t from = items.indexOf(currentSelected.get());
    // With no current item, a step down starts at index 0 and a step up starts at n-1.
    if (from < 0) from = direction > 0 ? -1 : n;
    for (std::ptrdiff_t k = 1; k <= n; ++k) {
        auto candidate =
            items.getBlindly(static_cast<std::size_t>(((from + direction * k) % n + n) % n));
        if (!canBeChosen(candidate)) continue;
        overItem(e, candidate);
        reveal(e, candidate);
        return;
    }
}

// A tall menu scrolls so that the item chosen with the keys is not left in a zone.
void menuPopup::reveal(uiEvent& e, const uiSpritePtr& item) {
    auto canvas = e.canvas();
    auto itemBounds = item->getBounds();
    if (!canvas || !itemBounds || !isTall(*canvas)) return;
    // The item's bounds are relative to the items area, so `bounds.y()` turns them into canvas
    // pixels. Example: m=16 and top=5 give `moveBy(11)`.
    const double top = bounds.y() + itemBounds->y(), bottom = top + itemBounds->h();
    const double m = margeScroll, H = canvas->height();
    if (top < m)
        moveBy(e, m - top);
    else if (bottom > H - m)
        moveBy(e, H - m - bottom);
}

// ---- Scrolling ----

void menuPopup::checkScrollNeeded(uiEvent& e) {
    auto canvas = e.canvas();
    if (!canvas || !isTall(*canvas)) return;
    const double m = margeScroll, H = canvas->height(), y = e.mousey;
    // Example: H=600, mouse at 590 gives depth 6, so step `scrollSteps[6]`=36 and the menu moves
    // up 36. A depth under 1 is treated as 1, and anything past 12 uses 144.
    const double depth = y < m ? m - y : y > H - m ? y - (H - m) : 0;
    if (depth <= 0) return;
    const auto step =
        scrollSteps[static_cast<std::size_t>(std::clamp(static_cast<int>(depth), 1, 12))];
    moveBy(e, y < m ? step : -step);
}

void menuPopup::moveBy(uiEvent& e, double d) {
    auto canvas = e.canvas();
    if (!canvas) return;
    double top = outBounds.y() + d;
    if (isTall(*canvas)) {
        const double m = margeScroll, H = canvas->height();
        // Keeps the bottom no higher than H-m and the top no lower than m. A tall menu is higher
        // than H, so the lower limit stays under the upper one.
        top = std::clamp(top, H - m - outBounds.h(), m);
    }
    placeAt(outBounds.x(), top);
    mustRedraw(e, 0);
}

// ---- Drawing ----

void menuPopup::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    auto canvas = e.canvas();
    if (!canvas) return;
    // The shield is drawn first and the menu's rectangle over it, so a press on the margins finds
    // the menu itself, not the shield.
    if (finder) drawFinder(e, *canvas, *finder);
    if (view) {
        veil.draw(*view, outBounds);
        view->setForeColor(mathAndGraphics::HSB(backSelectColor, 0, 0, kOutlineDarker));
        view->setPen(1);
        view->drawRect(outBounds);
    }
    drawItems(e, view, finder);
    // Drawn after the items so that points in a zone find the menu, not an item.
    if (finder) drawScrollZones(*canvas, *finder);
}

void menuPopup::drawFinder(uiEvent& e, const uiCanvas& canvas, bGraphics& finder) {
    // The shield is resized at every drawing, so it follows canvas size changes.
    shield->area = bRect(0, 0, canvas.width(), canvas.height());
    shield->draw(e, nullptr, &finder);
    finder.setFindColor(shared_from_this());
    finder.fillRect(outBounds);
}

// Drawn over the items: the pointer in a zone scrolls and chooses nothing.
void menuPopup::drawScrollZones(const uiCanvas& canvas, bGraphics& finder) {
    const double m = margeScroll, H = canvas.height();
    const double top = outBounds.y(), bottom = top + outBounds.h();
    finder.setFindColor(shared_from_this());
    // A zone exists only where the menu reaches into it, that is, where part of the menu lies
    // beyond that edge.
    if (top < m) finder.fillRect(outBounds.x(), 0, outBounds.w(), m);
    if (bottom > H - m) finder.fillRect(outBounds.x(), H - m, outBounds.w(), m);
}

void menuPopup::drawItems(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // Stays -1 when the current sprite is not among the items.
    indexSelected = -1;
    for (std::size_t i = 0; i < items.count(); ++i) {
        const auto& sprite = items.getBlindly(i);
        auto* item = asItem(sprite);
        if (!item) continue;
        const bool selected = sprite == currentSelected;
        if (selected) indexSelected = static_cast<std::int32_t>(i);
        item->deltaDraw(e, view, finder, bounds, margins, backSelectColor, selected);
    }
}

// ---- Closing from outside ----

namespace popSystem {

void hidePop(uiEvent& e) {
    auto canvas = e.canvas();
    auto menu = canvas ? std::dynamic_pointer_cast<menuPopup>(canvas->thePopup()) : nullptr;
    if (!menu) return;
    // The pop-up is withdrawn first, so `hide` finds it no longer shown. Clearing the selection
    // makes the owner hear no choice.
    canvas->showPopup(nullptr);
    menu->currentSelected.reset();
    menu->hide(e);
    canvas->drawRemote();
}

}  // namespace popSystem
}  // namespace qib
