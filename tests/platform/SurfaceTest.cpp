/*
 * Draws on Pictures through headless Surfaces: each test wraps a picture with Surface::on at a
 * scale, sets exact mode, colour, pen, font or clip, draws, then reads device pixels back. Exact
 * mode must keep output to the chosen colour, pens and fills must land on whole device pixels,
 * clips nest and are lifted in turn, mask surfaces write levels into the mask, and text widths
 * must agree with per-character offsets. Helpers reduce a picture to its set of colours or to a
 * map of ink pixels.
 */
#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "Headless.h"

namespace qib {
namespace {

// A new Picture is opaque white, so kWhite is the background every drawing starts on; these
// colours leave out the alpha byte.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kInk = 0x3366CC;

std::set<std::uint32_t> coloursOf(const Picture& p) {
    std::set<std::uint32_t> colours;
    // Alpha is masked off so the set compares against 24-bit values such as kWhite and kInk.
    for (auto argb : p.argb()) colours.insert(argb & 0xFFFFFFu);
    return colours;
}

// A picture of the ink colour whose mask runs through every level, left to right.
Picture inkWithMaskRamp() {
    Picture pic(256, 4, 32, true);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            pic.setPixel(x, y, 0xFF000000u | kInk);
            // Column x gets mask level x, so the left edge is fully transparent and the right edge
            // fully opaque.
            pic.setMaskAt(x, y, static_cast<std::uint8_t>(x));
        }
    return pic;
}

class SurfaceTest : public ::testing::Test {
  protected:
    // The headless host is started once for the whole suite, before any Surface is made.
    static void SetUpTestSuite() { test::startHeadless(); }
};

TEST_F(SurfaceTest, ExactSurfacesDrawOnlyTheColourAsked) {
    const Picture ramp = inkWithMaskRamp();
    struct Case {
        const char* name;
        std::function<void(Surface&)> draw;
        bool blendsOtherwise;  // proves that the exact surface is what keeps it pure
    };
    const std::vector<Case> cases = {
        {"text", [](Surface& s) { s.drawString("Quiz ÉÀç", 3, 30); }, true},
        {"wrapped text",
         [](Surface& s) { s.drawStringWrapped("Les élèves révisent leurs leçons", 2, 2, 50); },
         true},
        {"oval", [](Surface& s) { s.fillOval(5, 5, 47, 31); }, true},
        {"oval outline", [](Surface& s) { s.drawOval(4, 6, 50, 40); }, true},
        {"round rect", [](Surface& s) { s.drawRoundRect(3, 3, 50, 40, 17); }, true},
        {"thin slanted line", [](Surface& s) { s.drawLine(1, 2, 57, 33); }, false},
        {"thick polygon",
         [](Surface& s) {
             s.setPen(3, 2);
             s.drawPolygon({5, 5, 50, 12, 20, 45});
             s.fillPolygon({30, 30, 58, 35, 40, 58});
         },
         false},
        {"scaled masked picture",
         [&ramp](Surface& s) { s.drawPicture(ramp, 1, 1, 55, 37, 0, 0, 256, 4); }, true},
    };
    // Each case runs at three scales and in both modes on a fresh 60-unit square picture, for
    // example 90 by 90 device pixels at scale 1.5.
    for (double scale : {1.0, 1.5, 2.0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(scale));
            for (bool exact : {true, false}) {
                Picture pic(static_cast<int>(60 * scale), static_cast<int>(60 * scale));
                auto surface = Surface::on(pic, scale);
                Surface& s = *surface;
                s.setExact(exact);
                s.setFont("System", 14, false, false, false);
                s.setColor(kInk);
                c.draw(s);
                auto colours = coloursOf(pic);
                // Exact output may hold only background and ink; when not exact, cases marked
                // blendsOtherwise must show in-between colours, while the line and polygon cases
                // are not checked in that mode.
                if (exact) {
                    EXPECT_EQ(colours, (std::set<std::uint32_t>{kWhite, kInk}));
                } else if (c.blendsOtherwise) {
                    EXPECT_GT(colours.size(), 2u);
                }
            }
        }
    }
}

// Device pixels the drawing covered, as a string of rows ('#' drawn, '.' not).
std::string coverage(const Picture& p, int x0, int y0, int w, int h) {
    std::string rows;
    for (int y = y0; y < y0 + h; ++y) {
        // Only pixels exactly equal to kInk count as drawn.
        for (int x = x0; x < x0 + w; ++x) rows += (p.pixel(x, y) & 0xFFFFFFu) == kInk ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

TEST_F(SurfaceTest, PensHangBelowAndRightAndScaleSharply) {
    struct Case {
        const char* name;
        double scale;
        int penW, penH;
        std::function<void(Surface&)> draw;
        std::string expected;  // device pixels 0..7 × 0..5
    };
    // The line from (1, 1) to (4, 1) covers x 1 to 4 in row 1. At scale 2 the line from 1 to 2
    // with a one-unit pen spans logical x 1 to 3, so device x 2 to 5, two rows high. A frame stays
    // inside its 5 by 4 bounds, and a pen width of 0 draws nothing.
    const std::vector<Case> cases = {
        {"line at 1", 1, 1, 1, [](Surface& s) { s.drawLine(1, 1, 4, 1); },
         "........\n.####...\n........\n........\n........\n........\n"},
        {"line at 2", 2, 1, 1, [](Surface& s) { s.drawLine(1, 1, 2, 1); },
         "........\n........\n..####..\n..####..\n........\n........\n"},
        {"vertical pen 2×1", 1, 2, 1, [](Surface& s) { s.drawLine(2, 1, 2, 3); },
         "........\n..##....\n..##....\n..##....\n........\n........\n"},
        {"frame inside", 1, 1, 1, [](Surface& s) { s.drawRect(1, 0, 5, 4); },
         ".#####..\n.#...#..\n.#...#..\n.#####..\n........\n........\n"},
        {"frame with pen 2", 1, 2, 2, [](Surface& s) { s.drawRect(0, 0, 6, 6); },
         "######..\n######..\n##..##..\n##..##..\n######..\n######..\n"},
        {"fill at 2", 2, 1, 1, [](Surface& s) { s.fillRect(1, 1, 2, 1); },
         "........\n........\n..####..\n..####..\n........\n........\n"},
        {"no pen", 1, 0, 1, [](Surface& s) { s.drawRect(0, 0, 6, 6); },
         "........\n........\n........\n........\n........\n........\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture pic(16, 12);
        auto surface = Surface::on(pic, c.scale);
        Surface& s = *surface;
        s.setExact(true);
        s.setColor(kInk);
        s.setPen(c.penW, c.penH);
        c.draw(s);
        EXPECT_EQ(coverage(pic, 0, 0, 8, 6), c.expected);
    }
}

TEST_F(SurfaceTest, LogicalSizeClipAndDevicePixels) {
    // 41 by 21 device pixels at scale 2 give a logical size of 20 by 10; the odd pixel is left
    // out.
    Picture pic(41, 21);
    auto surface = Surface::on(pic, 2.0);
    Surface& s = *surface;
    EXPECT_EQ(s.width(), 20);
    EXPECT_EQ(s.height(), 10);
    s.setExact(true);
    s.setColor(kInk);
    // The clip is in logical units, so device x 4 to 9 and y 2 to 5, shown as columns 2 to 7 of a
    // map that starts at device x 2.
    s.setClip(2, 1, 3, 2);
    s.fillRect(0, 0, 20, 10);
    EXPECT_EQ(coverage(pic, 2, 0, 12, 8),
              "............\n............\n..######....\n..######....\n"
              "..######....\n..######....\n............\n............\n");
    // An empty clip rectangle lifts the clip, and s.pixel takes device coordinates: logical row 9
    // covers device rows 18 and 19.
    s.setClip(0, 0, 0, 0);
    s.fillRect(0, 9, 1, 1);
    EXPECT_EQ(s.pixel(0, 19), kInk);

    // A clip inside a clip stays within it, and lifting it gives the outer one back.
    s.clear(0);
    s.setClip(2, 1, 3, 2);
    // The inner clip is cut to the outer one: device x 8 to 27 against 4 to 9 leaves 8 and 9, so
    // device x 6 and 10 stay cleared.
    s.setClip(4, 0, 10, 10);
    s.fillRect(0, 0, 20, 10);
    EXPECT_EQ(s.pixel(8, 2), kInk);
    EXPECT_EQ(s.pixel(6, 2), 0u);
    EXPECT_EQ(s.pixel(10, 2), 0u);
    // The first removeClip brings back the outer clip and the second lifts clipping altogether.
    s.removeClip();
    s.fillRect(0, 0, 20, 10);
    EXPECT_EQ(coverage(pic, 2, 0, 12, 8),
              "............\n............\n..######....\n..######....\n"
              "..######....\n..######....\n............\n............\n");
    s.removeClip();
    s.fillRect(0, 0, 1, 1);
    EXPECT_EQ(s.pixel(0, 0), kInk);

    s.clear(0x102030);
    EXPECT_EQ(coloursOf(pic), (std::set<std::uint32_t>{0x102030}));
    // (40, 20) is the last device pixel; writes outside the picture are dropped and reads there
    // give 0.
    s.setPixel(40, 20, 0xABCDEF);
    s.setPixel(41, 0, 0xABCDEF);
    s.setPixel(-1, 0, 0xABCDEF);
    EXPECT_EQ(s.pixel(40, 20), 0xABCDEFu);
    // The surface reads 24-bit colours while the picture stores them with an opaque alpha.
    EXPECT_EQ(pic.pixel(40, 20), 0xFFABCDEFu);
    EXPECT_EQ(s.pixel(41, 0), 0u);
    EXPECT_EQ(s.pixel(0, -1), 0u);
}

TEST_F(SurfaceTest, MaskSurfacesDrawLevelsIntoTheMask) {
    Picture pic(10, 10);
    pic.setPixel(3, 3, 0xFF123456u);
    // Passing true makes the surface draw into the mask, which the picture then has.
    auto surface = Surface::on(pic, 1.0, true);
    Surface& s = *surface;
    ASSERT_TRUE(pic.hasMask());
    s.setExact(true);
    s.setColor(0x80FFFF);  // the red channel is the level
    s.fillRect(2, 2, 4, 4);
    EXPECT_EQ(pic.maskAt(3, 3), 0x80);
    // The fill covers x 2 to 5, so (6, 3) keeps the default level 255, and the colours stay as
    // they were.
    EXPECT_EQ(pic.maskAt(6, 3), 255);
    EXPECT_EQ(pic.pixel(3, 3), 0xFF123456u);
    // Reading a mask surface gives the level as a grey.
    EXPECT_EQ(s.pixel(5, 5), 0x808080u);
    s.setPixel(0, 0, 0x110000);
    EXPECT_EQ(pic.maskAt(0, 0), 0x11);
    s.clear(0);
    EXPECT_EQ(pic.maskAt(9, 9), 0);
    // Clearing sets every mask level to 0 and leaves the colours white.
    EXPECT_EQ(pic.pixel(9, 9), 0xFFFFFFFFu);
}

TEST_F(SurfaceTest, MasksMakePicturesTransparent) {
    const Picture ramp = inkWithMaskRamp();
    for (bool exact : {true, false}) {
        SCOPED_TRACE(exact ? "exact" : "blending");
        Picture pic(256, 4);
        auto surface = Surface::on(pic);
        Surface& s = *surface;
        s.setExact(exact);
        s.drawPicture(ramp, 0, 0);
        // Level 0 shows the white background and level 255 full ink; in exact mode the ramp
        // switches from white to ink between levels 127 and 128.
        EXPECT_EQ(s.pixel(0, 0), kWhite);
        EXPECT_EQ(s.pixel(255, 3), kInk);
        if (exact) {
            EXPECT_EQ(s.pixel(127, 1), kWhite);
            EXPECT_EQ(s.pixel(128, 1), kInk);
        } else {
            // Half way between white and the ink, channel by channel.
            EXPECT_NEAR(static_cast<int>(s.pixel(128, 1) >> 16), (0xFF + 0x33) / 2, 2);
            EXPECT_NEAR(static_cast<int>(s.pixel(128, 1) & 0xFF), (0xFF + 0xCC) / 2, 2);
        }
    }
    // The source part, scaled, without smoothing on an exact surface.
    Picture twoTone(2, 1);
    twoTone.setPixel(1, 0, 0xFF000000u | kInk);
    Picture pic(8, 2);
    auto surface = Surface::on(pic);
    Surface& s = *surface;
    s.setExact(true);
    // The 2 by 1 source is stretched to 8 by 2, so the white and ink pixels take four columns
    // each, with no blended column between.
    s.drawPicture(twoTone, 0, 0, 8, 2, 0, 0, 2, 1);
    s.setColor(kInk);
    EXPECT_EQ(coverage(pic, 0, 0, 8, 2), "....####\n....####\n");
}

TEST_F(SurfaceTest, TextMeasures) {
    Picture pic(100, 100);
    auto surface = Surface::on(pic, 2.0);
    Surface& s = *surface;
    s.setFont("System", 12, false, false, false);
    FontMetrics m = s.fontMetrics();
    EXPECT_GT(m.ascent, 6);
    EXPECT_GE(m.height, m.ascent + m.descent);
    double narrow = s.stringWidth("ii");
    EXPECT_GT(narrow, 0);
    EXPECT_GT(s.stringWidth("WWWW"), 2 * narrow);
    s.setFont("System", 24, true, false, false);
    // A 24-point bold font must have an ascent more than 1.7 times that of the 12-point one.
    EXPECT_GT(s.fontMetrics().ascent, 1.7 * m.ascent);
    s.setFont("System", 12, false, false, false);
    int oneLine = s.wrappedHeight("word", 200);
    EXPECT_NEAR(oneLine, m.height, 1);
    // At a width of 40 the five words must wrap to at least three lines.
    EXPECT_GE(s.wrappedHeight("word word word word word", 40), 3 * oneLine);
}

TEST_F(SurfaceTest, CharacterOffsetsAgreeWithWidths) {
    Picture pic(10, 10);
    auto surface = Surface::on(pic);
    Surface& s = *surface;
    s.setFont("System", 14, false, false, false);
    struct Case {
        const char* text;
        std::size_t characters;
    };
    // Plain Latin text, then text that needs shaping (combining marks, an emoji), and
    // a string long enough to be measured in pieces.
    std::string longText;
    // The combining mark takes two bytes, so each piece is 10 code points in 11 bytes and 60
    // pieces give 600 code points.
    for (int i = 0; i < 60; ++i) longText += "mo\u0302t long ";  // 10 characters, 11 bytes
    const std::vector<Case> cases = {{"Bonjour, déjà !", 15},
                                     {"e\u0301te\u0301", 5},
                                     {"a\U0001F600b", 3},
                                     {longText.c_str(), 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // One offset per boundary between code points, so a text of n code points gives n + 1
        // offsets from 0 to its full width.
        const std::vector<double> x = s.codePointOffsets(c.text);
        ASSERT_EQ(x.size(), c.characters + 1);
        EXPECT_EQ(x.front(), 0);
        EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));
        EXPECT_NEAR(x.back(), s.stringWidth(c.text), 1.0);
    }
    // Across the pieces a long string is measured in.
    EXPECT_NEAR(s.codePointOffsets(longText)[270], s.stringWidth(longText.substr(0, 297)), 1.0);
}

TEST(Picture, ChannelTransform) {
    Picture pic(2, 1, 32, true);
    pic.setPixel(0, 0, 0xFF102030u);
    pic.setPixel(1, 0, 0x80FF00C0u);
    pic.setMaskAt(1, 0, 7);
    std::array<std::uint8_t, 256> invert{}, same{}, half{};
    for (int i = 0; i < 256; ++i) {
        invert[i] = static_cast<std::uint8_t>(255 - i);
        same[i] = static_cast<std::uint8_t>(i);
        half[i] = static_cast<std::uint8_t>(i / 2);
    }
    // The tables go to red, green and blue in turn: 0xFF102030 becomes red 0xEF, green 0x20 and
    // blue 0x18, while alpha and the mask level are left alone.
    pic.transformChannels(invert, same, half);
    EXPECT_EQ(pic.pixel(0, 0), 0xFFEF2018u);
    EXPECT_EQ(pic.pixel(1, 0), 0x80000060u);
    EXPECT_EQ(pic.maskAt(1, 0), 7);
}

}  // namespace
}  // namespace qib
