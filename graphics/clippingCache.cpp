/*
 * Keeps an offscreen picture that BVG draws into through ctx. resize replaces the picture and
 * rebinds BVG to it, and the context can be reset or swapped for a shared one.
 */
#include "graphics/clippingCache.h"

#include "graphics/drawingUtils.h"

namespace qib {

void clippingCache::resize(std::int32_t w, std::int32_t h) {
    picBuffer = std::make_shared<Picture>(w, h, 24);
    bad = picBuffer->isNull();
    width = bad ? 0 : w;
    height = bad ? 0 : h;
    // On failure the sizes read 0, the picture is released and BVG is unbound, so clean does
    // nothing.
    if (bad) {
        picBuffer.reset();
        BVG.useNil();
        return;
    }
    BVG.use(picBuffer, ctx);
}

void clippingCache::clean(Color colour) {
    if (picBuffer) mathAndGraphics::fillWithColor(*picBuffer, colour);
}

void clippingCache::prepareContextClean() {
    ctx->sx = ctx->sy = 0;
    ctx->z = 1.0;
}

void clippingCache::shareContext(std::shared_ptr<bGContext> context) {
    if (!context) return;
    ctx = std::move(context);
    // BVG is rebound so that its drawing follows the new context.
    BVG.useContext(ctx);
}

void clippingCache::shareFindcolors(bGraphics& master) {
    BVG.useGraphics(BVG.g, &master);
}

}  // namespace qib
