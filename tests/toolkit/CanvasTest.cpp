/*
 * Drives the toolkit canvas through the ToolkitTest fixture, whose simulated host sends clicks,
 * drags, keys, wheel steps, pointer moves, paints and frames. Each test then compares the shared
 * event log, which logging sprites, layers and editors append to, or the canvas's own fields with
 * an expected result. The tests cover multiple-click timing, the order in which input is offered
 * to popup, dialog, editor, interface and world, enter and leave tracking, editor focus hand-back,
 * redraw scheduling, finder-buffer hit testing, removed sprites, cached layers, projector colours
 * and teardown. Most tests place boxes with addBox and call redraw before sending input, and clear
 * the log right before the steps they check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "ToolkitScene.h"
#include "graphics/drawingUtils.h"
#include "platform/Host.h"
#include "toolkit/uiSettings.h"

namespace qib::test {
namespace {

// Pixels are masked with 0xFFFFFF before they are compared, so the alpha byte never matters; in
// the finder this colour marks a pixel that belongs to no sprite.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Counts exact matches only, for checks where the position of an entry in the log does not matter.
int countOf(const EventLog& log, const std::string& entry) {
    return static_cast<int>(std::count(log.entries.begin(), log.entries.end(), entry));
}

using CanvasTest = ToolkitTest;

// The cases bracket the limits: at 300 ms, 3 px still makes a double and 4 px does not; at the
// same spot, 300 ms makes a double and 334 ms does not. A third click gives 2 and a fourth starts
// again at 0.
TEST_F(CanvasTest, MultipleClicksCountByTimeAndDistance) {
    // dx is added to x = 60, and afterMs is the time since the previous click of the same case.
    struct Click {
        int dx;
        int afterMs;
    };
    struct Case {
        const char* name;
        std::vector<Click> clicks;
        // Expected lastMultipleClick after each click: 0 single, 1 double, 2 triple.
        std::vector<int> multiples;
    };
    const std::vector<Case> cases = {
        {"300 ms and 3 px: double", {{0, 0}, {3, 300}}, {0, 1}},
        {"300 ms and 5 px: two singles", {{0, 0}, {5, 300}}, {0, 0}},
        {"4 px is already too far", {{0, 0}, {4, 300}}, {0, 0}},
        {"third within 333 ms: triple", {{0, 0}, {1, 300}, {2, 300}}, {0, 1, 2}},
        {"fourth starts again", {{0, 0}, {0, 300}, {0, 300}, {0, 300}}, {0, 1, 2, 0}},
        {"too slow: two singles", {{0, 0}, {0, 334}}, {0, 0}},
    };
    auto box = addBox("box", 20, 20, 150, 100);
    redraw();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One second between cases, so the first click of a case never joins the last click of the
        // one before.
        advanceMs(1000);
        log.clear();
        std::vector<int> multiples;
        for (const auto& click : c.clicks) {
            advanceMs(click.afterMs);
            host.click(60 + click.dx, 60);
            // Read right after each click, before the next one can change it.
            multiples.push_back(box->lastMultipleClick);
        }
        EXPECT_EQ(multiples, c.multiples);
        // Each double and each triple is announced exactly once in the log.
        EXPECT_EQ(countOf(log, "box:double"),
                  static_cast<int>(std::count(multiples.begin(), multiples.end(), 1)));
        EXPECT_EQ(countOf(log, "box:triple"),
                  static_cast<int>(std::count(multiples.begin(), multiples.end(), 2)));
    }
}

// The plain box takes its own click, the sheep passes its click to the world's tool, and the empty
// background also goes to the tool, so the tool logs two downs and two ups.
TEST_F(CanvasTest, ClickGoesToSpriteOrToTheWorldTool) {
    auto box = addBox("box", 20, 20, 40, 40);
    auto sheep = addBox("sheep", 100, 20, 40, 40);
    sheep->toolSheep = true;
    auto tool = std::make_shared<BoxSprite>("tool", bRect(), &log);
    world->theTool = tool;
    redraw();

    EXPECT_TRUE(host.click(30, 30));
    EXPECT_TRUE(host.click(120, 30));   // the sprite lets the tool handle it
    EXPECT_TRUE(host.click(180, 120));  // empty background
    std::vector<std::string> clicks;
    // Keeps only downs and ups, dropping the enter, leave and move entries that the clicks also
    // produce.
    for (const auto& e : log.entries)
        if (e.ends_with(":down") || e.ends_with(":up")) clicks.push_back(e);
    EXPECT_EQ(clicks, (std::vector<std::string>{"box:down", "box:up", "tool:down", "tool:up",
                                                "tool:down", "tool:up"}));
}

// The press at (150, 100) lies outside both the popup and the dialog, yet each is still offered it
// in turn. When nobody takes it, mouseDown returns false and no click is recorded.
TEST_F(CanvasTest, UnclaimedClickIsOfferedToPopupDialogInterfaceWorld) {
    auto interface = std::make_shared<LoggingLayer>("interface", &log);
    auto popup = std::make_shared<BoxSprite>("popup", bRect(10, 10, 20, 20), &log);
    auto dialog = std::make_shared<BoxSprite>("dialog", bRect(40, 10, 20, 20), &log);
    // With takesClicks false, popup and dialog refuse, so the offer moves on to the interface and
    // then the world.
    popup->takesClicks = dialog->takesClicks = false;
    host.canvas->showInterface(interface);
    host.canvas->showPopup(popup);
    host.canvas->showDialog(dialog);
    // A pop-up or dialog keeps the tool from taking clicks on the background.
    world->theTool = std::make_shared<BoxSprite>("tool", bRect(), &log);
    redraw();

    log.clear();
    EXPECT_FALSE(host.mouseDown(150, 100));
    EXPECT_EQ(log.joined(), "popup:down dialog:down interface:down world:down");
    // chrono stays 0 and wasClicked false, so a refused offer starts no click.
    EXPECT_EQ(host.canvas->eventClic.chrono, 0);
    EXPECT_FALSE(host.canvas->wasClicked);

    log.clear();
    // Now the dialog takes the offer, which ends the chain after it and becomes the click target.
    dialog->takesClicks = true;
    EXPECT_TRUE(host.mouseDown(150, 100));
    host.mouseUp(150, 100);
    // Taken on offer: no mouse-up follows.
    EXPECT_EQ(log.joined(), "popup:down dialog:down");
    EXPECT_EQ(host.canvas->eventClic.target, dialog);
}

// A refused mouse-down leaves no click pending, so the mouse-up that follows sends nothing and
// eventOver is left marked bad.
TEST_F(CanvasTest, RefusedClickLeavesNothingPending) {
    auto box = addBox("box", 20, 20, 40, 40);
    box->takesClicks = false;
    redraw();
    EXPECT_FALSE(host.canvas->onMouseDown(MouseEvent{30, 30}));
    host.canvas->onMouseUp(MouseEvent{30, 30});
    EXPECT_EQ(log.joined(), "box:down");
    EXPECT_FALSE(host.canvas->wasClicked);
    EXPECT_TRUE(host.canvas->eventOver.isBAD);
}

// The box hands its click over to a handle that is not drawn anywhere; the drags and the release
// go to the handle while the press stays logged on the box.
TEST_F(CanvasTest, RedirectedClickDragsAndReleasesTheNewTarget) {
    auto box = addBox("box", 20, 20, 40, 40);
    auto handle = std::make_shared<BoxSprite>("handle", bRect(), &log);
    box->redirectTo = handle;
    redraw();
    host.mouseDown(30, 30);
    host.mouseDrag(80, 90);
    // The first drag to (80, 90) moves the pointer, so it is not still.
    EXPECT_FALSE(handle->lastStill);
    host.mouseDrag(80, 90);
    // A second drag to the same point reports the pointer as still.
    EXPECT_TRUE(handle->lastStill);
    EXPECT_TRUE(host.canvas->duringDragging);
    host.mouseUp(80, 90);
    EXPECT_EQ(log.joined(), "box:down handle:drag handle:drag handle:up");
    EXPECT_FALSE(host.canvas->duringDragging);
}

// A second mouse-down with no mouse-up between them first finishes a's click with a:up, then
// enters b and presses it.
TEST_F(CanvasTest, PendingClickIsFinishedByTheNextMouseDown) {
    addBox("a", 20, 20, 40, 40);
    addBox("b", 100, 20, 40, 40);
    redraw();
    host.canvas->onMouseDown(MouseEvent{30, 30});
    host.canvas->onMouseDown(MouseEvent{110, 30});
    EXPECT_EQ(log.joined(), "a:down a:up b:enter b:down");
}

// Keys are offered in the order popup, dialog, editor, interface, world, and the first one that
// takes the key ends the chain.
TEST_F(CanvasTest, KeysGoToPopupDialogEditorInterfaceWorldInTurn) {
    auto interface = std::make_shared<LoggingLayer>("interface", &log);
    auto popup = std::make_shared<BoxSprite>("popup", bRect(), &log);
    auto dialog = std::make_shared<BoxSprite>("dialog", bRect(), &log);
    auto editor = std::make_shared<FakeEditor>("editor", false, &log);
    host.canvas->showInterface(interface);
    host.canvas->showPopup(popup);
    host.canvas->showDialog(dialog);
    // Activated as a regular editor, not a temporary one, so it is not put on hold later.
    host.canvas->activateEditor(host.canvas->eventDraw, editor, false);

    log.clear();
    EXPECT_TRUE(host.key('a', "a"));  // refused by all, handled for the platform
    EXPECT_EQ(log.joined(), "popup:key dialog:key editor:key interface:key world:key");

    log.clear();
    editor->takesKeys = true;
    // Once the editor takes keys, the interface and the world are no longer offered the key.
    EXPECT_TRUE(host.key(keys::kLeft));
    EXPECT_EQ(log.joined(), "popup:key dialog:key editor:key");

    log.clear();
    dialog->takesKeys = true;
    host.key(keys::kEscape);
    EXPECT_EQ(log.joined(), "popup:key dialog:key");
}

// A wheel step goes to the sprite under the pointer and then to the world. It goes straight to the
// world over the background, and the world is skipped once the sprite takes it.
TEST_F(CanvasTest, WheelGoesToTheSpriteUnderThePointerThenTheWorld) {
    auto box = addBox("box", 20, 20, 40, 40);
    redraw();
    EXPECT_TRUE(host.wheel(30, 30, 0, 1));
    EXPECT_EQ(log.joined(), "box:wheel world:wheel");
    log.clear();
    EXPECT_TRUE(host.wheel(150, 100, 0, -1));
    EXPECT_EQ(log.joined(), "world:wheel");
    log.clear();
    box->takesWheel = true;
    host.wheel(30, 30, 1, 0);
    EXPECT_EQ(log.joined(), "box:wheel");
}

// Each step moves the pointer and checks the enter, leave and move entries it produced. Over the
// background the tool is the target, and over a tool sheep both the tool and the sheep are
// entered.
TEST_F(CanvasTest, PointerMovesEnterMoveAndLeave) {
    addBox("a", 10, 10, 50, 50);
    addBox("b", 100, 10, 50, 50);
    auto sheep = addBox("sheep", 10, 80, 50, 50);
    sheep->toolSheep = true;
    world->theTool = std::make_shared<BoxSprite>("tool", bRect(), &log);
    redraw();
    struct Step {
        int x, y;
        const char* expected;
    };
    const std::vector<Step> steps = {
        {180, 140, "tool:move"},  // the tool is the target over the background
        {30, 30, "tool:leave a:enter"},
        {35, 30, "a:move"},
        {120, 30, "a:leave b:enter"},
        {180, 140, "b:leave tool:enter"},
        {30, 100, "tool:leave tool:enter sheep:enter"},
        {-1000, -1000, "tool:leave sheep:leave tool:enter"},
    };
    for (const auto& step : steps) {
        log.clear();
        // -1000 marks the step that makes the pointer leave the window rather than move.
        if (step.x == -1000)
            host.mouseExit();
        else
            host.mouseMove(step.x, step.y);
        EXPECT_EQ(log.joined(), step.expected) << "at " << step.x << ", " << step.y;
    }
}

// After the release, the sprite under the pointer is left and entered again, even though the
// pointer has not moved.
TEST_F(CanvasTest, ReleaseRefreshesEnterAndLeave) {
    addBox("a", 10, 10, 50, 50);
    redraw();
    host.mouseMove(30, 30);
    log.clear();
    host.click(30, 30);
    EXPECT_EQ(log.joined(), "a:down a:up a:leave a:enter");
}

// The table walks one canvas through regular and temporary activations. A temporary activation
// puts the focused regular editor on hold, closing the temporary one gives focus back to the held
// editor without a new get, and any regular activation clears the hold.
TEST_F(CanvasTest, TemporaryEditorsHandTheFocusBack) {
    auto& canvas = *host.canvas;
    auto& e = canvas.eventDraw;
    auto note = std::make_shared<FakeEditor>("note", false, &log);
    auto field = std::make_shared<FakeEditor>("field", true, &log);
    auto other = std::make_shared<FakeEditor>("other", true, &log);
    struct Step {
        const char* what;
        std::shared_ptr<FakeEditor> editor;
        bool temporary;
        const char* expected;
        std::shared_ptr<FakeEditor> focused;
        std::shared_ptr<FakeEditor> held;
    };
    // From "note by click": activating the held note itself only makes the temporary editor lose
    // focus and logs no note:get; theEditorOnHold then becomes empty.
    const std::vector<Step> steps = {
        {"note opens", note, false, "note:get", note, nullptr},
        {"again: nothing", note, false, "", note, nullptr},
        {"field takes over", field, true, "note:lose field:get", field, note},
        {"field closes", nullptr, true, "field:lose", note, nullptr},
        {"field again", field, true, "note:lose field:get", field, note},
        {"another field", other, true, "field:lose other:get", other, note},
        {"note by click", note, false, "other:lose", note, nullptr},
        {"field again", field, true, "note:lose field:get", field, note},
        {"regular activation drops the hold", other, false, "field:lose other:get", other, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        log.clear();
        canvas.activateEditor(e, step.editor, step.temporary);
        EXPECT_EQ(log.joined(), step.expected);
        EXPECT_EQ(canvas.theEditor, step.focused);
        EXPECT_EQ(canvas.theEditorOnHold, step.held);
    }

    // A refusing temporary editor gives the focus back to the one on hold.
    canvas.activateEditor(e, note, false);
    // A temporary editor that refuses focus leaves the focus with the editor that was on hold
    // before.
    field->accepts = false;
    log.clear();
    canvas.activateEditor(e, field, true);
    EXPECT_EQ(log.joined(), "note:lose field:refuse note:get");
    EXPECT_EQ(canvas.theEditor, note);
    EXPECT_FALSE(canvas.theEditorOnHold);
}

// Counts full redraws through countOfRedraws to show that a request is carried out at a later
// frame and never during the call itself.
TEST_F(CanvasTest, PleaseRedrawRedrawsAtTheNextFramesOnly) {
    auto& canvas = *host.canvas;
    host.paint();  // the first paint draws everything
    const int first = canvas.countOfRedraws;
    // The first paint is the only redraw so far, so the later counts are offsets from 1.
    EXPECT_EQ(first, 1);
    host.frame();
    EXPECT_EQ(canvas.countOfRedraws, first);

    // Asked through an event that no click has used yet: it knows its canvas all the same.
    world->mustRedraw(canvas.eventClic, 0);
    // Nothing is drawn until a frame runs.
    EXPECT_EQ(canvas.countOfRedraws, first);
    host.frame();
    host.frame();
    host.frame();
    // Three frames after a single request still give only one redraw.
    EXPECT_EQ(canvas.countOfRedraws, first + 1);

    canvas.pleaseRedraw(3);
    canvas.pleaseRedraw(0);  // does not cut the animation short
    for (int i = 0; i < 6; ++i) host.frame();
    // pleaseRedraw(3) followed by pleaseRedraw(0) gives four redraws over six frames (first + 1 to
    // first + 5), so the later 0 does not shorten the earlier request.
    EXPECT_EQ(canvas.countOfRedraws, first + 5);

    // A sleeping canvas runs no frames; a key wakes it.
    canvas.sleep();
    canvas.pleaseRedraw(0);
    host.frame();
    EXPECT_EQ(canvas.countOfRedraws, first + 5);
    host.key('x', "x");
    host.frame();
    EXPECT_EQ(canvas.countOfRedraws, first + 6);

    // Painting copies the buffer without drawing again.
    const int paints = host.paints;
    host.paint();
    EXPECT_EQ(host.paints, paints + 1);
    EXPECT_EQ(canvas.countOfRedraws, first + 6);
}

// One frame calls nextFrame on the popup, the dialog, the interface's sprite, the world's sprite
// and the rollover, in that order, and blinks the editor's caret once.
TEST_F(CanvasTest, FramesReachEveryoneAndBlinkTheCaret) {
    auto interface = std::make_shared<LoggingLayer>("interface", &log);
    host.canvas->showInterface(interface);
    auto editor = std::make_shared<FakeEditor>("editor", false, &log);
    host.canvas->activateEditor(host.canvas->eventDraw, editor, false);
    // Records its name in the shared order vector each time it gets a frame, and checks that frame
    // events report the pointer as still.
    struct Counter : uiSprite {
        std::vector<std::string>* order;
        std::string name;
        void nextFrame(uiEvent& e) override {
            EXPECT_TRUE(e.still);
            order->push_back(name);
        }
    };
    std::vector<std::string> order;
    auto make = [&](const char* name) {
        auto c = std::make_shared<Counter>();
        c->order = &order;
        c->name = name;
        return c;
    };
    host.canvas->showPopup(make("popup"));
    host.canvas->showDialog(make("dialog"));
    host.canvas->theRollOver = make("rollOver");
    interface->setSpriteVisible(make("interface"));
    world->setSpriteVisible(0, make("world"));
    host.frame();
    EXPECT_EQ(order,
              (std::vector<std::string>{"popup", "dialog", "interface", "world", "rollOver"}));
    EXPECT_EQ(editor->blinks, 1);

    // Without the focus frames only redraw.
    host.focus(false);
    order.clear();
    host.frame();
    EXPECT_TRUE(order.empty());
    // With animateInBackground set, an unfocused window gives frames to all five sprites again.
    host.canvas->animateInBackground = true;
    host.frame();
    EXPECT_EQ(order.size(), 5u);
}

// Every non-white finder pixel names a registered sprite, and every sprite of the scene
// answers clicks at its centre, whatever the zoom, with the view at device-pixel ratio 2.
TEST_F(CanvasTest, ClicksResolveAtEveryZoomWithASharpView) {
    // At device-pixel ratio 2 the view buffer is twice the logical width, while the finder stays
    // at logical size, as the two assertions below check.
    host.resize(kWidth, kHeight, 2.0);
    // Small enough to stay inside the canvas at zoom 2.
    std::vector<std::shared_ptr<BoxSprite>> boxes = {
        addBox("rect", 5, 5, 30, 20), addBox("oval", 45, 5, 25, 35), addBox("thin", 5, 30, 60, 2),
        addBox("small", 80, 55, 4, 4), addBox("over", 15, 15, 15, 15)};
    // The oval and the thin and small boxes test hit testing on shapes that are not plain
    // rectangles and on shapes only a few pixels across.
    boxes[1]->oval = true;
    // A distinct ink for the box drawn on top, so its pixels can be told apart from those of
    // "rect" under it.
    boxes[4]->ink = Color{20, 160, 20};
    for (double zoom : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        // Zoom scales sprite coordinates and sx, sy shift them; for example, a centre at (82, 57)
        // maps at zoom 0.5 to (41 + 3, 28.5 + 2), truncated to (44, 30).
        world->ctx->z = zoom;
        world->ctx->sx = 3;
        world->ctx->sy = 2;
        redraw();
        const auto& canvas = *host.canvas;
        ASSERT_EQ(canvas.bufferView.picture->width(), 2 * kWidth);
        ASSERT_EQ(canvas.bufferFinder.picture->width(), kWidth);

        std::set<const uiSprite*> found;
        const Picture& finder = *canvas.bufferFinder.picture;
        // Starts at 1 because row 0 and column 0 never resolve to a sprite.
        for (int y = 1; y < kHeight; ++y)
            for (int x = 1; x < kWidth; ++x) {
                if ((finder.pixel(x, y) & 0xFFFFFFu) == kWhite) continue;
                auto sprite = canvas.locateInFinder(x, y);
                // Any non-white finder pixel must name a sprite; one that resolves to nothing
                // fails the test.
                ASSERT_TRUE(sprite) << "stray finder pixel at " << x << ", " << y;
                found.insert(sprite.get());
            }
        // Every box is found somewhere in the finder, none hidden entirely by the zoom, and no
        // other sprite shows up.
        EXPECT_EQ(found.size(), boxes.size());

        for (const auto& box : boxes) {
            const int cx = static_cast<int>(box->rect.centerX() * zoom + 3);
            const int cy = static_cast<int>(box->rect.centerY() * zoom + 2);
            if (box->name == "rect") continue;  // its centre lies under "over"
            log.clear();
            host.click(cx, cy);
            ASSERT_FALSE(log.entries.empty());
            EXPECT_EQ(log.entries.front(), box->name + ":down");
            // In the view buffer the click point sits at twice the logical coordinates, and it
            // must show the clicked box's ink.
            EXPECT_EQ(canvas.bufferView.picture->pixel(2 * cx, 2 * cy) & 0xFFFFFFu,
                      box->ink.toRGB());
        }
    }
}

// The box starts at -10, so it covers row 0 and column 0, yet neither resolves to it. Clicks there
// fall to the world and return false, while (1, 1) hits the box.
TEST_F(CanvasTest, RowZeroAndColumnZeroNeverHit) {
    addBox("corner", -10, -10, 60, 60);
    redraw();
    EXPECT_FALSE(host.canvas->locateInFinder(0, 20));
    EXPECT_FALSE(host.canvas->locateInFinder(20, 0));
    EXPECT_FALSE(host.click(0, 20));
    EXPECT_FALSE(host.click(20, 0));
    EXPECT_EQ(log.joined(), "world:down world:down");
    EXPECT_TRUE(host.click(1, 1));
}

// The box stays alive outside the scene, yet once removed the click passes it by and reaches the
// tool, costing exactly one redraw.
TEST_F(CanvasTest, RemovedSpriteIsNeverHit) {
    auto box = addBox("box", 20, 20, 40, 40);
    world->theTool = std::make_shared<BoxSprite>("tool", bRect(), &log);
    redraw();
    const int redraws = host.canvas->countOfRedraws;
    content->remove(box.get());  // something else (an undo record) keeps it alive
    log.clear();
    host.click(30, 30);
    EXPECT_EQ(countOf(log, "box:down"), 0);
    EXPECT_EQ(countOf(log, "tool:down"), 1);
    EXPECT_EQ(host.canvas->countOfRedraws, redraws + 1);

    // Nor is it the sprite under the pointer when a key comes.
    content->add(box);
    redraw();
    content->remove(box.get());
    host.key('a', "a");
    // The key event carries no sprite, so the removed box is not reported as the one under the
    // pointer.
    EXPECT_FALSE(host.canvas->eventDraw.sp);

    // A sprite that is gone resolves to none even before any redraw.
    auto gone = std::make_shared<BoxSprite>("gone", bRect(120, 20, 40, 40), &log);
    host.canvas->showDialog(gone);
    redraw();
    ASSERT_EQ(host.canvas->locateInFinder(130, 30), gone);
    host.canvas->showDialog(nullptr);
    gone.reset();
    // The finder still holds the gone sprite's colour, since there has been no redraw, but that
    // colour no longer resolves once its last owner drops it.
    EXPECT_FALSE(host.canvas->locateInFinder(130, 30));
}

// A sprite removed while its click is pending gets no drag and no release.
TEST_F(CanvasTest, PendingClickNeverReachesItsRemovedSprite) {
    auto box = addBox("box", 20, 20, 40, 40);
    auto dragged = addBox("dragged", 100, 20, 40, 40);
    redraw();

    host.mouseDown(30, 30);
    content->remove(box.get());
    host.mouseDrag(35, 35);
    host.mouseUp(35, 35);
    EXPECT_EQ(log.joined(), "box:down");

    // Also when the pending click is finished by the next mouse-down.
    content->add(box);
    redraw();
    log.clear();
    host.canvas->onMouseDown(MouseEvent{30, 30});
    content->remove(box.get());
    host.canvas->onMouseDown(MouseEvent{150, 120});
    EXPECT_EQ(countOf(log, "box:up"), 0);
    // Releases the button so the next part starts with no click pending.
    host.canvas->onMouseUp(MouseEvent{150, 120});

    // An item lifted into the floating slot is still drawn, so it keeps its drag.
    log.clear();
    host.mouseDown(110, 30);
    // Putting the sprite in the floating slot keeps it drawn after it leaves the content layer, so
    // its pending click goes on.
    world->spriteFlotting = dragged;
    content->remove(dragged.get());
    host.mouseDrag(120, 40);
    host.mouseUp(120, 40);
    EXPECT_EQ(countOf(log, "dragged:drag"), 1);
    EXPECT_EQ(countOf(log, "dragged:up"), 1);
}

// A cached layer keeps a picture of its sprites. A general redraw copies that picture, while
// mustRedraw on the layer or a removal renders it again.
TEST_F(CanvasTest, CachedLayerSpritesStayClickableBetweenRenderings) {
    auto box = addBox("box", 20, 20, 40, 40);
    world->cached(true);
    redraw();
    ASSERT_TRUE(world->bufferView);
    EXPECT_EQ(world->bufferView.picture->width(), kWidth);
    EXPECT_EQ(box->draws, 1);

    host.canvas->pleaseRedraw(0);
    host.frame();
    // The view still shows the box's ink and the box still takes clicks, although it was not drawn
    // again.
    EXPECT_EQ(box->draws, 1);  // copied, not rendered again
    EXPECT_EQ(host.canvas->bufferView.picture->pixel(30, 30) & 0xFFFFFFu, box->ink.toRGB());
    host.click(30, 30);
    EXPECT_EQ(countOf(log, "box:down"), 1);

    world->mustRedraw(host.canvas->eventDraw, 0);
    host.frame();
    EXPECT_EQ(box->draws, 2);

    // A removal renders the cache again, so the sprite removed is neither seen nor hit.
    content->remove(box.get());
    log.clear();
    host.click(30, 30);
    EXPECT_EQ(countOf(log, "box:down"), 0);
    EXPECT_EQ(host.canvas->bufferView.picture->pixel(30, 30) & 0xFFFFFFu, kWhite);
}

// The projector flag is a shared setting, so it is set only around this one redraw and cleared at
// once.
TEST_F(CanvasTest, ProjectorModeAppliesTheHighContrastCurve) {
    auto box = addBox("box", 20, 20, 40, 40);
    box->ink = Color{0x80, 0x40, 0xC0};
    uiSettings::usedWithAProjector = true;
    redraw();
    uiSettings::usedWithAProjector = false;
    const auto& map = mathAndGraphics::hiContrastMap();
    // Each channel goes through the high-contrast map on its own.
    const Color expected{map[0x80], map[0x40], map[0xC0]};
    EXPECT_EQ(host.canvas->bufferView.picture->pixel(30, 30) & 0xFFFFFFu, expected.toRGB());
    const Color white{map[255], map[255], map[255]};
    // The white background goes through the same map.
    EXPECT_EQ(host.canvas->bufferView.picture->pixel(150, 100) & 0xFFFFFFu, white.toRGB());
    // The finder keeps its identity colours.
    EXPECT_EQ(host.canvas->locateInFinder(30, 30), box);
}

// Leaves a focused editor with a temporary one on hold, an interface, a popup, a tool, a hovered
// sprite and a pending click, then checks that cleanUpAfterClose lets go of all of them.
TEST_F(CanvasTest, ClosingReleasesEverything) {
    auto& canvas = *host.canvas;
    auto box = addBox("box", 20, 20, 40, 40);
    auto editor = std::make_shared<FakeEditor>("editor", false, &log);
    auto field = std::make_shared<FakeEditor>("field", true, &log);
    auto interface = std::make_shared<LoggingLayer>("interface", &log);
    auto tool = std::make_shared<BoxSprite>("tool", bRect(), &log);
    auto popup = std::make_shared<BoxSprite>("popup", bRect(150, 100, 10, 10), &log);
    world->theTool = tool;
    canvas.showInterface(interface);
    canvas.showPopup(popup);
    canvas.activateEditor(canvas.eventDraw, editor, false);
    canvas.activateEditor(canvas.eventDraw, field, true);
    redraw();
    host.mouseMove(30, 30);
    host.mouseDown(30, 30);  // left pending

    // Weak pointers watch every object without keeping it alive, so expired() tells whether
    // anything still holds it.
    std::vector<std::weak_ptr<void>> watched = {box,  editor, field, interface,
                                                tool, popup,  world, content};
    box.reset();
    editor.reset();
    field.reset();
    interface.reset();
    tool.reset();
    popup.reset();
    world.reset();
    // After these resets the canvas may hold the last references, so expiry below depends only on
    // cleanUpAfterClose.
    content.reset();
    canvas.cleanUpAfterClose();
    for (std::size_t i = 0; i < watched.size(); ++i)
        EXPECT_TRUE(watched[i].expired()) << "object " << i << " is still alive";

    // The canvas must die with the host's pointer, so no released object holds a reference back to
    // it.
    std::weak_ptr<uiCanvas> weakCanvas = host.canvas;
    host.canvas.reset();
    EXPECT_TRUE(weakCanvas.expired());
}

// A frame's work may close the window: the beacon that is ticking goes away under it.
TEST_F(CanvasTest, ClosingDuringAFrameIsSafe) {
    // Closes the canvas from inside its own nextFrame, while the frame is still running.
    struct Closer : uiSprite {
        void nextFrame(uiEvent& e) override { e.canvas()->cleanUpAfterClose(); }
    };
    world->setSpriteVisible(0, std::make_shared<Closer>());
    // Dropping the test's own references leaves the scene owned by the canvas alone.
    world.reset();
    content.reset();
    host.frame();
    // Closing removes the beacon and the world.
    EXPECT_FALSE(host.canvas->beacon);
    EXPECT_FALSE(host.canvas->theWorld());
    // A further frame after the close must still run through.
    host.frame();
}

// Uses a real platform window instead of the fixture's host, checking paint, mouse input,
// beacon-driven frames and close notification.
TEST_F(CanvasTest, WindowDeliversInputPaintsAndFrames) {
    struct Owner : uiWindowOwner {
        bool closed = false;
        void windowClosed() override { closed = true; }
    };
    auto owner = std::make_shared<Owner>();
    Window window;
    auto canvas = uiCanvas::create(&window);
    canvas->owner = owner;
    auto layer = std::make_shared<LoggingLayer>("world", &log);
    auto box = std::make_shared<BoxSprite>("box", bRect(20, 20, 40, 40), &log);
    layer->setSpriteVisible(box);
    canvas->showWorld(layer);
    window.setSize(kWidth, kHeight);
    window.show();
    // Waits for events until the canvas reports the new width, with a limit of 2000.
    ASSERT_TRUE(host::runEventsUntil([&] { return canvas->width() == kWidth; }, 2000));
    canvas->drawRemote();
    const Picture shown = window.renderCanvas();
    // Scales the sample point by the window's device-pixel ratio, because the rendered picture is
    // in device pixels.
    const int ratio = static_cast<int>(window.devicePixelRatio());
    EXPECT_EQ(shown.pixel(30 * ratio, 30 * ratio) & 0xFFFFFFu, box->ink.toRGB());

    window.simulateMouseDown(30, 30);
    window.simulateMouseUp(30, 30);
    EXPECT_EQ(countOf(log, "box:down"), 1);
    EXPECT_EQ(countOf(log, "box:up"), 1);

    // The platform beacon runs the frames.
    const int redraws = canvas->countOfRedraws;
    canvas->pleaseRedraw(0);
    // A redraw requested with no manual frame calls happens only through the frames the platform
    // beacon runs.
    EXPECT_TRUE(host::runEventsUntil([&] { return canvas->countOfRedraws > redraws; }, 2000));

    window.close();
    // Closing the window informs the owner and detaches the canvas from the window and from its
    // world.
    EXPECT_TRUE(owner->closed);
    EXPECT_EQ(canvas->window(), nullptr);
    EXPECT_FALSE(canvas->theWorld());
}

}  // namespace
}  // namespace qib::test
