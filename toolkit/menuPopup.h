#pragma once
// A menu drawn by the toolkit on the canvas, as the canvas's pop-up: above everything,
// first to hear presses and keys, and behind it an invisible shield over the whole
// canvas, so that a click outside the menu only closes it and never reaches what lies
// underneath.
//
// Two ways of choosing work with the same menu: press on the trigger, drag onto an item
// and release; or click (the menu stays open) and click an item. The opening press
// counts as a drag only once the pointer went more than kDragThreshold pixels away; an
// opening press held longer than kHoldMicroseconds without moving closes the menu when
// released. A menu taller than the canvas scrolls while the pointer is in the margin
// zones at its top and bottom, faster the deeper the pointer goes.
//
// Arrow keys move the current item to the previous or next one that can be chosen,
// wrapping around; Return or Enter chooses it, Escape closes the menu without a choice.
#include <array>
#include <cstdint>
#include <memory>

#include "graphics/Color.h"
#include "graphics/bPoint.h"
#include "graphics/bRect.h"
#include "graphics/bVeil.h"
#include "toolkit/uiButtonKinds.h"
#include "toolkit/uiList.h"

namespace qib {

class menuPopup;
class uiCanvas;

// What a menu holds: text items and separators, laid out from top to bottom.
class menuPopupable {
  public:
    virtual ~menuPopupable() = default;
    // menuBounds is the items' area in canvas pixels; margins lie around it.
    virtual void deltaDraw(uiEvent& e, bGraphics* view, bGraphics* finder, const bRect& menuBounds,
                           const bPoint& margins, Color selectColor, bool selected) = 0;
    virtual void answersTo(const std::shared_ptr<menuPopup>& menu) = 0;
    // Never chosen, by the pointer or by the keys.
    virtual bool isDeactivated() const = 0;
};

// Who opens a menu and hears how it closed.
class menuPopupTriggable {
  public:
    virtual ~menuPopupTriggable() = default;
    // Opens the menu at canvas pixels (x, y), for the press in e; true takes the press.
    virtual bool popupShow(uiEvent& e, double x, double y) = 0;
    // chosen is none when the menu closed without a choice.
    virtual void popupSelect(uiEvent& e, menuPopup& menu, const uiSpritePtr& chosen) = 0;
};

class menuPopup : public uiSprite {
  public:
    static constexpr double kDragThreshold = 6;
    static constexpr std::int64_t kHoldMicroseconds = 3'000'000;
    static constexpr std::int32_t margeScroll = 16;
    // Pixels per scrolling step, by how deep (1 to 12 pixels) the pointer is in a zone.
    static constexpr std::array<std::int32_t, 13> scrollSteps = {0,  6,  12, 36, 36, 36, 36,
                                                                 48, 48, 48, 72, 72, 144};

    static std::shared_ptr<menuPopup> create();

    bVeil veil;
    bRect bounds;                   // the items' area, canvas pixels
    bRect outBounds{0, 999, 0, 0};  // the whole menu: the items' area and the margins
    bPoint margins{10, 4};
    std::shared_ptr<btnFantom> shield;
    uiList items;
    uiSpritePtr currentSelected;      // the answer
    std::int32_t indexSelected = -1;  // found at each drawing
    std::weak_ptr<menuPopupTriggable> waitingForMe;
    Color backColor;
    Color backSelectColor;
    bool firstDown = false;  // the next press is the one that opened the menu
    double cx = 0;           // where that press happened
    double cy = 0;
    double ex = 0;  // the farthest it went from there, horizontally and vertically
    double ey = 0;
    bool hasDragEnough = false;
    // The opening press was released without dragging: the next click chooses.
    bool canClickAgain = false;
    std::int64_t delai = 0;  // the end of the hold, in microseconds

    // The items (menuPopupable sprites) answer to this menu from now on.
    void prepare(const uiList& newItems, const uiSpritePtr& preselected,
                 std::weak_ptr<menuPopupTriggable> owner);
    // Places the menu at point, kept inside the canvas, and shows it as the pop-up.
    void show(uiEvent& e, bPoint point);
    // Closes the menu; its owner hears the current item.
    void hide(uiEvent& e);
    void recalcBounds();
    // The sprite becomes the current item when it is one of the menu's that can be
    // chosen, else there is none; true when that changed.
    bool overItem(uiEvent& e, const uiSpritePtr& sprite);
    uiSpritePtr thisItem(std::int32_t index) const { return items.get(index); }
    bool dragFarEnough(const uiEvent& e);
    void moveBy(uiEvent& e, double d);
    void checkScrollNeeded(uiEvent& e);

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    bool mouseDown(uiEvent& e) override;
    void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseEnter(uiEvent& e) override;
    void mouseMove(uiEvent& e) override;
    bool keyDown(uiEvent& e, const KeyEvent& key) override;

  private:
    menuPopup();
    bool isShown(const uiEvent& e) const;
    bool canBeChosen(const uiSpritePtr& sprite) const;
    bool isTall(const uiCanvas& canvas) const;
    void placeAt(double x, double y);
    void stepSelection(uiEvent& e, int direction);
    void reveal(uiEvent& e, const uiSpritePtr& item);
    void close(uiEvent& e, uiSpritePtr choice);
    bool offerToOwner(uiEvent& e, const KeyEvent& key);
    void drawFinder(uiEvent& e, const uiCanvas& canvas, bGraphics& finder);
    void drawScrollZones(const uiCanvas& canvas, bGraphics& finder);
    void drawItems(uiEvent& e, bGraphics* view, bGraphics* finder);
};

using menuPopupPtr = std::shared_ptr<menuPopup>;

namespace popSystem {

// Closes the menu the canvas shows, if any, without a choice, and redraws at once.
void hidePop(uiEvent& e);

}  // namespace popSystem
}  // namespace qib
