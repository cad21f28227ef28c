#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

#include "platform/Picture.h"

namespace qib::codecs {

namespace {

// Text in artwork needs the font machinery of a GUI application; build tools
// have none, so they get an offscreen one.
void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 3;
    static char arg0[] = "qibstudy", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static QGuiApplication app(argc, argv);
}

}  // namespace

std::optional<Picture> renderSvg(ByteView svg, double scale) {
    ensureGuiApplication();
    QSvgRenderer renderer(QByteArray(reinterpret_cast<const char*>(svg.data()),
                                     static_cast<qsizetype>(svg.size())));
    if (!renderer.isValid() || !std::isfinite(scale) || scale <= 0) return std::nullopt;
    auto size = renderer.defaultSize();
    auto w = static_cast<std::int64_t>(std::ceil(size.width() * scale));
    auto h = static_cast<std::int64_t>(std::ceil(size.height() * scale));
    if (w <= 0 || h <= 0 || w * h > Picture::kMaxPixels) return std::nullopt;
    QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    Picture out(static_cast<int>(w), static_cast<int>(h), 32, true);
    for (int y = 0; y < image.height(); ++y) {
        auto line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out.setPixel(x, y, 0xFF000000u | (line[x] & 0xFFFFFFu));
            out.setMaskAt(x, y, static_cast<std::uint8_t>(qAlpha(line[x])));
        }
    }
    return out;
}

}  // namespace qib::codecs
