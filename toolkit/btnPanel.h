#pragma once
// The pieces a window frame is built from: a bar of button groups across the window
// (btnPanel), the framed group a side panel is (optionalPanel), the tool-bar button
// that opens and closes a side panel (btnToolOfPanel), and a button group that drops
// its optional buttons when the window is narrow (btnGroupSensible).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Picture.h"
#include "toolkit/btnGroup.h"
#include "toolkit/btnTool.h"
#include "toolkit/uiList.h"

namespace qib {

// A bar across the whole width of the window, at its top or its bottom, holding button
// groups. Clicks between the buttons fall on the bar and end there.
class btnPanel : public uiSprite {
  public:
    static constexpr std::string_view kHandlePicture = "handle toolbar2";

    // The full look.
    explicit btnPanel(std::int32_t height);
    // The simplified look of document windows, at the top or the bottom.
    btnPanel(std::int32_t height, bool top);

    std::shared_ptr<Picture> bgVeil;
    std::int32_t bgHeight = 0;
    std::shared_ptr<Picture> myLine;
    bool bottomAttached = false;
    uiList btnList;
    std::shared_ptr<bGContext> ctx = std::make_shared<bGContext>();
    bool versionSimplifiee = false;
    std::shared_ptr<Picture> navig2007;

    void add(const uiSpritePtr& sprite);
    // The bar's height with its handle line.
    std::int32_t height() const { return bgHeight; }
    std::int32_t handleHeight() const { return myLine ? myLine->height() : 0; }
    // The bar's top on a canvas of that height.
    std::int32_t top(std::int32_t canvasHeight) const;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void nextFrame(uiEvent& e) override { btnList.nextFrame(e); }
    void mouseEnter(uiEvent& e) override;
    bool mouseDown(uiEvent&) override { return true; }
    void action(uiEvent&, uiSprite*, const Value&) override {}

  private:
    void drawV2(bGraphics& view, std::int32_t y);
    void drawFull(bGraphics& view, std::int32_t y);
    void drawGroups(uiEvent& e, bGraphics& view, bGraphics* finder, std::int32_t y);

    bGraphics groupsView_;
    bGraphics groupsFinder_;
};

// A group of buttons and fields that draws itself into a rectangle it is given, the
// side panel of a window. A click on its background ends text editing and goes no
// further.
class optionalPanel : public btnGroup {
  public:
    optionalPanel() : btnGroup(0, 0, 1, 1) {}

    bRect drawFrame;

    void drawIntoBounds(uiEvent& e, bGraphics* view, bGraphics* finder, const bRect& rect);
    // Told when a panel button shows it (the search panel puts the focus in its field).
    virtual void justBeenOpened(uiEvent& e) { (void)e; }
    bool mouseDown(uiEvent& e) override;
};

// Where side panels go: the window frame. Panels are numbered 0 top, 1 bottom, 2 left,
// 3 right.
class panelHostABLE {
  public:
    virtual ~panelHostABLE() = default;
    virtual std::shared_ptr<optionalPanel> optionalPanelShown(std::int32_t which) = 0;
    virtual void optionalPanelOpen(uiEvent& e, std::int32_t which, std::int32_t dimension,
                                   const std::shared_ptr<optionalPanel>& panel) = 0;
    virtual void optionalPanelClose(uiEvent& e, std::int32_t which) = 0;
    // The page area and the scroll bars follow the panels.
    virtual void panelsChanged(uiEvent& e) = 0;
};

// A tool-bar button that shows its panel in one of the window's side panels, and takes
// it away when clicked again.
class btnToolOfPanel : public btnTool {
  public:
    static constexpr std::string_view kFocusSearch = "FOCUStoSEARCHFLD";

    using btnTool::btnTool;

    std::array<std::shared_ptr<Picture>, 2> tabIcon;
    std::shared_ptr<optionalPanel> stylesPanel;
    std::int32_t panelWidth = 0;
    std::array<std::shared_ptr<Picture>, 2> normBtn;
    std::int32_t whichOptPanel = 3;
    bool isAskingToBeInFront = false;
    // The group the button sits in, brought to the front when the panel changes.
    std::weak_ptr<uiList> anchor;

    // The tab pictures "tab " + look + " 0" and " 1" (kept as the normal look when the
    // library lacks them).
    void constructorFinish(std::int32_t width, std::int32_t panelNumber,
                           std::weak_ptr<uiList> group, const std::string& look);
    void action(uiEvent& e, uiSprite* source, const Value& value) override;
    void bringMeFront();
};

// A group whose optional members are hidden while the canvas is narrower than a
// threshold; the others close ranks.
class btnGroupSensible : public btnGroup {
  public:
    using btnGroup::btnGroup;

    bool montrerQuandPetit = false;  // the optional members are hidden
    std::int32_t thresholdWidth = 0;
    std::vector<bool> facultatifs;

    void set(std::int32_t threshold) { thresholdWidth = threshold; }
    // Marks the member added last as optional, or not.
    void lastIsFacultatif(bool optional);
    void showHide(bool hide);
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) override;

  private:
    bool isHidden(std::size_t index) const;
};

}  // namespace qib
