/*
 * Drives pop-up menus on a headless canvas with clicks, drags, timed presses and keys. The fixture
 * builds a menuAnchor whose Responder records each chosen value, with a trigger button and a box
 * beside it. Tests read the open state from the canvas's current popup and look at the responder's
 * choices, the canvas log, hit testing and view pixels. Together they check how a menu is opened
 * and chosen from, how keys move the selection over items that cannot be chosen, and how a menu is
 * placed, scrolled and rebuilt.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ToolkitScene.h"
#include "store/Value.h"
#include "toolkit/menuAnchor.h"

namespace qib::test {
namespace {

// The margin kept between the menu and the canvas edges. It is also the depth of the scrolling
// zones at the top and bottom of the canvas.
constexpr int kMargin = menuPopup::margeScroll;

// Hears the menu's choices; takes Tab when asked to, and may open menus itself.
class Responder : public uiSprite, public ActionnABLE, public menuPopupTriggable {
  public:
    std::vector<std::string> choices;
    bool takesTab = false;
    std::vector<bPoint> ownMenuAt;

    void action(uiEvent&, uiSprite*, const Value& value) override {
        choices.push_back(value.toString());
    }
    bool keyDown(uiEvent&, const KeyEvent& key) override {
        return takesTab && key.code == keys::kTab;
    }
    bool popupShow(uiEvent&, double x, double y) override {
        ownMenuAt.emplace_back(x, y);
        return true;
    }
    void popupSelect(uiEvent&, menuPopup&, const uiSpritePtr&) override {}
};

// A trigger button at (20, 20, 20, 20) whose menu lists Alpha, a separator, Beta
// (deactivated) and Gamma, opening at (26, 40); a box lies beside the menu.
class PopupMenuTest : public ToolkitTest {
  protected:
    // addStart begins a fresh item list, which puts the separator at index 1. Beta is marked
    // inactif, and Gamma carries the number 3 rather than a string. The box lies at 150, 100, to
    // the right of and below the menu.
    void SetUp() override {
        ToolkitTest::SetUp();
        responder = std::make_shared<Responder>();
        anchor = std::make_shared<menuAnchor>(responder);
        anchor->addStart(nullptr, false);
        item["Alpha"] = anchor->addSimple("Alpha", "a");
        anchor->addSeparator();
        separator = anchor->items.get(1);
        item["Beta"] = anchor->addSimple("Beta", "b");
        item["Beta"]->inactif = true;
        item["Gamma"] = anchor->addSimple("Gamma", 3);
        button = std::make_shared<btnPopMenu>(anchor, 20, 20);
        button->moveTo(30, 30);
        content->add(button);
        box = addBox("box", 150, 100, 40, 40);
        redraw();
    }

    menuPopup& menu() { return *anchor->menu; }
    bool isOpen() const { return host.canvas->thePopup() == anchor->menu; }
    // The middle of an item's band, 5 pixels into the items area.
    bPoint centreOf(uiSprite& sprite) {
        const bRect b = *sprite.getBounds();
        return bPoint(menu().bounds.x() + 5, menu().bounds.y() + b.y() + b.h() / 2);
    }
    void clickAt(bPoint p) { host.click(static_cast<int>(p.x), static_cast<int>(p.y)); }
    void openByClick() {
        // (30, 38) lies on the trigger button. The ASSERT stops only this helper, not the calling
        // test.
        host.click(30, 38);
        ASSERT_TRUE(isOpen());
    }
    // Returns "?" when the selection is not one of the named items (the separator, for example),
    // and "" when nothing is selected.
    std::string currentName() {
        for (const auto& [name, sprite] : item)
            if (menu().currentSelected == sprite) return name;
        return menu().currentSelected ? "?" : "";
    }
    // Redraws first so that the buffer shows the latest state of the menu.
    std::uint32_t viewPixel(double x, double y) {
        redraw();
        const auto& view = *host.canvas->bufferView.picture;
        return view.pixel(static_cast<int>(x), static_cast<int>(y)) & 0xFFFFFFu;
    }

    std::shared_ptr<Responder> responder;
    menuAnchorPtr anchor;
    std::map<std::string, std::shared_ptr<menuPopupText>> item;
    uiSpritePtr separator;
    std::shared_ptr<btnPopMenu> button;
    std::shared_ptr<BoxSprite> box;
};

// A drag moves the pointer from the press onto Alpha, and release chooses there only once the move
// goes past six pixels. The third case shows that seven across is enough, whatever the vertical
// move.
TEST_F(PopupMenuTest, PressDragReleaseChoosesOnlyPastSixPixels) {
    struct Case {
        const char* name;
        int dx, dy;
        bool chosen;
    };
    // The press at (30, 38); Alpha's band starts at y = 44.
    const std::vector<Case> cases = {
        {"6 px down onto Alpha: still a click", 0, 6, false},
        {"7 px down onto Alpha", 0, 7, true},
        {"7 px across and 6 down", 7, 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responder->choices.clear();
        ASSERT_TRUE(host.mouseDown(30, 38));
        EXPECT_TRUE(isOpen());
        host.mouseDrag(30 + c.dx, 38 + c.dy);
        host.mouseUp(30 + c.dx, 38 + c.dy);
        EXPECT_EQ(isOpen(), !c.chosen);
        EXPECT_EQ(responder->choices,
                  c.chosen ? std::vector<std::string>{"a"} : std::vector<std::string>{});
        // Escape closes a menu left open so the next case starts with it closed.
        if (isOpen()) host.key(keys::kEscape);
    }
}

// After a click has opened the menu, a second click chooses only an active item and closes the
// menu in every case. The box never receives the press, even when the click lands on it.
TEST_F(PopupMenuTest, ClickThenClickChoosesOnlyItemsThatCanBeChosen) {
    struct Case {
        const char* name;
        std::function<bPoint()> where;
        std::vector<std::string> choices;
    };
    const std::vector<Case> cases = {
        {"Alpha", [&] { return centreOf(*item["Alpha"]); }, {"a"}},
        {"Gamma answers its number", [&] { return centreOf(*item["Gamma"]); }, {"3"}},
        {"deactivated Beta", [&] { return centreOf(*item["Beta"]); }, {}},
        {"the separator", [&] { return centreOf(*separator); }, {}},
        {"outside the menu, on the box", [] { return bPoint(170, 120); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responder->choices.clear();
        log.clear();
        openByClick();
        clickAt(c.where());
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(responder->choices, c.choices);
        EXPECT_EQ(log.joined().find("box:down"), std::string::npos);
    }
}

// While the menu is open, its shield is what the canvas finds at the box. The press that lands on
// it closes the menu and does not reach the box, which can be found again after a redraw.
TEST_F(PopupMenuTest, ShieldCoversTheCanvasWhileTheMenuIsOpen) {
    openByClick();
    redraw();
    EXPECT_EQ(host.canvas->locateInFinder(170, 120), menu().shield);
    EXPECT_FALSE(host.mouseDown(170, 120));
    EXPECT_FALSE(isOpen());
    redraw();
    EXPECT_EQ(host.canvas->locateInFinder(170, 120), box);
    EXPECT_TRUE(log.joined().find("box:down") == std::string::npos);
}

// A press held 2999 ms still leaves the menu open like a click, while 3001 ms closes it. No case
// chooses anything.
TEST_F(PopupMenuTest, OpeningPressHeldLongerThanThreeSecondsClosesWithoutChoice) {
    struct Case {
        int heldMs;
        bool staysOpen;
    };
    for (const auto& c : std::vector<Case>{{2999, true}, {3001, false}}) {
        SCOPED_TRACE(c.heldMs);
        host.mouseDown(30, 38);
        advanceMs(c.heldMs);
        host.mouseUp(30, 38);
        EXPECT_EQ(isOpen(), c.staysOpen);
        if (isOpen()) host.key(keys::kEscape);
    }
    EXPECT_TRUE(responder->choices.empty());
}

// White at 10 % adds about 25 to 90 % of each channel. For example, a channel of 200 gives 180 +
// 25 = 205. The margin left of the items still finds Alpha, because finder bands span the full
// width. Beta's band finds the menu itself.
TEST_F(PopupMenuTest, DrawsVeilHighlightAndFullWidthFinderBands) {
    openByClick();
    const bPoint alpha = centreOf(*item["Alpha"]);
    const double inMargin = menu().outBounds.x() + 4;
    // No "fond toolbox" picture in this run: the colour veil at 90 % over white.
    const Color back = menu().backColor;
    const std::uint32_t veil = viewPixel(inMargin, alpha.y);
    for (int shift : {16, 8, 0}) {
        const int expected = static_cast<int>(back.toRGB() >> shift & 0xFF) * 9 / 10 + 25;
        EXPECT_NEAR(static_cast<int>(veil >> shift & 0xFF), expected, 2);
    }
    EXPECT_EQ(host.canvas->locateInFinder(static_cast<int>(inMargin), static_cast<int>(alpha.y)),
              item["Alpha"]);
    EXPECT_EQ(host.canvas->locateInFinder(static_cast<int>(inMargin),
                                          static_cast<int>(centreOf(*item["Beta"]).y)),
              anchor->menu);

    // Down selects Alpha, whose band then takes the selection colour.
    host.key(keys::kDown);
    EXPECT_EQ(viewPixel(inMargin, alpha.y), menu().backSelectColor.toRGB());
}

// Up and Down wrap at both ends and skip the separator and inactif Beta. Return chooses the
// current item only while it is still active, and always closes the menu.
TEST_F(PopupMenuTest, KeysStepOverWhatCannotBeChosen) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        std::string current;
        bool deactivateCurrent;
        std::vector<std::string> choices;  // after Return
    };
    const int down = keys::kDown, up = keys::kUp;
    const std::vector<Case> cases = {
        {"down from nothing takes the first", {down}, "Alpha", false, {"a"}},
        {"down skips the separator and Beta", {down, down}, "Gamma", false, {"3"}},
        {"down on the last wraps to the first", {down, down, down}, "Alpha", false, {"a"}},
        {"up from nothing takes the last", {up}, "Gamma", false, {"3"}},
        {"up on the first wraps to the last", {down, up}, "Gamma", false, {"3"}},
        {"up skips back over Beta", {up, up}, "Alpha", false, {"a"}},
        {"nothing current: no choice", {}, "", false, {}},
        {"current item deactivated since: no choice", {down}, "Alpha", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        responder->choices.clear();
        // Resets Alpha, which an earlier case may have deactivated.
        item["Alpha"]->inactif = false;
        openByClick();
        for (int k : c.keys) host.key(k);
        EXPECT_EQ(currentName(), c.current);
        if (c.deactivateCurrent) item[c.current]->inactif = true;
        host.key(keys::kReturn);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(responder->choices, c.choices);
    }
}

// A letter and a Tab the responder refuses leave the menu open. Once the responder takes Tab, the
// menu closes. Escape closes it without a choice.
TEST_F(PopupMenuTest, EscapeTabAndOtherKeys) {
    openByClick();
    host.key(keys::kDown);
    host.key('x', "x");
    EXPECT_TRUE(isOpen());
    host.key(keys::kTab);  // the responder does not take it
    EXPECT_TRUE(isOpen());
    responder->takesTab = true;
    host.key(keys::kTab);
    EXPECT_FALSE(isOpen());

    openByClick();
    host.key(keys::kDown);
    host.key(keys::kEscape);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(responder->choices.empty());
}

// Rebuilds the list with no items, so Up and Down find nothing to select and Return closes the
// menu empty-handed.
TEST_F(PopupMenuTest, EmptyMenuWrapsToNothingAndReturnChoosesNothing) {
    anchor->addStart(nullptr, true);
    openByClick();
    host.key(keys::kDown);
    host.key(keys::kUp);
    EXPECT_TRUE(isOpen());
    EXPECT_FALSE(menu().currentSelected);
    host.key(keys::kReturn);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(responder->choices.empty());
}

// Rebuilding takes text items back from the pool, the last pooled first: One gets Gamma's object
// and Three gets Alpha's. The separator is not reused, so Four is a new object, which brings the
// pool to four. Each item is stacked right below the one before.
TEST_F(PopupMenuTest, ItemObjectsAreReusedAtTheNextBuilding) {
    auto first = item["Alpha"].get(), third = item["Gamma"].get();
    anchor->addStart(nullptr, false);
    auto a = anchor->addSimple("One", 1), b = anchor->addSimple("Two", 2);
    auto c = anchor->addSimple("Three", 3), d = anchor->addSimple("Four", 4);
    // Taken back from the last pooled one down; a new one once the pool is used up.
    EXPECT_EQ(a.get(), third);
    EXPECT_EQ(c.get(), first);
    EXPECT_EQ(anchor->recyclingSimples.size(), 4u);
    EXPECT_EQ(d->myY, c->myY + c->bounds.h());
    EXPECT_FALSE(b->inactif);  // Beta's state does not follow the object
}

// Forty items are taller than the canvas, so the menu opens at the top margin. Dragging into a
// zone scrolls by a step picked by the depth into that zone. The bottom zone moves the menu up and
// the top zone moves it down, and the zone's edge moves nothing.
TEST_F(PopupMenuTest, TallMenuOpensAtTheMarginAndScrollsBySteps) {
    anchor->addStart(nullptr, false);
    for (int i = 0; i < 40; ++i) anchor->addSimple("Item " + std::to_string(i), i);
    host.mouseDown(30, 38);
    ASSERT_GT(menu().outBounds.h(), kHeight);
    EXPECT_EQ(menu().outBounds.y(), kMargin);

    struct Step {
        int pointerY;
        double moved;
    };
    // Depth d into a zone moves by scrollSteps[min(12, d)]: down in the top zone.
    const std::vector<Step> steps = {
        {kHeight - kMargin + 1, -6}, {kHeight - 4, -144}, {kHeight - 4, -144},
        {kMargin - 11, 72},          {kMargin - 1, 6},    {kMargin - 12, 144},
        {kHeight - kMargin, 0},      {kMargin, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.pointerY);
        const double before = menu().outBounds.y();
        host.mouseDrag(30, s.pointerY);
        EXPECT_EQ(menu().outBounds.y() - before, s.moved);
    }
    redraw();
    EXPECT_EQ(host.canvas->locateInFinder(40, 5), anchor->menu);  // the top zone

    // Scrolling stops with the top at the margin, or with the bottom at the margin from the
    // canvas's bottom edge.
    for (int i = 0; i < 10; ++i) host.mouseDrag(30, 2);
    EXPECT_EQ(menu().outBounds.y(), kMargin);
    for (int i = 0; i < 10; ++i) host.mouseDrag(30, kHeight - 2);
    EXPECT_EQ(menu().outBounds.y() + menu().outBounds.h(), kHeight - kMargin);

    // Release in a zone: no choice; the next opening keeps the scrolled top.
    host.mouseUp(30, kHeight - 2);
    EXPECT_TRUE(responder->choices.empty());
    const double scrolledTop = menu().outBounds.y();
    openByClick();
    EXPECT_EQ(menu().outBounds.y(), scrolledTop);
    // The first item, taken with the keys, is brought out of the top zone.
    host.mouseMove(150, 75);
    host.key(keys::kDown);
    ASSERT_EQ(menu().currentSelected, anchor->items.get(0));
    EXPECT_EQ(menu().bounds.y(), kMargin);
}

// A menu that fits opens where it was asked, and is pulled in to the margin when asked too close
// to an edge. For example, asking at 2, 3 gives kMargin for both x and y. The items area sits 10
// right and 4 below the outer bounds.
TEST_F(PopupMenuTest, ShortMenuIsKeptInsideTheCanvas) {
    enum Place { margin, asked, farEdge };
    struct Case {
        double x, y;
        Place horizontal, vertical;
    };
    const std::vector<Case> cases = {
        {40, 30, asked, asked},
        {2, 3, margin, margin},
        {kWidth - 5, kHeight - 5, farEdge, farEdge},
    };
    auto expected = [](Place p, double wanted, double size, double extent) {
        return p == margin ? kMargin : p == asked ? wanted : extent - kMargin - size;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Prepares the click event at the origin, because popupShow is called directly without a
        // real click.
        host.canvas->snapThisEvent(host.canvas->eventClic, 0, 0);
        anchor->popupShow(host.canvas->eventClic, c.x, c.y);
        const bRect& out = menu().outBounds;
        EXPECT_EQ(out.x(), expected(c.horizontal, c.x, out.w(), kWidth));
        EXPECT_EQ(out.y(), expected(c.vertical, c.y, out.h(), kHeight));
        EXPECT_EQ(menu().bounds.xy, bPoint(out.x() + 10, out.y() + 4));
    }
    // Closes the menu left open by the last case.
    popSystem::hidePop(host.canvas->eventClic);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(responder->choices.empty());
}

// With patchBecauseBadDesign set, the button asks the responder to open its own menu at (26, 40),
// and the anchor's menu stays closed.
TEST_F(PopupMenuTest, ButtonLetsAResponderWithItsOwnMenusOpenThem) {
    button->patchBecauseBadDesign = true;
    host.click(30, 38);
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(responder->ownMenuAt.size(), 1u);
    EXPECT_EQ(responder->ownMenuAt[0], bPoint(26, 40));
}

}  // namespace
}  // namespace qib::test
