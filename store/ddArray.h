#pragma once
// Persistent ordered lists of integers (usually identity numbers) and of reals.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/ddID.h"

namespace qib {

template <class T, std::int32_t Code>
class ddArrayOf : public ddSerializable, public ddNoticing {
  public:
    std::vector<T> aPRIV;

    std::int32_t uBound() const { return static_cast<std::int32_t>(aPRIV.size()) - 1; }
    T get(std::int32_t i) const { return inRange(i) ? aPRIV[static_cast<std::size_t>(i)] : T{}; }
    void append(T value) { aPRIV.push_back(value); }
    void remove(std::int32_t i) {
        if (inRange(i)) aPRIV.erase(aPRIV.begin() + i);
    }
    void empty() { aPRIV.clear(); }
    bool isNotEmpty() const { return !aPRIV.empty(); }

    std::int32_t serializTYP() const override { return Code; }
    bool serializeREAD(ddDepot& depot, std::int32_t length, BinaryReader* body) override;
    void serializeWRITE(ddDepot& depot, BinaryWriter& out) override;
    std::string serializeDUMP() const override;

  protected:
    std::string joined(std::string_view prefix) const;
    bool inRange(std::int32_t i) const { return i >= 0 && i <= uBound(); }
};

class ddArray : public ddArrayOf<std::int32_t, storeType::idList> {
  public:
    using ddArrayOf::append;
    using ddArrayOf::get;
    // The identity whose number is element i; none for 0 or an unknown number.
    IDPtr get(const ddDepot& depot, std::int32_t i) const;
    void append(const IDPtr& identity) { append(identity ? identity->no : 0); }
    std::int32_t indexOf(std::int32_t value) const;
    std::int32_t a(std::int32_t i, std::int32_t fallback) const {
        return inRange(i) ? aPRIV[static_cast<std::size_t>(i)] : fallback;
    }
    // Grows with zeros up to i first. Negative indexes are ignored.
    void setA(std::int32_t i, std::int32_t value);
    std::string toStr() const;
};

class ddArrayDouble : public ddArrayOf<double, storeType::realList> {};

}  // namespace qib
