/*
 * Registers one factory that makes new, empty persistent text values from their type codes.
 * newInstance answers a new object for each of the six codes it knows, builds page layouts at the
 * editing resolution, and answers null for any other code. registerTextValueClasses registers the
 * same factory instance under each of those codes.
 */
#include "text/TextFactories.h"

#include <memory>

#include "store/ddFileUtils.h"
#include "text/TextValues.h"

namespace qib {
namespace {

// Page layouts are made at the resolution texts are edited in.
constexpr double kEditingResolution = 96;

class textSerialFactory : public newInstanceCapable {
  public:
    SerialPtr newInstance(std::int32_t typeCode) override {
        switch (typeCode) {
            case pTextPresenter::kTypeCode:
                return std::make_shared<pTextPresenter>();
            case pTextStyle::kTypeCode:
                return std::make_shared<pTextStyle>();
            case pParagStyle::kTypeCode:
                return std::make_shared<pParagStyle>();
            case pLayoutInfo::kTypeCode:
                return std::make_shared<pLayoutInfo>(kEditingResolution);
            case pTextLocator::kTypeCode:
                return std::make_shared<pTextLocator>();
            case pHyperPresenter::kTypeCode:
                return std::make_shared<pHyperPresenter>();
            default:
                return nullptr;
        }
    }
};

}  // namespace

void registerTextValueClasses() {
    auto factory = std::make_shared<textSerialFactory>();
    // This list has to match the cases in newInstance, since a code registered without a case gets
    // null.
    for (auto code : {pTextPresenter::kTypeCode, pTextStyle::kTypeCode, pParagStyle::kTypeCode,
                      pLayoutInfo::kTypeCode, pTextLocator::kTypeCode, pHyperPresenter::kTypeCode})
        ddRegisterSerialFactory(code, factory);
}

}  // namespace qib
