/*
 * Hands out memory for large buffers and for many small objects, asking the kernel through madvise
 * to back big regions with 2 MiB pages. allocateLarge rounds requests of 1 MiB or more up to whole
 * 2 MiB pages aligned to 2 MiB. freeLarge must be given the same byte count, so it picks the same
 * alignment when deleting. Arena moves a pointer forward through blocks taken from allocateLarge
 * and frees them all only in its destructor.
 */
#include "platform/Memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace qib::memory {

// The start is rounded down to a 4 KiB boundary because madvise needs a page-aligned address.
// Blocks under 4 MiB are skipped.
void preferLargePages(const void* block, std::size_t bytes) {
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    constexpr std::uintptr_t kPage = 4096;
    if (!block || bytes < 2 * kLargePage) return;
    const auto start = reinterpret_cast<std::uintptr_t>(block) & ~(kPage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(block) + bytes;
    // Advice only: a system without large pages simply says no.
    (void)::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

namespace {

constexpr std::size_t kLargeBlock = std::size_t{4} << 20;
constexpr std::size_t kLargePageSize = std::size_t{2} << 20;

constexpr std::size_t kLargeEnough = std::size_t{1} << 20;

// Rounds up to a multiple of 2 MiB, for example 3 MiB becomes 4 MiB and exactly 2 MiB stays 2 MiB.
std::size_t wholeLargePages(std::size_t bytes) {
    return (bytes + kLargePageSize - 1) / kLargePageSize * kLargePageSize;
}

}  // namespace

void* allocateLarge(std::size_t bytes, std::size_t alignment) {
    if (bytes < kLargeEnough) return ::operator new (bytes, std::align_val_t{alignment});
    const auto size = wholeLargePages(bytes);
    void* block = ::operator new (size, std::align_val_t{kLargePageSize});
    // Advice only: a system without large pages simply says no.
    (void)::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

// The alignment is chosen by the same 1 MiB test as in allocateLarge, so bytes must be the count
// that was asked for.
void freeLarge(void* block, std::size_t bytes, std::size_t alignment) {
    ::operator delete (block, std::align_val_t{bytes < kLargeEnough ? alignment : kLargePageSize});
}

// For example, an expected 1000 bytes becomes a 4 KiB first block, and 100 MiB becomes 64 MiB.
Arena::Arena(std::size_t expected)
    : nextBlock_(std::clamp(expected, std::size_t{4} << 10, std::size_t{64} << 20)) {}

Arena::~Arena() {
    for (const auto& block : blocks_) freeLarge(block.start, block.size, alignof(std::max_align_t));
}

void* Arena::allocate(std::size_t bytes, std::size_t alignment) {
    // free_ is null before the first block; the test below then allocates one.
    const auto misalignment = reinterpret_cast<std::uintptr_t>(free_) % alignment;
    const auto padding = misalignment ? alignment - misalignment : 0;
    if (!free_ || padding + bytes > left_) {
        // Each block twice the last, up to blocks of two large pages.
        const auto size = std::max(nextBlock_, bytes + alignment);
        // For example, 4 KiB grows to 8 KiB, then 16 KiB, and stops growing at 4 MiB. A first
        // block already larger than that keeps its size.
        nextBlock_ = std::max(nextBlock_, std::min(nextBlock_ * 2, kLargeBlock));
        // Reserving before allocating means push_back cannot throw once the block exists and still
        // needs recording.
        blocks_.reserve(blocks_.size() + 1);
        free_ = static_cast<char*>(allocateLarge(size, alignof(std::max_align_t)));
        blocks_.push_back({free_, size});
        left_ = size;
        return allocate(bytes, alignment);
    }
    void* at = free_ + padding;
    free_ += padding + bytes;
    left_ -= padding + bytes;
    return at;
}

}  // namespace qib::memory
