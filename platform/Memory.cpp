#include "platform/Memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace qib::memory {

void preferLargePages(const void* block, std::size_t bytes) {
    constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
    constexpr std::uintptr_t kPage = 4096;
    if (!block || bytes < 2 * kLargePage) return;
    const auto start = reinterpret_cast<std::uintptr_t>(block) & ~(kPage - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(block) + bytes;
    // Advice only: a system without large pages simply says no.
    (void)::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace qib::memory
