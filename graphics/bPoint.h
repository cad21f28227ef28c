#pragma once
// A 2-D value in world units; also a size (x = width, y = height).
namespace qib {

class bPoint {
public:
    bPoint() = default;
    bPoint(double px, double py) : x(px), y(py) {}
    double x = 0;
    double y = 0;
    bool operator==(const bPoint&) const = default;
};

}  // namespace qib
