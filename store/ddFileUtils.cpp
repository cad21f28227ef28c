#include "store/ddFileUtils.h"

#include <mutex>
#include <unordered_map>

#include "store/FourCharCode.h"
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
            case 2:
                return std::make_shared<pPoint>();
            case 4:
                return std::make_shared<pGContext>();
            case 6:
                return std::make_shared<pPlainString>();
            case 10:
                return std::make_shared<pShape>();
            case 11:
                return std::make_shared<pBitmap>();
            case 14:
                return std::make_shared<pColor>();
            default:
                return nullptr;  // 3 is registered and has no class
        }
    }
};

}  // namespace

void ddRegisterSerialFactory(std::int32_t typeCode, std::shared_ptr<newInstanceCapable> factory) {
    factories()[typeCode] = std::move(factory);
}

SerialPtr ddCreateInstanceFrom(ddDepot&, std::int32_t typeCode) {
    switch (typeCode) {
        case 1:
            return std::make_shared<ddArray>();
        case 5:
            return std::make_shared<pClassID>();
        case 7:
            return std::make_shared<ddArrayDouble>();
        case -2:
            return std::make_shared<ddIndiRef>();
        case -1:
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
        for (std::int32_t code : {2, 6, 3, 11, 14, 10, 4}) ddRegisterSerialFactory(code, graphics);
        ddRegisterSerialFactory(codeFour2int("pntS"), std::make_shared<pPaintStyle>());
        registerTextSerialFactories();
    });
}

}  // namespace qib
