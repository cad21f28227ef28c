#pragma once
// A plain bar across the top of a document window: the tool buttons with their tips
// (select, edit text, add a note, centre on an object, browse) and the zoom levels in a
// pop-up menu. It is the window's interface layer; the page is shown below it.
#include <memory>

#include "toolkit/btnGroup.h"
#include "toolkit/menuAnchor.h"
#include "toolkit/rollOverDisplay.h"
#include "toolkit/uiLayer.h"

namespace qib {

class vakToolBar : public uiLayer, public ActionnABLE {
  public:
    static constexpr std::int32_t kHeight = 40;
    // The tokens of the generic tools; the page kinds bring their own sets.
    static constexpr std::string_view kTools = "SELECT TEXT ! note+ !";

    // The bar with a button for each generic tool that is registered.
    static std::shared_ptr<vakToolBar> create();

    std::shared_ptr<btnGroup> group;
    std::shared_ptr<rollOverDisplay> tips;
    menuAnchorPtr zoomMenu;
    std::shared_ptr<btnPopMenu> zoomButton;

    void drawBackground(uiEvent& e, bGraphics* view, bGraphics* finder, bool flag) override;
    void drawOverlay(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    // Clicks on the band between the buttons end there, not on the page below.
    bool mouseDown(uiEvent&) override { return true; }
    // A zoom level chosen in the menu.
    void action(uiEvent& e, uiSprite* source, const Value& value) override;

  private:
    void makeZoomMenu();
};

}  // namespace qib
