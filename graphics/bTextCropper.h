#pragma once
// An offscreen picture reused for text that must be cropped; made anew only
// when the size asked for changes.
#include <cstdint>
#include <memory>

#include "graphics/bGContext.h"
#include "graphics/bGraphics.h"
#include "platform/Picture.h"

namespace qib {

class bTextCropper {
  public:
    std::shared_ptr<bGContext> cacheCTX = std::make_shared<bGContext>();
    std::int32_t cacheLastWidth = -1;
    std::int32_t cacheLastHeight = -1;
    bool cacheLowMem = false;
    std::shared_ptr<Picture> cachePic;
    bGraphics cacheBG;

    // Readies a w x h picture at that zoom, filled with colour. In mask mode
    // cacheBG draws into the picture's mask, which starts fully transparent:
    // whatever is then drawn in white (level 255) shows in colour. False when
    // the picture cannot be made.
    bool textCachePrepare(double w, double h, double zoom, Color colour, bool maskMode);

  private:
    bool boundToMask_ = false;
};

}  // namespace qib
