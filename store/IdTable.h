#pragma once
// Number -> entry, for identity numbers. They are dense in practice (1, 2, 3 … and
// -1, -2, -3 …), so entries live in two vectors; numbers far outside what the data
// can justify (a hostile file) go to a hash map instead of growing the vectors. An
// entry that tests false counts as absent.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Memory.h"

namespace qib {

class ddID;

template <class T>
class NumberTable {
  public:
    // Numbers up to this magnitude are kept densely.
    void setDenseLimit(std::size_t limit) { limit_ = limit; }
    const T* find(std::int32_t number) const {
        if (number == 0) return nullptr;
        auto slot = slotOf(number);
        const auto& side = sideOf(number);
        if (slot < side.size()) return side[slot] ? &side[slot] : nullptr;
        if (slot < limit_) return nullptr;
        auto it = sparse_.find(number);
        return it == sparse_.end() ? nullptr : &it->second;
    }
    T* find(std::int32_t number) {
        return const_cast<T*>(static_cast<const NumberTable&>(*this).find(number));
    }
    // The entry of a number other than 0, made absent first when there was none.
    T& entry(std::int32_t number) {
        auto slot = slotOf(number);
        if (slot >= limit_) return sparse_[number];
        auto& side = sideOf(number);
        if (slot >= side.size()) side.resize(slot + 1);
        return side[slot];
    }
    // Room for this many numbers on each side, so that a table filled in one go is
    // not moved as it grows.
    void reserve(std::size_t numbers) {
        positive_.reserve(std::min(numbers, limit_));
        negative_.reserve(std::min(numbers, limit_));
    }
    void put(std::int32_t number, T value) {
        if (number != 0) entry(number) = std::move(value);
    }
    void erase(std::int32_t number) {
        if (number == 0) return;
        auto slot = slotOf(number);
        auto& side = sideOf(number);
        if (slot < side.size())
            side[slot] = T{};
        else
            sparse_.erase(number);
    }
    void clear() {
        positive_.clear();
        negative_.clear();
        sparse_.clear();
    }

  private:
    // 1 -> 0 on the positive side, -1 -> 0 on the negative side; 64-bit so that
    // INT32_MIN does not overflow.
    static std::size_t slotOf(std::int32_t number) {
        auto magnitude = number > 0 ? std::int64_t{number} : -std::int64_t{number};
        return static_cast<std::size_t>(magnitude - 1);
    }
    // Filled in one go when a file is read: on large pages, so filling them costs few
    // page faults.
    using Side = std::vector<T, memory::LargePageAllocator<T>>;

    Side& sideOf(std::int32_t number) { return number > 0 ? positive_ : negative_; }
    const Side& sideOf(std::int32_t number) const { return number > 0 ? positive_ : negative_; }

    std::size_t limit_ = 1 << 20;
    Side positive_;
    Side negative_;
    std::unordered_map<std::int32_t, T> sparse_;
};

using IdTable = NumberTable<std::shared_ptr<ddID>>;

}  // namespace qib
