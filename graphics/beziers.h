#pragma once
// Outline generators for boxes, arrow heads and connector curves, and rotation.
// Every outline is centred on the origin (y grows downwards); the caller places
// it. A generator given a list clears it, refills it and returns it.
#include <optional>
#include <vector>

#include "graphics/bShape.h"

namespace qib::beziers {

using Path = std::vector<bPointplex>;

inline constexpr double kDegreesPerRadian = 57.29577951308232;

// Steps per Bézier segment when a caller names none; 0 or less means 100.
extern int bezierResolutionParDefaut;
int BEZIER_RESOLUTION();

// (x, y) rotated about the origin by `angle` radians.
bPoint rotate(double x, double y, double angle);
bPoint& rotate(bPoint& p, double x, double y, double angle);

Path& changeToRectangle(Path& out, double w, double h);
// Corners and side midpoints replaced by decoration paths drawn for the top-right
// corner and the right side; an empty path keeps the plain corner or no side mark.
Path& changeToRectangle(Path& out, const Path& cornerPath, const Path& sidePath, double w,
                        double h);
Path& changeToRhombus(Path& out, double w, double h);
Path& changeToCircle(Path& out, double w, double h);
Path& changeToSegment(Path& out, const bPoint& p1, const std::optional<bPoint>& c1,
                      const std::optional<bPoint>& c2, const bPoint& p2);

// Decoration paths; k divides their size, and a zero k gives a path of zero size.
Path newCoinRond(double k);
Path newFleurCoin(double k);
Path newFleurCentre(double k);

void changeToBulle(bShape& shape, double w, double h);
// An arrow head pointing along +x with its tip at the origin.
void changeToFleche(bShape& shape, double length, double width);

// Appends a copy of `path` rotated by `angle` and then moved by (dx, dy).
Path& addShapePath(Path& out, const Path& path, double angle, double dx, double dy);

}  // namespace qib::beziers
