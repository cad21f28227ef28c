#pragma once
// A persistent colour, stored as hue, saturation and brightness.
#include "graphics/Color.h"
#include "store/StoreTypes.h"
#include "store/ddSerializable.h"

namespace qib {

class pColor : public ddSerializable {
  public:
    pColor() = default;
    explicit pColor(Color color) : c(color) {}
    Color c;

    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return storeType::colour; }
    bool serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter& out) override;
};

}  // namespace qib
