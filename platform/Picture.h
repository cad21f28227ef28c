#pragma once
// Pictures as plain pixels: 32-bit ARGB (premultiplication never used) with an
// optional 8-bit transparency mask (255 = opaque). Decoding and PNG encoding are
// done by the host framework behind these functions; nothing here includes it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/BinaryStream.h"

namespace qib {

class Picture {
  public:
    Picture() = default;
    // depth is 8, 24 or 32; pixels start white and, with a mask, opaque.
    Picture(int width, int height, int depth = 32, bool withMask = false);

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    bool isNull() const { return width_ <= 0 || height_ <= 0; }
    bool hasMask() const { return !mask_.empty(); }

    std::uint32_t pixel(int x, int y) const { return argb_[index(x, y)]; }  // 0xAARRGGBB
    void setPixel(int x, int y, std::uint32_t argb) { argb_[index(x, y)] = argb; }
    std::uint8_t maskAt(int x, int y) const { return mask_.empty() ? 255 : mask_[index(x, y)]; }
    void setMaskAt(int x, int y, std::uint8_t v);
    void addMask();
    void removeMask() { mask_.clear(); }

    const std::vector<std::uint32_t>& argb() const { return argb_; }
    const std::vector<std::uint8_t>& mask() const { return mask_; }
    // Row-major pixel memory for drawing in place; the mask's is null without one.
    std::uint32_t* argbData() { return argb_.data(); }
    std::uint8_t* maskData() { return mask_.empty() ? nullptr : mask_.data(); }

    // Maps every pixel's red, green and blue through the tables; alpha and mask stay.
    void transformChannels(const std::array<std::uint8_t, 256>& red,
                           const std::array<std::uint8_t, 256>& green,
                           const std::array<std::uint8_t, 256>& blue);

    bool operator==(const Picture&) const = default;

    // Largest picture we agree to create or decode, in pixels (64 megapixels).
    static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    int depth_ = 32;
    std::vector<std::uint32_t> argb_;
    std::vector<std::uint8_t> mask_;
};

namespace codecs {

struct Size {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// Width and height from a PNG header without decoding it; none when the data is not PNG.
std::optional<Size> pngSize(ByteView data);
// The format of picture data by its first bytes: "png", "jpeg", "gif", "bmp" or "tiff";
// null for anything else.
const char* formatOf(ByteView data);
// Decodes PNG, JPEG, GIF, BMP or TIFF data; none for anything else (PICT included),
// for damaged data, or for a picture over Picture::kMaxPixels. No gamma correction.
// Decoding and encoding are the installed drawing engine's (platform/DrawingEngine.h).
std::optional<Picture> decode(ByteView data);
// PNG data of the picture, its mask as the alpha channel; no gamma chunk is written.
Bytes encodePng(const Picture& picture);

}  // namespace codecs
}  // namespace qib
