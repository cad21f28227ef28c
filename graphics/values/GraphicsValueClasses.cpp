/*
 * Maps the graphics store type codes to fresh, empty persistent value objects, so the store can
 * create them while reading.
 */
#include "graphics/values/GraphicsValueClasses.h"

#include <memory>

#include "graphics/values/pBitmap.h"
#include "graphics/values/pColor.h"
#include "graphics/values/pGeometry.h"
#include "graphics/values/pPaintStyle.h"
#include "store/StoreTypes.h"
#include "store/ddFileUtils.h"

namespace qib {
namespace {

class bSerialFactory : public newInstanceCapable {
  public:
    // The codes are the ones registerGraphicsValueClasses gives this factory; pPaintStyle has its
    // own.
    SerialPtr newInstance(std::int32_t code) override {
        switch (code) {
            case storeType::point:
                return std::make_shared<pPoint>();
            case storeType::drawingContext:
                return std::make_shared<pGContext>();
            case storeType::shape:
                return std::make_shared<pShape>();
            case storeType::bitmap:
                return std::make_shared<pBitmap>();
            case storeType::colour:
                return std::make_shared<pColor>();
            default:
                return nullptr;  // the graphics spare is registered and has no class
        }
    }
};

}  // namespace

void registerGraphicsValueClasses() {
    // One factory object serves all six codes; the paint style code is registered with a
    // pPaintStyle instance as its factory.
    auto graphics = std::make_shared<bSerialFactory>();
    for (std::int32_t code : {storeType::point, storeType::graphicsSpare, storeType::bitmap,
                              storeType::colour, storeType::shape, storeType::drawingContext})
        ddRegisterSerialFactory(code, graphics);
    ddRegisterSerialFactory(storeType::paintStyle, std::make_shared<pPaintStyle>());
}

}  // namespace qib
