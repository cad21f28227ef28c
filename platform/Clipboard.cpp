/*
 * Moves text, PNG pictures and an application marker between this program and the system clipboard
 * through the framework's MIME data. put builds a new MIME object each time, so anything absent
 * from Content is gone from the clipboard afterwards. The readers each fetch the current MIME data
 * and return none when the format is missing. A single stored connection forwards clipboard
 * changes to one handler at a time.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <memory>

namespace qib::clipboard {
namespace {

constexpr auto kMarkerType = "application/x-qib-dvlc";
constexpr auto kPngType = "image/png";

// Holds the single live change connection; onChanged drops it before making a new one.
QMetaObject::Connection changes;

}  // namespace

void put(const Content& content) {
    auto mime = std::make_unique<QMimeData>();
    // The marker is a private MIME type with a fixed payload, which hasMarker compares byte for
    // byte.
    if (content.marker) mime->setData(kMarkerType, QByteArray("DVLC"));
    if (content.text) mime->setText(QString::fromStdString(*content.text));
    if (content.picture) {
        Bytes png = codecs::encodePng(*content.picture);
        mime->setData(kPngType, QByteArray(reinterpret_cast<const char*>(png.data()),
                                           static_cast<qsizetype>(png.size())));
    }
    // The clipboard takes ownership of the released object.
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

std::optional<std::string> text() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText()) return std::nullopt;
    return mime->text().toStdString();
}

std::optional<Picture> picture() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasFormat(kPngType)) return std::nullopt;
    QByteArray png = mime->data(kPngType);
    // The view points into png, which lives until decode returns.
    return codecs::decode(ByteView(reinterpret_cast<const std::uint8_t*>(png.constData()),
                                   static_cast<std::size_t>(png.size())));
}

bool hasMarker() {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->data(kMarkerType) == "DVLC";
}

void onChanged(std::function<void()> handler) {
    QObject::disconnect(changes);
    if (handler)
        changes = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                   std::move(handler));
}

}  // namespace qib::clipboard
