/*
 * Puts text with a marker, then a picture, then plain text on the clipboard under the headless
 * platform. Each read back must match. Each put must also replace everything before it, so the
 * text and the marker are gone once only a picture is put.
 */
#include <gtest/gtest.h>

#include "Headless.h"
#include "platform/Clipboard.h"

namespace qib::clipboard {
namespace {

TEST(Clipboard, TextPictureAndMarkerRoundTrip) {
    test::startHeadless();
    put({.text = "Été « ici »\n日本", .marker = true});
    EXPECT_EQ(text(), "Été « ici »\n日本");
    EXPECT_TRUE(hasMarker());
    EXPECT_FALSE(picture());

    Picture p(2, 2, 32, true);
    p.setPixel(1, 0, 0xFF336699);
    p.setMaskAt(0, 1, 10);
    put({.picture = p});
    EXPECT_FALSE(hasMarker());
    EXPECT_FALSE(text());
    auto back = picture();
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, p);

    put({.text = "plain"});
    EXPECT_EQ(text(), "plain");
    EXPECT_FALSE(hasMarker());
}

}  // namespace
}  // namespace qib::clipboard
