/*
 * Renders SVG data into a picture: the framework's SVG renderer parses the bytes, the size is the
 * artwork's default size times the scale rounded up, and the artwork is painted antialiased onto a
 * transparent ARGB image whose alpha becomes the picture's mask.
 */
#include "platform/SvgRender.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

#include "platform/Host.h"
#include "platform/PixelRows.h"

namespace qib::codecs {

std::optional<Picture> renderSvg(ByteView svg, double scale) {
    // Text in artwork needs the font machinery of an application object.
    host::ensureApplication();
    QSvgRenderer renderer(
        QByteArray(reinterpret_cast<const char*>(svg.data()), static_cast<qsizetype>(svg.size())));
    if (!renderer.isValid() || !std::isfinite(scale) || scale <= 0) return std::nullopt;
    auto size = renderer.defaultSize();
    auto w = static_cast<std::int64_t>(std::ceil(size.width() * scale));
    auto h = static_cast<std::int64_t>(std::ceil(size.height() * scale));
    // The size is checked in 64 bits before the int casts; a 100 × 50 default size at scale 1.5
    // gives 150 × 75 pixels.
    if (w <= 0 || h <= 0 || w * h > Picture::kMaxPixels) return std::nullopt;
    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return pixels::fromArgbRows(reinterpret_cast<const std::uint32_t*>(image.constBits()),
                                image.width(), image.height(),
                                static_cast<std::size_t>(image.bytesPerLine()) / 4, true);
}

}  // namespace qib::codecs
