// Buttons, tool buttons, tips and button bars on a headless canvas, with a small picture
// library of plain coloured squares so that looks can be told apart by their pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ToolkitScene.h"
#include "app/PictureLibrary.h"
#include "platform/Dialogs.h"
#include "text/ValueClasses.h"
#include "toolkit/btnGroup.h"
#include "toolkit/btnSpriteKinds.h"
#include "toolkit/btnTool.h"
#include "toolkit/btnToolKinds.h"
#include "toolkit/rollOverDisplay.h"
#include "toolkit/theTools.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiButtonKinds.h"

namespace qib::test {
namespace {

// Background seen where no picture is drawn.
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Each picture is a solid square of its own colour, so a single pixel tells which picture, and
// which state, is drawn.
constexpr std::uint32_t kPlain0 = 0x2060C0, kPlainHi0 = 0xC06020, kPlain1 = 0x20A040;
constexpr std::uint32_t kTool0 = 0x4080FF, kToolHi0 = 0xFF8040, kTool1 = 0x40C080;
constexpr std::uint32_t kIcon = 0x000000, kRadio0 = 0x808000, kRadio1 = 0x008080;
// Sizes of the plain, tool and icon pictures, used below to find pixels inside a button's edge.
constexpr int kPlainSize = 24, kToolSize = 28, kIconSize = 12;

void loadLibrary(const std::filesystem::path& folder) {
    // Writes the solid pictures into the folder under the names the buttons ask for: a look name
    // with a state number for normal and pressed pictures, and "ico" names for icons.
    loadSolidPictureLibrary(folder, {
                                        {"btn plain 0", kPlainSize, kPlainSize, kPlain0},
                                        {"hi plain 0", kPlainSize, kPlainSize, kPlainHi0},
                                        {"btn plain 1", kPlainSize, kPlainSize, kPlain1},
                                        {"hi plain 1", kPlainSize, kPlainSize, 0xA020A0},
                                        {"btn tool 0", kToolSize, kToolSize, kTool0},
                                        {"hi tool 0", kToolSize, kToolSize, kToolHi0},
                                        {"btn tool 1", kToolSize, kToolSize, kTool1},
                                        {"hi tool 1", kToolSize, kToolSize, 0xC040C0},
                                        {"ico ADDBOX", kIconSize, kIconSize, kIcon},
                                        {"btn radio 0", 14, 14, kRadio0},
                                        {"btn radio 1", 14, 14, kRadio1},
                                    });
}

// Hears the buttons' actions.
class Receiver : public ActionnABLE {
  public:
    // Each action's value as text, in order of arrival.
    std::vector<std::string> values;
    // The sprite that sent each action, kept in step with values.
    std::vector<uiSprite*> sources;
    void action(uiEvent&, uiSprite* source, const Value& value) override {
        values.push_back(value.toString());
        sources.push_back(source);
    }
};

// Chooses the tool of the tool button that acted, as the application's tool changer does.
class ToolChanger : public ActionnABLE {
  public:
    std::vector<std::int32_t> toolWhenActing;
    void action(uiEvent&, uiSprite* source, const Value&) override {
        // Records the tool in force when the button acts, before switching to the tool the button
        // represents.
        toolWhenActing.push_back(theTools::curToolIndex());
        if (auto* button = dynamic_cast<btnTool*>(source))
            theTools::setUnsetTool(button->toolRepresented);
    }
};

// A page shown in a window frame, which hears the actions of buttons without responder.
class PageWorld : public LoggingLayer, public framedABLE {
  public:
    explicit PageWorld(EventLog* eventLog) : LoggingLayer("world", eventLog) {}
    // Frame margins above and below the page, read by tip placement to find the zone tips must
    // stay in.
    std::int32_t top = 0, bottom = 0;
    void action(uiEvent&, uiSprite*, const Value& value) override {
        // Logs the command, so tests can see which actions reached the page.
        log->add(name, "action " + value.toString());
    }
    std::int32_t interfaceTop() const override { return top; }
    std::int32_t interfaceBottom() const override { return bottom; }
};

class ButtonsTest : public ToolkitTest {
  protected:
    static void SetUpTestSuite() {
        ToolkitTest::SetUpTestSuite();
        registerValueClasses();
        // Static, so the folder and its pictures last for the whole suite and are loaded only
        // once.
        static testing::TempDir folder;
        loadLibrary(folder.path());
    }
    // Empties the picture library so later suites do not see these pictures.
    static void TearDownTestSuite() { uiBitmapLibrary::resetForTests(); }

    void SetUp() override {
        ToolkitTest::SetUp();
        page = std::make_shared<PageWorld>(&log);
        page->setSpriteVisible(content);
        world = page;
        host.canvas->showWorld(page);
        theTools::clear();
        // Five empty tools are registered, tool 3 selecting and tool 4 editing, with tool 3
        // current, so tool buttons have real tools to switch between.
        for (int i = 0; i < 5; ++i) theTools::registerTool(std::make_shared<uiSprite>(), "");
        theTools::theToolSelecting = theTools::toolAt(3);
        theTools::theToolEditing = theTools::toolAt(4);
        theTools::privSetTool(3);
        // Records every dialog request, counts beeps, and answers with chosenColour; while that is
        // empty the colour dialog counts as cancelled.
        dialogs::setDialogResponder([this](const dialogs::Request& r) {
            asked.push_back(r);
            if (r.kind == dialogs::Kind::Beep) ++beeps;
            return dialogs::Answer{-1, std::nullopt, chosenColour};
        });
    }
    void TearDown() override {
        // Clears the responder so no later test calls into this fixture.
        dialogs::setDialogResponder({});
        theTools::clear();
        ToolkitTest::TearDown();
    }

    template <class B>
    std::shared_ptr<B> place(std::shared_ptr<B> button, double x, double y) {
        // The position is set before the button joins the content layer.
        button->moveTo(x, y);
        content->add(button);
        return button;
    }
    std::shared_ptr<btnTool> toolButton(std::weak_ptr<ActionnABLE> responder, int tool, double x,
                                        double y,
                                        std::shared_ptr<rollOverDisplay> display = nullptr) {
        // Every tool button made here shows the ADDBOX icon, flips its state on a click, fades its
        // icon when inactive, and shows the tip "Add a box".
        auto button = std::make_shared<btnTool>(responder, "tool", "ico ADDBOX", Toggling::flips,
                                                btnTool::InactiveIcon::faded, std::nullopt, display,
                                                "Add a box");
        button->toolRepresented = tool;
        return place(button, x, y);
    }
    std::uint32_t viewAt(int x, int y) const {
        // Drops the alpha byte so pixels compare with the plain RGB constants.
        return host.canvas->bufferView.picture->pixel(x, y) & 0xFFFFFFu;
    }
    void clickAfterAPause(int x, int y) {
        // Each press starts one second after anything before it, as every press in these tests
        // does.
        advanceMs(1000);
        host.click(x, y);
    }

    std::shared_ptr<PageWorld> page;
    // Made afresh for each test.
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    std::vector<dialogs::Request> asked;
    int beeps = 0;
    // Empty means the colour dialog is cancelled.
    std::optional<dialogs::Rgb> chosenColour;
};

TEST_F(ButtonsTest, OnlyAReleaseOverTheButtonActs) {
    struct Step {
        char what;  // 'd'own, 'm'ove while held, 'u'p
        int x, y;
    };
    struct Case {
        const char* name;
        Toggling toggling;
        bool inactive;
        std::vector<Step> steps;
        bool taken;
        std::vector<std::string> actions;
        std::int32_t state;
    };
    const std::vector<Case> cases = {
        {"released inside", Toggling::acts, false, {{'d', 50, 50}, {'u', 55, 52}}, true, {"GO"}, 0},
        {"released outside",
         Toggling::acts,
         false,
         {{'d', 50, 50}, {'m', 120, 100}, {'u', 120, 100}},
         true,
         {},
         0},
        {"dragged off and back on",
         Toggling::acts,
         false,
         {{'d', 50, 50}, {'m', 120, 100}, {'m', 51, 51}, {'u', 51, 51}},
         true,
         {"GO"},
         0},
        {"toggled by a click",
         Toggling::flips,
         false,
         {{'d', 50, 50}, {'u', 50, 50}},
         true,
         {"GO"},
         1},
        {"inactive", Toggling::flips, true, {{'d', 50, 50}, {'u', 50, 50}}, false, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        content->removeAll();
        auto button = place(
            std::make_shared<btnSprite>(receiver, "plain", c.toggling, std::nullopt, 0), 50, 50);
        button->doThisPlease = "GO";
        button->inactif = c.inactive;
        receiver->values.clear();
        redraw();
        advanceMs(1000);
        bool taken = false;
        for (const auto& s : c.steps) {
            // Only the press reports whether the button took the pointer; moves and the release
            // report nothing.
            if (s.what == 'd') taken = host.mouseDown(s.x, s.y);
            if (s.what == 'm') host.mouseDrag(s.x, s.y);
            if (s.what == 'u') host.mouseUp(s.x, s.y);
        }
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(receiver->values, c.actions);
        EXPECT_EQ(button->state, c.state);
        // Whatever happened, the button is no longer held after the release.
        EXPECT_FALSE(button->pressed);
    }
}

TEST_F(ButtonsTest, LookFollowsThePressThePointerAndTheState) {
    auto button = place(
        std::make_shared<btnSprite>(receiver, "plain", Toggling::flips, std::nullopt, 0), 50, 50);
    auto hidden = toolButton(receiver, -1, 120, 50);
    redraw();
    // One pixel inside each button's left edge: 50 − 12 + 1 = 39 for the plain button and 120 − 14
    // + 1 = 107 for the tool button.
    const int plainEdge = 50 - kPlainSize / 2 + 1, toolEdge = 120 - kToolSize / 2 + 1;
    EXPECT_EQ(viewAt(plainEdge, 50), kPlain0);
    // A tool button that does not represent a tool shows only its icon until the pointer is over
    // it.
    EXPECT_EQ(viewAt(toolEdge, 50), kWhite);  // normally hidden: only its icon shows
    EXPECT_EQ(viewAt(120, 50), kIcon);
    // The finder holds the picture's rectangle, less the inset of 2 for tool buttons.
    EXPECT_EQ(host.canvas->locateInFinder(plainEdge, 50), button);
    // The tool button's edge pixel at 107 is within its picture but within the inset, so no sprite
    // is found there; one pixel further in, at 108, it is.
    EXPECT_EQ(host.canvas->locateInFinder(toolEdge, 50), nullptr);
    EXPECT_EQ(host.canvas->locateInFinder(toolEdge + 1, 50), hidden);

    host.mouseMove(120, 50);
    redraw();
    EXPECT_EQ(viewAt(toolEdge, 50), kTool0);  // shown under the pointer
    host.mouseDown(120, 50);
    redraw();
    EXPECT_EQ(viewAt(toolEdge, 50), kToolHi0);
    // Pressed, the icon is drawn one pixel lower: its top row, 50 − 6, shows the pressed
    // background, while its bottom row, 50 + 6, shows the icon.
    EXPECT_EQ(viewAt(120, 50 - kIconSize / 2), kToolHi0);  // the icon sank one pixel
    EXPECT_EQ(viewAt(120, 50 + kIconSize / 2), kIcon);
    host.mouseUp(120, 50);

    advanceMs(1000);
    host.mouseDown(50, 50);
    redraw();
    EXPECT_EQ(viewAt(plainEdge, 50), kPlainHi0);
    // Dragging off the held button shows it released; dragging back shows it pressed again.
    host.mouseDrag(150, 120);
    redraw();
    EXPECT_EQ(viewAt(plainEdge, 50), kPlain0);
    host.mouseDrag(50, 50);
    redraw();
    EXPECT_EQ(viewAt(plainEdge, 50), kPlainHi0);
    host.mouseUp(50, 50);
    redraw();
    // Released over the button, a flipping button moves to state 1 and shows its second picture.
    EXPECT_EQ(viewAt(plainEdge, 50), kPlain1);  // toggled on
}

TEST_F(ButtonsTest, MissingPicturesGiveAPlainUsableButton) {
    auto button = place(
        std::make_shared<btnSprite>(receiver, "no such look", Toggling::acts, std::nullopt, 0), 50,
        50);
    auto tool = std::make_shared<btnTool>(receiver, "none", "ico NOTHING", Toggling::acts,
                                          btnTool::InactiveIcon::faded, std::nullopt);
    place(tool, 120, 50);
    // Without its pictures the button falls back to a default square size.
    EXPECT_EQ(button->width, btnSprite::kDefaultSize);
    EXPECT_EQ(button->height, btnSprite::kDefaultSize);
    EXPECT_FALSE(tool->icon[0]);
    EXPECT_FALSE(tool->icon[1]);
    redraw();
    EXPECT_NE(viewAt(50, 50), kWhite);
    // Something is still drawn where each picture is missing.
    EXPECT_NE(viewAt(120, 50), kWhite);  // a stand-in for the missing icon
    button->doThisPlease = "PLAIN";
    clickAfterAPause(50, 50);
    clickAfterAPause(120, 50);
    // A tool button's command is its icon name without the "ico " prefix, here "NOTHING".
    EXPECT_EQ(receiver->values, (std::vector<std::string>{"PLAIN", "NOTHING"}));
}

TEST_F(ButtonsTest, WithoutResponderThePageShownHearsTheCommand) {
    // An empty responder: the action goes to the page shown.
    auto plain =
        std::make_shared<btnTool>(std::weak_ptr<ActionnABLE>(), "tool", "ico NEWFIELD",
                                  Toggling::acts, btnTool::InactiveIcon::faded, std::nullopt);
    place(plain, 50, 50);
    auto orphan = std::make_shared<Receiver>();
    auto orphaned = toolButton(orphan, -1, 120, 50);
    // An expired responder is not the same as none: the action is dropped instead of going to the
    // page.
    orphan.reset();  // its responder is gone: nobody hears it, not even the page
    redraw();
    // As with the missing icon above, the command comes from the icon name.
    EXPECT_EQ(plain->doThisPlease, "NEWFIELD");
    EXPECT_EQ(orphaned->doThisPlease, "ADDBOX");
    clickAfterAPause(50, 50);
    clickAfterAPause(120, 50);
    std::vector<std::string> actions;
    for (const auto& entry : log.entries)
        if (entry.starts_with("world:action")) actions.push_back(entry);
    EXPECT_EQ(actions, (std::vector<std::string>{"world:action NEWFIELD"}));
}

TEST_F(ButtonsTest, ToolButtonsSuspendTheToolWhileHeldAndFollowTheCurrentTool) {
    auto changer = std::make_shared<ToolChanger>();
    auto noteButton = toolButton(changer, 2, 50, 50);
    auto selectButton = toolButton(changer, 3, 100, 50);
    // On each frame a tool button's state follows the current tool: the button for tool 3 shows
    // pressed.
    host.frame();
    EXPECT_EQ(noteButton->state, 0);
    EXPECT_EQ(selectButton->state, 1);
    redraw();
    // Three pixels inside the left edge of the button for the current tool shows its second
    // picture.
    EXPECT_EQ(viewAt(100 - kToolSize / 2 + 3, 50), kTool1);  // shown pressed

    advanceMs(1000);
    ASSERT_TRUE(host.mouseDown(50, 50));
    // While the button is held, the current tool is 0, so no tool reacts to the press.
    EXPECT_EQ(theTools::curToolIndex(), 0);  // no tool acts while the button is held
    host.mouseUp(50, 50);
    // The previous tool came back before the button acted, and then the choice applied.
    EXPECT_EQ(changer->toolWhenActing, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(theTools::curToolIndex(), 2);
    host.frame();
    EXPECT_EQ(noteButton->state, 1);
    EXPECT_EQ(selectButton->state, 0);

    // A tool chosen elsewhere clears the button's state on the next frame.
    theTools::privSetTool(4);  // chosen elsewhere (a key, the page)
    noteButton->inactif = true;
    host.frame();
    EXPECT_EQ(noteButton->state, 0);
    // The next frame also clears inactif on a tool button.
    EXPECT_FALSE(noteButton->inactif);  // a tool button is always usable
}

TEST_F(ButtonsTest, AQuickClickMaySlipOffTheButton) {
    struct Case {
        const char* name;
        bool fastResponse;
        int holdMs;
        int releaseX, releaseY;
        bool acts;
        int beeps;
    };
    // With fastResponse, a release off the button still acts if it comes soon after the press (200
    // ms); a late one (500 ms) beeps instead. A late release over the button acts, a button
    // without the tolerance never acts off itself, and a release outside the canvas neither acts
    // nor beeps.
    const Case cases[] = {
        {"quick slip counts", true, 200, 150, 120, true, 0},
        {"slow slip beeps", true, 500, 150, 120, false, 1},
        {"slow release on the button", true, 900, 52, 50, true, 0},
        {"no tolerance", false, 200, 150, 120, false, 0},
        {"released outside the canvas", true, 200, -40, 300, false, 0},
    };
    auto changer = std::make_shared<ToolChanger>();
    auto button = toolButton(changer, 2, 50, 50);
    redraw();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Tool 3 is made current again before each case, so whether the button acted shows in the
        // current tool.
        theTools::privSetTool(3);
        button->fastResponse = c.fastResponse;
        changer->toolWhenActing.clear();
        beeps = 0;
        advanceMs(1000);
        ASSERT_TRUE(host.mouseDown(50, 50));
        advanceMs(c.holdMs);
        host.mouseDrag(c.releaseX, c.releaseY);
        host.mouseUp(c.releaseX, c.releaseY);
        EXPECT_EQ(changer->toolWhenActing.size(), c.acts ? 1u : 0u);
        // When the button does not act, the tool held before the press is restored.
        EXPECT_EQ(theTools::curToolIndex(), c.acts ? 2 : 3);
        EXPECT_EQ(beeps, c.beeps);
    }
}

TEST_F(ButtonsTest, ADialogLeavesOnlyTheButtonsMadeForItUsable) {
    struct Case {
        const char* name;
        bool dialog;
        bool forDialogs;
        bool inactive;
        bool clickable;
        bool dimmed;
    };
    // A shown dialog dims and disables buttons just as inactif does, except those marked
    // iWorkForADialog.
    const Case cases[] = {
        {"plain", false, false, false, true, false},
        {"inactive", false, false, true, false, true},
        {"dialog shown", true, false, false, false, true},
        {"made for dialogs", true, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        content->removeAll();
        auto button = toolButton(receiver, -1, 60, 60);
        button->iWorkForADialog = c.forDialogs;
        button->inactif = c.inactive;
        // A null sprite means no dialog is shown.
        host.canvas->showDialog(c.dialog ? std::make_shared<uiSprite>() : nullptr);
        redraw();
        const std::uint32_t icon = viewAt(60, 60);
        if (c.dimmed) {
            // Black at alpha 179 over white.
            for (int shift : {0, 8, 16}) EXPECT_NEAR((icon >> shift) & 0xFF, 179, 2);
        } else {
            EXPECT_EQ(icon, kIcon);
        }
        advanceMs(1000);
        // Only an undimmed button takes the press.
        EXPECT_EQ(host.mouseDown(60, 60), c.clickable);
        host.mouseUp(60, 60);
    }
}

TEST_F(ButtonsTest, TipsWaitLongerForEachNewAskingThenShowAndLinger) {
    // One display shows the tips of every button that uses it.
    auto display = std::make_shared<rollOverDisplay>(textMetrics{}, 1, 0, 0, 0);
    auto a = toolButton(receiver, -1, 40, 40, display);
    redraw();
    auto mode = [&] { return display->mode; };
    // The wait before a tip grows with each new asking: 100 ms the first time, 500 ms for the next
    // three and 1500 ms after that.
    const int delaysMs[] = {100, 500, 500, 500, 1500, 1500};
    for (int delay : delaysMs) {
        SCOPED_TRACE(delay);
        host.mouseMove(42, 40);
        EXPECT_EQ(mode(), rollOverDisplay::waiting);
        EXPECT_EQ(host.canvas->theRollOver, display);
        // One millisecond short of the wait the tip still waits; at the full wait it shows.
        advanceMs(delay - 1);
        host.frame();
        EXPECT_EQ(mode(), rollOverDisplay::waiting);
        advanceMs(1);
        host.frame();
        EXPECT_EQ(mode(), rollOverDisplay::shown);
        host.mouseMove(150, 120);
        // Leaving the button leaves the tip lingering for a while, and it is hidden a second
        // later.
        EXPECT_EQ(mode(), rollOverDisplay::lingering);
        advanceMs(1000);
        host.frame();
        EXPECT_EQ(mode(), rollOverDisplay::hidden);
    }
    // Each of the six hovers counts as one asking.
    EXPECT_EQ(a->rollOverTimes, 6);
}

TEST_F(ButtonsTest, TipsMoveAlongAButtonBarAndGoAway) {
    auto display = std::make_shared<rollOverDisplay>(textMetrics{}, 1, 0, 0, 0);
    auto a = toolButton(receiver, -1, 40, 40, display);
    auto b = toolButton(receiver, -1, 40 + kToolSize, 40, display);
    redraw();
    host.mouseMove(40, 40);
    advanceMs(100);
    host.frame();
    ASSERT_EQ(display->mode, rollOverDisplay::shown);

    // Once a tip is shown, moving to a neighbour button using the same display shows that button's
    // tip at once, at the new button.
    host.mouseMove(40 + kToolSize, 40);  // the next button's tip comes at once
    EXPECT_EQ(display->mode, rollOverDisplay::shown);
    EXPECT_EQ(display->there.x, 40 + kToolSize);
    EXPECT_EQ(b->rollOverTimes, 1);
    // A shown tip is hidden after 4 seconds even though the pointer stays: 3999 ms is not enough,
    // 4000 ms is.
    advanceMs(3999);
    host.frame();
    EXPECT_EQ(display->mode, rollOverDisplay::shown);
    advanceMs(1);
    host.frame();
    EXPECT_EQ(display->mode, rollOverDisplay::hidden);  // shown for 4 s at most

    host.mouseMove(40, 40);
    // A tip still waiting when the pointer leaves is dropped, and the canvas forgets it.
    host.mouseMove(150, 120);  // left before it appeared: it never does
    EXPECT_EQ(display->mode, rollOverDisplay::hidden);
    EXPECT_EQ(host.canvas->theRollOver, nullptr);

    host.mouseMove(40, 40);
    advanceMs(500);
    host.frame();
    ASSERT_EQ(display->mode, rollOverDisplay::shown);
    host.mouseDown(40, 40);  // a press removes it at once
    EXPECT_EQ(display->mode, rollOverDisplay::hidden);
    EXPECT_EQ(host.canvas->theRollOver, nullptr);
    host.mouseUp(40, 40);
}

TEST_F(ButtonsTest, TipsArePlacedOnTheirAnchorAndKeptInsideTheWindow) {
    struct Case {
        const char* name;
        int place, align, cx, cy;
        double x, y;
        bool onPage;
        std::function<double(double w)> left;
        std::function<double(double h, double ascent)> baseLine;
    };
    // The page's frame: 30 pixels above, 20 below; the zone is 188 wide (200 − 12).
    const std::vector<Case> cases = {
        {"centred", 0, 0, 0, 0, 100, 60, true, [](double w) { return 100 - w / 2; },
         [](double h, double a) { return 60 + a - h; }},
        {"starting at the anchor, offsets", 0, 1, 10, 2, 50, 60, true, [](double) { return 60.0; },
         [](double h, double a) { return 60 + a + 2 - h; }},
        {"ending at the anchor", 0, 2, 0, 0, 150, 60, true, [](double w) { return 150 - w; },
         [](double h, double a) { return 60 + a - h; }},
        {"pulled in at the right", 0, 1, 0, 0, 180, 60, true, [](double w) { return 188 - w - 4; },
         [](double h, double a) { return 60 + a - h; }},
        {"pushed in at the left", 0, 2, 0, 0, 5, 60, true, [](double) { return 4.0; },
         [](double h, double a) { return 60 + a - h; }},
        {"top of the zone", 1, 1, 0, 2, 50, 60, true, [](double) { return 50.0; },
         [](double, double a) { return 30 + a + 2; }},
        {"bottom of the zone", 2, 1, 0, 2, 50, 60, true, [](double) { return 50.0; },
         [](double h, double a) { return 30 + 100 - (h - a) + 2; }},
        {"not on a page", 2, 1, 0, 2, 50, 60, false, [](double) { return 50.0; },
         [](double h, double a) { return 60 + a + 2 - h; }},
    };
    page->top = 30;
    page->bottom = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The page is shown only for the cases on a page; otherwise a bare layer is shown and has
        // no frame.
        host.canvas->showWorld(c.onPage ? uiLayerPtr(page) : std::make_shared<uiLayer>());
        auto display =
            std::make_shared<rollOverDisplay>(textMetrics{}, c.place, c.align, c.cx, c.cy);
        EXPECT_EQ(display->enterSprite(host.canvas->eventDraw, "Add a box", c.x, c.y, 3), 4);
        const auto& m = display->metrics;
        ASSERT_GT(m.width, 20);
        // The width and height depend on the text metrics, so each case gives where the tip goes
        // as a function of them.
        EXPECT_DOUBLE_EQ(display->loc.x, c.left(m.width));
        EXPECT_DOUBLE_EQ(display->loc.y, c.baseLine(m.height, m.ascent));
        EXPECT_EQ(host.canvas->theRollOver, display);
    }
}

TEST_F(ButtonsTest, ABarLaysItsButtonsOutInRows) {
    struct Op {
        char what;  // 'b'utton, 's'pace, 'n'ew line
        int w, h;
    };
    struct Case {
        const char* name;
        int margeX, margeY;
        std::vector<Op> ops;
        int width, height;
        std::vector<bPoint> centres;
    };
    // Buttons are placed left to right with margeX between them and none after the last: 20 + 4 +
    // 30 = 54 wide, the second centred at 20 + 4 + 15 = 39. In the second case, a space of 10 puts
    // the next button at 20 + 2 + 10 + 2 + 10 = 44. A new line of 30 taller than its row pushes
    // the next row down to 30, so the second button's centre is at 35 and the bar is 40 high.
    const std::vector<Case> cases = {
        {"two buttons, the last margin not counted",
         4,
         0,
         {{'b', 20, 20}, {'b', 30, 24}},
         54,
         24,
         {{10, 10}, {39, 12}}},
        {"a space and a second row",
         2,
         3,
         {{'b', 20, 20}, {'s', 10, 0}, {'b', 20, 10}, {'n', 0, 0}, {'b', 16, 16}},
         54,
         36,
         {{10, 10}, {44, 5}, {8, 31}}},
        {"a new line taller than its row",
         0,
         0,
         {{'b', 20, 10}, {'n', 30, 0}, {'b', 20, 10}},
         20,
         40,
         {{10, 5}, {10, 35}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        btnGroup group(c.margeX, c.margeY, 1, 1);
        std::vector<uiButtonPtr> buttons;
        for (const auto& op : c.ops) {
            if (op.what == 's') group.addSpace(op.w);
            if (op.what == 'n') group.newLine(op.w);
            if (op.what != 'b') continue;
            buttons.push_back(std::make_shared<uiButton>());
            buttons.back()->width = op.w;
            buttons.back()->height = op.h;
            // Each button's loc is its centre within the bar.
            group.addButton(buttons.back(), true);
        }
        EXPECT_EQ(group.width(), c.width);
        EXPECT_EQ(group.height(), c.height);
        ASSERT_EQ(buttons.size(), c.centres.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->loc, c.centres[i]);
    }

    struct Placing {
        int alignX, alignY, x, y;
    };
    btnGroup group(4, 0, 1, 1);  // 54 x 24, as the first case
    for (int w : {20, 30}) {
        auto b = std::make_shared<uiButton>();
        b->width = w;
        b->height = 24;
        group.addButton(b, true);
    }
    // Margins kept from the edges of the area the bar is placed in.
    group.setMarges(5, 6);
    // In 200 by 100 with margins 5 and 6, align 1 puts the 54 by 24 bar at (5, 6), 2 centres it at
    // ((200 − 54) / 2, (100 − 24) / 2) = (73, 38), and 3 puts it at (200 − 54 − 5, 100 − 24 − 6) =
    // (141, 70).
    for (const auto& p : {Placing{1, 1, 5, 6}, Placing{2, 2, 73, 38}, Placing{3, 3, 141, 70}}) {
        group.alignX = p.alignX;
        group.alignY = p.alignY;
        group.prepareCtx(200, 100);
        EXPECT_EQ(group.ctxDraw->sx, p.x) << p.alignX;
        EXPECT_EQ(group.ctxDraw->sy, p.y) << p.alignY;
    }
}

TEST_F(ButtonsTest, ABarIsDrawnAndHitWhereItIsPlaced) {
    auto group = std::make_shared<btnGroup>(4, 0, 3, 3);
    group->setMarges(5, 6);
    auto first = std::make_shared<btnSprite>(receiver, "plain", Toggling::acts, std::nullopt, 0);
    group->addButton(first, true);
    // createButton makes a tool button, adds it to the bar and returns it.
    auto second = group->createButton(receiver, "tool", "ico ADDBOX", Toggling::acts, nullptr, "");
    content->add(group);
    redraw();
    // 24 + 4 + 28 = 56 by 28 at the bottom right of 200 x 150: from (139, 116).
    EXPECT_EQ(host.canvas->locateInFinder(151, 128), first);
    EXPECT_EQ(host.canvas->locateInFinder(181, 130), second);
    // Two pixels left of the bar, which starts at x 139, no button is found.
    EXPECT_EQ(host.canvas->locateInFinder(137, 128), nullptr);
    // The plain button's picture starts at the bar's left edge, so 141 is inside it.
    EXPECT_EQ(viewAt(141, 128), kPlain0);
    EXPECT_EQ(viewAt(181, 130), kIcon);
    first->doThisPlease = "FIRST";
    clickAfterAPause(151, 128);
    clickAfterAPause(181, 130);
    EXPECT_EQ(receiver->values, (std::vector<std::string>{"FIRST", "ADDBOX"}));
}

TEST_F(ButtonsTest, TheFixedPartOfABarStaysWhenTheRestIsReplaced) {
    auto sized = [](int w) {
        auto b = std::make_shared<uiButton>();
        b->width = w;
        b->height = 20;
        return b;
    };
    btnGroup group(2, 0, 1, 1);
    auto own = sized(20);
    group.addButton(own, true);
    // Everything added so far stays when the rest of the bar is replaced.
    group.fixedPartHere();
    auto a = sized(20), b = sized(10), c = sized(20);
    // A null entry is skipped. Before each added button comes the gap of 16 plus the margin of 2:
    // the first, 20 wide, is centred at 22 + 16 + 2 + 10 = 50, and the next at 62 + 16 + 2 + 5 =
    // 85.
    group.fixedPartAdd({a, nullptr, b}, 16);
    EXPECT_EQ(group.spList, (std::vector<uiSpritePtr>{own, a, b}));
    EXPECT_EQ(a->loc.x, 22 + 16 + 2 + 10);
    EXPECT_EQ(b->loc.x, 62 + 16 + 2 + 5);
    EXPECT_EQ(group.width(), 90);
    // A second call drops what the previous call added and puts the new buttons where those
    // started.
    group.fixedPartAdd({c}, 16);
    EXPECT_EQ(group.spList, (std::vector<uiSpritePtr>{own, c}));
    EXPECT_EQ(c->loc.x, 50);
    EXPECT_EQ(group.width(), 60);
}

TEST_F(ButtonsTest, LosingTheFocusEndsAHeldToolButton) {
    auto changer = std::make_shared<ToolChanger>();
    auto button = toolButton(changer, 2, 50, 50);
    redraw();
    // Both a short hold and one past the quick slip tolerance must end the same way.
    for (int holdMs : {100, 900}) {
        SCOPED_TRACE(holdMs);
        advanceMs(1000);
        ASSERT_TRUE(host.mouseDown(50, 50));
        ASSERT_EQ(theTools::curToolIndex(), 0);
        advanceMs(holdMs);
        // Losing the focus ends the hold at once: the tool held before the press is back and the
        // button does not act.
        host.focus(false);
        EXPECT_EQ(theTools::curToolIndex(), 3);  // the tool is back; the button did not act
        EXPECT_FALSE(button->pressed);
        host.mouseDrag(52, 50);
        // The late release finds no pressed button, so nothing acts and nothing beeps.
        host.mouseUp(50, 50);  // the release comes later: nothing is pending any more
        EXPECT_TRUE(changer->toolWhenActing.empty());
        EXPECT_EQ(theTools::curToolIndex(), 3);
        EXPECT_EQ(beeps, 0);
        host.focus(true);
    }
}

TEST_F(ButtonsTest, CaptionedButtonsSendTheirCommand) {
    struct Case {
        const char* name;
        std::function<uiButtonPtr()> make;
        std::string command;
    };
    // Each kind of captioned button is placed at the same point and must send its own command on
    // one click; the big choice button sends "big".
    const std::vector<Case> cases = {
        {"text",
         [&] { return std::make_shared<btnText>(receiver, "plain", "Print", "PRINT", 60, 6); },
         "PRINT"},
        {"jumbo",
         [&] {
             auto b = std::make_shared<btnJumbo>(receiver, "JumbOK+", "ico ADDBOX", "OK", 12);
             b->doThisPlease = "OK";
             return b;
         },
         "OK"},
        {"handle line", [&] { return std::make_shared<btnHandleline>(receiver, "HANDLE", 120); },
         "HANDLE"},
        {"big choice",
         [&] {
             return std::make_shared<btnBigCHoice>(receiver, 2, "ico ADDBOX", "Empty", "A new page",
                                                   120, 40);
         },
         "big"},
        {"check box",
         [&] {
             return std::make_shared<btnRadioCheck>(receiver, "radio", "Landscape", "LANDSCAPE",
                                                    btnRadioCheck::Kind::checkBox);
         },
         "LANDSCAPE"},
        {"picture",
         [&] {
             auto b =
                 std::make_shared<uiClickPicture>(receiver, "btn radio 0", bRect(0, 0, 30, 30));
             b->doThisPlease = "PICTURE";
             return b;
         },
         "PICTURE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        content->removeAll();
        auto button = place(c.make(), 100, 75);
        redraw();
        EXPECT_EQ(host.canvas->locateInFinder(100, 75), button);
        receiver->values.clear();
        clickAfterAPause(100, 75);
        EXPECT_EQ(receiver->values, (std::vector<std::string>{c.command}));
    }
}

TEST_F(ButtonsTest, TextButtonsStretchTheirPictures) {
    auto button =
        place(std::make_shared<btnText>(receiver, "plain", "Print", "PRINT", 60, 6), 100, 75);
    // The text button is as wide as asked, while its height stays that of the picture, 24.
    EXPECT_EQ(button->width, 60);
    EXPECT_EQ(button->height, kPlainSize);
    redraw();
    // The picture is stretched across the full width: pixels two in from both ends, 72 and 128,
    // show it, and the finder reaches the right end too.
    EXPECT_EQ(viewAt(72, 64), kPlain0);
    EXPECT_EQ(viewAt(128, 64), kPlain0);
    EXPECT_EQ(host.canvas->locateInFinder(128, 64), button);
}

TEST_F(ButtonsTest, CheckBoxesFlipAndAreClickedOnTheirLabelToo) {
    auto box = place(std::make_shared<btnRadioCheck>(receiver, "radio", "Landscape", "LANDSCAPE",
                                                     btnRadioCheck::Kind::checkBox),
                     100, 75);
    // pictureX is 7 pixels inside the box's left edge, in its 14-pixel picture; labelX is near the
    // right end, over the label.
    const int pictureX = 100 - box->width / 2 + 7, labelX = 100 + box->width / 2 - 2;
    redraw();
    EXPECT_EQ(viewAt(pictureX, 75), kRadio0);
    // A click on the label flips the box as a click on its picture does.
    clickAfterAPause(labelX, 75);
    EXPECT_EQ(box->state, 1);
    redraw();
    EXPECT_EQ(viewAt(pictureX, 75), kRadio1);
    clickAfterAPause(pictureX, 75);
    EXPECT_EQ(box->state, 0);
    // Each click sends the command once, whichever state it leaves.
    EXPECT_EQ(receiver->values, (std::vector<std::string>{"LANDSCAPE", "LANDSCAPE"}));
}

TEST_F(ButtonsTest, AColourButtonAsksForAColour) {
    auto button = place(
        std::make_shared<btnColor>(receiver, 16, "", "Line colour", Color{255, 0, 0}), 100, 75);
    redraw();
    // The button is drawn in its current colour.
    EXPECT_EQ(viewAt(100, 75), 0xFF0000u);

    // When the dialog is cancelled, nothing is sent.
    clickAfterAPause(100, 75);  // cancelled
    EXPECT_TRUE(receiver->values.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, dialogs::Kind::ChooseColor);
    EXPECT_EQ(asked[0].text, "Line colour");
    // The request carries the button's title and its current colour as the starting choice.
    EXPECT_EQ(asked[0].color, (dialogs::Rgb{255, 0, 0}));

    chosenColour = dialogs::Rgb{10, 200, 30};
    clickAfterAPause(100, 75);
    // A chosen colour is kept as the button's colour and announced with the command
    // "COLORSELECTED".
    EXPECT_EQ(receiver->values, (std::vector<std::string>{"COLORSELECTED"}));
    EXPECT_EQ(button->curColor, (Color{10, 200, 30}));
    redraw();
    EXPECT_EQ(viewAt(100, 75), 0x0AC81Eu);
}

TEST_F(ButtonsTest, LooseButtonsForwardRefuseOrAnswerThemselves) {
    auto shielded = std::make_shared<BoxSprite>("menu", bRect(), &log);
    // The fantom covers a rectangle and passes the events it gets to the sprite it shields.
    auto fantom = std::make_shared<btnFantom>(shielded, bRect(120, 20, 40, 40));
    content->add(fantom);
    auto separator = place(std::make_shared<btnSeparTool>(30), 20, 100);
    auto letter = place(std::make_shared<btnLiCircle>(receiver, "A", 18, 7), 60, 100);
    auto picture = place(
        std::make_shared<uiClickPicture>(receiver, "btn radio 0", bRect(0, 0, 30, 30)), 110, 100);
    picture->clickable = false;
    redraw();

    clickAfterAPause(130, 30);
    // The click reaches the shielded sprite as a press, a release and an entry.
    EXPECT_EQ(log.joined(), "menu:down menu:up menu:enter");
    fantom->inactif = true;
    advanceMs(1000);
    // Made inactive, the fantom no longer takes a press.
    EXPECT_FALSE(host.mouseDown(130, 30));

    EXPECT_EQ(host.canvas->locateInFinder(20, 100), separator);
    advanceMs(1000);
    // The separator is found under the pointer but never takes a press.
    EXPECT_FALSE(host.mouseDown(20, 100));

    clickAfterAPause(60, 100);
    ASSERT_EQ(receiver->sources.size(), 1u);
    EXPECT_EQ(receiver->sources[0], letter.get());
    // The letter circle sends an empty value with itself as the source.
    EXPECT_EQ(receiver->values[0], "");

    // A picture that is not clickable is drawn but not in the finder.
    EXPECT_EQ(host.canvas->locateInFinder(110, 100), nullptr);
    EXPECT_EQ(viewAt(110, 100), kRadio0);
}

}  // namespace
}  // namespace qib::test
