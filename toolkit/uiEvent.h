#pragma once
// Toolkit events. A canvas keeps four reusable records ("CLIC", "OVER", "DRAW" and the
// previous "OVER") and hands them to sprites by reference.
//
// Positions are canvas pixels. A handler that needs world units asks mouse2world for a
// converted copy: the record itself is never converted, because the same record is
// offered to several handlers in turn (pop-up, dialog, interface, world…) and each
// must see canvas pixels. A handler that passes a converted copy on must know that
// changes made to the copy (a redirected `target`) do not reach the canvas.
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/bGContext.h"
#include "graphics/bPoint.h"
#include "platform/Window.h"

namespace qib {

class uiCanvas;
class uiSprite;

class uiEvent {
  public:
    // The input state that comes with a position.
    struct Input {
        Modifiers modifiers;
        bool spacebar = false;
        bool rightMouse = false;
        bool buttonDown = false;
        int windowX = 0;  // the canvas's position on the screen
        int windowY = 0;
    };

    uiEvent() = default;
    uiEvent(std::string eventKind, bool multipleClickAware)
        : isMultipleClickAware(multipleClickAware), kind(std::move(eventKind)) {}

    std::shared_ptr<uiSprite> sp;  // the sprite under the pointer
    std::weak_ptr<uiCanvas> stage;
    double mousex = 0;
    double mousey = 0;
    bool commandDown = false;
    bool shiftDown = false;
    bool optionDown = false;
    bool controlDown = false;
    bool spacebarDown = false;
    bool rightMouse = false;
    bool mousedown = false;
    bool isBAD = true;
    bool still = false;
    std::shared_ptr<uiSprite> target;  // the sprite or tool that receives the event
    bool isMultipleClickAware = false;
    double chrono = 0;               // microseconds of the last click of the series
    std::int32_t multipleClick = 0;  // 0 single, 1 double, 2 triple
    std::int32_t privMx = 0;
    std::int32_t privMy = 0;
    std::string kind;
    // Added to a canvas position, gives the screen position.
    std::int32_t winCorrx = 0;
    std::int32_t winCorry = 0;
    bool toleranceForDblClick = false;
    // The first click of the series (multiple-click aware) or the previous position.
    std::int32_t privOldMx = 0;
    std::int32_t privOldMy = 0;

    // Records a new position and input state and forgets the sprite and target; a
    // multiple-click-aware record also counts the click into its series.
    void snap(std::weak_ptr<uiCanvas> canvas, int x, int y, const Input& input);
    // Compares a later record (drag, release) with this click: whether it stayed near
    // enough for the click to count as a repeat, and whether it moved at all.
    void possibleMultiple(uiEvent& other);
    std::shared_ptr<uiCanvas> canvas() const { return stage.lock(); }
};

namespace ui {

// A record's pointer position, or a point, converted from canvas pixels to the world
// units of a context: (pixel − offset) / zoom. Without a context the position is
// returned unchanged. The record or point given is never modified.
bPoint mouse2world(const uiEvent& e, const bGContext* ctx);
bPoint mouse2world(bPoint p, const bGContext* ctx);
// A copy of the record whose mousex and mousey are in world units, for handing on to
// code that expects an event in world units.
uiEvent worldCopy(const uiEvent& e, const bGContext* ctx);

}  // namespace ui
}  // namespace qib
