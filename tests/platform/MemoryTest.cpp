#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Memory.h"

namespace qib::memory {
namespace {

struct alignas(32) Wide {
    std::int64_t value[4];
};

// Objects from an arena are aligned, do not overlap across its growing blocks, and
// outlive the arena's own pointer: the last of them lets it go.
TEST(Arena, ObjectsAreAlignedApartAndKeepTheArenaAlive) {
    auto arena = std::make_shared<Arena>(100);
    std::vector<std::shared_ptr<std::int64_t>> small;
    std::vector<std::shared_ptr<Wide>> wide;
    for (std::int64_t i = 0; i < 20000; ++i) {
        small.push_back(std::allocate_shared<std::int64_t>(ArenaAllocator<std::int64_t>(arena), i));
        wide.push_back(std::allocate_shared<Wide>(ArenaAllocator<Wide>(arena), Wide{{i, i, i, i}}));
    }
    const std::weak_ptr<Arena> watch = arena;
    arena.reset();
    EXPECT_FALSE(watch.expired());
    for (std::int64_t i = 0; i < 20000; ++i) {
        const auto at = static_cast<std::size_t>(i);
        ASSERT_EQ(*small[at], i);
        ASSERT_EQ(wide[at]->value[3], i);
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(wide[at].get()) % alignof(Wide), 0u);
    }
    small.clear();
    wide.clear();
    EXPECT_TRUE(watch.expired());
}

// Large blocks start on a large page whatever their own alignment; small ones keep theirs.
// Every byte asked for can be written (the sanitizers also see a block given back other
// than as it was made).
TEST(LargeBlocks, FromOneMebibyteStartOnALargePage) {
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    struct Case {
        std::size_t bytes;
        std::size_t alignment;
        std::uintptr_t startsOn;
    };
    const Case cases[] = {{1, 1, 1},
                          {4096, 32, 32},
                          {(1 << 20) - 1, 8, 8},
                          {1 << 20, 8, kLargePage},
                          {(5 << 20) + 3, 1, kLargePage}};
    for (const auto& c : cases) {
        auto* block = static_cast<std::uint8_t*>(allocateLarge(c.bytes, c.alignment));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.startsOn, 0u) << c.bytes;
        block[0] = 1;
        block[c.bytes - 1] = 2;
        freeLarge(block, c.bytes, c.alignment);
    }
    std::vector<std::int64_t, LargePageAllocator<std::int64_t>> table;
    for (std::int64_t i = 0; i < 300000; ++i) table.push_back(i);
    EXPECT_EQ(table[299999], 299999);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(table.data()) % kLargePage, 0u);
}

}  // namespace
}  // namespace qib::memory
