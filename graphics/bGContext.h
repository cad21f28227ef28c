#pragma once
// A world-to-pixel mapping: pixel = world x z + offset.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

    bGContext() = default;
    bGContext(std::int32_t offsetX, std::int32_t offsetY, double zoom)
        : sx(offsetX), sy(offsetY), z(saneZoom(zoom)) {}
    // "sx,sy,z" as hyperlinks store a view position; parts that are missing or
    // do not read as numbers keep their defaults.
    explicit bGContext(std::string_view text);
    std::string toHyper() const;

    void becomes(const bGContext& other) { *this = other; }
    // Offsets and rot add up, zooms multiply.
    void add(const bGContext& other);
    void add(double dx, double dy);
    // a combined with b; a copy of whichever is given when the other is none.
    void becomesAdd(const bGContext* a, const bGContext* b);
    std::string toStr() const;
};

}  // namespace qib
