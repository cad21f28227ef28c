/*
 * Stores a colour as three doubles (hue, saturation and brightness), converting from and to RGB on
 * each write and read.
 */
#include "graphics/values/pColor.h"

namespace qib {

std::string pColor::serializeDUMP() const {
    return "RGB:" + dottedRGB(c);
}

bool pColor::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    if (!body) return false;
    HSB hsb;
    hsb.hue = body->f64();
    hsb.saturation = body->f64();
    hsb.brightness = body->f64();
    c = fromHSB(hsb);
    return body->ok();
}

void pColor::serializeWRITE(ddDepot&, BinaryWriter& out) {
    auto hsb = toHSB(c);
    out.f64(hsb.hue);
    out.f64(hsb.saturation);
    out.f64(hsb.brightness);
}

}  // namespace qib
