/*
 * Reads and writes a picture in one of several forms: none, raw pixels with or without a mask, or
 * PNG with or without a mask. Reading keeps the exact bytes consumed in original_, and
 * serializeWRITE sends them back unchanged until afterChange clears them. PNG data is only checked
 * for a usable size and is kept in pngData_ until picture() decodes it. beforeChange decodes
 * first, so an in-place change works on real pixels.
 */
#include "graphics/values/pBitmap.h"

#include <algorithm>

namespace qib {
namespace {

constexpr std::uint8_t kNoPicture = 255;
constexpr std::uint8_t kRaw = 0;
constexpr std::uint8_t kRawMasked = 1;
constexpr std::uint8_t kPng = 14;
constexpr std::uint8_t kPngMasked = 15;

}  // namespace

std::shared_ptr<Picture> pBitmap::picture() {
    // The undecoded bytes are dropped whether or not decoding succeeds, so after a failed decode
    // the bitmap counts as empty.
    if (!pic && !pngData_.empty()) {
        if (auto decoded = codecs::decode(ByteView(pngData_)))
            pic = std::make_shared<Picture>(std::move(*decoded));
        pngData_.clear();
    }
    return pic;
}

std::int64_t pBitmap::width() const {
    if (pic) return pic->width();
    auto size = codecs::pngSize(ByteView(pngData_));
    return size ? size->width : 0;
}

std::int64_t pBitmap::height() const {
    if (pic) return pic->height();
    auto size = codecs::pngSize(ByteView(pngData_));
    return size ? size->height : 0;
}

std::string pBitmap::serializeDUMP() const {
    if (isEmpty()) return "<no picture>";
    return "<picture " + std::to_string(width()) + "x" + std::to_string(height()) + ">";
}

bool pBitmap::readRaw(BinaryReader& in, bool withMask) {
    auto w = in.i32(), h = in.i32();
    std::int64_t pixels = std::int64_t{w} * h;
    // Computed in 64 bits and checked against the bytes left before anything is allocated; for
    // example, a 2 x 3 masked picture needs 6 x 4 = 24 bytes.
    std::uint64_t need = static_cast<std::uint64_t>(pixels) * (withMask ? 4 : 3);
    if (!in.ok() || w < 0 || h < 0 || pixels > Picture::kMaxPixels || need > in.remaining()) {
        in.fail("impossible raw picture size");
        return false;
    }
    // A picture of 0 pixels reads successfully and leaves pic null.
    if (pixels == 0) return true;
    Picture p(w, h, withMask ? 32 : 24, withMask);
    // Pixels are read column by column, x outer and y inner, as three bytes each for red, green
    // and blue, with alpha forced opaque; the mask bytes follow in the same order.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            auto rgb = in.bytes(3);
            p.setPixel(x, y,
                       0xFF000000u | (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) |
                           rgb[2]);
        }
    if (withMask)
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) p.setMaskAt(x, y, in.u8());
    pic = std::make_shared<Picture>(std::move(p));
    return in.ok();
}

bool pBitmap::readForm(BinaryReader& in, std::uint8_t form) {
    if (form == kRaw || form == kRawMasked) {
        // Raw pictures are saved raw again once changed.
        saveAsPng = false;
        hasMask = form == kRawMasked;
        return readRaw(in, hasMask);
    }
    if (form != kPng && form != kPngMasked) {
        // No picture. The rest of a form we do not know is kept as it came.
        if (form != kNoPicture) in.bytes(in.remaining());
        return in.ok();
    }
    saveAsPng = true;
    hasMask = form == kPngMasked;
    // A negative length prefix is taken as 0.
    auto data = in.bytes(static_cast<std::size_t>(std::max(0, in.i32())));
    auto size = codecs::pngSize(data);
    if (!in.ok() || !size || size->width * size->height > Picture::kMaxPixels) {
        if (in.ok()) in.fail("picture data is not a usable PNG");
        return false;
    }
    pngData_.assign(data.begin(), data.end());
    return true;
}

bool pBitmap::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    // All state is reset first, so a reused object keeps nothing of an earlier read.
    pic.reset();
    pngData_.clear();
    original_.clear();
    hasMask = false;
    if (!body) return false;
    auto start = body->position();
    if (!readForm(*body, body->u8())) return false;
    // Only this picture's bytes: attached to a text style, it is followed by the text.
    auto end = body->position();
    // Rereads exactly the span that readForm consumed, in order to copy it.
    body->seek(start);
    auto mine = body->bytes(end - start);
    original_.assign(mine.begin(), mine.end());
    return body->ok();
}

void pBitmap::writeRaw(BinaryWriter& out) const {
    // Mirrors readRaw's layout; the form byte follows the picture's own mask, not hasMask.
    out.u8(pic->hasMask() ? kRawMasked : kRaw);
    out.i32(pic->width());
    out.i32(pic->height());
    for (int x = 0; x < pic->width(); ++x)
        for (int y = 0; y < pic->height(); ++y) {
            auto argb = pic->pixel(x, y);
            out.u8(static_cast<std::uint8_t>(argb >> 16));
            out.u8(static_cast<std::uint8_t>(argb >> 8));
            out.u8(static_cast<std::uint8_t>(argb));
        }
    if (!pic->hasMask()) return;
    for (int x = 0; x < pic->width(); ++x)
        for (int y = 0; y < pic->height(); ++y) out.u8(pic->maskAt(x, y));
}

void pBitmap::serializeWRITE(ddDepot&, BinaryWriter& out) {
    // Writes in this order of preference: the bytes as read, then no picture, then raw, then PNG.
    if (!original_.empty()) {
        out.bytes(ByteView(original_));
        return;
    }
    if (!pic || pic->isNull()) {
        out.u8(kNoPicture);
        return;
    }
    if (!saveAsPng) {
        writeRaw(out);
        return;
    }
    auto png = codecs::encodePng(*pic);
    out.u8(pic->hasMask() ? kPngMasked : kPng);
    out.i32(static_cast<std::int32_t>(png.size()));
    out.bytes(ByteView(png));
}

}  // namespace qib
