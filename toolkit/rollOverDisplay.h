#pragma once
// The tip that names a button while the pointer rests on it. One display serves many
// buttons: it waits before showing a tip (a button's first tip comes quickly, its later
// ones after longer pauses), shows it for a while, and lingers a moment after the
// pointer leaves, so that moving on to the next button shows that one's tip at once.
// Times come from the microsecond clock and are checked at every frame.
#include <array>
#include <cstdint>
#include <string>

#include "graphics/Color.h"
#include "graphics/bPoint.h"
#include "graphics/bRect.h"
#include "toolkit/textMetrics.h"
#include "toolkit/uiSprite.h"

namespace qib {

// What a page shown in a window tells of the window's frame around it: the height of
// the interface above and below the page, in canvas pixels. Tips keep inside.
class framedABLE {
  public:
    virtual ~framedABLE() = default;
    virtual std::int32_t interfaceTop() const = 0;
    virtual std::int32_t interfaceBottom() const = 0;
};

class rollOverDisplay : public uiSprite {
  public:
    enum Mode : std::int32_t { hidden = 0, lingering = 1, shown = 2, waiting = 3 };
    static constexpr std::int32_t kRightMargin = 12;  // the vertical scroll bar's side
    static constexpr std::int32_t kEdgeGap = 4;

    // place: 0 at the anchor's height, 1 at the top of the zone, 2 at its bottom;
    // align: 0 centred on the anchor, 1 starting there, 2 ending there (both clamped).
    rollOverDisplay(textMetrics font, std::int32_t place, std::int32_t align, std::int32_t cx,
                    std::int32_t cy);

    textMetrics metrics;
    bRect zone;
    std::array<std::int64_t, 5> waitBefore{100'000, 500'000, 500'000, 500'000, 1'500'000};
    std::array<std::int64_t, 5> waitAfter{1'000'000, 1'000'000, 1'000'000, 1'000'000, 1'000'000};
    std::int32_t mode = hidden;
    std::int64_t waitingTo = 0;
    std::int64_t waitingUntil = 0;
    std::int32_t firstTime = 0;
    bPoint there;
    std::int32_t align = 0;
    std::int32_t place = 0;
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    bPoint loc;  // left end of the text's base line
    Color foreColor{0, 0, 0};

    // A button asks for its tip; times is how often it asked before. Answers times + 1.
    std::int32_t enterSprite(uiEvent& e, const std::string& text, double x, double y,
                             std::int32_t times);
    // The pointer left the button: the tip lingers, or goes at once when `now`, when it
    // was already lingering, or when it had not appeared yet.
    void leaveSprite(uiEvent& e, bool now);
    void prepareRoll(uiEvent& e);
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void nextFrame(uiEvent& e) override;

  private:
    bool isOnShow(uiEvent& e) const;
    void setMode(uiEvent& e, std::int32_t newMode, std::int64_t until);
    void hideNow(uiEvent& e);
    void placeZone(uiEvent& e);
    double horizontalStart() const;
    double baseLine(bool onPage) const;
};

}  // namespace qib
