/*
 * Implements the plain and picture-drawn scroll bars. draw and each gesture call measure, which
 * asks the receiver (the given one, else the canvas's world) to fill helper for this axis. The bar
 * is hidden when it cannot measure or, if hideWhenFull, when the thumb fills the track. Otherwise
 * it registers in the finder and draws its parts. mouseDown finds the pointer's zone, arms the
 * repeat timer and takes a first step, and mouseDrag and nextFrame take further steps while the
 * button is held. A step either moves the thumb by the drag distance or asks for a line or a page,
 * at most once every kRepeatMicroseconds. btnScroller swaps each part for a library picture when
 * one was found.
 */
#include "toolkit/uiScroller.h"

#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "graphics/bGraphics.h"
#include "platform/Timer.h"
#include "toolkit/theCursorUTILS.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiCanvas.h"

namespace qib {

namespace {

// Shown over the track, where a click pages.
constexpr theCursorUTILS::uiCursorRole cursJusteIci{"cursJusteIci", Cursor::Arrow};

// Without a canvas the cursor is left as it is.
void showCursor(const uiEvent& e, Cursor cursor) {
    if (auto canvas = e.canvas()) canvas->cursor(cursor);
}

}  // namespace

// The axis is clamped, so 5 becomes vertical. Arrow lengths are kept as given.
uiScroller::uiScroller(std::weak_ptr<scrollABLE> receiver, std::int32_t lessArrow,
                       std::int32_t moreArrow, std::int32_t axis)
    : orientation(std::clamp(axis, 0, 1)),
      margeArrows{lessArrow, moreArrow},
      resp(std::move(receiver)) {}

void uiScroller::setBounds(double x, double y, double w, double h) {
    loc.becomes(x, y);
    resize(w, h);
}

void uiScroller::resize(double w, double h) {
    wh.becomes(w, h);
    // bounds uses the current loc, so setBounds must set loc before resizing.
    bounds.becomes(loc.x, loc.y, w, h);
}

std::int32_t uiScroller::length() const {
    return saturatingInt32(orientation == 0 ? bounds.w() : bounds.h());
}

std::shared_ptr<scrollABLE> uiScroller::actualResp(const uiEvent& e) const {
    // The given receiver is used while it lives. Otherwise the canvas's world is used if it is
    // scrollable, and null is answered when neither exists.
    if (auto receiver = resp.lock()) return receiver;
    auto canvas = e.canvas();
    return canvas ? std::dynamic_pointer_cast<scrollABLE>(canvas->theWorld()) : nullptr;
}

bool uiScroller::measure(uiEvent& e) {
    auto receiver = actualResp(e);
    // With no receiver or an empty size, nothing is measured and helper keeps its old values.
    if (!receiver || !(bounds.w() > 0) || !(bounds.h() > 0)) return false;
    // The track is the bar minus both arrows: a 200-px bar with 16-px arrows leaves 168. The
    // receiver fills helper only after this length is set.
    helper.scrollerChanged(length() - margeArrows[0] - margeArrows[1]);
    receiver->getScrollData(helper, orientation);
    return true;
}

void uiScroller::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // currentlyHidden reports this. hideWhenFull hides the bar once the thumb's extent reaches the
    // track's.
    hidden_ = !view || !measure(e) || (hideWhenFull && helper.tDim >= helper.sDim);
    if (hidden_) return;
    // The view's offsets are kept, so locateMouse can turn later event coordinates into positions
    // along the bar.
    keepCtxX = view->sx();
    keepCtxY = view->sy();
    if (finder) {
        // The whole bar rectangle is filled with the bar's find colour, so any point on it reaches
        // this sprite.
        finder->setFindColor(shared_from_this());
        finder->fillRect(bounds);
    }
    drawBackground(*view);
    drawBtnLess(*view);
    drawBtnMore(*view);
    // An inert helper draws no thumb, and mouseDown ignores clicks while it stays inert.
    if (!helper.inert()) drawThumb(*view);
}

bRect uiScroller::along(double start, double span) const {
    if (orientation == 0) return bRect(bounds.x() + start, bounds.y(), span, bounds.h());
    return bRect(bounds.x(), bounds.y() + start, bounds.w(), span);
}

bRect uiScroller::thumbRect() const {
    // The thumb's start is counted from the end of the less arrow.
    return along(margeArrows[0] + helper.tStart, helper.tDim);
}

void uiScroller::drawBackground(bGraphics& view) {
    view.setForeColor(colors[2]);
    view.fillRect(bounds);
    view.setForeColor(colors[1]);
    view.drawRect(bounds);
}

void uiScroller::drawArrow(bGraphics& view, const bRect& box, bool forward) const {
    const double cx = box.centerX(), cy = box.centerY();
    // The radius is a quarter of the box's smaller side, and at least 2: a 16×16 box gives 4. s
    // points the triangle forward or back along the axis.
    const double r = std::max(2.0, std::min(box.w(), box.h()) / 4);
    const double s = forward ? 1 : -1;
    if (orientation == 0)
        view.fillPolygon({0, cx + s * r, cy, cx - s * r, cy - r, cx - s * r, cy + r});
    else
        view.fillPolygon({0, cx, cy + s * r, cx - r, cy - s * r, cx + r, cy - s * r});
}

void uiScroller::drawBtnLess(bGraphics& view) {
    view.setForeColor(colors[0]);
    // The less arrow occupies the bar's first margeArrows[0] pixels; the more arrow, drawn in
    // colors[3], occupies its last ones.
    drawArrow(view, along(0, margeArrows[0]), false);
}

void uiScroller::drawBtnMore(bGraphics& view) {
    view.setForeColor(colors[3]);
    drawArrow(view, along(length() - margeArrows[1], margeArrows[1]), true);
}

void uiScroller::drawThumb(bGraphics& view) {
    auto r = thumbRect();
    // The thumb is inset 2 px on each side and drawn with rounded corners.
    r.inflateXY(-2, -2);
    view.setForeColor(colors[1]);
    view.fillRect(r, 4);
}

void uiScroller::locateMouse(const uiEvent& e) {
    const double along =
        orientation == 0 ? e.mousex - keepCtxX - bounds.x() : e.mousey - keepCtxY - bounds.y();
    mouse = saturatingInt32(std::floor(along));
    isOver = e.sp.get() == this;
}

uiScroller::Zone uiScroller::zoneAt(std::int32_t position) const {
    const std::int32_t a = margeArrows[0];
    // With arrow 16, tStart 40, tDim 30 and sDim 168, g is 57. Below 15 is less, 184 and up is
    // more, 57 to 85 is thumb, below 57 is before, and anything else is after.
    const std::int32_t g = helper.tStart + a + 1;
    if (position < a - 1) return less;
    if (position >= a + helper.sDim) return more;
    if (helper.inert()) return none;
    if (position >= g && position <= g + helper.tDim - 2) return thumb;
    return position < g ? before : after;
}

void uiScroller::locate() {
    zone = zoneAt(mouse);
    const auto r = thumbRect();
    middle.becomes(r.centerX(), r.centerY());
}

void uiScroller::mouseMove(uiEvent& e) {
    locateMouse(e);
    locate();
    using namespace theCursorUTILS;
    if (zone == thumb)
        showCursor(e, cursMain);
    else if (zone == less || zone == more)
        showCursor(e, cursDoigt);
    else
        showCursor(e, cursJusteIci);
}

void uiScroller::mouseLeave(uiEvent& e) {
    isOver = false;
    // While the button is held, the cursor is left alone.
    if (!held_) showCursor(e, theCursorUTILS::cursFleche);
}

bool uiScroller::mouseDown(uiEvent& e) {
    // The answer is true in every case, even when no scroll is possible.
    if (!measure(e) || helper.inert()) return true;
    locateMouse(e);
    locate();
    // Setting the timer just below now lets the first step pass the repeat check at once.
    waitBetween = microseconds() - 1;
    // The anchor from which thumb drags are measured.
    mouseStart = mouse;
    held_ = true;
    step(e);
    return true;
}

void uiScroller::mouseDrag(uiEvent&, uiEvent& currentEvent) {
    // Drags that did not move are ignored.
    if (!held_ || currentEvent.still) return;
    locateMouse(currentEvent);
    step(currentEvent);
}

void uiScroller::nextFrame(uiEvent& e) {
    // The thumb moves only with drags, while arrows and the track also repeat on frames.
    if (!held_ || zone == thumb) return;
    locateMouse(e);
    step(e);
}

bool uiScroller::mouseWheel(uiEvent& e, double dx, double dy) {
    // The wheel goes only to an explicit receiver that is a sprite, never to the world fallback.
    auto owner = std::dynamic_pointer_cast<uiSprite>(resp.lock());
    return owner && owner->mouseWheel(e, dx, dy);
}

void uiScroller::mouseUp(uiEvent&, uiEvent& currentEvent) {
    held_ = false;
    if (zone == thumb) showCursor(currentEvent, theCursorUTILS::cursMain);
}

void uiScroller::step(uiEvent& e) {
    if (zone == none) return;
    if (zone == thumb) {
        showCursor(e, theCursorUTILS::cursTraine);
        // moveThumbBy takes the pixel delta and answers the new start; moving from 50 to 60 passes
        // 10. The anchor then moves, so each drag adds only its own distance.
        if (mouse == mouseStart || !measure(e)) return;
        const double start = helper.moveThumbBy(mouse - mouseStart);
        mouseStart = mouse;
        scrollDirect(e, start);
    } else {
        const auto now = microseconds();
        // Steps repeat only while the pointer is on the bar, and the next one is allowed 100 000
        // µs later.
        if (!isOver || now < waitBetween) return;
        waitBetween = now + kRepeatMicroseconds;
        if (!measure(e)) return;
        // Paging stops once the thumb has come under the pointer.
        if ((zone == before || zone == after) && zoneAt(mouse) != zone) return;
        // less and before scroll by -1, more and after by +1.
        scrollRelative(e, zone == less || zone == before ? -1 : 1);
    }
    // Reached only after a request was made, so the thumb is redrawn at its new place.
    mustRedraw(e, 0);
}

void uiScroller::scrollDirect(uiEvent& e, double position) {
    if (auto receiver = actualResp(e)) receiver->scrollDirectThumb(e, position, orientation);
}

void uiScroller::scrollRelative(uiEvent& e, std::int32_t direction) {
    auto receiver = actualResp(e);
    if (!receiver) return;
    // Arrows ask for lines and the track asks for pages, passing the direction as the count.
    if (zone == less || zone == more)
        receiver->scrollDeltaLine(e, helper, direction, orientation);
    else if (zone == before || zone == after)
        receiver->scrollDeltaPage(e, helper, direction, orientation);
}

// ---- btnScroller ----

std::array<std::string, 5> btnScroller::pictureNames(const std::string& look,
                                                     std::int32_t orientation) {
    const std::string axis = orientation == 0 ? "H " : "V ";
    return {"fond scroller" + axis + look, "creux scroller" + axis + look,
            "ico scrollergrip" + axis + look, orientation == 0 ? "ico arrowleft" : "ico arrowup",
            orientation == 0 ? "ico arrowright" : "ico arrowdown"};
}

btnScroller::btnScroller(std::weak_ptr<scrollABLE> receiver, std::int32_t lessArrow,
                         std::int32_t moreArrow, std::int32_t axis, const std::string& look)
    : uiScroller(std::move(receiver), lessArrow, moreArrow, axis) {
    const auto names = pictureNames(look, orientation);
    // Each picture field is paired with its index into names.
    for (auto [picture, name] : {std::pair{&fond, 0}, std::pair{&creux, 1}, std::pair{&grip, 2},
                                 std::pair{&arrowLess, 3}, std::pair{&arrowMore, 4}})
        *picture = uiBitmapLibrary::getAppBmpPicture(names[static_cast<std::size_t>(name)]);
}

void btnScroller::drawBackground(bGraphics& view) {
    // Without fond, the plain background is drawn and creux is not used.
    if (!fond) {
        uiScroller::drawBackground(view);
        return;
    }
    view.drawPicture(fond.get(), bounds.x(), bounds.y(), bounds.w(), bounds.h());
    if (creux) {
        // The track picture spans the sDim pixels that follow the less arrow.
        const auto track = along(margeArrows[0], helper.sDim);
        view.drawPicture(creux.get(), track.x(), track.y(), track.w(), track.h());
    }
}

namespace {
// Rounding places the picture on whole pixels.
void drawCentred(bGraphics& view, const Picture& picture, const bRect& box) {
    view.drawPicture(&picture, std::round(box.centerX() - picture.width() / 2.0),
                     std::round(box.centerY() - picture.height() / 2.0));
}
}  // namespace

void btnScroller::drawBtnLess(bGraphics& view) {
    // A disabled bar, or a bar without the picture, draws the plain arrow.
    if (!arrowLess || disabled) return uiScroller::drawBtnLess(view);
    drawCentred(view, *arrowLess, along(0, margeArrows[0]));
}

void btnScroller::drawBtnMore(bGraphics& view) {
    if (!arrowMore || disabled) return uiScroller::drawBtnMore(view);
    drawCentred(view, *arrowMore, along(length() - margeArrows[1], margeArrows[1]));
}

void btnScroller::drawThumb(bGraphics& view) {
    // A disabled bar draws no thumb at all.
    if (disabled) return;
    uiScroller::drawThumb(view);
    // The grip is drawn only when the thumb is more than 4 px longer than the grip along the axis;
    // a 10-px grip needs a thumb above 14 px.
    if (grip && helper.tDim > (orientation == 0 ? grip->width() : grip->height()) + 4)
        drawCentred(view, *grip, thumbRect());
}

}  // namespace qib
