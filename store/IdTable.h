#pragma once
// Number -> identity. Identity numbers are dense in practice (1, 2, 3 … and
// -1, -2, -3 …), so they live in two vectors; numbers far outside what the data
// can justify (a hostile file) go to a hash map instead of growing the vectors.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qib {

class ddID;

class IdTable {
  public:
    // Numbers up to this magnitude are kept densely.
    void setDenseLimit(std::size_t limit) { limit_ = limit; }
    const std::shared_ptr<ddID>* find(std::int32_t number) const {
        if (number == 0) return nullptr;
        auto slot = slotOf(number);
        const auto& side = sideOf(number);
        if (slot < side.size()) return side[slot] ? &side[slot] : nullptr;
        return slot < limit_ ? nullptr : findSparse(number);
    }
    void put(std::int32_t number, std::shared_ptr<ddID> identity);
    void erase(std::int32_t number);
    void clear();
    void forEach(const std::function<void(const std::shared_ptr<ddID>&)>& fn) const;

  private:
    // 1 -> 0 on the positive side, -1 -> 0 on the negative side; 64-bit so that
    // INT32_MIN does not overflow.
    static std::size_t slotOf(std::int32_t number) {
        auto magnitude = number > 0 ? std::int64_t{number} : -std::int64_t{number};
        return static_cast<std::size_t>(magnitude - 1);
    }
    const std::shared_ptr<ddID>* findSparse(std::int32_t number) const;
    std::vector<std::shared_ptr<ddID>>& sideOf(std::int32_t number) {
        return number > 0 ? positive_ : negative_;
    }
    const std::vector<std::shared_ptr<ddID>>& sideOf(std::int32_t number) const {
        return number > 0 ? positive_ : negative_;
    }

    std::size_t limit_ = 1 << 20;
    std::vector<std::shared_ptr<ddID>> positive_;
    std::vector<std::shared_ptr<ddID>> negative_;
    std::unordered_map<std::int32_t, std::shared_ptr<ddID>> sparse_;
};

}  // namespace qib
