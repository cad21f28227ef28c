#pragma once
// Numeric helpers shared by drawing and dragging code.
#include <cstdint>
#include <numbers>
#include <random>
#include <span>

#include "graphics/bGContext.h"

namespace qib::mathAndGraphics {

inline constexpr double r90 = std::numbers::pi / 2;
inline constexpr double r180 = std::numbers::pi;
inline constexpr double r360 = 2 * std::numbers::pi;

// Seeds the random generator; called once at start-up.
void initMath();
std::mt19937& theRandomGen();
// Uniform from 0 to n inclusive; 0 when n is not positive.
std::int32_t aRandom(std::int32_t n);

// Index of an element equal to v, else of the nearest one within maxDist (the
// earliest on ties), else -1.
std::int32_t findNearest(std::span<const double> values, double v, double maxDist);

// One axis of the world/pixel mapping, with the zoom kept in the drawing range
// (bGContext::saneZoom), as the drawing facade keeps it.
double pix2worldValue(double p, double offset, double zoom);
double world2pixValue(double w, double offset, double zoom);

// The identity context (no offsets, zoom 1) for callers that have none.
const bGContext& PrivatePlainGC();

}  // namespace qib::mathAndGraphics
