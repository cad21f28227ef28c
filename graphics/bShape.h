#pragma once
// Bézier outlines: anchors with optional handles, and the flattened polygon.
#include <optional>
#include <vector>

#include "graphics/bPoint.h"

namespace qib {

// The handles live inside the optionals, so setting one never allocates.
class bPointplex : public bPoint {
  public:
    bPointplex() = default;
    bPointplex(double px, double py) : bPoint(px, py) {}
    std::optional<bPoint> h1;  // incoming handle, absolute coordinates
    std::optional<bPoint> h2;  // outgoing handle
    bool operator==(const bPointplex&) const = default;

    void setH1(double hx, double hy) { h1.emplace(hx, hy); }
    void setH2(double hx, double hy) { h2.emplace(hx, hy); }
    // A missing handle sits on the anchor, which makes the curve straight there.
    bPoint valH1() const { return h1.value_or(pt()); }
    bPoint valH2() const { return h2.value_or(pt()); }
    bPoint pt() const { return {x, y}; }

    void becomes(const bPointplex& other) { *this = other; }
    void becomes(const bPoint& p) { becomes(p.x, p.y); }
    void becomes(double px, double py);
    void moveBy(double dx, double dy);
};

class bShape {
  public:
    std::vector<bPointplex> line;
    std::vector<bPointplex> lineTemp;
    std::vector<double> polygon{0.0};  // element 0 is a placeholder
    double lastx = 0;
    double lasty = 0;
    double privStamp = 0;

    // Steps per Bézier segment; zero or less means the default resolution.
    static constexpr int kDefaultSteps = 0;
    // Keeps a hostile step count from allocating without bound.
    static constexpr int kMaxSteps = 10000;

    void append(const bPointplex& p) { line.push_back(p); }
    void append(const bPoint& p) { line.emplace_back(p.x, p.y); }
    void empty();

    void adjust(double angle = 0, double scale = 1, int steps = kDefaultSteps);
    void adjustAsIs(int steps = kDefaultSteps);
    void calcBezier(int steps);
    void calcCurve(const bPointplex& a, const bPointplex& b, int steps, bool last);
    void addpoly(const bPoint& p);
    void moveTo(double dx, double dy);

    // Every change of the polygon takes a new stamp from a run-wide counter
    // that only grows, so a cached conversion of it can never look current.
    double stamp();
    double stampValue() const { return privStamp; }

    bShape duplicate() const;
};

}  // namespace qib
