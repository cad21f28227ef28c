// Selection halos, handles, targets and editor backgrounds of the drawing facade.
#include <algorithm>

#include "graphics/bGraphics.h"

namespace qib {
namespace {

constexpr Color kWhite{255, 255, 255};
// Editor backgrounds reach this far beyond the surface, no further.
constexpr double kEditorOverhang = 50;

}  // namespace

// Strokes the same device rectangle twice, first a 3-pixel band in c1 and then a 1-pixel line in
// c2 on top of it, so the thin contrasting line runs down the middle of the wide one. Swapping the
// two passes would let the wide band hide the thin line.
void bGraphics::drawHalo(double x, double y, double w, double h, Color c1, Color c2) {
    if (!g) return;
    const DeviceRect r = deviceRect(x, y, w, h);
    Borrow keep(*g);
    g->setColor(ink(c1));
    g->setPen(3, 3);
    g->drawRect(r.x, r.y, r.w, r.h);
    g->setColor(ink(c2));
    g->setPen(1, 1);
    g->drawRect(r.x, r.y, r.w, r.h);
}

// Element 0 of devicePix is the placeholder and is skipped, and each later pair is a point, joined
// to the next one. Every segment is drawn twice: first in c2 at the line size plus 6, then in c1
// at plus 4, leaving a c2 rim about one pixel wide on each side. For example, with line size 2
// that is an 8-pixel c2 stroke under a 6-pixel c1 stroke.
void bGraphics::haloSegments(const std::vector<std::int32_t>& devicePix, Color c1, Color c2) {
    const double lineSize = keptPaint ? keptPaint->lineSize : penWidth;
    // The halo's own pens and colours, not the style's.
    const std::optional<paintStyle> suspended = std::move(keptPaint);
    // Moving from an optional leaves it engaged, so only this reset actually clears the style for
    // the two passes.
    keptPaint.reset();
    for (auto [colour, extra] : {std::pair{c2, 6.0}, std::pair{c1, 4.0}})
        for (std::size_t i = 1; i + 3 < devicePix.size(); i += 2)
            drawLineDevice(devicePix[i], devicePix[i + 1], devicePix[i + 2], devicePix[i + 3],
                           colour, roundPixel(lineSize + extra));
    // The style comes back only after both passes, so it is unchanged for the next caller.
    keptPaint = suspended;
}

void bGraphics::drawHaloLine(double x1, double y1, double x2, double y2, Color c1, Color c2) {
    // The leading 0 fills the placeholder slot that haloSegments skips, leaving one segment.
    haloSegments({0, pixX(x1), pixY(y1), pixX(x2), pixY(y2)}, c1, c2);
}

void bGraphics::drawHaloPolygon(const std::vector<double>& pts, Color c1, Color c2) {
    // Stamp 0 never matches a cached polygon, so the shared pix buffer is rebuilt from these
    // points on every call.
    precalcPolygon(pts, 0);
    haloSegments(pix, c1, c2);
}

// Draws a c2 ring at the full diameter and c1 rings 2 and 4 pixels smaller, all centred on the
// mapped point. The finder, which is another drawing context, gets a filled disc the size of the
// innermost ring so that its whole inside can be hit. When the finder is this object, only that
// disc is drawn.
void bGraphics::drawCircleHalo(double x, double y, double d, Color c1, Color c2,
                               bGraphics* finder) {
    const std::int32_t cx = pixX(x), cy = pixY(y), size = roundPixel(d);
    auto oval = [cx, cy](Surface& s, std::int32_t diameter, bool fill) {
        // Integer halving centres the oval; an odd diameter such as 15 gives left = cx - 7.
        const std::int32_t left = cx - diameter / 2, top = cy - diameter / 2;
        fill ? s.fillOval(left, top, diameter, diameter)
             : s.drawOval(left, top, diameter, diameter);
    };
    if (g && finder != this) {
        Borrow keep(*g);
        g->setPen(1, 1);
        g->setColor(ink(c2));
        oval(*g, size, false);
        g->setColor(ink(c1));
        oval(*g, size - 2, false);
        oval(*g, size - 4, false);
    }
    if (finder && finder->g) oval(*finder->g, size - 4, true);
}

void bGraphics::drawTarget(double x, double y, Color colour, bool world) {
    if (!g) return;
    // With world set, the point is mapped from world units; otherwise x and y are already device
    // pixels and are only rounded.
    const std::int32_t px = roundPixel(world ? devX(x) : x), py = roundPixel(world ? devY(y) : y);
    // The crosshair arms run from 6 pixels before the centre to 7 after it. drawLineDevice sets
    // its own colour and pen, so these lines come before the Borrow.
    drawLineDevice(px, py - 6, px, py + 7, colour, 1);
    drawLineDevice(px - 6, py, px + 7, py, colour, 1);
    Borrow keep(*g);
    g->setPen(1, 1);
    g->setColor(ink(kWhite));
    // A white 5x5 dot outlined in the colour keeps the centre visible on dark and light
    // backgrounds alike.
    g->fillOval(px - 2, py - 2, 5, 5);
    g->setColor(ink(colour));
    g->drawOval(px - 2, py - 2, 5, 5);
}

void bGraphics::fillEditor(double x, double y, double w, double h, Color colour) {
    if (!g) return;
    const DeviceRect r = deviceRect(x, y, w, h);
    // Only the vertical extent is clamped, to at most 50 pixels beyond the surface. For example,
    // r.y = -200, r.h = 1000 and height 400 give top -50 and bottom 450, a 500-pixel fill.
    const double top = std::max<double>(r.y, -kEditorOverhang);
    const double bottom = std::min<double>(double(r.y) + r.h, height() + kEditorOverhang);
    // Nothing is drawn when the clamped band is empty, for instance when the rectangle lies wholly
    // below the overhang.
    if (bottom <= top) return;
    Borrow keep(*g);
    g->setColor(ink(colour));
    g->fillRect(r.x, roundPixel(top), r.w, roundPixel(bottom - top));
}

}  // namespace qib
