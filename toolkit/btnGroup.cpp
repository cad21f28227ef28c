/*
 * Lays members out with a pen (renduX, renduY) that moves right past each member plus margeX, and
 * down by the row's tallest member plus margeY on newLine. biggestWidth tracks the furthest row
 * end, and height() takes off the trailing margeY. Drawing computes an offset from the alignment,
 * the area and the outer margins, combines it with the surface's context, and draws the members
 * through the group's own facades bound to that context. The fixed-part methods save the pen and
 * the member count so that later additions can be rolled back.
 */
#include "toolkit/btnGroup.h"

#include <algorithm>
#include <cmath>

#include "toolkit/uiField.h"

namespace qib {

btnGroup::btnGroup(std::int32_t marginX, std::int32_t marginY, std::int32_t alignmentX,
                   std::int32_t alignmentY)
    : margeX(marginX), margeY(marginY), alignX(alignmentX), alignY(alignmentY) {}

void btnGroup::addButton(const uiButtonPtr& button, bool addToList) {
    if (!button) return;
    // moveTo is given the centre, so half the size is added to put the top-left at the pen: pen
    // (10,0) and a 20x16 button give centre (20,8).
    button->moveTo(renduX + button->width / 2.0, renduY + button->height / 2.0);
    if (addToList) add(button);
    place(button->width, button->height);
}

void btnGroup::place(std::int32_t w, std::int32_t h) {
    renduX += w;
    biggestHeight = std::max(biggestHeight, h);
    // Taken before the margin is added, so the width ends at the last member, without a trailing
    // gap.
    biggestWidth = std::max(biggestWidth, renduX);
    renduX += margeX;
}

void btnGroup::addField(const std::shared_ptr<uiField>& field) {
    if (!field) return;
    const bool labelled = field->label && !field->label->text.empty();
    const auto labelRoom =
        labelled ? static_cast<std::int32_t>(std::ceil(field->label->height + uiField::kLabelGap))
                 : 0;
    field->moveTo(renduX, renduY + labelRoom);
    add(field);
    const auto w = static_cast<std::int32_t>(std::ceil(field->fldWidth()));
    place(w, labelRoom + field->fldHeight);
}

std::shared_ptr<btnTool> btnGroup::createButton(std::weak_ptr<ActionnABLE> responder,
                                                const std::string& kind,
                                                const std::string& iconName, Toggling toggling,
                                                std::shared_ptr<rollOverDisplay> display,
                                                std::string tip) {
    auto button = std::make_shared<btnTool>(std::move(responder), kind, iconName, toggling,
                                            btnTool::InactiveIcon::faded, std::nullopt,
                                            std::move(display), std::move(tip));
    addButton(button, true);
    return button;
}

void btnGroup::addSpace(std::int32_t n) {
    renduX += n + margeX;
}

void btnGroup::newLine(std::int32_t h) {
    renduX = 0;
    // A row is at least h high even when its members are shorter.
    renduY += std::max(h, biggestHeight) + margeY;
    biggestHeight = 0;
}

void btnGroup::setMarges(std::int32_t x, std::int32_t y) {
    outMargeX = x;
    outMargeY = y;
}

std::int32_t btnGroup::aligned(std::int32_t alignment, std::int32_t areaSize,
                               std::int32_t outMargin, std::int32_t size) {
    switch (alignment) {
        case 2:
            // Centred, with the outer margin ignored: area 400 and size 101 give 200 - 50 = 150.
            return areaSize / 2 - size / 2;
        case 3:
            return areaSize - outMargin - size;
        default:
            // Alignment 1, and any value other than 2 or 3, places the group at the outer margin.
            return outMargin;
    }
}

void btnGroup::prepareCtx(std::int32_t areaWidth, std::int32_t areaHeight) {
    ctxDraw->sx = aligned(alignX, areaWidth, outMargeX, width());
    ctxDraw->sy = aligned(alignY, areaHeight, outMargeY, height());
}

void btnGroup::drawPrepare(bGraphics& view, bGraphics* finder) {
    const bPoint size = area.value_or(bPoint(view.width(), view.height()));
    prepareCtx(size.xi(), size.yi());
    // Recomputed on each draw from the surface's context and ctxDraw, into the one context the
    // facades use.
    drawCtx_->becomesAdd(view.c.get(), ctxDraw.get());
    BGV.use(view, drawCtx_);
    if (finder) BGF.use(finder->g, drawCtx_, finder);
}

void btnGroup::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    if (dontShowAtAll || !view) return;
    drawPrepare(*view, finder);
    // Members draw on the group's facades, not on the caller's surfaces, so they get the group's
    // offset.
    drawVisible(e, &BGV, finder ? &BGF : nullptr);
}

void btnGroup::drawVisible(uiEvent& e, bGraphics* view, bGraphics* finder) {
    uiList::draw(e, view, finder);
}

void btnGroup::fixedPartHere() {
    fixedPartX = renduX;
    fixedPartTot = static_cast<std::int32_t>(count());
    // The row height and the widest extent are saved with the pen position, so fixedPartClean can
    // restore the size too.
    fixedPen_ = pen();
}

void btnGroup::fixedPartClean() {
    while (static_cast<std::int32_t>(count()) > fixedPartTot) removeBlindly(count() - 1);
    renduX = fixedPartX;
    renduY = fixedPen_.y;
    biggestHeight = fixedPen_.rowHeight;
    biggestWidth = fixedPen_.widest;
}

void btnGroup::fixedPartAdd(const std::vector<uiButtonPtr>& list, std::int32_t n) {
    fixedPartClean();
    // The leading space separates the new part from the fixed one: n 8 and margeX 4 move the pen
    // 12.
    addSpace(n);
    for (const auto& button : list) {
        if (button)
            addButton(button, true);
        else
            addSpace(n);
    }
}

}  // namespace qib
