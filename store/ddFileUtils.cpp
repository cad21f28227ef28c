#include "store/ddFileUtils.h"

#include <mutex>
#include <unordered_map>

#include "store/StoreTypes.h"
#include "store/ddArray.h"
#include "store/values/pBitmap.h"
#include "store/values/pClassID.h"
#include "store/values/pColor.h"
#include "store/values/pGeometry.h"
#include "store/values/pPaintStyle.h"
#include "store/values/pPlainString.h"
#include "text/TextFactories.h"

namespace qib {
namespace {

std::unordered_map<std::int32_t, std::shared_ptr<newInstanceCapable>>& factories() {
    static std::unordered_map<std::int32_t, std::shared_ptr<newInstanceCapable>> table;
    return table;
}

// Makes the value classes of the graphics layer and plain text.
class bSerialFactory : public newInstanceCapable {
  public:
    SerialPtr newInstance(std::int32_t code) override {
        switch (code) {
            case storeType::point:
                return std::make_shared<pPoint>();
            case storeType::drawingContext:
                return std::make_shared<pGContext>();
            case storeType::plainString:
                return std::make_shared<pPlainString>();
            case storeType::shape:
                return std::make_shared<pShape>();
            case storeType::bitmap:
                return std::make_shared<pBitmap>();
            case storeType::colour:
                return std::make_shared<pColor>();
            default:
                return nullptr;  // the graphics spare has no class
        }
    }
};

}  // namespace

void ddRegisterSerialFactory(std::int32_t typeCode, std::shared_ptr<newInstanceCapable> factory) {
    factories()[typeCode] = std::move(factory);
}

SerialPtr ddCreateInstanceFrom(ddDepot&, std::int32_t typeCode) {
    switch (typeCode) {
        case storeType::idList:
            return std::make_shared<ddArray>();
        case storeType::classID:
            return std::make_shared<pClassID>();
        case storeType::realList:
            return std::make_shared<ddArrayDouble>();
        case storeType::recordRef:
            return std::make_shared<ddIndiRef>();
        case storeType::identity:
            return std::make_shared<ddID>();
        default:
            break;
    }
    auto it = factories().find(typeCode);
    return it == factories().end() ? nullptr : it->second->newInstance(typeCode);
}

void registerStandardSerialFactories() {
    static std::once_flag once;
    std::call_once(once, [] {
        auto graphics = std::make_shared<bSerialFactory>();
        for (std::int32_t code :
             {storeType::point, storeType::plainString, storeType::graphicsSpare, storeType::bitmap,
              storeType::colour, storeType::shape, storeType::drawingContext})
            ddRegisterSerialFactory(code, graphics);
        ddRegisterSerialFactory(storeType::paintStyle, std::make_shared<pPaintStyle>());
        registerTextSerialFactories();
    });
}

}  // namespace qib
