#pragma once
// A persistent paint style, stored as "lineSize:draw:fill" ("2:0.0.0:NIL").
#include "graphics/paintStyle.h"
#include "store/StoreTypes.h"
#include "store/ddSerializable.h"

namespace qib {

class pPaintStyle : public paintStyle, public ddSerializable, public newInstanceCapable {
  public:
    std::string toText() const;
    // The same text in the buffer, without allocating: every object of a document
    // writes its style at each save and each recovery copy.
    static constexpr std::size_t kTextCapacity = 64;
    std::string_view toText(char (&buffer)[kTextCapacity]) const;
    // Parses the stored text; parts that do not parse keep the default.
    void fromText(std::string_view text);

    std::string serializeDUMP() const override { return toText(); }
    std::int32_t serializTYP() const override { return storeType::paintStyle; }
    bool serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter& out) override {
        char buffer[kTextCapacity];
        out.utf8String(toText(buffer));
    }
    SerialPtr newInstance(std::int32_t) override { return std::make_shared<pPaintStyle>(); }
};

}  // namespace qib
