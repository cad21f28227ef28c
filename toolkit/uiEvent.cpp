/*
 * Fills the reusable event records from raw input, counts multiple clicks by time and distance,
 * and converts pointer positions to world units. snap runs first for each input; possibleMultiple
 * then compares a later record against the click record and may restart its series.
 */
#include "toolkit/uiEvent.h"

#include <cstdlib>

#include "graphics/mathAndGraphics.h"
#include "platform/Timer.h"
#include "toolkit/uiSettings.h"

namespace qib {

namespace uiSettings {
bool usedWithAProjector = false;
// In microseconds, compared in snap against the microsecond clock.
std::int32_t multipleClickDelay = 333000;
std::int32_t multipleClickMarge = 4;
bool snapGridOn = true;
}  // namespace uiSettings

void uiEvent::snap(std::weak_ptr<uiCanvas> canvas, int x, int y, const Input& input) {
    stage = std::move(canvas);
    // Without click counting, the previous position is simply the last one recorded.
    if (!isMultipleClickAware) {
        privOldMx = privMx;
        privOldMy = privMy;
    }
    privMx = x;
    privMy = y;
    mousex = x;
    mousey = y;
    commandDown = input.modifiers.command;
    shiftDown = input.modifiers.shift;
    optionDown = input.modifiers.option;
    controlDown = input.modifiers.control;
    spacebarDown = input.spacebar;
    rightMouse = input.rightMouse;
    mousedown = input.buttonDown;
    winCorrx = input.windowX;
    winCorry = input.windowY;
    isBAD = true;
    sp.reset();
    target.reset();
    if (!isMultipleClickAware) return;
    const double now = static_cast<double>(microseconds());
    if (now - chrono > uiSettings::multipleClickDelay) {
        multipleClick = 0;
    } else {
        // Counts 0, 1, 2 and wraps, so a fourth quick click counts as single again.
        multipleClick = (multipleClick + 1) % 3;
    }
    // A new series anchors the tolerance check of possibleMultiple at this click's position.
    if (multipleClick == 0) {
        privOldMx = x;
        privOldMy = y;
    }
    chrono = now;
}

void uiEvent::possibleMultiple(uiEvent& other) {
    const int marge = uiSettings::multipleClickMarge;
    toleranceForDblClick =
        std::abs(other.privMx - privOldMx) < marge && std::abs(other.privMy - privOldMy) < marge;
    if (multipleClick > 0 && !toleranceForDblClick) {
        // The series starts again at this click.
        multipleClick = 0;
        privOldMx = privMx;
        privOldMy = privMy;
    }
    // Still means the later record has not moved since its own previous snap.
    still = other.privMx == other.privOldMx && other.privMy == other.privOldMy;
    other.still = still;
    other.toleranceForDblClick = toleranceForDblClick;
}

namespace ui {

bPoint mouse2world(const uiEvent& e, const bGContext* ctx) {
    return mouse2world(bPoint(e.mousex, e.mousey), ctx);
}

bPoint mouse2world(bPoint p, const bGContext* ctx) {
    if (!ctx) return p;
    return {mathAndGraphics::pix2worldValue(p.x, ctx->sx, ctx->z),
            mathAndGraphics::pix2worldValue(p.y, ctx->sy, ctx->z)};
}

uiEvent worldCopy(const uiEvent& e, const bGContext* ctx) {
    uiEvent copy = e;
    const bPoint world = mouse2world(e, ctx);
    copy.mousex = world.x;
    copy.mousey = world.y;
    return copy;
}

}  // namespace ui
}  // namespace qib
