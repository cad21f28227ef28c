#pragma once
// Big-endian binary streams over memory. Readers are bounded: every read is
// checked against what remains, a failed read returns zero/empty and leaves the
// reader failed with the position where it happened, so a damaged file can never
// make a caller read past its data or allocate from a bogus length.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qib {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline std::int32_t readBigEndianI32(const std::uint8_t* p) {
    return static_cast<std::int32_t>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                     (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]});
}

class BinaryReader {
  public:
    BinaryReader() = default;
    explicit BinaryReader(ByteView data, std::size_t baseOffset = 0)
        : data_(data), base_(baseOffset) {}

    bool ok() const { return !failed_; }
    bool eof() const { return pos_ >= data_.size(); }
    std::size_t position() const { return pos_; }
    // Position counted from the start of the whole file.
    std::size_t absolutePosition() const { return base_ + pos_; }
    std::size_t length() const { return data_.size(); }
    std::size_t remaining() const { return data_.size() - pos_; }
    // Offset of the failure counted from the start of the whole file.
    std::size_t failOffset() const { return base_ + failPos_; }
    const std::string& failReason() const { return reason_; }
    void seek(std::size_t pos);
    void fail(std::string_view reason);

    std::uint8_t u8() {
        if (!need(1)) return 0;
        return data_[pos_++];
    }
    std::int16_t i16();
    std::int32_t i32() {
        if (!need(4)) return 0;
        auto v = readBigEndianI32(data_.data() + pos_);
        pos_ += 4;
        return v;
    }
    std::uint32_t u32();
    double f64();
    bool boolean() { return u8() != 0; }
    // A view of the next n bytes, or an empty view (and failure) when fewer remain.
    ByteView bytes(std::size_t n);
    // A sub-reader over the next n bytes; this reader moves past them.
    BinaryReader sub(std::size_t n);
    std::string shortToken();
    std::string longToken();
    std::string utf8String() { return longToken(); }
    // Integer list: int32 count, then count elements of the given width (1, 2 or 4).
    std::vector<std::int32_t> integerList(int width);

  private:
    // Readers run once per item of a file: the common case stays inline.
    bool need(std::size_t n) {
        if (!failed_ && n <= data_.size() - pos_) return true;
        return needFailed(n);
    }
    bool needFailed(std::size_t n);

    ByteView data_;
    std::size_t base_ = 0;
    std::size_t pos_ = 0;
    std::size_t failPos_ = 0;
    bool failed_ = false;
    std::string reason_;
};

class BinaryWriter {
  public:
    BinaryWriter() = default;
    // Writes into the buffer from its start, keeping its memory: a writer that runs
    // again and again spares itself the page faults of a fresh buffer.
    explicit BinaryWriter(Bytes buffer) : buf_(std::move(buffer)) { buf_.clear(); }
    const Bytes& data() const { return buf_; }
    Bytes take() { return std::move(buf_); }
    std::size_t position() const { return buf_.size(); }
    void reserve(std::size_t n);

    void u8(std::uint8_t v) { buf_.push_back(v); }
    void i16(std::int16_t v);
    void i32(std::int32_t v);
    void u32(std::uint32_t v);
    void f64(double v);
    void boolean(bool v) { u8(v ? 1 : 0); }
    void bytes(ByteView b) { buf_.insert(buf_.end(), b.begin(), b.end()); }
    void bytes(std::string_view s);
    // Names longer than 255 bytes are cut: the length is one byte.
    void shortToken(std::string_view s);
    void longToken(std::string_view s);
    void utf8String(std::string_view s) { longToken(s); }
    void integerList(const std::vector<std::int32_t>& values, int width);
    void patchI32(std::size_t at, std::int32_t v);

  private:
    Bytes buf_;
};

}  // namespace qib
