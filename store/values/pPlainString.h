#pragma once
// Persistent text: every text kept in a depot goes through this class.
#include <string>

#include "store/StoreTypes.h"
#include "store/ddSerializable.h"

namespace qib {

class pPlainString : public ddSerializable, public ddNoticing {
  public:
    pPlainString() = default;
    explicit pPlainString(std::string s) : text(std::move(s)) {}
    std::string text;

    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return storeType::plainString; }
    bool serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter& out) override;
};

}  // namespace qib
