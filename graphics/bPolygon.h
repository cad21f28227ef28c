#pragma once
// A polygon handed to a drawing context, either in device pixels or in world
// units; element 0 of either list is a placeholder that drawing skips.
#include <cstdint>
#include <utility>
#include <vector>

namespace qib {

class bPolygon {
  public:
    explicit bPolygon(std::vector<std::int32_t> pixels) : pix(std::move(pixels)) {}
    explicit bPolygon(std::vector<double> points) : pts(std::move(points)) {}
    std::vector<std::int32_t> pix;
    std::vector<double> pts;
};

}  // namespace qib
