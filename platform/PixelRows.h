#pragma once
// Pictures to and from rows of 32-bit 0xAARRGGBB words (non-premultiplied), the
// layout the host framework's bitmaps use, so that every place that hands a picture
// to the framework or takes one back converts it the same way.
#include <cstddef>
#include <cstdint>

#include "platform/Picture.h"

namespace qib::pixels {

// Writes the picture into the rows; the alpha byte is the mask, opaque without one.
void toArgbRows(const Picture& picture, std::uint32_t* rows, std::size_t wordsPerRow);

// A 32-bit picture from the rows; with alphaIsMask the alpha bytes become its mask.
// A null picture when the size is over Picture::kMaxPixels.
Picture fromArgbRows(const std::uint32_t* rows, int width, int height, std::size_t wordsPerRow,
                     bool alphaIsMask);

}  // namespace qib::pixels
