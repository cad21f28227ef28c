/*
 * Keeps a bitmap's picture behind a shared pointer and edits its mask. Every change ends with
 * afterChange, and mask edits start with beforeChange.
 */
#include "graphics/bBitmap.h"

#include <algorithm>

#include "graphics/drawingUtils.h"

namespace qib {

void bBitmap::setBitmap(const Picture& p) {
    pic = std::make_shared<Picture>(p);
    hasMask = p.hasMask();
    afterChange();
}

void bBitmap::share(const bBitmap& other) {
    pic = other.pic;
    hasMask = other.hasMask;
    afterChange();
}

void bBitmap::addMask(const Picture& maskPic) {
    beforeChange();
    if (!pic || pic->isNull()) return;
    if (pic->depth() != 32)
        pic = std::make_shared<Picture>(mathAndGraphics::duplicatePicture(*pic, true, false));
    pic->addMask();
    const int w = std::min(pic->width(), maskPic.width());
    const int h = std::min(pic->height(), maskPic.height());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pic->setMaskAt(x, y, static_cast<std::uint8_t>(maskPic.pixel(x, y) >> 16));
    hasMask = true;
    afterChange();
}

void bBitmap::removeMask() {
    beforeChange();
    if (pic) pic->removeMask();
    hasMask = false;
    afterChange();
}

}  // namespace qib
