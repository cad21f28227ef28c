#pragma once
// Large blocks that are filled at once (a whole file, the records of a depot) cost a
// page fault per 4 KiB page when first touched; backed by large pages they cost one
// per 2 MiB.
#include <cstddef>

namespace qib::memory {

// Asks the system to back the block with large pages where it can; call it before the
// block is first touched. Blocks too small to hold a large page are left alone.
void preferLargePages(const void* block, std::size_t bytes);

}  // namespace qib::memory
