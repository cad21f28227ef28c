#pragma once
// The kind of a persistent object, as four characters ("PAGE", "TBOX" …).
#include <string>

#include "store/StoreTypes.h"
#include "store/ddSerializable.h"

namespace qib {

class pClassID : public ddSerializable {
  public:
    pClassID() = default;
    // Keeps the first four characters; shorter kinds are padded with spaces.
    explicit pClassID(std::string_view kind);
    std::string k4 = "    ";

    std::int32_t asInteger() const;
    void fromInteger(std::int32_t n);
    bool operator==(const pClassID& other) const { return k4 == other.k4; }

    std::string serializeDUMP() const override { return "[" + k4 + "]"; }
    std::int32_t serializTYP() const override { return storeType::classID; }
    bool serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter& out) override { out.i32(asInteger()); }
};

}  // namespace qib
