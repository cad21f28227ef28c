#pragma once
// SVG artwork rendered into pictures, for packing the picture library.
#include <optional>

#include "platform/Picture.h"

namespace qib::codecs {

// Renders SVG artwork at its own size times scale, transparency as the mask;
// none for data that is not SVG or would exceed Picture::kMaxPixels.
std::optional<Picture> renderSvg(ByteView svg, double scale = 1.0);

}  // namespace qib::codecs
