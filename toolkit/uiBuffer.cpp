/*
 * Builds or rebuilds the offscreen picture and its surface in one step, keeping the logical size
 * and ratio only when both exist; fits lets a caller reuse a buffer whose size and ratio match.
 */
#include "toolkit/uiBuffer.h"

#include <cmath>
#include <new>

namespace qib {

bool uiBuffer::make(int width, int height, double ratio, int depth, bool exact) {
    drop();
    if (width <= 0 || height <= 0 || !(ratio > 0)) return false;
    const double deviceW = std::ceil(width * ratio), deviceH = std::ceil(height * ratio);
    // Example: 800x600 at ratio 2 needs 1600x1200 device pixels; the product is checked in double
    // before anything is allocated.
    if (deviceW * deviceH > static_cast<double>(Picture::kMaxPixels)) return false;
    try {
        auto made =
            std::make_shared<Picture>(static_cast<int>(deviceW), static_cast<int>(deviceH), depth);
        if (made->isNull()) return false;
        Picture& target = *made;
        surface = std::shared_ptr<Surface>(Surface::on(target, ratio).release(),
                                           [made](Surface* s) { delete s; });
        picture = std::move(made);
    } catch (const std::bad_alloc&) {
        drop();
        return false;
    }
    surface->setExact(exact);
    width_ = width;
    height_ = height;
    ratio_ = ratio;
    return true;
}

void uiBuffer::drop() {
    surface.reset();
    picture.reset();
    width_ = height_ = 0;
    ratio_ = 1;
}

bool uiBuffer::fits(int width, int height, double ratio) const {
    return surface && width == width_ && height == height_ && ratio == ratio_;
}

}  // namespace qib
