// Scroll bars, grids of cells and button groups that shed optional buttons, driven
// through a headless canvas.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ToolkitScene.h"
#include "platform/Timer.h"
#include "store/Value.h"
#include "toolkit/btnPanel.h"
#include "toolkit/menuMatrix.h"
#include "toolkit/scrollMetrics.h"
#include "toolkit/uiScroller.h"

namespace qib::test {
namespace {

// The canvases draw text: the platform's application must exist before any fixture.
class HeadlessEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { startHeadless(); }
};
const auto* const kHeadless = ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment);

// The clock the repeat steps read, moved by hand.
class ManualClock : public ::testing::Test {
  protected:
    void SetUp() override {
        setClockForTests([this] { return now; });
    }
    void TearDown() override { setClockForTests({}); }
    std::int64_t now = 1'000'000;
};

// What a scroll bar moves: a content of 1000 units seen 250 at a time, as a page does
// (lines of 10 units, pages of the visible size), writing down every request.
class ScrolledWorld : public uiLayer, public scrollABLE {
  public:
    double start = 0;
    std::vector<std::string> calls;

    void getScrollData(scrollMetrics& m, int) override { m.worldChanged(0, 1000, start, 250); }
    void scrollDirectThumb(uiEvent&, double position, int) override {
        start = position;
        calls.push_back("thumb");
    }
    void scrollDeltaLine(uiEvent&, scrollMetrics& m, double lines, int) override {
        start = m.moveThumbBy(static_cast<std::int32_t>(lines * 10 * m.factor));
        calls.push_back(lines < 0 ? "line-" : "line+");
    }
    void scrollDeltaPage(uiEvent&, scrollMetrics& m, double pages, int) override {
        start = m.moveThumbBy(static_cast<std::int32_t>(pages * 250 * m.factor));
        calls.push_back(pages < 0 ? "page-" : "page+");
    }
};

TEST(ScrollMetrics, ThumbArithmetic) {
    struct Case {
        double wStart, wDim, vStart, vDim;
        std::int32_t sDim;
        std::int32_t tStart, tDim;
    };
    const Case cases[] = {
        {0, 1000, 0, 250, 400, 0, 100},    {0, 1000, 500, 250, 400, 200, 100},
        {0, 1000, 900, 250, 400, 313, 87},  // past the end: the range grows
        {100, 1000, 0, 250, 400, 0, 91},    // before the start: the range starts there
        {0, 100, 0, 250, 400, 0, 400},      // all visible: the thumb fills the track
    };
    for (const auto& c : cases) {
        scrollMetrics m;
        m.scrollerChanged(c.sDim);
        m.worldChanged(c.wStart, c.wDim, c.vStart, c.vDim);
        EXPECT_EQ(m.tStart, c.tStart) << c.vStart << " " << c.wStart;
        EXPECT_EQ(m.tDim, c.tDim) << c.vStart << " " << c.wStart;
        EXPECT_LE(m.tStart + m.tDim, c.sDim);
    }
    scrollMetrics m;
    m.scrollerChanged(400);
    m.worldChanged(0, 1000, 0, 250);
    EXPECT_DOUBLE_EQ(m.moveThumbBy(40), 100);
    EXPECT_DOUBLE_EQ(m.moveThumbBy(10'000), 750);  // stops at the end
    EXPECT_EQ(m.tStart, 300);
    EXPECT_DOUBLE_EQ(m.moveThumbBy(-10'000), 0);

    // A track of no length or an empty content: inert, no thumb, nothing moves.
    for (const auto& [track, content] :
         {std::pair{0, 1000.0}, std::pair{-20, 1000.0}, std::pair{400, 0.0}}) {
        scrollMetrics inert;
        inert.scrollerChanged(track);
        inert.worldChanged(0, content, 30, 250);
        EXPECT_TRUE(inert.inert());
        EXPECT_EQ(inert.tDim, 0);
        EXPECT_DOUBLE_EQ(inert.moveThumbBy(50), 30);
    }
}

class ScrollerTest : public ManualClock {
  protected:
    void SetUp() override {
        ManualClock::SetUp();
        host.canvas->showWorld(world);
        // A vertical bar at x 100, from y 0 to 432: arrows of 16, a track of 400.
        bar->setBounds(100, 0, 16, 432);
        auto list = std::make_shared<uiList>();
        list->add(bar);
        world->setSpriteVisible(0, list);
        host.frame();
    }
    bool press(int y) { return host.mouseDown(108, y); }

    uiHeadlessHost host{300, 500};
    std::shared_ptr<ScrolledWorld> world = std::make_shared<ScrolledWorld>();
    std::shared_ptr<uiScroller> bar =
        std::make_shared<uiScroller>(std::weak_ptr<scrollABLE>{}, 16, 16, 1);
};

TEST_F(ScrollerTest, ZonesAlongTheBar) {
    world->start = 250;  // the thumb from 100 to 200 in the track, 116 to 216 on the bar
    world->mustRedraw(host.canvas->eventDraw, 0);
    host.frame();
    const std::pair<int, std::int32_t> cases[] = {
        {5, uiScroller::less},    {105, uiScroller::before}, {170, uiScroller::thumb},
        {300, uiScroller::after}, {425, uiScroller::more},
    };
    for (const auto& [y, zone] : cases) {
        uiEvent e;
        e.mousex = 108;
        e.mousey = y;
        bar->locateMouse(e);
        bar->locate();
        EXPECT_EQ(bar->zone, zone) << y;
    }
}

TEST_F(ScrollerTest, HoldingAnArrowRepeatsEveryTenthOfASecondWhileOnTheBar) {
    ASSERT_TRUE(press(425));
    EXPECT_EQ(world->calls, (std::vector<std::string>{"line+"}));  // at once
    now += 50'000;
    host.frame();
    EXPECT_EQ(world->calls.size(), 1u);
    now += 50'000;
    host.frame();
    EXPECT_EQ(world->calls.size(), 2u);
    now += 100'000;
    host.mouseDrag(108, 426);
    EXPECT_EQ(world->calls.size(), 3u);
    // Off the bar: no more steps, even held.
    host.mouseDrag(250, 426);
    now += 300'000;
    host.frame();
    EXPECT_EQ(world->calls.size(), 3u);
    host.mouseUp(250, 426);
    now += 300'000;
    host.frame();
    EXPECT_EQ(world->calls.size(), 3u);
    EXPECT_GT(world->start, 0);

    press(5);
    EXPECT_EQ(world->calls.back(), "line-");
    host.mouseUp(108, 5);
    press(380);  // the track after the thumb
    EXPECT_EQ(world->calls.back(), "page+");
    host.mouseUp(108, 380);
}

TEST_F(ScrollerTest, HoldingTheTrackPagesUntilTheThumbReachesThePointer) {
    ASSERT_TRUE(press(300));  // the thumb spans 16 … 116; a page is 100 pixels of track
    for (int i = 0; i < 10; ++i) {
        now += 100'000;
        host.frame();
    }
    host.mouseUp(108, 300);
    EXPECT_EQ(world->calls, (std::vector<std::string>{"page+", "page+"}));
    EXPECT_DOUBLE_EQ(world->start, 500);  // the thumb now spans 216 … 316, under the pointer
}

TEST_F(ScrollerTest, DraggingTheThumbMovesTheViewAndStopsAtTheEnds) {
    ASSERT_TRUE(press(50));  // the thumb spans 16 … 116
    host.mouseDrag(108, 90);
    EXPECT_DOUBLE_EQ(world->start, 100);  // 40 pixels, 2.5 units a pixel
    host.mouseDrag(108, 2000);
    EXPECT_DOUBLE_EQ(world->start, 750);
    host.mouseDrag(108, -2000);
    EXPECT_DOUBLE_EQ(world->start, 0);
    host.mouseUp(108, -2000);
    for (const auto& call : world->calls) EXPECT_EQ(call, "thumb");
}

TEST_F(ScrollerTest, AnEmptyContentLeavesTheBarInert) {
    class Empty : public uiLayer, public scrollABLE {
      public:
        int requests = 0;
        void getScrollData(scrollMetrics& m, int) override { m.worldChanged(0, 0, 0, 250); }
        void scrollDirectThumb(uiEvent&, double, int) override { ++requests; }
        void scrollDeltaLine(uiEvent&, scrollMetrics&, double, int) override { ++requests; }
        void scrollDeltaPage(uiEvent&, scrollMetrics&, double, int) override { ++requests; }
    };
    auto empty = std::make_shared<Empty>();
    empty->setSpriteVisible(0, world->spriteVisible(0));
    host.canvas->showWorld(empty);
    host.frame();
    for (int y : {5, 200, 425}) {
        EXPECT_TRUE(press(y));
        now += 200'000;
        host.frame();
        host.mouseUp(108, y);
    }
    EXPECT_EQ(empty->requests, 0);

    bar->hideWhenFull = true;
    world->setSpriteVisible(0, empty->spriteVisible(0));
    host.canvas->showWorld(world);
    world->start = 0;
    class Small : public ScrolledWorld {
        void getScrollData(scrollMetrics& m, int) override { m.worldChanged(0, 100, 0, 250); }
    };
    auto small = std::make_shared<Small>();
    small->setSpriteVisible(0, world->spriteVisible(0));
    host.canvas->showWorld(small);
    host.frame();
    EXPECT_TRUE(bar->currentlyHidden());
}

// A grid whose owner draws its cells and counts what it is asked.
class GridOwner : public ActionnABLE, public pseudoListable {
  public:
    std::int32_t cells = 0;
    int drawn = 0;
    std::vector<std::string> heard;

    void action(uiEvent&, uiSprite*, const Value& value) override {
        heard.push_back(value.toString());
    }
    std::int32_t totalItems(menuMatrix&) override { return cells - 1; }
    void drawPrepare(menuMatrix&, std::int32_t, uiEvent&, bGraphics&) override {}
    void drawItem(menuMatrix&, std::int32_t, std::int32_t, double x, double y, uiEvent&,
                  bGraphics& view, bGraphics*) override {
        ++drawn;
        view.setForeColor(Color::fromRGB(0x336699));
        view.fillRect(x + 2, y + 2, 10, 10);
    }
    void drawHilited(uiEvent&, double x, double y, bGraphics& view) override {
        view.setForeColor(Color::fromRGB(0xFFCC00));
        view.fillRect(x, y, 20, 20);
    }
};

class GridTest : public ::testing::Test {
  protected:
    // Three columns of 40 × 20 with a gap of 2, in a view of 130 × 100 at (10, 10).
    std::shared_ptr<menuMatrix> makeGrid(std::int32_t cells) {
        owner->cells = cells;
        auto grid = std::make_shared<menuMatrix>(owner, 130, 100, 3, 40, 20, 0, 2);
        grid->theBossDrawEverything = true;
        grid->moveTo(10, 10);
        grid->construScrollers();
        auto layer = std::make_shared<uiLayer>();
        layer->setSpriteVisible(0, grid);
        host.canvas->showWorld(layer);
        host.frame();
        return grid;
    }
    uiHeadlessHost host{300, 300};
    std::shared_ptr<GridOwner> owner = std::make_shared<GridOwner>();
};

TEST_F(GridTest, CellsUnderThePointerIncludingTheEdges) {
    auto grid = makeGrid(7);
    const std::pair<double, std::int32_t> xs[] = {
        {9.5, -1}, {10, 0}, {51.9, 0}, {52, 1}, {135, 2}, {137, -1},  // right of the columns
    };
    for (const auto& [x, cell] : xs) {
        uiEvent e;
        e.mousex = x;
        e.mousey = 15;
        EXPECT_EQ(grid->locateMouse(e), cell) << x;
    }
    uiEvent e;
    e.mousex = 15;
    e.mousey = 9.5;  // above
    EXPECT_EQ(grid->locateMouse(e), -1);
    e.mousex = 60;
    e.mousey = 10 + 2 * 22 + 5;  // third row, second column: past the seventh cell
    EXPECT_EQ(grid->locateMouse(e), -1);
    e.mousex = 15;
    EXPECT_EQ(grid->locateMouse(e), 6);
}

TEST_F(GridTest, ChoosingTellsTheOwnerAndAReleaseOffTheCellsKeepsTheChoice) {
    auto grid = makeGrid(7);
    host.click(60, 15);
    EXPECT_EQ(grid->selected, 1);
    EXPECT_EQ(owner->heard, (std::vector<std::string>{"mDown", "MATRIX"}));
    host.mouseDown(15, 37);
    EXPECT_EQ(grid->selected, 3);
    host.mouseDrag(100, 60);  // past the last cell
    EXPECT_EQ(grid->selected, 1);
    host.mouseUp(100, 60);
    EXPECT_EQ(grid->selected, 1);
    EXPECT_EQ(owner->heard.back(), "MATRIX");
}

TEST_F(GridTest, ScrollingKeepsTheChoiceInViewAndTheWheelMovesFourPixels) {
    auto grid = makeGrid(60);  // 20 rows of 22: 438 high in a view of 100
    EXPECT_DOUBLE_EQ(grid->scrollMax.y, 100 - 438);
    host.wheel(50, 50, 0, 3);
    EXPECT_DOUBLE_EQ(grid->scroll.y, -12);
    host.wheel(50, 50, 0, -10);
    EXPECT_DOUBLE_EQ(grid->scroll.y, 0);
    host.wheel(50, 50, 0, 1000);
    EXPECT_DOUBLE_EQ(grid->scroll.y, grid->scrollMax.y);

    grid->scrollTo(0, 0);
    grid->prepare(59);  // the last row: just enough to show it at the bottom
    EXPECT_DOUBLE_EQ(grid->scroll.y, -(19 * 22 + 20 - 100));
    grid->prepare(3);
    EXPECT_DOUBLE_EQ(grid->scroll.y, -22);  // the second row at the top edge

    auto small = makeGrid(4);
    small->scrollTo(0, -50);
    small->prepare(3);
    EXPECT_DOUBLE_EQ(small->scroll.y, 0);
}

TEST_F(GridTest, OnlyTheVisibleCellsAreDrawn) {
    for (const std::int32_t cells : {10, 10'000}) {
        auto grid = makeGrid(cells);
        owner->drawn = 0;
        grid->scrollBy(0, -4000);
        grid->mustRedraw(host.canvas->eventDraw, 0);
        host.frame();
        EXPECT_LE(owner->drawn, 3 * 6) << cells;
        EXPECT_GT(owner->drawn, 0) << cells;
    }
}

TEST(ButtonGroups, OptionalButtonsGoWhenTheCanvasIsNarrow) {
    uiHeadlessHost host(400, 100);
    auto group = std::make_shared<btnGroupSensible>(4, 0, 1, 1);
    std::vector<std::shared_ptr<uiButton>> buttons;
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<uiButton>();
        button->width = button->height = 30;
        group->addButton(button, true);
        group->lastIsFacultatif(i == 1);
        buttons.push_back(button);
    }
    group->set(300);
    auto layer = std::make_shared<uiLayer>();
    layer->setSpriteVisible(0, group);
    host.canvas->showWorld(layer);
    host.frame();
    EXPECT_FALSE(group->montrerQuandPetit);
    EXPECT_DOUBLE_EQ(buttons[2]->loc.x, 15 + 2 * 34);

    host.resize(250, 100, 1.0);
    host.frame();
    EXPECT_TRUE(group->montrerQuandPetit);
    EXPECT_DOUBLE_EQ(buttons[2]->loc.x, 15 + 34);  // closes ranks
    host.resize(350, 100, 1.0);
    host.frame();
    EXPECT_FALSE(group->montrerQuandPetit);
    EXPECT_DOUBLE_EQ(buttons[2]->loc.x, 15 + 2 * 34);
}

}  // namespace
}  // namespace qib::test
