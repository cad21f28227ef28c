/*
 * Draws the layer's three content slots and its floating sprite onto the canvas's surfaces, either
 * directly through the layer's facades or by copying pictures that the layer rendered into buffers
 * of its own. draw is the entry point: it runs the first-draw hook once, stores the surface's
 * size, sends printing straight to drawVisibleAndMore, and otherwise takes the cached or the
 * uncached path before it draws the floating sprite and the overlay. The cache is rendered again
 * when redrawNeeded is set or when the global content-removal count moves. When its buffers cannot
 * be made, lowMem is set, and cached(true) no longer turns caching on. Many virtuals here are
 * empty hooks.
 */
#include "toolkit/uiLayer.h"

#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "toolkit/uiEvent.h"

namespace qib {

void uiLayer::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    if (!view) return;
    // beforeFirstDraw sets hasBeenDrawnOnce, so the hook runs once per layer.
    if (!hasBeenDrawnOnce) beforeFirstDraw(e);
    // width and height are stored before adjustResized runs. prepareCache compares its buffers
    // with them, so after a resize the next cached draw makes new buffers.
    if (view->width() != width || view->height() != height) {
        width = view->width();
        height = view->height();
        adjustResized(e);
    }
    // Printing draws the content onto the given surface itself, with no finder. It skips the
    // cache, the facades, the floating sprite and the overlay.
    if (view->forPrinting) {
        drawVisibleAndMore(e, view, nullptr);
        return;
    }
    // The cache is used only while no buffer allocation has failed.
    if (privateCached && !lowMem)
        drawCachedVisible(e, view, finder);
    else
        drawUncached(e, view, finder);
    // Both drawing paths have bound the facades by this point. The floating sprite is drawn after
    // the content, so it lies on top of it and never goes into the cache.
    if (spriteFlotting) spriteFlotting->draw(e, &BVG, finder ? &BFG : nullptr);
    drawOverlay(e, view, finder);
    // Cleared after every draw, whichever path was taken.
    redrawNeeded = false;
}

void uiLayer::drawUncached(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // On this path the background goes straight onto the canvas's surface, and the content goes
    // through the facades.
    drawBackground(e, view, finder, true);
    bindFacades(*view, finder);
    drawVisibleAndMore(e, &BVG, finder ? &BFG : nullptr);
}

void uiLayer::bindFacades(const bGraphics& view, bGraphics* finder) {
    BVG.use(view.g, ctx);
    if (finder)
        BFG.use(finder->g, ctx, finder);
    else
        BFG.useNil();
}

void uiLayer::nextFrame(uiEvent& e) {
    // Slot 0 first, matching the drawing order.
    for (int i = 0; i < 3; ++i) {
        auto slot = spriteContent[static_cast<std::size_t>(i)];
        if (slot) slot->nextFrame(e);
    }
}

bool uiLayer::keyDown(uiEvent& e, const KeyEvent& key) {
    // The top slot gets the key first; the first slot that handles it stops the search.
    for (int i = 2; i >= 0; --i) {
        auto slot = spriteContent[static_cast<std::size_t>(i)];
        if (slot && slot->keyDown(e, key)) return true;
    }
    return false;
}

void uiLayer::mustRedraw(uiEvent& e, int frames) {
    // This is set before the base call, so the cache re-renders at the next draw.
    redrawNeeded = true;
    uiSprite::mustRedraw(e, frames);
}

void uiLayer::cached(bool on) {
    // Dropping both buffers and the registry makes the next cached draw build fresh buffers and
    // render into them.
    privateCached = on && !lowMem;
    bufferView.drop();
    bufferFinder.drop();
    cachedRegistry_.clear();
    redrawNeeded = true;
}

void uiLayer::gettingFocus(uiEvent&) {}
void uiLayer::loosingFocus(uiEvent&) {}

void uiLayer::print(uiEvent& e, bGraphics& g) {
    drawVisibleAndMore(e, &g, nullptr);
}

void uiLayer::adjustResized(uiEvent&) {}

void uiLayer::scrollTo(uiEvent& e, double x, double y, bool) {
    // Offsets are rounded and saturated to 32 bits, so 12.6 becomes 13. When the offsets are
    // unchanged, nothing is redrawn.
    const std::int32_t sx = saturatingInt32(std::round(x));
    const std::int32_t sy = saturatingInt32(std::round(y));
    if (ctx->sx == sx && ctx->sy == sy) return;
    ctx->sx = sx;
    ctx->sy = sy;
    // Going through the layer's own mustRedraw sets redrawNeeded, so a cached image is rendered
    // again at the new offsets.
    mustRedraw(e, 0);
}

void uiLayer::drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) {
    for (std::size_t i = 0; i < spriteContent.size(); ++i) {
        auto slot = spriteContent[i];
        if (slot) slot->draw(e, view, finder);
    }
}

void uiLayer::setSpriteVisible(const uiSpritePtr& sprite) {
    setSpriteVisible(1, sprite);
}

uiSpritePtr uiLayer::spriteVisible() {
    return spriteVisible(1);
}

void uiLayer::setSpriteVisible(int index, const uiSpritePtr& sprite) {
    // The index is clamped, so 7 becomes 2 and -1 becomes 0. Only replacing a different, non-empty
    // occupant counts as a content removal, which makes cached layers re-render.
    auto& slot = spriteContent[static_cast<std::size_t>(std::clamp(index, 0, 2))];
    if (slot && slot != sprite) ui::noteContentRemoval();
    slot = sprite;
}

uiSpritePtr uiLayer::spriteVisible(int index) {
    return spriteContent[static_cast<std::size_t>(std::clamp(index, 0, 2))];
}

uiSpritePtr uiLayer::tool(uiEvent&) {
    return nullptr;
}

void uiLayer::beforeFirstDraw(uiEvent& e) {
    hasBeenDrawnOnce = true;
    beforeFirstDrawAction(e);
}

void uiLayer::beforeFirstDrawAction(uiEvent&) {}

std::shared_ptr<ddID> uiLayer::pID() {
    return nullptr;
}

std::string uiLayer::codeOfView() {
    return codeOfView_;
}

void uiLayer::setCodeOfView(std::string code) {
    codeOfView_ = std::move(code);
}

void uiLayer::drawCachedVisible(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // When the buffers cannot be made, this draw goes uncached. prepareCache has already switched
    // caching off.
    if (!prepareCache(*view)) {
        drawUncached(e, view, finder);
        return;
    }
    // The cache is rendered again if asked for, or if the removal count differs from the one
    // recorded at the last render.
    if (redrawNeeded || cacheRemovals_ != ui::contentRemovals()) renderCache(e);
    bindFacades(*view, finder);
    copyCache(*view, finder);
}

bool uiLayer::prepareCache(const bGraphics& view) {
    // The view buffer follows the device scale, falling back to 1 without a graphics object. The
    // finder buffer always uses scale 1.
    const double ratio = view.g ? view.g->scale() : 1.0;
    if (bufferView.fits(width, height, ratio) && bufferFinder.fits(width, height, 1.0)) return true;
    // The registry is cleared before new buffers are made.
    cachedRegistry_.clear();
    // If either buffer fails, both are dropped and caching is switched off.
    if (!bufferView.make(width, height, ratio, 32, false) ||
        !bufferFinder.make(width, height, 1.0, 32, true)) {
        bufferView.drop();
        bufferFinder.drop();
        lowMem = true;
        privateCached = false;
        return false;
    }
    // New buffers start blank, so they must be rendered.
    redrawNeeded = true;
    return true;
}

void uiLayer::renderCache(uiEvent& e) {
    // The plain wrappers draw the background without the layer's context. The content goes through
    // the facades, whose finder registers its colours into plainFinder's registry, which initIDALL
    // prepares.
    bGraphics plainView(bufferView.surface);
    bGraphics plainFinder(bufferFinder.surface);
    plainFinder.initIDALL();
    plainView.clearAll();
    plainFinder.clearAll();
    drawBackground(e, &plainView, &plainFinder, true);
    BVG.use(bufferView.surface, ctx);
    BFG.use(bufferFinder.surface, ctx, &plainFinder);
    drawVisibleAndMore(e, &BVG, &BFG);
    // The registrations are saved, so copyCache can replay them on later draws without rendering
    // again.
    cachedRegistry_ = *plainFinder.idALL;
    cacheRemovals_ = ui::contentRemovals();
    redrawNeeded = false;
}

void uiLayer::copyCache(bGraphics& view, bGraphics* finder) {
    // The view picture is drawn from its full pixel size into the layer's width × height, which
    // undoes the device scale.
    const Picture& viewPicture = *bufferView.picture;
    if (view.g)
        view.g->drawPicture(viewPicture, 0, 0, width, height, 0, 0, viewPicture.width(),
                            viewPicture.height());
    // Without a finder surface and registry, only the image is copied.
    if (!finder || !finder->g || !finder->idALL) return;
    finder->g->drawPicture(*bufferFinder.picture, 0, 0);
    // Re-registering each cached colour keeps the sprites clickable; an entry already present for
    // a colour is overwritten.
    for (const auto& [colour, object] : cachedRegistry_) (*finder->idALL)[colour] = object;
}

void uiLayer::drawBackground(uiEvent&, bGraphics*, bGraphics*, bool) {}
void uiLayer::drawOverlay(uiEvent&, bGraphics*, bGraphics*) {}
void uiLayer::recalcBounds() {}

// Bounds are recalculated before every content drawing.
void uiLayer::drawVisibleAndMore(uiEvent& e, bGraphics* view, bGraphics* finder) {
    recalcBounds();
    drawVisible(e, view, finder);
}

}  // namespace qib
