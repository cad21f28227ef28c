/*
 * Holds a four-character kind and converts it to and from a 32-bit integer for writing.
 */
#include "store/values/pClassID.h"

#include "store/FourCharCode.h"

namespace qib {

pClassID::pClassID(std::string_view kind) {
    k4 = std::string(kind.substr(0, 4));
    // Short kinds are padded: "PG" becomes "PG" followed by two spaces.
    k4.resize(4, ' ');
}

std::int32_t pClassID::asInteger() const {
    return codeFour2int(k4);
}

void pClassID::fromInteger(std::int32_t n) {
    auto u = static_cast<std::uint32_t>(n);
    // Most significant byte first, so the integer's top byte becomes the first character.
    k4 = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
          static_cast<char>(u)};
}

bool pClassID::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    if (!body) return false;
    fromInteger(body->i32());
    return body->ok();
}

}  // namespace qib
