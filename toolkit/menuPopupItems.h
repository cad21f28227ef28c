#pragma once
// What a pop-up menu lists: text items (with an optional picture) and separators. An
// item's place is kept relative to the menu's items area, so that the menu can move
// or scroll without laying its items out again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "graphics/Color.h"
#include "platform/Picture.h"
#include "store/Value.h"
#include "toolkit/menuPopup.h"

namespace qib {

class someParams;

// The look of text items, read from style parameters: "font", "size", "bold",
// "interln" (extra line spacing), "color" and "colorInactif"; absent keys keep these.
struct menuItemStyle {
    std::string font = "System";
    double size = 12;
    bool bold = true;
    double interln = 2;
    Color color{0, 0, 0};
    Color colorInactif{150, 150, 150};

    static menuItemStyle from(const someParams& params);
};

// `inactif` (from the invisible button it is) marks a deactivated item: drawn in its
// own colour and left out of the finder, so that it can never be chosen.
class menuPopupText : public btnFantom, public menuPopupable {
  public:
    enum ImageAlign : std::int32_t { top = 1, centred = 2, bottom = 3, onBaseLine = 4 };
    static constexpr double kImageGap = 2;

    menuPopupText() : btnFantom({}, bRect()) {}

    double myY = 0;  // the item's top in the items area
    std::string myText;
    Value myKey;  // what choosing the item answers
    bRect bounds;
    double myYtxt = 0;  // the base line in the items area
    menuItemStyle sty;
    bool wasSelected = false;  // shown as the choice made before
    std::shared_ptr<Picture> myImage;
    std::int32_t myImaAlign = centred;

    // Takes new contents and measures itself, its top at y.
    void recycling(std::shared_ptr<Picture> picture, std::string text, double y, Value key,
                   const menuItemStyle& style);

    std::optional<bRect> getBounds() override { return bounds; }
    void deltaDraw(uiEvent& e, bGraphics* view, bGraphics* finder, const bRect& menuBounds,
                   const bPoint& margins, Color selectColor, bool selected) override;
    void answersTo(const std::shared_ptr<menuPopup>& menu) override { resp = menu; }
    bool isDeactivated() const override { return inactif; }

  private:
    double imageTop() const;
};

// A line across the menu, in the middle of its kHeight pixels.
class menuPopupSection : public uiSprite, public menuPopupable {
  public:
    static constexpr double kHeight = 9;

    explicit menuPopupSection(double top) : y(top + kHeight / 2), bounds(0, top, 0, kHeight) {}

    double y;  // the line, in the items area
    bRect bounds;

    std::optional<bRect> getBounds() override { return bounds; }
    void deltaDraw(uiEvent& e, bGraphics* view, bGraphics* finder, const bRect& menuBounds,
                   const bPoint& margins, Color selectColor, bool selected) override;
    void answersTo(const std::shared_ptr<menuPopup>&) override {}
    bool isDeactivated() const override { return true; }
};

}  // namespace qib
