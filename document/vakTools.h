#pragma once
// The tools that work on pages: select (with the rectangle selection and dragging),
// text editing, panning, zooming, centring and adding notes, and the tool set that
// registers them in their fixed places.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "graphics/bPoint.h"
#include "graphics/bRect.h"
#include "toolkit/btnGroup.h"
#include "toolkit/btnTool.h"
#include "toolkit/uiTool.h"

namespace qib {

class vakObject;
class vakView;

class toolSelect : public uiTool {
  public:
    void mouseEnter(uiEvent& e) override;
    bool mouseDown(uiEvent& e) override;
    void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) override;
    bool keyDown(uiEvent&, const KeyEvent&) override { return false; }
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    // The rectangle being dragged out, in page units (none outside a rectangle drag).
    std::optional<bRect> selectionRect() const;

  private:
    bool pressOnNothing(uiEvent& e);
    bool pressOnObject(uiEvent& e, const std::shared_ptr<vakObject>& object);
    void dragRectangle(uiEvent& e, const uiEvent& current);
    void dragObjects(uiEvent& e, const uiEvent& current);

    bPoint xy, xy2;
    bool onNothing = false;
    bool addSelect = false;
    std::weak_ptr<vakView> curView;
    bRect selRect;
    bool dragOnce = false;
    std::shared_ptr<vakObject> pickObj;
    double startx = 0, starty = 0;
};

class toolTextedit : public uiSprite {
  public:
    void mouseEnter(uiEvent& e) override;
    bool mouseDown(uiEvent& e) override;
    void mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) override;
};

class toolPan : public uiSprite {
  public:
    void mouseEnter(uiEvent& e) override;
    bool mouseDown(uiEvent& e) override;
    void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;

  private:
    std::weak_ptr<vakView> curView;
    std::int32_t ox = 0, oy = 0;
    bool justStarting = false;
};

class toolZoom : public uiSprite {
  public:
    static constexpr double kStep = 0.125;
    static constexpr double kMin = 0.5;
    static constexpr double kMax = 2.0;

    void mouseEnter(uiEvent& e) override;
    bool mouseDown(uiEvent& e) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;

  private:
    bool zoomOUT = false;
    std::weak_ptr<vakView> curView;
};

class toolCenter : public uiSprite {
  public:
    void mouseEnter(uiEvent& e) override;
    bool mouseDown(uiEvent& e) override;
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;

  private:
    std::weak_ptr<vakView> curView;
};

class toolNotetaker : public uiSprite {
  public:
    void mouseEnter(uiEvent& e) override;
    bool mouseDown(uiEvent& e) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
};

namespace vakToolUtils {

extern uiSpritePtr theToolNULL;
extern uiSpritePtr theToolCentering;
extern uiSpritePtr theToolNotetaking;

// Makes and registers the tools in their places, once.
void initTheTools();

// The user's choice of the tool of that registry index (a tool button's): the page
// shown is told, so that choosing the select tool closes the open editor.
void chooseTool(uiEvent& e, std::int32_t toolIndex);

// The responder of every tool button.
class delegateToolChanger : public ActionnABLE {
  public:
    void action(uiEvent& e, uiSprite* source, const Value& value) override;
};
const std::shared_ptr<delegateToolChanger>& delegateChanger();

// A tool button for a registered tool; none for a tool that is not registered.
std::shared_ptr<btnTool> newBtnForTool(const std::string& picture, const uiSpritePtr& tool,
                                       std::shared_ptr<rollOverDisplay> display, std::string tip);

}  // namespace vakToolUtils

namespace globDVLC {

// Appends the entry of one tool-bar token ("SELECT", "TEXT", "note+", "!", "SPACE" …)
// to a bar. Tokens of tools that are not registered, and unknown tokens, add nothing.
void createSharedButton(btnGroup& bar, std::string_view token,
                        const std::shared_ptr<rollOverDisplay>& display);
// A bar's whole set: tokens separated by blanks.
void createSharedButtons(btnGroup& bar, std::string_view tokens,
                         const std::shared_ptr<rollOverDisplay>& display);

}  // namespace globDVLC
}  // namespace qib
