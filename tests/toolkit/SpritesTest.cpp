/*
 * Checks the toolkit's sprite basics one by one: unique identity colours, the ordered sprite list
 * and its sorting, conversion of mouse positions to world units, the manual timer, and how layers
 * route keys, frames, floating sprites and scrolling. The last three tests run on the headless
 * scene from ToolkitScene.h and read hits back through the canvas's finder. The tests that change
 * global state (the next identity number, the clock) put it back before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitScene.h"
#include "toolkit/clkIDmanagement.h"
#include "toolkit/uiEvent.h"
#include "toolkit/uiTimer.h"

namespace qib::test {
namespace {

TEST(IdentityColours, NeverBlackNorWhiteOverTheWholeRange) {
    // Saved so the global counter can be restored at the end; later identity colours then carry on
    // from where they were.
    const std::uint32_t start = clkIDmanagement::idNextUnique();
    // Straight onto each replaced number, then three times round the whole range.
    for (std::uint32_t before :
         {clkIDmanagement::maxIDpossible - 11, clkIDmanagement::maxIDpossible - 12}) {
        // From either starting number, the colour issued next is expected to be 1.
        clkIDmanagement::setIdNextUniqueForTests(before);
        EXPECT_EQ(clkIDmanagement::clkidUnique().toRGB(), 1u);
    }
    // The count of issues is three times (maxIDpossible / 11 + 1), so the loop covers at least the
    // span the existing comment speaks of.
    const std::uint32_t issues = 3 * (clkIDmanagement::maxIDpossible / 11 + 1);
    // Starting at 0, the first comparison with the previous colour is the same as the not-black
    // check.
    std::uint32_t previous = 0;
    for (std::uint32_t i = 0; i < issues; ++i) {
        const std::uint32_t c = clkIDmanagement::clkidUnique().toRGB();
        ASSERT_NE(c, 0u) << "issue " << i;
        ASSERT_NE(c, 0xFFFFFFu) << "issue " << i;
        ASSERT_NE(c, previous);
        previous = c;
    }
    // Puts the global counter back, so other tests see the numbering they would have seen without
    // this one.
    clkIDmanagement::setIdNextUniqueForTests(start);
}

TEST(IdentityColours, SpriteKeepsItsColourUntilRenewed) {
    uiSprite sprite;
    // A new sprite has no identity colour yet: 0 until one is asked for.
    EXPECT_EQ(sprite.CLKcolor.toRGB(), 0u);
    // Asking without renewal assigns a colour once and keeps returning it; asking with renewal
    // gives a different one.
    const Color first = sprite.activeColor(false);
    EXPECT_NE(first.toRGB(), 0u);
    EXPECT_EQ(sprite.activeColor(false), first);
    EXPECT_NE(sprite.activeColor(true), first);
}

// Every element must be a BoxSprite, since each is cast to read its name.
std::vector<std::string> namesOf(const uiList& list) {
    std::vector<std::string> names;
    for (const auto& s : list.spList) names.push_back(static_cast<BoxSprite&>(*s).name);
    return names;
}

TEST(UiList, KeepsOrderAndMembership) {
    auto make = [](const char* name) {
        return std::make_shared<BoxSprite>(name, bRect(), nullptr);
    };
    auto a = make("a"), b = make("b"), c = make("c"), d = make("d");
    uiList list;
    list.add(a);
    list.add(b);
    // A second add of a member and an add of null both leave the list unchanged.
    list.add(a);  // already there
    list.add(nullptr);
    list.addBlindly(c);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"a", "b", "c"}));
    // addFront moves an existing member to the end of spList rather than adding it again: b, c, a.
    list.addFront(a);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"b", "c", "a"}));
    list.insert(0, d);
    // An index past the end puts b last. Because b was already present it is moved, not
    // duplicated, so the list keeps four members.
    list.insert(99, b);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"d", "c", "a", "b"}));
    // uBound is the last index: 3 for four members, -1 for an empty list.
    EXPECT_EQ(list.uBound(), 3);
    EXPECT_EQ(list.get(2), a);
    // Indexes outside 0..uBound give a null pointer rather than failing.
    EXPECT_FALSE(list.get(4));
    EXPECT_FALSE(list.get(-1));

    const auto removals = ui::contentRemovals();
    // Removing succeeds only while the sprite is a member, and it increases the global count of
    // content removals.
    EXPECT_TRUE(list.remove(c.get()));
    EXPECT_FALSE(list.remove(c.get()));
    EXPECT_GT(ui::contentRemovals(), removals);
    // Slot 0 held d, so d is overwritten and c returns at the front.
    list.replaceBlindly(0, c);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"c", "a", "b"}));
    list.removeAllBut(a.get());
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(list.has(a.get()));
    list.removeAll();
    EXPECT_EQ(list.uBound(), -1);
}

TEST(UiList, SortsByParallelKeys) {
    uiList list;
    for (const char* name : {"w", "x", "y", "z"})
        list.add(std::make_shared<BoxSprite>(name, bRect(), nullptr));
    // Two keys for four members are refused and the order stays as it was.
    EXPECT_FALSE(list.sortWith(std::vector<double>{1, 2}));
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"w", "x", "y", "z"}));
    // Keys pair with the current order w, x, y, z. Case is ignored, so Apple and apple tie and
    // keep their order, giving x, y, z, w.
    EXPECT_TRUE(list.sortWith(std::vector<std::string>{"pear", "Apple", "apple", "Banana"}));
    EXPECT_EQ(namesOf(list),
              (std::vector<std::string>{"x", "y", "z", "w"}));  // equal keys keep order
    // Now paired with x, y, z, w, the keys are 3, -1, 2, 0, so ascending order gives y, w, z, x.
    EXPECT_TRUE(list.sortWith(std::vector<double>{3, -1, 2, 0}));
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"y", "w", "z", "x"}));
}

TEST(UiEvent, MouseToWorldConvertsACopy) {
    uiEvent e;
    e.mousex = 50;
    e.mousey = 30;
    // A world point is (pixel - offset) / scale. For example (50 - 10) / 2 = 20 and (30 - 20) / 2
    // = 5.
    const bGContext ctx(10, 20, 2.0);
    EXPECT_EQ(ui::mouse2world(e, &ctx), bPoint(20, 5));
    EXPECT_EQ(ui::mouse2world(e, &ctx), bPoint(20, 5));  // the record is left in pixels
    EXPECT_EQ(e.mousex, 50);
    // Without a context the point stays in pixels.
    EXPECT_EQ(ui::mouse2world(e, nullptr), bPoint(50, 30));
    // (12 - 10) / 2 = 1 and (24 - 20) / 2 = 2.
    EXPECT_EQ(ui::mouse2world(bPoint(12, 24), &ctx), bPoint(1, 2));
    // worldCopy returns a converted event and leaves the original in pixels.
    const uiEvent world = ui::worldCopy(e, &ctx);
    EXPECT_EQ(world.mousex, 20);
    EXPECT_EQ(world.mousey, 5);
    EXPECT_EQ(e.mousey, 30);
}

class FrameCounter : public uiBeaconable {
  public:
    int frames = 0;
    void nextFrame() override { ++frames; }
};

TEST(UiTimer, ManualBeaconTicksOnlyWhileStartedAndMeasuresCycles) {
    // The fake clock counts microseconds, so the 52'000 added below is read back as a 52 ms cycle.
    std::int64_t now = 5'000'000;
    setClockForTests([&now] { return now; });
    auto counter = std::make_shared<FrameCounter>();
    uiTimer beacon(counter, 50, true);
    // Before start, firing reaches nothing.
    beacon.fire();
    EXPECT_EQ(counter->frames, 0);
    beacon.start();
    beacon.fire();
    now += 52'000;
    beacon.fire();
    EXPECT_EQ(counter->frames, 2);
    // cycle is the time between the last two fires in milliseconds, and t is the clock value at
    // the last fire.
    EXPECT_DOUBLE_EQ(beacon.cycle, 52.0);
    EXPECT_EQ(beacon.t, now);
    beacon.stop();
    beacon.fire();
    EXPECT_EQ(counter->frames, 2);
    // An empty function gives the clock back to the platform.
    setClockForTests({});
}

using LayerTest = ToolkitTest;

TEST_F(LayerTest, KeysFromTheTopSlotDownFramesFromTheBottomUp) {
    struct Slot : BoxSprite {
        using BoxSprite::BoxSprite;
        void nextFrame(uiEvent&) override { log->add(name, "frame"); }
    };
    uiLayer layer;
    for (int i = 0; i < 3; ++i)
        layer.setSpriteVisible(i, std::make_shared<Slot>("s" + std::to_string(i), bRect(), &log));
    // After this call the log shows only three slots, so the out-of-range index does not add a
    // fourth.
    layer.setSpriteVisible(7, layer.spriteVisible(2));  // clamped
    uiEvent& e = host.canvas->eventDraw;
    EXPECT_FALSE(layer.keyDown(e, KeyEvent{}));
    layer.nextFrame(e);
    // Keys are offered from the highest slot down and frames from the lowest up. Since no slot
    // takes the key, keyDown reports false.
    EXPECT_EQ(log.joined(), "s2:key s1:key s0:key s0:frame s1:frame s2:frame");
    static_cast<BoxSprite&>(*layer.spriteVisible(1)).takesKeys = true;
    log.clear();
    // The offer stops at the first slot that takes the key, so s0 is never asked.
    EXPECT_TRUE(layer.keyDown(e, KeyEvent{}));
    EXPECT_EQ(log.joined(), "s2:key s1:key");
}

TEST_F(LayerTest, FloatingSpriteIsDrawnAboveTheContent) {
    auto below = addBox("below", 20, 20, 40, 40);
    auto floating = std::make_shared<BoxSprite>("floating", bRect(30, 30, 10, 10), &log);
    floating->ink = Color{0, 0, 200};
    world->spriteFlotting = floating;
    // With z at 2, pixel (70, 70) is world (35, 35), inside the floating box only. Pixel (45, 45)
    // is world (22.5, 22.5), inside below only.
    world->ctx->z = 2;
    redraw();
    EXPECT_EQ(host.canvas->locateInFinder(70, 70), floating);
    EXPECT_EQ(host.canvas->locateInFinder(45, 45), below);
    // 0x0000C8 is the floating sprite's blue ink (0, 0, 200) with the alpha byte masked off.
    EXPECT_EQ(host.canvas->bufferView.picture->pixel(70, 70) & 0xFFFFFFu, 0x0000C8u);
}

TEST_F(LayerTest, ScrollingMovesTheContentAtTheNextFrame) {
    auto box = addBox("box", 20, 20, 40, 40);
    redraw();
    uiEvent& e = host.canvas->eventDraw;
    // The scroll values are set at once, but the finder still holds the old picture until the next
    // frame, so nothing is hit at (10, 30) yet.
    world->scrollTo(e, -15, 5, false);
    EXPECT_EQ(world->ctx->sx, -15);
    EXPECT_EQ(world->ctx->sy, 5);
    EXPECT_FALSE(host.canvas->locateInFinder(10, 30));
    host.frame();
    // A world point is now pixel - scroll: (10 + 15, 30 - 5) = (25, 25) lies in the box, while
    // (50, 22) becomes y = 17, above it.
    EXPECT_EQ(host.canvas->locateInFinder(10, 30), box);
    EXPECT_FALSE(host.canvas->locateInFinder(50, 22));
}

}  // namespace
}  // namespace qib::test
