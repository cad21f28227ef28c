#pragma once
// The canvas of a document window: it draws every sprite itself into a view buffer
// (what the user sees) and a finder buffer (every clickable sprite painted again in its
// identity colour), resolves pointer positions by reading one finder pixel, routes the
// platform's input to sprites as toolkit events, and redraws everything at most once
// per 50-ms frame when a sprite asked for it.
//
// The view buffer is made at the window's device-pixel ratio, so it is sharp on dense
// screens; the finder buffer is made at the logical size, so that its pixels map
// exactly onto pointer positions. The finder is always current when a pointer position
// is resolved: after content was removed (ui::noteContentRemoval) or the finder was
// cleared, the canvas redraws before it reads a pixel.
// For the same reason a click whose sprite is no longer drawn in the finder after a
// removal loses that sprite: it gets no further drag nor the release, and the tool that
// handles the click sees no sprite in it. A sprite being dragged must therefore stay
// drawn in the finder, as the layer's floating sprite is.
//
// Without a window (uiHeadlessHost) the canvas runs the same way on synthetic events,
// with a beacon that ticks when fired and the keyboard state of the last event.
#include <cstdint>
#include <memory>
#include <optional>

#include "graphics/bGraphics.h"
#include "graphics/someParams.h"
#include "platform/Window.h"
#include "text/TextStyles.h"
#include "toolkit/uiBuffer.h"
#include "toolkit/uiEvent.h"
#include "toolkit/uiInterfaces.h"
#include "toolkit/uiLayer.h"
#include "toolkit/uiTimer.h"

namespace qib {

// Who keeps the canvas's window (the document window) hears what concerns the window
// as a whole.
class uiWindowOwner {
  public:
    virtual ~uiWindowOwner() = default;
    // False keeps the window open.
    virtual bool windowCloseRequest() { return true; }
    // The window closed; the canvas cleans up right after.
    virtual void windowClosed() {}
    virtual void windowActivated(bool active) { (void)active; }
    virtual void windowMoved(int x, int y) {
        (void)x;
        (void)y;
    }
    virtual void windowResized(int width, int height) {
        (void)width;
        (void)height;
    }
};

class uiCanvas : public CanvasEvents,
                 public uiBeaconable,
                 public std::enable_shared_from_this<uiCanvas> {
  public:
    static constexpr int kFramePeriodMs = 50;

    // With a window the canvas becomes its events and runs a platform beacon; the
    // window must outlive the canvas's use of it (until onClosed or cleanUpAfterClose).
    // Without one the beacon is manual.
    static std::shared_ptr<uiCanvas> create(Window* window = nullptr);
    ~uiCanvas() override;
    uiCanvas(const uiCanvas&) = delete;
    uiCanvas& operator=(const uiCanvas&) = delete;

    uiBuffer bufferView;
    uiBuffer bufferFinder;
    bGraphics BVG;
    bGraphics BFG;  // owns the finder registry
    uiSpritePtr theRollOver;
    std::shared_ptr<focusABLE> theEditor;
    std::shared_ptr<focusABLE> theEditorOnHold;
    uiEvent eventClic{"CLIC", true};
    uiEvent eventOver{"OVER", false};
    uiEvent eventDraw{"DRAW", false};
    uiEvent wasOverThis{"OVER", false};
    uiSpritePtr wasClicked;
    std::unique_ptr<uiTimer> beacon;
    bool redrawNeeded = false;
    std::int32_t emptyRefresh = 0;
    bool forceRedraw = true;
    bool justResized = true;
    bool iHaveTheFocus = true;
    bool enableInBackground = false;
    bool animateInBackground = false;
    bool havingBadDreams = false;
    bool IAmThePopup = false;
    bool drawingDocument = false;
    std::int32_t countOfRedraws = 0;
    bool duringDragging = false;
    Cursor flyCursor = Cursor::Arrow;
    Cursor lastCursor = Cursor::Arrow;
    bool noCursorChange = false;
    bool liveStyleChecked = false;
    textStyle liveStyleText;
    paragStyle liveStyleParag;
    someParams liveStyleParams;
    std::weak_ptr<uiWindowOwner> owner;

    Window* window() const { return window_; }
    int width() const { return bufferFinder.width(); }
    int height() const { return bufferFinder.height(); }

    // Redraws at the next frame and the `frames` after it (for short animations); a
    // shorter request never cuts an animation already asked for.
    void pleaseRedraw(int frames);
    // Redraws only that part (logical pixels) at the next frame, unless the whole is
    // redrawn then anyway: the rest of the picture stays as the last frame left it.
    // Whoever asks must know that nothing changed outside it.
    void pleaseRedrawArea(int x, int y, int w, int h);
    // Ask the window to repaint from the view buffer (now: before returning).
    void refresh(bool now);
    void refreshRect(int x, int y, int w, int h, bool now);
    // Redraws everything and paints at once.
    void drawRemote();
    // The layers and overlays the canvas shows. They change only through the show
    // operations, which keep the canvas's rule that the finder is current before a
    // pointer position is resolved: a click right after a change never reaches what
    // is no longer shown.
    const uiLayerPtr& theWorld() const { return theWorld_; }
    const uiLayerPtr& theInterface() const { return theInterface_; }
    const uiSpritePtr& theDialog() const { return theDialog_; }
    const uiSpritePtr& thePopup() const { return thePopup_; }
    void showWorld(const uiLayerPtr& layer);
    void showInterface(const uiLayerPtr& layer);
    // Install or remove (none) the in-canvas dialog, pop-up or roll-over display.
    void showDialog(const uiSpritePtr& sprite);
    void showPopup(const uiSpritePtr& sprite);
    void showRollOver(const uiSpritePtr& sprite);
    void activateEditor(uiEvent& e, const std::shared_ptr<focusABLE>& editor, bool temporary);
    // The sprite whose finder colour lies at the logical position; row 0 and column 0
    // never hit.
    uiSpritePtr locateInFinder(int x, int y) const;
    void snapThisEvent(uiEvent& e, int x, int y);
    // "DRAW" at the current pointer position.
    void snapEventDraw();
    // Forgets what the finder shows until the next redraw.
    void clearFinder();
    void cursor(Cursor c);
    void sleep();
    void wake();
    void bringIntoFocus();
    // The first report of a redraw wins.
    void liveStyleUpdate(const textStyle& text, const paragStyle& parag);
    void liveStyleUpdate(const someParams& params);
    // Drops every reference the canvas holds, so that a closed document is released.
    void cleanUpAfterClose();

    // (Re)makes both buffers for the canvas's logical size and device-pixel ratio.
    void checkWindowResize(int width, int height, double ratio);
    // One full redraw of both buffers.
    void drawInternal(bool snap);
    // Both buffers drawn again inside the area only.
    void drawArea(const SurfaceRect& area);

    // uiBeaconable: one frame.
    void nextFrame() override;

    // CanvasEvents.
    void onPaint(PaintTarget& target) override;
    bool onMouseDown(const MouseEvent& e) override;
    void onMouseDrag(const MouseEvent& e) override;
    void onMouseUp(const MouseEvent& e) override;
    void onMouseMove(const MouseEvent& e) override;
    void onMouseEnter(const MouseEvent& e) override;
    void onMouseExit() override;
    bool onMouseWheel(const WheelEvent& e) override;
    bool onKeyDown(const KeyEvent& e) override;
    void onFocusGot() override;
    void onFocusLost() override;
    void onResize(int width, int height) override;
    void onMoved(int x, int y) override;
    void onActivate() override;
    void onDeactivate() override;
    bool onCloseRequest() override;
    void onClosed() override;

  protected:
    explicit uiCanvas(Window* window);

  private:
    void init();
    uiEvent::Input inputState(const Modifiers& modifiers, bool buttonDown, bool contextual);
    void snapAt(uiEvent& e, int x, int y, const uiEvent::Input& input);
    uiEvent::Input currentInput();
    void snapTargets(uiEvent& e, const uiSpritePtr& tool);
    void ensureFinderCurrent();
    bool isShown(const uiSpritePtr& sprite) const;
    void dropRemovedClickSprite();
    bool refuseClick();
    bool offerClick();
    void mouseUpInternal(int x, int y, const Modifiers& modifiers);
    void finishPendingClick();
    void enterLeave(bool force);
    void removeRollOver();
    void drawLayers();
    void notePointer(int x, int y);

    uiLayerPtr theWorld_;
    uiLayerPtr theInterface_;
    uiSpritePtr theDialog_;
    uiSpritePtr thePopup_;
    Window* window_ = nullptr;
    Modifiers lastModifiers_;
    int windowX_ = 0;
    int windowY_ = 0;
    int pointerX_ = -1000;
    int pointerY_ = -1000;
    bool buttonDown_ = false;
    bool drawing_ = false;
    bool finderStale_ = false;
    std::optional<SurfaceRect> areaToRedraw_;
    std::uint64_t finderRemovals_ = 0;
    std::uint64_t clickRemovals_ = 0;
};

using uiCanvasPtr = std::shared_ptr<uiCanvas>;

namespace ui {
// Closes the focused editor of the event's canvas; false when none was open.
bool closeFocusedEditor(uiEvent& e);
}  // namespace ui

}  // namespace qib
