#pragma once
// Scroll bars drawn by the toolkit. A bar keeps no scroll position: at every drawing it
// asks its receiver (by default the page shown, the canvas's world layer) for the
// extents of the content and of the visible part, and turns the pointer's gestures into
// requests to the receiver. Holding an arrow or the track repeats its step every 0.1 s
// while the pointer stays on the bar, at the frames and at the drags; dragging the thumb
// moves the view.
//
// Zones along the bar: 1 the "less" arrow, 2 the "more" arrow, 3 the thumb, 4 the track
// before the thumb, 5 the track after it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "graphics/Color.h"
#include "platform/Picture.h"
#include "toolkit/scrollMetrics.h"
#include "toolkit/uiInterfaces.h"
#include "toolkit/uiSprite.h"

namespace qib {

class uiScroller : public uiSprite {
  public:
    static constexpr std::int64_t kRepeatMicroseconds = 100'000;
    enum Zone : std::int32_t { none = 0, less = 1, more = 2, thumb = 3, before = 4, after = 5 };

    // orientation: 0 horizontal, 1 vertical; the arrows' lengths along the bar.
    uiScroller(std::weak_ptr<scrollABLE> receiver, std::int32_t lessArrow, std::int32_t moreArrow,
               std::int32_t orientation);

    std::int32_t orientation = 0;
    bPoint loc;
    bPoint wh;
    bRect bounds;
    std::array<std::int32_t, 2> margeArrows{};
    scrollMetrics helper;
    std::weak_ptr<scrollABLE> resp;
    bool isOver = false;
    std::int32_t zone = none;
    std::int32_t mouse = 0;
    std::int32_t mouseStart = 0;
    bool hideWhenFull = false;
    bPoint middle;
    std::int64_t waitBetween = 0;
    std::array<Color, 4> colors{Color::fromRGB(0x000000), Color::fromRGB(0x444444),
                                Color::fromRGB(0xBBBBBB), Color::fromRGB(0x000000)};
    std::int32_t keepCtxX = 0;
    std::int32_t keepCtxY = 0;

    void setBounds(double x, double y, double w, double h);
    void resize(double w, double h);
    void setColors(const std::array<Color, 4>& four) { colors = four; }

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    bool mouseDown(uiEvent& e) override;
    void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseMove(uiEvent& e) override;
    void mouseLeave(uiEvent& e) override;
    void nextFrame(uiEvent& e) override;
    // The wheel over a bar of a sprite (a grid) goes to that sprite.
    bool mouseWheel(uiEvent& e, double dx, double dy) override;
    std::optional<bRect> getBounds() override { return bounds; }

    // The pointer's position along the bar, and whether the bar is under it.
    void locateMouse(const uiEvent& e);
    // The zone of that position.
    void locate();
    Zone zoneAt(std::int32_t position) const;
    void scrollDirect(uiEvent& e, double position);
    void scrollRelative(uiEvent& e, std::int32_t direction);
    std::shared_ptr<scrollABLE> actualResp(const uiEvent& e) const;
    bool currentlyHidden() const { return hidden_; }
    // Along the bar, in pixels.
    std::int32_t length() const;
    // The thumb's rectangle at the last drawing, in the bar's coordinates.
    bRect thumbRect() const;

  protected:
    virtual void drawBackground(bGraphics& view);
    virtual void drawBtnLess(bGraphics& view);
    virtual void drawBtnMore(bGraphics& view);
    virtual void drawThumb(bGraphics& view);
    // A rectangle along the bar: from `start` for `span` pixels, the full thickness.
    bRect along(double start, double span) const;
    void drawArrow(bGraphics& view, const bRect& box, bool forward) const;

  private:
    // One step of the gesture under way.
    void step(uiEvent& e);
    bool measure(uiEvent& e);

    bool hidden_ = true;
    bool held_ = false;
};

// The same bar drawn with library pictures named from a look: for a vertical bar
// "fond scrollerV " + look (the bar), "creux scrollerV " + look (the track),
// "ico scrollergripV " + look (the thumb's grip), "ico arrowup" and "ico arrowdown";
// for a horizontal one the "H" pictures, "ico arrowleft" and "ico arrowright". A missing
// picture leaves that part of the plain look.
class btnScroller : public uiScroller {
  public:
    btnScroller(std::weak_ptr<scrollABLE> receiver, std::int32_t lessArrow, std::int32_t moreArrow,
                std::int32_t orientation, const std::string& look);

    std::shared_ptr<Picture> fond, creux, grip, arrowLess, arrowMore;
    bool disabled = false;

    // The pictures' names for a look and an orientation: fond, creux, grip, less, more.
    static std::array<std::string, 5> pictureNames(const std::string& look,
                                                   std::int32_t orientation);

  protected:
    void drawBackground(bGraphics& view) override;
    void drawBtnLess(bGraphics& view) override;
    void drawBtnMore(bGraphics& view) override;
    void drawThumb(bGraphics& view) override;
};

}  // namespace qib
