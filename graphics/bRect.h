#pragma once
// An axis-aligned rectangle, inclusive of its right and bottom edges, with an
// optional registration point. An undefined rectangle holds no area yet: it
// contains and intersects nothing, and the first point added to it defines it.
#include <optional>
#include <string>

#include "graphics/bPoint.h"

namespace qib {

class bRect {
  public:
    bool unDef = true;
    bPoint xy;                  // top-left corner
    bPoint wh;                  // width and height
    std::optional<bPoint> reg;  // offset from xy of the point the rectangle is placed by

    bRect() = default;
    bRect(double x, double y, double w, double h) { becomes(x, y, w, h); }
    bRect(const bPoint& p, const bPoint& size) { becomes(p, size); }

    // Copies the area only (not the registration point); undefined stays undefined.
    void becomes(const bRect& other);
    void becomes(const bPoint& p, const bPoint& size) { becomes(p.x, p.y, size.w(), size.h()); }
    void becomes(double x, double y, double w, double h);
    void empty();
    bool undefined() const { return unDef; }

    double x() const { return xy.x; }
    double y() const { return xy.y; }
    double w() const { return wh.x; }
    double h() const { return wh.y; }
    void setX(double v) { xy.x = v; }
    void setY(double v) { xy.y = v; }
    void setW(double v) { wh.x = v; }
    void setH(double v) { wh.y = v; }

    void normalize();
    void moveXY(double dx, double dy) { xy.becomes(xy.x + dx, xy.y + dy); }
    void inflateXY(double dx, double dy);

    // A point with a NaN or infinite coordinate has no place to include and is ignored.
    void addXY(double px, double py);
    void addPoint(const bPoint& p) { addXY(p.x, p.y); }
    void addPtDim(const bPoint& p, const bPoint& size);
    void addRect(const bRect& r);

    // Queries look at normalised copies: neither rectangle is changed.
    bool contains(double px, double py) const;
    bool contains(const bPoint& p) const { return contains(p.x, p.y); }
    bool contains(const bRect& r) const;
    bool intersects(const bRect& r) const;

    double centerX() const { return xy.x + wh.x / 2; }
    double centerY() const { return xy.y + wh.y / 2; }
    bPoint center(bPoint* out = nullptr) const;
    void setCenter(const bPoint& p) { xy.becomes(p.x - wh.x / 2, p.y - wh.y / 2); }

    // k: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    bPoint corner(int k, bPoint* out = nullptr) const;
    // Moves one corner and keeps the opposite one; not normalised, so dragging
    // past the opposite corner gives a negative size until normalize.
    void setCorner(int k, const bPoint& p);
    // The same, but the size never falls below minW x minH; unDef is left alone.
    void setCornerLimit(int k, double minW, double minH, const bPoint& p);

    // Without a registration point both give none and leave `out` untouched.
    std::optional<bPoint> regPt(bPoint* out = nullptr) const;
    std::optional<bPoint> loc(bPoint* out = nullptr) const;
    // Keeps the location and moves the rectangle around it.
    void setRegPt(const bPoint& p);
    void setLoc(const bPoint& p);

    bool isSameAs(const bRect& r) const { return unDef == r.unDef && xy == r.xy && wh == r.wh; }
    bool operator==(const bRect& r) const { return isSameAs(r); }
    std::string toStr() const;

  private:
    bRect normalized() const;
    void placeCorner(int k, double minW, double minH, const bPoint& p);
};

}  // namespace qib
