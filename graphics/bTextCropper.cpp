/*
 * Readies the cropper's reusable picture. A new picture is made only when the floored size
 * changes, and cacheBG is rebound only when the picture or the mask mode has changed. The picture
 * is then flooded with the colour, and its mask is cleared or dropped.
 */
#include "graphics/bTextCropper.h"

#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "graphics/drawingUtils.h"

namespace qib {

bool bTextCropper::textCachePrepare(double w, double h, double zoom, Color colour, bool maskMode) {
    cacheCTX->z = bGContext::saneZoom(zoom);
    const std::int32_t width = saturatingInt32(std::floor(w));
    const std::int32_t height = saturatingInt32(std::floor(h));
    // A request of 2.7 x 3.9 after one of 2.2 x 3.1 floors to the same 2 x 3, so the picture is
    // reused.
    const bool resized = !cachePic || width != cacheLastWidth || height != cacheLastHeight;
    if (resized) {
        cacheBG.useNil();
        cachePic = std::make_shared<Picture>(width, height, 32, maskMode);
        cacheLastWidth = width;
        cacheLastHeight = height;
    }
    cacheLowMem = cachePic->isNull();
    if (cacheLowMem) return false;
    if (resized || maskMode != boundToMask_) {
        cacheBG.use(bGraphics::surfaceOn(cachePic, maskMode), cacheCTX);
        boundToMask_ = maskMode;
    }
    mathAndGraphics::fillWithColor(*cachePic, colour);
    if (maskMode)
        std::fill_n(cachePic->maskData(), cachePic->mask().size(), std::uint8_t{0});
    else
        cachePic->removeMask();
    return true;
}

}  // namespace qib
