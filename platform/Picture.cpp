/*
 * Implements the picture's pixel storage and the signature checks on encoded picture data. A
 * picture keeps one 32-bit word per pixel in row-major order and, once a mask exists, one mask
 * byte per pixel at the same index; addMask creates that mask lazily, fully opaque. The codecs
 * helpers look only at leading bytes: formatOf tries the signature table in order and returns the
 * first match, and pngSize reads the header fields without decoding.
 */
#include "platform/Picture.h"

#include <array>
#include <string_view>

namespace qib {

Picture::Picture(int width, int height, int depth, bool withMask) {
    // Sizes are multiplied in 64 bits so the limit test cannot overflow; 10000 × 10000 =
    // 100,000,000 is over 2^26 = 67,108,864, so the picture stays null with every field at its
    // default.
    if (width <= 0 || height <= 0 || std::int64_t{width} * height > kMaxPixels) return;
    width_ = width;
    height_ = height;
    // Any depth other than 8 or 24 is stored as 32.
    depth_ = depth == 8 || depth == 24 ? depth : 32;
    argb_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFFFFu);
    if (withMask) addMask();
}

void Picture::setMaskAt(int x, int y, std::uint8_t v) {
    addMask();
    mask_[index(x, y)] = v;
}

void Picture::addMask() {
    if (mask_.empty()) mask_.assign(argb_.size(), 255);
}

void Picture::transformChannels(const std::array<std::uint8_t, 256>& red,
                                const std::array<std::uint8_t, 256>& green,
                                const std::array<std::uint8_t, 256>& blue) {
    for (auto& p : argb_)
        p = (p & 0xFF000000u) | std::uint32_t{red[(p >> 16) & 0xFFu]} << 16 |
            std::uint32_t{green[(p >> 8) & 0xFFu]} << 8 | blue[p & 0xFFu];
}

namespace codecs {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n"sv;

struct Signature {
    std::string_view magic;
    const char* format;
};

// The only formats ever decoded.
constexpr std::array<Signature, 7> kSignatures = {{
    {kPngSignature, "png"},
    {"\xFF\xD8\xFF"sv, "jpeg"},
    {"GIF87a"sv, "gif"},
    {"GIF89a"sv, "gif"},
    {"BM"sv, "bmp"},
    {"II*\0"sv, "tiff"},
    {"MM\0*"sv, "tiff"},
}};

bool startsWith(ByteView data, std::string_view magic) {
    if (data.size() < magic.size()) return false;
    for (std::size_t i = 0; i < magic.size(); ++i)
        if (data[i] != static_cast<std::uint8_t>(magic[i])) return false;
    return true;
}

}  // namespace

std::optional<Size> pngSize(ByteView data) {
    // Signature, then the IHDR chunk: length, type, width, height (big-endian).
    constexpr std::size_t kIhdrEnd = 8 + 4 + 4 + 8;
    // The 24 bytes are the 8-byte signature, the chunk length at 8, the chunk type at 12, the
    // width at 16 and the height at 20.
    if (data.size() < kIhdrEnd || !startsWith(data, kPngSignature)) return std::nullopt;
    if (!startsWith(data.subspan(12), "IHDR"sv)) return std::nullopt;
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(readBigEndianI32(&data[at]));
    };
    return Size{u32(16), u32(20)};
}

const char* formatOf(ByteView data) {
    for (const auto& s : kSignatures)
        if (startsWith(data, s.magic)) return s.format;
    return nullptr;
}

}  // namespace codecs
}  // namespace qib
