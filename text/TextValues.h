#pragma once
// Persistent value classes of the text engine: what a depot record holds for a
// style, a styled text, a caret position, a book's page layout and a help page.
#include <cstdint>
#include <string>

#include "platform/BinaryStream.h"
#include "store/FourCharCode.h"
#include "store/StoreTypes.h"
#include "store/ddSerializable.h"
#include "text/HyperPresenter.h"
#include "text/LayoutInfo.h"
#include "text/TextLocator.h"
#include "text/TextPresenter.h"
#include "text/TextStyles.h"

namespace qib {

class pTextStyle : public textStyle, public ddSerializable {
  public:
    static constexpr std::int32_t kTypeCode = storeType::textStyle;

    pTextStyle() = default;
    explicit pTextStyle(const textStyle& style) : textStyle(style) {}

    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return kTypeCode; }
    bool serializeREAD(ddDepot& dd, std::int32_t length, BinaryReader* body) override;
    void serializeWRITE(ddDepot& dd, BinaryWriter& out) override;
};

class pParagStyle : public paragStyle, public ddSerializable {
  public:
    static constexpr std::int32_t kTypeCode = storeType::paragraphStyle;

    pParagStyle() = default;
    explicit pParagStyle(const paragStyle& style) : paragStyle(style) {}

    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return kTypeCode; }
    bool serializeREAD(ddDepot& dd, std::int32_t length, BinaryReader* body) override;
    void serializeWRITE(ddDepot& dd, BinaryWriter& out) override;
};

// A body of a version this build cannot read is kept as it came and written back
// under its own version, so that opening and saving a newer file loses nothing.
class pTextPresenter : public textPresenter, public ddSerializable {
  public:
    static constexpr std::int32_t kTypeCode = storeType::textPresenter;

    std::int32_t writeVersion = 101;

    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return kTypeCode; }
    bool serializeREAD(ddDepot& dd, std::int32_t length, BinaryReader* body) override;
    void serializeWRITE(ddDepot& dd, BinaryWriter& out) override;

  private:
    Bytes unreadBody_;
};

class pTextLocator : public textLocator, public ddSerializable {
  public:
    static constexpr std::int32_t kTypeCode = storeType::textLocator;

    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return kTypeCode; }
    bool serializeREAD(ddDepot& dd, std::int32_t length, BinaryReader* body) override;
    void serializeWRITE(ddDepot& dd, BinaryWriter& out) override;
};

class pLayoutInfo : public layoutInfo, public ddSerializable {
  public:
    static constexpr std::int32_t kTypeCode = storeType::layoutInfo;

    explicit pLayoutInfo(double resolution) : layoutInfo(resolution) {}

    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return kTypeCode; }
    bool serializeREAD(ddDepot& dd, std::int32_t length, BinaryReader* body) override;
    void serializeWRITE(ddDepot& dd, BinaryWriter& out) override;
};

// Unknown versions are kept and written back as pTextPresenter does.
class pHyperPresenter : public hyperPresenter, public ddSerializable {
  public:
    static constexpr std::int32_t kTypeCode = storeType::hyperPresenter;

    std::int32_t writeVersion = 101;

    std::string serializeDUMP() const override;
    std::int32_t serializTYP() const override { return kTypeCode; }
    bool serializeREAD(ddDepot& dd, std::int32_t length, BinaryReader* body) override;
    void serializeWRITE(ddDepot& dd, BinaryWriter& out) override;

  private:
    Bytes unreadBody_;
};

}  // namespace qib
