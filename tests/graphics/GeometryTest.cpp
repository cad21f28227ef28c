/*
 * Exercises the geometry layer with GoogleTest: rectangle bookkeeping in bRect, points and handled
 * anchors in bPoint and bPointplex, outline flattening in bShape, the outline builders in beziers
 * and a few helpers in mathAndGraphics. The helpers at the top turn a bShape's flattened polygon
 * into vertex counts and bounds. So most tests build a Path, flatten it with adjust or adjustAsIs,
 * and check the numbers that come out. Tests share no state except the random generator seeded by
 * initMath. Each case table is walked in a loop, with the failing input streamed into the message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "graphics/bPoint.h"
#include "graphics/bRect.h"
#include "graphics/bShape.h"
#include "graphics/beziers.h"
#include "graphics/mathAndGraphics.h"

namespace qib {

// Readable failures; found by argument-dependent lookup.
void PrintTo(const bPoint& p, std::ostream* os) {
    *os << p.toStr();
}
// Prints the anchor and then each handle, or "none" where the optional handle is empty, so a
// failed comparison shows which handle differs.
void PrintTo(const bPointplex& p, std::ostream* os) {
    *os << p.toStr() << " h1 " << (p.h1 ? p.h1->toStr() : "none") << " h2 "
        << (p.h2 ? p.h2->toStr() : "none");
}

namespace {

// NaN and infinity stand for coordinates with no place; kEps is the tolerance for every floating
// comparison unless a test passes a looser one.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kEps = 1e-9;

using beziers::Path;

// Plain numbers rather than a bRect, so case tables can list inputs and expected rectangles
// without constructing or normalising anything.
struct RectValues {
    double x, y, w, h;
};

// A defined rectangle is required first; each field is then compared within kEps, with the
// rectangle's text appended to each failure.
void expectRect(const bRect& r, RectValues v) {
    EXPECT_FALSE(r.undefined()) << r.toStr();
    EXPECT_NEAR(r.x(), v.x, kEps) << r.toStr();
    EXPECT_NEAR(r.y(), v.y, kEps) << r.toStr();
    EXPECT_NEAR(r.w(), v.w, kEps) << r.toStr();
    EXPECT_NEAR(r.h(), v.h, kEps) << r.toStr();
}

// Both coordinates are compared within eps; tests that rotate several times pass 1e-6 to absorb
// rounding.
void expectNear(const bPoint& actual, const bPoint& expected, double eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps) << actual.toStr() << " vs " << expected.toStr();
    EXPECT_NEAR(actual.y, expected.y, eps) << actual.toStr() << " vs " << expected.toStr();
}

// The bounds of a flattened polygon (element 0 skipped).
bRect boundsOf(const std::vector<double>& polygon) {
    // Starts undefined, so the first addXY places the rectangle on that point with zero size; the
    // loop reads x,y pairs after element 0 and ignores an odd trailing element.
    bRect bounds;
    for (std::size_t i = 1; i + 1 < polygon.size(); i += 2)
        bounds.addXY(polygon[i], polygon[i + 1]);
    return bounds;
}

// Element 0 is not a coordinate, so {0, 1, 2, 3, 4} holds two vertices and {0} holds none.
std::size_t vertexCount(const bShape& s) {
    return (s.polygon.size() - 1) / 2;
}

// Only the model outline is set; polygon and lineTemp stay default until the test calls adjust or
// adjustAsIs.
bShape shapeOf(const Path& line) {
    bShape s;
    s.line = line;
    return s;
}

// Writing xy and wh directly leaves the rectangle undefined, as the assert shows; normalize must
// both flip negative sizes and mark it defined. Example: x 50 with w -10 becomes x 40 with w 10. A
// zero size keeps its place but still becomes defined.
TEST(Rect, NormalizeFlipsNegativeSizesAndDefines) {
    struct Case {
        RectValues in, out;
    };
    const Case cases[] = {
        {{50, 0, -10, 5}, {40, 0, 10, 5}},
        {{0, 50, 5, -10}, {0, 40, 5, 10}},
        {{10, 10, -20, -30}, {-10, -20, 20, 30}},
        {{1, 2, 0, 0}, {1, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        bRect r;
        r.xy = {c.in.x, c.in.y};
        r.wh = {c.in.w, c.in.h};
        ASSERT_TRUE(r.undefined());
        r.normalize();
        expectRect(r, c.out);
    }
}

// An undefined rectangle contains no point and meets no rectangle, in either direction, and its
// undefined state carries through becomes and copy construction.
TEST(Rect, UndefinedHoldsNothingAndSurvivesCopies) {
    const bRect none;
    const bRect box(0, 0, 10, 10);
    EXPECT_FALSE(none.contains(0, 0));
    EXPECT_FALSE(none.contains(box));
    EXPECT_FALSE(box.contains(none));
    EXPECT_FALSE(none.intersects(box));
    EXPECT_FALSE(box.intersects(none));
    EXPECT_EQ(none.toStr(), "[ rect is undefined? ]");

    bRect copied(3, 3, 3, 3);
    copied.becomes(none);
    EXPECT_TRUE(copied.undefined());
    EXPECT_TRUE(bRect(none).undefined());

    const bRect away(20, 20, 10, 10);  // an undefined rectangle's corner (0,0) lies outside
    bRect grown = away;
    grown.addRect(none);
    EXPECT_EQ(grown, away);

    bRect fromUndefined;
    // The added rectangle is normalised before the merge: (5, 6, -2, 3) spans x 3 to 5, giving x 3
    // with width 2.
    fromUndefined.addRect(bRect(5, 6, -2, 3));
    expectRect(fromUndefined, {3, 6, 2, 3});

    bRect byPoint;
    byPoint.addXY(7, 8);
    expectRect(byPoint, {7, 8, 0, 0});
    EXPECT_TRUE(byPoint.contains(7, 8));

    bRect emptied = box;
    // empty returns a defined rectangle to the undefined state, after which it holds nothing.
    emptied.empty();
    EXPECT_TRUE(emptied.undefined());
    EXPECT_FALSE(emptied.contains(0, 0));
}

// Both edges count as inside: 0 and 10 are accepted on each axis, while NaN or infinite
// coordinates never are.
TEST(Rect, ContainmentAndOverlapIncludeEdges) {
    const bRect r(0, 0, 10, 10);
    struct PointCase {
        double x, y;
        bool inside;
    };
    const PointCase points[] = {
        {0, 0, true},       {10, 10, true}, {10, 0, true},    {5, 5, true},     {10.001, 5, false},
        {-0.001, 5, false}, {5, 11, false}, {kNaN, 5, false}, {5, kInf, false},
    };
    for (const auto& p : points) EXPECT_EQ(r.contains(p.x, p.y), p.inside) << p.x << "," << p.y;

    struct RectCase {
        RectValues other;
        bool contained, overlapping;
    };
    const RectCase rects[] = {
        {{10, 0, 5, 5}, false, true},   // shares the right edge
        {{0, 10, 10, 5}, false, true},  // shares the bottom edge
        {{10, 10, 1, 1}, false, true},  // touches a corner
        {{2, 2, 8, 8}, true, true},      {{10.5, 0, 5, 5}, false, false},
        {{-5, -5, 30, 30}, false, true}, {{kNaN, 0, 1, 1}, false, false},
    };
    // intersects is checked from both sides; touching an edge or a corner counts as overlap, and a
    // NaN rectangle is neither contained nor overlapping.
    for (const auto& c : rects) {
        const bRect o(c.other.x, c.other.y, c.other.w, c.other.h);
        EXPECT_EQ(r.contains(o), c.contained) << o.toStr();
        EXPECT_EQ(r.intersects(o), c.overlapping) << o.toStr();
        EXPECT_EQ(o.intersects(r), c.overlapping) << o.toStr();
    }
}

// A defined rectangle left with a negative size, as a corner drag leaves it.
bRect unnormalized(RectValues v) {
    bRect r;
    r.xy = {v.x, v.y};
    r.wh = {v.w, v.h};
    // Clearing unDef by hand is what keeps the negative size, since normalize would flip it.
    r.unDef = false;
    return r;
}

// flipped spans 10..20 and other spans 10..15 on each axis. Queries must answer as for the
// normalised rectangles, and the equality checks afterwards show neither was normalised in place.
TEST(Rect, QueriesLeaveBothRectanglesAlone) {
    const bRect flipped = unnormalized({20, 20, -10, -10});
    const bRect other = unnormalized({15, 15, -5, -5});
    const bRect before = flipped;
    const bRect otherBefore = other;

    EXPECT_TRUE(flipped.contains(15, 15));
    EXPECT_TRUE(flipped.contains(other));
    EXPECT_TRUE(flipped.intersects(other));
    EXPECT_TRUE(other.intersects(flipped));
    EXPECT_EQ(flipped, before);
    EXPECT_EQ(other, otherBefore);
}

// addXY(-5, 20) moves the left edge to -5 and the bottom to 20. addPtDim adds (30, -2) with size
// 5x1, reaching 35 and -2, so w 40 and h 22. inflateXY spreads each amount over both sides: x -5-5
// = -10, w 40+10 = 50; y -2-2 = -4, h 22+4 = 26.
TEST(Rect, GrowingIgnoresPointsWithoutPlace) {
    bRect r(0, 0, 10, 10);
    r.addXY(-5, 20);
    expectRect(r, {-5, 0, 15, 20});
    r.addPtDim({30, -2}, {5, 1});
    expectRect(r, {-5, -2, 40, 22});
    const std::pair<double, double> placeless[] = {{kNaN, 0}, {0, kNaN}, {kInf, 0}, {0, -kInf}};
    for (auto [x, y] : placeless) {
        r.addXY(x, y);
        expectRect(r, {-5, -2, 40, 22});
    }
    bRect none;
    none.addXY(kNaN, 1);
    EXPECT_TRUE(none.undefined());

    r.inflateXY(10, 4);
    expectRect(r, {-10, -4, 50, 26});
}

// On the rectangle spanning 10..20, corners run 0 top-left, 1 top-right, 2 bottom-right, 3
// bottom-left, and the opposite corner stays put. Example: corner 1 to (30, 5) keeps left 10 and
// bottom 20, giving 10,5,20,15. Index 7 keeps the origin with zero size; corner() is compared only
// for 0..3. An undefined rectangle is taken as an origin at 0,0.
TEST(Rect, SetCornerKeepsOppositeCorner) {
    struct Case {
        int k;
        bPoint p;
        RectValues out;
    };
    const Case cases[] = {
        {0, {2, 3}, {2, 3, 18, 17}},
        {1, {30, 5}, {10, 5, 20, 15}},
        {2, {12, 14}, {10, 10, 2, 4}},
        {3, {0, 40}, {0, 10, 20, 30}},
        {0, {40, 50}, {40, 50, -20, -30}},  // past the bottom-right corner: negative until
                                            // normalised
        {7, {1, 1}, {10, 10, 0, 0}},
    };
    for (const auto& c : cases) {
        bRect r(10, 10, 10, 10);
        r.setCorner(c.k, c.p);
        expectRect(r, c.out);
        if (c.k >= 0 && c.k <= 3) expectNear(r.corner(c.k), c.p);
    }
    bRect fromNothing;
    fromNothing.setCorner(2, {4, 4});
    expectRect(fromNothing, {0, 0, 4, 4});
}

// The rectangle spans -20..20 and the minimum is 20x20. Moving corner 0 to (-5, 15) gives width
// 25, which is allowed. Its height would be 5, so the top is held at 20-20 = 0. An index of 9
// changes nothing, and an undefined rectangle stays undefined.
TEST(Rect, SetCornerLimitStopsAtMinimumSize) {
    struct Case {
        int k;
        bPoint p;
        RectValues out;
    };
    const Case cases[] = {
        {0, {20, 20}, {0, 0, 20, 20}},   // at the bottom-right corner: right and bottom edges kept
        {0, {-5, 15}, {-5, 0, 25, 20}},  // only the height is limited
        {1, {-10, 20}, {-20, 0, 20, 20}},
        {2, {-10, -10}, {-20, -20, 20, 20}},
        {3, {10, -20}, {0, -20, 20, 20}},
        {2, {100, 100}, {-20, -20, 120, 120}},  // above the minimum: plain corner move
        {9, {0, 0}, {-20, -20, 40, 40}},
    };
    for (const auto& c : cases) {
        bRect r(-20, -20, 40, 40);
        r.setCornerLimit(c.k, 20, 20, c.p);
        expectRect(r, c.out);
    }
    bRect none;
    none.setCornerLimit(2, 5, 5, {1, 1});
    EXPECT_TRUE(none.undefined());
}

// loc is xy plus the registration point. Without one, loc and regPt report failure and leave out
// unwritten. setRegPt moves xy so that loc stays put, and setLoc moves xy under the registration
// point: 100 - 10 = 90.
TEST(Rect, RegistrationPointKeepsLocation) {
    bRect r(10, 20, 100, 50);
    bPoint out(-1, -1);
    EXPECT_FALSE(r.loc(&out));
    EXPECT_FALSE(r.regPt(&out));
    EXPECT_EQ(out, bPoint(-1, -1));  // untouched without a registration point
    r.setLoc({5, 5});
    EXPECT_EQ(r.xy, bPoint(5, 5));

    r.setRegPt({50, 25});
    expectNear(*r.loc(), {5, 5});
    r.setRegPt({0, 0});
    expectNear(*r.loc(&out), {5, 5});
    expectNear(out, {5, 5});
    EXPECT_EQ(r.xy, bPoint(5, 5));

    r.setRegPt({10, 10});
    r.setLoc({100, 100});
    EXPECT_EQ(r.xy, bPoint(90, 90));
    EXPECT_EQ(*r.regPt(), bPoint(10, 10));

    // Centring a 100x50 rectangle on the origin puts its corners at half those sizes on either
    // side.
    r.setCenter({0, 0});
    expectNear(r.center(&out), {0, 0});
    expectNear(r.corner(0), {-50, -25});
    expectNear(r.corner(2), {50, 25});
}

// Conversions truncate toward zero (2.9 to 2, -2.9 to -2), send NaN to 0 and clamp out-of-range
// values to the int32 limits. coord(5) reads y, as index 1 does, and isSubstractionOf works when
// the target is also an operand.
TEST(Point, IntegerConversionsSaturate) {
    struct Case {
        double v;
        std::int32_t expected;
    };
    const Case cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {kNaN, 0},
        {1e300, std::numeric_limits<std::int32_t>::max()},
        {-kInf, std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& c : cases) {
        const bPoint p(c.v, c.v);
        EXPECT_EQ(p.xi(), c.expected) << c.v;
        EXPECT_EQ(p.hi(), c.expected) << c.v;
    }
    bPoint p;
    p.setCoord(0, 3);
    p.setCoord(1, 4);
    EXPECT_EQ(p, bPoint(3, 4));
    EXPECT_EQ(p.coord(5), 4);
    p.isSubstractionOf(p, {1, 1});
    EXPECT_EQ(p, bPoint(2, 3));
}

// A missing handle reads as the anchor. moveBy shifts the anchor and both handles by the same
// offset. becomes copies handles exactly, clearing those absent in the source, and becoming a bare
// bPoint clears both.
TEST(Pointplex, HandlesFollowCopiesAndMoves) {
    bPointplex a(1, 1);
    EXPECT_EQ(a.valH1(), bPoint(1, 1));  // a missing handle sits on the anchor
    a.setH1(0, 0);
    a.setH2(2, 3);
    a.moveBy(10, -1);
    EXPECT_EQ(a.pt(), bPoint(11, 0));
    EXPECT_EQ(a.valH1(), bPoint(10, -1));
    EXPECT_EQ(*a.h2, bPoint(12, 2));

    bPointplex b(5, 5);
    b.setH1(9, 9);
    b.becomes(bPointplex(0, 0));
    EXPECT_FALSE(b.h1);  // absent in the source
    b.becomes(a);
    EXPECT_EQ(b, a);
    b.becomes(bPoint(7, 7));
    EXPECT_EQ(b, bPointplex(7, 7));
    EXPECT_FALSE(b.h2);
}

// A straight segment adds only its anchors: two points give {0, 1, 2, 3, 4} whatever the step
// count. calcCurve with the flag false leaves 20 vertices. A second call with it true brings the
// same shape to 41, ending on b's anchor.
TEST(Shape, FlatteningCountsPointsPerSegment) {
    bShape straight = shapeOf({bPointplex(1, 2), bPointplex(3, 4)});
    straight.adjustAsIs(20);
    EXPECT_EQ(straight.polygon, (std::vector<double>{0, 1, 2, 3, 4}));

    bPointplex a(0, 0), b(30, 0);
    a.setH2(10, 10);
    b.setH1(20, 10);
    bShape s;
    s.calcCurve(a, b, 20, false);
    EXPECT_EQ(vertexCount(s), 20u);
    s.calcCurve(a, b, 20, true);
    EXPECT_EQ(vertexCount(s), 41u);
    expectNear({s.polygon[s.polygon.size() - 2], s.polygon.back()}, b.pt());

    // curve, then straight: the straight segment adds only its end
    s.line = {a, b, bPointplex(30, 30)};
    // With the curve's 10 steps plus the straight end, there are 11 vertices. Vertex 5 is t = 0.5
    // of the cubic: x = (0 + 3*10 + 3*20 + 30)/8 = 15 and y = (0 + 30 + 30 + 0)/8 = 7.5.
    s.adjustAsIs(10);
    EXPECT_EQ(vertexCount(s), 10u + 1u);
    // halfway along, the curve bulges three quarters of the way towards its handles
    expectNear({s.polygon[1 + 2 * 5], s.polygon[2 + 2 * 5]}, {15, 7.5});

    struct Degenerate {
        Path line;
        int steps;
        std::size_t vertices;
    };
    // Fewer than two anchors give no vertices. A step count of zero or below falls back to
    // BEZIER_RESOLUTION. A huge one is capped at kMaxSteps. A NaN anchor still yields steps + 1
    // vertices, and element 0 is 0 in every case.
    const Degenerate cases[] = {
        {{}, 20, 0},
        {{bPointplex(1, 1)}, 20, 0},
        {{a, b}, 0, static_cast<std::size_t>(beziers::BEZIER_RESOLUTION()) + 1},
        {{a, b}, -3, static_cast<std::size_t>(beziers::BEZIER_RESOLUTION()) + 1},
        {{a, b}, std::numeric_limits<int>::max(), bShape::kMaxSteps + 1u},
        {{bPointplex(kNaN, 0), b}, 5, 6},
    };
    for (const auto& c : cases) {
        bShape d = shapeOf(c.line);
        d.adjust(0, 1, c.steps);
        EXPECT_EQ(d.polygon.front(), 0);
        EXPECT_EQ(vertexCount(d), c.vertices) << c.steps;
    }
}

// adjust turns by r90 and scales by 2 into lineTemp: (10, 0) becomes (0, 20) and (0, 10) becomes
// (-20, 0). Handle (5, 10) turns to (-10, 5) and doubles to (-20, 10). An absent handle stays
// absent, and line keeps the unscaled model.
TEST(Shape, AdjustRotatesAndScalesHandlesAlike) {
    bShape s;
    s.append(bPoint(10, 0));
    bPointplex tip(0, 10);
    tip.setH1(5, 10);
    s.append(tip);
    s.adjust(mathAndGraphics::r90, 2, 4);
    ASSERT_EQ(s.lineTemp.size(), 2u);
    expectNear(s.lineTemp[0], {0, 20});
    expectNear(s.lineTemp[1], {-20, 0});
    expectNear(*s.lineTemp[1].h1, {-20, 10});
    EXPECT_FALSE(s.lineTemp[0].h2);
    EXPECT_EQ(s.line[1], tip);  // the model outline is kept

    // moveTo shifts the flattened polygon in place: odd indices are x and gain 1, even ones are y
    // and lose 1, and element 0 is left out.
    const auto before = s.polygon;
    s.moveTo(1, -1);
    for (std::size_t i = 1; i < before.size(); ++i) {
        EXPECT_DOUBLE_EQ(s.polygon[i], before[i] + (i % 2 ? 1 : -1));
    }

    // duplicate copies only the model line, leaving lineTemp empty and polygon at {0}; empty
    // likewise leaves polygon at {0} rather than clearing it.
    const bShape copy = s.duplicate();
    EXPECT_EQ(copy.line, s.line);
    EXPECT_TRUE(copy.lineTemp.empty());
    EXPECT_EQ(copy.polygon, std::vector<double>{0});

    s.empty();
    EXPECT_TRUE(s.line.empty());
    EXPECT_EQ(s.polygon, std::vector<double>{0});
}

// A new shape starts at stamp 0. Each of adjust, adjustAsIs, moveTo and addpoly leaves a stamp
// above any handed out earlier, across different shapes. Calling stamp() on b gives a value above
// the latest, unlike stampValue, which only reads.
TEST(Shape, StampsOnlyGrow) {
    bShape a, b;
    EXPECT_EQ(a.stampValue(), 0);
    double last = 0;
    auto expectNewer = [&last](const bShape& s) {
        EXPECT_GT(s.stampValue(), last);
        last = s.stampValue();
    };
    a.append(bPoint(0, 0));
    a.append(bPoint(1, 1));
    a.adjust();
    expectNewer(a);
    b.adjustAsIs();
    expectNewer(b);
    a.moveTo(1, 1);
    expectNewer(a);
    a.addpoly({2, 2});
    expectNewer(a);
    EXPECT_GT(b.stamp(), last);
}

// Angle 0 returns the input exactly, and r90 maps (1, 0) to (0, 1). The overload with an output
// argument returns that same object. Length is kept: (3, 4) stays at distance 5 at any angle.
TEST(Beziers, RotationKeepsDistance) {
    EXPECT_EQ(beziers::rotate(3, -4, 0), bPoint(3, -4));
    expectNear(beziers::rotate(1, 0, mathAndGraphics::r90), {0, 1});
    expectNear(beziers::rotate(1, 1, mathAndGraphics::r180), {-1, -1});
    expectNear(beziers::rotate(2, 5, mathAndGraphics::r360), {2, 5});
    bPoint into;
    EXPECT_EQ(&beziers::rotate(into, 3, 4, 1.234), &into);
    EXPECT_NEAR(std::hypot(into.x, into.y), 5, kEps);
    expectNear(beziers::rotate(0, 0, 1), {0, 0});
}

// Flattens an outline and checks that it closes on itself and fills exactly the box.
void expectClosedWithin(const Path& line, int steps, double w, double h) {
    // Closed means the last anchor repeats the first. Centred bounds for 40x20 are -20,-10,40,20.
    bShape s = shapeOf(line);
    s.adjust(0, 1, steps);
    EXPECT_EQ(line.front().pt(), line.back().pt());
    const bRect bounds = boundsOf(s.polygon);
    expectRect(bounds, {-w / 2, -h / 2, w, h});
}

// changeToRectangle replaces what the path held, here the point at (99, 99), with five anchors and
// returns the same path. The rhombus puts anchor 1 at the right-hand vertex. Each flattened circle
// point must satisfy (x/20)^2 + (y/10)^2 ≈ 1, an ellipse with half-axes 20 and 10. Empty corner
// and side paths match the plain rectangle, and size 0 or NaN still flattens to 4*20+1 vertices.
TEST(Beziers, BoxOutlinesAreClosedCentredAndFillTheirBox) {
    Path out{bPointplex(99, 99)};
    EXPECT_EQ(&beziers::changeToRectangle(out, 40, 20), &out);
    EXPECT_EQ(out.size(), 5u);
    expectClosedWithin(out, 1, 40, 20);

    EXPECT_EQ(beziers::changeToRhombus(out, 40, 20).size(), 5u);
    expectClosedWithin(out, 1, 40, 20);
    EXPECT_EQ(out[1], bPointplex(20, 0));

    EXPECT_EQ(beziers::changeToCircle(out, 40, 20).size(), 5u);
    expectClosedWithin(out, 20, 40, 20);
    bShape circle = shapeOf(out);
    circle.adjust(0, 1, 20);
    for (std::size_t i = 1; i + 1 < circle.polygon.size(); i += 2) {
        const double ex = circle.polygon[i] / 20, ey = circle.polygon[i + 1] / 10;
        EXPECT_NEAR(ex * ex + ey * ey, 1, 0.01);
    }

    Path plain, decoratedWithNothing;
    beziers::changeToRectangle(plain, 40, 20);
    beziers::changeToRectangle(decoratedWithNothing, {}, {}, 40, 20);
    EXPECT_EQ(plain, decoratedWithNothing);

    for (double size : {0.0, kNaN}) {
        beziers::changeToCircle(out, size, size);
        bShape s = shapeOf(out);
        s.adjust(0, 1, 20);
        EXPECT_EQ(vertexCount(s), 4u * 20u + 1u);
    }
}

TEST(Beziers, DecoratedRectanglesRepeatTheirPathAtEveryCorner) {
    struct Case {
        Path corner, side;
        bool staysInside;
    };
    // Each of the four steps holds the corner path, or one anchor when it is empty, followed by
    // the side path, and one closing anchor repeats the first. Only the newCoinRond corners stay
    // within the 100x100 box once flattened.
    const Case cases[] = {
        {beziers::newCoinRond(0.75), {}, true},
        {beziers::newFleurCoin(3), beziers::newFleurCentre(2), false},
        {{}, beziers::newFleurCentre(2), false},
    };
    const double side = 100;
    for (const auto& c : cases) {
        Path out;
        beziers::changeToRectangle(out, c.corner, c.side, side, side);
        const std::size_t perCorner = c.corner.empty() ? 1 : c.corner.size();
        const std::size_t perStep = perCorner + c.side.size();
        ASSERT_EQ(out.size(), 4 * perStep + 1);
        EXPECT_EQ(out.front(), out.back());
        // a square: each corner's decoration is the previous one turned a quarter
        for (std::size_t i = perStep; i < 4 * perStep; ++i) {
            const bPointplex& before = out[i - perStep];
            auto turned = [](const bPoint& p) {
                return beziers::rotate(p.x, p.y, mathAndGraphics::r90);
            };
            expectNear(out[i], turned(before), 1e-6);
            expectNear(out[i].valH1(), turned(before.valH1()), 1e-6);
            expectNear(out[i].valH2(), turned(before.valH2()), 1e-6);
        }
        bShape s = shapeOf(out);
        s.adjust(0, 1, 20);
        const bRect bounds = boundsOf(s.polygon);
        bRect box(-side / 2, -side / 2, side, side);
        box.inflateXY(1e-6, 1e-6);  // rotation rounding
        const bool inside = box.contains(bounds);
        EXPECT_EQ(inside, c.staysInside) << bounds.toStr();
    }

    // A size of 0 or NaN collapses the corner so every first handle sits on the origin.
    const Path round = beziers::newCoinRond(0.75);
    expectNear(round.front(), {-12, 0});  // radius 12
    for (const Path& collapsed : {beziers::newCoinRond(0), beziers::newFleurCoin(kNaN)}) {
        for (const auto& p : collapsed) EXPECT_EQ(p.valH1(), bPoint(0, 0));
    }
}

TEST(Beziers, BubbleArrowAndSegment) {
    // The starting point is replaced by eleven anchors, closed on themselves. The body fills
    // 100x50 around the origin, and the tail reaches 10 below it, so the height is 60.
    bShape bubble;
    bubble.append(bPoint(5, 5));
    beziers::changeToBulle(bubble, 100, 50);
    ASSERT_EQ(bubble.line.size(), 11u);
    EXPECT_EQ(bubble.line.front(), bubble.line.back());
    bubble.adjust(0, 1, 20);
    const bRect bounds = boundsOf(bubble.polygon);
    expectRect(bounds, {-50, -25, 100, 60});  // the tail tip is the lowest point
    EXPECT_EQ(bubble.line[5].pt(), bPoint(-10, 35));

    bShape arrow;
    // Length 20 and width 11: the tip is at the origin, the back corners are at x -20 and y ±5,
    // and the notch is at -12. A NaN width gives y 0, and a huge length saturates to the int32
    // maximum before doubling.
    beziers::changeToFleche(arrow, 20, 11);
    ASSERT_EQ(arrow.line.size(), 5u);
    EXPECT_EQ(arrow.line[0], bPointplex(0, 0));
    EXPECT_EQ(arrow.line[4], bPointplex(0, 0));
    EXPECT_EQ(arrow.line[1], bPointplex(-20, 5));  // half width, integer part
    EXPECT_EQ(arrow.line[2], bPointplex(-12, 0));  // notch at twice the integer third
    EXPECT_EQ(arrow.line[3], bPointplex(-20, -5));
    beziers::changeToFleche(arrow, 1e300, kNaN);
    EXPECT_EQ(arrow.line[1].y, 0);
    EXPECT_EQ(arrow.line[2].x, -2.0 * std::numeric_limits<std::int32_t>::max());

    Path segment;
    // Arguments run start, start's h2, end's h1, end. One handle makes a curve, so 10 steps give
    // 11 vertices; with no handle only the two anchors remain.
    beziers::changeToSegment(segment, {0, 0}, bPoint(0, 50), std::nullopt, {100, 0});
    ASSERT_EQ(segment.size(), 2u);
    EXPECT_EQ(segment[0].h2, bPoint(0, 50));
    EXPECT_FALSE(segment[0].h1);
    EXPECT_FALSE(segment[1].h1);
    bShape link = shapeOf(segment);
    link.adjust(0, 1, 10);
    EXPECT_EQ(vertexCount(link), 11u);
    beziers::changeToSegment(segment, {0, 0}, std::nullopt, std::nullopt, {100, 0});
    link = shapeOf(segment);
    link.adjust(0, 1, 10);
    EXPECT_EQ(link.polygon, (std::vector<double>{0, 0, 0, 100, 0}));
}

// The result is the index of the value nearest v whose distance is at most maxDist, or -1. For
// example, 24 lies 4 from 20 and gives index 1, while 25 is 5 from both 20 and 30, so a limit of 4
// gives -1. Ties and duplicates pick the first index, NaN entries are skipped, and a NaN v or
// maxDist gives -1.
TEST(MathAndGraphics, FindNearest) {
    struct Case {
        std::vector<double> values;
        double v, maxDist;
        std::int32_t expected;
    };
    const Case cases[] = {
        {{10, 20, 30}, 24, 5, 1}, {{10, 20, 30}, 25, 4, -1}, {{10, 20}, 20, 0, 1},
        {{}, 1, 100, -1},         {{10, 30}, 20, 10, 0},     {{5, 7, 5}, 5, 0, 0},
        {{kNaN, 9}, 10, 2, 1},    {{1, 2}, kNaN, 5, -1},     {{1, 2}, 1.5, kNaN, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mathAndGraphics::findNearest(c.values, c.v, c.maxDist), c.expected)
            << c.v << " within " << c.maxDist;
    }
}

TEST(MathAndGraphics, RandomAndAxisConversions) {
    // aRandom(n) yields 0..n inclusive, so 400 draws of 3 must hit all four values, and n of 0 or
    // below gives 0. world2pix is 10*2 + 5 = 25 and pix2world undoes it as (25 - 5)/2. A zero or
    // NaN zoom is taken as 1, giving 20. The plain context has no offset and zoom 1.
    mathAndGraphics::initMath();
    bool seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        const auto r = mathAndGraphics::aRandom(3);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 3);
        seen[r] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    EXPECT_EQ(mathAndGraphics::aRandom(0), 0);
    EXPECT_EQ(mathAndGraphics::aRandom(-5), 0);

    EXPECT_DOUBLE_EQ(mathAndGraphics::world2pixValue(10, 5, 2), 25);
    EXPECT_DOUBLE_EQ(mathAndGraphics::pix2worldValue(25, 5, 2), 10);
    EXPECT_DOUBLE_EQ(mathAndGraphics::pix2worldValue(25, 5, 0), 20);
    EXPECT_DOUBLE_EQ(mathAndGraphics::pix2worldValue(25, 5, kNaN), 20);

    const bGContext& plain = mathAndGraphics::PrivatePlainGC();
    EXPECT_EQ(plain.sx, 0);
    EXPECT_EQ(plain.sy, 0);
    EXPECT_EQ(plain.z, 1.0);
}

}  // namespace
}  // namespace qib
