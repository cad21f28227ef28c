/*
 * Implements the out-of-line reads and writes of big-endian binary streams. The reader holds a
 * span, a position and a sticky failure. Each read passes through need(), and once any read fails,
 * every later read returns zero or empty without moving. The first failure's position and reason
 * are kept. Sub-readers carry a base offset, so their positions and failures count from the start
 * of the whole file. The writer appends to a growing byte vector, and patchI32 overwrites four
 * bytes already written at a given offset.
 */
#include "platform/BinaryStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/Memory.h"

namespace qib {

// Only the first failure is kept. Later failures neither move failPos_ nor replace the reason, so
// the report points at where the damage was first met.
void BinaryReader::fail(std::string_view reason) {
    if (failed_) return;
    failed_ = true;
    failPos_ = pos_;
    reason_ = reason;
}

// This is the slow path of need(). It is reached both when too few bytes remain and when the
// reader has already failed; in the second case fail() keeps the earlier reason.
bool BinaryReader::needFailed(std::size_t) {
    fail("unexpected end of data");
    return false;
}

// Seeking exactly to size() is allowed and leaves the reader at its end. Anything further fails
// and leaves the position unchanged.
void BinaryReader::seek(std::size_t pos) {
    if (pos > data_.size()) {
        fail("position past the end");
        return;
    }
    pos_ = pos;
}

std::int16_t BinaryReader::i16() {
    if (!need(2)) return 0;
    // The first byte is the high one, so bytes 0xFF 0xFE give 0xFFFE, which the signed cast turns
    // into -2.
    auto v = static_cast<std::uint16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
    pos_ += 2;
    return static_cast<std::int16_t>(v);
}

// Reads the same four bytes as i32 and reinterprets them, so a failed read gives 0 here too.
std::uint32_t BinaryReader::u32() {
    return static_cast<std::uint32_t>(i32());
}

double BinaryReader::f64() {
    if (!need(8)) return 0.0;
    std::uint64_t v = 0;
    // Builds the 64-bit pattern high byte first, then reinterprets it as a double without numeric
    // conversion.
    for (int i = 0; i < 8; ++i) v = (v << 8) | data_[pos_ + i];
    pos_ += 8;
    return std::bit_cast<double>(v);
}

ByteView BinaryReader::bytes(std::size_t n) {
    // On failure the returned view is empty, so callers that build strings from it get an empty
    // string.
    if (!need(n)) return {};
    auto view = data_.subspan(pos_, n);
    pos_ += n;
    return view;
}

// The sub-reader's base is this reader's base plus where the n bytes start, so its
// absolutePosition and failOffset count from the file's start.
BinaryReader BinaryReader::sub(std::size_t n) {
    std::size_t start = pos_;
    auto view = bytes(n);
    // A failed sub-reader is empty and already failed, with this reader's reason and absolute
    // failure offset, so every read on it returns zero.
    if (failed_) {
        BinaryReader bad(ByteView{}, base_ + failPos_);
        bad.fail(reason_);
        return bad;
    }
    return BinaryReader(view, base_ + start);
}

// Reads a one-byte length, then that many bytes. A truncated token yields an empty string.
std::string BinaryReader::shortToken() {
    auto n = u8();
    auto b = bytes(n);
    return std::string(b.begin(), b.end());
}

std::string BinaryReader::longToken() {
    auto n = i32();
    // A negative length is rejected before the size_t conversion, where it would become a huge
    // count.
    if (n < 0) {
        fail("negative length");
        return {};
    }
    auto b = bytes(static_cast<std::size_t>(n));
    return std::string(b.begin(), b.end());
}

std::vector<std::int32_t> BinaryReader::integerList(int width) {
    auto count = i32();
    std::vector<std::int32_t> out;
    // A count of zero or below, or a failed count read, gives an empty list.
    if (count <= 0 || failed_) return out;
    // Reading stops early at the end of the data; never trust the count for allocation.
    auto fit = remaining() / static_cast<std::size_t>(width);
    // With 10 bytes left and width 4, fit is 2, so a count of a million reserves only two slots.
    out.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), fit));
    // The loop also stops as soon as fewer than width bytes remain, so a short list returns the
    // elements read so far without setting failure.
    for (std::int32_t i = 0; i < count && remaining() >= static_cast<std::size_t>(width); ++i) {
        switch (width) {
            case 1:
                // Width-1 elements are read as signed bytes: 0xFF becomes -1.
                out.push_back(static_cast<std::int8_t>(u8()));
                break;
            case 2:
                out.push_back(i16());
                break;
            // Any width other than 1 or 2 is read as four bytes.
            default:
                out.push_back(i32());
                break;
        }
    }
    return out;
}

namespace {

// Numbers are written by the million in a save: one resize and one store each, not a
// range insertion.
template <class Unsigned>
void appendBigEndian(Bytes& buf, Unsigned v) {
    // Grows the buffer by exactly the value's size. On little-endian hosts it then swaps the bytes
    // so the copy lays them out high byte first; on big-endian hosts the native order is already
    // right.
    const auto at = buf.size();
    buf.resize(at + sizeof v);
    if constexpr (std::endian::native == std::endian::little) {
        if constexpr (sizeof v == 2) v = __builtin_bswap16(v);
        if constexpr (sizeof v == 4) v = __builtin_bswap32(v);
        if constexpr (sizeof v == 8) v = __builtin_bswap64(v);
    }
    std::memcpy(buf.data() + at, &v, sizeof v);
}

}  // namespace

void BinaryWriter::i16(std::int16_t v) {
    appendBigEndian(buf_, static_cast<std::uint16_t>(v));
}

void BinaryWriter::u32(std::uint32_t v) {
    appendBigEndian(buf_, v);
}

void BinaryWriter::i32(std::int32_t v) {
    appendBigEndian(buf_, static_cast<std::uint32_t>(v));
}

void BinaryWriter::f64(double v) {
    appendBigEndian(buf_, std::bit_cast<std::uint64_t>(v));
}

void BinaryWriter::bytes(std::string_view s) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(s.data());
    buf_.insert(buf_.end(), first, first + s.size());
}

void BinaryWriter::reserve(std::size_t n) {
    buf_.reserve(n);
    // Called after reserve, when data() and capacity() describe the newly allocated storage.
    memory::preferLargePages(buf_.data(), buf_.capacity());
}

void BinaryWriter::shortToken(std::string_view s) {
    // A 300-byte name is written as its first 255 bytes with the length byte 255.
    if (s.size() > 255) s = s.substr(0, 255);
    u8(static_cast<std::uint8_t>(s.size()));
    bytes(s);
}

void BinaryWriter::longToken(std::string_view s) {
    i32(static_cast<std::int32_t>(s.size()));
    bytes(s);
}

void BinaryWriter::integerList(const std::vector<std::int32_t>& values, int width) {
    // The count is always four bytes, and each value is narrowed to width. With width 1, the value
    // 300 is stored as 44.
    i32(static_cast<std::int32_t>(values.size()));
    for (auto v : values) {
        switch (width) {
            case 1:
                u8(static_cast<std::uint8_t>(v));
                break;
            case 2:
                i16(static_cast<std::int16_t>(v));
                break;
            default:
                i32(v);
                break;
        }
    }
}

// Overwrites four bytes at `at` in big-endian order without changing the buffer's size, so at + 3
// must already be inside the buffer.
void BinaryWriter::patchI32(std::size_t at, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    buf_[at] = static_cast<std::uint8_t>(u >> 24);
    buf_[at + 1] = static_cast<std::uint8_t>(u >> 16);
    buf_[at + 2] = static_cast<std::uint8_t>(u >> 8);
    buf_[at + 3] = static_cast<std::uint8_t>(u);
}

}  // namespace qib
