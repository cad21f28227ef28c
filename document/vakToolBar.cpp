/*
 * Builds a document window's top bar: a button group filled from the generic tool tokens plus
 * centring and panning buttons, and a zoom pop-up whose items carry zoom level indices. Choosing
 * an item reaches action, which sets the shown page's zoom by that index. drawBackground paints
 * the band and drawOverlay paints the zoom button's face with the page's current zoom.
 */
#include "document/vakToolBar.h"

#include <cmath>

#include "app/GeneralUtils.h"
#include "document/vakTools.h"
#include "document/vakView.h"
#include "toolkit/theTools.h"
#include "toolkit/uiCanvas.h"

namespace qib {

namespace {

constexpr Color kBand = Color::fromRGB(0xE4ECF8);
constexpr Color kEdge = Color::fromRGB(0xCFDCF2);
constexpr Color kLabel = Color::fromRGB(0x222244);
constexpr std::int32_t kButtonGap = 4;
constexpr std::int32_t kZoomWidth = 72;
constexpr std::int32_t kZoomHeight = 26;
constexpr double kZoomX = 300;

std::shared_ptr<rollOverDisplay> makeTips() {
    textMetrics font;
    font.font = generalUtils::theFontWriting;
    font.size = 16;
    font.bold = true;
    return std::make_shared<rollOverDisplay>(font, 1, 0, 0, 0);
}

std::string percent(double zoom) {
    // Rounds to a whole percent: a zoom of 1.25 reads "125 %", 0.333 reads "33 %".
    return std::to_string(static_cast<int>(std::lround(zoom * 100))) + " %";
}

}  // namespace

std::shared_ptr<vakToolBar> vakToolBar::create() {
    auto bar = std::make_shared<vakToolBar>();
    bar->tips = makeTips();
    bar->group = std::make_shared<btnGroup>(kButtonGap, 0, 1, 2);
    bar->group->outMargeX = 8;
    // Wide enough to hold every button whatever the window width; the height matches the band.
    bar->group->area = bPoint(10000, kHeight);
    globDVLC::createSharedButtons(*bar->group, kTools, bar->tips);
    using generalUtils::MU;
    for (const auto& [picture, tool, tip] :
         {std::tuple{"mode CENTEROBJ", vakToolUtils::theToolCentering, "ro pan2objet"},
          std::tuple{"mode PAN", theTools::theToolPanning, "ro nav"}})
        if (auto button = vakToolUtils::newBtnForTool(picture, tool, bar->tips, MU(tip)))
            bar->group->addButton(button, true);
    // Slot 1 holds the buttons and slot 2 the zoom button.
    bar->setSpriteVisible(1, bar->group);
    bar->makeZoomMenu();
    return bar;
}

void vakToolBar::makeZoomMenu() {
    zoomMenu =
        std::make_shared<menuAnchor>(std::static_pointer_cast<vakToolBar>(shared_from_this()));
    zoomMenu->addStart(nullptr, false);
    for (std::size_t level = 0; level < vakView::zoomScale.size(); ++level)
        zoomMenu->addSimple(percent(vakView::zoomScale[level]),
                            Value(static_cast<std::int32_t>(level)));
    zoomButton = std::make_shared<btnPopMenu>(zoomMenu, kZoomWidth, kZoomHeight);
    zoomButton->moveTo(kZoomX, kHeight / 2.0);
    setSpriteVisible(2, zoomButton);
}

void vakToolBar::action(uiEvent& e, uiSprite*, const Value& value) {
    // Without a page shown the choice is ignored, but the bar still redraws.
    if (auto page = vakView::shownOn(e)) page->zoomDirectSet(e, value.toInt());
    mustRedraw(e, 0);
}

void vakToolBar::drawBackground(uiEvent&, bGraphics* view, bGraphics* finder, bool) {
    if (finder) {
        // The finder picture gets the whole band in the bar's own find colour, the clicks on it
        // included.
        finder->setFindColor(shared_from_this());
        finder->fillRect(0, 0, finder->width(), kHeight);
    }
    if (!view) return;
    view->setForeColor(kBand);
    view->fillRect(0, 0, view->width(), kHeight);
    view->setForeColor(kEdge);
    // A one-pixel line along the band's bottom edge.
    view->fillRect(0, kHeight - 1, view->width(), 1);
}

void vakToolBar::drawOverlay(uiEvent& e, bGraphics* view, bGraphics*) {
    auto page = vakView::shownOn(e);
    if (!view || !page) return;
    // The zoom menu's button: the page's zoom and a small arrow.
    const auto r = zoomButton->buttonRect();
    view->setForeColor(Color{255, 255, 255});
    view->fillRect(r, 4);
    view->setForeColor(kEdge);
    view->drawRect(r, 4);
    view->setForeColor(kLabel);
    view->textSettings(generalUtils::theFontSystem, 13, false, false, false);
    // The label is the page's live zoom, not the menu's last choice, so zooming with the zoom tool
    // shows here too; the baseline sits half the ascent below the button's centre.
    view->drawString(percent(page->ctx->z), r.x() + 8, r.centerY() + view->textAscent() / 2 - 1);
    const double ax = r.x() + r.w() - 14, ay = r.centerY() - 2;
    // A downward triangle 8 wide and 5 high, its left corner 14 from the button's right edge.
    view->fillPolygon({ax, ay, ax + 8, ay, ax + 4, ay + 5});
}

}  // namespace qib
