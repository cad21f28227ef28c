#pragma once
// The snap guides collected for one drag: positions that dragged edges and
// centres are drawn to when they come near.
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/Color.h"
#include "graphics/bRect.h"

namespace qib {

class bGraphics;

// What a text editor shows of itself to the guides: its location and its
// bounds. The text editor implements it.
class gridEditorFrame {
  public:
    virtual ~gridEditorFrame() = default;
    virtual bPoint gridLocation() const = 0;
    virtual bRect gridBounds() const = 0;
};

class gridSystem {
  public:
    std::vector<double> gridX;
    std::vector<double> gridY;
    double snapDist = 0;
    Color lineColor;
    Color lineColorFantom;
    bool isActive = false;
    std::int32_t lastFoundX = -1;
    std::int32_t lastFoundY = -1;

    // Alert colours stand out from pages of any colour.
    explicit gridSystem(double snapDistance = 0, bool alert = false);

    void clear();
    // Each value joins its list only if it is not there yet.
    void addXY(double x, double y);
    void addXonly(double x);
    void addYonly(double y);
    void addLoc(const bPoint& p) { addXY(p.x, p.y); }
    // Top-left and bottom-right corners.
    void addBounds(const bRect& r);
    // Left, right and centre; unless xOnly also top, bottom and centre.
    void addBoundsAndCenter(const bRect& r, bool xOnly);
    // The editor's location, top-left and bottom-right.
    void addEditor(const gridEditorFrame& ed);
    // The editor's horizontal centre and its location's y.
    void addOnlyCenterEditor(const gridEditorFrame& ed);

    // The guide nearest within snapDist, or -1.
    std::int32_t findNearestX(double x) const;
    std::int32_t findNearestY(double y) const;
    // The delta that brings the own position closest to a guide onto it (the
    // first position wins ties), with the indexes of both; delta itself and -1,
    // -1 when none comes within snapDist.
    double adjustDelta(std::span<const double> own, std::span<const double> guides, double delta,
                       std::int32_t& ownIndex, std::int32_t& guideIndex) const;
    // The moving grid's positions against these guides; the guide index is kept
    // here, the own index in the moving grid.
    double adjustDeltaX(gridSystem& moving, double dx);
    double adjustDeltaY(gridSystem& moving, double dy);

    // Pen 1 in device pixels: every guide with all, then the snapped ones.
    void draw(bGraphics& g, bool all) const;
    // Guide colours that suit a page of colour c.
    void adaptColor(Color c);

  private:
    void drawGuide(bGraphics& g, int axis, std::int32_t index, Color colour) const;
};

}  // namespace qib
