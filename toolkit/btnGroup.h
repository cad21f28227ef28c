#pragma once
// A bar of buttons laid out in rows from left to right, placed as a whole inside an
// area (left, centred or right; top, centred or bottom) and drawn with its own offset.
//
// A bar may keep a leading part in place while the rest changes (the window's own
// buttons, then those of the page shown): fixedPartHere marks the end of that part,
// fixedPartAdd replaces whatever follows it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/bGContext.h"
#include "graphics/bGraphics.h"
#include "toolkit/btnTool.h"
#include "toolkit/uiList.h"

namespace qib {

class uiField;

class btnGroup : public uiList {
  public:
    // alignX, alignY: 1 left/top, 2 centred, 3 right/bottom.
    btnGroup(std::int32_t marginX, std::int32_t marginY, std::int32_t alignmentX,
             std::int32_t alignmentY);

    std::int32_t renduX = 0;
    std::int32_t renduY = 0;
    std::int32_t margeX = 0;
    std::int32_t margeY = 0;
    std::int32_t biggestHeight = 0;
    std::int32_t biggestWidth = 0;
    std::int32_t alignX = 1;
    std::int32_t alignY = 1;
    std::int32_t outMargeX = 0;
    std::int32_t outMargeY = 0;
    std::shared_ptr<bGContext> ctxDraw = std::make_shared<bGContext>();
    bGraphics BGF;
    bGraphics BGV;
    std::int32_t fixedPartX = 0;
    std::int32_t fixedPartTot = 0;
    bool dontShowAtAll = false;
    // The area the group is placed in; the drawing surface's size when none.
    std::optional<bPoint> area;

    // Puts the button's top-left at the pen and moves the pen past it.
    void addButton(const uiButtonPtr& button, bool addToList);
    // Puts the field's frame at the pen, below the room its label takes, and moves the
    // pen past it.
    void addField(const std::shared_ptr<uiField>& field);
    // A tool button added to the bar.
    std::shared_ptr<btnTool> createButton(std::weak_ptr<ActionnABLE> responder,
                                          const std::string& kind, const std::string& iconName,
                                          Toggling toggling,
                                          std::shared_ptr<rollOverDisplay> display,
                                          std::string tip);
    void addSpace(std::int32_t n);
    void newLine(std::int32_t h);
    void setMarges(std::int32_t x, std::int32_t y);
    std::int32_t width() const { return biggestWidth; }
    std::int32_t height() const { return renduY + biggestHeight - margeY; }
    // The drawing offset that places the group in an area of that size.
    void prepareCtx(std::int32_t areaWidth, std::int32_t areaHeight);

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    // The offset for the surface, and the group's facades bound to it.
    void drawPrepare(bGraphics& view, bGraphics* finder);
    virtual void drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder);

    // What is in the bar now stays: later fixedPartAdd calls replace what follows.
    void fixedPartHere();
    // Replaces what follows the fixed part by the list, a space of n before it; an
    // empty place (none) in the list is a space of n too.
    void fixedPartAdd(const std::vector<uiButtonPtr>& list, std::int32_t n);
    // Removes what follows the fixed part and puts the pen back at its end.
    void fixedPartClean();

  private:
    struct Pen {
        std::int32_t x = 0, y = 0, rowHeight = 0, widest = 0;
    };
    Pen pen() const { return {renduX, renduY, biggestHeight, biggestWidth}; }
    // Moves the pen past a member of that size.
    void place(std::int32_t w, std::int32_t h);
    static std::int32_t aligned(std::int32_t alignment, std::int32_t areaSize,
                                std::int32_t outMargin, std::int32_t size);

    Pen fixedPen_;
    // The surface's context combined with ctxDraw, made once.
    std::shared_ptr<bGContext> drawCtx_ = std::make_shared<bGContext>();
};

using btnGroupPtr = std::shared_ptr<btnGroup>;

}  // namespace qib
