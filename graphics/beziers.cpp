/*
 * Builds outlines as lists of anchors with optional absolute handles: plain or decorated
 * rectangles, a rhombus, an ellipse made of four cubic quarters, a single segment, and small
 * decoration pieces. The bubble and arrow outlines are written straight into a bShape's line.
 * Closed outlines end by repeating their first anchor. Decorations are defined once for the
 * top-right corner or the right side and placed with addShapePath, which rotates each point about
 * the origin and then moves it.
 */
#include "graphics/beziers.h"

#include <cmath>

#include "base/Numeric.h"
#include "graphics/mathAndGraphics.h"

namespace qib::beziers {
namespace {

// For a = 50, the ellipse's handles sit about 27.6 from their anchors.
constexpr double kKappa = 0.5522847;  // handle length of a quarter ellipse, per radius

bPointplex plex(double x, double y, std::optional<bPoint> h1 = std::nullopt,
                std::optional<bPoint> h2 = std::nullopt) {
    bPointplex p(x, y);
    p.h1 = h1;
    p.h2 = h2;
    return p;
}

// Decoration sizes are divided by k; a zero or NaN k collapses the path instead.
double scaled(double n, double k) {
    return finiteOr(n / k, 0);
}

}  // namespace

// Read through BEZIER_RESOLUTION, which writes 100 back into this variable itself whenever it
// holds 0 or less.
int bezierResolutionParDefaut = 100;

int BEZIER_RESOLUTION() {
    if (bezierResolutionParDefaut <= 0) bezierResolutionParDefaut = 100;
    return bezierResolutionParDefaut;
}

bPoint rotate(double x, double y, double angle) {
    // A zero angle returns the input exactly, without the rounding of the polar round trip.
    if (angle == 0) return {x, y};
    const double r = std::hypot(x, y);
    // Example: (1, 0) turned by pi / 2 gives about (0, 1), which with y pointing down is a
    // clockwise turn on screen.
    const double theta = std::atan2(y, x) + angle;
    return {r * std::cos(theta), r * std::sin(theta)};
}

bPoint& rotate(bPoint& p, double x, double y, double angle) {
    p = rotate(x, y, angle);
    return p;
}

Path& changeToRectangle(Path& out, double w, double h) {
    return changeToRectangle(out, {}, {}, w, h);
}

Path& changeToRectangle(Path& out, const Path& cornerPath, const Path& sidePath, double w,
                        double h) {
    // Corners run top-right, bottom-right, bottom-left, top-left, and sides run right, bottom,
    // left, top. Each side mark follows the corner before it, and step i rotates both decorations
    // by i * r90.
    const bPoint corners[4] = {{w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}, {-w / 2, -h / 2}};
    const bPoint sides[4] = {{w / 2, 0}, {0, h / 2}, {-w / 2, 0}, {0, -h / 2}};
    out.clear();
    for (int i = 0; i < 4; ++i) {
        const double angle = i * mathAndGraphics::r90;
        if (cornerPath.empty()) {
            out.emplace_back(corners[i].x, corners[i].y);
        } else {
            addShapePath(out, cornerPath, angle, corners[i].x, corners[i].y);
        }
        if (!sidePath.empty()) addShapePath(out, sidePath, angle, sides[i].x, sides[i].y);
    }
    // Copied first because push_back may reallocate, and a reference into out would then dangle.
    const bPointplex first = out.front();
    out.push_back(first);
    return out;
}

Path& changeToRhombus(Path& out, double w, double h) {
    // Starts at the top, goes clockwise on screen and ends back at the top.
    out.assign({plex(0, -h / 2), plex(w / 2, 0), plex(0, h / 2), plex(-w / 2, 0), plex(0, -h / 2)});
    return out;
}

Path& changeToCircle(Path& out, double w, double h) {
    const double a = w / 2, b = h / 2, ka = kKappa * a, kb = kKappa * b;
    // Starts at the top and runs through the left side first; the first anchor has only an
    // outgoing handle and the closing one only an incoming handle.
    out.assign({plex(0, -b, std::nullopt, bPoint(-ka, -b)),
                plex(-a, 0, bPoint(-a, -kb), bPoint(-a, kb)),
                plex(0, b, bPoint(-ka, b), bPoint(ka, b)),
                plex(a, 0, bPoint(a, kb), bPoint(a, -kb)), plex(0, -b, bPoint(ka, -b))});
    return out;
}

Path& changeToSegment(Path& out, const bPoint& p1, const std::optional<bPoint>& c1,
                      const std::optional<bPoint>& c2, const bPoint& p2) {
    // c1 leaves p1 and c2 enters p2; with both empty, the segment is straight.
    out.assign({plex(p1.x, p1.y, std::nullopt, c1), plex(p2.x, p2.y, c2)});
    return out;
}

Path newCoinRond(double k) {
    // With k = 1 this is a quarter arc from (-9, 0) to (0, 9) with handles 3 long; k = 3 shrinks
    // those to 3 and 1.
    const double r = scaled(9, k), hd = scaled(3, k);
    return {plex(-r, 0, std::nullopt, bPoint(-hd, 0)), plex(0, r, bPoint(0, hd))};
}

Path newFleurCoin(double k) {
    const double d = scaled(15, k);
    return {plex(-d, 0, std::nullopt, bPoint(-d, -d)), plex(0, -d, bPoint(-d, -d), bPoint(d, -d)),
            plex(d, 0, bPoint(d, -d), bPoint(d, d)), plex(0, d, bPoint(d, d))};
}

Path newFleurCentre(double k) {
    auto u = [k](double n) { return scaled(n, k); };
    const bPoint up(u(20), -u(30)), down(u(20), u(30));
    return {plex(0, -u(15), std::nullopt, bPoint(0, -u(40))), plex(0, -u(5), up, up),
            plex(0, u(5), down, down), plex(0, u(15), bPoint(0, u(40)))};
}

void changeToBulle(bShape& shape, double w, double h) {
    // For w = 200 and h = 100: A = 70, B = 30, C = 40, D = 60, E = 60, G = 80 and N = 12, so the
    // tail tip at (-20, 70) hangs 20 below the bottom edge at 50.
    const double A = h / 2 + h / 5, B = h / 2 - h / 5, C = h / 2 - h / 10, D = h / 2 + h / 10;
    const double E = w / 2 - w / 5, G = w / 2 - w / 10, N = 0.06 * w;
    // empty also resets the polygon, which stays a lone placeholder until the shape is adjusted.
    shape.empty();
    shape.line.assign(
        {plex(0, -h / 2), plex(G, -C, bPoint(E, -h / 2), bPoint(w / 2, -B)), plex(w / 2, 0),
         plex(G, C, bPoint(w / 2, B), bPoint(E, h / 2)), plex(N, h / 2),
         plex(-w / 10, A, bPoint(N, D), bPoint(0, D)),  // tip of the tail
         plex(-N, h / 2), plex(-G, C, bPoint(-E, h / 2), bPoint(-w / 2, B)), plex(-w / 2, 0),
         plex(-G, -C, bPoint(-w / 2, -B), bPoint(-E, -h / 2)), plex(0, -h / 2)});
}

void changeToFleche(bShape& shape, double length, double width) {
    // For length 30 and width 10: the tip is at (0, 0), the barbs at (-30, 5) and (-30, -5), and
    // the notch at (-20, 0).
    const double notch = 2.0 * saturatingInt32(length / 3);
    const double halfWidth = saturatingInt32(width / 2);
    shape.empty();
    shape.line.assign({plex(0, 0), plex(-length, halfWidth), plex(-notch, 0),
                       plex(-length, -halfWidth), plex(0, 0)});
}

Path& addShapePath(Path& out, const Path& path, double angle, double dx, double dy) {
    auto place = [angle, dx, dy](const bPoint& p) {
        const bPoint r = rotate(p.x, p.y, angle);
        return bPoint(r.x + dx, r.y + dy);
    };
    for (const bPointplex& a : path) {
        const bPoint at = place(a);
        // Handles are absolute points, so they go through the same rotate-and-move as their
        // anchor.
        bPointplex& n = out.emplace_back(at.x, at.y);
        if (a.h1) n.h1 = place(*a.h1);
        if (a.h2) n.h2 = place(*a.h2);
    }
    return out;
}

}  // namespace qib::beziers
