#pragma once
// Pictured buttons of particular looks: radio buttons and check boxes, colour buttons,
// text buttons and the handle line of a bar.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "graphics/Color.h"
#include "toolkit/btnSprite.h"
#include "toolkit/textMetrics.h"

namespace qib {

// A button whose pictures sit at its left with a label beside them; the label is part of
// what is clicked.
class btnLabelled : public btnSprite {
  public:
    static constexpr double kLabelGap = 4;

    textMetrics label;  // the button font: system font, 12 points, bold
    Color labelColor{0, 0, 0};
    Color labelColorInactive{160, 160, 160};

    void moveTo(double x, double y) override;

  protected:
    btnLabelled(std::weak_ptr<ActionnABLE> responder, const std::string& kindName,
                Toggling toggling, const PictureNames& names, std::string labelText);

    // Makes room for a part of w x h on the left (growPart: at least that), then for
    // the label.
    void fitPart(std::int32_t w, std::int32_t h);
    void growPart(std::int32_t w, std::int32_t h);
    double partCentreX() const { return loc.x - width / 2.0 + partWidth_ / 2.0; }
    bRect partRect() const;
    void drawLabel(bGraphics& view) const;
    bRect hitArea(const uiBitmap* picture) const override;
    void drawFallback(const Look& look, bGraphics& view) const override;

  private:
    std::int32_t partWidth_ = 0;
    std::int32_t partHeight_ = 0;
};

// A radio button or check box on the pictures of its look ("radio", "check"): "btn " +
// look + " 0" (off) and " 1" (on), with their "hi " highlights. A click flips its state;
// the owner keeps the radios of a group exclusive.
class btnRadioCheck : public btnLabelled {
  public:
    static constexpr double kDefaultHue = 210;
    enum class Kind : bool { checkBox, radio };

    btnRadioCheck(std::weak_ptr<ActionnABLE> responder, const std::string& look,
                  std::string labelText, std::string command, Kind kindOfButton,
                  double hue = kDefaultHue);

    bool isRadio = false;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
};

// A square swatch of the current colour on the "colorBtn" look. A click opens the colour
// chooser; a chosen colour becomes current and the responder hears "COLORSELECTED".
class btnColor : public btnLabelled {
  public:
    btnColor(std::weak_ptr<ActionnABLE> responder, std::int32_t swatchSize, std::string labelText,
             std::string chooserPrompt, Color initial);

    Color curColor;
    std::string prompt;
    std::int32_t swatch = 0;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void action(uiEvent& e, uiSprite* source, const Value& value) override;
};

// A title on button pictures stretched to at least widthMin, with margX on either side.
class btnText : public btnSprite {
  public:
    btnText(std::weak_ptr<ActionnABLE> responder, const std::string& kindName, std::string title,
            std::string command, std::int32_t minimumWidth, std::int32_t marginX);

    textMetrics tMet;
    Color tCol{0, 0, 0};
    std::int32_t widthMin = 0;
    std::int32_t margX = 0;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
};

// The handle line across a bar (picture "handle toolbar2"), as wide as the bar.
class btnHandleline : public btnSprite {
  public:
    btnHandleline(std::weak_ptr<ActionnABLE> responder, std::string command,
                  std::int32_t lineWidth);
};

}  // namespace qib
