/*
 * Keeps an unknown value's bytes so they can be written back, taking either the inline value or
 * the whole body.
 */
#include "store/ddOpaque.h"

namespace qib {

std::string ddOpaque::hex() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(body_.size() * 2);
    for (auto b : body_) {
        // Each byte becomes two lowercase digits, high nibble first: 0x3f becomes "3f".
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

bool ddOpaque::serializeREAD(ddDepot&, std::int32_t value, BinaryReader* body) {
    if (!body) {
        inline_ = value;
        return true;
    }
    // Takes all remaining bytes, since body covers exactly this value.
    auto bytes = body->bytes(body->remaining());
    body_.assign(bytes.begin(), bytes.end());
    return body->ok();
}

}  // namespace qib
