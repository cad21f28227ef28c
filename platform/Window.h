#pragma once
// A window holding one canvas control that fills it, under the installed menu bar.
// Everything shown in the canvas is drawn by its owner, who hears of the canvas's
// input through CanvasEvents. Positions are in logical canvas pixels, the
// coordinates of a finder buffer made at the canvas's logical size.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Picture.h"

namespace qib {

// Modifier keys as the application names them. Outside macOS, command is the Control
// key and control the Meta (system) key.
struct Modifiers {
    bool shift = false;
    bool command = false;
    bool option = false;
    bool control = false;
    bool operator==(const Modifiers&) const = default;
};

// Key codes of the keys that type no character; any other key is known by the code of
// the character it types (for letters typed with command or control, the letter itself,
// lower case without shift).
namespace keys {
constexpr int kEnter = 3;  // the numeric keypad's Enter
constexpr int kHome = 1;
constexpr int kEnd = 4;
constexpr int kHelp = 5;
constexpr int kBackspace = 8;
constexpr int kTab = 9;  // also Shift+Tab, with shift among the modifiers
constexpr int kPageUp = 11;
constexpr int kPageDown = 12;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kLeft = 28;
constexpr int kRight = 29;
constexpr int kUp = 30;
constexpr int kDown = 31;
constexpr int kSpace = 32;
constexpr int kDelete = 127;
// Function keys F1 … F35 take codes in the private-use area, never typed as text.
constexpr int kF1 = 0xE001;
constexpr int functionKey(int n) {
    return kF1 + n - 1;
}
}  // namespace keys

struct MouseEvent {
    int x = 0;
    int y = 0;
    Modifiers modifiers;
    bool contextual = false;  // the right button
};

struct WheelEvent {
    int x = 0;
    int y = 0;
    // Whole notches, positive towards the end of the content: down and right.
    int dx = 0;
    int dy = 0;
    Modifiers modifiers;
};

struct KeyEvent {
    int code = 0;
    std::string text;        // UTF-8, composed characters included
    bool typesText = false;  // the key typed text (never for the coded keys but space)
    bool autoRepeat = false;
    Modifiers modifiers;
};

// Where the canvas copies its view buffer when the window paints.
class PaintTarget {
  public:
    virtual ~PaintTarget() = default;
    virtual int width() const = 0;  // logical pixels
    virtual int height() const = 0;
    virtual double devicePixelRatio() const = 0;
    // A picture rendered at `ratio` device pixels per logical pixel, its top-left corner
    // at logical (x, y); made at the target's ratio, it is copied pixel for pixel.
    virtual void drawPicture(const Picture& picture, int x, int y, double ratio) = 0;
};

// What the canvas is told; everything arrives on the user-interface thread.
class CanvasEvents {
  public:
    virtual ~CanvasEvents() = default;
    virtual void onPaint(PaintTarget& /*target*/) {}
    // True takes the click: drags follow (also every 50 ms while the pointer is held
    // still), then the mouse-up. False refuses it and nothing more is heard of it.
    virtual bool onMouseDown(const MouseEvent& /*e*/) { return false; }
    virtual void onMouseDrag(const MouseEvent& /*e*/) {}
    virtual void onMouseUp(const MouseEvent& /*e*/) {}
    virtual void onMouseMove(const MouseEvent& /*e*/) {}
    virtual void onMouseEnter(const MouseEvent& /*e*/) {}
    virtual void onMouseExit() {}
    virtual bool onMouseWheel(const WheelEvent& /*e*/) { return false; }
    virtual bool onKeyDown(const KeyEvent& /*e*/) { return false; }
    virtual void onFocusGot() {}
    virtual void onFocusLost() {}
    // The canvas's new logical size.
    virtual void onResize(int /*width*/, int /*height*/) {}
    virtual void onMoved(int /*x*/, int /*y*/) {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    // The user (or a quit) asks to close the window; false keeps it open.
    virtual bool onCloseRequest() { return true; }
    // The window has closed. The Window object may be destroyed from here.
    virtual void onClosed() {}
};

// The stock shapes; values past them name cursors drawn from pictures (pictureCursor).
enum class Cursor {
    Arrow,
    PointingHand,
    Wait,
    IBeam,
    Crosshair,
    OpenHand,
    ClosedHand,
    ResizeLeftRight,
    ResizeUpDown,
    ResizeDiagonalDown,  // top-left to bottom-right
    ResizeDiagonalUp,    // bottom-left to top-right
    Move,
    ZoomIn,
    ZoomOut,
    NotAllowed,
};

// A cursor drawn from a picture, transparent where its mask is, its hot spot in the
// picture's pixels. A rendering at twice the size, when given, is shown on screens of
// device-pixel ratio 2 or more at the same size on screen. Any window shows the answer
// as it shows a stock shape; the same pictures and hot spot give the same cursor again.
Cursor pictureCursor(const Picture& picture, int hotX, int hotY, const Picture* twice = nullptr);

// The picture of a drawn cursor as a window shows it (for tests): its pixels, the
// device-pixel ratio they were made for, and the hot spot in pixels on screen.
struct ShownCursorPicture {
    Picture picture;
    double ratio = 1;
    int hotX = 0;
    int hotY = 0;
};

class Window {
  public:
    // The events may be none; they must outlive the window or be replaced first.
    explicit Window(CanvasEvents* events = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setEvents(CanvasEvents* events);

    void setTitle(std::string_view title);
    std::string title() const;
    // The mark the desktop shows for a window with unsaved changes.
    void setModified(bool modified);
    bool isModified() const;

    // The content area (menu bar and canvas, no decorations) in screen pixels.
    void setPosition(int x, int y);
    void setSize(int width, int height);
    void setMinimumSize(int width, int height);
    // Small boxes (splash, credits) show no menu bar: the canvas takes the whole area.
    void hideMenuBar();
    int x() const;
    int y() const;
    int width() const;
    int height() const;
    int canvasWidth() const;
    int canvasHeight() const;
    double devicePixelRatio() const;

    void show();
    // Shows the window, keeps the others from input and returns once it has closed.
    void showModal();
    bool isVisible() const;
    void bringToFront();
    // Asks as the user's close would (onCloseRequest decides); true when it closed.
    bool requestClose();
    // Closes without asking.
    void close();

    void requestRepaint();
    void repaintNow();
    void setCursor(Cursor cursor);
    Cursor cursor() const;
    void hideCursorUntilMoved();

    // Synthetic input for headless runs and tests: framework events sent to the canvas,
    // taking the same path as the user's. Keys are named as in menu shortcuts ("PgDown",
    // "F5", "A", "Return", "Enter", "Space"), with the text the key types.
    void simulateMouseDown(int x, int y, Modifiers modifiers = {}, bool contextual = false);
    void simulateMouseMove(int x, int y, Modifiers modifiers = {});
    void simulateMouseUp(int x, int y, Modifiers modifiers = {}, bool contextual = false);
    void simulateMouseEnter(int x, int y);
    void simulateMouseExit();
    // Angles in eighths of a degree, as wheels report them: 120 is one notch up or left.
    void simulateWheel(int x, int y, int angleX, int angleY, Modifiers modifiers = {});
    void simulateKeyDown(std::string_view key, std::string_view text = {}, Modifiers modifiers = {},
                         bool autoRepeat = false);
    void simulateKeyUp(std::string_view key, Modifiers modifiers = {});
    // Text committed by an input method or a dead key.
    void simulateTextInput(std::string_view text);
    void simulateFocus(bool got);
    // The canvas as painted now, in device pixels.
    Picture renderCanvas() const;
    // The framework's number for the cursor shape the canvas shows (for tests).
    int shownCursorShape() const;
    // The drawn cursor the canvas shows; none for a shape the framework draws itself.
    std::optional<ShownCursorPicture> shownCursorPicture() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Keys held down now (by their key codes, letters in either case); the space bar is
// one, so that it can act as a modifier.
bool isKeyHeld(int code);
Modifiers currentModifiers();

}  // namespace qib
