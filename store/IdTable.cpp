/*
 * Out-of-line members for the identity table: a number is routed by its slot to the positive side,
 * the negative side or the sparse map. forEach visits the negative side, then the positive side,
 * then the sparse map, and skips empty dense entries.
 */
#include "store/IdTable.h"

namespace qib {

const std::shared_ptr<ddID>* IdTable::findSparse(std::int32_t number) const {
    auto it = sparse_.find(number);
    return it == sparse_.end() ? nullptr : &it->second;
}

void IdTable::put(std::int32_t number, std::shared_ptr<ddID> identity) {
    if (number == 0) return;
    auto slot = slotOf(number);
    if (slot >= limit_) {
        sparse_[number] = std::move(identity);
        return;
    }
    auto& side = sideOf(number);
    if (slot >= side.size()) side.resize(slot + 1);
    side[slot] = std::move(identity);
}

void IdTable::erase(std::int32_t number) {
    if (number == 0) return;
    auto slot = slotOf(number);
    auto& side = sideOf(number);
    // A slot past the end of its side's vector can only be held in the sparse map, and erasing an
    // absent number there does nothing.
    if (slot < side.size())
        side[slot].reset();
    else
        sparse_.erase(number);
}

void IdTable::clear() {
    positive_.clear();
    negative_.clear();
    sparse_.clear();
}

void IdTable::forEach(const std::function<void(const std::shared_ptr<ddID>&)>& fn) const {
    for (const auto& id : negative_)
        if (id) fn(id);
    for (const auto& id : positive_)
        if (id) fn(id);
    for (const auto& [number, id] : sparse_) fn(id);
}

}  // namespace qib
