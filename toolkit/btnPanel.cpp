/*
 * Draws the window-frame bars and side panels and handles their buttons. A btnPanel paints its
 * background (a tiled picture, a plain colour, or in the simplified look a slice of a navigation
 * picture) and its handle line, then draws its groups offset into the band beside the line, giving
 * each group that band as its area. optionalPanel draws its group into a given rectangle by
 * shifting the context to the rectangle's corner. btnToolOfPanel opens or closes its panel through
 * the canvas interface as a panelHostABLE, and btnGroupSensible lays its buttons out again when
 * the canvas width crosses its threshold.
 */
#include "toolkit/btnPanel.h"

#include <algorithm>
#include <optional>

#include "base/Caseless.h"
#include "graphics/bGraphics.h"
#include "store/Value.h"
#include "toolkit/theCursorUTILS.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiCanvas.h"

namespace qib {

namespace {

constexpr Color kPlainBar = Color::fromRGB(0xE4ECF8);
// Of the simplified look's background picture: a bottom bar takes the picture's left
// part, this high; a top bar its right part.
constexpr std::int32_t kBottomPictureHeight = 76;
constexpr std::int32_t kTopPictureHeight = 51;

std::shared_ptr<Picture> picture(std::string_view name) {
    return uiBitmapLibrary::getAppBmpPicture(name);
}

}  // namespace

// ---- btnPanel ----

btnPanel::btnPanel(std::int32_t height) : myLine(picture(kHandlePicture)) {
    bgVeil = picture("fond toolbar2");
    // The handle line's height is added, so bgHeight covers the band and the line; myLine is
    // already set by the initializer list.
    bgHeight = height + handleHeight();
}

btnPanel::btnPanel(std::int32_t height, bool top) : btnPanel(height) {
    versionSimplifiee = true;
    bottomAttached = !top;
    // The full-look constructor has run first, so bgVeil is loaded too; drawV2 falls back to the
    // full look when this picture is missing.
    navig2007 = picture(top ? "fond topnavig v" : "fond bottomnavig v");
}

void btnPanel::add(const uiSpritePtr& sprite) {
    btnList.add(sprite);
}

std::int32_t btnPanel::top(std::int32_t canvasHeight) const {
    // A bottom bar ends at the canvas's bottom: canvas 600 and bgHeight 40 give top 560.
    return bottomAttached ? canvasHeight - bgHeight : 0;
}

void btnPanel::mouseEnter(uiEvent& e) {
    if (auto canvas = e.canvas()) canvas->cursor(theCursorUTILS::cursFleche);
}

void btnPanel::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    if (!view) return;
    const std::int32_t y = top(view->height());
    if (finder) {
        // The whole bar is filled in the panel's find colour before the groups draw over it, so a
        // click between buttons resolves to the panel itself.
        finder->setFindColor(shared_from_this());
        finder->fillRect(0, y, finder->width(), bgHeight);
    }
    if (versionSimplifiee)
        drawV2(*view, y);
    else
        drawFull(*view, y);
    drawGroups(e, *view, finder, y);
}

void btnPanel::drawV2(bGraphics& view, std::int32_t y) {
    const std::int32_t w = view.width();
    if (!navig2007) return drawFull(view, y);
    const std::int32_t pw = navig2007->width();
    const std::int32_t ph =
        std::min(navig2007->height(), bottomAttached ? kBottomPictureHeight : kTopPictureHeight);
    const std::int32_t srcW = std::min(w, pw);
    // A top bar takes the picture's right end: a 1000-wide picture in an 800-wide window gives
    // source x 200; a window wider than the picture uses the whole picture, stretched.
    const std::int32_t srcX = bottomAttached ? 0 : pw - srcW;
    view.drawPicture(navig2007.get(), 0, y, w, bgHeight, srcX, 0, srcW, ph);
    if (myLine) {
        // The handle line goes at the top of a bottom bar and at the bottom of a top bar.
        const std::int32_t lineY = bottomAttached ? y : y + bgHeight - handleHeight();
        view.drawPicture(myLine.get(), 0, lineY, w, handleHeight());
    }
}

void btnPanel::drawFull(bGraphics& view, std::int32_t y) {
    const std::int32_t w = view.width();
    if (bgVeil) {
        // Tiled across the width; max(1, ...) keeps a zero-width picture from looping forever.
        for (std::int32_t x = 0; x < w; x += std::max(1, bgVeil->width()))
            view.drawPicture(bgVeil.get(), x, y, bgVeil->width(), bgHeight);
    } else {
        view.setForeColor(kPlainBar);
        view.fillRect(0, y, w, bgHeight);
    }
    if (myLine) {
        const std::int32_t lineY = bottomAttached ? y : y + bgHeight - handleHeight();
        view.drawPicture(myLine.get(), 0, lineY, w, handleHeight());
    }
}

void btnPanel::drawGroups(uiEvent& e, bGraphics& view, bGraphics* finder, std::int32_t y) {
    // The groups are placed in the band beside the handle line.
    const std::int32_t bandTop = bottomAttached ? y + handleHeight() : y;
    ctx->sx = 0;
    ctx->sy = bandTop;
    // A new combined context on every draw: the surface's context plus the band offset held in
    // ctx.
    auto combined = std::make_shared<bGContext>();
    combined->becomesAdd(view.c.get(), ctx.get());
    groupsView_.use(view, combined);
    if (finder) groupsFinder_.use(finder->g, combined, finder);
    for (const auto& sprite : btnList.spList)
        if (auto group = std::dynamic_pointer_cast<btnGroup>(sprite))
            group->area = bPoint(view.width(), bgHeight - handleHeight());
    btnList.draw(e, &groupsView_, finder ? &groupsFinder_ : nullptr);
}

// ---- optionalPanel ----

void optionalPanel::drawIntoBounds(uiEvent& e, bGraphics* view, bGraphics* finder,
                                   const bRect& rect) {
    if (!view) return;
    drawFrame = rect;
    // The group aligns itself within the rectangle's size, not within the whole view.
    area = bPoint(rect.w(), rect.h());
    // The panel draws from the rectangle's corner.
    auto corner = std::make_shared<bGContext>();
    bGContext shift(static_cast<std::int32_t>(rect.x()), static_cast<std::int32_t>(rect.y()), 1.0);
    corner->becomesAdd(view->c.get(), &shift);
    bGraphics inView(*view, corner);
    std::optional<bGraphics> inFinder;
    if (finder) {
        // On the window's finder registry: a registry of its own would give the panel's
        // sprites colours that no click can resolve.
        inFinder.emplace();
        inFinder->use(finder->g, corner, finder);
        finder->setFindColor(shared_from_this());
        // The whole rectangle is filled in the panel's find colour, so a click on its background
        // reaches this panel's mouseDown.
        finder->fillRect(rect);
    }
    // drawPrepare adds the group's own alignment offset on top of the corner shift.
    drawPrepare(inView, inFinder ? &*inFinder : nullptr);
    drawVisible(e, &BGV, finder ? &BGF : nullptr);
}

bool optionalPanel::mouseDown(uiEvent& e) {
    ui::closeFocusedEditor(e);
    return false;
}

// ---- btnToolOfPanel ----

void btnToolOfPanel::constructorFinish(std::int32_t width, std::int32_t panelNumber,
                                       std::weak_ptr<uiList> group, const std::string& look) {
    panelWidth = width;
    // Panel numbers outside 0..3 are clamped: 7 becomes 3, -1 becomes 0.
    whichOptPanel = std::clamp(panelNumber, 0, 3);
    anchor = std::move(group);
    for (std::size_t state = 0; state < 2; ++state)
        tabIcon[state] = picture("tab " + look + " " + std::to_string(state));
}

void btnToolOfPanel::action(uiEvent& e, uiSprite*, const Value& value) {
    auto canvas = e.canvas();
    auto host = canvas ? std::dynamic_pointer_cast<panelHostABLE>(canvas->theInterface()) : nullptr;
    // Only a canvas whose interface is a panel host responds; anywhere else the click does
    // nothing.
    if (!host) return;
    const auto shown = host->optionalPanelShown(whichOptPanel);
    // A button with no panel, or whose panel is already shown, closes the slot, except that the
    // search-focus value tells the shown panel it was opened again instead.
    if (!stylesPanel || shown == stylesPanel) {
        if (value.isString() && caseless::equal(value.toString(), kFocusSearch) && shown)
            shown->justBeenOpened(e);
        else
            host->optionalPanelClose(e, whichOptPanel);
    } else {
        // Otherwise this button's panel is opened in its slot at panelWidth and told that it has
        // been opened.
        host->optionalPanelOpen(e, whichOptPanel, panelWidth, stylesPanel);
        stylesPanel->justBeenOpened(e);
    }
    // Every click, opening or closing, is reported to the host so the page area and scroll bars
    // follow.
    host->panelsChanged(e);
    bringMeFront();
    mustRedraw(e, 0);
}

void btnToolOfPanel::bringMeFront() {
    if (auto group = anchor.lock()) {
        const auto index = group->indexOf(this);
        if (index >= 0) {
            auto self = group->get(index);
            // The button is taken out and added again, which moves it to the end of its group's
            // list.
            group->removeBlindly(static_cast<std::size_t>(index));
            group->addBlindly(self);
        }
    }
    // Cleared even when the group is gone.
    isAskingToBeInFront = false;
}

// ---- btnGroupSensible ----

void btnGroupSensible::lastIsFacultatif(bool optional) {
    // Resized to the member count so the flags line up with the members: flags [true] with 3
    // members become [true, false, false] before the last one is set.
    facultatifs.resize(count(), false);
    if (!facultatifs.empty()) facultatifs.back() = optional;
}

bool btnGroupSensible::isHidden(std::size_t index) const {
    // Members beyond the end of facultatifs are never hidden.
    return montrerQuandPetit && index < facultatifs.size() && facultatifs[index];
}

void btnGroupSensible::showHide(bool hide) {
    montrerQuandPetit = hide;
    // The pen is reset and the buttons not hidden are placed again in order, so they close ranks;
    // false keeps addButton from adding them to the list a second time.
    renduX = renduY = biggestHeight = biggestWidth = 0;
    for (std::size_t i = 0; i < count(); ++i)
        if (auto button = std::dynamic_pointer_cast<uiButton>(getBlindly(i));
            button && !isHidden(i))
            addButton(button, false);
}

void btnGroupSensible::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    if (!view) return;
    const auto canvas = e.canvas();
    const std::int32_t width = canvas ? canvas->width() : view->width();
    // Strict comparisons: at exactly thresholdWidth the current layout is kept.
    if (montrerQuandPetit && width > thresholdWidth)
        showHide(false);
    else if (!montrerQuandPetit && width < thresholdWidth)
        showHide(true);
    btnGroup::draw(e, view, finder);
}

void btnGroupSensible::drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) {
    for (std::size_t i = 0; i < count(); ++i)
        if (!isHidden(i)) getBlindly(i)->draw(e, view, finder);
}

}  // namespace qib
