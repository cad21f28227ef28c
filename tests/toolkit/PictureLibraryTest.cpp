// The picture library's renderings at twice the size, drawn in place of its pictures on
// dense views, and the tools' cursors drawn from its pictures at their hot spots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "graphics/bGraphics.h"
#include "graphics/values/pBitmap.h"
#include "graphics/values/pGeometry.h"
#include "platform/Headless.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "store/ddFile.h"
#include "text/ValueClasses.h"
#include "toolkit/theCursorUTILS.h"
#include "toolkit/uiBitmap.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiCanvas.h"

namespace qib::test {
namespace {

// Red, green and blue are each led by a different channel, so strongestChannel can tell them apart
// even after blending. The tests expect white wherever nothing was drawn.
constexpr std::uint32_t kRed = 0xD02020, kGreen = 0x20A040, kBlue = 0x2040D0;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Builds a width by height 32-bit picture filled with one fully opaque colour (0xFF is forced into
// the top byte of each pixel). It is wrapped in a pBitmap Value so it can be stored in the library
// file.
Value block(int width, int height, std::uint32_t rgb) {
    Picture picture(width, height, 32, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, 0xFF000000u | rgb);
    auto bitmap = std::make_shared<pBitmap>();
    bitmap->setBitmap(picture);
    return Value(bitmap);
}

Value square(int size, std::uint32_t rgb) {
    return block(size, size, rgb);
}

// The strongest of red, green and blue, which tells the test colours apart even when
// blended with the white background.
int strongestChannel(std::uint32_t rgb) {
    // For example, kGreen 0x20A040 gives r 0x20, g 0xA0 and b 0x40, so the result is 1. On a tie,
    // red wins over green and green over blue.
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r >= g && r >= b ? 0 : (g >= b ? 1 : 2);
}

// The headless platform and the value classes are started once per suite. The library is reset
// before and after each test so that pictures loaded by one test never reach the next.
class PictureLibraryTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        startHeadless();
        registerValueClasses();
    }
    void SetUp() override { uiBitmapLibrary::resetForTests(); }
    void TearDown() override { uiBitmapLibrary::resetForTests(); }

    // Writes each name and value under the "BMP" system ID into a fresh faceLib.vpref in the
    // temporary folder, then loads that folder as the library. An ASSERT failure here leaves only
    // this helper, and the calling test goes on.
    void load(const std::vector<std::pair<std::string, Value>>& entries) {
        ddFile file;
        file.linkDirect(folder.path() / "faceLib.vpref", "application/vakPref", ".vpref");
        auto library = file.depot->asIDsystem(Value("BMP"));
        for (const auto& [name, value] : entries)
            file.depot->directAdd(library, file.depot->asIDsystem(Value(name)), value);
        ASSERT_TRUE(file.write().ok);
        ASSERT_EQ(uiBitmapLibrary::initLibrary(folder.path(), "faceLib", "BMP"),
                  uiBitmapLibrary::LoadStatus::loaded);
    }

    // A temporary folder for each test, holding the written preference file.
    testing::TempDir folder;
};

// Each case is drawn on a 16-unit target at ratio 1 and at ratio 2. At ratio 2 the @2x rendering
// must replace the plain one while covering the same logical square, and a picture without a @2x
// rendering keeps its own colour.
TEST_F(PictureLibraryTest, DenseViewsDrawTheSharperRenderingAtTheSameSize) {
    load(
        {{"probe", square(4, kRed)}, {"probe@2x", square(8, kBlue)}, {"plain", square(4, kGreen)}});
    // Each draws a 4 x 4 square at logical 5 .. 8.
    const bPoint centre(7, 7);
    auto probe = uiBitmap::fromLibrary("probe", centre, 0);
    auto plain = uiBitmap::fromLibrary("plain", centre, 0);
    ASSERT_TRUE(probe && plain);
    // The shaded copy is blended with the white below, so only its dominant channel is compared.
    auto faded = uiBitmap::shaded(*probe, centre, 0, 128);
    const auto byName = uiBitmapLibrary::getAppBmpPicture("probe");
    struct Case {
        const char* what;
        std::function<void(bGraphics&)> draw;
        std::uint32_t atRatio1, atRatio2;
        bool blended = false;  // with the white below: only the colour's hue is sure
    };
    const Case cases[] = {
        {"library bitmap", [&](bGraphics& g) { probe->draw(&g, nullptr, nullptr); }, kRed, kBlue},
        {"picture by name", [&](bGraphics& g) { g.drawPicture(byName.get(), 5, 5); }, kRed, kBlue},
        {"stretched bitmap", [&](bGraphics& g) { g.drawBitmapStretchedW(probe.get(), 5, 5, 4); },
         kRed, kBlue},
        {"shaded copy", [&](bGraphics& g) { faded->draw(&g, nullptr, nullptr); }, kRed, kBlue,
         true},
        {"no sharper rendering", [&](bGraphics& g) { plain->draw(&g, nullptr, nullptr); }, kGreen,
         kGreen},
    };
    for (const auto& c : cases)
        for (const int ratio : {1, 2}) {
            // The target is 16 logical units on a side whatever the ratio: 16 device pixels at
            // ratio 1, 32 at ratio 2.
            Picture target(16 * ratio, 16 * ratio, 32);
            {
                // The graphics object lives only in this block, so it is destroyed before the
                // target's pixels are read.
                bGraphics g(Surface::on(target, ratio));
                c.draw(g);
            }
            // Samples the diagonal pixel (device, device), which lies inside the square for both
            // of the tested corners.
            auto at = [&](int device) { return target.pixel(device, device) & 0xFFFFFFu; };
            const std::uint32_t wanted = ratio == 1 ? c.atRatio1 : c.atRatio2;
            // The same logical size: drawn from 5 * ratio to 9 * ratio - 1, not beyond.
            for (const int inside : {5 * ratio, 9 * ratio - 1}) {
                if (c.blended) {
                    EXPECT_NE(at(inside), kWhite) << c.what << " at " << ratio;
                    EXPECT_EQ(strongestChannel(at(inside)), strongestChannel(wanted))
                        << c.what << " at " << ratio;
                } else {
                    EXPECT_EQ(at(inside), wanted) << c.what << " at " << ratio;
                }
            }
            EXPECT_EQ(at(5 * ratio - 1), kWhite) << c.what << " at " << ratio;
            EXPECT_EQ(at(9 * ratio), kWhite) << c.what << " at " << ratio;
        }
}

// The library holds a 10 x 12 red icon and a 24 x 29 blue one, and installInlineIcons lets the
// character \x03 draw one of them. Text of size 8 takes the red icon and size 40 the blue one.
// With forceScaleLowAscii the icon is scaled to the ascent instead.
TEST_F(PictureLibraryTest, InlineIconsShowAtTheSizeThatSuitsTheText) {
    load({{"i goWEB 10", block(10, 12, kRed)}, {"i goWEB 24", block(24, 29, kBlue)}});
    uiBitmapLibrary::installInlineIcons();
    struct Case {
        double textSize;
        bool scaled;
        std::uint32_t colour;
        int width;  // at its own size; scaled to the ascent otherwise
    };
    for (const auto& c :
         {Case{8, false, kRed, 10}, Case{40, false, kBlue, 24}, Case{40, true, kBlue, 24}}) {
        Picture target(120, 80, 32);
        double ascent = 0;
        {
            bGraphics g(Surface::on(target, 1));
            g.forceScaleLowAscii = c.scaled;
            g.setTextSize(c.textSize);
            ascent = g.textAscent();
            // Scaled, the width follows the height ratio. For example, the blue icon at an ascent
            // of 29 keeps its width of 24.
            const double scale = c.scaled ? ascent / (c.colour == kRed ? 12 : 29) : 1;
            EXPECT_NEAR(g.stringWidth("\x03"), c.width * scale, 1) << c.textSize;
            EXPECT_EQ(g.stringWidth("\x07"), 0) << "a code the library has no icon for";
            g.drawString("\x03", 10, 70);
        }
        // Centred on the ascent, or scaled to stand on the baseline up to the ascent.
        const int middle = static_cast<int>(70 - ascent / 2);
        EXPECT_EQ(target.pixel(12, middle) & 0xFFFFFFu, c.colour) << c.textSize;
        const double height = c.colour == kRed ? 12 : 29;
        // Unscaled, the icon is centred on the ascent, so it reaches below the baseline by half of
        // (height - ascent). For example, a 12-high icon with an ascent of 8 would end at 72.
        const double bottom = c.scaled ? 70 : 70 + (height - ascent) / 2;
        EXPECT_NE(target.pixel(12, static_cast<int>(bottom) - 1) & 0xFFFFFFu, kWhite);
        EXPECT_EQ(target.pixel(12, static_cast<int>(std::ceil(bottom)) + 1) & 0xFFFFFFu, kWhite)
            << c.textSize;
    }
    // With the library reset, \x03 has no icon and takes no width.
    uiBitmapLibrary::resetForTests();
    Picture target(40, 40, 32);
    bGraphics g(Surface::on(target, 1));
    g.setTextSize(8);
    EXPECT_EQ(g.stringWidth("\x03"), 0);
}

// The cursor roles that the next test checks against the picture folder.
const theCursorUTILS::uiCursorRole* const kRoles[] = {
    &theCursorUTILS::cursDoigt,   &theCursorUTILS::cursFleche, &theCursorUTILS::cursMain,
    &theCursorUTILS::cursGrid,    &theCursorUTILS::cursTraine, &theCursorUTILS::cursTexte,
    &theCursorUTILS::cursPrends,  &theCursorUTILS::cursPris,   &theCursorUTILS::cursZoomIn,
    &theCursorUTILS::cursZoomOut, &theCursorUTILS::cursCenter, &theCursorUTILS::cursNote,
};

// Every role must name an svg under resources/pictures in the source tree. With no library loaded
// (it was reset in SetUp), each role must give back its stock cursor.
TEST_F(PictureLibraryTest, EveryCursorRoleNamesItsArtworkAndFallsBackOnItsStockShape) {
    const auto art = std::filesystem::path(QIB_SOURCE_DIR) / "resources" / "pictures";
    for (const auto* role : kRoles) {
        const std::string name(role->picture());
        EXPECT_TRUE(std::filesystem::exists(art / (name + ".svg"))) << name;
        EXPECT_EQ(Cursor(*role), role->stock()) << name;
    }
}

// cursDoigt has both renderings and a hot spot, so it becomes a drawn cursor that differs from its
// stock one. cursNote has a picture but no hot spot, and cursMain has nothing, so both fall back
// to their stock shapes.
TEST_F(PictureLibraryTest, ToolCursorsAreDrawnFromTheirPicturesAtTheirHotSpots) {
    load({{"cursDoigt", square(32, kRed)},
          {"cursDoigt@2x", square(64, kBlue)},
          {"cursDoigt hotspot", Value(std::make_shared<pPoint>(13, 2))},
          {"cursNote", square(32, kGreen)}});
    const Cursor finger = theCursorUTILS::cursDoigt;
    EXPECT_NE(finger, theCursorUTILS::cursDoigt.stock());
    EXPECT_EQ(Cursor(theCursorUTILS::cursDoigt), finger);
    // A picture without its hot spot, or no picture: the stock shape.
    EXPECT_EQ(Cursor(theCursorUTILS::cursNote), Cursor::PointingHand);
    EXPECT_EQ(Cursor(theCursorUTILS::cursMain), Cursor::OpenHand);

    Window window;
    auto canvas = uiCanvas::create(&window);
    // Which rendering is shown depends on the window's pixel ratio: the 64-pixel blue one on dense
    // windows, the 32-pixel red one otherwise.
    const bool dense = window.devicePixelRatio() >= 2;
    canvas->cursor(theCursorUTILS::cursDoigt);
    EXPECT_EQ(window.cursor(), finger);
    auto shown = window.shownCursorPicture();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->hotX, 13);
    EXPECT_EQ(shown->hotY, 2);
    EXPECT_EQ(shown->picture.width(), dense ? 64 : 32);
    EXPECT_EQ(shown->picture.pixel(20, 20) & 0xFFFFFFu, dense ? kBlue : kRed);

    // Switching to a role with no loaded picture leaves the stock arrow and no drawn cursor
    // picture.
    canvas->cursor(theCursorUTILS::cursFleche);
    EXPECT_EQ(window.cursor(), Cursor::Arrow);
    EXPECT_FALSE(window.shownCursorPicture());
}

}  // namespace
}  // namespace qib::test
