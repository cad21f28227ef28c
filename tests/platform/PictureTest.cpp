/*
 * Checks Picture construction limits and per-pixel colour and mask access, then the codecs: PNG
 * encoding and size probing, decoding of several formats from fixed byte strings, and refusal of
 * oversized, cut-short or unrecognised data. fromHex turns hex text into bytes, and craftedPng
 * assembles a minimal PNG by hand through chunk and crc32, so that its header can claim any size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/Picture.h"

namespace qib {
namespace {

// Reads two hex digits at a time; a trailing odd digit is dropped, and std::stoi throws if a pair
// is not hex.
Bytes fromHex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// True when the characters of what appear as a run anywhere in data; used to look for chunk type
// names in encoded PNGs.
bool contains(const Bytes& data, std::string_view what) {
    return std::search(data.begin(), data.end(), what.begin(), what.end()) != data.end();
}

// The CRC-32 carried by each PNG chunk, computed bit by bit: 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is folded in only on a set bit.
std::uint32_t crc32(ByteView data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (auto b : data) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends one chunk: the body length, then type and body, then a CRC over everything from start
// onward, which covers type and body but not the length.
void chunk(BinaryWriter& w, std::string_view type, const Bytes& body) {
    w.u32(static_cast<std::uint32_t>(body.size()));
    std::size_t start = w.position();
    w.bytes(type);
    w.bytes(body);
    w.u32(crc32(ByteView(w.data()).subspan(start)));
}

// A well-formed PNG claiming the given size, with the start of its pixel data.
Bytes craftedPng(std::uint32_t width, std::uint32_t height) {
    BinaryWriter header;
    header.u32(width);
    header.u32(height);
    for (std::uint8_t b : {8, 0, 0, 0, 0}) header.u8(b);  // 8-bit grey
    BinaryWriter w;
    w.bytes(std::string_view("\x89PNG\r\n\x1a\n"));
    chunk(w, "IHDR", header.data());
    chunk(w, "IDAT", {0x78, 0x9C, 0x63, 0x60, 0x00, 0x00});
    chunk(w, "IEND", {});
    return w.take();
}

TEST(Picture, SizeDepthAndMask) {
    struct Case {
        int width, height, depth;
        bool null;
        int depthKept;
    };
    // Depths 8, 24 and 32 are kept while 16 falls back to 32; a zero or negative side, or more
    // than kMaxPixels pixels, gives a null picture that still reports depth 32.
    const Case cases[] = {
        {2, 3, 8, false, 8},
        {2, 3, 24, false, 24},
        {2, 3, 32, false, 32},
        {2, 3, 16, false, 32},
        {0, 5, 32, true, 32},
        {-1, 5, 32, true, 32},
        {static_cast<int>(Picture::kMaxPixels) + 1, 1, 32, true, 32},
    };
    for (const auto& c : cases) {
        Picture p(c.width, c.height, c.depth);
        EXPECT_EQ(p.isNull(), c.null) << c.width << "x" << c.height;
        EXPECT_EQ(p.depth(), c.depthKept) << c.depth;
    }

    Picture p(2, 2);
    // A new picture is opaque white and has no mask until a level is set; levels never set then
    // read 255.
    EXPECT_EQ(p.pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_FALSE(p.hasMask());
    p.setMaskAt(1, 0, 7);
    ASSERT_TRUE(p.hasMask());
    EXPECT_EQ(p.maskAt(1, 0), 7);
    EXPECT_EQ(p.maskAt(0, 0), 255);
}

TEST(PictureCodecs, PngRoundTripKeepsPixelsAndMaskAndWritesNoColourChunks) {
    // The last argument asks for a mask; the alphas include 0, 255 and values between, so both
    // ends and the middle must survive encoding.
    Picture withMask(3, 2, 32, true);
    const std::uint32_t colours[] = {0xFF102030, 0xFFFF0000, 0xFF00FF00,
                                     0xFF0000FF, 0xFFABCDEF, 0xFF000000};
    const std::uint8_t alphas[] = {0, 1, 128, 200, 254, 255};
    for (int i = 0; i < 6; ++i) {
        // i % 3 and i / 3 walk the 3 by 2 picture row by row: i = 4 lands on (1, 1).
        withMask.setPixel(i % 3, i / 3, colours[i]);
        withMask.setMaskAt(i % 3, i / 3, alphas[i]);
    }
    Picture opaque(2, 1);
    opaque.setPixel(0, 0, 0xFF123456);

    for (const Picture* original : {&withMask, &opaque}) {
        Bytes png = codecs::encodePng(*original);
        ASSERT_FALSE(png.empty());
        // None of these colour chunk names may appear anywhere in the encoded bytes.
        for (std::string_view chunk : {"gAMA", "iCCP", "sRGB", "cHRM"})
            EXPECT_FALSE(contains(png, chunk)) << chunk;
        // pngSize reads width and height without a full decode; they must match before the decoded
        // colours and mask are compared with the original.
        auto size = codecs::pngSize(png);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, original->width());
        EXPECT_EQ(size->height, original->height());
        auto decoded = codecs::decode(png);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->argb(), original->argb());
        EXPECT_EQ(decoded->mask(), original->mask());
    }
}

// Two-by-two pictures written by other programs: red, with blue at (1, 1).
TEST(PictureCodecs, DecodesTheOtherFormats) {
    const Bytes bmp = fromHex(
        "424D460000000000000036000000280000000200000002000000010018000000000010000000C40E0000C40E00"
        "000000"
        "0000000000000000FFFF000000000000FF0000FF0000");
    const Bytes tiff = fromHex(
        "49492A0014000000FF0000FF0000FF00000000FF0E000001030001000000020000000101030001000000020000"
        "000201"
        "030003000000D20000000301030001000000010000000601030001000000020000001101040001000000080000"
        "001201"
        "030001000000010000001501030001000000030000001601040001000000AAAA0A0017010400010000000C0000"
        "001A01"
        "050001000000C20000001B01050001000000CA0000001C01030001000000010000002801030001000000020000"
        "000000"
        "000060000000010000006000000001000000080008000800");
    // Both must decode to 2 by 2 pictures with no mask, and the two corner colours are compared
    // exactly.
    for (const Bytes* data : {&bmp, &tiff}) {
        auto p = codecs::decode(*data);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width(), 2);
        EXPECT_EQ(p->height(), 2);
        EXPECT_FALSE(p->hasMask());
        EXPECT_EQ(p->pixel(0, 0), 0xFFFF0000u);
        EXPECT_EQ(p->pixel(1, 1), 0xFF0000FFu);
    }

    // All red, lossy.
    auto jpeg =
        codecs::decode(fromHex("FFD8FFE000104A46494600010101006000600000FFDB0043001B12141714111B171"
                               "6171E1C1B2028422B28252528513A"
                               "3D3042605565645F555D5B6A7899816A7190735B5D85B586909EA3ABADAB6780BCC"
                               "9BAA6C799A8ABA4FFDB0043011C1E"
                               "1E2823284E2B2B4EA46E5D6EA4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A4A"
                               "4A4A4A4A4A4A4A4A4A4A4A4A4A4A4"
                               "A4A4A4A4A4A4A4A4A4A4A4A4A4A4FFC00011080002000203012200021101031101F"
                               "FC4001F0000010501010101010100"
                               "000000000000000102030405060708090A0BFFC400B510000201030302040305050"
                               "4040000017D010203000411051221"
                               "31410613516107227114328191A1082342B1C11552D1F02433627282090A1617181"
                               "91A25262728292A3435363738393A"
                               "434445464748494A535455565758595A636465666768696A737475767778797A838"
                               "485868788898A9293949596979899"
                               "9AA2A3A4A5A6A7A8A9AAB2B3B4B5B6B7B8B9BAC2C3C4C5C6C7C8C9CAD2D3D4D5D6D"
                               "7D8D9DAE1E2E3E4E5E6E7E8E9EAF1"
                               "F2F3F4F5F6F7F8F9FAFFC4001F01000301010101010101010100000000000001020"
                               "30405060708090A0BFFC400B51100"
                               "0201020404030407050404000102770001020311040521310612415107617113223"
                               "28108144291A1B1C109233352F015"
                               "6272D10A162434E125F11718191A262728292A35363738393A434445464748494A5"
                               "35455565758595A63646566676869"
                               "6A737475767778797A82838485868788898A92939495969798999AA2A3A4A5A6A7A"
                               "8A9AAB2B3B4B5B6B7B8B9BAC2C3C4"
                               "C5C6C7C8C9CAD2D3D4D5D6D7D8D9DAE2E3E4E5E6E7E8E9EAF2F3F4F5F6F7F8F9FAF"
                               "FDA000C03010002110311003F00A1"
                               "45145719F487FFD9"));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width(), 2);
    // JPEG is lossy, so (1, 1) only has to be strongly red: red above 200 and blue below 60, read
    // from the 0xAARRGGBB layout by the shifts.
    EXPECT_GT((jpeg->pixel(1, 1) >> 16) & 0xFF, 200u);
    EXPECT_LT(jpeg->pixel(1, 1) & 0xFF, 60u);

    // One transparent pixel: the transparency becomes the mask.
    auto gif = codecs::decode(fromHex(
        "47494638396101000100800000000000FFFFFF21F90401000000002C00000000010001000002024401003B"));
    ASSERT_TRUE(gif);
    // The decoded GIF must carry a mask in which the transparent pixel has level 0.
    ASSERT_TRUE(gif->hasMask());
    EXPECT_EQ(gif->maskAt(0, 0), 0);
}

TEST(PictureCodecs, RefusesOversizedPictureFromItsHeader) {
    // Just over the limit (8192 x 8192 is exactly it).
    Bytes png = craftedPng(8193, 8192);
    // The size probe still reports the header's 8193 by 8192, so the limit is enforced by decode
    // rather than by pngSize.
    auto size = codecs::pngSize(png);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 8193);
    EXPECT_EQ(size->height, 8192);
    EXPECT_FALSE(codecs::decode(png));
    // With both sides at 0xFFFFFFFF the pixel count overflows any 32-bit product, and decode must
    // still refuse it.
    EXPECT_FALSE(codecs::decode(craftedPng(0xFFFFFFFFu, 0xFFFFFFFFu)));
}

TEST(PictureCodecs, RefusesPictAndGarbage) {
    Bytes pict(512, 0);  // file header, then a version 2 picture
    for (std::uint8_t b : {0x00, 0x20, 0, 0, 0, 0, 0, 2, 0, 2, 0x00, 0x11, 0x02, 0xFF, 0x00, 0xFF})
        pict.push_back(b);
    Bytes garbage;
    // i * 37 + 11 cut to a byte gives 11, 48, 85, 122 and so on, bytes that match no format
    // signature.
    for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    Bytes fakePng = craftedPng(4, 4);
    // Only the 8-byte signature is kept, so the data looks like PNG up to where the first chunk
    // should start.
    fakePng.resize(8);  // the signature alone, then garbage
    fakePng.insert(fakePng.end(), garbage.begin(), garbage.end());
    Bytes halfPng = codecs::encodePng(Picture(40, 40));
    // Half of a valid PNG must fail to decode as a whole.
    halfPng.resize(halfPng.size() / 2);

    for (const Bytes* data : {&pict, &garbage, &fakePng, &halfPng})
        EXPECT_FALSE(codecs::decode(*data));
    // Empty input fails, pngSize does not take the PICT data for a PNG, and encoding a default,
    // null picture gives no bytes.
    EXPECT_FALSE(codecs::decode({}));
    EXPECT_FALSE(codecs::pngSize(pict));
    EXPECT_TRUE(codecs::encodePng(Picture()).empty());
}

}  // namespace
}  // namespace qib
