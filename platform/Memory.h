#pragma once
// Large blocks that are filled at once (a whole file, the records of a depot) cost a
// page fault per 4 KiB page when first touched; backed by large pages they cost one
// per 2 MiB.
#include <cstddef>
#include <memory>
#include <vector>

namespace qib::memory {

// Asks the system to back the block with large pages where it can; call it before the
// block is first touched. Blocks too small to hold a large page are left alone.
void preferLargePages(const void* block, std::size_t bytes);

// Memory for large tables and buffers filled in one go. Blocks of 1 MiB or more are
// whole large pages, aligned to them and backed by them where the system can, so that
// filling one costs a page fault per 2 MiB from its very first byte (an unaligned block
// starts with up to 2 MiB of small pages); smaller blocks come from the heap. Nothing is
// zero-filled.
void* allocateLarge(std::size_t bytes, std::size_t alignment);
void freeLarge(void* block, std::size_t bytes, std::size_t alignment);

// A standard allocator over allocateLarge, for the tables of a depot.
template <class T>
class LargePageAllocator {
  public:
    using value_type = T;
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T), alignof(T))); }
    void deallocate(T* block, std::size_t n) { freeLarge(block, n * sizeof(T), alignof(T)); }
    template <class U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }
};

// Memory for many small objects made in one go and let go together (the identities of
// a file being read). Handed out from growing blocks, the large ones backed by large
// pages, so a hundred thousand objects cost a few page faults instead of thousands;
// nothing is given back before the arena itself goes.
class Arena {
  public:
    // The first block holds about `expected` bytes; later ones grow from there.
    explicit Arena(std::size_t expected);
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    void* allocate(std::size_t bytes, std::size_t alignment);

  private:
    struct Block {
        void* start;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::size_t nextBlock_;
    char* free_ = nullptr;
    std::size_t left_ = 0;
};

// A standard allocator over a shared arena: whatever it allocated keeps the arena alive
// (std::allocate_shared keeps a copy beside the object), so the arena goes with the
// last of its objects.
template <class T>
class ArenaAllocator {
  public:
    using value_type = T;
    explicit ArenaAllocator(std::shared_ptr<Arena> arena) : arena_(std::move(arena)) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>& other) : arena_(other.arena()) {}
    T* allocate(std::size_t n) {
        return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T*, std::size_t) {}
    const std::shared_ptr<Arena>& arena() const { return arena_; }
    template <class U>
    bool operator==(const ArenaAllocator<U>& other) const {
        return arena_ == other.arena();
    }

  private:
    std::shared_ptr<Arena> arena_;
};

}  // namespace qib::memory
