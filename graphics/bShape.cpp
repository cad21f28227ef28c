/*
 * Turns a shape's anchors into a flat polygon of x, y pairs. adjust or adjustAsIs copies line into
 * lineTemp, and adjust also rotates and scales the copy about the origin. calcBezier then walks
 * each pair of neighbouring anchors: it samples the segment as a cubic Bézier when either side has
 * a handle, and otherwise takes only its end anchors. polygon keeps its placeholder at index 0, so
 * the pairs start at index 1. Each change to polygon takes a fresh stamp from one counter shared
 * by every shape.
 */
#include "graphics/bShape.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "graphics/beziers.h"

namespace qib {
namespace {

// The counter is atomic, so shapes stamped from different threads still get distinct values.
std::atomic<std::uint64_t> stampCounter{0};

// With the default resolution at 100, a step count of 0 gives 100, and a count of 50000 is cut to
// 10000.
int resolvedSteps(int steps) {
    if (steps <= 0) steps = beziers::BEZIER_RESOLUTION();
    return std::min(steps, bShape::kMaxSteps);
}

bPoint transformed(const bPoint& p, double angle, double scale) {
    bPoint r = beziers::rotate(p.x, p.y, angle);
    return {r.x * scale, r.y * scale};
}

void pushPoint(std::vector<double>& poly, double x, double y) {
    poly.push_back(x);
    poly.push_back(y);
}

// The start anchor and the n - 1 interior points of a cubic segment; the end
// anchor only for the last segment, since otherwise the next segment starts there.
void appendCurve(std::vector<double>& poly, const bPointplex& a, const bPointplex& b, int n,
                 bool last) {
    pushPoint(poly, a.x, a.y);
    const bPoint p1 = a.valH2();
    const bPoint p2 = b.valH1();
    for (int i = 1; i < n; ++i) {
        // With n = 4, t takes 0.25, 0.5 and 0.75; the four Bernstein weights always sum to 1.
        const double t = static_cast<double>(i) / n;
        const double u = 1 - t;
        const double c0 = u * u * u, c1 = 3 * u * u * t, c2 = 3 * u * t * t, c3 = t * t * t;
        pushPoint(poly, c0 * a.x + c1 * p1.x + c2 * p2.x + c3 * b.x,
                  c0 * a.y + c1 * p1.y + c2 * p2.y + c3 * b.y);
    }
    if (last) pushPoint(poly, b.x, b.y);
}

}  // namespace

void bPointplex::becomes(double px, double py) {
    bPoint::becomes(px, py);
    h1.reset();
    h2.reset();
}

void bPointplex::moveBy(double dx, double dy) {
    auto shift = [dx, dy](bPoint& p) { p.becomes(p.x + dx, p.y + dy); };
    shift(*this);  // as a bPoint, so the handles stay
    if (h1) shift(*h1);
    if (h2) shift(*h2);
}

void bShape::empty() {
    line.clear();
    polygon.assign(1, 0.0);
    stamp();
}

// Only lineTemp is rebuilt, so line keeps its authored coordinates and repeated calls do not pile
// up rotations.
void bShape::adjust(double angle, double scale, int steps) {
    lineTemp.clear();
    for (const bPointplex& a : line) {
        const bPoint anchor = transformed(a, angle, scale);
        bPointplex& t = lineTemp.emplace_back(anchor.x, anchor.y);
        // Handles are absolute points, so they are rotated and scaled about the origin just like
        // their anchor.
        if (a.h1) t.h1 = transformed(*a.h1, angle, scale);
        if (a.h2) t.h2 = transformed(*a.h2, angle, scale);
    }
    calcBezier(steps);
}

void bShape::adjustAsIs(int steps) {
    lineTemp = line;
    calcBezier(steps);
}

void bShape::calcBezier(int steps) {
    polygon.assign(1, 0.0);
    const int n = resolvedSteps(steps);
    for (std::size_t i = 0; i + 1 < lineTemp.size(); ++i) {
        const bPointplex& a = lineTemp[i];
        const bPointplex& b = lineTemp[i + 1];
        if (a.h2 || b.h1) {
            // i + 2 equal to the size marks the last segment, and only then is its end anchor
            // added.
            appendCurve(polygon, a, b, n, i + 2 == lineTemp.size());
            continue;
        }
        // Among the straight segments, only the first emits its start anchor; each one emits its
        // end anchor.
        if (i == 0) pushPoint(polygon, a.x, a.y);
        pushPoint(polygon, b.x, b.y);
    }
    stamp();
}

// Appends to the current polygon without clearing it first.
void bShape::calcCurve(const bPointplex& a, const bPointplex& b, int steps, bool last) {
    appendCurve(polygon, a, b, resolvedSteps(steps), last);
    stamp();
}

void bShape::addpoly(const bPoint& p) {
    pushPoint(polygon, p.x, p.y);
    stamp();
}

void bShape::moveTo(double dx, double dy) {
    // Steps through the pairs from index 1, skipping the placeholder: {0, 10, 20} moved by (5, -5)
    // becomes {0, 15, 15}. line and lineTemp are not moved, so the next calcBezier drops the
    // shift.
    for (std::size_t i = 1; i + 1 < polygon.size(); i += 2) {
        polygon[i] += dx;
        polygon[i + 1] += dy;
    }
    stamp();
}

double bShape::stamp() {
    // The pre-increment makes the first stamp 1, so the 0 of a shape that was never stamped
    // matches no stamp.
    privStamp = static_cast<double>(++stampCounter);
    return privStamp;
}

bShape bShape::duplicate() const {
    // Only line is copied; the copy's polygon stays the lone placeholder and its stamp stays 0
    // until it is adjusted.
    bShape copy;
    copy.line = line;
    return copy;
}

}  // namespace qib
