/*
 * Implements the drawing surface on the framework's painter, painting straight into a picture's
 * own memory: the image from imageOver wraps the ARGB words, or in mask mode the mask bytes as
 * 8-bit grey, without copying. Every shape becomes a filled path in the current colour rather than
 * a stroke: outlines are an even-odd ring between the rectangle and one inset by the pen, and
 * lines are the area a rectangular pen sweeps. Exact mode turns antialiasing off and makes drawn
 * pixels replace what is there. Clips form a stack of nested rectangles.
 */
#include "platform/QtDrawing.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/PixelRows.h"
#include "platform/Surface.h"

namespace qib {
namespace {

// Fonts are sized in points on a 72-dpi device, so that a point is a logical pixel
// and fractional pixel sizes survive.
constexpr int kDotsPerMeterAt72Dpi = 2835;

QString qstr(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A null picture gives a null image, on which the painter never starts. The mask is wrapped with a
// stride of one byte per pixel, the pixels with four.
QImage imageOver(Picture& picture, bool mask) {
    if (picture.isNull()) return {};
    QImage image = mask ? QImage(picture.maskData(), picture.width(), picture.height(),
                                 picture.width(), QImage::Format_Grayscale8)
                        : QImage(reinterpret_cast<uchar*>(picture.argbData()), picture.width(),
                                 picture.height(), picture.width() * 4, QImage::Format_RGB32);
    // 72 dpi is 72 / 0.0254 ≈ 2834.6 dots per meter, rounded to 2835, so fonts measured against
    // this image treat a point as one pixel.
    image.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    image.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
    return image;
}

// A picture as the framework draws it. On exact surfaces the mask is cut at half
// opacity, so that a masked picture adds no colour of its own making.
QImage imageOf(const Picture& picture, bool exact) {
    // Without a mask the picture's words are wrapped read-only, without a copy.
    if (!picture.hasMask())
        return QImage(reinterpret_cast<const uchar*>(picture.argb().data()), picture.width(),
                      picture.height(), picture.width() * 4, QImage::Format_RGB32);
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    auto* rows = reinterpret_cast<std::uint32_t*>(image.bits());
    const auto wordsPerRow = static_cast<std::size_t>(image.bytesPerLine()) / 4;
    pixels::toArgbRows(picture, rows, wordsPerRow);
    // Example: a mask byte of 200 becomes alpha 0xC8, at least 0x80, so the pixel turns fully
    // opaque; 100 gives 0x64 and the pixel becomes fully transparent zero.
    if (exact) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = rows + static_cast<std::size_t>(y) * wordsPerRow;
            for (int x = 0; x < image.width(); ++x)
                row[x] = row[x] >= 0x80000000u ? row[x] | 0xFF000000u : 0;
        }
    }
    return image;
}

// The area a rectangular pen of pw × ph covers when its top-left corner moves along
// the segment: the pen hangs below and to the right of the line.
QPolygonF penSweep(QPointF a, QPointF b, double pw, double ph) {
    // Ordering by x leaves two cases: b level with or below a, or b above it, with y growing
    // downwards.
    if (b.x() < a.x()) std::swap(a, b);
    // Example: (0,0) to (10,0) with a 1 × 1 pen gives (0,0), (1,0), (11,0), (11,1), (10,1), (0,1),
    // a rectangle 11 wide that covers both end pixels.
    if (b.y() >= a.y())
        return QPolygonF({a,
                          {a.x() + pw, a.y()},
                          {b.x() + pw, b.y()},
                          {b.x() + pw, b.y() + ph},
                          {b.x(), b.y() + ph},
                          {a.x(), a.y() + ph}});
    return QPolygonF({a,
                      b,
                      {b.x() + pw, b.y()},
                      {b.x() + pw, b.y() + ph},
                      {a.x() + pw, a.y() + ph},
                      {a.x(), a.y() + ph}});
}

QPolygonF polygonOf(const std::vector<int>& xy) {
    QPolygonF polygon;
    // A trailing unpaired coordinate is ignored.
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) polygon << QPointF(xy[i], xy[i + 1]);
    return polygon;
}

enum class Outline { Rect, RoundRect, Oval };

// Draws with the framework's painter straight into the picture's memory.
class QtSurface final : public Surface {
  public:
    // The scale goes on the painter, so every coordinate below is logical; with a null picture the
    // painter stays inactive and each drawing call ends at an active() check that does nothing.
    QtSurface(Picture& p, double s, bool m) : Surface(p, s, m) {
        image = imageOver(picture_, mask_);
        if (image.isNull()) return;
        painter.begin(&image);
        painter.scale(scale_, scale_);
        applyMode();
        applyColor();
    }

    void setExact(bool exact) override;
    bool isExact() const override { return exact_; }
    void setColor(std::uint32_t rgb) override;
    std::uint32_t color() const override { return color_; }
    void setPen(int width, int height) override;
    int penWidth() const override { return penWidth_; }
    void setFont(std::string_view family, double pixelSize, bool bold, bool italic,
                 bool underline) override;
    FontMetrics fontMetrics() const override;
    double stringWidth(std::string_view utf8) const override;
    std::vector<double> codePointOffsets(std::string_view utf8) const override;
    void drawString(std::string_view utf8, double x, double baselineY) override;
    void drawStringWrapped(std::string_view utf8, int x, int y, int width) override;
    int wrappedHeight(std::string_view utf8, int width) const override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRect(int x, int y, int w, int h) override;
    void fillRect(int x, int y, int w, int h) override;
    void drawRoundRect(int x, int y, int w, int h, int corner) override;
    void fillRoundRect(int x, int y, int w, int h, int corner) override;
    void drawOval(int x, int y, int w, int h) override;
    void fillOval(int x, int y, int w, int h) override;
    void drawPolygon(const std::vector<int>& xy) override;
    void fillPolygon(const std::vector<int>& xy) override;
    void drawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy, int sw,
                     int sh) override;
    using Surface::drawPicture;
    void setClip(int x, int y, int w, int h) override;
    void removeClip() override;
    std::optional<SurfaceRect> clipBounds() const override;

  private:
    QImage image;
    QPainter painter;
    bool exact_ = false;
    std::uint32_t color_ = 0;
    bool colorApplied = false;  // the painter's pen and brush are `color_`
    int penWidth_ = 1;
    int penHeight_ = 1;
    QFont font;                  // the application's, once there is an application object
    std::vector<QRectF> clips_;  // nested clips, each already within the one before

    bool active() const { return painter.isActive(); }

    // The level drawn in the mask is the colour's red channel.
    QColor qcolor() const {
        int r = static_cast<int>((color_ >> 16) & 0xFFu);
        // A mask holds one grey level, so green and blue never reach it.
        if (mask_) return QColor(r, r, r);
        return QColor(r, static_cast<int>((color_ >> 8) & 0xFFu), static_cast<int>(color_ & 0xFFu));
    }

    void applyColor() {
        painter.setPen(QPen(qcolor()));
        painter.setBrush(qcolor());
        colorApplied = true;
    }

    void applyMode() {
        // The font strategy is set even without a painter, so metrics follow the mode.
        font.setStyleStrategy(exact_ ? QFont::NoAntialias : QFont::PreferDefault);
        if (!active()) return;
        painter.setRenderHint(QPainter::Antialiasing, !exact_);
        painter.setRenderHint(QPainter::TextAntialiasing, !exact_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !exact_);
        // Source composition makes each drawn pixel, alpha included, replace the one below instead
        // of blending with it.
        painter.setCompositionMode(exact_ ? QPainter::CompositionMode_Source
                                          : QPainter::CompositionMode_SourceOver);
        painter.setFont(font);
    }

    QFontMetricsF metrics() const { return QFontMetricsF(font, &image); }

    // A pen with zero width or height draws no lines or frames; fills do not use the pen.
    bool hasPen() const { return penWidth_ > 0 && penHeight_ > 0; }

    void fill(const QPainterPath& path) {
        if (active()) painter.fillPath(path, qcolor());
    }

    void fillPath(const QPolygonF& polygon, Qt::FillRule rule = Qt::OddEvenFill) {
        QPainterPath path;
        path.setFillRule(rule);
        path.addPolygon(polygon);
        fill(path);
    }

    void addShape(QPainterPath& path, const QRectF& r, Outline kind, double corner) const {
        switch (kind) {
            case Outline::Rect:
                path.addRect(r);
                break;
            case Outline::RoundRect:
                // corner is the corner's diameter; the radius is half of it.
                path.addRoundedRect(r, corner / 2, corner / 2);
                break;
            case Outline::Oval:
                path.addEllipse(r);
                break;
        }
    }

    void fillShape(int x, int y, int w, int h, Outline kind, double corner = 0) {
        if (w <= 0 || h <= 0) return;
        QPainterPath path;
        addShape(path, QRectF(x, y, w, h), kind, corner);
        fill(path);
    }

    // Outlines lie inside the shape's rectangle, the pen's width thick.
    void frameShape(int x, int y, int w, int h, Outline kind, double corner = 0) {
        if (!hasPen() || w <= 0 || h <= 0) return;
        QRectF outer(x, y, w, h);
        // Example: a 10 × 10 rectangle at 0,0 with a 1 × 1 pen has inner 1,1,8,8, and the even-odd
        // rule fills only the 1-pixel ring between them. When the inset leaves nothing, only the
        // outer shape is added and the whole shape is filled.
        QRectF inner = outer.adjusted(penWidth_, penHeight_, -penWidth_, -penHeight_);
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        addShape(path, outer, kind, corner);
        if (inner.width() > 0 && inner.height() > 0)
            addShape(path, inner, kind, std::max(0.0, corner - 2.0 * penWidth_));
        fill(path);
    }

    void line(QPointF a, QPointF b) {
        if (hasPen()) fillPath(penSweep(a, b, penWidth_, penHeight_), Qt::WindingFill);
    }

    bool simpleOffsets(const QString& s, std::vector<double>& offsets) const;
};

}  // namespace

void QtSurface::setExact(bool exact) {
    exact_ = exact;
    applyMode();
}

void QtSurface::setColor(std::uint32_t rgb) {
    // Only the low 24 bits count; the top byte of rgb is dropped.
    rgb &= 0xFFFFFFu;
    // Drawing code borrows and restores colours around every shape: only a real
    // change reaches the painter.
    if (rgb == color_ && colorApplied) return;
    color_ = rgb;
    if (active()) applyColor();
}

void QtSurface::setPen(int width, int height) {
    // Negative sizes clamp to 0, which turns the pen off.
    penWidth_ = std::max(0, width);
    penHeight_ = std::max(0, height);
}

void QtSurface::setFont(std::string_view family, double pixelSize, bool bold, bool italic,
                        bool underline) {
    QFont& f = font;
    // The name System stands for the platform's general font family.
    const QString wanted = family == "System"
                               ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                               : qstr(family);
    // Sizes are compared as point sizes, since on this 72-dpi image a point is a pixel; an
    // unchanged font returns without touching the painter.
    const bool same = f.family() == wanted && f.pointSizeF() == pixelSize && f.bold() == bold &&
                      f.italic() == italic && f.underline() == underline;
    if (same) return;
    f.setFamily(wanted);
    // A size of zero or less keeps the previous size.
    if (pixelSize > 0) f.setPointSizeF(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    applyMode();
}

FontMetrics QtSurface::fontMetrics() const {
    QFontMetricsF m = metrics();
    return {m.ascent(), m.descent(), m.lineSpacing()};
}

double QtSurface::stringWidth(std::string_view utf8) const {
    return metrics().horizontalAdvance(qstr(utf8));
}

namespace {

// Finding the x of one position walks the line from its start, so long strings are
// measured in pieces that end after a space (or, without one, at a hard limit).
constexpr qsizetype kPieceAfter = 64;
constexpr qsizetype kPieceAtMost = 256;

qsizetype pieceEnd(const QString& s, qsizetype from) {
    // Example: with no space, a piece from 0 ends at 256; a space at index 70 ends it at 71, just
    // after the space. Spaces before index 63 are not looked at.
    const qsizetype hard = std::min(s.size(), from + kPieceAtMost);
    for (qsizetype i = from + kPieceAfter; i < hard; ++i)
        if (s[i - 1] == u' ') return i;
    // A hard end that would split a surrogate pair is moved past its low half.
    if (hard < s.size() && s[hard].isLowSurrogate()) return hard + 1;
    return hard;
}

}  // namespace

// Text below the combining marks, all of it in the font itself, needs no shaping: its
// offsets are the sums of the font's kerned advances.
bool QtSurface::simpleOffsets(const QString& s, std::vector<double>& offsets) const {
    // Any code unit from 0x300 up, which takes in combining marks and every surrogate, sends the
    // text to the layout path.
    if (std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x300; })) return false;
    const QRawFont raw = QRawFont::fromFont(QFont(font, &image));
    const QList<quint32> glyphs = raw.glyphIndexesForString(s);
    // Glyph 0 or a count mismatch means the font lacks a character, which would need another font.
    if (glyphs.size() != s.size() || glyphs.contains(0)) return false;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    double x = 0;
    // One offset per character before adding its advance, then the total width, so n characters
    // give n + 1 offsets; advances 5 and 7 give 0, 5 and 12.
    for (const QPointF& a : advances) {
        offsets.push_back(x);
        x += a.x();
    }
    offsets.push_back(x);
    return true;
}

std::vector<double> QtSurface::codePointOffsets(std::string_view utf8) const {
    const QString s = qstr(utf8);
    std::vector<double> offsets;
    // simpleOffsets pushes only when it succeeds, so offsets is still empty here.
    if (simpleOffsets(s, offsets)) return offsets;
    offsets.reserve(static_cast<std::size_t>(s.size()) + 1);
    double base = 0;
    for (qsizetype from = 0, to = 0; from < s.size(); from = to) {
        to = pieceEnd(s, from);
        // Each piece is laid out alone as one unwrapped line; base is the total width of the
        // pieces before it.
        QTextLayout layout(s.sliced(from, to - from), font, &image);
        // Keeps the shaped line for all the positions asked.
        layout.setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        for (qsizetype i = from; i < to; ++i) {
            // The low half of a surrogate pair gets no offset, so there is one offset per code
            // point: a single emoji gives its start and the end, two offsets.
            if (s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate()) continue;
            offsets.push_back(base + line.cursorToX(static_cast<int>(i - from)));
        }
        // cursorToX at the piece's length is its full width, added to base.
        base += line.cursorToX(static_cast<int>(to - from));
    }
    offsets.push_back(base);
    return offsets;
}

void QtSurface::drawString(std::string_view utf8, double x, double baselineY) {
    if (active()) painter.drawText(QPointF(x, baselineY), qstr(utf8));
}

namespace {
constexpr int kWrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
// A height of a million logical pixels leaves wrapped text effectively unbounded below.
constexpr double kUnbounded = 1e6;
}  // namespace

void QtSurface::drawStringWrapped(std::string_view utf8, int x, int y, int width) {
    if (active()) painter.drawText(QRectF(x, y, width, kUnbounded), kWrapFlags, qstr(utf8));
}

int QtSurface::wrappedHeight(std::string_view utf8, int width) const {
    // Same flags and bounding height as drawStringWrapped, so the measured height matches what is
    // drawn; ceil rounds 31.2 up to 32.
    QRectF r = metrics().boundingRect(QRectF(0, 0, width, kUnbounded), kWrapFlags, qstr(utf8));
    return static_cast<int>(std::ceil(r.height()));
}

void QtSurface::drawLine(int x1, int y1, int x2, int y2) {
    line(QPointF(x1, y1), QPointF(x2, y2));
}

void QtSurface::drawRect(int x, int y, int w, int h) {
    frameShape(x, y, w, h, Outline::Rect);
}

void QtSurface::fillRect(int x, int y, int w, int h) {
    fillShape(x, y, w, h, Outline::Rect);
}

void QtSurface::drawRoundRect(int x, int y, int w, int h, int corner) {
    frameShape(x, y, w, h, Outline::RoundRect, corner);
}

void QtSurface::fillRoundRect(int x, int y, int w, int h, int corner) {
    fillShape(x, y, w, h, Outline::RoundRect, corner);
}

void QtSurface::drawOval(int x, int y, int w, int h) {
    frameShape(x, y, w, h, Outline::Oval);
}

void QtSurface::fillOval(int x, int y, int w, int h) {
    fillShape(x, y, w, h, Outline::Oval);
}

void QtSurface::drawPolygon(const std::vector<int>& xy) {
    QPolygonF polygon = polygonOf(xy);
    // The modulo adds the closing edge from the last point back to the first; an empty polygon
    // runs no iteration, and a single point draws one pen-sized block.
    for (qsizetype i = 0; i < polygon.size(); ++i)
        line(polygon[i], polygon[(i + 1) % polygon.size()]);
}

void QtSurface::fillPolygon(const std::vector<int>& xy) {
    // The default even-odd rule leaves areas the outline encloses twice as holes.
    fillPath(polygonOf(xy));
}

void QtSurface::drawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy,
                            int sw, int sh) {
    if (!active() || picture.isNull() || w <= 0 || h <= 0) return;
    QPainter& p = painter;
    // A mask must blend, or its transparent pixels would be copied as they are.
    if (picture.hasMask()) p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The source rectangle sw × sh is scaled to fill the destination w × h; in exact mode imageOf
    // has already cut the mask to fully opaque or fully clear.
    p.drawImage(QRectF(x, y, w, h), imageOf(picture, exact_), QRectF(sx, sy, sw, sh));
    // Restores the mode's composition after the temporary switch.
    applyMode();
}

void QtSurface::setClip(int x, int y, int w, int h) {
    auto& clips = clips_;
    // A width or height of zero or less drops every clip in the stack, not just the last.
    if (w <= 0 || h <= 0) {
        clips.clear();
        if (active()) painter.setClipping(false);
        return;
    }
    QRectF r(x, y, w, h);
    // Example: with (0,0,100,100) in force, setClip(50,50,100,100) pushes (50,50,50,50);
    // removeClip then brings back (0,0,100,100).
    if (!clips.empty()) r = r.intersected(clips.back());
    clips.push_back(r);
    if (active()) painter.setClipRect(r);
}

// Back to the clip that was in force before the last setClip, so that a part drawn
// inside a clipped area cannot draw outside it once it lifts its own clip.
void QtSurface::removeClip() {
    auto& clips = clips_;
    if (!clips.empty()) clips.pop_back();
    if (!active()) return;
    if (clips.empty())
        painter.setClipping(false);
    else
        painter.setClipRect(clips.back());
}

std::optional<SurfaceRect> QtSurface::clipBounds() const {
    if (clips_.empty()) return std::nullopt;
    // toAlignedRect gives the smallest integer rectangle that holds the clip, in the logical
    // coordinates it was set in.
    const QRect r = clips_.back().toAlignedRect();
    return SurfaceRect{r.x(), r.y(), r.width(), r.height()};
}

std::unique_ptr<Surface> makeQtSurface(Picture& picture, double scale, bool mask) {
    // A null picture still yields a surface, one that draws nothing.
    return std::make_unique<QtSurface>(picture, scale, mask);
}

}  // namespace qib
