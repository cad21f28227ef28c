#pragma once
// A 2-D value in world units; also a size (x = width, y = height).
//
// Operations of the geometry classes that produce a point take an optional
// `bPoint* out`: when given it is filled, and the result is returned by value
// either way, so hot paths can keep reusing their own objects.
#include <cstdint>
#include <string>

#include "base/Numeric.h"

namespace qib {

class bPoint {
  public:
    bPoint() = default;
    bPoint(double px, double py) : x(px), y(py) {}
    double x = 0;
    double y = 0;
    bool operator==(const bPoint&) const = default;

    double w() const { return x; }
    double h() const { return y; }
    void setW(double v) { x = v; }
    void setH(double v) { y = v; }

    // Truncated towards zero, saturated, NaN as 0.
    std::int32_t xi() const { return saturatingInt32(x); }
    std::int32_t yi() const { return saturatingInt32(y); }
    std::int32_t wi() const { return xi(); }
    std::int32_t hi() const { return yi(); }

    void becomes(const bPoint& other) { *this = other; }
    void becomes(double px, double py) {
        x = px;
        y = py;
    }
    void isAdditionOf(const bPoint& a, const bPoint& b) { becomes(a.x + b.x, a.y + b.y); }
    void isSubstractionOf(const bPoint& a, const bPoint& b) { becomes(a.x - b.x, a.y - b.y); }

    // Axis 0 is x, any other axis y, so one routine can serve both axes.
    double coord(int axis) const { return axis == 0 ? x : y; }
    void setCoord(int axis, double v) { (axis == 0 ? x : y) = v; }

    std::string toStr() const;
};

}  // namespace qib
