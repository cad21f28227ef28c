#pragma once
// The base of everything the toolkit draws and hit-tests. Sprites are shared
// (std::shared_ptr); whatever points back to an owner, a canvas or a responder holds a
// std::weak_ptr, so that closing a window frees its document.
#include <cstdint>
#include <memory>
#include <optional>

#include "graphics/CLKIDactivable.h"
#include "graphics/bRect.h"
#include "platform/Window.h"

namespace qib {

class Value;
class bGraphics;
class uiEvent;

class uiSprite : public CLKIDactivable, public std::enable_shared_from_this<uiSprite> {
  public:
    uiSprite() = default;
    uiSprite(const uiSprite&) = delete;
    uiSprite& operator=(const uiSprite&) = delete;
    ~uiSprite() override = default;

    Color CLKcolor;  // black until first asked for
    // Clicks on the sprite go to the current tool instead.
    bool toolSheep = false;

    // A clickable sprite registers itself in the finder (finder->setFindColor) and
    // paints its clickable area there; finder is none when it must not be hit.
    virtual void draw(uiEvent& e, bGraphics* view, bGraphics* finder);
    Color activeColor(bool renew) override;
    // True takes the click: drags and the release follow.
    virtual bool mouseDown(uiEvent& e);
    virtual void mouseEnter(uiEvent& e);
    virtual void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent);
    virtual void mouseLeave(uiEvent& e);
    virtual void mouseMove(uiEvent& e);
    virtual void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent);
    virtual bool keyDown(uiEvent& e, const KeyEvent& key);
    virtual void nextFrame(uiEvent& e);
    // Asks the event's canvas to redraw at the next frame and the `frames` after it.
    virtual void mustRedraw(uiEvent& e, int frames);
    virtual void mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent);
    virtual void mouseUpTriple(uiEvent& clickEvent, uiEvent& currentEvent);
    virtual void internalChange(uiEvent& e, const Value& value);
    virtual void action(uiEvent& e, uiSprite* source, const Value& value);
    virtual bool mouseWheel(uiEvent& e, double dx, double dy);
    virtual std::optional<bRect> getBounds();
};

using uiSpritePtr = std::shared_ptr<uiSprite>;

namespace ui {

// Counts the sprites taken out of the content of any layer in the run. A canvas whose
// finder was drawn before the latest removal draws it again before it resolves a click,
// so that a sprite just removed is never hit even while something else keeps it alive.
// Lists and layers count their own removals; other containers that drop sprites they
// drew into a finder call noteContentRemoval themselves.
std::uint64_t contentRemovals();
void noteContentRemoval();

}  // namespace ui
}  // namespace qib
