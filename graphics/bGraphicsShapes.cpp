// Outlines, fills, polygons and pictures of the drawing facade.
#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"

namespace qib {
namespace {

// Cached polygon pixels stay valid only while both offsets and the zoom match those they were
// computed with.
bool sameMapping(const bGContext& a, const bGContext& b) {
    return a.sx == b.sx && a.sy == b.sy && a.z == b.z;
}

// One provider shared by every instance; it stays empty until setSharperPictureProvider fills it.
bGraphics::SharperPictureProvider& sharperPictures() {
    static bGraphics::SharperPictureProvider provider;
    return provider;
}

// The rendering a dense surface draws in the picture's place, or null.
const Picture* sharperFor(const Surface& surface, const Picture& pic) {
    const auto& provider = sharperPictures();
    // Only surfaces with a scale of 2 or more ask for a sharper rendering. A missing or null
    // result means the original picture is drawn.
    if (surface.scale() < 2 || !provider) return nullptr;
    const Picture* sharp = provider(pic);
    return sharp && !sharp->isNull() ? sharp : nullptr;
}

// Rounds and saturates, so huge source coordinates cannot overflow int32.
std::int32_t scaled(std::int32_t v, double k) {
    return saturatingInt32(std::round(v * k));
}

}  // namespace

bGraphics::TinyPen bGraphics::adjustTinyPen(double w, Color colour) {
    if (!(w >= 0.1)) return {0, colour};
    if (w >= 1) return {roundPixel(w), colour};
    HSB hsb = toHSB(colour);
    hsb.saturation = std::max(0.0, w * hsb.saturation);
    hsb.brightness = std::min(1.0, hsb.brightness + (1 - hsb.brightness) * (1 - w));
    return {1, fromHSB(hsb)};
}

// A kept style overrides the pen width and the fore colour, and a style with no line yields no
// pen. Sizes are scaled by the zoom and passed through adjustTinyPen. With a style the pen is
// square; without one, penHeight gives its own height.
std::optional<bGraphics::Pen> bGraphics::outlinePen() const {
    double size = penWidth;
    Color colour = foreColor();
    if (keptPaint) {
        if (keptPaint->noLINE()) return std::nullopt;
        size = keptPaint->lineSize;
        colour = *keptPaint->drawColor;
    }
    const TinyPen pen = adjustTinyPen(size * z(), colour);
    if (pen.width <= 0) return std::nullopt;
    const std::int32_t h = keptPaint ? pen.width : adjustTinyPen(penHeight * z(), colour).width;
    if (h <= 0) return std::nullopt;
    // A finder keeps the identity colour whatever the pen.
    return Pen{pen.width, h, ink(pen.colour)};
}

std::optional<std::uint32_t> bGraphics::fillInk() const {
    // Without a style, the surface's current colour is used. Callers check g first, because it is
    // read here.
    if (!keptPaint) return g->color();
    if (keptPaint->noFILL()) return std::nullopt;
    return ink(*keptPaint->fillColor);
}

void bGraphics::shapeCall(const DeviceRect& r, std::int32_t corner, bool oval, bool fill) {
    // An oval wins over rounded corners, and a corner of 0 or less gives a plain rectangle.
    if (oval)
        fill ? g->fillOval(r.x, r.y, r.w, r.h) : g->drawOval(r.x, r.y, r.w, r.h);
    else if (corner > 0)
        fill ? g->fillRoundRect(r.x, r.y, r.w, r.h, corner)
             : g->drawRoundRect(r.x, r.y, r.w, r.h, corner);
    else
        fill ? g->fillRect(r.x, r.y, r.w, r.h) : g->drawRect(r.x, r.y, r.w, r.h);
}

void bGraphics::drawRect(double x, double y, double w, double h, double round, bool oval) {
    if (!g) return;
    // Nothing is drawn when cutToBand yields no rectangle or when there is no pen.
    auto r = cutToBand(deviceRect(x, y, w, h));
    auto pen = outlinePen();
    if (!r || !pen) return;
    Borrow keep(*g);
    g->setColor(pen->rgb);
    g->setPen(pen->w, pen->h);
    // The corner radius is given in world units and scaled by the zoom like the rectangle.
    shapeCall(*r, roundPixel(round * z()), oval, false);
}

void bGraphics::fillRect(double x, double y, double w, double h, double round, bool oval) {
    if (!g) return;
    auto r = cutToBand(deviceRect(x, y, w, h));
    auto rgb = fillInk();
    if (!r || !rgb) return;
    Borrow keep(*g);
    g->setColor(*rgb);
    shapeCall(*r, roundPixel(round * z()), oval, true);
}

void bGraphics::drawRect(const bRect& r, double round, bool oval) {
    drawRect(r.x(), r.y(), r.w(), r.h(), round, oval);
}

void bGraphics::fillRect(const bRect& r, double round, bool oval) {
    fillRect(r.x(), r.y(), r.w(), r.h(), round, oval);
}

// With world false, the coordinates are device pixels and the surface's current pen and colour are
// used as they stand. Either way, lines wider than one pixel are shifted up and left by half the
// pen width; for example, a 4-pixel pen moves both ends by 2.
void bGraphics::drawLine(double x1, double y1, double x2, double y2, bool world) {
    if (!g) return;
    if (!world) {
        const std::int32_t d = g->penWidth() > 1 ? roundPixel(g->penWidth() / 2.0) : 0;
        g->drawLine(roundPixel(x1) - d, roundPixel(y1) - d, roundPixel(x2) - d, roundPixel(y2) - d);
        return;
    }
    auto pen = outlinePen();
    if (!pen) return;
    const std::int32_t d = pen->w > 1 ? roundPixel(pen->w / 2.0) : 0;
    Borrow keep(*g);
    g->setColor(pen->rgb);
    g->setPen(pen->w, pen->h);
    g->drawLine(pixX(x1) - d, pixY(y1) - d, pixX(x2) - d, pixY(y2) - d);
}

// A pen of 0 or less draws nothing. The non-world drawLine reads the pen set here to work out its
// offset.
void bGraphics::drawLineDevice(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                               Color colour, std::int32_t pen) {
    if (!g || pen <= 0) return;
    Borrow keep(*g);
    g->setColor(ink(colour));
    g->setPen(pen, pen);
    drawLine(x1, y1, x2, y2, false);
}

// Fills pix with a placeholder 0 followed by x, y device pairs, and reuses the previous result
// when the stamp is nonzero and equal to the last one with the same transform flag and mapping.
// Element 0 of pts is skipped and a trailing odd coordinate is ignored. When mapped, a point that
// rounds onto the previous one is dropped, so (10.2, 5) and (10.4, 5) leave one (10, 5).
void bGraphics::precalcPolygon(const std::vector<double>& pts, double stamp, bool transform) {
    // Mapping is applied only when a context c exists; otherwise the points are treated as device
    // pixels.
    const bool mapped = transform && c;
    const bGContext mapping = Context();
    if (stamp != 0 && stamp == lastStamp && mapped == pixTransformed_ &&
        sameMapping(mapping, pixMapping_))
        return;
    pix.assign(1, 0);
    for (std::size_t i = 1; i + 1 < pts.size(); i += 2) {
        const std::int32_t x = roundPixel(mapped ? devX(pts[i]) : pts[i]);
        const std::int32_t y = roundPixel(mapped ? devY(pts[i + 1]) : pts[i + 1]);
        if (mapped && pix.size() > 2 && pix[pix.size() - 2] == x && pix.back() == y) continue;
        pix.push_back(x);
        pix.push_back(y);
    }
    lastStamp = stamp;
    pixMapping_ = mapping;
    pixTransformed_ = mapped;
}

// The shift is half the pen less one on odd pens, never negative; a 4-pixel pen shifts by 2.
// Consecutive points are joined, and the outline closes only if the last point repeats the first.
void bGraphics::strokeSegments(const std::vector<std::int32_t>& devicePix, std::int32_t pen) {
    // Thick outlines are centred on the geometric outline.
    const std::int32_t d = std::max(0, roundPixel(pen / 2.0) - pen % 2);
    for (std::size_t i = 1; i + 3 < devicePix.size(); i += 2)
        g->drawLine(devicePix[i] - d, devicePix[i + 1] - d, devicePix[i + 2] - d,
                    devicePix[i + 3] - d);
}

// A styled outline takes the zoom-scaled pen and colour of the style. An unstyled one uses
// penWidth as raw pixels, with no zoom, in the surface's current colour; paintShape uses this path
// for finders.
void bGraphics::drawPolygonDirect(const std::vector<std::int32_t>& devicePix, bool styled) {
    if (!g) return;
    Borrow keep(*g);
    if (styled) {
        auto pen = outlinePen();
        if (!pen) return;
        g->setColor(pen->rgb);
        g->setPen(pen->w, pen->h);
        strokeSegments(devicePix, pen->w);
        return;
    }
    const std::int32_t pen = std::max(0, roundPixel(penWidth));
    if (pen == 0) return;
    g->setPen(pen, pen);
    strokeSegments(devicePix, pen);
}

void bGraphics::fillPolygonDirect(const std::vector<std::int32_t>& devicePix) {
    // Fewer than 7 entries means fewer than three points after the placeholder, so there is no
    // area to fill. flat_ is a reused member buffer holding the points without the placeholder.
    if (!g || devicePix.size() < 7) return;
    auto rgb = fillInk();
    if (!rgb) return;
    flat_.assign(devicePix.begin() + 1, devicePix.end());
    Borrow keep(*g);
    g->setColor(*rgb);
    g->fillPolygon(flat_);
}

void bGraphics::drawPolygon(const std::vector<double>& pts, double stamp) {
    precalcPolygon(pts, stamp);
    drawPolygonDirect(pix, true);
}

void bGraphics::fillPolygon(const std::vector<double>& pts, double stamp) {
    precalcPolygon(pts, stamp);
    fillPolygonDirect(pix);
}

void bGraphics::drawShape(const bShape& shape) {
    drawPolygon(shape.polygon, shape.stampValue());
}

void bGraphics::fillShape(const bShape& shape) {
    fillPolygon(shape.polygon, shape.stampValue());
}

// One precalc serves the fill, the outline and the finder. The finder draws this object's pix
// directly, because its own Direct methods never recompute. Setting the finder's penWidth persists
// after the call.
void bGraphics::paintShape(const bShape& shape, bGraphics* finder, double finderPen,
                           bool noOutline) {
    precalcPolygon(shape.polygon, shape.stampValue());
    fillPolygonDirect(pix);
    if (!noOutline) drawPolygonDirect(pix, true);
    if (!finder) return;
    // Easy to hit: the finder's outline is as wide as asked, whatever the zoom.
    finder->fillPolygonDirect(pix);
    finder->penWidth = finderPen;
    finder->drawPolygonDirect(pix, false);
}

void bGraphics::paintPolygon(const std::vector<double>& pts, bGraphics* finder, double finderPen) {
    bShape unstamped;
    // A fresh shape carrying only the points is routed through paintShape.
    unstamped.polygon = pts;
    paintShape(unstamped, finder, finderPen);
}

void bGraphics::drawPictureDevice(const Picture& pic, std::int32_t x, std::int32_t y,
                                  std::int32_t w, std::int32_t h, std::int32_t srcX,
                                  std::int32_t srcY, std::int32_t srcW, std::int32_t srcH) {
    // Normal contexts may swap in a sharper rendering. A finder instead draws the picture's
    // silhouette in its current colour.
    if (!g || pic.isNull()) return;
    if (!isFinder()) {
        if (const Picture* sharp = sharperFor(*g, pic)) {
            // The same part of the sharper rendering, in its own pixels.
            const double kx = double(sharp->width()) / pic.width();
            const double ky = double(sharp->height()) / pic.height();
            g->drawPicture(*sharp, x, y, w, h, scaled(srcX, kx), scaled(srcY, ky), scaled(srcW, kx),
                           scaled(srcH, ky));
        } else {
            g->drawPicture(pic, x, y, w, h, srcX, srcY, srcW, srcH);
        }
        return;
    }
    // A finder shows where the picture is, in the identity colour.
    const Picture shape = mathAndGraphics::silhouette(pic, Color::fromRGB(g->color()));
    g->drawPicture(shape, x, y, w, h, srcX, srcY, srcW, srcH);
}

void bGraphics::setSharperPictureProvider(SharperPictureProvider provider) {
    // Replaces the provider for every instance at once.
    sharperPictures() = std::move(provider);
}

void bGraphics::drawPicture(const Picture* pic, double x, double y) {
    if (pic) drawPicture(pic, x, y, pic->width(), pic->height());
}

void bGraphics::drawPicture(const Picture* pic, double x, double y, double w, double h) {
    if (pic) drawPicture(pic, x, y, w, h, 0, 0, pic->width(), pic->height());
}

void bGraphics::drawPicture(const Picture* pic, double x, double y, double w, double h,
                            std::int32_t srcX, std::int32_t srcY, std::int32_t srcW,
                            std::int32_t srcH) {
    if (!pic) return;
    const DeviceRect r = deviceRect(x, y, w, h);
    drawPictureDevice(*pic, r.x, r.y, r.w, r.h, srcX, srcY, srcW, srcH);
}

void bGraphics::drawCache(const Picture* pic, double x, double y) {
    // Drawn at its own pixel size at the mapped position; the zoom only moves it.
    if (pic) blit(*pic, pixX(x), pixY(y), pic->width(), pic->height());
}

void bGraphics::drawBitmap(const bBitmap* bmp, std::int32_t x, std::int32_t y) {
    if (bmp && bmp->pic) drawBitmap(bmp, x, y, bmp->pic->width(), bmp->pic->height());
}

void bGraphics::drawBitmap(const bBitmap* bmp, std::int32_t x, std::int32_t y, std::int32_t w,
                           std::int32_t h) {
    if (bmp && bmp->pic) blit(*bmp->pic, x, y, w, h);
}

void bGraphics::drawBitmapSXSY(const bBitmap* bmp, std::int32_t x, std::int32_t y) {
    // The sx and sy offsets are added in double and saturated back to int32.
    drawBitmap(bmp, saturatingInt32(double(x) + sx()), saturatingInt32(double(y) + sy()));
}

// Three slices are drawn: the left half of the picture, the single column at index half stretched
// over the middle, and the remaining right part. For a picture 11 wide, half is 5 and right is 5;
// with w = 30 the middle is 20 and the right part starts at x + 25. The right part never starts
// before the left half ends, so narrow widths draw wider than w.
void bGraphics::drawBitmapStretchedW(const bBitmap* bmp, std::int32_t x, std::int32_t y,
                                     std::int32_t w) {
    if (!bmp || !bmp->pic) return;
    const Picture& p = *bmp->pic;
    const std::int32_t half = p.width() / 2, right = p.width() - half - 1, h = p.height();
    const std::int32_t middle = w - half - right;
    drawPictureDevice(p, x, y, half, h, 0, 0, half, h);
    if (middle > 0) drawPictureDevice(p, x + half, y, middle, h, half, 0, 1, h);
    drawPictureDevice(p, x + std::max(half, w - right), y, right, h, half + 1, 0, right, h);
}

void bGraphics::marker(double x, double y, Color colour, bool fill) {
    if (!g) return;
    // The marker is at least 5 pixels and grows with the zoom, while its top-left is always 3
    // pixels up and left of the point.
    const std::int32_t size = roundPixel(std::max(5.0, z()));
    const DeviceRect r{pixX(x) - 3, pixY(y) - 3, size, size};
    Borrow keep(*g);
    g->setColor(ink(colour));
    g->setPen(1, 1);
    shapeCall(r, 0, false, fill);
}

void bGraphics::drawPoint(double x, double y, Color colour) {
    marker(x, y, colour, false);
}

void bGraphics::fillPoint(double x, double y, Color colour) {
    marker(x, y, colour, true);
}

}  // namespace qib
