/*
 * Google Test cases for the bGraphics drawing facade on white 24-bit pictures, run once the
 * fixture has started the headless platform. They check how pens and text fade with zoom, how
 * paint styles decide outline and fill, and the find-colour registry that maps identity colours
 * drawn into a second picture back to live objects. Further cases cover stretched buttons, halo
 * lines, pixel access, print bands and page hooks, polygon conversion, text measurement and inline
 * icons, snap guides, and world-to-pixel conversion. Most tests read pixels back through rgbAt and
 * coloursOf, which ignore alpha, so any blended or stray colour shows up as an extra entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/bColor.h"
#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"
#include "graphics/gridSystem.h"
#include "graphics/paintStyle.h"
#include "graphics/someParams.h"
#include "platform/Headless.h"

namespace qib {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class Clickable : public CLKIDactivable {
  public:
    explicit Clickable(std::uint32_t rgb) : colour_(Color::fromRGB(rgb)) {}
    Color activeColor(bool renew) override {
        if (renew) colour_ = Color::fromRGB(colour_.toRGB() + 11);
        return colour_;
    }

  private:
    Color colour_;
};

std::uint32_t rgbAt(const Picture& p, int x, int y) {
    return p.pixel(x, y) & 0xFFFFFFu;
}

// Collects the distinct RGB values of a picture, so a test can require that nothing but the
// expected colours was drawn.
std::set<std::uint32_t> coloursOf(const Picture& p) {
    std::set<std::uint32_t> colours;
    for (auto argb : p.argb()) colours.insert(argb & 0xFFFFFFu);
    return colours;
}

// A white picture and a facade on it at the zoom.
struct Canvas {
    std::shared_ptr<Picture> pic;
    std::shared_ptr<bGContext> ctx;
    bGraphics g;

    // Picture and context are held here and handed to the facade, so tests can later change ctx->z
    // or sx and the facade draws with the new values.
    explicit Canvas(double zoom, int w = 120, int h = 120)
        : pic(std::make_shared<Picture>(w, h, 24)), ctx(std::make_shared<bGContext>(0, 0, zoom)) {
        g.use(pic, ctx);
    }
};

class Drawing : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { test::startHeadless(); }
};

// Each case outlines a huge rectangle starting at world 20,20 and lists every colour that may
// appear.
TEST_F(Drawing, ThinOutlinesLightenThenVanish) {
    struct Case {
        double zoom;
        std::set<std::uint32_t> colours;
    };
    // Black at a 0.5-pixel pen: saturation 0, brightness 0 + 1 x 0.5.
    const std::vector<Case> cases = {
        {1.0, {kWhite, 0x000000}},
        {0.5, {kWhite, 0x808080}},
        {0.05, {kWhite}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        Canvas view(c.zoom, 200, 200);
        view.g.setForeColor(Color{});
        view.g.drawRect(20, 20, 2000, 2000);
        EXPECT_EQ(coloursOf(*view.pic), c.colours);
        // At zoom 0.5 the left edge falls at pixel 10, and only that one column turns grey.
        if (c.zoom == 0.5) {
            EXPECT_EQ(rgbAt(*view.pic, 10, 50), 0x808080u);
            EXPECT_EQ(rgbAt(*view.pic, 11, 50), kWhite) << "one pixel wide";
        }
    }
}

// A red 2-unit outline over a blue fill: (11,20) lies on the outline and (20,20) inside the fill.
TEST_F(Drawing, PaintStyleDecidesOutlineAndFill) {
    Canvas view(1);
    paintStyle style;
    style.set(Color{255, 0, 0}, Color{0, 0, 255}, 2, false, false);
    view.g.paintSettings(style);
    view.g.fillRect(10, 10, 20, 20);
    view.g.drawRect(10, 10, 20, 20);
    EXPECT_EQ(rgbAt(*view.pic, 11, 20), 0xFF0000u);
    EXPECT_EQ(rgbAt(*view.pic, 20, 20), 0x0000FFu);

    // With both outline and fill switched off, rectangle and line draw nothing, so only the
    // earlier red and blue remain.
    style.set(Color{}, Color{}, 1, true, true);
    view.g.paintSettings(style);
    view.g.fillRect(50, 50, 20, 20);
    view.g.drawRect(50, 50, 20, 20);
    view.g.drawLine(50, 80, 90, 80);
    EXPECT_EQ(coloursOf(*view.pic), (std::set<std::uint32_t>{kWhite, 0xFF0000, 0x0000FF}));

    view.g.setForeColor(Color{0, 128, 0});  // forgets the style
    EXPECT_FALSE(view.g.keptPaint);
    view.g.fillRect(50, 50, 20, 20);
    EXPECT_EQ(rgbAt(*view.pic, 60, 60), 0x008000u);
}

// Size 12 at zoom 0.15 is 1.8 device pixels, below two, so neither drawString nor
// drawStringCropped marks the picture; at zoom 1 both draw.
TEST_F(Drawing, TextBelowTwoDevicePixelsIsNotDrawn) {
    for (double zoom : {0.15, 1.0}) {
        SCOPED_TRACE(zoom);
        Canvas view(zoom, 200, 60);
        view.g.setForeColor(Color{});
        view.g.setTextSize(12);
        view.g.drawString("Quiz", 2, 40);
        view.g.drawStringCropped("Quiz", 2, 2, 100, 20);
        EXPECT_EQ(coloursOf(*view.pic).size() > 1, zoom == 1.0);
    }
}

// A null object sets the fore colour to white and creates an empty registry; white and
// unregistered colours find nothing.
TEST_F(Drawing, FinderRegistryHoldsLiveObjectsOnly) {
    Canvas finder(1);
    finder.g.setFindColor(nullptr);
    EXPECT_EQ(finder.g.foreColor().toRGB(), kWhite);
    EXPECT_TRUE(finder.g.idALL && finder.g.idALL->empty());
    EXPECT_EQ(finder.g.findColor(Color::fromRGB(kWhite)), nullptr);
    EXPECT_EQ(finder.g.findColor(Color::fromRGB(0x123456)), nullptr);

    auto box = std::make_shared<Clickable>(0x123456);
    auto note = std::make_shared<Clickable>(0x654321);
    // Registering an object also makes its identity colour the fore colour, here 0x654321 from the
    // second call.
    finder.g.setFindColor(box);
    finder.g.setFindColor(note);
    EXPECT_EQ(finder.g.foreColor().toRGB(), 0x654321u);
    EXPECT_EQ(finder.g.findColor(Color::fromRGB(0x123456)), box);

    // A lookup answers only while the object still shows that colour and still has an owner
    // outside the registry; the renewed note and the released box both give null.
    note->activeColor(true);  // took another colour
    EXPECT_EQ(finder.g.findColor(Color::fromRGB(0x654321)), nullptr);
    box.reset();  // the document let it go
    EXPECT_EQ(finder.g.findColor(Color::fromRGB(0x123456)), nullptr);

    bGraphics sub;
    // The sub facade is tied to finder's registry, so what it registers is found through finder,
    // and clearAll both empties the registry and repaints finder's picture white.
    sub.use(std::make_shared<Picture>(10, 10), nullptr, &finder.g);
    auto handle = std::make_shared<Clickable>(0x00AA00);
    sub.setFindColor(handle);
    EXPECT_EQ(finder.g.findColor(Color{0, 0xAA, 0}), handle) << "one registry for the window";
    finder.g.clearAll();
    EXPECT_EQ(sub.findColor(Color{0, 0xAA, 0}), nullptr);
    EXPECT_EQ(coloursOf(*finder.pic), std::set<std::uint32_t>{kWhite});
}

// Every kind of drawing is sent to the finder: a styled shape, text with accents, thin rounded
// outlines and lines, halos, a picture with graded transparency and a styled fill. At each zoom
// the finder picture may hold only white and registered colours, with no blends and no style or
// picture colours, and each colour must map back to its own object.
TEST_F(Drawing, FinderPixelsAreAlwaysRegisteredIdentityColours) {
    Picture masked(10, 10, 32, true);
    mathAndGraphics::fillWithColor(masked, Color{200, 30, 30});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) masked.setMaskAt(x, y, static_cast<std::uint8_t>(x * 28));
    bShape triangle;
    triangle.polygon = {0, 10, 10, 50, 12, 30, 40, 10, 10};
    paintStyle style;
    style.set(Color{10, 10, 200}, Color{250, 250, 0}, 0.3, false, false);

    constexpr int kSide = 250;  // the scene reaches 125 world units
    for (double zoom : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        Canvas view(zoom, kSide, kSide), finder(zoom, kSide, kSide);
        std::vector<std::shared_ptr<Clickable>> objects;
        auto next = [&] {
            // Identity colours step by 0x0B0B0B from 0x102030, so each new object gets a distinct
            // colour.
            objects.push_back(std::make_shared<Clickable>(0x102030 + 0x0B0B0B * objects.size()));
            finder.g.setFindColor(objects.back());
        };
        finder.g.clearAll();
        next();
        view.g.paintSettings(style);
        view.g.paintShape(triangle, &finder.g, 3);
        next();
        finder.g.setTextSize(14);
        finder.g.drawString("Quiz élève", 4, 70);
        next();
        finder.g.setPen(0.3);
        finder.g.drawRect(60, 4, 40, 30, 8);
        finder.g.drawLine(60, 40, 110, 50);
        next();
        view.g.drawCircleHalo(90, 90, 12, Color{255, 0, 0}, Color{0, 0, 255}, &finder.g);
        next();
        finder.g.drawPicture(&masked, 10, 90, 30, 30);
        next();
        finder.g.paintSettings(style);  // style colours must not reach the finder
        finder.g.fillRect(50, 110, 20, 10);
        finder.g.drawHalo(50, 110, 20, 10, Color{255, 0, 0}, Color{0, 255, 0});

        std::set<std::uint32_t> registered{kWhite};
        for (const auto& o : objects) registered.insert(o->activeColor(false).toRGB());
        EXPECT_EQ(coloursOf(*finder.pic), registered);
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(finder.g.findColor(objects[i]->activeColor(false)), objects[i]) << i;
    }
}

// A 5-pixel button drawn 9 wide keeps its two end columns on each side and stretches the green
// middle over the other 5: x 1..2 red, 3..7 green, 8..9 blue, the rest white.
TEST_F(Drawing, ButtonBitmapsStretchTheirMiddleColumn) {
    bBitmap button;
    button.pic = std::make_shared<Picture>(5, 1, 32);
    const std::uint32_t columns[5] = {0xFF0000, 0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF};
    for (int x = 0; x < 5; ++x) button.pic->setPixel(x, 0, 0xFF000000u | columns[x]);
    auto pic = std::make_shared<Picture>(12, 1, 24);
    auto surface = bGraphics::surfaceOn(pic);
    surface->setExact(true);
    bGraphics g(surface);
    g.drawBitmapStretchedW(&button, 1, 0, 9);
    const std::vector<std::uint32_t> expected = {kWhite,   0xFF0000, 0xFF0000, 0x00FF00,
                                                 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00,
                                                 0x0000FF, 0x0000FF, kWhite,   kWhite};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(rgbAt(*pic, x, 0), expected[x]) << x;
}

TEST_F(Drawing, HaloLinesWrapTheLineInTwoColours) {
    Canvas view(2, 60, 60);
    paintStyle thick;
    thick.lineSize = 2;  // pens of 8 and 6 pixels, whatever the zoom
    view.g.paintSettings(thick);
    // The second colour forms the outer 8-pixel band and the first the inner 6-pixel band.
    view.g.drawHaloLine(5, 15, 25, 15, Color{255, 0, 0}, Color{0, 0, 255});
    EXPECT_TRUE(view.g.keptPaint) << "the style comes back";
    // The line is at y 30; the 8-pixel pen covers 26..33, the 6-pixel one 27..32.
    EXPECT_EQ(rgbAt(*view.pic, 20, 25), kWhite);
    EXPECT_EQ(rgbAt(*view.pic, 20, 26), 0x0000FFu);
    EXPECT_EQ(rgbAt(*view.pic, 20, 27), 0xFF0000u);
    EXPECT_EQ(rgbAt(*view.pic, 20, 32), 0xFF0000u);
    EXPECT_EQ(rgbAt(*view.pic, 20, 33), 0x0000FFu);
    EXPECT_EQ(rgbAt(*view.pic, 20, 34), kWhite);
}

// Reads and writes refuse row 0, column 0 and anything at or beyond the width: reads return black
// there and writes are dropped, so (0,5) stays red.
TEST_F(Drawing, PixelAccessOnlyInsideTheValidArea) {
    Canvas view(1, 20, 20);
    view.g.setForeColor(Color{255, 0, 0});
    view.g.fillRect(0, 0, 20, 20);
    EXPECT_EQ(view.g.pixel(0, 5), Color{});
    EXPECT_EQ(view.g.pixel(5, 0), Color{});
    EXPECT_EQ(view.g.pixel(20, 5), Color{});
    EXPECT_EQ(view.g.pixel(1, 5), (Color{255, 0, 0}));
    view.g.setPixel(0, 5, Color{0, 0, 255});
    view.g.setPixel(3, 5, Color{0, 0, 255});
    EXPECT_EQ(rgbAt(*view.pic, 0, 5), 0xFF0000u);
    EXPECT_EQ(view.g.pixel(3, 5), (Color{0, 0, 255}));

    // On a view made at device-pixel ratio 2, a pixel is where drawing places it.
    Picture dense(40, 40, 24);
    // Coordinates given to this view are logical: fillRect at 15,10 reads back at 15,10, and
    // setPixel(3,4) fills device pixels 6..7 by 8..9.
    bGraphics sharp(Surface::on(dense, 2.0));
    sharp.setForeColor(Color{255, 0, 0});
    sharp.fillRect(15, 10, 1, 1);
    EXPECT_EQ(sharp.pixel(15, 10), (Color{255, 0, 0}));
    EXPECT_EQ(sharp.pixel(7, 5), (Color{255, 255, 255}));
    sharp.setPixel(3, 4, Color{0, 0, 255});
    for (auto [x, y] : {std::pair{6, 8}, {7, 8}, {6, 9}, {7, 9}})
        EXPECT_EQ(rgbAt(dense, x, y), 0x0000FFu) << x << "," << y;
    EXPECT_EQ(sharp.pixel(3, 4), (Color{0, 0, 255}));
}

// The printable band runs from the 50-pixel header down to 120 - 20 = 100; fills are cut to it,
// and inView is true only when a rectangle reaches past y 50.
TEST_F(Drawing, PrintingCutsRectanglesToTheBand) {
    Canvas page(1, 60, 120);
    page.g.forPrinting = true;
    page.g.printWorldHeaderHeight = 50;
    page.g.printWorldFooterHeight = 20;
    page.g.setForeColor(Color{});
    page.g.fillRect(10, 20, 30, 60);   // 20..80 -> 50..80
    page.g.fillRect(10, 0, 30, 40);    // wholly above
    page.g.fillRect(45, 90, 10, 100);  // cut at 100
    for (int y = 0; y < 120; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(rgbAt(*page.pic, 20, y), y >= 50 && y < 80 ? 0u : kWhite);
        EXPECT_EQ(rgbAt(*page.pic, 50, y), y >= 90 && y < 100 ? 0u : kWhite);
    }
    EXPECT_FALSE(page.g.inView(0, 0, 10, 40));
    EXPECT_TRUE(page.g.inView(0, 0, 10, 60));
}

// The hook is not called by openPage before it is set, nor by openPage without a preceding
// nextPage. After nextPage and then openPage it runs once and clears aPrintPageNeedsFlushing;
// printCurpage then reads 2 after both incrementPage calls.
TEST_F(Drawing, PrinterPagesAreFlushedThroughTheHook) {
    bGraphics printer;
    int started = 0;
    printer.openPage();
    printer.startPrinterPage = [&started] { ++started; };
    printer.openPage();
    EXPECT_EQ(started, 0);
    printer.nextPage();
    printer.openPage();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(printer.aPrintPageNeedsFlushing);
    printer.incrementPage(false);
    printer.incrementPage(true);
    EXPECT_EQ(printer.printCurpage, 2);
}

// At zoom 0.1 with x offset 5, (1,1) and (100,2) round onto the pixel before them and are dropped,
// and the leading value is copied unchanged.
TEST_F(Drawing, PolygonsConvertOnceAndDropRepeatedPoints) {
    Canvas view(0.1);
    view.ctx->sx = 5;
    const std::vector<double> pts = {0, 0, 0, 1, 1, 100, 0, 100, 2};
    view.g.precalcPolygon(pts, 7);
    EXPECT_EQ(view.g.pix, (std::vector<std::int32_t>{0, 5, 0, 15, 0}));
    // The same stamp under an unchanged mapping keeps the earlier result, though the points
    // differ; changing the zoom forces a new conversion.
    view.g.precalcPolygon({0, 50, 50}, 7);  // same stamp, same mapping: kept
    EXPECT_EQ(view.g.pix.size(), 5u);
    view.ctx->z = 1;
    view.g.precalcPolygon(pts, 7);
    EXPECT_EQ(view.g.pix, (std::vector<std::int32_t>{0, 5, 0, 6, 1, 105, 0, 105, 2}));
    // With the last argument false the points are only rounded, 2.4 to 2 and 2.6 to 3, without the
    // offset.
    view.g.precalcPolygon({0, 2.4, 2.6}, 0, false);
    EXPECT_EQ(view.g.pix, (std::vector<std::int32_t>{0, 2, 3}));
}

// Each accented character is two bytes in UTF-8, so an even byte count shows no character was
// split; the crop is the longest run under 40, and one more character would reach 40.
TEST_F(Drawing, TextMeasurementCroppingAndHostileValues) {
    Canvas view(1, 300, 40);
    view.g.setTextSize(12);
    EXPECT_EQ(view.g.cropString("Quiz", 1000), "Quiz");
    const std::string accents = "éééééééééééééééééééé";
    const std::string cut = view.g.cropString(accents, 40);
    EXPECT_EQ(cut.size() % 2, 0u) << "whole characters only";
    EXPECT_LT(view.g.stringWidth(cut), 40);
    EXPECT_GE(view.g.stringWidth(cut + "é"), 40);
    EXPECT_EQ(view.g.cropString("Quiz", 0), "");
    EXPECT_EQ(view.g.cropString("Quiz", kNaN), "");

    // stringWidth stays in world units, so zoom 2 changes it only by font rounding, while
    // lastStringWidth(true) reads twice lastStringWidth(false).
    const double plain = view.g.stringWidth("Quiz");
    view.ctx->z = 2;
    EXPECT_NEAR(view.g.stringWidth("Quiz"), plain, plain * 0.25);
    EXPECT_NEAR(view.g.lastStringWidth(true), 2 * view.g.lastStringWidth(false), 1e-9);

    // A size that rounds to no device pixels measures 0, so cropping keeps the whole string.
    view.g.setTextSize(0.4);  // no device size at all
    EXPECT_EQ(view.g.stringWidth("Quiz"), 0);
    EXPECT_EQ(view.g.cropString("Quiz", 10), "Quiz");
    // NaN sizes, zoom and coordinates must not break drawing, and textHeight stays positive
    // afterwards.
    view.g.setTextSize(kNaN);
    view.ctx->z = kNaN;
    view.g.drawRect(kNaN, 1e300, -1e300, kNaN);
    view.g.drawStringCropped("Quiz", kNaN, 0, -5, 10);
    const double normal = view.g.textHeight();
    EXPECT_GT(normal, 0);

    // textSettings accepts any type with these fields; size 24 and bold must give taller text.
    struct Look {  // as text styles name their font
        std::string tFont = "System";
        std::int32_t tSize = 24;
        bool tBold = true, tItalic = false, tUnderline = false;
    };
    view.g.textSettings(Look());
    EXPECT_GT(view.g.textHeight(), normal);
}

TEST_F(Drawing, InlineIconsNeedTheirProvider) {
    Canvas view(1, 100, 40);
    view.g.setTextSize(12);
    const double plain = view.g.stringWidth("abc");
    // Runs are measured apart, so kerning across them may differ a little.
    EXPECT_NEAR(view.g.stringWidth("ab\x01"
                                   "c"),
                plain, 1);
    Picture icon(6, 10);
    mathAndGraphics::fillWithColor(icon, Color{255, 0, 0});
    view.g.setInlineIconProvider(
        [&icon](int code, double) -> const Picture* { return code == 1 ? &icon : nullptr; });
    // Code 1 adds the 6-pixel icon; code 2 gets null from the provider and adds nothing.
    EXPECT_NEAR(view.g.stringWidth("ab\x01"
                                   "c\x02"),
                plain + 6, 1);
    // The 10-pixel icon ends at the baseline 30, so (7,25) is red and (7,31) is still white.
    view.g.drawString("\x01", 5, 30);
    EXPECT_EQ(rgbAt(*view.pic, 7, 25), 0xFF0000u);
    EXPECT_EQ(rgbAt(*view.pic, 7, 31), kWhite);
}

TEST_F(Drawing, SnapGuidesAdjustDeltas) {
    struct Case {
        std::vector<double> own, guides;
        double snap, delta, expected;
        std::int32_t ownIndex, guideIndex;
    };
    // Case 1: with delta 103, own 100 lands at 203, 2 from guide 205 and within snap 8, so delta
    // becomes 105. In case 5, 50 lands at 101, 1 from 102, beating the distance of 3 from 48. Snap
    // 1 or no own positions gives no match, with both indices -1.
    const std::vector<Case> cases = {
        {{0, 100}, {205}, 8, 103, 105, 1, 0},
        {{0, 100}, {205}, 1, 103, 103, -1, -1},
        {{}, {205}, 8, 103, 103, -1, -1},
        {{0, 10}, {3, 17}, 4, 5, 3, 0, 0},  // equal distances: the first own position
        {{0, 50}, {48, 102}, 5, 51, 52, 1, 1},
    };
    for (const auto& c : cases) {
        gridSystem guides(c.snap);
        std::int32_t ownIndex = 7, guideIndex = 7;
        EXPECT_DOUBLE_EQ(guides.adjustDelta(c.own, c.guides, c.delta, ownIndex, guideIndex),
                         c.expected);
        EXPECT_EQ(ownIndex, c.ownIndex);
        EXPECT_EQ(guideIndex, c.guideIndex);
    }

    // Bounds add their left, right and centre on x and top, bottom and middle on y; x 200 is
    // already present and is not added twice.
    gridSystem page(8, true), moving;
    page.addBoundsAndCenter(bRect(200, 0, 100, 40), false);
    page.addXY(200, 7);
    EXPECT_EQ(page.gridX, (std::vector<double>{200, 300, 250}));
    EXPECT_EQ(page.gridY, (std::vector<double>{0, 40, 20, 7}));
    moving.addBounds(bRect(0, 0, 96, 10));
    // Moving edge 96 lands at 199, 1 from guide 200, so delta 103 becomes 104, with index 1 on the
    // moving side and 0 on the page.
    EXPECT_DOUBLE_EQ(page.adjustDeltaX(moving, 103), 104);
    EXPECT_EQ(moving.lastFoundX, 1);
    EXPECT_EQ(page.lastFoundX, 0);

    Canvas view(1, 320, 50);
    // Without the faint flag the matched guide at x 200 is drawn in lineColor and x 300 stays
    // white; with it, x 300 appears in lineColorFantom.
    page.draw(view.g, false);
    EXPECT_EQ(rgbAt(*view.pic, 200, 30), page.lineColor.toRGB());
    EXPECT_EQ(rgbAt(*view.pic, 300, 30), kWhite);
    page.draw(view.g, true);
    EXPECT_EQ(rgbAt(*view.pic, 300, 30), page.lineColorFantom.toRGB());
}

// Fixed location and bounds, so the guides each adding call produces can be checked exactly.
class EditorFrame : public gridEditorFrame {
  public:
    bPoint gridLocation() const override { return {15, 25}; }
    bRect gridBounds() const override { return {10, 20, 40, 30}; }
};

TEST_F(Drawing, SnapGuidesFromEditors) {
    gridSystem guides;
    // An editor adds its location and then its bounds' edges: x 15, 10 and 10+40 = 50; y 25, 20
    // and 20+30 = 50.
    guides.addEditor(EditorFrame());
    EXPECT_EQ(guides.gridX, (std::vector<double>{15, 10, 50}));
    EXPECT_EQ(guides.gridY, (std::vector<double>{25, 20, 50}));
    guides.clear();
    // Only one guide per axis is added: x 30, the middle of the bounds' width, and y 25, the
    // location's y.
    guides.addOnlyCenterEditor(EditorFrame());
    EXPECT_EQ(guides.gridX, std::vector<double>{30});
    EXPECT_EQ(guides.gridY, std::vector<double>{25});
}

TEST_F(Drawing, WorldAndPixelConversions) {
    const bGContext ctx(10, -4, 2);
    bPoint p(3, 5);
    // Pixel = world x zoom + offset: 3 x 2 + 10 = 16 and 5 x 2 - 4 = 6; pix2world undoes it, and a
    // null context leaves the point unchanged.
    EXPECT_EQ(mathAndGraphics::world2pix(p, &ctx), bPoint(16, 6));
    EXPECT_EQ(mathAndGraphics::pix2world(p, &ctx), bPoint(3, 5));
    EXPECT_EQ(mathAndGraphics::pix2world(p, nullptr), bPoint(3, 5));
    bRect r(1, 1, 4, 3);
    // The corner maps the same way and the size scales by the zoom: 1,1 goes to 12,-2 and 4 by 3
    // goes to 8 by 6.
    mathAndGraphics::world2pixRect(r, &ctx);
    EXPECT_EQ(r, bRect(12, -2, 8, 6));

    // A zoom set past the drawing range maps points where the facade draws them.
    for (double wild : {1000.0, 1e-4, -2.0}) {
        SCOPED_TRACE(wild);
        auto direct = std::make_shared<bGContext>(10, -4, 1);
        direct->z = wild;
        bGraphics g;
        g.useContext(direct);
        bPoint q(64, 128);
        mathAndGraphics::world2pix(q, direct.get());
        EXPECT_EQ(q, bPoint(g.pixX(64), g.pixY(128)));
        EXPECT_EQ(mathAndGraphics::pix2world(q, direct.get()), bPoint(64, 128));
    }
}

}  // namespace
}  // namespace qib
