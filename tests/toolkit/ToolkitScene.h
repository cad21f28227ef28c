/*
 * Builds a headless test scene of sprites and layers whose handlers write "name:event" entries
 * into a shared EventLog. Tests compare the joined log to expected strings. BoxSprite paints both
 * the visible picture and the finder, so canvas hit tests return the box itself. ToolkitTest owns
 * the host, the log and a fake microsecond clock read from its member now; advanceMs is the way
 * tests move time. Each test gets fresh layers and restores the platform clock in TearDown.
 */
#pragma once
// Sprites and layers that draw plain shapes and write down every event they get, and a
// headless canvas holding them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/bGraphics.h"
#include "platform/Headless.h"
#include "platform/Timer.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/uiHeadlessHost.h"
#include "toolkit/uiInterfaces.h"
#include "toolkit/uiList.h"

namespace qib::test {

struct EventLog {
    std::vector<std::string> entries;
    void add(const std::string& who, const std::string& what) {
        // Entries are "who:what", and joined separates them with single spaces. The tests'
        // expected strings use exactly this form.
        entries.push_back(who + ":" + what);
    }
    std::string joined() const {
        std::string all;
        for (const auto& e : entries) all += (all.empty() ? "" : " ") + e;
        return all;
    }
    void clear() { entries.clear(); }
};

// A filled rectangle or oval in world units; it answers as configured.
class BoxSprite : public uiSprite {
  public:
    BoxSprite(std::string spriteName, bRect area, EventLog* eventLog)
        : name(std::move(spriteName)), rect(area), log(eventLog) {}

    std::string name;
    bRect rect;
    EventLog* log;
    Color ink{200, 40, 40};
    bool oval = false;
    bool takesClicks = true;
    bool takesKeys = false;
    bool takesWheel = false;
    bool drawsInFinder = true;
    std::int32_t lastMultipleClick = -1;
    bool lastStill = false;
    int draws = 0;
    uiSpritePtr redirectTo;

    // Counts every draw. The finder copy is painted with the sprite's find colour, which lets
    // locateInFinder return this sprite. With no finder, or drawsInFinder off, the box is seen but
    // cannot be hit.
    void draw(uiEvent&, bGraphics* view, bGraphics* finder) override {
        ++draws;
        view->setForeColor(ink);
        view->fillRect(rect, 0, oval);
        if (!finder || !drawsInFinder) return;
        // shared_from_this requires the sprite to be owned by a shared_ptr.
        finder->setFindColor(shared_from_this());
        finder->fillRect(rect, 0, oval);
    }
    bool mouseDown(uiEvent& e) override {
        note("down");
        // Redirecting changes the event's target, so later steps of the click go to another
        // sprite.
        if (redirectTo) e.target = redirectTo;
        // The value of takesClicks decides whether the click counts as handled.
        return takesClicks;
    }
    void mouseDrag(uiEvent&, uiEvent& current) override {
        lastStill = current.still;
        note("drag");
    }
    void mouseUp(uiEvent& click, uiEvent&) override {
        // Keeps the click's multipleClick count for tests of double and triple clicks.
        lastMultipleClick = click.multipleClick;
        note("up");
    }
    void mouseUpDouble(uiEvent&, uiEvent&) override { note("double"); }
    void mouseUpTriple(uiEvent&, uiEvent&) override { note("triple"); }
    void mouseEnter(uiEvent&) override { note("enter"); }
    void mouseLeave(uiEvent&) override { note("leave"); }
    void mouseMove(uiEvent&) override { note("move"); }
    bool keyDown(uiEvent&, const KeyEvent&) override {
        note("key");
        return takesKeys;
    }
    bool mouseWheel(uiEvent&, double, double) override {
        note("wheel");
        return takesWheel;
    }

  private:
    void note(const std::string& what) {
        // A null log is allowed; events are then not recorded.
        if (log) log->add(name, what);
    }
};

// An editor that writes down how the focus comes and goes.
class FakeEditor : public focusABLE {
  public:
    FakeEditor(std::string editorName, bool temporary, EventLog* eventLog)
        : name(std::move(editorName)), temp(temporary), log(eventLog) {}

    std::string name;
    bool temp;
    EventLog* log;
    bool accepts = true;
    bool takesKeys = false;
    int blinks = 0;

    bool focusGetting(uiEvent&) override {
        // Unlike BoxSprite, this class dereferences the log without a check, so it must not be
        // null.
        log->add(name, accepts ? "get" : "refuse");
        return accepts;
    }
    void focusLoosing(uiEvent&) override { log->add(name, "lose"); }
    bool keyDown(uiEvent&, const KeyEvent&) override {
        log->add(name, "key");
        return takesKeys;
    }
    void nextBlinking(uiEvent&, bool) override { ++blinks; }
    bool mouseWheel(uiEvent&, double, double) override { return false; }
    // Reports the temporary flag given at construction.
    bool isTemporary() override { return temp; }
};

// A layer with an optional tool that writes down the clicks, keys and wheel it is offered.
class LoggingLayer : public uiLayer {
  public:
    LoggingLayer(std::string layerName, EventLog* eventLog)
        : name(std::move(layerName)), log(eventLog) {}

    std::string name;
    EventLog* log;
    uiSpritePtr theTool;
    bool takesClicks = false;
    bool takesKeys = false;

    uiSpritePtr tool(uiEvent&) override { return theTool; }
    bool mouseDown(uiEvent&) override {
        log->add(name, "down");
        return takesClicks;
    }
    bool keyDown(uiEvent& e, const KeyEvent& key) override {
        log->add(name, "key");
        // The base layer offers the key to its sprites first; takesKeys only adds a yes when none
        // of them took it.
        return uiLayer::keyDown(e, key) || takesKeys;
    }
    bool mouseWheel(uiEvent&, double, double) override {
        log->add(name, "wheel");
        // Always declines the wheel after logging it.
        return false;
    }
};

// A canvas of 200 x 150 with a world layer whose slot 1 is a list of boxes, the clock
// under the test's control and the finder drawn.
class ToolkitTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;

    // Starts the headless platform once per suite, before any host is created.
    static void SetUpTestSuite() { startHeadless(); }
    void SetUp() override {
        now = 1'000'000'000;
        // The lambda reads the member now, so later changes to now, such as through advanceMs,
        // move the clock.
        setClockForTests([this] { return now; });
        world = std::make_shared<LoggingLayer>("world", &log);
        content = std::make_shared<uiList>();
        // Shows the content list in the world layer.
        world->setSpriteVisible(content);
        host.canvas->showWorld(world);
    }
    void TearDown() override { setClockForTests({}); }

    std::shared_ptr<BoxSprite> addBox(const std::string& name, double x, double y, double w,
                                      double h) {
        auto box = std::make_shared<BoxSprite>(name, bRect(x, y, w, h), &log);
        content->add(box);
        return box;
    }
    void redraw() { host.canvas->drawRemote(); }
    // Converts milliseconds to the clock's microseconds.
    void advanceMs(int ms) { now += std::int64_t{ms} * 1000; }

    std::int64_t now = 0;
    EventLog log;
    // 200 × 150 pixels at scale 1, so world units equal pixels until a test changes the context.
    uiHeadlessHost host{kWidth, kHeight, 1.0};
    std::shared_ptr<LoggingLayer> world;
    std::shared_ptr<uiList> content;
};

}  // namespace qib::test
