/*
 * Runs one tooltip sprite as a clock-driven state machine. `enterSprite` picks the zone, measures
 * the text, sets a deadline and registers the tip with the canvas. `nextFrame` moves the tip from
 * waiting to shown, and from shown or lingering to hidden, when those deadlines pass.
 * `leaveSprite` starts lingering or hides at once. Wait times are indexed by `firstTime`, and the
 * position comes from the anchor plus offsets, kept inside the zone.
 */
#include "toolkit/rollOverDisplay.h"

#include <algorithm>

#include "graphics/bGraphics.h"
#include "platform/Timer.h"
#include "toolkit/uiCanvas.h"

namespace qib {
namespace {

// Drawn one pixel to each side of the text, as a halo.
constexpr Color kHalo{255, 255, 255};

const framedABLE* pageFrame(const uiCanvas& canvas) {
    // Null when the world is not a framed page; the zone then uses the whole height.
    return dynamic_cast<const framedABLE*>(canvas.theWorld().get());
}

}  // namespace

rollOverDisplay::rollOverDisplay(textMetrics font, std::int32_t placeOnZone,
                                 std::int32_t alignOnAnchor, std::int32_t offsetX,
                                 std::int32_t offsetY)
    : metrics(std::move(font)),
      align(std::clamp(alignOnAnchor, 0, 2)),
      place(std::clamp(placeOnZone, 0, 2)),
      cx(offsetX),
      cy(offsetY) {}

std::int32_t rollOverDisplay::enterSprite(uiEvent& e, const std::string& text, double x, double y,
                                          std::int32_t times) {
    placeZone(e);
    there = bPoint(x, y);
    // Example: a button that has asked 7 times uses slot 4.
    firstTime = std::clamp(times, 0, 4);
    metrics.measure(text);
    const std::int64_t now = microseconds();
    const auto slot = static_cast<std::size_t>(firstTime);
    if (isOnShow(e)) {
        // A tip already on show switches at once and stays 4×`waitAfter`, 4 s with the defaults.
        setMode(e, shown, now + 4 * waitAfter[slot]);
    } else {
        mode = waiting;
        // Otherwise it waits `waitBefore`: 0.1 s for a button's first tip, 1.5 s from its fifth
        // on.
        waitingTo = now + waitBefore[slot];
        mustRedraw(e, 0);
    }
    prepareRoll(e);
    // Unclamped, so the caller's count keeps growing.
    return times + 1;
}

// The canvas drops its tip at any press, key or wheel turn: only a tip it still shows counts.
bool rollOverDisplay::isOnShow(uiEvent& e) const {
    auto canvas = e.canvas();
    return (mode == shown || mode == lingering) && canvas && canvas->theRollOver.get() == this;
}

void rollOverDisplay::setMode(uiEvent& e, std::int32_t newMode, std::int64_t until) {
    mode = newMode;
    waitingUntil = until;
    mustRedraw(e, 0);
}

void rollOverDisplay::leaveSprite(uiEvent& e, bool now) {
    // A tip that has not appeared yet does not appear once the pointer is gone.
    if (now || mode != shown) {
        hideNow(e);
        return;
    }
    mode = lingering;
    // Lingering ends after `waitAfter` unless another button's `enterSprite` takes over first.
    waitingUntil = microseconds() + waitAfter[static_cast<std::size_t>(firstTime)];
}

void rollOverDisplay::hideNow(uiEvent& e) {
    mode = hidden;
    auto canvas = e.canvas();
    if (canvas && canvas->theRollOver.get() == this) canvas->showRollOver(nullptr);
}

void rollOverDisplay::nextFrame(uiEvent& e) {
    const std::int64_t now = microseconds();
    if (mode == waiting && now >= waitingTo)
        setMode(e, shown, now + 4 * waitAfter[static_cast<std::size_t>(firstTime)]);
    else if ((mode == shown || mode == lingering) && now >= waitingUntil)
        setMode(e, hidden, 0);
}

void rollOverDisplay::placeZone(uiEvent& e) {
    auto canvas = e.canvas();
    if (!canvas) return;
    const framedABLE* frame = pageFrame(*canvas);
    const std::int32_t top = frame ? frame->interfaceTop() : 0;
    const std::int32_t bottom = frame ? frame->interfaceBottom() : 0;
    // Example: an 800×600 canvas with a 40-pixel top and 20-pixel bottom interface gives zone
    // (0,40,788,540).
    zone = bRect(0, top, canvas->width() - kRightMargin, canvas->height() - bottom - top);
}

double rollOverDisplay::horizontalStart() const {
    const double w = metrics.width, anchor = there.x + cx;
    // Example: anchor 100, width 60, align 0 gives left 70.
    const double left = align == 0 ? anchor - w / 2 : align == 1 ? anchor : anchor - w;
    const double zoneLeft = zone.x(), zoneRight = zone.x() + zone.w();
    // Touching a zone edge also moves the text `kEdgeGap` inside.
    if (left <= zoneLeft) return zoneLeft + kEdgeGap;
    if (left + w >= zoneRight) return zoneRight - w - kEdgeGap;
    return left;
}

double rollOverDisplay::baseLine(bool onPage) const {
    const double h = metrics.height, ascent = metrics.ascent;
    // The text's bottom lands at `there.y`+`cy`, so the tip sits above the anchor.
    if (place == 0 || !onPage) return there.y + ascent + cy - h;
    if (place == 1) return zone.y() + ascent + cy;
    // The text's bottom lands on the zone's bottom, shifted by `cy`.
    return zone.y() + zone.h() - (h - ascent) + cy;
}

void rollOverDisplay::prepareRoll(uiEvent& e) {
    auto canvas = e.canvas();
    if (!canvas) return;
    loc = bPoint(horizontalStart(), baseLine(pageFrame(*canvas) != nullptr));
    canvas->showRollOver(shared_from_this());
}

void rollOverDisplay::draw(uiEvent&, bGraphics* view, bGraphics*) {
    if (!view || (mode != shown && mode != lingering)) return;
    metrics.apply(*view);
    view->setForeColor(kHalo);
    view->drawString(metrics.text, loc.x + 1, loc.y);
    view->drawString(metrics.text, loc.x - 1, loc.y);
    view->setForeColor(foreColor);
    view->drawString(metrics.text, loc.x, loc.y);
}

}  // namespace qib
