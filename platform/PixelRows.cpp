/*
 * Converts between pictures and caller-owned rows of 0xAARRGGBB words, where wordsPerRow is the
 * row stride and may exceed the width when rows are padded. Outgoing, the mask becomes the alpha
 * byte; incoming, alpha is forced opaque in the pixels and, only with alphaIsMask, copied into the
 * mask.
 */
#include "platform/PixelRows.h"

namespace qib::pixels {

void toArgbRows(const Picture& picture, std::uint32_t* rows, std::size_t wordsPerRow) {
    for (int y = 0; y < picture.height(); ++y) {
        std::uint32_t* row = rows + static_cast<std::size_t>(y) * wordsPerRow;
        for (int x = 0; x < picture.width(); ++x)
            row[x] =
                (picture.pixel(x, y) & 0x00FFFFFFu) | (std::uint32_t{picture.maskAt(x, y)} << 24);
    }
}

Picture fromArgbRows(const std::uint32_t* rows, int width, int height, std::size_t wordsPerRow,
                     bool alphaIsMask) {
    Picture picture(width, height, 32, alphaIsMask);
    // A null picture from an oversized request has zero height, so no row is read.
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint32_t* row = rows + static_cast<std::size_t>(y) * wordsPerRow;
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, row[x] | 0xFF000000u);
            if (alphaIsMask) picture.setMaskAt(x, y, static_cast<std::uint8_t>(row[x] >> 24));
        }
    }
    return picture;
}

}  // namespace qib::pixels
