#pragma once
// The frame of a document window, its interface layer: a tool panel along the top, a
// zone bar along the bottom, a horizontal and a vertical scroll bar, and up to four
// side panels (0 top, 1 bottom, 2 left, 3 right). The frame decides where the page may
// draw: the world area left inside the panels and the scroll bars.
//
// Document kinds derive from it and fill its hooks (initToolpanel, initZonePanel,
// initInstallAllParts) with their own buttons.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Caseless.h"
#include "toolkit/btnPanel.h"
#include "toolkit/menuAnchor.h"
#include "toolkit/rollOverDisplay.h"
#include "toolkit/uiLayer.h"
#include "toolkit/uiScroller.h"

namespace qib {

class vakView;

// One of the frame's side panels: a band along an edge that shows a panel inside.
class optionalInternalPanel : public uiSprite {
  public:
    optionalInternalPanel(std::int32_t horizOrVertical, std::int32_t leftUpOrRightBottom);

    std::int32_t HorizOrVertical = 0;      // 0 horizontal, 1 vertical
    std::int32_t LeftUpOrRightBottom = 0;  // 0 top or left, 1 bottom or right
    std::int32_t dimension = 0;
    bool visible = false;
    Color colorContour = Color::fromRGB(0x345C33);
    Color colorBack = Color::fromRGB(0x957291);
    Color colorShadow = Color::fromRGB(0x9AA8BE);
    std::shared_ptr<Picture> fond;
    bRect bounds;
    std::shared_ptr<optionalPanel> panelDisplayed;

    // The room taken across the frame: dimension when visible along that edge, else 0.
    std::int32_t width() const { return visible && HorizOrVertical == 1 ? dimension : 0; }
    std::int32_t height() const { return visible && HorizOrVertical == 0 ? dimension : 0; }
    // Between the tool panel's bottom and the zone bar's top, on a canvas that wide.
    void place(std::int32_t top, std::int32_t bottom, std::int32_t canvasWidth);
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    // Clicks on the band go no further.
    bool mouseDown(uiEvent&) override { return true; }

  private:
    bRect outer_;
};

class vakInterface : public uiLayer, public ActionnABLE, public panelHostABLE {
  public:
    static constexpr std::int32_t kDefaultBottomHeight = 46;
    // Where a new page puts its origin: just under the tool panel.
    static constexpr std::int32_t kNewPageTop = 40;
    static constexpr std::int32_t kDefaultScrollerDim = 16;
    static constexpr std::int32_t kButtonGap = -2;
    static constexpr std::int32_t kGroupMarginX = 16;
    static constexpr std::int32_t kGroupMarginY = 1;

    // A frame built for a zone bar of that height.
    static std::shared_ptr<vakInterface> create(std::int32_t bottomHeight = kDefaultBottomHeight);

    std::shared_ptr<btnPanel> toolbarPanel;
    std::shared_ptr<btnGroup> toolboxGroup;
    std::shared_ptr<btnPanel> zonebarPanel;
    std::shared_ptr<btnGroup> zonebarGroup;
    std::shared_ptr<btnGroup> funkyGroup;
    std::array<std::shared_ptr<btnScroller>, 2> viewScroller;
    std::int32_t scrollerDim = kDefaultScrollerDim;
    std::array<std::shared_ptr<optionalInternalPanel>, 4> optionalPanels;
    std::array<bPoint, 2> worldViewMargins;
    std::unordered_map<std::string, std::vector<uiButtonPtr>, caseless::Hash, caseless::Equal>
        customBtnDict;
    std::shared_ptr<uiList> layerOne;
    std::int32_t lastW = 0;
    std::int32_t lastH = 0;
    std::shared_ptr<rollOverDisplay> topTips;
    std::shared_ptr<rollOverDisplay> bottomTips;
    menuAnchorPtr zoomMenu;
    std::shared_ptr<btnPopMenu> zoomButton;

    // The hooks.
    virtual void initToolpanel(btnGroup& left, btnGroup& right);
    virtual void initZonePanel(btnGroup& zones, btnGroup& tools);
    virtual void initInstallAllParts(uiList& list) { (void)list; }

    std::int32_t topPanelHeight() const { return toolbarPanel ? toolbarPanel->height() : 0; }
    std::int32_t botPanelHeight() const { return zonebarPanel ? zonebarPanel->height() : 0; }
    std::int32_t botLineHandleHeight() const {
        return zonebarPanel ? zonebarPanel->handleHeight() : 0;
    }
    void installBtnAccess(const uiButtonPtr& button);
    const std::vector<uiButtonPtr>* getCustomButtonsList(const std::string& name) const;
    void setCustomButtonsList(const std::string& name, std::vector<uiButtonPtr> list);

    // Places the scroll bars and tells the page its area; withoutMetrics leaves the
    // bars' metrics alone (they are asked again at the next drawing anyway).
    void synchronizeScrollers(vakView& page, bool withoutMetrics);
    // The world area on the last size seen.
    bRect worldArea() const;
    void adjustResized(uiEvent& e) override;

    // The right group's buttons, the recentring button and the zoom menu.
    void action(uiEvent& e, uiSprite* source, const Value& value) override;

    // panelHostABLE.
    std::shared_ptr<optionalPanel> optionalPanelShown(std::int32_t which) override;
    void optionalPanelOpen(uiEvent& e, std::int32_t which, std::int32_t dimension,
                           const std::shared_ptr<optionalPanel>& panel) override;
    void optionalPanelClose(uiEvent& e, std::int32_t which) override;
    void panelsChanged(uiEvent& e) override;

    void drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) override;

  protected:
    void init(std::int32_t bottomHeight);
    void createToolbarPanel();
    void createZonebarPanel(std::int32_t height);
    void initOptionalPanels();
    void initScrollers();
    void initInstallScrollers(uiList& list);

  private:
    void makeZoomMenu(btnGroup& tools);
    std::shared_ptr<optionalInternalPanel> panel(std::int32_t which) const;
};

using vakInterfacePtr = std::shared_ptr<vakInterface>;

}  // namespace qib
