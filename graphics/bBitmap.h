#pragma once
// A picture and whether it carries a transparency mask.
#include <memory>

#include "platform/Picture.h"

namespace qib {

class bBitmap {
  public:
    virtual ~bBitmap() = default;
    std::shared_ptr<Picture> pic;
    bool hasMask = false;

    // Keeps a copy of the picture, mask included.
    void setBitmap(const Picture& p);
    // Uses the very picture object of the other bitmap.
    void share(const bBitmap& other);
    // The mask's levels are the red channel of maskPic (255 opaque), over the
    // area both pictures cover; the rest stays opaque. A picture of another
    // depth than 32 bits is first copied into a 32-bit one.
    void addMask(const Picture& maskPic);
    // Fully opaque again.
    void removeMask();

  protected:
    // A persistent bitmap decodes a picture it has not decoded yet before a
    // change, and forgets the bytes it was read from after one.
    virtual void beforeChange() {}
    virtual void afterChange() {}
};

}  // namespace qib
