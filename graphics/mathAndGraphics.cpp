/*
 * Random numbers from one shared generator, nearest-value search for snapping, and one-axis
 * world/pixel conversions.
 */
#include "graphics/mathAndGraphics.h"

#include <algorithm>
#include <cmath>

namespace qib::mathAndGraphics {
namespace {

// The zoom as the drawing facade applies it, so that conversions agree with what is drawn.
double usableZoom(double zoom) {
    return bGContext::saneZoom(zoom);
}

}  // namespace

void initMath() {
    // Until this runs the generator keeps its default seed, so its numbers repeat from run to run.
    theRandomGen().seed(std::random_device{}());
}

std::mt19937& theRandomGen() {
    static std::mt19937 generator;
    return generator;
}

std::int32_t aRandom(std::int32_t n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<std::int32_t>(0, n)(theRandomGen());
}

std::int32_t findNearest(std::span<const double> values, double v, double maxDist) {
    // An exact match returns at once, even when maxDist is negative.
    const auto exact = std::find(values.begin(), values.end(), v);
    if (exact != values.end()) return static_cast<std::int32_t>(exact - values.begin());
    std::int32_t best = -1;
    double bestDist = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double d = std::abs(values[i] - v);
        // NaN distances fail both comparisons and never qualify.
        if (d <= maxDist && (best < 0 || d < bestDist)) {
            best = static_cast<std::int32_t>(i);
            bestDist = d;
        }
    }
    return best;
}

double pix2worldValue(double p, double offset, double zoom) {
    // This is the inverse of world2pixValue: with offset 10 and a zoom of 2 that saneZoom keeps,
    // world 5 maps to pixel 20 and pixel 20 maps back to 5.
    return (p - offset) / usableZoom(zoom);
}

double world2pixValue(double w, double offset, double zoom) {
    return w * usableZoom(zoom) + offset;
}

const bGContext& PrivatePlainGC() {
    static const bGContext identity;
    return identity;
}

}  // namespace qib::mathAndGraphics
