/*
 * Drives a headless Window through its simulate entry points and checks what a recording
 * CanvasEvents sink receives. The Recorder turns each mouse, focus, resize and close callback into
 * one text line, so a test can compare a whole sequence of events. It keeps key and wheel events
 * whole so their fields can be checked. Its takeClicks and allowClose flags choose what it
 * answers. Each WindowTest builds a fresh Recorder with a Window bound to it, and the headless
 * host is started once for the suite before any window exists. The last test destroys its window
 * from the window's own close callback while a modal loop runs.
 */
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Headless.h"
#include "platform/Timer.h"

namespace qib {
namespace {

// What the canvas heard, one line per event.
struct Recorder : CanvasEvents {
    // Returned from onMouseDown; when false the window sends no drag and no up for that press,
    // only plain moves.
    bool takeClicks = true;
    // Returned from onCloseRequest; requestClose hides the window only when this is true, while
    // close() does not depend on it.
    bool allowClose = true;
    std::vector<std::string> log;
    std::vector<MouseEvent> drags;
    std::vector<KeyEvent> keysDown;
    std::vector<WheelEvent> wheels;
    Picture painted;  // drawn over the canvas at each paint
    // Run from onClosed; the modal test uses it to destroy the window from inside its own close.
    std::function<void()> whenClosed;

    // Formats an event as its name, the position and each set modifier in a fixed order, e.g. a
    // shift and command press at 10,20 gives "down 10,20 shift command". The expected logs depend
    // on this exact order.
    static std::string at(const char* what, const MouseEvent& e) {
        std::string s = std::string(what) + " " + std::to_string(e.x) + "," + std::to_string(e.y);
        if (e.modifiers.shift) s += " shift";
        if (e.modifiers.command) s += " command";
        if (e.modifiers.option) s += " option";
        if (e.modifiers.control) s += " control";
        if (e.contextual) s += " contextual";
        return s;
    }

    void onPaint(PaintTarget& target) override {
        // Draws the picture at the origin at the target's device pixel ratio, so a picture sized
        // in device pixels can be compared with the rendered canvas.
        target.drawPicture(painted, 0, 0, target.devicePixelRatio());
    }
    bool onMouseDown(const MouseEvent& e) override {
        log.push_back(at("down", e));
        return takeClicks;
    }
    void onMouseDrag(const MouseEvent& e) override {
        log.push_back(at("drag", e));
        drags.push_back(e);
    }
    void onMouseUp(const MouseEvent& e) override { log.push_back(at("up", e)); }
    void onMouseMove(const MouseEvent& e) override { log.push_back(at("move", e)); }
    void onMouseEnter(const MouseEvent& e) override { log.push_back(at("enter", e)); }
    void onMouseExit() override { log.push_back("exit"); }
    // Wheel and key events are kept as whole events rather than log lines, and are always reported
    // as handled.
    bool onMouseWheel(const WheelEvent& e) override {
        wheels.push_back(e);
        return true;
    }
    bool onKeyDown(const KeyEvent& e) override {
        keysDown.push_back(e);
        return true;
    }
    void onFocusGot() override { log.push_back("focus"); }
    void onFocusLost() override { log.push_back("blur"); }
    void onResize(int w, int h) override {
        log.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
    }
    bool onCloseRequest() override {
        log.push_back("close?");
        return allowClose;
    }
    void onClosed() override {
        log.push_back("closed");
        if (whenClosed) whenClosed();
    }
};

class WindowTest : public ::testing::Test {
  protected:
    // Runs once per suite, before any fixture's Window is constructed.
    static void SetUpTestSuite() { test::startHeadless(); }
    Recorder events;
    // Declared after events, so it is destroyed first and never outlives the recorder it points
    // to.
    Window window{&events};
};

TEST_F(WindowTest, KeysArriveAsTheirCodesWithTheTextTheyType) {
    // Modifiers fields go in the order shift, command, option, control, so {true, true} is shift
    // with command.
    const Modifiers none, shift{true}, command{false, true}, commandShift{true, true};
    struct Case {
        const char* key;
        const char* text;
        Modifiers modifiers;
        int code;
        // Whether the key delivers text; when false the event's text must be empty whatever the
        // platform text was.
        bool types;
    };
    // Each row gives the key name, the platform text, the modifiers, the expected code and whether
    // it types. A command chord keeps the letter's code but drops its text, Backtab arrives as Tab
    // with shift, and a shifted letter keeps its capital as the code.
    const std::vector<Case> cases = {
        {"Home", "", none, 1, false},
        {"End", "", none, 4, false},
        {"PgUp", "", none, 11, false},
        {"PgDown", "\f", none, 12, false},  // never a form feed
        {"Left", "", none, 28, false},
        {"Right", "", none, 29, false},
        {"Up", "", none, 30, false},
        {"Down", "", none, 31, false},
        {"Return", "\r", none, 13, false},
        {"Enter", "\r", none, 3, false},
        {"Backspace", "\b", none, 8, false},
        {"Del", "\x7f", none, 127, false},
        {"Esc", "\x1b", none, 27, false},
        {"Tab", "\t", none, 9, false},
        {"Backtab", "", shift, 9, false},
        {"Space", " ", none, 32, true},
        {"Space", " ", command, 32, false},
        {"F1", "", none, keys::kF1, false},
        {"F12", "", none, keys::functionKey(12), false},
        {"A", "a", none, 'a', true},
        {"A", "A", shift, 'A', true},
        {"A", "\x01", command, 'a', false},
        {"Z", "\x1a", commandShift, 'Z', false},
        {"É", "é", none, 0xE9, true},
        {"8", "8", none, '8', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " typing \"" + c.text + "\"");
        // Cleared for each row so the size check counts only this key's event.
        events.keysDown.clear();
        window.simulateKeyDown(c.key, c.text, c.modifiers);
        ASSERT_EQ(events.keysDown.size(), 1u);
        const KeyEvent& k = events.keysDown[0];
        EXPECT_EQ(k.code, c.code);
        EXPECT_EQ(k.typesText, c.types);
        EXPECT_EQ(k.text, c.types ? std::string(c.text) : std::string());
        EXPECT_EQ(k.modifiers, c.modifiers);
        // Released after each row so that no key is still held when the next row starts.
        window.simulateKeyUp(c.key, c.modifiers);
    }

    events.keysDown.clear();
    // A lone modifier key reaches no onKeyDown.
    window.simulateKeyDown("Shift", "", shift);
    EXPECT_TRUE(events.keysDown.empty());
    // The fourth argument marks an auto-repeat, which the event carries as autoRepeat.
    window.simulateKeyDown("Right", "", none, true);
    ASSERT_EQ(events.keysDown.size(), 1u);
    EXPECT_TRUE(events.keysDown[0].autoRepeat);
}

TEST_F(WindowTest, ComposedTextArrivesAsOneKey) {
    for (std::string text : {"é", "ŷ", "日本"}) {
        events.keysDown.clear();
        // Composed input arrives as one typing event even when it holds two characters.
        window.simulateTextInput(text);
        ASSERT_EQ(events.keysDown.size(), 1u);
        EXPECT_EQ(events.keysDown[0].text, text);
        EXPECT_TRUE(events.keysDown[0].typesText);
    }
    // After the loop keysDown holds the event for the last, two-character text, so this checks the
    // single code such input is given.
    EXPECT_EQ(events.keysDown[0].code, 0x65E5);
}

TEST_F(WindowTest, HeldKeysUntilReleasedOrFocusLost) {
    window.simulateKeyDown("Space", " ");
    window.simulateKeyDown("Q", "q");
    EXPECT_TRUE(isKeyHeld(keys::kSpace));
    EXPECT_TRUE(isKeyHeld('q'));
    // isKeyHeld ignores letter case: while Q is held, both 'q' and 'Q' answer true.
    EXPECT_TRUE(isKeyHeld('Q'));
    window.simulateKeyUp("Space");
    EXPECT_FALSE(isKeyHeld(keys::kSpace));
    EXPECT_TRUE(isKeyHeld('q'));
    // Releases are lost once the focus is elsewhere.
    window.simulateFocus(false);
    EXPECT_FALSE(isKeyHeld('q'));
    window.simulateFocus(true);
    // Key events never reach the log, so only the two focus changes appear.
    EXPECT_EQ(events.log, (std::vector<std::string>{"blur", "focus"}));
}

TEST_F(WindowTest, MouseEventsCarryPositionsModifiersAndButton) {
    window.simulateMouseEnter(3, 4);
    window.simulateMouseMove(5, 6);
    window.simulateMouseDown(10, 20, {true, true});
    // A move while the button is down is reported as a drag, carrying the move's own modifiers and
    // not those of the press.
    window.simulateMouseMove(15, 25, {false, false, true, true});
    window.simulateMouseUp(16, 26);
    // The fourth argument marks a contextual press; the drag and the up that follow carry the flag
    // too.
    window.simulateMouseDown(7, 8, {}, true);
    window.simulateMouseMove(9, 8);
    // The release passes the contextual flag as well.
    window.simulateMouseUp(9, 8, {}, true);
    // From here onMouseDown refuses, so the following move comes as a plain move and the release
    // is not reported.
    events.takeClicks = false;
    window.simulateMouseDown(1, 2);
    window.simulateMouseMove(3, 2);
    window.simulateMouseUp(3, 2);
    window.simulateMouseExit();
    EXPECT_EQ(events.log, (std::vector<std::string>{
                              "enter 3,4",
                              "move 5,6",
                              "down 10,20 shift command",
                              "drag 15,25 option control",
                              "up 16,26",
                              "down 7,8 contextual",
                              "drag 9,8 contextual",
                              "up 9,8 contextual",
                              "down 1,2",  // refused: no drag, no up
                              "move 3,2",
                              "exit",
                          }));
}

// The wheel inputs here are multiples of 60 (a full step is 120); the sign is inverted and only
// whole steps reach the canvas.
TEST_F(WindowTest, WheelNotchesAddUp) {
    window.simulateWheel(4, 5, 0, -120);
    // Half a step sends nothing yet; it is kept and added to the next wheel input.
    window.simulateWheel(4, 5, 60, 0);
    // 60 left over plus 60 make one step, reported as dx -1, and 240 gives dy -2; the modifiers
    // come from this last input.
    window.simulateWheel(4, 5, 60, 240, {true});
    ASSERT_EQ(events.wheels.size(), 2u);
    // The first input, -120, is exactly one step and gives dy 1.
    EXPECT_EQ(events.wheels[0].dy, 1);  // towards the user: down
    EXPECT_EQ(events.wheels[0].dx, 0);
    EXPECT_EQ(events.wheels[0].x, 4);
    EXPECT_EQ(events.wheels[1].dx, -1);
    EXPECT_EQ(events.wheels[1].dy, -2);
    EXPECT_TRUE(events.wheels[1].modifiers.shift);
}

TEST_F(WindowTest, AMouseHeldStillKeepsDragging) {
    window.simulateMouseDown(30, 40, {true});
    const auto start = microseconds();
    // With the button held and the mouse still, the window keeps sending drags; the wait gives up
    // after 3000 ms.
    ASSERT_TRUE(host::runEventsUntil([&] { return events.drags.size() >= 3; }, 3000));
    // Three drags taking at least 100 ms shows they are paced by frames rather than sent in a
    // burst.
    EXPECT_GE(microseconds() - start, 100'000);  // at the frame rate, not at once
    // An empty name makes at() give only the position and modifiers, which must match the original
    // press.
    for (const auto& d : events.drags) EXPECT_EQ(Recorder::at("", d), " 30,40 shift");

    window.simulateMouseUp(30, 40);
    const auto dragsSoFar = events.drags.size();
    // A predicate that is never true just runs events for 150 ms, long enough to see that no drag
    // follows the release.
    host::runEventsUntil([] { return false; }, 150);
    EXPECT_EQ(events.drags.size(), dragsSoFar);
}

TEST_F(WindowTest, PaintsWhatTheCanvasDraws) {
    window.setSize(120, 90);
    window.show();
    ASSERT_GT(window.canvasWidth(), 0);
    ASSERT_GT(window.canvasHeight(), 0);
    const double ratio = window.devicePixelRatio();
    // The picture is sized in device pixels: canvas size times the ratio, truncated to whole
    // pixels.
    const int w = static_cast<int>(window.canvasWidth() * ratio);
    const int h = static_cast<int>(window.canvasHeight() * ratio);
    events.painted = Picture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) events.painted.setPixel(x, y, 0xFF000000u | (x * 2) << 8 | y);
    // renderCanvas must give back exactly the picture drawn in onPaint.
    EXPECT_EQ(window.renderCanvas(), events.painted);
    // Showing the window also reported the canvas size to the canvas through onResize.
    EXPECT_NE(std::find(events.log.begin(), events.log.end(),
                        "resize " + std::to_string(window.canvasWidth()) + "x" +
                            std::to_string(window.canvasHeight())),
              events.log.end());
}

TEST_F(WindowTest, CursorsMapToTheFrameworkShapes) {
    // The framework's shape numbers: arrow 0, cross 2, wait 3, I-beam 4, up-down 5,
    // left-right 6, diagonal up 7, diagonal down 8, move 9, blank 10, pointing hand 13,
    // forbidden 14, open hand 17, closed hand 18, drawn 24.
    const std::vector<std::pair<Cursor, int>> table = {
        {Cursor::Arrow, 0},
        {Cursor::Crosshair, 2},
        {Cursor::Wait, 3},
        {Cursor::IBeam, 4},
        {Cursor::ResizeUpDown, 5},
        {Cursor::ResizeLeftRight, 6},
        {Cursor::ResizeDiagonalUp, 7},
        {Cursor::ResizeDiagonalDown, 8},
        {Cursor::Move, 9},
        {Cursor::PointingHand, 13},
        {Cursor::NotAllowed, 14},
        {Cursor::OpenHand, 17},
        {Cursor::ClosedHand, 18},
        {Cursor::ZoomIn, 24},
        {Cursor::ZoomOut, 24},
    };
    // Both zoom cursors map to the drawn shape 24, so the shape alone does not tell them apart.
    for (auto [cursor, shape] : table) {
        window.setCursor(cursor);
        EXPECT_EQ(window.shownCursorShape(), shape) << static_cast<int>(cursor);
    }
    window.setCursor(Cursor::IBeam);
    // The blank shape is shown but the chosen cursor is kept, and the next mouse move shows the
    // I-beam again.
    window.hideCursorUntilMoved();
    EXPECT_EQ(window.shownCursorShape(), 10);
    EXPECT_EQ(window.cursor(), Cursor::IBeam);
    window.simulateMouseMove(1, 1);
    EXPECT_EQ(window.shownCursorShape(), 4);
}

// A square of one colour, its top-left quarter transparent.
Picture cursorArt(int size, std::uint32_t rgb) {
    Picture picture(size, size, 32, true);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            picture.setPixel(x, y, 0xFF000000u | rgb);
            // For size 32 the masked quarter is x and y from 0 to 15, so (0,0) is transparent and
            // (31,31) opaque.
            if (x < size / 2 && y < size / 2) picture.setMaskAt(x, y, 0);
        }
    return picture;
}

TEST_F(WindowTest, PictureCursorsShowTheirArtAtTheScreensRatio) {
    const Picture art = cursorArt(32, 0xC02020), twice = cursorArt(64, 0x2040C0);
    const Cursor plain = pictureCursor(art, 13, 2);
    const Cursor sharp = pictureCursor(art, 13, 2, &twice);
    // Equal art, hot spot and high-resolution picture give an equal cursor; a different hot spot
    // or a missing second picture gives another.
    EXPECT_EQ(pictureCursor(art, 13, 2, &twice), sharp);
    EXPECT_NE(pictureCursor(art, 4, 3, &twice), sharp);
    EXPECT_NE(plain, sharp);

    // On a screen of ratio 2 or more the sharp cursor shows its double-size art at ratio 2;
    // otherwise it falls back to the plain art at ratio 1.
    const bool dense = window.devicePixelRatio() >= 2;
    struct Case {
        Cursor cursor;
        int width;
        std::uint32_t rgb;
        double ratio;
    };
    const Case cases[] = {
        {plain, 32, 0xC02020, 1},
        {sharp, dense ? 64 : 32, dense ? 0x2040C0u : 0xC02020u, dense ? 2.0 : 1.0},
    };
    for (const auto& c : cases) {
        window.setCursor(c.cursor);
        EXPECT_EQ(window.cursor(), c.cursor);
        // Picture cursors report the drawn shape.
        EXPECT_EQ(window.shownCursorShape(), 24);
        auto shown = window.shownCursorPicture();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->picture.width(), c.width);
        EXPECT_EQ(shown->ratio, c.ratio);
        EXPECT_EQ(shown->hotX, 13);
        EXPECT_EQ(shown->hotY, 2);
        const int last = c.width - 1;
        // The colour of the bottom-right pixel tells which art is shown, and its mask shows it
        // opaque while the top-left pixel stays masked.
        EXPECT_EQ(shown->picture.pixel(last, last) & 0xFFFFFFu, c.rgb);
        EXPECT_EQ(shown->picture.maskAt(last, last), 255);
        EXPECT_EQ(shown->picture.maskAt(0, 0), 0);
    }
    window.setCursor(Cursor::Arrow);
    // A built-in cursor has no picture.
    EXPECT_FALSE(window.shownCursorPicture());
}

TEST_F(WindowTest, TitleModifiedMarkAndGeometry) {
    // The title is kept exactly as given, marker included, while the modified flag is held apart
    // and starts false.
    window.setTitle("Devoir [*] de français");
    EXPECT_EQ(window.title(), "Devoir [*] de français");
    EXPECT_FALSE(window.isModified());
    window.setModified(true);
    EXPECT_TRUE(window.isModified());
    window.setPosition(30, 40);
    window.setSize(300, 200);
    window.show();
    EXPECT_EQ(window.x(), 30);
    EXPECT_EQ(window.y(), 40);
    EXPECT_EQ(window.width(), 300);
    EXPECT_EQ(window.height(), 200);
    EXPECT_EQ(window.canvasWidth(), 300);
    // The canvas matches the window's width but may be shorter than its height.
    EXPECT_LE(window.canvasHeight(), 200);
}

TEST_F(WindowTest, ClosingAsksUnlessForced) {
    window.show();
    events.log.clear();
    events.allowClose = false;
    // A refused request leaves the window shown and sends no onClosed.
    EXPECT_FALSE(window.requestClose());
    EXPECT_TRUE(window.isVisible());
    events.allowClose = true;
    EXPECT_TRUE(window.requestClose());
    EXPECT_FALSE(window.isVisible());
    window.show();
    events.allowClose = false;
    // close() does not wait for the recorder's answer: it hides the window even with allowClose
    // false.
    window.close();
    EXPECT_FALSE(window.isVisible());
    // Each request logs close? and the allowed one adds closed; the forced close adds closed
    // without asking, hence two of each.
    EXPECT_EQ(events.log, (std::vector<std::string>{"close?", "close?", "closed", "closed"}));
}

TEST(Window, MayBeDestroyedWhenClosedAndRunsModally) {
    // A plain test rather than the fixture, so the window can sit in a unique_ptr and be destroyed
    // during the test; the host is started here instead.
    test::startHeadless();
    Recorder events;
    auto window = std::make_unique<Window>(&events);
    bool closeTimerFired = false;
    // A 30 ms repeating timer asks for the close from inside the modal loop.
    RepeatingTimer closer(30, [&] {
        closeTimerFired = true;
        window->requestClose();
    });
    // The window is destroyed from its own onClosed, so showModal must return safely after its
    // Window is gone.
    events.whenClosed = [&] { window.reset(); };
    closer.start();
    window->showModal();  // returns once closed, the window destroyed meanwhile
    closer.stop();
    EXPECT_TRUE(closeTimerFired);
    // whenClosed has reset the pointer.
    EXPECT_FALSE(window);
    host::runEventsUntil([] { return false; }, 20);  // the deferred deletion runs
}

}  // namespace
}  // namespace qib
