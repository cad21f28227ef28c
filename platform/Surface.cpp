#include "platform/Surface.h"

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

namespace qib {
namespace {

// Fonts are sized in points on a 72-dpi device, so that a point is a logical pixel
// and fractional pixel sizes survive.
constexpr int kDotsPerMeterAt72Dpi = 2835;

QString qstr(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QImage imageOver(Picture& picture, bool mask) {
    if (picture.isNull()) return {};
    QImage image = mask ? QImage(picture.maskData(), picture.width(), picture.height(),
                                 picture.width(), QImage::Format_Grayscale8)
                        : QImage(reinterpret_cast<uchar*>(picture.argbData()), picture.width(),
                                 picture.height(), picture.width() * 4, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
    image.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
    return image;
}

// A picture as the framework draws it. On exact surfaces the mask is cut at half
// opacity, so that a masked picture adds no colour of its own making.
QImage imageOf(const Picture& picture, bool exact) {
    if (!picture.hasMask())
        return QImage(reinterpret_cast<const uchar*>(picture.argb().data()), picture.width(),
                      picture.height(), picture.width() * 4, QImage::Format_RGB32);
    QImage image(picture.width(), picture.height(), QImage::Format_ARGB32);
    auto* rows = reinterpret_cast<std::uint32_t*>(image.bits());
    const auto wordsPerRow = static_cast<std::size_t>(image.bytesPerLine()) / 4;
    pixels::toArgbRows(picture, rows, wordsPerRow);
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
    if (b.x() < a.x()) std::swap(a, b);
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
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) polygon << QPointF(xy[i], xy[i + 1]);
    return polygon;
}

enum class Outline { Rect, RoundRect, Oval };

}  // namespace

struct Surface::Impl {
    Picture& picture;
    double scale;
    bool mask;
    QImage image;
    QPainter painter;
    bool exact = false;
    std::uint32_t color = 0;
    bool colorApplied = false;  // the painter's pen and brush are `color`
    int penWidth = 1;
    int penHeight = 1;
    QFont font;                 // the application's, once there is an application object
    std::vector<QRectF> clips;  // nested clips, each already within the one before

    Impl(Picture& p, double s, bool m) : picture(p), scale(s > 0 ? s : 1.0), mask(m) {
        if (mask && !picture.isNull()) picture.addMask();
        image = imageOver(picture, mask);
        if (image.isNull()) return;
        painter.begin(&image);
        painter.scale(scale, scale);
        applyMode();
        applyColor();
    }

    bool active() const { return painter.isActive(); }

    // The level drawn in the mask is the colour's red channel.
    QColor qcolor() const {
        int r = static_cast<int>((color >> 16) & 0xFFu);
        if (mask) return QColor(r, r, r);
        return QColor(r, static_cast<int>((color >> 8) & 0xFFu), static_cast<int>(color & 0xFFu));
    }

    void applyColor() {
        painter.setPen(QPen(qcolor()));
        painter.setBrush(qcolor());
        colorApplied = true;
    }

    void applyMode() {
        font.setStyleStrategy(exact ? QFont::NoAntialias : QFont::PreferDefault);
        if (!active()) return;
        painter.setRenderHint(QPainter::Antialiasing, !exact);
        painter.setRenderHint(QPainter::TextAntialiasing, !exact);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !exact);
        painter.setCompositionMode(exact ? QPainter::CompositionMode_Source
                                         : QPainter::CompositionMode_SourceOver);
        painter.setFont(font);
    }

    QFontMetricsF metrics() const { return QFontMetricsF(font, &image); }

    bool hasPen() const { return penWidth > 0 && penHeight > 0; }

    void fill(const QPainterPath& path) {
        if (active()) painter.fillPath(path, qcolor());
    }

    void fillPolygon(const QPolygonF& polygon, Qt::FillRule rule = Qt::OddEvenFill) {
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
        QRectF inner = outer.adjusted(penWidth, penHeight, -penWidth, -penHeight);
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        addShape(path, outer, kind, corner);
        if (inner.width() > 0 && inner.height() > 0)
            addShape(path, inner, kind, std::max(0.0, corner - 2.0 * penWidth));
        fill(path);
    }

    void line(QPointF a, QPointF b) {
        if (hasPen()) fillPolygon(penSweep(a, b, penWidth, penHeight), Qt::WindingFill);
    }

    std::uint32_t* argbAt(int x, int y) {
        return picture.argbData() + static_cast<std::size_t>(y) * picture.width() + x;
    }
    std::uint8_t* maskAt(int x, int y) {
        return picture.maskData() + static_cast<std::size_t>(y) * picture.width() + x;
    }
    bool inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < picture.width() && y < picture.height();
    }
};

Surface::Surface(Picture& picture, double scale, bool mask)
    : impl_(std::make_unique<Impl>(picture, scale, mask)) {}

Surface::~Surface() = default;

int Surface::width() const {
    return static_cast<int>(std::floor(impl_->picture.width() / impl_->scale));
}

int Surface::height() const {
    return static_cast<int>(std::floor(impl_->picture.height() / impl_->scale));
}

double Surface::scale() const {
    return impl_->scale;
}

void Surface::setExact(bool exact) {
    impl_->exact = exact;
    impl_->applyMode();
}

bool Surface::isExact() const {
    return impl_->exact;
}

void Surface::setColor(std::uint32_t rgb) {
    rgb &= 0xFFFFFFu;
    // Drawing code borrows and restores colours around every shape: only a real
    // change reaches the painter.
    if (rgb == impl_->color && impl_->colorApplied) return;
    impl_->color = rgb;
    if (impl_->active()) impl_->applyColor();
}

std::uint32_t Surface::color() const {
    return impl_->color;
}

void Surface::setPen(int width, int height) {
    impl_->penWidth = std::max(0, width);
    impl_->penHeight = std::max(0, height);
}

int Surface::penWidth() const {
    return impl_->penWidth;
}

void Surface::setFont(std::string_view family, double pixelSize, bool bold, bool italic,
                      bool underline) {
    QFont& f = impl_->font;
    const QString wanted = family == "System"
                               ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                               : qstr(family);
    const bool same = f.family() == wanted && f.pointSizeF() == pixelSize && f.bold() == bold &&
                      f.italic() == italic && f.underline() == underline;
    if (same) return;
    f.setFamily(wanted);
    if (pixelSize > 0) f.setPointSizeF(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    impl_->applyMode();
}

FontMetrics Surface::fontMetrics() const {
    QFontMetricsF m = impl_->metrics();
    return {m.ascent(), m.descent(), m.lineSpacing()};
}

double Surface::stringWidth(std::string_view utf8) const {
    return impl_->metrics().horizontalAdvance(qstr(utf8));
}

namespace {

// Finding the x of one position walks the line from its start, so long strings are
// measured in pieces that end after a space (or, without one, at a hard limit).
constexpr qsizetype kPieceAfter = 64;
constexpr qsizetype kPieceAtMost = 256;

qsizetype pieceEnd(const QString& s, qsizetype from) {
    const qsizetype hard = std::min(s.size(), from + kPieceAtMost);
    for (qsizetype i = from + kPieceAfter; i < hard; ++i)
        if (s[i - 1] == u' ') return i;
    if (hard < s.size() && s[hard].isLowSurrogate()) return hard + 1;
    return hard;
}

}  // namespace

// Text below the combining marks, all of it in the font itself, needs no shaping: its
// offsets are the sums of the font's kerned advances.
bool Surface::simpleOffsets(const QString& s, std::vector<double>& offsets) const {
    if (std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() >= 0x300; })) return false;
    const QRawFont raw = QRawFont::fromFont(QFont(impl_->font, &impl_->image));
    const QList<quint32> glyphs = raw.glyphIndexesForString(s);
    if (glyphs.size() != s.size() || glyphs.contains(0)) return false;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances);
    double x = 0;
    for (const QPointF& a : advances) {
        offsets.push_back(x);
        x += a.x();
    }
    offsets.push_back(x);
    return true;
}

std::vector<double> Surface::codePointOffsets(std::string_view utf8) const {
    const QString s = qstr(utf8);
    std::vector<double> offsets;
    if (simpleOffsets(s, offsets)) return offsets;
    offsets.reserve(static_cast<std::size_t>(s.size()) + 1);
    double base = 0;
    for (qsizetype from = 0, to = 0; from < s.size(); from = to) {
        to = pieceEnd(s, from);
        QTextLayout layout(s.sliced(from, to - from), impl_->font, &impl_->image);
        // Keeps the shaped line for all the positions asked.
        layout.setCacheEnabled(true);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        for (qsizetype i = from; i < to; ++i) {
            if (s[i].isLowSurrogate() && i > 0 && s[i - 1].isHighSurrogate()) continue;
            offsets.push_back(base + line.cursorToX(static_cast<int>(i - from)));
        }
        base += line.cursorToX(static_cast<int>(to - from));
    }
    offsets.push_back(base);
    return offsets;
}

void Surface::drawString(std::string_view utf8, double x, double baselineY) {
    if (impl_->active()) impl_->painter.drawText(QPointF(x, baselineY), qstr(utf8));
}

namespace {
constexpr int kWrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr double kUnbounded = 1e6;
}  // namespace

void Surface::drawStringWrapped(std::string_view utf8, int x, int y, int width) {
    if (impl_->active())
        impl_->painter.drawText(QRectF(x, y, width, kUnbounded), kWrapFlags, qstr(utf8));
}

int Surface::wrappedHeight(std::string_view utf8, int width) const {
    QRectF r =
        impl_->metrics().boundingRect(QRectF(0, 0, width, kUnbounded), kWrapFlags, qstr(utf8));
    return static_cast<int>(std::ceil(r.height()));
}

void Surface::drawLine(int x1, int y1, int x2, int y2) {
    impl_->line(QPointF(x1, y1), QPointF(x2, y2));
}

void Surface::drawRect(int x, int y, int w, int h) {
    impl_->frameShape(x, y, w, h, Outline::Rect);
}

void Surface::fillRect(int x, int y, int w, int h) {
    impl_->fillShape(x, y, w, h, Outline::Rect);
}

void Surface::drawRoundRect(int x, int y, int w, int h, int corner) {
    impl_->frameShape(x, y, w, h, Outline::RoundRect, corner);
}

void Surface::fillRoundRect(int x, int y, int w, int h, int corner) {
    impl_->fillShape(x, y, w, h, Outline::RoundRect, corner);
}

void Surface::drawOval(int x, int y, int w, int h) {
    impl_->frameShape(x, y, w, h, Outline::Oval);
}

void Surface::fillOval(int x, int y, int w, int h) {
    impl_->fillShape(x, y, w, h, Outline::Oval);
}

void Surface::drawPolygon(const std::vector<int>& xy) {
    QPolygonF polygon = polygonOf(xy);
    for (qsizetype i = 0; i < polygon.size(); ++i)
        impl_->line(polygon[i], polygon[(i + 1) % polygon.size()]);
}

void Surface::fillPolygon(const std::vector<int>& xy) {
    impl_->fillPolygon(polygonOf(xy));
}

void Surface::drawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy,
                          int sw, int sh) {
    if (!impl_->active() || picture.isNull() || w <= 0 || h <= 0) return;
    QPainter& p = impl_->painter;
    // A mask must blend, or its transparent pixels would be copied as they are.
    if (picture.hasMask()) p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(QRectF(x, y, w, h), imageOf(picture, impl_->exact), QRectF(sx, sy, sw, sh));
    impl_->applyMode();
}

void Surface::drawPicture(const Picture& picture, int x, int y) {
    drawPicture(picture, x, y, picture.width(), picture.height(), 0, 0, picture.width(),
                picture.height());
}

std::uint32_t Surface::pixel(int x, int y) const {
    if (!impl_->inside(x, y)) return 0;
    if (impl_->mask) return *impl_->maskAt(x, y) * 0x010101u;
    return *impl_->argbAt(x, y) & 0xFFFFFFu;
}

void Surface::setPixel(int x, int y, std::uint32_t rgb) {
    if (!impl_->inside(x, y)) return;
    if (impl_->mask)
        *impl_->maskAt(x, y) = static_cast<std::uint8_t>(rgb >> 16);
    else
        *impl_->argbAt(x, y) = 0xFF000000u | rgb;
}

void Surface::clear(std::uint32_t rgb) {
    Picture& p = impl_->picture;
    if (p.isNull()) return;
    const std::size_t n =
        static_cast<std::size_t>(p.width()) * static_cast<std::size_t>(p.height());
    if (impl_->mask)
        std::fill_n(p.maskData(), n, static_cast<std::uint8_t>(rgb >> 16));
    else
        std::fill_n(p.argbData(), n, 0xFF000000u | rgb);
}

void Surface::setClip(int x, int y, int w, int h) {
    auto& clips = impl_->clips;
    if (w <= 0 || h <= 0) {
        clips.clear();
        if (impl_->active()) impl_->painter.setClipping(false);
        return;
    }
    QRectF r(x, y, w, h);
    if (!clips.empty()) r = r.intersected(clips.back());
    clips.push_back(r);
    if (impl_->active()) impl_->painter.setClipRect(r);
}

// Back to the clip that was in force before the last setClip, so that a part drawn
// inside a clipped area cannot draw outside it once it lifts its own clip.
void Surface::removeClip() {
    auto& clips = impl_->clips;
    if (!clips.empty()) clips.pop_back();
    if (!impl_->active()) return;
    if (clips.empty())
        impl_->painter.setClipping(false);
    else
        impl_->painter.setClipRect(clips.back());
}

}  // namespace qib
