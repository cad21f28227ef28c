#pragma once
// A world-to-pixel mapping: pixel = world x z + offset.
#include <cstdint>
#include <optional>

#include "graphics/bPoint.h"

namespace qib {

class bGContext {
public:
    std::int32_t sx = 0;
    std::int32_t sy = 0;
    double z = 1.0;
    double rot = 1.0;
    std::optional<bPoint> wh;

    // Zooms from outside (files, callers) are kept inside this range.
    static constexpr double kMinZoom = 1.0 / 64;
    static constexpr double kMaxZoom = 64.0;
    static double saneZoom(double z);
};

}  // namespace qib
