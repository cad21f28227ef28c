#pragma once
// Grids of equal cells with their own scrolling, for choices that do not fit a menu
// (template lists, search results, colour grids). A grid shows its own sprites, one per
// cell, or cells its owner draws (pseudoListable). Only the visible cells are drawn,
// so a long list costs what a short one does. The owner hears "mDown" at the press of
// an owner-drawn grid and "MATRIX" at every release, and reads `selected`.
//
// Scroll offsets are negative or 0: the content moves left and up, never past its ends
// (scrollMax = min(0, view − content) on each axis).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/Color.h"
#include "graphics/bGContext.h"
#include "graphics/bVeil.h"
#include "platform/Picture.h"
#include "toolkit/uiInterfaces.h"
#include "toolkit/uiList.h"
#include "toolkit/uiScroller.h"

namespace qib {

class menuMatrix;

// A grid whose cells its owner draws.
class pseudoListable {
  public:
    virtual ~pseudoListable() = default;
    // The last cell index, −1 for none.
    virtual std::int32_t totalItems(menuMatrix& grid) = 0;
    virtual void drawPrepare(menuMatrix& grid, std::int32_t last, uiEvent& e, bGraphics& view) = 0;
    // One cell with its top-left at (x, y).
    virtual void drawItem(menuMatrix& grid, std::int32_t index, std::int32_t last, double x,
                          double y, uiEvent& e, bGraphics& view, bGraphics* finder) = 0;
    virtual void drawHilited(uiEvent& e, double x, double y, bGraphics& view) = 0;
    // Whether the owner paints the cells into the finder itself.
    virtual bool willUseTheFinder(uiSprite* sprite) {
        (void)sprite;
        return false;
    }
};

class menuMatrix : public uiList, public scrollABLE {
  public:
    static constexpr double kWheelStep = 4;
    static constexpr double kDefaultHue = 210;

    // columns: how many; inset: the cells' offset inside the view; gap: between cells.
    menuMatrix(std::weak_ptr<ActionnABLE> owner, std::int32_t viewWidth, std::int32_t viewHeight,
               std::int32_t columns, std::int32_t cellWidth, std::int32_t cellHeight,
               std::int32_t inset, std::int32_t gap);

    bPoint cellPort;
    bPoint viewPort;
    bPoint worldPort;
    bPoint scrollMax;
    std::int32_t nbCols = 0;  // columns − 1
    std::int32_t selected = -1;
    std::int32_t oldSel = -1;
    std::weak_ptr<ActionnABLE> resp;
    std::int32_t inset = 0;
    std::int32_t interGrid = 0;
    bGContext keepCtx;
    // The scroll position: the view's offsets.
    bPoint scroll;
    std::array<Color, 4> colors{};
    bool inEdition = false;
    bRect viewRect;
    bRect bounds;
    std::array<std::shared_ptr<uiScroller>, 2> scrollers;
    bool menuLook = true;
    bVeil inactiveVeil{Color::fromRGB(0xF0F0F0), 70};
    bool inactif = false;
    bool theBossDrawEverything = false;
    std::int32_t scrolSize = 16;
    std::shared_ptr<Picture> infopic;
    bool scaleCellContent = false;

    // Adds the list's sprites as cells and selects.
    void prepare(const uiList& list, std::int32_t selection);
    void prepare(std::int32_t selection);
    void resize(std::int32_t viewWidth, std::int32_t viewHeight, std::int32_t cellWidth,
                std::int32_t cellHeight);
    void moveTo(double x, double y);
    // Colours from a hue in degrees; the scroll bars get matching ones.
    void setHue(double hue);
    void activate(bool on);
    // The cell under the pointer, −1 for none.
    std::int32_t locateMouse(const uiEvent& e) const;
    bool scrollBy(double dx, double dy);
    bool scrollTo(double x, double y);
    // Brings the chosen cell into view; answers whether it scrolled.
    bool checkScrollNeeded();
    void construScrollers();
    void moveScrollers();
    std::int32_t cellCount();
    std::int32_t width() const;
    std::int32_t height() const;
    // The cell's rectangle in content coordinates (inset included).
    bRect cellRect(std::int32_t index) const;
    // After the content changed: the size follows the cells, the position stays valid.
    void recalcWorld();

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    virtual void drawBackground(bGraphics& view);
    virtual void drawBorder(bGraphics& view);
    virtual void drawInfo(bGraphics& view);
    bool mouseDown(uiEvent& e) override;
    void mouseDrag(uiEvent& clickEvent, uiEvent& currentEvent) override;
    void mouseUp(uiEvent& clickEvent, uiEvent& currentEvent) override;
    bool mouseWheel(uiEvent& e, double dx, double dy) override;
    std::optional<bRect> getBounds() override { return bounds; }

    // scrollABLE: the content's size, the visible size and the position.
    void getScrollData(scrollMetrics& metrics, int axis) override;
    void scrollDirectThumb(uiEvent& e, double position, int axis) override;
    void scrollDeltaLine(uiEvent& e, scrollMetrics& metrics, double lines, int axis) override;
    void scrollDeltaPage(uiEvent& e, scrollMetrics& metrics, double pages, int axis) override;

  protected:
    void placeBounds();
    void tellOwner(uiEvent& e, const char* what);

  private:
    void drawCells(uiEvent& e, bGraphics& view, bGraphics* finder);
    void drawCell(uiEvent& e, std::int32_t index, std::int32_t last, bGraphics& view,
                  bGraphics* finder, const std::shared_ptr<pseudoListable>& boss);
    std::shared_ptr<pseudoListable> boss() const;
    void changeSelection(uiEvent& e, std::int32_t cell);
};

// A one-column list with a vertical scroll bar and an optional background picture: the
// template lists and the search results. The separator picture's pixels colour the bar.
class resultListBox : public menuMatrix {
  public:
    resultListBox(std::weak_ptr<ActionnABLE> owner, std::int32_t width, std::int32_t height,
                  std::int32_t cellHeight, std::int32_t scrollArrowHeight,
                  const std::string& separatorPicture, const std::string& backgroundPicture,
                  bool aboveToo, bool littleBorder);

    std::shared_ptr<Picture> bgImage;
    std::shared_ptr<Picture> separLine;
    Color bgCol;
    bool auDessusAussi = false;
    std::int32_t scrollArrowHeight = 16;
    bool littleBorderPlease = false;
    bool keepOldMenuMatrixLook = false;

    void drawBackground(bGraphics& view) override;
    void resize(std::int32_t w, std::int32_t h);
    void construScrollersOfList();
    std::int32_t listWidth() const { return static_cast<std::int32_t>(viewPort.x) + scrolSize; }
};

}  // namespace qib
