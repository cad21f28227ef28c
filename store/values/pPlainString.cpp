/*
 * Text value whose owner, if any, refreshes it before each dump or write.
 */
#include "store/values/pPlainString.h"

namespace qib {

std::string pPlainString::serializeDUMP() const {
    notifyOwner(*this);
    return text;
}

bool pPlainString::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    // Text always arrives in a body; a null body is rejected.
    if (!body) return false;
    text = body->utf8String();
    return body->ok();
}

void pPlainString::serializeWRITE(ddDepot&, BinaryWriter& out) {
    notifyOwner(*this);
    out.utf8String(text);
}

}  // namespace qib
