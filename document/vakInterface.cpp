/*
 * Builds the editing frame around a document's pages: a toolbar on top, a zone bar with navigation
 * tools and a zoom menu at the bottom, four optional side panels and two scrollers. init makes the
 * parts and puts them on three sprite layers: scrollers on 0, the parts with both bars on 1, the
 * optional panels on 2. The cached frame size in lastW and lastH drives the layout: adjustResized
 * and panelsChanged hand the world area and the scroller metrics to the page shown, and
 * drawVisible places the side panels before each draw. Button and menu values all arrive in
 * action, where numbers are zoom levels and strings are commands.
 */
#include "document/vakInterface.h"

#include <algorithm>
#include <cmath>

#include "app/GeneralUtils.h"
#include "document/vakTools.h"
#include "document/vakView.h"
#include "store/Value.h"
#include "toolkit/clipCommands.h"
#include "toolkit/theTools.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/undos.h"

namespace qib {

using generalUtils::MU;

namespace {

constexpr std::string_view kScrollerLook = "v";
constexpr std::string_view kPanelPicture = "fond marqrela";
constexpr std::int32_t kZoomWidth = 84;
constexpr std::int32_t kZoomHeight = 32;
constexpr Color kZoomLabel = Color::fromRGB(0x222244);

// Bold 16-point writing font; init uses place 1 for the top toolbar tips and 2 for the bottom zone
// bar tips.
std::shared_ptr<rollOverDisplay> makeTips(std::int32_t place) {
    textMetrics font;
    font.font = generalUtils::theFontWriting;
    font.size = 16;
    font.bold = true;
    return std::make_shared<rollOverDisplay>(font, place, 0, 0, 0);
}

// Whole percent, rounded to nearest: 1.25 gives "125 %", 0.333 gives "33 %".
std::string percent(double zoom) {
    return std::to_string(static_cast<int>(std::lround(zoom * 100))) + " %";
}

// The zoom menu's button: the zoom-scale picture and the page's zoom beside it.
class zoomScaleButton : public btnPopMenu {
  public:
    using btnPopMenu::btnPopMenu;
    // Loaded once per button; when the picture is missing, draw leaves room for no icon.
    std::shared_ptr<Picture> icon = uiBitmapLibrary::getAppBmpPicture("ico ZOOMSCALE2b");

    // The label reads the zoom of the page shown on the event's canvas, so it follows the page
    // rather than any stored value; with no page only the icon is drawn.
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override {
        btnPopMenu::draw(e, view, finder);
        if (!view) return;
        const auto r = buttonRect();
        double textX = r.x() + 4;
        if (icon) {
            view->drawPicture(icon.get(), r.x(), std::round(r.centerY() - icon->height() / 2.0));
            textX += icon->width();
        }
        auto page = vakView::shownOn(e);
        if (!page) return;
        view->setForeColor(kZoomLabel);
        view->textSettings(generalUtils::theFontSystem, 12, false, false, false);
        // Half the ascent below the centre line puts the text's baseline so the text sits
        // vertically centred.
        view->drawString(percent(page->ctx->z), textX, r.centerY() + view->textAscent() / 2 - 1);
    }
};

// A right toolbar button: its picture name and the key of its tip text.
struct FrameButton {
    const char* picture;
    const char* tip;
};

// The right toolbar in this order; the last words of these picture names are the commands action
// compares against.
constexpr FrameButton kRightButtons[] = {
    {"ico UNDO", "ro undo"}, {"ico REDO", "ro redo"},   {"ico CUT", "ro cut"},
    {"ico DUP", "ro copy"},  {"ico PASTE", "ro paste"}, {"ico TRASH", "ro del"},
};

}  // namespace

// ---- optionalInternalPanel ----

optionalInternalPanel::optionalInternalPanel(std::int32_t horizOrVertical,
                                             std::int32_t leftUpOrRightBottom)
    : HorizOrVertical(horizOrVertical),
      LeftUpOrRightBottom(leftUpOrRightBottom),
      fond(uiBitmapLibrary::getAppBmpPicture(kPanelPicture)) {}

// Vertical panels (HorizOrVertical 1) take a column dimension + 2 wide from top - 1 to bottom;
// horizontal ones take a full-width row dimension + 2 high, just below top or ending just above
// bottom. Example: a left panel of dimension 100 gets outer x = -1 and width 102, so bounds, the
// outer rectangle shrunk by one on each side, runs from x 0 to 100 and its left border lies off
// the canvas.
void optionalInternalPanel::place(std::int32_t top, std::int32_t bottom, std::int32_t canvasWidth) {
    const bool far = LeftUpOrRightBottom == 1;
    if (HorizOrVertical == 1)
        outer_.becomes(far ? canvasWidth - dimension - 1 : -1, top - 1, dimension + 2,
                       bottom - top + 1);
    else
        outer_.becomes(0, far ? bottom - dimension - 2 : top, canvasWidth, dimension + 2);
    bounds = outer_;
    bounds.inflateXY(-1, -1);
}

void optionalInternalPanel::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // A hidden or zero-sized panel draws nothing, not even into the finder.
    if (!visible || !view || dimension <= 0) return;
    // The whole outer rectangle, border included, is marked as this panel in the finder.
    if (finder) {
        finder->setFindColor(shared_from_this());
        finder->fillRect(outer_);
    }
    // Tiles the picture row by row, the last row cut to what remains: a picture 64 high over an
    // outer height of 150 gives rows of 64, 64 and 22.
    if (fond && fond->width() > 0 && fond->height() > 0) {
        const double w = std::min<double>(outer_.w(), fond->width());
        for (double y = outer_.y(); y < outer_.y() + outer_.h(); y += fond->height()) {
            const double rowH = std::min<double>(fond->height(), outer_.y() + outer_.h() - y);
            for (double x = outer_.x(); x < outer_.x() + outer_.w(); x += w)
                view->drawPicture(fond.get(), x, y, w, rowH, 0, 0, static_cast<std::int32_t>(w),
                                  static_cast<std::int32_t>(rowH));
        }
    } else {
        // Without a usable picture the background is a plain fill.
        view->setForeColor(colorBack);
        view->fillRect(outer_);
    }
    // The content goes into the inner bounds before the contour, so the contour stays on top.
    if (panelDisplayed) panelDisplayed->drawIntoBounds(e, view, finder, bounds);
    view->setForeColor(colorContour);
    view->drawRect(outer_);
}

// ---- vakInterface ----

std::shared_ptr<vakInterface> vakInterface::create(std::int32_t bottomHeight) {
    // init reaches shared_from_this through the button setup, so it can only run once make_shared
    // has given the frame an owner.
    auto frame = std::make_shared<vakInterface>();
    frame->init(bottomHeight);
    return frame;
}

// Tips are made first because the bars' buttons take them, and the panels and scrollers must exist
// before they are put on the layers.
void vakInterface::init(std::int32_t bottomHeight) {
    topTips = makeTips(1);
    bottomTips = makeTips(2);
    createToolbarPanel();
    createZonebarPanel(bottomHeight + 2);
    initOptionalPanels();
    initScrollers();
    auto bars = std::make_shared<uiList>();
    initInstallScrollers(*bars);
    setSpriteVisible(0, bars);
    layerOne = std::make_shared<uiList>();
    initInstallAllParts(*layerOne);
    layerOne->add(zonebarPanel);
    layerOne->add(toolbarPanel);
    setSpriteVisible(1, layerOne);
    auto panels = std::make_shared<uiList>();
    for (const auto& side : optionalPanels) panels->add(side);
    setSpriteVisible(2, panels);
    // Until the first synchronizeScrollers the world area is the whole frame.
    worldViewMargins = {bPoint(0, 0), bPoint(0, 0)};
}

// The panel is two pixels taller than the left group, which stays reachable as toolboxGroup.
void vakInterface::createToolbarPanel() {
    auto left = std::make_shared<btnGroup>(kButtonGap, 0, 1, 3);
    auto right = std::make_shared<btnGroup>(kButtonGap, 0, 3, 3);
    initToolpanel(*left, *right);
    toolbarPanel = std::make_shared<btnPanel>(left->height() + 2, true);
    toolbarPanel->add(left);
    toolbarPanel->add(right);
    toolboxGroup = left;
}

// init passes bottomHeight + 2, so the zone bar panel receives bottomHeight + 4 in all.
void vakInterface::createZonebarPanel(std::int32_t height) {
    zonebarGroup = std::make_shared<btnGroup>(6, 1, 1, 1);
    funkyGroup = std::make_shared<btnGroup>(kButtonGap, 1, 3, 1);
    initZonePanel(*zonebarGroup, *funkyGroup);
    zonebarPanel = std::make_shared<btnPanel>(height + 2, false);
    zonebarPanel->add(zonebarGroup);
    zonebarPanel->add(funkyGroup);
}

// Every right button sends its action to this frame.
void vakInterface::initToolpanel(btnGroup& left, btnGroup& right) {
    globDVLC::createSharedButtons(left, "TEXT SELECT ! note+", topTips);
    auto self = std::dynamic_pointer_cast<ActionnABLE>(shared_from_this());
    for (const auto& [picture, tip] : kRightButtons)
        right.createButton(self, "tool", picture, Toggling::acts, topTips, MU(tip));
    for (auto* group : {&left, &right}) group->setMarges(kGroupMarginX, kGroupMarginY);
}

// Panning and centre-on-object are added only when newBtnForTool returns a button, so the buttons
// after them shift left when either is missing; plain centring and the zoom menu are always added.
void vakInterface::initZonePanel(btnGroup& zones, btnGroup& tools) {
    zones.setMarges(18, 1);
    tools.setMarges(kGroupMarginX, kGroupMarginY);
    using vakToolUtils::newBtnForTool;
    if (auto pan = newBtnForTool("mode PAN", theTools::theToolPanning, bottomTips, MU("ro nav")))
        tools.addButton(pan, true);
    if (auto onObject = newBtnForTool("mode CENTEROBJ", vakToolUtils::theToolCentering, bottomTips,
                                      MU("ro pan2objet")))
        tools.addButton(onObject, true);
    tools.createButton(std::dynamic_pointer_cast<ActionnABLE>(shared_from_this()), "tool",
                       "mode CENTER", Toggling::acts, bottomTips, MU("ro cent"));
    makeZoomMenu(tools);
}

// Each entry's value is its index in vakView::zoomScale as an integer, which action passes to
// zoomDirectSet.
void vakInterface::makeZoomMenu(btnGroup& tools) {
    zoomMenu =
        std::make_shared<menuAnchor>(std::dynamic_pointer_cast<ActionnABLE>(shared_from_this()));
    zoomMenu->addStart(nullptr, false);
    for (std::size_t level = 0; level < vakView::zoomScale.size(); ++level)
        zoomMenu->addSimple(percent(vakView::zoomScale[level]),
                            Value(static_cast<std::int32_t>(level)));
    zoomButton = std::make_shared<zoomScaleButton>(zoomMenu, kZoomWidth, kZoomHeight);
    tools.addButton(zoomButton, true);
}

// Index order 0 top, 1 bottom, 2 left, 3 right, as place and synchronizeScrollers read them.
void vakInterface::initOptionalPanels() {
    optionalPanels = {std::make_shared<optionalInternalPanel>(0, 0),
                      std::make_shared<optionalInternalPanel>(0, 1),
                      std::make_shared<optionalInternalPanel>(1, 0),
                      std::make_shared<optionalInternalPanel>(1, 1)};
}

// Axis 0 becomes the horizontal bar and axis 1 the vertical one; neither has a scroll target,
// since synchronizeScrollers feeds them from the page. scrollerDim keeps its default unless the
// first bar has a picture.
void vakInterface::initScrollers() {
    for (int axis = 0; axis < 2; ++axis) {
        auto bar =
            std::make_shared<btnScroller>(std::weak_ptr<scrollABLE>{}, kDefaultScrollerDim,
                                          kDefaultScrollerDim, axis, std::string(kScrollerLook));
        bar->setColors({Color::fromRGB(0x2A5DB0), Color::fromRGB(0x9DB6E0),
                        Color::fromRGB(0xE4ECF8), Color::fromRGB(0x2A5DB0)});
        viewScroller[static_cast<std::size_t>(axis)] = bar;
    }
    if (viewScroller[0]->fond) scrollerDim = viewScroller[0]->fond->height();
}

void vakInterface::initInstallScrollers(uiList& list) {
    for (const auto& bar : viewScroller) list.add(bar);
}

// Before the zone bar exists the button is dropped.
void vakInterface::installBtnAccess(const uiButtonPtr& button) {
    if (zonebarGroup) zonebarGroup->addButton(button, true);
}

// Null for an unknown name; the pointer reaches into the dictionary, so a later
// setCustomButtonsList under the same name changes what it points at.
const std::vector<uiButtonPtr>* vakInterface::getCustomButtonsList(const std::string& name) const {
    const auto found = customBtnDict.find(name);
    return found == customBtnDict.end() ? nullptr : &found->second;
}

void vakInterface::setCustomButtonsList(const std::string& name, std::vector<uiButtonPtr> list) {
    customBtnDict[name] = std::move(list);
}

// Anything outside 0 to 3 gives null.
std::shared_ptr<optionalInternalPanel> vakInterface::panel(std::int32_t which) const {
    return which >= 0 && which < 4 ? optionalPanels[static_cast<std::size_t>(which)] : nullptr;
}

// Frame size less the margins, never negative: 800 × 600 with margins (0, 40) and (16, 60) gives
// 800 − 16 = 784 by 600 − 40 − 60 = 500, at (0, 40).
bRect vakInterface::worldArea() const {
    const auto& [topLeft, bottomRight] = worldViewMargins;
    return bRect(topLeft.x, topLeft.y, std::max(0.0, lastW - topLeft.x - bottomRight.x),
                 std::max(0.0, lastH - topLeft.y - bottomRight.y));
}

// Example: frame 800 × 600, top 40, bottom 44, no side panels, scrollers 16 thick: worldH = 516,
// the horizontal bar sits at y = 40 + 516 − 16 + 1 = 541 across 800, the vertical bar at x = 785
// over 516, and the margins become (0, 40) and (16, 60).
void vakInterface::synchronizeScrollers(vakView& page, bool withoutMetrics) {
    const std::int32_t w = scrollerDim;
    const std::int32_t top = topPanelHeight() + optionalPanels[0]->height();
    const std::int32_t bottom = botPanelHeight() + optionalPanels[1]->height();
    const std::int32_t left = optionalPanels[2]->width();
    // A negative right width counts as 0.
    const std::int32_t right = std::max(0, optionalPanels[3]->width());
    const std::int32_t worldH = lastH - top - bottom;
    const std::int32_t worldW = lastW - left - right;
    viewScroller[0]->setBounds(left, top + worldH - w + 1, worldW, w);
    viewScroller[1]->setBounds(left + worldW - w + 1, top, w, worldH);
    worldViewMargins = {bPoint(left, top), bPoint(w + right, bottom + w)};
    // The page gets the whole frame size plus the covered edges, with the scrollers counted in the
    // bottom and right edges.
    page.width = lastW;
    page.height = lastH;
    page.interfaceTopHeight = top;
    page.interfaceBotHeight = bottom + w;
    page.interfaceLeftWidth = left;
    page.interfaceRightWidth = w + right;
    // With withoutMetrics only the layout is set; the bars keep their old scroll data.
    if (!withoutMetrics)
        for (const auto& bar : viewScroller) page.getScrollData(bar->helper, bar->orientation);
}

// lastW and lastH feed worldArea, drawVisible and synchronizeScrollers; with no page shown only
// they change.
void vakInterface::adjustResized(uiEvent& e) {
    lastW = width;
    lastH = height;
    if (auto page = vakView::shownOn(e)) {
        synchronizeScrollers(*page, false);
        page->mustRedraw(e, 0);
    }
}

// Placed on every draw, so the side panels follow the latest frame size and dimensions without a
// separate layout step.
void vakInterface::drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) {
    const std::int32_t top = topPanelHeight();
    const std::int32_t bottom = lastH - botPanelHeight();
    for (const auto& side : optionalPanels) side->place(top, bottom, lastW);
    uiLayer::drawVisible(e, view, finder);
}

// Without a canvas nothing happens, not even a redraw; a non-string value is a zoom level from the
// menu.
void vakInterface::action(uiEvent& e, uiSprite*, const Value& value) {
    auto canvas = e.canvas();
    if (!canvas) return;
    auto page = vakView::shownOn(e);
    if (!value.isString()) {
        if (page) page->zoomDirectSet(e, value.toInt());
    } else if (const auto command = value.toString(); command == "UNDO") {
        undos::doUndo(e);
    } else if (command == "REDO") {
        undos::doRedo(e);
    } else if (command == "CENTER") {
        if (page) page->adjustCentered(e, true, true);
    } else {
        // DUP is the copy command and TRASH clears.
        static constexpr std::pair<std::string_view, std::string_view> kClip[] = {
            {"CUT", "cut"}, {"DUP", "copy"}, {"PASTE", "paste"}, {"TRASH", "clear"}};
        for (const auto& [button, clip] : kClip)
            if (command == button) ui::clipboardCommand(*canvas, clip);
    }
    // Every value that got here redraws the frame, an unmatched command included.
    mustRedraw(e, 0);
}

// Null when the side is hidden or out of range.
std::shared_ptr<optionalPanel> vakInterface::optionalPanelShown(std::int32_t which) {
    auto side = panel(which);
    return side && side->visible ? side->panelDisplayed : nullptr;
}

// A negative dimension counts as 0, and any panel already shown on that side is replaced; the page
// area only shrinks after panelsChanged.
void vakInterface::optionalPanelOpen(uiEvent& e, std::int32_t which, std::int32_t dimension,
                                     const std::shared_ptr<optionalPanel>& shown) {
    auto side = panel(which);
    if (!side) return;
    side->dimension = std::max(0, dimension);
    side->panelDisplayed = shown;
    side->visible = true;
    mustRedraw(e, 0);
}

// The dimension is kept; only visibility and the shown panel go.
void vakInterface::optionalPanelClose(uiEvent& e, std::int32_t which) {
    auto side = panel(which);
    if (!side) return;
    side->visible = false;
    side->panelDisplayed.reset();
    ui::noteContentRemoval();
    mustRedraw(e, 0);
}

// Re-lays the scrollers and the page after a side panel opened, closed or resized; with no page
// shown nothing changes.
void vakInterface::panelsChanged(uiEvent& e) {
    if (auto page = vakView::shownOn(e)) {
        synchronizeScrollers(*page, false);
        page->mustRedraw(e, 0);
    }
}

}  // namespace qib
