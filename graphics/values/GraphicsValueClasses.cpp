#include "graphics/values/GraphicsValueClasses.h"

#include <memory>

#include "graphics/values/pBitmap.h"
#include "graphics/values/pColor.h"
#include "graphics/values/pGeometry.h"
#include "graphics/values/pPaintStyle.h"
#include "store/FourCharCode.h"
#include "store/ddFileUtils.h"

namespace qib {
namespace {

class bSerialFactory : public newInstanceCapable {
  public:
    SerialPtr newInstance(std::int32_t code) override {
        switch (code) {
            case 2:
                return std::make_shared<pPoint>();
            case 4:
                return std::make_shared<pGContext>();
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

void registerGraphicsValueClasses() {
    auto graphics = std::make_shared<bSerialFactory>();
    for (std::int32_t code : {2, 3, 11, 14, 10, 4}) ddRegisterSerialFactory(code, graphics);
    ddRegisterSerialFactory(codeFour2int("pntS"), std::make_shared<pPaintStyle>());
}

}  // namespace qib
