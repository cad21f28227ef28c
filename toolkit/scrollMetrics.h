#pragma once
// The arithmetic of one axis of a scroll bar, between pixels of its track and units of
// the content it scrolls. The scrollable range is the content joined with the visible
// part, so that a view scrolled past the end keeps its thumb inside the track.
//
// A track of no length or a content of no size makes the axis inert: no thumb, and
// moving the thumb changes nothing.
#include <cstdint>

namespace qib {

class scrollMetrics {
  public:
    double wStart = 0;
    double wDim = 0;
    double vStart = 0;
    double vDim = 0;
    std::int32_t sDim = 0;
    std::int32_t tDim = 0;
    std::int32_t tStart = 0;
    double factor = 0;

    // Content and visible part in the same units.
    void worldChanged(double worldStart, double worldDim, double visibleStart, double visibleDim);
    void scrollerChanged(std::int32_t trackLength);
    void recalc();
    // Moves the thumb within the track; answers the visible start that follows.
    double moveThumbBy(std::int32_t pixels);
    bool inert() const { return !(wDim > 0) || sDim <= 0 || !(factor > 0); }
};

}  // namespace qib
