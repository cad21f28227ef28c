#pragma once
// Document windows: a platform window with one canvas covering it, showing one
// document. Where windows go on the screen, which one is in front, and the progress
// display of long tasks.
#include <memory>
#include <string>
#include <vector>

#include "document/vakDocument.h"
#include "platform/Host.h"
#include "platform/ProgressWindow.h"
#include "platform/Window.h"

namespace qib {

// The window of a document. Its canvas's owner is the document, so that undo and the
// close question reach the document; the window hears every canvas event first, to
// keep the window order and the list of open documents.
class vakDocWindow : public vakDocWindowLink,
                     public CanvasEvents,
                     public std::enable_shared_from_this<vakDocWindow> {
  public:
    explicit vakDocWindow(vakDocument& document);
    ~vakDocWindow() override;
    vakDocWindow(const vakDocWindow&) = delete;
    vakDocWindow& operator=(const vakDocWindow&) = delete;

    Window& window() const { return *window_; }
    std::shared_ptr<vakDocument> theDocument() const { return document_.lock(); }
    void bringToFront();
    // As the user's close: the document may keep the window open. True when it closed.
    bool requestClose();

    // vakDocWindowLink
    void showModifiedMark(bool modified) override;
    void showName(const std::string& name) override;
    bPoint position() const override;
    bPoint dimension() const override;
    std::shared_ptr<uiCanvas> canvas() const override { return canvas_; }

    // CanvasEvents, passed on to the canvas. Shortcuts act only on enabled items, so
    // the menus are brought up to date after input, not only when a menu opens.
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
    // The document lets go of the window and is unregistered.
    void onClosed() override;

  private:
    // Declared in this order so that the canvas goes first, while its window is there.
    std::unique_ptr<Window> window_;
    std::shared_ptr<uiCanvas> canvas_;
    std::weak_ptr<vakDocument> document_;
};

namespace winFactory {

// The size taken by a window's frame.
inline const bPoint decorationDimension{0, 22};

struct Placement {
    bPoint position;
    bPoint size;
};

// Documents get their windows from here from now on.
void install();

std::shared_ptr<vakDocWindow> newDocWindow(vakDocument& document, const std::string& title,
                                           const bPoint& position, const bPoint& size);
// None when no document window is open.
std::shared_ptr<vakDocWindow> frontDocWindow();
// The open document windows, the frontmost first.
std::vector<std::shared_ptr<vakDocWindow>> documentWindows();

void updateTitle(vakDocWindow& window, const std::string& title);
// Rounded to whole pixels.
void updatePosition(Window& window, const bPoint& position);
void updateDimension(Window& window, const bPoint& size);
// The place and size a window takes on the available screen area: a size too large
// for it shrinks to it, and a place from which the window could not be reached (on a
// screen that is gone) is pulled back onto it.
Placement adjustWindowLocDim(const bPoint& position, const bPoint& size,
                             const host::ScreenArea& screen);

// Shows the progress window with the title and the message, no target known; the
// progress display reports into it until progressTaskEnds.
std::unique_ptr<ProgressWindow> progressTaskBegins(const std::string& title,
                                                   const std::string& message);
// Accepts none.
void progressTaskEnds(std::unique_ptr<ProgressWindow> window);

}  // namespace winFactory

// What a long task reports, shown in the progress window connected by
// progressTaskBegins (nothing is shown while none is).
namespace progress {

// A negative target: unknown.
void progressStart(const std::string& message, int target);
// With a known target, the percentage done and a dot per 5 percent plus one; without,
// one dot more at every step.
void progressRun(int step);
void progressStop();

}  // namespace progress
}  // namespace qib
