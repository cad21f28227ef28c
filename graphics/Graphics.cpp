/*
 * Keeps view zooms finite and inside the context's range. It also fills a paint style, emptying
 * its draw or fill colour when noLine or noFill asks.
 */
#include <algorithm>

#include "graphics/Numeric.h"
#include "graphics/bGContext.h"
#include "graphics/paintStyle.h"

namespace qib {

double bGContext::saneZoom(double z) {
    if (!std::isfinite(z) || z <= 0) return 1.0;
    return std::clamp(z, kMinZoom, kMaxZoom);
}

void paintStyle::set(Color draw, Color fill, double size, bool noLine, bool noFill) {
    drawColor = draw;
    fillColor = fill;
    lineSize = size;
    if (noLine) drawColor.reset();
    if (noFill) fillColor.reset();
}

}  // namespace qib
