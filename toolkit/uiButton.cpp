/*
 * Drives the click cycle from the sprite mouse callbacks. mouseDown takes the press, and mouseDrag
 * moves the highlight with the pointer. mouseUp tells release whether the click ended over the
 * button; release then toggles and calls action, which routes doThisPlease to the responder or to
 * the world layer.
 */
#include "toolkit/uiButton.h"

#include "store/Value.h"
#include "toolkit/theCursorUTILS.h"
#include "toolkit/uiCanvas.h"

namespace qib {
namespace {

bool neverSet(const std::weak_ptr<ActionnABLE>& w) {
    const std::weak_ptr<ActionnABLE> empty;
    // True only when w shares ownership with no object, that is, it never got one; an expired
    // responder still has an owner, so it is not taken for none.
    return !w.owner_before(empty) && !empty.owner_before(w);
}

void setCursor(uiEvent& e, Cursor c) {
    if (auto canvas = e.canvas()) canvas->cursor(c);
}

}  // namespace

void uiButton::moveTo(double x, double y) {
    loc = bPoint(x, y);
}

bRect uiButton::buttonRect() const {
    return bRect(loc.x - width / 2.0, loc.y - height / 2.0, width, height);
}

void uiButton::setOver(uiEvent& e, std::int32_t over) {
    if (mOver == over) return;
    mOver = over;
    mustRedraw(e, 0);
}

void uiButton::mouseEnter(uiEvent& e) {
    if (inactif) {
        setCursor(e, theCursorUTILS::cursFleche);
        return;
    }
    setCursor(e, theCursorUTILS::cursDoigt);
    if (!normalyHidden) return;
    pressed = false;
    setOver(e, 1);
}

bool uiButton::mouseDown(uiEvent& e) {
    if (inactif) return false;
    pressed = true;
    mOver = 1;
    mustRedraw(e, 0);
    return true;
}

void uiButton::mouseDrag(uiEvent&, uiEvent& current) {
    // A still event leaves the highlight as it is.
    if (!current.still) setOver(current, isUnder(current) ? 1 : 0);
}

void uiButton::mouseUp(uiEvent&, uiEvent& current) {
    release(current, isUnder(current));
}

void uiButton::release(uiEvent& e, bool over) {
    pressed = false;
    if (over) {
        // The toggle comes before action, so the responder sees the new state.
        if (canBeToggled) state = state == 0 ? 1 : 0;
        action(e, this, Value());
    } else {
        mOver = 0;
    }
    mustRedraw(e, 0);
}

void uiButton::mouseLeave(uiEvent& e) {
    setCursor(e, theCursorUTILS::cursFleche);
    if (normalyHidden) setOver(e, 0);
}

void uiButton::action(uiEvent& e, uiSprite*, const Value&) {
    const Value command(doThisPlease);
    if (auto receiver = resp.lock()) {
        receiver->action(e, this, command);
    } else if (neverSet(resp)) {
        auto canvas = e.canvas();
        if (auto world = canvas ? canvas->theWorld() : nullptr) world->action(e, this, command);
    }
}

}  // namespace qib
