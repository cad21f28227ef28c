/*
 * Handles the surface work that touches pixel memory directly: the logical size, and pixel reads,
 * writes and clears on either the picture's colour pixels or, in mask mode, its mask as grey
 * levels. These use device pixels, not scaled logical ones, and inside() bounds every single-pixel
 * access.
 */
#include "platform/Surface.h"

#include <algorithm>
#include <cmath>

namespace qib {

Surface::Surface(Picture& picture, double scale, bool mask)
    : picture_(picture), scale_(scale > 0 ? scale : 1.0), mask_(mask) {
    if (mask && !picture.isNull()) picture.addMask();
}

int Surface::width() const {
    return static_cast<int>(std::floor(picture_.width() / scale_));
}

int Surface::height() const {
    return static_cast<int>(std::floor(picture_.height() / scale_));
}

void Surface::drawPicture(const Picture& picture, int x, int y) {
    drawPicture(picture, x, y, picture.width(), picture.height(), 0, 0, picture.width(),
                picture.height());
}

bool Surface::inside(int x, int y) const {
    return x >= 0 && y >= 0 && x < picture_.width() && y < picture_.height();
}

std::uint32_t Surface::pixel(int x, int y) const {
    if (!inside(x, y)) return 0;
    // A mask level L reads back as grey: multiplying by 0x010101 copies the byte into all three
    // channels, so 0x80 gives 0x808080.
    if (mask_) return picture_.maskAt(x, y) * 0x010101u;
    return picture_.pixel(x, y) & 0xFFFFFFu;
}

void Surface::setPixel(int x, int y, std::uint32_t rgb) {
    if (!inside(x, y)) return;
    if (mask_)
        picture_.setMaskAt(x, y, static_cast<std::uint8_t>(rgb >> 16));
    else
        picture_.setPixel(x, y, 0xFF000000u | rgb);
}

void Surface::clear(std::uint32_t rgb) {
    if (picture_.isNull()) return;
    const std::size_t n =
        static_cast<std::size_t>(picture_.width()) * static_cast<std::size_t>(picture_.height());
    if (mask_)
        std::fill_n(picture_.maskData(), n, static_cast<std::uint8_t>(rgb >> 16));
    else
        std::fill_n(picture_.argbData(), n, 0xFF000000u | rgb);
}

}  // namespace qib
