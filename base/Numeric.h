#pragma once
// Conversions from doubles that may come from files or arithmetic gone wrong:
// they saturate at the target's limits and take NaN as zero.
#include <cmath>
#include <cstdint>
#include <limits>

namespace qib {

inline std::int32_t saturatingInt32(double v) {
    if (std::isnan(v)) return 0;
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < lo ? lo : v > hi ? hi : v);
}

inline double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace qib
