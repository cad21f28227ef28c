#pragma once
// An offscreen picture of a logical size and the surface that draws on it. The
// picture holds ratio device pixels per logical pixel, so that a view made at a
// screen's device-pixel ratio is copied to it pixel for pixel; finders are made at
// ratio 1 and exact, so that their pixels map onto pointer positions one to one.
#include <memory>

#include "platform/Picture.h"
#include "platform/Surface.h"

namespace qib {

class uiBuffer {
  public:
    std::shared_ptr<Picture> picture;
    std::shared_ptr<Surface> surface;  // keeps the picture alive while it draws

    // False, and nothing kept, when the picture cannot be made (too large, no memory).
    bool make(int width, int height, double ratio, int depth, bool exact);
    void drop();
    bool fits(int width, int height, double ratio) const;
    explicit operator bool() const { return surface != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    double ratio() const { return ratio_; }

  private:
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1;
};

}  // namespace qib
