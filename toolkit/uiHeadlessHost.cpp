/*
 * Drives a canvas without a window: each method turns a synthetic call into the matching canvas
 * event, and painting lands in drawPicture, which keeps the last picture and counts paints.
 * buttonTaken_ records whether the canvas took the last press, so that drags and the release are
 * withheld otherwise.
 */
#include "toolkit/uiHeadlessHost.h"

namespace qib {

uiHeadlessHost::uiHeadlessHost(int width, int height, double ratio)
    : canvas(uiCanvas::create()), width_(width), height_(height), ratio_(ratio) {
    // The canvas learns its size before any paint or event.
    canvas->checkWindowResize(width, height, ratio);
}

void uiHeadlessHost::resize(int width, int height, double ratio) {
    width_ = width;
    height_ = height;
    ratio_ = ratio;
    canvas->checkWindowResize(width, height, ratio);
}

void uiHeadlessHost::paint() {
    canvas->onPaint(*this);
}

void uiHeadlessHost::frame() {
    // Nothing happens while the canvas has no beacon.
    if (canvas->beacon) canvas->beacon->fire();
}

bool uiHeadlessHost::mouseDown(int x, int y, Modifiers modifiers, bool contextual) {
    buttonTaken_ = canvas->onMouseDown(MouseEvent{x, y, modifiers, contextual});
    return buttonTaken_;
}

void uiHeadlessHost::mouseDrag(int x, int y, Modifiers modifiers) {
    if (buttonTaken_) canvas->onMouseDrag(MouseEvent{x, y, modifiers, false});
}

void uiHeadlessHost::mouseUp(int x, int y, Modifiers modifiers) {
    if (!buttonTaken_) return;
    // Cleared before dispatch so a second release is dropped.
    buttonTaken_ = false;
    canvas->onMouseUp(MouseEvent{x, y, modifiers, false});
}

bool uiHeadlessHost::click(int x, int y, Modifiers modifiers) {
    // The release reaches the canvas only when the press was taken, as mouseUp checks.
    const bool taken = mouseDown(x, y, modifiers);
    mouseUp(x, y, modifiers);
    return taken;
}

void uiHeadlessHost::mouseMove(int x, int y, Modifiers modifiers) {
    canvas->onMouseMove(MouseEvent{x, y, modifiers, false});
}

void uiHeadlessHost::mouseExit() {
    canvas->onMouseExit();
}

bool uiHeadlessHost::wheel(int x, int y, int dx, int dy, Modifiers modifiers) {
    return canvas->onMouseWheel(WheelEvent{x, y, dx, dy, modifiers});
}

bool uiHeadlessHost::key(int code, std::string text, Modifiers modifiers) {
    KeyEvent k;
    k.code = code;
    // Non-empty text marks the key as one that types text.
    k.typesText = !text.empty();
    k.text = std::move(text);
    k.modifiers = modifiers;
    return canvas->onKeyDown(k);
}

void uiHeadlessHost::focus(bool got) {
    if (got)
        canvas->onFocusGot();
    else
        canvas->onFocusLost();
}

void uiHeadlessHost::drawPicture(const Picture& picture, int, int, double) {
    shown = picture;
    ++paints;
}

}  // namespace qib
