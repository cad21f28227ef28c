#pragma once
// The generic tools and the hand-over sprite. A tool is a sprite that receives the
// mouse events of a page that no object claims.
#include <memory>

#include "toolkit/uiSprite.h"

namespace qib {

// The inert tool: shows the pointing finger and refuses presses (the null tool, and
// the places of tools this build does not have).
class toolClick : public uiSprite {
  public:
    void mouseEnter(uiEvent& e) override;
    bool mouseDown(uiEvent& e) override;
};

// Passes presses to the sprite under the pointer, and the rest of the click with them.
class uiTool : public uiSprite {
  public:
    bool mouseDown(uiEvent& e) override;
    void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUpTriple(uiEvent& clickEvent, uiEvent& currentEvent) override;
};

// A part of an object that acts like the object under a given tool (the header of a
// note hands its clicks to the select tool, so that it drags the note).
class btnHandOverToTool : public uiSprite {
  public:
    btnHandOverToTool(std::weak_ptr<uiSprite> resp, std::weak_ptr<uiSprite> tool)
        : resp_(std::move(resp)), tool_(std::move(tool)) {}

    bool mouseDown(uiEvent& e) override;
    void mouseEnter(uiEvent& e) override;
    uiSpritePtr resp() const { return resp_.lock(); }

  private:
    std::weak_ptr<uiSprite> resp_;
    std::weak_ptr<uiSprite> tool_;
};

}  // namespace qib
