#pragma once
// Identities of objects and property names, references to records, and the
// library marker. An identity is shared by everything that refers to it; its
// link back to its depot is weak so that a closed document frees its depot.
#include <cstdint>
#include <memory>
#include <string>

#include "store/StoreTypes.h"
#include "store/ddSerializable.h"

namespace qib {

class ddID : public ddSerializable {
  public:
    ddID() = default;
    ddID(std::weak_ptr<ddDepot> depot, std::int32_t number, std::string name = {})
        : no(number), dd(std::move(depot)), nm(std::move(name)) {}

    std::int32_t no = 0;
    std::weak_ptr<ddDepot> dd;
    std::string nm;

    // 0 when the other is this object or has the same number; -1 otherwise (also for none).
    int operator_compare(const ddID* other) const;
    int operator_compare(std::int32_t number) const { return no == number ? 0 : -1; }
    bool isSystem() const { return no < 0; }
    // The name without the bullet that system identities carry.
    std::string name() const;
    void becomes(const ddID& other);
    bool belongsTo(const ddDepot* depot) const;

    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return storeType::identity; }
    bool serializeREAD(ddDepot& depot, std::int32_t value, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter&) override {}
    std::int32_t serializeVALUE() const override { return no; }
};

using IDPtr = std::shared_ptr<ddID>;

class ddIndiRef : public ddSerializable {
  public:
    ddIndiRef() = default;
    ddIndiRef(std::weak_ptr<ddDepot> depot, std::int32_t record)
        : rec(record), dd(std::move(depot)) {}

    std::int32_t rec = 0;
    std::weak_ptr<ddDepot> dd;

    int operator_compare(const ddIndiRef* other) const;
    std::string serializeDUMP() const override { return std::to_string(rec); }
    std::int32_t serializTYP() const override { return storeType::recordRef; }
    bool serializeREAD(ddDepot& depot, std::int32_t value, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter&) override {}
    std::int32_t serializeVALUE() const override { return rec; }
};

// Stands for a reference into a library depot; carries nothing and equals only itself.
class ddLibraRef : public ddSerializable {
  public:
    std::string serializeDUMP() const override { return "<libraRef>"; }
    std::int32_t serializTYP() const override { return storeType::string; }
    bool serializeREAD(ddDepot&, std::int32_t, BinaryReader*) override { return true; }
    void serializeWRITE(ddDepot&, BinaryWriter&) override {}
};

// The bullet (U+2022) that starts the stored name of a named system identity.
inline constexpr std::string_view kSystemBullet = "\xE2\x80\xA2";

}  // namespace qib
