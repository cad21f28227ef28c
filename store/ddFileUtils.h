#pragma once
// The serialization factory: type codes back to instances when a file is read.
#include <cstdint>
#include <memory>

#include "store/ddSerializable.h"

namespace qib {

void ddRegisterSerialFactory(std::int32_t typeCode, std::shared_ptr<newInstanceCapable> factory);
SerialPtr ddCreateInstanceFrom(ddDepot& dd, std::int32_t typeCode);
// Registers every value class of the system (done once at start-up and by tools).
void registerStandardSerialFactories();

}  // namespace qib
