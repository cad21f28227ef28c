/*
 * Draws a textMetrics line into a picture for each alignment and checks where its blue ink lands.
 * The horizontal check places the text's advance at left, centre or right of a 200-wide box at x =
 * 20. The vertical check places the line's box in the middle of an 80-high box at y = 10.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/bGraphics.h"
#include "platform/Headless.h"
#include "toolkit/textMetrics.h"

namespace qib {
namespace {

struct Ink {
    // The bounds start inverted, so a scan that finds no ink leaves right below left; the test
    // asserts that this does not happen.
    int left = 1 << 30;
    int right = -1;
    int top = 1 << 30;
    int bottom = -1;
};

// Where pixels of the colour's dominant channel landed.
Ink inkOf(const bGraphics& g, int w, int h) {
    Ink ink;
    // Row and column 0 are skipped.
    for (int y = 1; y < h; ++y)
        for (int x = 1; x < w; ++x) {
            const Color p = g.pixel(x, y);
            // A pixel counts as ink when red is more than 60 below blue. The colour 0x2020C0
            // qualifies, and so do its smoothed edges over the light background.
            if (p.r < p.b - 60) {
                ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                       std::max(ink.bottom, y)};
            }
        }
    return ink;
}

TEST(TextMetrics, DrawsInItsColourAlignedAndCentredInTheBox) {
    test::startHeadless();
    struct Case {
        std::int32_t align;
        double expectedLeft;  // of the text's advance, given its width w: 0, (200 - w) / 2, 200 - w
    };
    const std::vector<Case> cases = {{1, 0}, {2, 0.5}, {3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        auto pic = std::make_shared<Picture>(260, 100, 24);
        bGraphics g;
        g.use(pic, std::make_shared<bGContext>());
        textMetrics hint;
        hint.text = "Écrire ici";
        hint.colour = Color::fromRGB(0x2020C0);
        hint.align = c.align;
        hint.draw(g, 20, 10, 200, 80);
        const Ink ink = inkOf(g, 260, 100);
        ASSERT_GE(ink.right, ink.left);
        // For a width of 100, align 2 gives 20 + 0.5 × 100 = 70.
        const double left = 20 + c.expectedLeft * (200 - hint.width);
        EXPECT_NEAR(ink.left, left, 3);
        EXPECT_LE(ink.right, left + hint.width + 1);
        // The line's box is centred in the 80-pixel box.
        const double lineTop = 10 + (80 - hint.height) / 2;
        EXPECT_GE(ink.top, lineTop - 2);
        EXPECT_LE(ink.bottom, lineTop + hint.height + 2);
    }
}

}  // namespace
}  // namespace qib
