#pragma once
// A persistent picture. Pictures read from a file keep their bytes and are
// decoded only when somebody looks at them; an untouched picture is written
// back exactly as it was read.
#include "graphics/bBitmap.h"
#include "store/StoreTypes.h"
#include "store/ddSerializable.h"

namespace qib {

class pBitmap : public bBitmap, public ddSerializable {
  public:
    bool saveAsPng = true;

    // The picture, decoded on first use; null when there is none or it does not decode.
    std::shared_ptr<Picture> picture();
    // Tells that the picture was changed in place, so that it is saved anew
    // instead of as the bytes it was read from.
    void changed() { afterChange(); }
    bool isEmpty() const { return !pic && pngData_.empty(); }
    // Size without decoding (0 x 0 when there is no picture).
    std::int64_t width() const;
    std::int64_t height() const;

    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return storeType::bitmap; }
    bool serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) override;
    void serializeWRITE(ddDepot&, BinaryWriter& out) override;

  protected:
    void beforeChange() override { picture(); }
    void afterChange() override {
        pngData_.clear();
        original_.clear();
    }

  private:
    bool readForm(BinaryReader& in, std::uint8_t form);
    bool readRaw(BinaryReader& in, bool withMask);
    void writeRaw(BinaryWriter& out) const;
    Bytes pngData_;   // PNG data not decoded yet
    Bytes original_;  // the body as read, until the picture changes
};

}  // namespace qib
