/*
 * Maintains an axis-aligned rectangle that can be undefined, and grows it by points or by other
 * rectangles. It tests containment and overlap, moves corners under optional minimum sizes, and
 * keeps a registration point that ties the stored corner to a location. Assignment and inflation
 * normalize, flipping negative sizes so the stored corner is the top-left, and mark the rectangle
 * defined. An undefined rectangle is skipped by unions and never contains or intersects anything.
 * Point results fill an optional out pointer and are also returned.
 */
#include "graphics/bRect.h"

#include <cmath>
#include <limits>
#include <sstream>

namespace qib {
namespace {

// Moves the low edge (left or top) of one axis to `edge`, keeping the high edge
// unless the size would fall below `min`; then the low edge stops short.
void moveLowEdge(double& pos, double& size, double edge, double min) {
    // For example, pos 10 and size 20 (high edge 30) moved to edge 25 with min 10 would leave size
    // 5, so pos becomes 20 and size 10.
    const double high = pos + size;
    const double newSize = pos - edge + size;
    pos = newSize < min ? high - min : edge;
    size = newSize < min ? min : newSize;
}

// The low edge stays fixed; the size reaches to edge but not below min.
void moveHighEdge(double pos, double& size, double edge, double min) {
    const double newSize = edge - pos;
    size = newSize < min ? min : newSize;
}

bPoint filled(bPoint* out, bPoint value) {
    if (out) *out = value;
    return value;
}

}  // namespace

void bRect::becomes(const bRect& other) {
    unDef = other.unDef;
    xy = other.xy;
    wh = other.wh;
    // An undefined source is copied as it is and stays undefined.
    if (!unDef) normalize();
}

void bRect::becomes(double x, double y, double w, double h) {
    xy.becomes(x, y);
    wh.becomes(w, h);
    normalize();
}

// Marks the rectangle undefined with zero position and size.
void bRect::empty() {
    unDef = true;
    xy.becomes(0, 0);
    wh.becomes(0, 0);
}

void bRect::normalize() {
    if (wh.x < 0) {
        xy.x += wh.x;
        wh.x = -wh.x;
    }
    if (wh.y < 0) {
        xy.y += wh.y;
        wh.y = -wh.y;
    }
    unDef = false;
}

// dx and dy are total growth split across both sides; dx = 4 moves the left edge 2 to the left.
void bRect::inflateXY(double dx, double dy) {
    normalize();
    xy.becomes(xy.x - dx / 2, xy.y - dy / 2);
    wh.becomes(wh.x + dx, wh.y + dy);
}

void bRect::addXY(double px, double py) {
    // Non-finite points are ignored. The first point of an undefined rectangle gives a zero-size
    // rectangle at that point.
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    if (unDef) {
        becomes(px, py, 0, 0);
        return;
    }
    auto include = [](double& pos, double& size, double v) {
        const double high = pos + size;
        if (v < pos) {
            size = high - v;
            pos = v;
        } else if (v > high) {
            size = v - pos;
        }
    };
    include(xy.x, wh.x, px);
    include(xy.y, wh.y, py);
}

void bRect::addPtDim(const bPoint& p, const bPoint& size) {
    addPoint(p);
    addXY(p.x + size.w(), p.y + size.h());
}

void bRect::addRect(const bRect& r) {
    // Unions by adding the two opposite corners of r; an undefined r changes nothing.
    if (r.unDef) return;
    if (unDef) {
        becomes(r.x(), r.y(), r.w(), r.h());
        return;
    }
    addXY(r.x(), r.y());
    addXY(r.x() + r.w(), r.y() + r.h());
}

bRect bRect::normalized() const {
    bRect n = *this;
    if (!n.unDef) n.normalize();
    return n;
}

bool bRect::contains(double px, double py) const {
    if (unDef) return false;
    const bRect n = normalized();
    const double dx = px - n.x();
    const double dy = py - n.y();
    // Edges count as inside.
    return dx >= 0 && dy >= 0 && dx <= n.w() && dy <= n.h();
}

bool bRect::contains(const bRect& r) const {
    // r is inside when both its top-left and bottom-right corners are, edges included.
    if (r.unDef) return false;
    const bRect o = r.normalized();
    return contains(o.x(), o.y()) && contains(o.x() + o.w(), o.y() + o.h());
}

bool bRect::intersects(const bRect& r) const {
    if (unDef || r.unDef) return false;
    const bRect a = normalized();
    const bRect b = r.normalized();
    // Written as "not apart" so that NaN never counts as an overlap.
    const bool apartX = !(b.x() + b.w() >= a.x() && a.x() + a.w() >= b.x());
    const bool apartY = !(b.y() + b.h() >= a.y() && a.y() + a.h() >= b.y());
    // Rectangles that only touch at an edge count as intersecting.
    return !apartX && !apartY;
}

bPoint bRect::center(bPoint* out) const {
    return filled(out, {centerX(), centerY()});
}

// Corners run clockwise from the top-left: 0 is top-left, 1 top-right, 2 bottom-right and 3
// bottom-left; any other k gives the top-left.
bPoint bRect::corner(int k, bPoint* out) const {
    const double right = xy.x + wh.x;
    const double bottom = xy.y + wh.y;
    switch (k) {
        case 1:
            return filled(out, {right, xy.y});
        case 2:
            return filled(out, {right, bottom});
        case 3:
            return filled(out, {xy.x, bottom});
        default:
            return filled(out, xy);
    }
}

// Corners 0 and 3 move the left edge and 1 and 2 the right; corners 0 and 1 move the top and 2 and
// 3 the bottom.
void bRect::placeCorner(int k, double minW, double minH, const bPoint& p) {
    if (k == 0 || k == 3) {
        moveLowEdge(xy.x, wh.x, p.x, minW);
    } else {
        moveHighEdge(xy.x, wh.x, p.x, minW);
    }
    if (k == 0 || k == 1) {
        moveLowEdge(xy.y, wh.y, p.y, minH);
    } else {
        moveHighEdge(xy.y, wh.y, p.y, minH);
    }
}

// An out-of-range k collapses the size to zero. Otherwise there is no minimum, so sizes can come
// out negative and are not normalized here.
void bRect::setCorner(int k, const bPoint& p) {
    unDef = false;
    if (k < 0 || k > 3) {
        wh.becomes(0, 0);
        return;
    }
    constexpr double noLimit = -std::numeric_limits<double>::infinity();
    placeCorner(k, noLimit, noLimit, p);
}

void bRect::setCornerLimit(int k, double minW, double minH, const bPoint& p) {
    // An out-of-range k leaves the rectangle unchanged.
    if (k >= 0 && k <= 3) placeCorner(k, minW, minH, p);
}

std::optional<bPoint> bRect::regPt(bPoint* out) const {
    if (!reg) return std::nullopt;
    return filled(out, *reg);
}

std::optional<bPoint> bRect::loc(bPoint* out) const {
    if (!reg) return std::nullopt;
    // The location is the stored corner plus the registration point.
    return filled(out, {xy.x + reg->x, xy.y + reg->y});
}

void bRect::setRegPt(const bPoint& p) {
    const bPoint old = reg.value_or(bPoint());
    // The stored corner shifts so that the location stays put: xy 10 with registration 0, changed
    // to registration 4, gives xy 6 and location still 10. No registration counts as (0, 0).
    xy.becomes(xy.x + old.x - p.x, xy.y + old.y - p.y);
    reg = p;
}

void bRect::setLoc(const bPoint& p) {
    // Without a registration point the location is the stored corner itself.
    if (reg) {
        xy.isSubstractionOf(p, *reg);
    } else {
        xy = p;
    }
}

std::string bRect::toStr() const {
    if (unDef) return "[ rect is undefined? ]";
    std::ostringstream s;
    s << '[' << xy.x << ", " << xy.y << ", " << wh.x << " x " << wh.y << ']';
    return s.str();
}

}  // namespace qib
