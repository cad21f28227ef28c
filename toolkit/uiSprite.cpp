/*
 * Gives every sprite event a do-nothing default. The handlers that return a bool answer false, so
 * a sprite takes clicks, keys or the wheel only by overriding them. activeColor hands out the
 * sprite's finder color on first use. The ui namespace keeps the run-wide count of content
 * removals.
 */
#include "toolkit/uiSprite.h"

#include "toolkit/clkIDmanagement.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/uiEvent.h"

namespace qib {

void uiSprite::draw(uiEvent&, bGraphics*, bGraphics*) {}

Color uiSprite::activeColor(bool renew) {
    // A black color (RGB 0) means none was assigned yet. The first call, or any call with renew,
    // takes a fresh unique id color, and later calls return that same one.
    if (renew || CLKcolor.toRGB() == 0) CLKcolor = clkIDmanagement::clkidUnique();
    return CLKcolor;
}

bool uiSprite::mouseDown(uiEvent&) {
    return false;
}
void uiSprite::mouseEnter(uiEvent&) {}
void uiSprite::mouseDrag(uiEvent&, uiEvent&) {}
void uiSprite::mouseLeave(uiEvent&) {}
void uiSprite::mouseMove(uiEvent&) {}
void uiSprite::mouseUp(uiEvent&, uiEvent&) {}
bool uiSprite::keyDown(uiEvent&, const KeyEvent&) {
    return false;
}
void uiSprite::nextFrame(uiEvent&) {}

void uiSprite::mustRedraw(uiEvent& e, int frames) {
    if (auto canvas = e.canvas()) canvas->pleaseRedraw(frames);
}

void uiSprite::mouseUpDouble(uiEvent&, uiEvent&) {}
void uiSprite::mouseUpTriple(uiEvent&, uiEvent&) {}
void uiSprite::internalChange(uiEvent&, const Value&) {}
void uiSprite::action(uiEvent&, uiSprite*, const Value&) {}
bool uiSprite::mouseWheel(uiEvent&, double, double) {
    return false;
}
std::optional<bRect> uiSprite::getBounds() {
    return std::nullopt;
}

namespace ui {
namespace {

// Starts at zero and only grows through noteContentRemoval. It sits in an unnamed namespace, so
// only these two functions reach it.
std::uint64_t removals = 0;

}  // namespace

std::uint64_t contentRemovals() {
    return removals;
}
void noteContentRemoval() {
    ++removals;
}

}  // namespace ui
}  // namespace qib
