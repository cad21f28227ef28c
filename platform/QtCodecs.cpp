#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "platform/PixelRows.h"
#include "platform/QtDrawing.h"

namespace qib {
namespace {

// Enough for the largest picture we accept, in the 32-bit form readers produce.
constexpr int kAllocationLimitMb = static_cast<int>((Picture::kMaxPixels * 4) >> 20);

bool withinLimit(QSize size) {
    return size.isValid() && std::int64_t{size.width()} * size.height() <= Picture::kMaxPixels;
}

Picture pictureOf(const QImage& image) {
    bool alpha = image.hasAlphaChannel();
    QImage argb = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return pixels::fromArgbRows(reinterpret_cast<const std::uint32_t*>(argb.constBits()),
                                argb.width(), argb.height(),
                                static_cast<std::size_t>(argb.bytesPerLine()) / 4, alpha);
}

}  // namespace

std::optional<Picture> qtDecode(ByteView data) {
    // Each format by its own reader: the content decides, never the framework's guess,
    // so that no other plug-in ever sees untrusted data.
    const char* format = codecs::formatOf(data);
    if (!format) return std::nullopt;
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()),
                                               static_cast<qsizetype>(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    // The header alone tells the size: refuse before anything is decoded or allocated.
    if (!withinLimit(reader.size())) return std::nullopt;
    QImage image;
    if (!reader.read(&image)) return std::nullopt;
    // Pixels are taken as stored: no colour-space or gamma conversion ever applies.
    image.setColorSpace(QColorSpace());
    Picture picture = pictureOf(image);
    if (picture.isNull()) return std::nullopt;
    return picture;
}

Bytes qtEncodePng(const Picture& picture) {
    if (picture.isNull()) return {};
    QImage image(picture.width(), picture.height(),
                 picture.hasMask() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    pixels::toArgbRows(picture, reinterpret_cast<std::uint32_t*>(image.bits()),
                       static_cast<std::size_t>(image.bytesPerLine()) / 4);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) return {};
    return Bytes(out.begin(), out.end());
}

}  // namespace qib
