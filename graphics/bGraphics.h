#pragma once
// The drawing facade. Callers draw in world units; the facade maps them to device
// pixels through its context, applies the kept paint style, keeps thin lines
// readable at small zooms and cuts drawing to the printable band when printing.
//
// A facade that holds a finder registry is a finder: it hands out identity colours
// to clickable objects and draws everything in the colour of the object being
// drawn, exactly (no antialiasing, blending or lightening), so that every
// non-white pixel of its surface names a registered object.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Markers.h"
#include "graphics/CLKIDactivable.h"
#include "graphics/Color.h"
#include "graphics/bBitmap.h"
#include "graphics/bGContext.h"
#include "graphics/bRect.h"
#include "graphics/bShape.h"
#include "graphics/paintStyle.h"
#include "platform/Picture.h"
#include "platform/Surface.h"

namespace qib {

// Anything that names a font the way text styles do.
template <class T>
concept textLook = requires(const T& s) {
    { s.tFont } -> std::convertible_to<std::string>;
    { s.tSize } -> std::convertible_to<double>;
    { s.tBold } -> std::convertible_to<bool>;
    { s.tItalic } -> std::convertible_to<bool>;
    { s.tUnderline } -> std::convertible_to<bool>;
};

class bGraphics {
  public:
    // Weak references: a registered object that is gone is never found again.
    using Registry = std::unordered_map<std::uint32_t, std::weak_ptr<CLKIDactivable>>;
    // The picture of an inline icon character (codes below 32) for a text of that
    // ascent in device pixels, or null when the code has none. The picture's height
    // is the line height it was drawn for: on screen it is centred on the ascent,
    // and when printing (or with forceScaleLowAscii) it is scaled to the ascent.
    using InlineIconProvider = std::function<const Picture*(int code, double ascent)>;
    // drawString's width for a string drawn on one line, not wrapped.
    static constexpr double kOneLine = markers::kNone;

    std::shared_ptr<Surface> g;
    std::shared_ptr<bGContext> c;
    double penWidth = 1;
    double penHeight = 1;
    double privTextSize = 12;
    std::vector<std::int32_t> pix{0};
    double lastStamp = 0;
    std::int32_t trickWidth = 0;
    std::int32_t trickHeight = 0;
    bool forPrinting = false;
    // Exported pictures and printed pages show the content without selection halos.
    bool withSelectionMarks = true;
    std::int32_t printCurpage = 1;
    std::int32_t printTotpages = 1;
    double printWorldWidth = 0;
    double printWorldHeight = 0;
    double printWorldHeaderHeight = 0;
    double printWorldFooterHeight = 0;
    double printWorldContentHeight = 0;
    Color backColor{255, 255, 255};
    double stringWidthPlain = 0;
    double stringWidthZed = 0;
    bool aPrintPageNeedsFlushing = false;
    std::shared_ptr<Registry> idALL;
    std::optional<paintStyle> keptPaint;
    double privTextAscent = 0;
    double privTextHeight = 0;
    bool useLessColor = false;
    bool forceScaleLowAscii = false;
    // Starts the next printer page when a closed one must be flushed; the printing
    // subsystem installs it. Without it a pending page is only marked done.
    std::function<void()> startPrinterPage;

    bGraphics() { init(); }
    explicit bGraphics(std::shared_ptr<Surface> surface, std::shared_ptr<bGContext> ctx = nullptr);
    // On the other facade's surface.
    bGraphics(const bGraphics& other, std::shared_ptr<bGContext> ctx);
    bGraphics(const bGraphics&) = default;
    bGraphics& operator=(const bGraphics&) = default;
    // Pen 1, text size 12, page 1 of 1, white background.
    void init();

    // A surface on the picture (or on its mask) that keeps the picture alive.
    static std::shared_ptr<Surface> surfaceOn(std::shared_ptr<Picture> picture, bool mask = false);

    // Rebinding. A master's finder registry is adopted (created when it has
    // none), which makes this facade a finder sharing it.
    void use(std::shared_ptr<Picture> picture, std::shared_ptr<bGContext> ctx,
             bGraphics* master = nullptr);
    void use(std::shared_ptr<Surface> surface, std::shared_ptr<bGContext> ctx,
             bGraphics* master = nullptr);
    void use(const bGraphics& other, std::shared_ptr<bGContext> ctx);
    void useGraphics(std::shared_ptr<Surface> surface, bGraphics* master);
    void useContext(std::shared_ptr<bGContext> ctx) { c = std::move(ctx); }
    // Unbound and without a registry: every drawing call does nothing.
    void useNil();

    const bGContext& Context() const;
    double z() const;
    std::int32_t sx() const { return Context().sx; }
    std::int32_t sy() const { return Context().sy; }
    Surface* graphics() const { return g.get(); }
    std::int32_t width() const;
    std::int32_t height() const;
    bool isFinder() const { return idALL != nullptr; }
    // World positions and lengths in whole device pixels.
    std::int32_t pixX(double x) const { return roundPixel(devX(x)); }
    std::int32_t pixY(double y) const { return roundPixel(devY(y)); }
    std::int32_t pixLength(double w) const { return roundPixel(w * z()); }
    // Rounded to the nearest whole pixel, saturated, NaN as 0.
    static std::int32_t roundPixel(double v);

    // Rectangles, rounded rectangles (corner round x z) and ovals.
    void drawRect(double x, double y, double w, double h, double round = 0, bool oval = false);
    void fillRect(double x, double y, double w, double h, double round = 0, bool oval = false);
    void drawRect(const bRect& r, double round = 0, bool oval = false);
    void fillRect(const bRect& r, double round = 0, bool oval = false);
    void drawOval(double x, double y, double w, double h) { drawRect(x, y, w, h, 0, true); }
    void fillOval(double x, double y, double w, double h) { fillRect(x, y, w, h, 0, true); }
    // world: converted and styled; otherwise device pixels with the surface's own
    // pen and colour. Pens wider than a pixel are centred on the line.
    void drawLine(double x1, double y1, double x2, double y2, bool world = true);
    // A device-pixel line in a colour and pen of its own, centred like drawLine.
    void drawLineDevice(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                        Color colour, std::int32_t pen);

    // Polygons: flat coordinate lists whose element 0 is a placeholder. A stamp
    // other than 0 lets an unchanged polygon reuse its last conversion.
    void drawPolygon(const std::vector<double>& pts, double stamp = 0);
    void fillPolygon(const std::vector<double>& pts, double stamp = 0);
    void precalcPolygon(const std::vector<double>& pts, double stamp, bool transform = true);
    void drawPolygonDirect(const std::vector<std::int32_t>& devicePix, bool styled);
    void fillPolygonDirect(const std::vector<std::int32_t>& devicePix);
    void drawShape(const bShape& shape);
    void fillShape(const bShape& shape);
    // Fills and outlines with the paint style, and paints the same device polygon
    // into the finder in its current colour with an unstyled pen of finderPen pixels.
    void paintShape(const bShape& shape, bGraphics* finder, double finderPen,
                    bool noOutline = false);
    void paintPolygon(const std::vector<double>& pts, bGraphics* finder, double finderPen);

    // Pictures in world units (at their own size x z, or scaled into a rectangle).
    void drawPicture(const Picture* pic, double x, double y);
    void drawPicture(const Picture* pic, double x, double y, double w, double h);
    void drawPicture(const Picture* pic, double x, double y, double w, double h, std::int32_t srcX,
                     std::int32_t srcY, std::int32_t srcW, std::int32_t srcH);
    // A picture's rendering at twice its size, or null. Views made at device-pixel ratio 2
    // or more draw it in the picture's place, at the picture's size; the picture library
    // provides them.
    using SharperPictureProvider = std::function<const Picture*(const Picture& pic)>;
    static void setSharperPictureProvider(SharperPictureProvider provider);
    // A picture already rendered at the current zoom: placed, not scaled.
    void drawCache(const Picture* pic, double x, double y);
    // The source part of the picture into a device rectangle, scaled.
    void drawPictureDevice(const Picture& pic, std::int32_t x, std::int32_t y, std::int32_t w,
                           std::int32_t h, std::int32_t srcX, std::int32_t srcY, std::int32_t srcW,
                           std::int32_t srcH);
    // Bitmaps at device coordinates; SXSY adds the context's offsets.
    void drawBitmap(const bBitmap* bmp, std::int32_t x, std::int32_t y);
    void drawBitmap(const bBitmap* bmp, std::int32_t x, std::int32_t y, std::int32_t w,
                    std::int32_t h);
    void drawBitmapSXSY(const bBitmap* bmp, std::int32_t x, std::int32_t y);
    // Left half, the middle column stretched, right half: w device pixels wide.
    void drawBitmapStretchedW(const bBitmap* bmp, std::int32_t x, std::int32_t y, std::int32_t w);

    // Marker squares of max(5, z) pixels around the point.
    void drawPoint(double x, double y, Color colour);
    void fillPoint(double x, double y, Color colour);
    // Pixels where pixX and pixY place them (on a view made at device-pixel ratio 2,
    // each is 2 x 2 device pixels); only 1 <= x < width and 1 <= y < height are valid:
    // outside, writing does nothing and reading gives black.
    void setPixel(std::int32_t x, std::int32_t y, Color colour);
    Color pixel(std::int32_t x, std::int32_t y) const;

    // Selection halos and handles, in device pens.
    void drawHalo(double x, double y, double w, double h, Color c1, Color c2);
    void drawHaloLine(double x1, double y1, double x2, double y2, Color c1, Color c2);
    void drawHaloPolygon(const std::vector<double>& pts, Color c1, Color c2);
    // A round handle of d pixels; the finder gets its inner disc. Drawn on the
    // finder only when this facade is the finder itself.
    void drawCircleHalo(double x, double y, double d, Color c1, Color c2, bGraphics* finder);
    void drawTarget(double x, double y, Color colour, bool world = true);
    // Cut vertically to -50 .. height + 50 pixels.
    void fillEditor(double x, double y, double w, double h, Color colour);
    // Empties the registry, forgets the paint style and paints the surface white.
    void clearAll();
    // Paints the device rectangle white, keeping the registry: the start of a redraw of
    // that part only.
    void clearArea(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    // Whether any of the rectangle would show: within the surface, the printable band
    // and the clip in force.
    bool inView(double x, double y, double w, double h) const;
    bool inView(const bRect& r) const { return inView(r.x(), r.y(), r.w(), r.h()); }

    // Setting the colour or the pen forgets the paint style.
    void setForeColor(Color colour);
    Color foreColor() const;
    void setPen(double size);
    void paintSettings(const paintStyle& style) { keptPaint = style; }
    // Pen size for a world line width w already zoomed: 0 (not drawn) below 0.1,
    // 1 pixel in a colour lightened in proportion below 1, else round(w).
    struct TinyPen {
        std::int32_t width = 0;
        Color colour;
    };
    static TinyPen adjustTinyPen(double w, Color colour);

    // Finder registry. setFindColor draws what follows in the object's identity
    // colour (white and unrecorded for none); findColor answers the live object
    // registered under the colour, or null.
    void setFindColor(const std::shared_ptr<CLKIDactivable>& object);
    std::shared_ptr<CLKIDactivable> findColor(Color colour) const;
    void initIDALL();

    // Printing pages.
    void openPage();
    void closePage() { aPrintPageNeedsFlushing = true; }
    void nextPage();
    void incrementPage(bool skip);

    // Text.
    void setTextFont(std::string_view font);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    void setTextSize(double size);
    void textSettings(double size, bool bold, bool italic, bool underline);
    void textSettings(std::string_view font, double size, bool bold, bool italic, bool underline);
    template <textLook Style>
    void textSettings(const Style& s) {
        textSettings(s.tFont, s.tSize, s.tBold, s.tItalic, s.tUnderline);
    }
    const std::string& textFont() const { return fontName_; }
    double textAscent() const { return privTextAscent; }
    double textHeight() const { return privTextHeight; }
    // Width in world units; the zoomed width is remembered too.
    double stringWidth(std::string_view s);
    double lastStringWidth(bool zoomed) const { return zoomed ? stringWidthZed : stringWidthPlain; }
    // Where each code point of the one-line string starts, in world units, inline icons
    // included: element i is the width of the first i code points, the last one the
    // whole width. Measuring once and summing keeps substrings from being measured again.
    std::vector<double> codePointOffsets(std::string_view s);
    // Height of the string wrapped at width (world units).
    double stringHeight(std::string_view s, double width);
    // y is the baseline. With width kOneLine the string is drawn on one line,
    // inline icons included; otherwise wrapped at width (icons left out).
    void drawString(std::string_view s, double x, double y, double width = kOneLine);
    // One line at device coordinates, with the font already set for the device.
    void bDrawString(std::string_view s, double deviceX, double deviceBaseline);
    // The longest prefix narrower than maxWidth device pixels (s when it fits).
    std::string cropString(std::string_view s, double maxWidth);
    // The first line of the box (x, y, w, h), cut to its width; skipped when the
    // box is out of view.
    void drawStringCropped(std::string_view s, double x, double y, double w, double h);
    void setInlineIconProvider(InlineIconProvider provider) { iconProvider_ = std::move(provider); }
    // The provider of every facade that has none of its own; installed at start-up.
    static void setDefaultInlineIconProvider(InlineIconProvider provider);

  private:
    struct DeviceRect {
        std::int32_t x = 0, y = 0, w = 0, h = 0;
    };
    struct Pen {
        std::int32_t w = 0, h = 0;
        std::uint32_t rgb = 0;
    };
    struct Band {
        double top = 0, bottom = 0;
    };
    // Puts the surface's colour and pen back when an operation that borrowed them ends.
    class Borrow {
      public:
        explicit Borrow(Surface& s) : s_(s), rgb_(s.color()), pen_(s.penWidth()) {}
        ~Borrow() {
            s_.setColor(rgb_);
            s_.setPen(pen_, pen_);
        }
        Borrow(const Borrow&) = delete;
        Borrow& operator=(const Borrow&) = delete;

      private:
        Surface& s_;
        std::uint32_t rgb_;
        int pen_;
    };

    void bind(std::shared_ptr<Surface> surface, bGraphics* master);
    double devX(double x) const;
    double devY(double y) const;
    DeviceRect deviceRect(double x, double y, double w, double h) const;
    Band band() const;
    std::optional<DeviceRect> cutToBand(DeviceRect r) const;
    std::uint32_t ink(Color wanted) const;
    std::optional<Pen> outlinePen() const;
    std::optional<std::uint32_t> fillInk() const;
    void shapeCall(const DeviceRect& r, std::int32_t corner, bool oval, bool fill);
    void strokeSegments(const std::vector<std::int32_t>& devicePix, std::int32_t pen);
    void blit(const Picture& pic, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        drawPictureDevice(pic, x, y, w, h, 0, 0, pic.width(), pic.height());
    }
    void marker(double x, double y, Color colour, bool fill);
    void haloSegments(const std::vector<std::int32_t>& devicePix, Color c1, Color c2);
    std::shared_ptr<Registry> ensureRegistry();

    std::int32_t deviceTextSize() const;
    bool applyDeviceFont();
    void applyTextSettings();
    double deviceWidth(std::string_view s);
    const Picture* inlineIcon(int code);
    // Device pixels per icon pixel: 1 on screen, ascent / height when scaled.
    double iconScale(const Picture& icon) const;
    // How far an inline icon moves the pen, 0 for a code without one.
    double iconAdvance(int code);
    std::uint32_t textInk() const;

    std::string fontName_ = "System";
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    InlineIconProvider iconProvider_;
    std::vector<int> flat_;  // pix without its placeholder, for the surface
    // The mapping pix was made with, so that a stamped polygon is reused only
    // while neither it nor the mapping changed.
    bGContext pixMapping_;
    bool pixTransformed_ = false;
};

}  // namespace qib
