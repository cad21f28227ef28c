// Byte-exact bodies of the value classes and the smallest files.
#include <gtest/gtest.h>

#include <functional>

#include "StoreTestUtil.h"
#include "graphics/values/pBitmap.h"
#include "graphics/values/pColor.h"
#include "graphics/values/pGeometry.h"
#include "graphics/values/pPaintStyle.h"
#include "platform/Host.h"
#include "store/ddArray.h"
#include "store/ddFileUtils.h"
#include "store/values/pClassID.h"
#include "store/values/pPlainString.h"
#include "text/ValueClasses.h"

namespace qib {
namespace {

using testing::bodyOf;
using testing::hexOf;

// One table row: a label for SCOPED_TRACE, a factory that gives a fresh value each time, and the
// exact body serializeWRITE must produce, in hexOf's spaced lowercase form.
struct BodyCase {
    const char* name;
    std::function<SerialPtr()> make;
    const char* hex;
};

// The first test checks each row both ways. The written body must equal hex, and a blank value of
// the same type fed that body must write the same bytes again.
const BodyCase kBodies[] = {
    {"string abc", [] { return std::make_shared<pPlainString>("abc"); }, "00 00 00 03 61 62 63"},
    {"empty string", [] { return std::make_shared<pPlainString>(""); }, "00 00 00 00"},
    {"class id from PAGEX", [] { return std::make_shared<pClassID>("PAGEX"); }, "50 41 47 45"},
    {"one-point shape",
     [] {
         auto s = std::make_shared<pShape>();
         // A single point at (1, 2) with no handles set, the smallest outline that is not empty.
         s->line.emplace_back(1.0, 2.0);
         return s;
     },
     "00 01 3f f0 00 00 00 00 00 00 40 00 00 00 00 00 00 00"},
    {"bitmap without picture", [] { return std::make_shared<pBitmap>(); }, "ff"},
    {"paint style 2:0.0.0:NIL",
     [] {
         auto p = std::make_shared<pPaintStyle>();
         // Built with set so that the style holds what the case name spells out in text form: line
         // size 2, black drawing and NIL fill.
         p->set(Color{0, 0, 0}, Color{}, 2, false, true);
         return p;
     },
     "00 00 00 0b 32 3a 30 2e 30 2e 30 3a 4e 49 4c"},
    {"pure red",
     [] {
         return std::make_shared<pColor>(Color{255, 0, 0});
     },
     "00 00 00 00 00 00 00 00 3f f0 00 00 00 00 00 00 3f f0 00 00 00 00 00 00"},
    {"empty ddArray", [] { return std::make_shared<ddArray>(); }, "ff ff ff ff"},
    {"ddArray 7",
     [] {
         auto a = std::make_shared<ddArray>();
         a->append(7);
         return a;
     },
     "00 00 00 00 00 00 00 07"},
    {"point (0.5, -1)", [] { return std::make_shared<pPoint>(0.5, -1.0); },
     "3f e0 00 00 00 00 00 00 bf f0 00 00 00 00 00 00"},
};

TEST(ValueBodies, AreByteExactAndReadBack) {
    // Registration comes before the loop, whose ddCreateInstanceFrom calls build values from the
    // type each one reports.
    registerValueClasses();
    auto depot = ddDepot::create();
    for (const auto& c : kBodies) {
        SCOPED_TRACE(c.name);
        auto value = c.make();
        auto body = bodyOf(*value, *depot);
        EXPECT_EQ(hexOf(body), c.hex);
        // A blank instance made from the type serializTYP reports, so reading back does not depend
        // on the original object.
        auto again = ddCreateInstanceFrom(*depot, value->serializTYP());
        ASSERT_TRUE(again);
        BinaryReader in{ByteView(body)};
        // The body length is passed as the size the reader may consume. A false return fails this
        // row without stopping the loop.
        EXPECT_TRUE(again->serializeREAD(*depot, static_cast<std::int32_t>(body.size()), &in));
        // Writing the read value again must reproduce the same bytes, so for every row read and
        // write undo each other.
        EXPECT_EQ(hexOf(bodyOf(*again, *depot)), c.hex);
    }
}

TEST(ValueBodies, ClassIdAndPaintStyleDetails) {
    pClassID page("PAGEX");
    // The class id keeps only its first four characters, which is why the PAGEX table row writes
    // four bytes.
    EXPECT_EQ(page.k4, "PAGE");
    EXPECT_EQ(page.asInteger(), 1346455365);
    pPaintStyle parsed;
    // The text form is line size, then draw colour as r.g.b, then fill, with NIL for no fill, all
    // joined by colons.
    parsed.fromText("2.5:255.0.0:NIL");
    EXPECT_EQ(parsed.lineSize, 2.5);
    EXPECT_EQ(parsed.drawColor, (Color{255, 0, 0}));
    EXPECT_TRUE(parsed.noFILL());
    parsed.fromText("garbage:1.2:300.0.0");  // unparsable parts keep the defaults
    // The earlier 2.5 and red are gone, so fromText starts from the defaults (line size 1, black,
    // white fill) and accepts none of garbage, 1.2 or 300.0.0.
    EXPECT_EQ(parsed.lineSize, 1.0);
    EXPECT_EQ(parsed.drawColor, (Color{0, 0, 0}));
    EXPECT_EQ(parsed.fillColor, (Color{255, 255, 255}));
}

TEST(ValueBodies, ColorsSurviveTheHsbRoundTrip) {
    auto depot = ddDepot::create();
    // Extremes, a grey with unequal channels and single-channel values must each come back as the
    // same 24-bit value after passing through the body.
    for (std::uint32_t rgb : {0x000000u, 0xFFFFFFu, 0x123456u, 0xFE0102u, 0x7F7F80u, 0x00FF00u}) {
        pColor c(Color::fromRGB(rgb));
        auto body = bodyOf(c, *depot);
        pColor back;
        BinaryReader in{ByteView(body)};
        // 24 is the body size of a colour, matching the 24 bytes of the pure red row.
        ASSERT_TRUE(back.serializeREAD(*depot, 24, &in));
        EXPECT_EQ(back.c.toRGB(), rgb);
    }
}

TEST(ValueBodies, ShapesKeepHandlesEmptinessAndLongOutlines) {
    auto depot = ddDepot::create();
    pShape shape;
    shape.line.emplace_back(1, 1);
    shape.line.back().h1 = bPoint(0, 1);
    shape.line.emplace_back(2, 2);
    shape.line.back().h2 = bPoint(3, 3);
    // The 302 points in total exceed what the first part can hold, so the rest must be written in
    // a further part.
    for (int i = 0; i < 300; ++i) shape.line.emplace_back(i, -i);
    auto body = bodyOf(shape, *depot);
    EXPECT_EQ(body[0], 255);  // the regular part holds 256 points
    pShape back;
    BinaryReader in{ByteView(body)};
    // Reading succeeds with a declared size of 0, so the shape body carries its own lengths.
    ASSERT_TRUE(back.serializeREAD(*depot, 0, &in));
    // Equality covers every point with its h1 and h2 handles, across both parts.
    EXPECT_EQ(back.line, shape.line);

    pShape empty;
    auto emptyBody = bodyOf(empty, *depot);
    // Even an empty shape writes 18 bytes, the same length as the one-point row in the table.
    EXPECT_EQ(emptyBody.size(), 18u);
}

TEST(ValueBodies, DrawingContextClampsHostileNumbers) {
    auto depot = ddDepot::create();
    BinaryWriter w;
    w.f64(1.0);
    w.f64(1e300);                                     // scroll far beyond int32
    w.f64(std::numeric_limits<double>::quiet_NaN());  // NaN scroll
    w.f64(std::numeric_limits<double>::infinity());   // infinite zoom
    pGContext ctx;
    BinaryReader in{ByteView(w.data())};
    // Four doubles make the 32-byte body. Reading must succeed and clamp the values instead of
    // rejecting them.
    ASSERT_TRUE(ctx.serializeREAD(*depot, 32, &in));
    // 1e300 saturates to the int32 maximum, NaN becomes 0, and an infinite zoom falls back to 1.0.
    EXPECT_EQ(ctx.sx, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ctx.sy, 0);
    EXPECT_EQ(ctx.z, 1.0);
}

}  // namespace
}  // namespace qib

namespace qib {
namespace {

TEST(ValueBodies, PicturesKeepTheirBytesUntilChangedThroughAnyInterface) {
    // Set up before any Picture is created in this test.
    host::ensureApplication();
    auto depot = ddDepot::create();
    pBitmap made;
    Picture picture(3, 2, 32, true);
    picture.setPixel(1, 1, 0xFF336699u);
    // The mask value makes the saved body carry a mask, which the kind byte checked below
    // reflects.
    picture.setMaskAt(0, 0, 10);
    made.setBitmap(picture);
    auto body = testing::bodyOf(made, *depot);
    ASSERT_EQ(body[0], 15);  // PNG with a mask

    pBitmap read;
    BinaryReader in{ByteView(body)};
    ASSERT_TRUE(read.serializeREAD(*depot, static_cast<std::int32_t>(body.size()), &in));
    EXPECT_EQ(testing::bodyOf(read, *depot), body);  // untouched: the very bytes
    // The decoded picture must hold the pixel and mask values set before saving.
    ASSERT_TRUE(read.picture());
    EXPECT_EQ(read.picture()->pixel(1, 1), 0xFF336699u);
    EXPECT_EQ(read.picture()->maskAt(0, 0), 10);

    pBitmap readEmpty;  // a picture put where none was read is saved as PNG too
    Bytes none{0xFF};
    BinaryReader noneIn{ByteView(none)};
    // A single 0xFF is the body of a bitmap without a picture, the same as the table row.
    ASSERT_TRUE(readEmpty.serializeREAD(*depot, 1, &noneIn));
    readEmpty.setBitmap(picture);
    EXPECT_EQ(testing::bodyOf(readEmpty, *depot)[0], 15);

    // A change made through the bBitmap base reference must still make the next write encode anew
    // instead of reusing the bytes read.
    bBitmap& plain = read;
    plain.removeMask();
    auto changed = testing::bodyOf(read, *depot);
    EXPECT_EQ(changed[0], 14);  // saved anew, without the mask
}

}  // namespace
}  // namespace qib
