#pragma once
// Bézier outlines: anchors with optional handles, and the flattened polygon.
#include <optional>
#include <vector>

#include "graphics/bPoint.h"

namespace qib {

class bPointplex : public bPoint {
public:
    bPointplex() = default;
    bPointplex(double px, double py) : bPoint(px, py) {}
    std::optional<bPoint> h1;  // incoming handle, absolute coordinates
    std::optional<bPoint> h2;  // outgoing handle
    bool operator==(const bPointplex&) const = default;
};

class bShape {
public:
    std::vector<bPointplex> line;
    std::vector<bPointplex> lineTemp;
    std::vector<double> polygon{0.0};  // element 0 is a placeholder
    double lastx = 0;
    double lasty = 0;
    double privStamp = 0;
};

}  // namespace qib
