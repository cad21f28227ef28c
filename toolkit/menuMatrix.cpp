/*
 * Grids that lay equal cells out in rows, scroll them, and report presses to an owner. The cell
 * count comes from the owner when it draws the cells, else from the sprites held, and recalcWorld
 * derives the content size and the scroll limits from it, then clamps the position again. Each
 * drawing keeps the view's context, which locateMouse then uses to turn the pointer into a cell
 * index. Draw must therefore precede pointer handling. Press, drag and release move the selection,
 * and the scroll bars drive the grid through the scrollABLE methods.
 */
#include "toolkit/menuMatrix.h"

#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "graphics/bGraphics.h"
#include "store/Value.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiCanvas.h"

namespace qib {

namespace {

// Hue arrives in degrees and is passed on as a fraction of a turn.
Color hsb(double hueDegrees, double saturation, double brightness) {
    return fromHSB({hueDegrees / 360.0, saturation, brightness});
}

// Floors before converting, so negative quotients round down (−0.5 gives −1) rather than toward
// zero.
std::int32_t floorInt(double v) {
    return saturatingInt32(std::floor(v));
}

}  // namespace

// nbCols keeps columns − 1 with at least one column, so 0 or negative columns give a single
// column.
menuMatrix::menuMatrix(std::weak_ptr<ActionnABLE> owner, std::int32_t viewWidth,
                       std::int32_t viewHeight, std::int32_t columns, std::int32_t cellWidth,
                       std::int32_t cellHeight, std::int32_t cellInset, std::int32_t gap)
    : nbCols(std::max(1, columns) - 1), resp(std::move(owner)), inset(cellInset), interGrid(gap) {
    setHue(kDefaultHue);
    resize(viewWidth, viewHeight, cellWidth, cellHeight);
}

std::shared_ptr<pseudoListable> menuMatrix::boss() const {
    // Owner-drawn only when the flag is set and the responder is a pseudoListable; otherwise the
    // grid draws its own sprites.
    return theBossDrawEverything ? std::dynamic_pointer_cast<pseudoListable>(resp.lock()) : nullptr;
}

void menuMatrix::prepare(const uiList& list, std::int32_t selection) {
    removeAll();
    // The list replaces the current cells.
    for (const auto& sprite : list.spList) addBlindly(sprite);
    prepare(selection);
}

void menuMatrix::prepare(std::int32_t selection) {
    // oldSel matches it, so a drag or release off the cells falls back to this selection.
    selected = oldSel = selection;
    recalcWorld();
    checkScrollNeeded();
}

void menuMatrix::resize(std::int32_t viewWidth, std::int32_t viewHeight, std::int32_t cellWidth,
                        std::int32_t cellHeight) {
    viewPort.becomes(std::max(0, viewWidth), std::max(0, viewHeight));
    // Cells are at least 1 pixel, so the per-cell step in locateMouse and drawCells is non-zero
    // when there is no gap.
    cellPort.becomes(std::max(1, cellWidth), std::max(1, cellHeight));
    recalcWorld();
    placeBounds();
}

void menuMatrix::moveTo(double x, double y) {
    viewRect.setX(x);
    viewRect.setY(y);
    placeBounds();
}

void menuMatrix::placeBounds() {
    viewRect.becomes(viewRect.x(), viewRect.y(), viewPort.x, viewPort.y);
    // The vertical bar sits to the right of the view and the horizontal one below it, so bounds
    // grow by the width of each bar that exists.
    const double right = scrollers[1] ? scrolSize : 0;
    const double below = scrollers[0] ? scrolSize : 0;
    bounds.becomes(viewRect.x(), viewRect.y(), viewPort.x + right, viewPort.y + below);
    moveScrollers();
}

void menuMatrix::setHue(double hue) {
    // Index 0 is the border, 1 the selection highlight, 2 the background, 3 the border while
    // inEdition.
    colors = {hsb(hue, 0.2, 0.5), hsb(hue, 0.2, 0.8), hsb(hue, 0.03, 0.95), hsb(hue, 0.2, 0.2)};
    for (const auto& bar : scrollers)
        if (bar) bar->setColors({colors[3], colors[0], colors[1], colors[3]});
}

void menuMatrix::activate(bool on) {
    inactif = !on;
}

std::int32_t menuMatrix::cellCount() {
    // The owner gives the last index; anything below −1 counts as empty, so last 9 gives 10 cells
    // and −1 gives none.
    if (auto owner = boss()) return std::max(-1, owner->totalItems(*this)) + 1;
    return static_cast<std::int32_t>(count());
}

void menuMatrix::recalcWorld() {
    const std::int32_t cells = cellCount();
    const std::int32_t columns = nbCols + 1;
    // Rounds up: 10 cells in 3 columns make 4 rows.
    const std::int32_t rows = (cells + columns - 1) / columns;
    const auto extent = [&](std::int32_t n, double cell) {
        // With inset 2, cells of 40 and gap 4, three cells span 4 + 120 + 8 = 132; no cells span
        // 0.
        return n <= 0 ? 0.0 : 2.0 * inset + n * cell + (n - 1) * interGrid;
    };
    // A single short row is only as wide as the cells it holds.
    worldPort.becomes(extent(std::min(cells, columns), cellPort.x), extent(rows, cellPort.y));
    // A 100-wide view over 132 of content gives a limit of −32; content that fits gives 0, so it
    // cannot scroll.
    scrollMax.becomes(std::min(0.0, viewPort.x - worldPort.x),
                      std::min(0.0, viewPort.y - worldPort.y));
    // Re-clamps the current position, which may lie past the new limits after the content shrank.
    scrollTo(scroll.x, scroll.y);
}

std::int32_t menuMatrix::width() const {
    return saturatingInt32(bounds.w());
}

std::int32_t menuMatrix::height() const {
    return saturatingInt32(bounds.h());
}

bRect menuMatrix::cellRect(std::int32_t index) const {
    // Cells fill row by row: with 3 columns, index 7 is column 1 of row 2.
    const std::int32_t column = index % (nbCols + 1);
    const std::int32_t row = index / (nbCols + 1);
    return bRect(inset + column * (cellPort.x + interGrid), inset + row * (cellPort.y + interGrid),
                 cellPort.x, cellPort.y);
}

std::int32_t menuMatrix::locateMouse(const uiEvent& e) const {
    // Subtracting the negative scroll adds back the hidden part, giving content coordinates
    // measured from the first cell.
    const double x = e.mousex - keepCtx.sx - viewRect.x() - inset - scroll.x;
    const double y = e.mousey - keepCtx.sy - viewRect.y() - inset - scroll.y;
    // A point in the gap after a cell maps to that cell, since the division uses the cell plus the
    // gap.
    if (x < 0 || y < 0) return -1;
    const std::int32_t column = floorInt(x / (cellPort.x + interGrid));
    const std::int32_t row = floorInt(y / (cellPort.y + interGrid));
    if (column > nbCols) return -1;
    // Computed in 64 bits so a large row cannot overflow before the comparison with the count.
    const std::int64_t index = column + static_cast<std::int64_t>(row) * (nbCols + 1);
    const auto cells = const_cast<menuMatrix*>(this)->cellCount();
    return index < cells ? static_cast<std::int32_t>(index) : -1;
}

bool menuMatrix::scrollTo(double x, double y) {
    const bPoint before = scroll;
    scroll.becomes(std::clamp(std::round(x), scrollMax.x, 0.0),
                   std::clamp(std::round(y), scrollMax.y, 0.0));
    return scroll.x != before.x || scroll.y != before.y;
}

bool menuMatrix::scrollBy(double dx, double dy) {
    return scrollTo(scroll.x + dx, scroll.y + dy);
}

bool menuMatrix::checkScrollNeeded() {
    if (selected < 0) return false;
    const auto cell = cellRect(selected);
    // Content that fits stays at 0; a cell starting before the visible part is aligned to the
    // view's start, one ending past it to the view's end. With a view of 100 and a cell at 150
    // spanning 40, the offset becomes −(190 − 100) = −90.
    const auto bring = [](double position, double start, double span, double view, double content) {
        if (content <= view) return 0.0;
        if (start < -position) return -start;
        if (start + span > -position + view) return -(start + span - view);
        return position;
    };
    return scrollTo(bring(scroll.x, cell.x(), cell.w(), viewPort.x, worldPort.x),
                    bring(scroll.y, cell.y(), cell.h(), viewPort.y, worldPort.y));
}

void menuMatrix::construScrollers() {
    auto self = std::dynamic_pointer_cast<scrollABLE>(shared_from_this());
    for (int axis = 0; axis < 2; ++axis) {
        // Axis 0 is the horizontal bar, axis 1 the vertical.
        auto bar = std::make_shared<uiScroller>(self, scrolSize, scrolSize, axis);
        bar->hideWhenFull = true;
        scrollers[static_cast<std::size_t>(axis)] = bar;
    }
    // Re-applies the current hue so the new bars get the matching colours.
    setHue(toHSB(colors[1]).hue * 360);
    placeBounds();
}

void menuMatrix::moveScrollers() {
    if (scrollers[0])
        scrollers[0]->setBounds(viewRect.x(), viewRect.y() + viewPort.y, viewPort.x, scrolSize);
    if (scrollers[1])
        scrollers[1]->setBounds(viewRect.x() + viewPort.x, viewRect.y(), scrolSize, viewPort.y);
}

// ---- Drawing ----

void menuMatrix::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    if (!view) return;
    // Kept for locateMouse, which reads the context's offsets.
    keepCtx = view->Context();
    // Counts from an owner may have changed since the last drawing.
    recalcWorld();
    // The whole view takes the grid's identity in the finder; an inactive grid paints no identity
    // and takes no clicks.
    if (finder && !inactif) {
        finder->setFindColor(shared_from_this());
        finder->fillRect(viewRect);
    }
    drawBackground(*view);
    if (auto* surface = view->graphics()) {
        // The clip stops partly visible cells from spilling past the view.
        surface->setClip(view->pixX(viewRect.x()), view->pixY(viewRect.y()),
                         view->pixLength(viewRect.w()), view->pixLength(viewRect.h()));
        drawCells(e, *view, inactif ? nullptr : finder);
        surface->removeClip();
    }
    drawBorder(*view);
    drawInfo(*view);
    if (inactif) {
        inactiveVeil.draw(*view, bounds);
    }
    for (const auto& bar : scrollers)
        if (bar) bar->draw(e, view, inactif ? nullptr : finder);
}

void menuMatrix::drawCells(uiEvent& e, bGraphics& view, bGraphics* finder) {
    const std::int32_t cells = cellCount();
    if (cells <= 0) return;
    const double rowStep = cellPort.y + interGrid;
    const std::int32_t columns = nbCols + 1;
    // Scrolled up 130 with inset 2 and rows of 44, the first visible row is floor(128 / 44) = 2;
    // with a 100-high view the last is floor(228 / 44) = 5.
    const std::int32_t firstRow = std::max(0, floorInt((-scroll.y - inset) / rowStep));
    const std::int32_t lastRow = floorInt((-scroll.y - inset + viewPort.y) / rowStep);
    const auto owner = boss();
    const std::int32_t last = cells - 1;
    if (owner) owner->drawPrepare(*this, last, e, view);
    // Stops at the last cell or at the end of the last visible row, whichever comes first.
    for (std::int64_t index = static_cast<std::int64_t>(firstRow) * columns;
         index <= last && index < (static_cast<std::int64_t>(lastRow) + 1) * columns; ++index)
        drawCell(e, static_cast<std::int32_t>(index), last, view, finder, owner);
}

void menuMatrix::drawCell(uiEvent& e, std::int32_t index, std::int32_t last, bGraphics& view,
                          bGraphics* finder, const std::shared_ptr<pseudoListable>& owner) {
    auto cell = cellRect(index);
    // Content coordinates become view coordinates.
    cell.moveXY(viewRect.x() + scroll.x, viewRect.y() + scroll.y);
    if (index == selected) {
        if (owner) {
            owner->drawHilited(e, cell.x(), cell.y(), view);
        } else {
            view.setForeColor(colors[1]);
            view.fillRect(cell, menuLook ? 0 : 4);
        }
    }
    if (owner) {
        // The owner gets the finder only when it says it paints into it.
        const bool ownFinder = finder && owner->willUseTheFinder(this);
        owner->drawItem(*this, index, last, cell.x(), cell.y(), e, view,
                        ownFinder ? finder : nullptr);
        return;
    }
    // A cell's sprite draws in a context placed on the cell; the grid takes the clicks.
    auto& sprite = getBlindly(static_cast<std::size_t>(index));
    auto placed = std::make_shared<bGContext>(view.pixX(cell.x()), view.pixY(cell.y()), view.z());
    if (scaleCellContent) {
        // Scales to fit both sides and keeps the proportions: an 80 × 40 sprite in a 40 × 40 cell
        // is drawn at half size. Sprites without a size are not scaled.
        if (auto box = sprite->getBounds(); box && box->w() > 0 && box->h() > 0)
            placed->z *= std::min(cell.w() / box->w(), cell.h() / box->h());
    }
    bGraphics inCell(view, placed);
    sprite->draw(e, &inCell, nullptr);
}

void menuMatrix::drawBackground(bGraphics& view) {
    view.setForeColor(colors[2]);
    view.fillRect(viewRect);
}

void menuMatrix::drawBorder(bGraphics& view) {
    view.setForeColor(inEdition ? colors[3] : colors[0]);
    view.drawRect(viewRect);
}

void menuMatrix::drawInfo(bGraphics& view) {
    // Drawn 4 pixels past the right edge, outside the grid.
    if (infopic) view.drawPicture(infopic.get(), bounds.x() + bounds.w() + 4, bounds.y());
}

// ---- Pointer ----

void menuMatrix::tellOwner(uiEvent& e, const char* what) {
    if (auto owner = resp.lock()) owner->action(e, this, Value(std::string(what)));
}

void menuMatrix::changeSelection(uiEvent& e, std::int32_t cell) {
    if (cell == selected) return;
    selected = cell;
    mustRedraw(e, 0);
}

bool menuMatrix::mouseDown(uiEvent& e) {
    if (inactif) return false;
    oldSel = selected;
    // A press off the cells leaves no selection; an owner-drawn grid leaves the redraw to its
    // owner.
    selected = locateMouse(e);
    if (boss())
        tellOwner(e, "mDown");
    else if (selected != oldSel)
        mustRedraw(e, 0);
    return true;
}

void menuMatrix::mouseDrag(uiEvent&, uiEvent& currentEvent) {
    if (inactif || currentEvent.still) return;
    const auto cell = locateMouse(currentEvent);
    // Leaving the cells shows the selection from before the press again.
    changeSelection(currentEvent, cell >= 0 ? cell : oldSel);
}

void menuMatrix::mouseUp(uiEvent&, uiEvent& currentEvent) {
    if (inactif) return;
    const auto cell = locateMouse(currentEvent);
    // A release off the cells keeps the earlier selection. The owner hears "MATRIX" either way,
    // after the scroll into view.
    selected = cell >= 0 ? cell : oldSel;
    checkScrollNeeded();
    mustRedraw(currentEvent, 0);
    tellOwner(currentEvent, "MATRIX");
}

bool menuMatrix::mouseWheel(uiEvent& e, double dx, double dy) {
    if (inactif) return false;
    // The wheel is taken while the grid is active even when nothing moves; the redraw happens only
    // on movement.
    if (scrollBy(-kWheelStep * dx, -kWheelStep * dy)) mustRedraw(e, 0);
    return true;
}

// ---- scrollABLE ----

void menuMatrix::getScrollData(scrollMetrics& metrics, int axis) {
    recalcWorld();
    const bool h = axis == 0;
    // Offsets are negative, so the position is reported as its positive distance from the start.
    metrics.worldChanged(0, h ? worldPort.x : worldPort.y, -(h ? scroll.x : scroll.y),
                         h ? viewPort.x : viewPort.y);
}

void menuMatrix::scrollDirectThumb(uiEvent& e, double position, int axis) {
    // The bar's positive position becomes a negative offset.
    const bool changed = axis == 0 ? scrollTo(-position, scroll.y) : scrollTo(scroll.x, -position);
    if (changed) mustRedraw(e, 0);
}

void menuMatrix::scrollDeltaLine(uiEvent& e, scrollMetrics&, double lines, int axis) {
    // One line is one cell and its gap.
    const double step = axis == 0 ? cellPort.x + interGrid : cellPort.y + interGrid;
    if (axis == 0 ? scrollBy(-lines * step, 0) : scrollBy(0, -lines * step)) mustRedraw(e, 0);
}

void menuMatrix::scrollDeltaPage(uiEvent& e, scrollMetrics&, double pages, int axis) {
    if (axis == 0 ? scrollBy(-pages * viewPort.x, 0) : scrollBy(0, -pages * viewPort.y))
        mustRedraw(e, 0);
}

// ---- resultListBox ----

resultListBox::resultListBox(std::weak_ptr<ActionnABLE> owner, std::int32_t width,
                             std::int32_t height, std::int32_t cellHeight, std::int32_t arrowHeight,
                             const std::string& separatorPicture,
                             const std::string& backgroundPicture, bool aboveToo, bool littleBorder)
    : menuMatrix(std::move(owner), width - 16, height, 1, width - 16, cellHeight, 0, 0),
      bgCol(hsb(102, 0.29, 0.93)),
      auDessusAussi(aboveToo),
      scrollArrowHeight(arrowHeight),
      littleBorderPlease(littleBorder) {
    // The base gets a view and cell 16 pixels narrower, one column, no inset or gap; pictures load
    // only when named.
    if (!separatorPicture.empty()) separLine = uiBitmapLibrary::getAppBmpPicture(separatorPicture);
    if (!backgroundPicture.empty()) bgImage = uiBitmapLibrary::getAppBmpPicture(backgroundPicture);
    menuLook = false;
}

void resultListBox::construScrollersOfList() {
    auto self = std::dynamic_pointer_cast<scrollABLE>(shared_from_this());
    // Only a vertical bar, with the arrow height as both of its sizes.
    auto bar = std::make_shared<uiScroller>(self, scrollArrowHeight, scrollArrowHeight, 1);
    bar->hideWhenFull = true;
    // Four pixels spread evenly along the first row: 10 wide gives x = 0, 3, 6 and 9; the mask
    // drops the top byte.
    if (separLine && separLine->width() >= 4) {
        // The separator's pixels, left to right, colour the bar.
        std::array<Color, 4> four;
        for (int i = 0; i < 4; ++i)
            four[static_cast<std::size_t>(i)] =
                Color::fromRGB(separLine->pixel(i * (separLine->width() - 1) / 3, 0) & 0xFFFFFF);
        bar->setColors(four);
    }
    // No horizontal bar, so bounds grow only by the right-hand strip.
    scrollers[0].reset();
    scrollers[1] = bar;
    placeBounds();
}

void resultListBox::resize(std::int32_t w, std::int32_t h) {
    // The bar's width comes off both the view and the cell; the cell height stays.
    menuMatrix::resize(w - scrolSize, h, w - scrolSize, static_cast<std::int32_t>(cellPort.y));
}

void resultListBox::drawBackground(bGraphics& view) {
    if (bgImage) {
        // The picture is stretched over the view.
        view.drawPicture(bgImage.get(), viewRect.x(), viewRect.y(), viewRect.w(), viewRect.h());
        return;
    }
    view.setForeColor(bgCol);
    view.fillRect(viewRect);
}

}  // namespace qib
