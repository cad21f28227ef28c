#pragma once
// A group of sprites with its own zoom and scroll context: three content levels
// (slot 0 drawn first, slot 2 on top), a floating sprite above them (an item being
// dragged), and its own facades, bound at each draw to the canvas's surfaces with the
// layer's context.
//
// A cached layer renders its content into pictures of its own and copies them onto
// the canvas at each redraw; it re-renders only when it was asked to redraw (its
// sprites must ask the layer, not the canvas, through mustRedraw) or when content
// was removed somewhere. Its image is opaque: it covers whatever lies under it, and it
// includes the layer's background. Its sprites stay clickable between renderings:
// their colours are registered again each time the cache is copied.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "graphics/bGContext.h"
#include "graphics/bGraphics.h"
#include "toolkit/uiBuffer.h"
#include "toolkit/uiSprite.h"

namespace qib {

class ddID;

class uiLayer : public uiSprite {
  public:
    std::array<uiSpritePtr, 3> spriteContent;
    uiSpritePtr spriteFlotting;
    uiBuffer bufferFinder;
    uiBuffer bufferView;
    bool redrawNeeded = true;
    bool lowMem = false;
    bool privateCached = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::shared_ptr<bGContext> ctx = std::make_shared<bGContext>();
    bGraphics BFG;
    bGraphics BVG;
    bool hasBeenDrawnOnce = false;
    bool dontDrawBackground = false;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void nextFrame(uiEvent& e) override;
    // Slot 2 first, then 1, then 0.
    bool keyDown(uiEvent& e, const KeyEvent& key) override;
    // Marks the layer (and its cache) for re-rendering, then asks the canvas.
    void mustRedraw(uiEvent& e, int frames) override;

    // Caching is turned on only while pictures could be made for it.
    virtual void cached(bool on);
    virtual void gettingFocus(uiEvent& e);
    virtual void loosingFocus(uiEvent& e);
    virtual void print(uiEvent& e, bGraphics& g);
    // Called by draw when the surface's size changed since the last draw.
    virtual void adjustResized(uiEvent& e);
    // Scroll offsets in pixels.
    virtual void scrollTo(uiEvent& e, double x, double y, bool flag);
    virtual void drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder);
    virtual void setSpriteVisible(const uiSpritePtr& sprite);
    virtual uiSpritePtr spriteVisible();
    // The index is clamped to 0..2.
    virtual void setSpriteVisible(int index, const uiSpritePtr& sprite);
    virtual uiSpritePtr spriteVisible(int index);
    // The sprite that acts as the current tool: the clicks no sprite claims go to it.
    virtual uiSpritePtr tool(uiEvent& e);
    // Once, just before the first draw.
    virtual void beforeFirstDraw(uiEvent& e);
    virtual void beforeFirstDrawAction(uiEvent& e);
    virtual std::shared_ptr<ddID> pID();
    virtual std::string codeOfView();
    // The page number a page view shows; none for layers that are not pages.
    virtual std::optional<std::int32_t> currentPage() { return std::nullopt; }
    virtual void setCodeOfView(std::string code);
    virtual void drawCachedVisible(uiEvent& e, bGraphics* view, bGraphics* finder);
    virtual void drawBackground(uiEvent& e, bGraphics* view, bGraphics* finder, bool flag);
    virtual void drawOverlay(uiEvent& e, bGraphics* view, bGraphics* finder);
    virtual void recalcBounds();
    virtual void drawVisibleAndMore(uiEvent& e, bGraphics* view, bGraphics* finder);

  private:
    void bindFacades(const bGraphics& view, bGraphics* finder);
    void drawUncached(uiEvent& e, bGraphics* view, bGraphics* finder);
    bool prepareCache(const bGraphics& view);
    void renderCache(uiEvent& e);
    void copyCache(bGraphics& view, bGraphics* finder);

    std::string codeOfView_;
    // What the last rendering of the cache registered, registered again at each copy.
    bGraphics::Registry cachedRegistry_;
    std::uint64_t cacheRemovals_ = 0;
};

using uiLayerPtr = std::shared_ptr<uiLayer>;

}  // namespace qib
