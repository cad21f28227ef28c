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
    if (!sprite || sprite.get() == this || !sprite->mouseDown(e)) return false;
    e.target = sprite;
    return true;
}

void uiTool::mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) {
    if (auto sprite = currentEvent.sp; sprite && sprite.get() != this)
        sprite->mouseDrag(clickEvent, currentEvent);
}

void uiTool::mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) {
    if (auto sprite = currentEvent.sp; sprite && sprite.get() != this)
        sprite->mouseUp(clickEvent, currentEvent);
}

void uiTool::mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) {
    if (auto sprite = currentEvent.sp; sprite && sprite.get() != this)
        sprite->mouseUpDouble(clickEvent, currentEvent);
}

void uiTool::mouseUpTriple(uiEvent& clickEvent, uiEvent& currentEvent) {
    if (auto sprite = currentEvent.sp; sprite && sprite.get() != this)
        sprite->mouseUpTriple(clickEvent, currentEvent);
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
