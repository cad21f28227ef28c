/*
 * Collects snap guide positions for each axis, snaps a drag delta so that a moving grid's
 * positions land on these guides, and draws the guides. During a drag, one gridSystem holds the
 * stationary positions and another holds the dragged object's positions. adjustDeltaX and
 * adjustDeltaY, called on the stationary one, record the matched guide index in its lastFound
 * fields and the matched own index in the moving one's. draw reads those lastFound indexes, so it
 * keeps showing the snap found by the latest adjust call until clear resets them.
 */
#include "graphics/gridSystem.h"

#include <algorithm>
#include <cmath>

#include "graphics/bGraphics.h"
#include "graphics/mathAndGraphics.h"

namespace qib {
namespace {

// The comparison is exact, so two values that differ by any amount, however small, are both kept.
void addDistinct(std::vector<double>& list, double v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

// Saturation grows by 35 percent and brightness is scaled by the factor, each capped at 1; the hue
// stays the page's.
Color guideColor(Color page, double brightnessFactor) {
    const HSB hsb = toHSB(page);
    return fromHSB({hsb.hue, std::min(1.0, hsb.saturation * 1.35),
                    std::min(1.0, hsb.brightness * brightnessFactor)});
}

}  // namespace

gridSystem::gridSystem(double snapDistance, bool alert)
    : snapDist(snapDistance),
      lineColor(Color::fromRGB(alert ? 0xEE5555 : 0xEEEE00)),
      lineColorFantom(Color::fromRGB(alert ? 0x999966 : 0xCCCCAA)) {}

void gridSystem::clear() {
    gridX.clear();
    gridY.clear();
    // With both indexes at -1, draw shows no snapped guide.
    lastFoundX = lastFoundY = -1;
}

void gridSystem::addXY(double x, double y) {
    addXonly(x);
    addYonly(y);
}

void gridSystem::addXonly(double x) {
    addDistinct(gridX, x);
}

void gridSystem::addYonly(double y) {
    addDistinct(gridY, y);
}

void gridSystem::addBounds(const bRect& r) {
    addLoc(r.corner(0));
    addLoc(r.corner(2));
}

void gridSystem::addBoundsAndCenter(const bRect& r, bool xOnly) {
    for (double x : {r.x(), r.x() + r.w(), r.centerX()}) addXonly(x);
    if (xOnly) return;
    for (double y : {r.y(), r.y() + r.h(), r.centerY()}) addYonly(y);
}

void gridSystem::addEditor(const gridEditorFrame& ed) {
    addLoc(ed.gridLocation());
    addBounds(ed.gridBounds());
}

void gridSystem::addOnlyCenterEditor(const gridEditorFrame& ed) {
    addXonly(ed.gridBounds().centerX());
    addYonly(ed.gridLocation().y);
}

std::int32_t gridSystem::findNearestX(double x) const {
    return mathAndGraphics::findNearest(gridX, x, snapDist);
}

std::int32_t gridSystem::findNearestY(double y) const {
    return mathAndGraphics::findNearest(gridY, y, snapDist);
}

double gridSystem::adjustDelta(std::span<const double> own, std::span<const double> guides,
                               double delta, std::int32_t& ownIndex,
                               std::int32_t& guideIndex) const {
    // Example: own {10, 50}, guides {62}, delta 10, snapDist 5 give targets 20 and 60. Only 60
    // finds 62 (distance 2), so ownIndex is 1, guideIndex is 0, and the result 12 puts 50 exactly
    // on 62.
    ownIndex = guideIndex = -1;
    double best = 0;
    for (std::size_t i = 0; i < own.size(); ++i) {
        const double target = own[i] + delta;
        const std::int32_t j = mathAndGraphics::findNearest(guides, target, snapDist);
        if (j < 0) continue;
        const double distance = std::abs(guides[static_cast<std::size_t>(j)] - target);
        // Strict less keeps the earliest own position when distances are equal; the first hit
        // always wins because ownIndex is still -1 then.
        if (ownIndex < 0 || distance < best) {
            best = distance;
            ownIndex = static_cast<std::int32_t>(i);
            guideIndex = j;
        }
    }
    if (ownIndex < 0) return delta;
    return guides[static_cast<std::size_t>(guideIndex)] - own[static_cast<std::size_t>(ownIndex)];
}

double gridSystem::adjustDeltaX(gridSystem& moving, double dx) {
    return adjustDelta(moving.gridX, gridX, dx, moving.lastFoundX, lastFoundX);
}

double gridSystem::adjustDeltaY(gridSystem& moving, double dy) {
    return adjustDelta(moving.gridY, gridY, dy, moving.lastFoundY, lastFoundY);
}

// Axis 0 draws a vertical line at a guide x, axis 1 a horizontal one; an index of -1 or past the
// end draws nothing.
void gridSystem::drawGuide(bGraphics& g, int axis, std::int32_t index, Color colour) const {
    const std::vector<double>& guides = axis == 0 ? gridX : gridY;
    if (index < 0 || static_cast<std::size_t>(index) >= guides.size()) return;
    const double world = guides[static_cast<std::size_t>(index)];
    if (axis == 0) {
        const std::int32_t x = g.pixX(world);
        g.drawLineDevice(x, 0, x, g.height(), colour, 1);
    } else {
        const std::int32_t y = g.pixY(world);
        g.drawLineDevice(0, y, g.width(), y, colour, 1);
    }
}

void gridSystem::draw(bGraphics& g, bool all) const {
    const std::int32_t found[2] = {lastFoundX, lastFoundY};
    for (int axis = 0; all && axis < 2; ++axis) {
        const std::size_t count = (axis == 0 ? gridX : gridY).size();
        for (std::size_t i = 0; i < count; ++i) {
            const auto index = static_cast<std::int32_t>(i);
            drawGuide(g, axis, index, index == found[axis] ? lineColor : lineColorFantom);
        }
    }
    // Drawn last so that the snapped guides lie on top of the pale ones, in the snap colour.
    for (int axis = 0; axis < 2; ++axis) drawGuide(g, axis, found[axis], lineColor);
}

void gridSystem::adaptColor(Color c) {
    lineColor = guideColor(c, 0.8);
    lineColorFantom = guideColor(c, 0.9);
}

}  // namespace qib
