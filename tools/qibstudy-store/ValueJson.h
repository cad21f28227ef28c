#pragma once
#include <string>

#include "store/ddDepot.h"

namespace qib {

// The JSON form of record `index`'s value, by its type code.
std::string valueJson(ddDepot& depot, std::int32_t index);

}  // namespace qib
