#pragma once
// A canvas without a window: events are synthetic, the beacon ticks when the host fires
// it, and painting copies the view buffer into the host's own picture. Times come from
// the microsecond clock (injectable with setClockForTests). Used to render and drive
// canvases offscreen, and by tests.
#include <memory>

#include "platform/Picture.h"
#include "platform/Window.h"
#include "toolkit/uiCanvas.h"

namespace qib {

class uiHeadlessHost : public PaintTarget {
  public:
    uiHeadlessHost(int width, int height, double ratio = 1.0);

    uiCanvasPtr canvas;
    Picture shown;  // what the last paint copied, in device pixels
    int paints = 0;

    void resize(int width, int height, double ratio);
    // As the window paints: the canvas copies its view buffer here.
    void paint();
    // One tick of the beacon (nothing while the canvas sleeps).
    void frame();

    // Drags and the release reach the canvas only when it took the mouse-down, as
    // with a window.
    bool mouseDown(int x, int y, Modifiers modifiers = {}, bool contextual = false);
    void mouseDrag(int x, int y, Modifiers modifiers = {});
    void mouseUp(int x, int y, Modifiers modifiers = {});
    bool click(int x, int y, Modifiers modifiers = {});
    void mouseMove(int x, int y, Modifiers modifiers = {});
    void mouseExit();
    bool wheel(int x, int y, int dx, int dy, Modifiers modifiers = {});
    bool key(int code, std::string text = {}, Modifiers modifiers = {});
    void focus(bool got);

    // PaintTarget.
    int width() const override { return width_; }
    int height() const override { return height_; }
    double devicePixelRatio() const override { return ratio_; }
    void drawPicture(const Picture& picture, int x, int y, double ratio) override;

  private:
    int width_;
    int height_;
    double ratio_;
    bool buttonTaken_ = false;
};

}  // namespace qib
