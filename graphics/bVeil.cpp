/*
 * Lays a veil over an area. A plain veil is a small picture of foreColor whose mask holds the
 * opacity, stretched over the area. A textured veil is drawn once, stretched, or as repeated
 * tiles. draw picks the path, and drawMany works in device pixels: it starts at the first tile
 * that reaches the surface and stops at the surface's edge.
 */
#include "graphics/bVeil.h"

#include <algorithm>

#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"

namespace qib {
namespace {

// Side in pixels of the plain-veil picture; it holds a single colour, so stretching it loses
// nothing.
constexpr int kVeilSize = 8;

// Tiles along one axis: where the first visible one starts and how far they go,
// so that a huge area outside the surface costs nothing.
struct Run {
    std::int64_t first = 0, end = 0, step = 1;
};

Run tilesAlong(std::int64_t from, std::int64_t length, std::int64_t step, std::int64_t visible) {
    // A step below 1 is raised to 1 so the loops always advance. Example: from -25, length 100,
    // step 10 and visible 50 skips 20, giving tiles at -5, 5, ..., 45 and stopping at 50.
    step = std::max<std::int64_t>(1, step);
    const std::int64_t skipped = from < 0 ? (-from) / step * step : 0;
    return {from + skipped, std::min(from + length, visible), step};
}

}  // namespace

bVeil::bVeil(std::shared_ptr<Picture> texture, bool stretchWidth, bool stretchHeight)
    : pH(std::move(texture)) {
    // Both flags give stretched, a single flag stretches along its own axis, and no flag gives
    // tiled.
    mode = stretchWidth && stretchHeight ? stretched
           : stretchWidth                ? stretchedWidth
           : stretchHeight               ? stretchedHeight
                                         : tiled;
}

void bVeil::change(Color colour, std::int32_t opacityPercent) {
    foreColor = colour;
    opacity = std::clamp(opacityPercent, 0, 100);
    mode = plainVeil;
    prepare();
}

void bVeil::prepare() {
    pH = std::make_shared<Picture>(kVeilSize, kVeilSize, 32, true);
    mathAndGraphics::fillWithColor(*pH, foreColor);
    // Integer division, so 50 percent gives 127.
    const auto level = static_cast<std::uint8_t>(opacity * 255 / 100);
    std::fill_n(pH->maskData(), pH->mask().size(), level);
}

void bVeil::draw(bGraphics& g, double x, double y, double w, double h) const {
    // A surface with fewer colours gets a solid fill instead of the translucent picture. keptPaint
    // is saved and put back so the wash does not remain as the kept paint.
    if (mode == plainVeil && g.useLessColor) {
        const std::optional<paintStyle> kept = g.keptPaint;
        paintStyle wash;
        wash.set(foreColor, foreColor, 0, true, false);
        g.paintSettings(wash);
        g.fillRect(x, y, w, h);
        g.keptPaint = kept;
        return;
    }
    if (mode == plainVeil || mode == stretched) {
        g.drawPicture(pH.get(), x, y, w, h);
        return;
    }
    drawMany(g, x, y, w, h);
}

void bVeil::drawMany(bGraphics& g, double x, double y, double w, double h) const {
    if (!pH || pH->isNull()) return;
    const std::int64_t X = g.pixX(x), Y = g.pixY(y), W = g.pixLength(w), H = g.pixLength(h);
    const std::int64_t tileW = mode == stretchedWidth ? W : pH->width();
    const std::int64_t tileH = mode == stretchedHeight ? H : pH->height();
    const Run cols = tilesAlong(X, W, tileW, g.width());
    const Run rows = tilesAlong(Y, H, tileH, g.height());
    for (std::int64_t ty = rows.first; ty < rows.end; ty += rows.step)
        for (std::int64_t tx = cols.first; tx < cols.end; tx += cols.step) {
            // The last row and column show only the part of the texture that fits.
            const auto dw = static_cast<std::int32_t>(std::min(tileW, X + W - tx));
            const auto dh = static_cast<std::int32_t>(std::min(tileH, Y + H - ty));
            const std::int32_t sw = mode == stretchedWidth ? pH->width() : dw;
            const std::int32_t sh = mode == stretchedHeight ? pH->height() : dh;
            g.drawPictureDevice(*pH, static_cast<std::int32_t>(tx), static_cast<std::int32_t>(ty),
                                dw, dh, 0, 0, sw, sh);
        }
}

}  // namespace qib
