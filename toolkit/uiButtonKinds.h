#pragma once
// Clickable things that are not pictured buttons: an invisible area that hands its
// events to another sprite, the big choice buttons of dialogs, small round letter
// buttons and clickable pictures.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/Color.h"
#include "platform/Picture.h"
#include "toolkit/textMetrics.h"
#include "toolkit/uiBitmap.h"
#include "toolkit/uiButton.h"

namespace qib {

// Nothing to see: its area, painted only in the finder, hands press, drag, release,
// enter, leave and wheel to `resp` unless inactive (the shield of a pop-up menu).
class btnFantom : public uiSprite {
  public:
    btnFantom(std::weak_ptr<uiSprite> responder, bRect clickArea)
        : resp(std::move(responder)), area(clickArea) {}

    std::weak_ptr<uiSprite> resp;
    bool inactif = false;
    std::int32_t lequel = 0;  // a number for the owner
    bRect area;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    bool mouseDown(uiEvent& e) override;
    void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseEnter(uiEvent& e) override;
    void mouseLeave(uiEvent& e) override;
    bool mouseWheel(uiEvent& e, double dx, double dy) override;

  private:
    uiSpritePtr receiver() const { return inactif ? nullptr : resp.lock(); }
};

// An icon and two lines of text (a title and a second line); the current one of a
// dialog is shown pressed (state 1). Its command text is "big".
class btnBigCHoice : public uiButton {
  public:
    static constexpr double kPadding = 8;

    btnBigCHoice(std::weak_ptr<ActionnABLE> responder, std::int32_t number,
                 const std::string& iconName, std::string title, std::string secondLine,
                 std::int32_t w, std::int32_t h);

    std::int32_t code = 0;
    uiBitmapPtr icon;
    textMetrics line1;  // system font, 13 points, bold
    textMetrics line2;
    Color tCol{0, 0, 0};

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void moveTo(double x, double y) override;
};

// A round (or square) button with a letter. Its responder hears the button itself.
class btnLiCircle : public uiButton {
  public:
    btnLiCircle(std::weak_ptr<ActionnABLE> responder, std::string letterText, std::int32_t diameter,
                std::int32_t number);

    std::int32_t diametre = 0;
    textMetrics letter;
    bool underline = false;
    bool isRound = true;
    Color bgColor{230, 230, 230};
    Color txtColor{0, 0, 0};
    std::int32_t lequel = 0;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void action(uiEvent& e, uiSprite* source, const Value& value) override;
};

// A picture fitted into a rectangle, with an optional background and frame; clicks
// reach the owner only while it is clickable.
class uiClickPicture : public uiButton {
  public:
    uiClickPicture(std::weak_ptr<ActionnABLE> responder, std::shared_ptr<Picture> shownPicture,
                   const bRect& bounds);
    uiClickPicture(std::weak_ptr<ActionnABLE> responder, std::string_view libraryName,
                   const bRect& bounds);

    std::shared_ptr<Picture> picture;
    std::optional<Color> backColor;
    std::optional<Color> frameColor;
    bool clickable = true;

    bRect bounds() const { return buttonRect(); }
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    bool mouseDown(uiEvent& e) override;
};

}  // namespace qib
