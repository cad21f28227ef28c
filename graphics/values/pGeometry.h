#pragma once
// Persistent points, outlines and drawing contexts.
#include "graphics/bGContext.h"
#include "graphics/bShape.h"
#include "store/StoreTypes.h"
#include "store/ddSerializable.h"

namespace qib {

class pPoint : public bPoint, public ddSerializable {
  public:
    pPoint() = default;
    pPoint(double px, double py) : bPoint(px, py) {}
    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return storeType::point; }
    bool serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter& out) override;
};

// The count byte holds the index of the last point, so it can say 1 to 256
// points. An empty outline is written as one point at the origin; a full count
// byte is followed by an int32 count of further points (0 for exactly 256) and
// those points, which older readers skip because a value's body is
// length-prefixed. Only a full count byte announces it, so that an outline
// attached to a text style, whose body has no length, ends where its points do.
class pShape : public bShape, public ddSerializable {
  public:
    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return storeType::shape; }
    bool serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter& out) override;
};

class pGContext : public bGContext, public ddSerializable {
  public:
    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return storeType::drawingContext; }
    bool serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter& out) override;
};

}  // namespace qib
