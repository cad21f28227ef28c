/*
 * Maps a world extent and its visible window onto a scroller track `sDim` pixels long. Both
 * setters store their inputs, then `recalc` derives the pixels-per-unit `factor` and the thumb's
 * start and length. `moveThumbBy` turns a thumb move back into a new visible start.
 */
#include "toolkit/scrollMetrics.h"

#include <algorithm>
#include <cmath>

#include "base/Numeric.h"

namespace qib {

void scrollMetrics::worldChanged(double worldStart, double worldDim, double visibleStart,
                                 double visibleDim) {
    wStart = worldStart;
    wDim = worldDim;
    vStart = visibleStart;
    vDim = visibleDim;
    recalc();
}

void scrollMetrics::scrollerChanged(std::int32_t trackLength) {
    sDim = trackLength;
    recalc();
}

void scrollMetrics::recalc() {
    factor = 0;
    tStart = tDim = 0;
    // A zero, negative or NaN world, or no track, leaves all derived values at 0.
    if (!(wDim > 0) || sDim <= 0) return;
    double start = wStart;
    double size = wDim;
    if (vStart < wStart) {
        start = vStart;
        size += wStart - vStart;
    }
    // The span also covers the visible window where it passes the world. Example: world 0..1000,
    // visible 900..1100, track 200 gives size 1100, `tStart` 164, `tDim` 36.
    if (vStart + vDim > start + size) size = vStart + vDim - start;
    factor = sDim / size;
    tStart = saturatingInt32(std::round((vStart - start) * factor));
    tDim = std::min(sDim, saturatingInt32(std::round(vDim * factor)));
}

double scrollMetrics::moveThumbBy(std::int32_t pixels) {
    if (inert()) return vStart;
    // Widened to 64 bits before adding, then clamped so the thumb stays on the track. The pixel
    // change is divided back by `factor` into world units.
    const std::int64_t wanted = static_cast<std::int64_t>(tStart) + pixels;
    const auto moved =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, 0, std::max(0, sDim - tDim)));
    if (moved != tStart) {
        vStart += (moved - tStart) / factor;
        recalc();
    }
    return vStart;
}

}  // namespace qib
