/*
 * Google Test cases for the helper types behind the graphics facade, run once the fixture has
 * started the headless platform. They cover colour veils and texture tiling, the text cropper's
 * reusable cache picture, the clipping cache, key/value parameter sets, paint styles, context text
 * form and arithmetic, palette and colour maths, the high-contrast table, transparent duplicates
 * and bitmap copies. Tests that draw read the result back through colourAt and allPixels, which
 * compare only the RGB part of each pixel, so alpha never affects a comparison.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "graphics/bBitmap.h"
#include "graphics/bColor.h"
#include "graphics/bGContext.h"
#include "graphics/bGraphics.h"
#include "graphics/bTextCropper.h"
#include "graphics/bVeil.h"
#include "graphics/clippingCache.h"
#include "graphics/drawingUtils.h"
#include "graphics/gridSystem.h"
#include "graphics/paintStyle.h"
#include "graphics/someParams.h"
#include "platform/Headless.h"

namespace qib {
namespace {

// Fed to helpers as hostile input; the tests expect each helper to fall back to a safe value
// instead of propagating NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};
constexpr Color kWhite{255, 255, 255};

// Masks off the top byte of the ARGB pixel before converting, so an opaque and a transparent red
// both compare equal to kRed.
Color colourAt(const Picture& p, int x, int y) {
    return Color::fromRGB(p.pixel(x, y) & 0xFFFFFFu);
}

// True when every pixel's RGB part equals c; a picture with no pixels also yields true.
bool allPixels(const Picture& p, Color c) {
    for (auto argb : p.argb())
        if ((argb & 0xFFFFFFu) != c.toRGB()) return false;
    return true;
}

class DrawingHelpers : public ::testing::Test {
  protected:
    // Runs once, before any test in this suite, so every test below draws on a started headless
    // platform.
    static void SetUpTestSuite() { test::startHeadless(); }
};

// Each case paints a red veil over the square 10..30 of a white 40x40 picture and reads its
// centre. At opacity 50 red stays 255 and green and blue drop to about 255 x 0.5 = 128, hence the
// tolerance of 2. Opacity 0 leaves white, opacity 150 is held to 100 and gives solid red, and
// useLessColor turns a 50 veil into solid red.
TEST_F(DrawingHelpers, PlainVeilsWashOrFill) {
    struct Case {
        int opacity;
        bool useLessColor;
        Color expected;
        int tolerance;
    };
    const std::vector<Case> cases = {
        {50, false, {255, 128, 128}, 2}, {0, false, kWhite, 0}, {100, false, kRed, 0},
        {150, false, kRed, 0},           {50, true, kRed, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opacity);
        // A new 24-bit picture starts white, which the check at (5,5) outside the veil relies on.
        auto pic = std::make_shared<Picture>(40, 40, 24);
        bGraphics g;
        g.use(pic, nullptr);
        g.useLessColor = c.useLessColor;
        // A style is set first so that keptPaint can show afterwards that drawing the veil did not
        // replace it.
        paintStyle kept;
        g.paintSettings(kept);
        const bVeil veil(kRed, c.opacity);
        // The opacity is stored clamped to 100, so the 150 case reads 100.
        EXPECT_EQ(veil.opacity, std::min(c.opacity, 100));
        veil.draw(g, 10, 10, 20, 20);
        const Color got = colourAt(*pic, 20, 20);
        EXPECT_NEAR(got.r, c.expected.r, c.tolerance);
        EXPECT_NEAR(got.g, c.expected.g, c.tolerance);
        EXPECT_NEAR(got.b, c.expected.b, c.tolerance);
        EXPECT_EQ(colourAt(*pic, 5, 5), kWhite);
        EXPECT_TRUE(g.keptPaint) << "the veil leaves the paint style alone";
    }
}

// A 2x2 fully opaque texture: red and green on the top row, blue and yellow below, which makes
// each probe tell which texel landed where.
TEST_F(DrawingHelpers, TexturesTileStretchAndCrop) {
    auto quad = std::make_shared<Picture>(2, 2, 32);
    quad->setPixel(0, 0, 0xFF000000u | kRed.toRGB());
    quad->setPixel(1, 0, 0xFF000000u | kGreen.toRGB());
    quad->setPixel(0, 1, 0xFF000000u | kBlue.toRGB());
    quad->setPixel(1, 1, 0xFF000000u | kYellow.toRGB());
    struct Probe {
        int x, y;
        Color c;
    };
    struct Case {
        bool stretchW, stretchH;
        bRect area;
        std::vector<Probe> probes;
    };
    // Tiling starts at the area's corner: in the first case x 1..5 give red, green, red, green,
    // red, so (5,1) is red and (4,2), which is texel (1,1), is yellow. A stretched axis spreads
    // the two texels over the area, for example columns 0..2 red and 3..5 green across a width of
    // 6, while the other axis still repeats every 2 pixels.
    const std::vector<Case> cases = {
        {false,
         false,
         {1, 1, 5, 3},  // tiled; the last column and row cut
         {{1, 1, kRed},
          {2, 1, kGreen},
          {5, 1, kRed},
          {6, 1, kWhite},
          {4, 2, kYellow},
          {5, 3, kRed},
          {5, 4, kWhite}}},
        {true,
         false,
         {0, 0, 6, 3},  // a tile spans the width
         {{0, 0, kRed},
          {5, 0, kGreen},
          {0, 1, kBlue},
          {5, 1, kYellow},
          {0, 2, kRed},
          {5, 2, kGreen},
          {0, 3, kWhite}}},
        {false,
         true,
         {0, 0, 3, 6},  // a tile spans the height
         {{0, 0, kRed},
          {0, 5, kBlue},
          {1, 5, kYellow},
          {2, 0, kRed},
          {2, 5, kBlue},
          {3, 0, kWhite}}},
        {true,
         true,
         {0, 0, 6, 6},  // one texture over the area
         {{0, 0, kRed}, {5, 0, kGreen}, {0, 5, kBlue}, {5, 5, kYellow}, {6, 6, kWhite}}},
    };
    for (const auto& c : cases) {
        auto pic = std::make_shared<Picture>(12, 12, 24);
        auto surface = bGraphics::surfaceOn(pic);
        surface->setExact(true);  // no smoothing: the probes see texture pixels
        bGraphics g(surface);
        const bVeil veil(quad, c.stretchW, c.stretchH);
        veil.draw(g, c.area);
        for (const auto& p : c.probes)
            EXPECT_EQ(colourAt(*pic, p.x, p.y), p.c)
                << "mode " << veil.mode << " at " << p.x << "," << p.y;
    }
}

// Fractional sizes are truncated: 20.7 by 10.2 gives a 20x10 picture, filled with the colour, with
// the context zoom taken from the third argument.
TEST_F(DrawingHelpers, TextCacheIsMadeAnewOnlyForANewSize) {
    bTextCropper cropper;
    ASSERT_TRUE(cropper.textCachePrepare(20.7, 10.2, 2, kBlue, false));
    const auto first = cropper.cachePic;
    EXPECT_EQ(first->width(), 20);
    EXPECT_EQ(first->height(), 10);
    EXPECT_TRUE(allPixels(*first, kBlue));
    EXPECT_EQ(cropper.cacheBG.z(), 2);

    // 20.2 by 10.9 also comes to 20x10, so the same picture is kept and only refilled; asking for
    // a mask gives it one that starts fully transparent.
    ASSERT_TRUE(cropper.textCachePrepare(20.2, 10.9, 1, kRed, true));
    EXPECT_EQ(cropper.cachePic, first);
    EXPECT_TRUE(allPixels(*first, kRed));
    // Drawing through cacheBG into a masked cache writes the mask, not the colour: the square
    // becomes opaque at (2,2) while every pixel stays red.
    cropper.cacheBG.setForeColor(kWhite);
    cropper.cacheBG.fillRect(0, 0, 5, 5);
    EXPECT_EQ(first->maskAt(2, 2), 255) << "drawn into the mask";
    EXPECT_EQ(first->maskAt(10, 5), 0) << "the rest fully transparent";
    EXPECT_TRUE(allPixels(*first, kRed));

    // A new width forces a new picture, and without the mask flag that picture has no mask.
    ASSERT_TRUE(cropper.textCachePrepare(30, 10, 1, kRed, false));
    EXPECT_NE(cropper.cachePic, first);
    EXPECT_FALSE(cropper.cachePic->hasMask());

    // Huge, NaN and negative widths all fail and set cacheLowMem; drawing through cacheBG
    // afterwards must still be harmless, and the next reasonable size clears the flag.
    for (double hostile : {1e6, kNaN, -3.0}) {
        EXPECT_FALSE(cropper.textCachePrepare(hostile, 1e6, 1, kRed, false));
        EXPECT_TRUE(cropper.cacheLowMem);
        cropper.cacheBG.fillRect(0, 0, 5, 5);
    }
    EXPECT_TRUE(cropper.textCachePrepare(8, 8, 1, kRed, false));
    EXPECT_FALSE(cropper.cacheLowMem);
}

// A 16384 square is refused and marks the cache bad, yet drawing and cleaning on it must still be
// harmless. At 40x30 the buffer is 24 bits, and with zoom 2 the world rectangle 1,1,2,2 covers
// pixels 2..5, so (5,5) turns red and (6,6) stays green.
TEST_F(DrawingHelpers, ClippingCacheOwnsItsSurfaceAndContext) {
    clippingCache cache;
    cache.resize(1 << 14, 1 << 14);
    EXPECT_TRUE(cache.bad);
    cache.BVG.fillRect(0, 0, 10, 10);
    cache.clean(kRed);

    cache.resize(40, 30);
    ASSERT_FALSE(cache.bad);
    EXPECT_EQ(cache.picBuffer->depth(), 24);
    cache.clean(kGreen);
    EXPECT_TRUE(allPixels(*cache.picBuffer, kGreen));
    cache.ctx->z = 2;
    cache.BVG.setForeColor(kRed);
    cache.BVG.fillRect(1, 1, 2, 2);
    EXPECT_EQ(colourAt(*cache.picBuffer, 5, 5), kRed);
    EXPECT_EQ(colourAt(*cache.picBuffer, 6, 6), kGreen);

    // With a shared context whose x offset is 10, world x 0 lands on pixel 10; prepareContextClean
    // then resets that shared offset to 0.
    auto shared = std::make_shared<bGContext>(10, 0, 1);
    cache.shareContext(shared);
    cache.BVG.fillRect(0, 20, 1, 1);
    EXPECT_EQ(colourAt(*cache.picBuffer, 10, 20), kRed);
    cache.prepareContextClean();
    EXPECT_EQ(shared->sx, 0);

    bGraphics master;
    // The master facade receives a find-colour registry, and the cache's own facade ends up
    // holding that same registry.
    cache.shareFindcolors(master);
    EXPECT_TRUE(master.idALL);
    EXPECT_EQ(cache.BVG.idALL, master.idALL);
}

// Arguments alternate key and value; the pair whose key is the number 5 is not stored, leaving 4
// entries. Key lookups ignore case.
TEST_F(DrawingHelpers, ParameterSets) {
    someParams p{"OK", true, "Size", 12, "font", "Verdana", "color", Color{1, 2, 3}, 5, "no key"};
    EXPECT_EQ(p.count(), 4u);
    // itHas leaves the found value in itis, and a miss leaves itis empty.
    EXPECT_TRUE(p.itHas("size"));
    EXPECT_EQ(p.itis, paramValue(12));
    EXPECT_FALSE(p.itHas("nothing"));
    EXPECT_TRUE(p.itis.isNone());
    // def returns an existing value unchanged and otherwise stores and returns the default, except
    // that a none default is never stored.
    EXPECT_EQ(p.def("SIZE", 14), paramValue(12));
    EXPECT_EQ(p.def("dyLine", 1.5), paramValue(1.5));
    EXPECT_TRUE(p.itHas("DYLINE")) << "a default is stored";
    EXPECT_TRUE(p.def("align", nullptr).isNone());
    EXPECT_FALSE(p.itHas("align")) << "a none default is not";
    EXPECT_TRUE(p.OK());
    EXPECT_TRUE(p.thisAsBoolean("ok"));
    EXPECT_FALSE(p.thisAsBoolean("missing"));
    EXPECT_FALSE(someParams({"OK", false}).OK());

    // merge overwrites matching keys (size 12 becomes 20), adds new ones and keeps the rest.
    p.merge(someParams{"size", 20, "bold", true});
    EXPECT_EQ(p.get("Size").toInt(), 20);
    EXPECT_TRUE(p.thisAsBoolean("BOLD"));
    EXPECT_EQ(p.get("FONT").toString(), "Verdana");
    EXPECT_EQ(p.get("Color").toColor(), (Color{1, 2, 3}));

    // Objects are held by shared pointer, and object<T> yields null when the stored type is not T.
    auto style = std::make_shared<paintStyle>();
    p.set("defaultTextStyle", style);
    EXPECT_EQ(p.get("DEFAULTTEXTSTYLE").object<paintStyle>(), style);
    EXPECT_EQ(p.get("defaultTextStyle").object<bColor>(), nullptr);
    // toInt truncates, 2.9 giving 2, and saturates, 1e300 giving the int32 maximum; toString of a
    // number gives an empty string, not its digits.
    EXPECT_EQ(paramValue(2.9).toInt(), 2);
    EXPECT_EQ(paramValue(1e300).toInt(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(paramValue(7).toDouble(), 7.0);
    EXPECT_EQ(paramValue(7).toString(), "");
    p.remove("size");
    EXPECT_FALSE(p.itHas("SIZE"));
}

// The fourth and fifth arguments of set switch off the outline and the fill. Writing into a
// parameter set removes a drawColor already there when the outline is off, and reading back
// restores the same style and text form.
TEST_F(DrawingHelpers, PaintStylesThroughParameterSets) {
    paintStyle s;
    s.set(kRed, kBlue, 2.5, true, false);
    someParams p{"drawColor", Color{9, 9, 9}};
    s.intoSomeParams(p);
    EXPECT_TRUE(p.thisAsBoolean("noLINE"));
    EXPECT_FALSE(p.itHas("drawColor")) << "a removed outline has no colour";
    EXPECT_FALSE(p.thisAsBoolean("noFILL"));
    EXPECT_EQ(p.get("fillColor").toColor(), kBlue);
    EXPECT_EQ(p.get("lineSize").toDouble(), 2.5);

    paintStyle back;
    back.fromSomeParams(p);
    EXPECT_TRUE(back.noLINE());
    EXPECT_EQ(back.fillColor, kBlue);
    EXPECT_EQ(back.lineSize, 2.5);
    EXPECT_EQ(back.toStr(), "DRAW:none, FILL:#0000FF, LnSiz:2.5");

    // Only keys present are read, matched regardless of case; the draw colour keeps its default.
    paintStyle partial;
    partial.fromSomeParams(someParams{"lineSize", 3, "FILLCOLOR", kGreen});
    EXPECT_EQ(partial.lineSize, 3);
    EXPECT_EQ(partial.fillColor, kGreen);
    EXPECT_EQ(partial.drawColor, Color{}) << "absent keys leave the style alone";
    EXPECT_EQ(paintStyle(&s).fillColor, kBlue);
    // Copying from null gives the default style, whose fill is white.
    EXPECT_EQ(paintStyle(nullptr).fillColor, kWhite);
}

// Text reads as x offset, y offset and zoom, separated by commas and tolerant of spaces. Missing
// parts default to 0, 0, 1; unreadable x gives 0; zoom 1e9 clamps to 64; NaN or 0 zoom gives 1;
// and 9e99 saturates to the int32 maximum.
TEST_F(DrawingHelpers, ContextTextFormAndArithmetic) {
    struct Case {
        const char* text;
        std::int32_t sx, sy;
        double z;
    };
    const std::vector<Case> cases = {
        {"10,-20,0.5", 10, -20, 0.5},
        {"7", 7, 0, 1},
        {" 3 , 4 ,2", 3, 4, 2},
        {"x,5,1e9", 0, 5, 64},
        {"1,2,nan", 1, 2, 1},
        {"", 0, 0, 1},
        {"9e99,1,0", std::numeric_limits<std::int32_t>::max(), 1, 1},
    };
    for (const auto& c : cases) {
        const bGContext ctx(c.text);
        EXPECT_EQ(ctx.sx, c.sx) << c.text;
        EXPECT_EQ(ctx.sy, c.sy) << c.text;
        EXPECT_EQ(ctx.z, c.z) << c.text;
    }
    const bGContext view(12, -3, 0.25);
    EXPECT_EQ(view.toHyper(), "12,-3,0.25");
    EXPECT_EQ(bGContext(view.toHyper()).toHyper(), view.toHyper());

    // Offsets add and zooms multiply: 10+5, 10-5 and 2 x 3 give 15,5,6.
    bGContext a(10, 10, 2), b(5, -5, 3);
    a.add(b);
    EXPECT_EQ(a.toHyper(), "15,5,6");
    EXPECT_EQ(a.rot, 2);
    // Fractional offsets are truncated, so adding 2.7 to 15 gives 17.
    a.add(2.7, -1);
    EXPECT_EQ(a.toHyper(), "17,4,6");
    // Zoom 6 x 64 is held at kMaxZoom; an x offset already at the int32 maximum stays there, and a
    // NaN offset leaves it unchanged.
    a.add(bGContext(0, 0, 64));
    EXPECT_EQ(a.z, bGContext::kMaxZoom);
    a.sx = std::numeric_limits<std::int32_t>::max();
    a.add(5, kNaN);
    EXPECT_EQ(a.sx, std::numeric_limits<std::int32_t>::max());
    bGContext c;
    // With one side null, becomesAdd copies the other context.
    c.becomesAdd(nullptr, &b);
    EXPECT_EQ(c.toHyper(), b.toHyper());
    c.becomesAdd(&view, nullptr);
    EXPECT_EQ(c.toHyper(), view.toHyper());
}

TEST_F(DrawingHelpers, PaletteAndColourArithmetic) {
    // Setting index 2 grows the palette to three entries; reads outside it give black, and a set
    // at kMaxEntries is ignored.
    bPalette palette;
    palette.set(2, Color{1, 2, 3});
    EXPECT_EQ(palette.count(), 3);
    EXPECT_EQ(palette.get(2), (Color{1, 2, 3}));
    EXPECT_EQ(palette.get(3), Color{});
    EXPECT_EQ(palette.get(-1), Color{});
    palette.set(bPalette::kMaxEntries, Color{9, 9, 9});
    EXPECT_EQ(palette.count(), 3);

    using mathAndGraphics::HSB;
    // Hue is in degrees and wraps, so -240 acts as 120 and gives green. The colour form shifts
    // red's hue by 240 to blue and lowers brightness by 50 percent, giving 128.
    EXPECT_EQ(HSB(0, 100, 100), (Color{255, 0, 0}));
    EXPECT_EQ(HSB(-240, 100, 100), (Color{0, 255, 0}));
    EXPECT_EQ(HSB(Color{255, 0, 0}, 240, 0, -50), (Color{0, 0, 128}));
    // rgbPCENT gives a grey at that percentage, clamped at 100 percent, and black for NaN.
    EXPECT_EQ(mathAndGraphics::rgbPCENT(50), (Color{128, 128, 128}));
    EXPECT_EQ(mathAndGraphics::rgbPCENT(150), (Color{255, 255, 255}));
    EXPECT_EQ(mathAndGraphics::rgbPCENT(kNaN), Color{});

    gridSystem guides;
    // The source colour has brightness 200/255 and saturation (200-100)/200 = 0.5; the guide line
    // scales brightness by 0.8 and saturation by 1.35, and the faint line scales brightness by
    // 0.9.
    guides.adaptColor(Color{100, 150, 200});
    const auto line = toHSB(guides.lineColor), fantom = toHSB(guides.lineColorFantom);
    EXPECT_NEAR(line.brightness, 200 / 255.0 * 0.8, 0.01);
    EXPECT_NEAR(fantom.brightness, 200 / 255.0 * 0.9, 0.01);
    EXPECT_NEAR(line.saturation, 0.5 * 1.35, 0.01);
}

TEST_F(DrawingHelpers, HighContrastTable) {
    const auto& map = mathAndGraphics::hiContrastMap();
    const std::vector<std::pair<int, int>> expected = {
        {0, 0},     {1, 1},     {84, 42},   {85, 43},   {86, 45},  {100, 73},
        {170, 213}, {171, 214}, {200, 228}, {253, 255}, {255, 255}};
    // Checks fixed sample points, then that the 256 entries never decrease from one index to the
    // next.
    for (auto [i, v] : expected) EXPECT_EQ(map[static_cast<std::size_t>(i)], v) << i;
    for (std::size_t i = 1; i < 256; ++i) EXPECT_GE(map[i], map[i - 1]) << i;
}

TEST_F(DrawingHelpers, TransparentCopiesAndDuplicates) {
    Picture masked(3, 1, 32, true);
    masked.setMaskAt(0, 0, 255);
    masked.setMaskAt(1, 0, 0);
    masked.setMaskAt(2, 0, 128);
    struct Case {
        int extra;
        std::vector<std::uint8_t> mask;
    };
    // Each mask value becomes m x (255 - extra) / 255, truncated, with extra held to 255: 255 and
    // 128 give 127 and 63 when extra is 128, and 0 when extra is 999.
    for (const auto& c :
         std::vector<Case>{{0, {255, 0, 128}}, {128, {127, 0, 63}}, {999, {0, 0, 0}}}) {
        SCOPED_TRACE(c.extra);
        EXPECT_EQ(mathAndGraphics::duplicatePictureTransparent(masked, c.extra).mask(), c.mask);
    }
    // A picture without a mask counts as fully opaque, so extra 55 gives 255 - 55 = 200
    // everywhere.
    const Picture plain(2, 1, 24);
    EXPECT_EQ(mathAndGraphics::duplicatePictureTransparent(plain, 55).mask(),
              (std::vector<std::uint8_t>{200, 200}));

    // The first flag keeps the 32-bit depth and mask; when it is false the copy is 24-bit and
    // carries no mask.
    EXPECT_EQ(mathAndGraphics::duplicatePicture(masked, false, true).depth(), 24);
    EXPECT_FALSE(mathAndGraphics::duplicatePicture(masked, false, false).hasMask());
    const Picture kept = mathAndGraphics::duplicatePicture(masked, true, true);
    EXPECT_EQ(kept.depth(), 32);
    EXPECT_EQ(kept.mask(), masked.mask());
}

TEST_F(DrawingHelpers, BitmapsCopyShareAndMask) {
    Picture original(2, 2, 24);
    bBitmap a, b;
    // setBitmap copies the pixels, so blackening the original afterwards leaves the bitmap's pixel
    // white, while share makes both bitmaps point to one picture.
    a.setBitmap(original);
    original.setPixel(0, 0, 0xFF000000u);
    EXPECT_EQ(a.pic->pixel(0, 0), 0xFFFFFFFFu) << "a copy";
    b.share(a);
    EXPECT_EQ(b.pic, a.pic);

    Picture mask(1, 2, 24);
    mask.setPixel(0, 1, 0xFF000000u);
    // The black pixel of the mask picture becomes mask 0 and white becomes 255; the column the
    // 1-wide mask does not reach stays opaque, giving 255, 255, 0, 255 in row order.
    a.addMask(mask);
    EXPECT_NE(a.pic, b.pic) << "a 24-bit picture is first copied into 32 bits";
    EXPECT_EQ(a.pic->depth(), 32);
    EXPECT_TRUE(a.hasMask);
    EXPECT_EQ(a.pic->mask(), (std::vector<std::uint8_t>{255, 255, 0, 255}));
    // Removing the mask clears the flag and sets the pixel masked earlier back to opaque.
    a.removeMask();
    EXPECT_FALSE(a.hasMask);
    EXPECT_EQ(a.pic->maskAt(0, 1), 255);
}

}  // namespace
}  // namespace qib
