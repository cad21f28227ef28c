/*
 * Routes mouse events through tools. toolClick never claims a press, while uiTool offers each
 * press to the sprite under the pointer (e.sp) and makes it the target when it accepts; later drag
 * and release events go to whichever sprite is under the pointer then. btnHandOverToTool sets its
 * responder as that sprite and hands the press to its tool.
 */
#include "toolkit/uiTool.h"

#include "toolkit/uiCanvas.h"

namespace qib {

void toolClick::mouseEnter(uiEvent& e) {
    if (auto canvas = e.canvas()) canvas->cursor(Cursor::PointingHand);
}

bool toolClick::mouseDown(uiEvent&) {
    return false;
}

bool uiTool::mouseDown(uiEvent& e) {
    auto sprite = e.sp;
    // The tool itself is skipped, because calling its own mouseDown would recurse without end.
    if (!sprite || sprite.get() == this || !sprite->mouseDown(e)) return false;
    e.target = sprite;
    return true;
}

namespace {

// The rest of a click goes to the sprite under the pointer now, if any.
template <void (uiSprite::*Handler)(uiEvent&, uiEvent&)>
void forward(const uiTool* tool, uiEvent& clickEvent, uiEvent& currentEvent) {
    if (auto sprite = currentEvent.sp; sprite && sprite.get() != tool)
        ((*sprite).*Handler)(clickEvent, currentEvent);
}

}  // namespace

void uiTool::mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) {
    forward<&uiSprite::mouseDrag>(this, clickEvent, currentEvent);
}

void uiTool::mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) {
    forward<&uiSprite::mouseUp>(this, clickEvent, currentEvent);
}

void uiTool::mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) {
    forward<&uiSprite::mouseUpDouble>(this, clickEvent, currentEvent);
}

void uiTool::mouseUpTriple(uiEvent& clickEvent, uiEvent& currentEvent) {
    forward<&uiSprite::mouseUpTriple>(this, clickEvent, currentEvent);
}

bool btnHandOverToTool::mouseDown(uiEvent& e) {
    auto tool = tool_.lock();
    if (!tool) return false;
    e.target = tool;
    e.sp = resp_.lock();
    return tool->mouseDown(e);
}

void btnHandOverToTool::mouseEnter(uiEvent& e) {
    auto resp = resp_.lock();
    e.sp = resp;
    if (resp) resp->mouseEnter(e);
    if (auto tool = tool_.lock()) tool->mouseEnter(e);
}

}  // namespace qib
