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

}  // namespace
}  // namespace qib::memory
