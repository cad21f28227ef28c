// Zoom, scrolling, centring and the picture of a page.
#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "document/mcmtDocument.h"
#include "document/vakView.h"
#include "store/ddRef.h"
#include "toolkit/scrollMetrics.h"

namespace qib {

namespace {

// One wheel line moves this many pixels; scrollDeltaPage divides a quarter page by it, and
// scrollDeltaLine multiplies it back, so the two cancel.
constexpr double kLinePixels = 16;
constexpr double kExportMargin = 40;
// The seven fractions of a pan's distance, one per frame. They sum to 1.0 and run slow, fast, then
// slow.
constexpr std::array<double, 7> kAnimationSteps{0.02, 0.07, 0.18, 0.23, 0.23, 0.2, 0.07};

}  // namespace

void vakView::zoomDirectSet(uiEvent& e, std::int32_t level) {
    // Out-of-range levels are clamped. With 7 scales, level 12 becomes 6 and -3 becomes 0.
    // zoomScale must not be empty.
    curZoom = std::clamp(level, 0, static_cast<std::int32_t>(zoomScale.size()) - 1);
    ctx->z = zoomScale[static_cast<std::size_t>(curZoom)];
    mustRedraw(e, 0);
}

// Returns the last index whose scale does not exceed the current zoom, or 0 if every scale is
// larger. With scales {0.5, 1, 2} and z 1.5, the result is 1.
std::int32_t vakView::zoomDirectGet() const {
    std::int32_t level = 0;
    for (std::size_t i = 0; i < zoomScale.size(); ++i)
        if (zoomScale[i] <= ctx->z) level = static_cast<std::int32_t>(i);
    return level;
}

// Each axis scrolls separately and zero deltas are skipped. The wheel is always reported as
// handled.
bool vakView::mouseWheel(uiEvent& e, double dx, double dy) {
    if (dx != 0) scrollDeltaLine(e, dx, 0);
    if (dy != 0) scrollDeltaLine(e, dy, 1);
    return true;
}

void vakView::scrollDeltaLine(uiEvent& e, double lines, int axis) {
    const double pixels = lines * kLinePixels;
    // Stops a running pan first, so that its next frame does not undo this scroll. A positive
    // count lowers the offset: 3 lines take 48 pixels off it.
    animStop();
    if (axis == 0)
        scrollTo(e, ctx->sx - pixels, ctx->sy, false);
    else
        scrollTo(e, ctx->sx, ctx->sy - pixels, false);
}

void vakView::scrollDeltaPage(uiEvent& e, double pages, int axis) {
    const auto area = pageArea();
    // One page is a quarter of the visible size. With a width of 800, 1 page is 12.5 lines, which
    // is 200 pixels.
    scrollDeltaLine(e, pages * (axis == 0 ? area.w() : area.h()) / 4 / kLinePixels, axis);
}

// The world runs from min(0, bounds start × z) to max(visible size, bounds end × z), widened by
// half a visible size on each side. With 600 visible and bounds 0..1000 at z 1, it starts at -300
// and is 1600 long.
void vakView::getScrollData(scrollMetrics& metrics, int axis) {
    recalcBounds();
    const auto area = pageArea();
    const bool h = axis == 0;
    const double visibleDim = h ? area.w() : area.h();
    const double visibleStart = h ? area.x() - ctx->sx : area.y() - ctx->sy;
    double low = 0, high = visibleDim;
    if (!bounds.undefined()) {
        low = std::min(low, (h ? bounds.x() : bounds.y()) * ctx->z);
        high = std::max(high, (h ? bounds.x() + bounds.w() : bounds.y() + bounds.h()) * ctx->z);
    }
    metrics.worldChanged(low - visibleDim / 2, high - low + visibleDim, visibleStart, visibleDim);
}

void vakView::scrollDirectThumb(uiEvent& e, double position, int axis) {
    const auto area = pageArea();
    animStop();
    // Inverts visibleStart from getScrollData, rounded to whole pixels.
    if (axis == 0)
        scrollTo(e, std::round(area.x() - position), ctx->sy, false);
    else
        scrollTo(e, ctx->sx, std::round(area.y() - position), false);
    mustRedraw(e, 0);
}

namespace {
// At least one pixel of the thumb either way.
std::int32_t thumbPixels(double pixels) {
    // The sign is kept, and even zero moves the thumb. For example, 0.3 gives 1, -0.3 gives -1 and
    // 0 gives 1.
    const double whole = std::max(1.0, std::round(std::abs(pixels)));
    return saturatingInt32(pixels < 0 ? -whole : whole);
}
}  // namespace

// Scrolls through the scrollbar's metrics. The pixel delta is scaled by factor, the thumb is
// moved, and its new position goes to scrollDirectThumb. Inert metrics do nothing.
void vakView::scrollDeltaLine(uiEvent& e, scrollMetrics& metrics, double lines, int axis) {
    if (metrics.inert()) return;
    scrollDirectThumb(e, metrics.moveThumbBy(thumbPixels(kLinePixels * lines * metrics.factor)),
                      axis);
}

void vakView::scrollDeltaPage(uiEvent& e, scrollMetrics& metrics, double pages, int axis) {
    if (metrics.inert()) return;
    const auto area = pageArea();
    const double quarter = (axis == 0 ? area.w() : area.h()) / 4;
    scrollDirectThumb(e, metrics.moveThumbBy(thumbPixels(pages * quarter * metrics.factor)), axis);
}

void vakView::adjustCentered(uiEvent& e, bool first, bool animated) {
    const auto area = pageArea();
    const bPoint available(area.w(), area.h());
    bPoint target(ctx->sx, ctx->sy);
    // On the first call the area's centre becomes the offset. Later calls shift the offset by half
    // the size change, so a width going from 800 to 1000 adds 100 and the centre stays fixed.
    if (first || !didCenteringOnce) {
        target.becomes(area.centerX(), area.centerY());
        didCenteringOnce = true;
    } else if (lastAvailableSize.x > 0 && lastAvailableSize.y > 0) {
        // The centre stays put when the window is resized. A page first entered before
        // its area was known has no size to compare with: it stays where it was left.
        target.becomes(target.x + (available.x - lastAvailableSize.x) / 2,
                       target.y + (available.y - lastAvailableSize.y) / 2);
    }
    // Recorded on every call, so that the next resize compares with this size.
    lastAvailableSize = available;
    if (animated)
        animScroll(e, target.x, target.y);
    else
        scrollTo(e, target.x, target.y, false);
}

void vakView::adjustResized(uiEvent& e) {
    if (auto owner = document()) owner->synchronizeScrollers(*this, false);
    // Scrollers are synchronised before any centring.
    if (autoCentered) adjustCentered(e, !didCenteringOnce, false);
}

void vakView::scrollCentered(uiEvent& e, const bPoint& point, bool animated) {
    const auto area = pageArea();
    // Puts the point, in document units, at the area's centre. With centerX 400, x 100 and z 2,
    // the offset becomes 200.
    const double x = area.centerX() - point.x * ctx->z;
    const double y = area.centerY() - point.y * ctx->z;
    if (animated)
        animScroll(e, x, y);
    else
        scrollTo(e, x, y, false);
}

void vakView::animScroll(uiEvent& e, double x, double y) {
    auto& a = animCTX;
    a.destination.becomes(std::round(x), std::round(y));
    const double distanceX = a.destination.x - ctx->sx;
    const double distanceY = a.destination.y - ctx->sy;
    for (std::size_t i = 0; i < kAnimationSteps.size(); ++i) {
        // Each frame's advance is a rounded share of the distance, so 100 pixels go 2, 7, 18, 23,
        // 23, 20, 7. An axis with no distance is never animated.
        a.avanceX[i] = saturatingInt32(std::round(distanceX * kAnimationSteps[i]));
        a.avanceY[i] = saturatingInt32(std::round(distanceY * kAnimationSteps[i]));
    }
    a.avanceI = 0;
    a.animX = distanceX != 0;
    a.animY = distanceY != 0;
    panAnimated = a.animX || a.animY;
    mustRedraw(e, 0);
}

void vakView::nextFrame(uiEvent& e) {
    uiLayer::nextFrame(e);
    // The layer's own frame runs first, then at most one pan step.
    if (panAnimated) stepAnimation(e);
}

void vakView::stepAnimation(uiEvent& e) {
    auto& a = animCTX;
    const auto advance = [](bool& active, double current, std::int32_t step, double goal) {
        if (!active) return current;
        const double next = current + step;
        // An axis within one pixel of its goal snaps to it and stops.
        if (std::abs(next - goal) <= 1) {
            active = false;
            return goal;
        }
        return next;
    };
    double x = advance(a.animX, ctx->sx, a.avanceX[a.avanceI], a.destination.x);
    double y = advance(a.animY, ctx->sy, a.avanceY[a.avanceI], a.destination.y);
    // After the seventh frame, both axes land on the destination whatever the rounding left.
    if (++a.avanceI >= kAnimationSteps.size()) {
        x = a.destination.x;
        y = a.destination.y;
        a.animX = a.animY = false;
    }
    panAnimated = a.animX || a.animY;
    uiLayer::scrollTo(e, x, y, false);
}

std::optional<Picture> vakView::exportAsPNG(uiEvent& e) {
    recalcBounds();
    if (bounds.undefined()) return std::nullopt;
    auto area = bounds;
    area.inflateXY(2 * kExportMargin, 2 * kExportMargin);  // a margin on every side
    const double w = std::ceil(area.w());
    const double h = std::ceil(area.h());
    // Also refuses NaN sizes, since every comparison with NaN fails.
    if (!(w >= 1 && h >= 1) || w * h > static_cast<double>(Picture::kMaxPixels))
        return std::nullopt;
    auto picture = std::make_shared<Picture>(static_cast<int>(w), static_cast<int>(h), 32, true);
    // The offset puts the margin-widened bounds' top-left at pixel 0. Zoom is ignored: the scale
    // is 1.
    auto exportCtx = std::make_shared<bGContext>(saturatingInt32(-std::floor(area.x())),
                                                 saturatingInt32(-std::floor(area.y())), 1.0);
    bGraphics g;
    g.use(picture, exportCtx);
    g.withSelectionMarks = false;
    content->draw(e, &g, nullptr);
    return *picture;
}

}  // namespace qib
