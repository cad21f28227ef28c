#pragma once
// An offscreen 24-bit surface with its own context, for drawing that must be
// clipped or composed before it reaches the screen.
#include <cstdint>
#include <memory>

#include "graphics/bGContext.h"
#include "graphics/bGraphics.h"
#include "platform/Picture.h"

namespace qib {

class clippingCache {
  public:
    std::shared_ptr<bGContext> ctx = std::make_shared<bGContext>();
    std::shared_ptr<Picture> picBuffer;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bGraphics BVG;
    // The picture could not be made; drawing into the cache does nothing.
    bool bad = false;

    // A new picture of w x h (bad when it cannot be made), BVG bound to it with ctx.
    void resize(std::int32_t w, std::int32_t h);
    void clean(Color colour);
    // Back to no offsets and zoom 1.
    void prepareContextClean();
    // The given context becomes the cache's own.
    void shareContext(std::shared_ptr<bGContext> context);
    // BVG joins the master's finder registry.
    void shareFindcolors(bGraphics& master);
};

}  // namespace qib
