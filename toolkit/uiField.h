#pragma once
// One-line text fields of dialogs and panels: a text editor with a frame, an optional
// label above it, colours derived from one hue, and a receiver (the boss) told "TAB",
// "ENTER" and "ESC" when the user presses Tab, Return (or Enter) and Escape in it.
//
// A field is placed by its frame's top-left corner; the text is centred vertically in
// the frame. Fields are temporary editors: a field that takes the focus puts the
// regular editor of the canvas on hold instead of closing it.
//
// A field with a menu (uiFieldWithMenu) keeps a small menu button at the right end of
// its frame; choosing in the menu puts the item's key into the field and tells the
// boss "MENU". A press in that zone opens the menu; one that cannot be typed in opens
// its menu wherever it is pressed, and when Tab brings the focus to it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/Color.h"
#include "graphics/bRect.h"
#include "graphics/someParams.h"
#include "platform/Picture.h"
#include "toolkit/menuAnchor.h"
#include "toolkit/textMetrics.h"
#include "toolkit/uiTextEditor.h"

namespace qib {

class uiField : public uiTextEditor {
  public:
    enum ColourSlot : std::size_t {
        frameColour = 0,
        innerFrameColour = 1,
        backgroundColour = 2,
        editingFrameColour = 3,
        errorColour = 4,
        labelColour = 5,
        labelInactiveColour = 6,
    };
    static constexpr std::int32_t kMarge = 3;
    static constexpr double kLabelGap = 3;

    // maxWidth is the text's width (the frame adds the margins); maxLength 0 is no limit.
    uiField(std::weak_ptr<ActionnABLE> boss, const someParams& style, std::int32_t maxWidth,
            std::int32_t height, std::int32_t maxLength, std::shared_ptr<textMetrics> label,
            double hue);

    std::weak_ptr<ActionnABLE> boss;
    std::int32_t marge = kMarge;
    std::int32_t fldHeight = 0;
    std::shared_ptr<textMetrics> label;
    std::array<Color, 7> colors;
    // Shows its frame and label only and cannot be edited.
    bool inactif = false;
    std::string codeName;
    bool withoutBorder = false;
    // Drawn left of the frame, centred on its height.
    std::shared_ptr<Picture> infopic;
    bool withErrors = false;
    // Only shows its text: a plain outline, never hit.
    bool beStaticText = false;

    // The frame in the coordinates the field is drawn in.
    bRect bounds() const;
    double fldWidth() const { return bounds().w(); }
    // The frame's top-left corner goes to (x, y).
    void moveTo(double x, double y) override;
    void setHue(double hue);
    void inactivate(uiEvent& e, bool flag);
    void keyTab(uiEvent& e);

    bool keyDown(uiEvent& e, const KeyEvent& key) override;
    bool focusGetting(uiEvent& e) override;
    bool isTemporary() override { return true; }
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;

  protected:
    virtual void drawBorder(bGraphics& view, const bRect& frame);
    virtual void drawInside(uiEvent& e, bGraphics* view, bGraphics* finder, const bRect& frame);
    void drawInfo(bGraphics& view, const bRect& frame) const;
    void drawLabel(bGraphics& view, const bRect& frame) const;
    void tellBoss(uiEvent& e, const char* word);
    // Space between the frame and the text above and below it.
    double verticalPad() const;
};

class uiFieldWithMenu : public uiField, public menuPopupTriggable {
  public:
    static constexpr double kHue = 210;
    static constexpr std::int32_t kPictureMargin = 2;

    uiFieldWithMenu(std::weak_ptr<ActionnABLE> boss, const someParams& style, std::int32_t maxWidth,
                    std::int32_t height, std::int32_t maxLength, menuAnchorPtr anchor,
                    std::shared_ptr<textMetrics> label);

    menuAnchorPtr menu;
    std::shared_ptr<Picture> popArrow;
    std::int32_t btnWidth = 0;

    // The button zone at the right end of the frame.
    bRect buttonZone() const;
    // Replaces the text (selecting it unless the field cannot be typed in).
    void forceData(uiEvent& e, const std::string& text, bool select);
    void changeMenuOnTheFly(menuAnchorPtr anchor);

    bool mouseDown(uiEvent& e) override;
    bool focusGetting(uiEvent& e) override;
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    // Opens the menu under the frame; x and y are ignored.
    bool popupShow(uiEvent& e, double x, double y) override;
    void popupSelect(uiEvent& e, menuPopup& closed, const uiSpritePtr& chosen) override;

  private:
    void drawArrow(bGraphics& view) const;
    bool inButtonZone(const uiEvent& e) const;
    // Shows the menu below the frame, for the press in e (or, without one, waiting for a
    // click or the keys).
    bool openMenu(uiEvent& e, bool pressed);
};

}  // namespace qib
