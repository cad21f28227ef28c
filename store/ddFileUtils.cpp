/*
 * Maps type codes read from a store file to new empty value objects. The store's own classes are
 * built directly in the switch, and any other code is looked up in a table of factories that other
 * layers register.
 */
#include "store/ddFileUtils.h"

#include <unordered_map>

#include "store/StoreTypes.h"
#include "store/ddArray.h"
#include "store/values/pClassID.h"
#include "store/values/pPlainString.h"

namespace qib {
namespace {

std::unordered_map<std::int32_t, std::shared_ptr<newInstanceCapable>>& factories() {
    // A function-local static, so the table exists at the first registration regardless of static
    // initialization order.
    static std::unordered_map<std::int32_t, std::shared_ptr<newInstanceCapable>> table;
    return table;
}

}  // namespace

void ddRegisterSerialFactory(std::int32_t typeCode, std::shared_ptr<newInstanceCapable> factory) {
    // Registering a code again replaces its factory; a factory for one of the switch's codes is
    // never consulted.
    factories()[typeCode] = std::move(factory);
}

SerialPtr ddCreateInstanceFrom(ddDepot&, std::int32_t typeCode) {
    switch (typeCode) {
        case storeType::idList:
            return std::make_shared<ddArray>();
        case storeType::classID:
            return std::make_shared<pClassID>();
        case storeType::plainString:
            return std::make_shared<pPlainString>();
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
    // An unknown code gives nullptr, and the caller decides what to do with it.
    return it == factories().end() ? nullptr : it->second->newInstance(typeCode);
}

}  // namespace qib
