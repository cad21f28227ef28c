#pragma once
// A plain bar of tool buttons across the top of a document window, with their tips:
// select, edit text, add a note, centre on an object, browse. It is the window's
// interface layer; the page is shown below it.
#include <memory>

#include "toolkit/btnGroup.h"
#include "toolkit/rollOverDisplay.h"
#include "toolkit/uiLayer.h"

namespace qib {

class vakToolBar : public uiLayer {
  public:
    static constexpr std::int32_t kHeight = 40;

    // The bar with a button for each generic tool that is registered.
    static std::shared_ptr<vakToolBar> create();

    std::shared_ptr<btnGroup> group;
    std::shared_ptr<rollOverDisplay> tips;

    void drawBackground(uiEvent& e, bGraphics* view, bGraphics* finder, bool flag) override;
    // Clicks on the band between the buttons end there, not on the page below.
    bool mouseDown(uiEvent&) override { return true; }
};

}  // namespace qib
