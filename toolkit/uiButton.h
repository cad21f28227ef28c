#pragma once
// The click cycle every button shares: the press is taken, the highlight follows the
// pointer while the button is held, and only a release over the button acts. A button
// that can be toggled flips its state at each click. The action goes to the button's
// responder, or, for a button without one, to the page shown (the canvas's world
// layer), which recognises its own buttons by their command texts.
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/bPoint.h"
#include "graphics/bRect.h"
#include "toolkit/uiEvent.h"
#include "toolkit/uiInterfaces.h"
#include "toolkit/uiSprite.h"

namespace qib {

class uiButton : public uiSprite {
  public:
    uiButton() = default;
    explicit uiButton(std::weak_ptr<ActionnABLE> responder) : resp(std::move(responder)) {}

    bool canBeToggled = false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool inactif = false;
    // 1 while the pointer is over the pressed button, or over a normally hidden one.
    std::int32_t mOver = 0;
    // Shows its background only while the pointer is over it, while pressed, or in state 1.
    bool normalyHidden = false;
    bool pressed = false;
    std::weak_ptr<ActionnABLE> resp;
    std::int32_t state = 0;
    bPoint loc;  // the centre
    std::string doThisPlease;

    // Places the centre.
    virtual void moveTo(double x, double y);
    // The rectangle of width x height around the centre.
    bRect buttonRect() const;

    void mouseEnter(uiEvent& e) override;
    bool mouseDown(uiEvent& e) override;
    void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseLeave(uiEvent& e) override;
    // Sends (e, this button, doThisPlease) to the responder, or to the world layer when
    // the button was made without one. A responder that is gone gets nothing.
    void action(uiEvent& e, uiSprite* source, const Value& value) override;

  protected:
    // The second half of the click: `over` tells whether it counts as released over
    // the button.
    void release(uiEvent& e, bool over);
    bool isUnder(const uiEvent& e) const { return e.sp.get() == this; }
    void setOver(uiEvent& e, std::int32_t over);
};

using uiButtonPtr = std::shared_ptr<uiButton>;

}  // namespace qib
