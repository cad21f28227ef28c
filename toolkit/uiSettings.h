#pragma once
// Settings of every canvas of the run.
#include <cstdint>

namespace qib::uiSettings {

// Projector mode: every canvas image goes through the high-contrast tone curve.
extern bool usedWithAProjector;
// Clicks closer in time than this (microseconds) and nearer than the margin (pixels,
// strictly, on both axes) to the first click of their series count as repeats.
extern std::int32_t multipleClickDelay;
extern std::int32_t multipleClickMarge;
// Dragged objects snap to the guides of the others (Shift held turns it off).
extern bool snapGridOn;

}  // namespace qib::uiSettings
