#pragma once
// The serialization factory: type codes back to instances when a file is read.
#include <cstdint>
#include <memory>

#include "store/ddSerializable.h"

namespace qib {

// The store makes its own classes (identities, lists, class ids, plain strings);
// every layer above registers the factory of its value classes at start-up
// (registerValueClasses, text/ValueClasses.h).
void ddRegisterSerialFactory(std::int32_t typeCode, std::shared_ptr<newInstanceCapable> factory);
SerialPtr ddCreateInstanceFrom(ddDepot& dd, std::int32_t typeCode);

}  // namespace qib
