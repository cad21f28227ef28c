#pragma once
// A drawing surface on a picture: its colour pixels, or its mask as grey levels.
// Coordinates are whole device pixels divided by the surface's scale: a view
// buffer made for a screen of device-pixel ratio 2 is drawn in the same logical
// coordinates as at ratio 1 and comes out sharp. Exact surfaces (finder buffers)
// draw without antialiasing, blending or smoothing of any kind, so that every
// pixel drawn has exactly the colour asked for; there a masked picture shows where
// its mask is at least 128 and nowhere else.
//
// Pens are rectangles hanging below and to the right of the point they are drawn
// at: a line covers both its end points, and an outline lies inside the rectangle
// it frames. Fills cover exactly the pixels inside their rectangle.
//
// Text needs the application object (host::ensureApplication); shapes and pictures
// do not. Surfaces are made by the drawing engine the windowing part of the platform
// installs (platform/DrawingEngine.h); only pixel memory is handled here.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Picture.h"

namespace qib {

struct SurfaceRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct FontMetrics {
    double ascent = 0;
    double descent = 0;
    double height = 0;  // line height: ascent + descent + leading
};

class Surface {
  public:
    // The picture must outlive the surface and keep its size meanwhile. With
    // `mask` the surface draws grey levels into the picture's mask (created when
    // missing): the red channel of the colour is the level drawn.
    static std::unique_ptr<Surface> on(Picture& picture, double scale = 1.0, bool mask = false);
    virtual ~Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Logical size (device size divided by the scale, rounded down).
    int width() const;
    int height() const;
    double scale() const { return scale_; }

    virtual void setExact(bool exact) = 0;
    virtual bool isExact() const = 0;

    virtual void setColor(std::uint32_t rgb) = 0;  // 0xRRGGBB
    virtual std::uint32_t color() const = 0;
    // Pen size in logical pixels (1 × 1 at first); 0 draws no outline.
    virtual void setPen(int width, int height) = 0;
    virtual int penWidth() const = 0;

    // "System" names the platform's default interface font.
    virtual void setFont(std::string_view family, double pixelSize, bool bold, bool italic,
                         bool underline) = 0;
    virtual FontMetrics fontMetrics() const = 0;
    // Advance width of a UTF-8 string in logical pixels (fractional).
    virtual double stringWidth(std::string_view utf8) const = 0;
    // Where each code point of a one-line string starts, shaped as drawn: element i
    // is the advance of the first i code points, the last one the whole width.
    virtual std::vector<double> codePointOffsets(std::string_view utf8) const = 0;
    // One line whose baseline is at y.
    virtual void drawString(std::string_view utf8, double x, double baselineY) = 0;
    // Wrapped at word ends within `width` pixels, the first line's top at y.
    virtual void drawStringWrapped(std::string_view utf8, int x, int y, int width) = 0;
    // Height the wrapped string takes.
    virtual int wrappedHeight(std::string_view utf8, int width) const = 0;

    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void drawRect(int x, int y, int w, int h) = 0;
    virtual void fillRect(int x, int y, int w, int h) = 0;
    // corner is the width and height of the oval that rounds each corner.
    virtual void drawRoundRect(int x, int y, int w, int h, int corner) = 0;
    virtual void fillRoundRect(int x, int y, int w, int h, int corner) = 0;
    virtual void drawOval(int x, int y, int w, int h) = 0;
    virtual void fillOval(int x, int y, int w, int h) = 0;
    // xy holds x0, y0, x1, y1 … in logical pixels. The outline is closed; the fill
    // follows the even-odd rule.
    virtual void drawPolygon(const std::vector<int>& xy) = 0;
    virtual void fillPolygon(const std::vector<int>& xy) = 0;
    // The source part (sx, sy, sw, sh) of the picture into the logical rectangle,
    // scaled; the picture's mask makes it transparent where the mask is below 255.
    virtual void drawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy,
                             int sw, int sh) = 0;
    void drawPicture(const Picture& picture, int x, int y);

    // Device pixels (not scaled); outside the picture reading gives 0 and writing does nothing.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t rgb);
    // The whole picture (or mask), whatever the clipping.
    void clear(std::uint32_t rgb);
    // Clipping in logical pixels. Clips nest: each is kept within the one in force, and
    // removeClip gives that one back. An empty rectangle removes every clip.
    virtual void setClip(int x, int y, int w, int h) = 0;
    virtual void removeClip() = 0;
    // The clip in force, none without one.
    virtual std::optional<SurfaceRect> clipBounds() const = 0;

  protected:
    // A scale of 0 or below is taken as 1.
    Surface(Picture& picture, double scale, bool mask);

    Picture& picture_;
    const double scale_;
    const bool mask_;

  private:
    bool inside(int x, int y) const;
};

}  // namespace qib
