#pragma once
// A button with an icon over its background: the buttons of tool bars. The background
// shows only under the pointer, while pressed, or when the button is "current"; the
// icon sinks one pixel while the button is held with the pointer over it.
//
// A button that stands for a tool (toolRepresented > 0) shows it pressed whenever that
// tool is current, whoever chose it; while it is held no tool acts (the registry holds
// the null tool), and the previous tool comes back before the click acts.
//
// Quick clicks: a release off the button less than 0.4 s after the press still counts
// as a click on it (the pointer slipped while clicking); a slower one beeps. A release
// outside the canvas, or the end of a press by the loss of the focus, is no slip and
// counts as a release elsewhere.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/btnSprite.h"
#include "toolkit/rollOverDisplay.h"

namespace qib {

class btnTool : public btnSprite {
  public:
    // Whether the button has a faded copy of its icon to show while inactive.
    enum class InactiveIcon : bool { faded, none };

    static constexpr std::int32_t kToolInset = 2;
    static constexpr std::int32_t kInactiveAlpha = 179;
    static constexpr std::int64_t kQuickClickMicroseconds = 400'000;

    // kindName names the background pictures; afterwards `kind` holds the icon's name,
    // and the command text is the icon name's second word ("ico NEWFIELD": "NEWFIELD").
    btnTool(std::weak_ptr<ActionnABLE> responder, const std::string& kindName,
            const std::string& iconName, Toggling toggling, InactiveIcon inactiveIcon,
            std::optional<bPoint> anchor);
    btnTool(std::weak_ptr<ActionnABLE> responder, const std::string& kindName,
            const std::string& iconName, Toggling toggling, InactiveIcon inactiveIcon,
            std::optional<bPoint> anchor, std::shared_ptr<rollOverDisplay> display,
            std::string tip);

    // [0] the icon, [1] the inactive icon (none when made without one).
    std::array<uiBitmapPtr, 2> icon;
    bPoint tempLoc;
    std::int32_t toolRepresented = -1;
    bool fastResponse = true;
    bool fastPossible = false;
    std::shared_ptr<rollOverDisplay> rollover;
    std::int32_t rollOverTimes = 0;
    std::string rollOverText;
    std::int32_t rollOverX = 0;
    bool dontShow = false;
    // Stays usable while the canvas shows a dialog.
    bool iWorkForADialog = false;
    std::shared_ptr<Picture> infopic;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    bool mouseDown(uiEvent& e) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseEnter(uiEvent& e) override;
    void mouseLeave(uiEvent& e) override;
    void nextFrame(uiEvent& e) override;
    void moveTo(double x, double y) override;
    void moveIcon(double x, double y);
    // The small extra picture, its top-left at (x, y).
    void drawInfo(bGraphics& view, double x, double y) const;

  protected:
    // Where the icon sits when the button is not held down.
    virtual bPoint iconHome() const { return loc; }
    // The canvas shows a dialog this button does not work for.
    bool blockedByDialog(uiEvent& e) const;
    // The icon at tempLoc: the inactive one when asked for and there is one.
    void drawIcon(bGraphics& view, bool inactive) const;

  private:
    bool countsAsQuickClick(const uiEvent& release) const;

    std::int64_t pressedAt_ = 0;
};

}  // namespace qib
