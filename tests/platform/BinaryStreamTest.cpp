/*
 * Checks that BinaryWriter and BinaryReader agree on every encoding the writer offers, including
 * big-endian order, the 255-byte cap on short tokens, lists at three widths and patching an
 * integer already written. It also checks how the reader fails. A read that runs out of data gives
 * an empty or zero result and marks the reader failed at the offset where that read began. Later
 * reads keep failing at that same offset.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/BinaryStream.h"

namespace qib {
namespace {

TEST(BinaryStream, EveryValueReadsBackAsWritten) {
    // Three hundred characters is more than a short token holds, so reading it back gives only the
    // first 255.
    const std::string longName(300, 'n');
    BinaryWriter w;
    w.u8(0xAB);
    w.i16(-2);
    w.i32(INT_MIN);
    w.u32(0xDEADBEEF);
    w.f64(-0.5);
    w.boolean(true);
    w.shortToken(longName);
    w.longToken("été");
    for (int width : {1, 2, 4}) w.integerList({-1, 7, 100}, width);
    w.i32(0);
    // position() minus 4 is where the zero just written begins, so the reader later sees 123456
    // there instead.
    w.patchI32(w.position() - 4, 123456);

    // Index 0 holds the single u8 byte, so index 1 is where the i16 starts.
    EXPECT_EQ(w.data()[1], 0xFF);  // big-endian: the high byte of -2 first
    BinaryReader r(w.data());
    EXPECT_EQ(r.u8(), 0xAB);
    EXPECT_EQ(r.i16(), -2);
    EXPECT_EQ(r.i32(), INT_MIN);
    EXPECT_EQ(r.u32(), 0xDEADBEEFu);
    EXPECT_EQ(r.f64(), -0.5);
    EXPECT_TRUE(r.boolean());
    EXPECT_EQ(r.shortToken(), longName.substr(0, 255));
    EXPECT_EQ(r.longToken(), "été");
    for (int width : {1, 2, 4})
        EXPECT_EQ(r.integerList(width), (std::vector<std::int32_t>{-1, 7, 100}));
    EXPECT_EQ(r.i32(), 123456);
    EXPECT_TRUE(r.ok());
    // ok and eof together show the reader consumed exactly the bytes written, no more and no
    // fewer.
    EXPECT_TRUE(r.eof());
}

TEST(BinaryStream, ReadsPastTheEndFailWhereTheyHappen) {
    struct Case {
        const char* what;
        Bytes data;
        bool shortToken;
        std::size_t failOffset;
    };
    // failOffset is where the read that could not be satisfied starts. After a complete 4-byte
    // length it is 4, and after a short token's one-byte length it is 1. It is 0 when the length
    // itself is cut to three bytes.
    const Case cases[] = {
        {"length far past the end", {0x7F, 0xFF, 0xFF, 0xFF, 'a', 'b'}, false, 4},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFE, 'a'}, false, 4},
        {"short token longer than the data", {9, 'a'}, true, 1},
        {"truncated length", {0x00, 0x00, 0x01}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BinaryReader r(c.data);
        std::string token = c.shortToken ? r.shortToken() : r.longToken();
        EXPECT_TRUE(token.empty());
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.failOffset(), c.failOffset);
        EXPECT_EQ(r.i32(), 0);  // stays failed
        EXPECT_EQ(r.failOffset(), c.failOffset);
    }
}

// The first i32 claims 0x7FFFFFFF entries, but only 8 bytes follow. The reader returns the two
// entries present, and the capacity check shows it did not reserve space from the claimed count.
TEST(BinaryStream, BogusCountsNeverDecideAllocation) {
    BinaryWriter w;
    w.i32(0x7FFFFFFF);
    w.i32(1);
    w.i32(2);
    BinaryReader r(w.data());
    auto list = r.integerList(4);
    EXPECT_EQ(list, (std::vector<std::int32_t>{1, 2}));
    EXPECT_LE(list.capacity(), 2u);
}

// The parent starts at file offset 100 and reads one byte, so the 4-byte sub-reader covers offsets
// 101 to 104. Its extra u8 runs out at 105, and the parent moves past the range to 5. Asking for 6
// bytes when only 5 remain fails both readers.
TEST(BinaryStream, SubReaderFailuresCountFromTheStartOfTheFile) {
    Bytes data(10, 0);
    BinaryReader r(data, 100);
    r.u8();
    BinaryReader part = r.sub(4);
    EXPECT_EQ(part.i32(), 0);
    EXPECT_EQ(part.u8(), 0);
    EXPECT_FALSE(part.ok());
    EXPECT_EQ(part.failOffset(), 105u);
    EXPECT_EQ(r.position(), 5u);

    BinaryReader tooLong = r.sub(6);
    EXPECT_FALSE(tooLong.ok());
    EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace qib
