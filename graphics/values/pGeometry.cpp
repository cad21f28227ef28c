/*
 * Reads and writes points, outlines and drawing contexts as binary store bodies, each read
 * consuming fields in the order the matching write emits them. Outline points share one tagged
 * record, written by writePoint and read by readPoint, whose tag says which handles follow. pShape
 * frames these records with a count byte and, from 256 points on, an int32 count of further
 * points.
 */
#include "graphics/values/pGeometry.h"

#include <string>

#include "base/Numeric.h"

namespace qib {
namespace {

constexpr std::size_t kRegularPoints = 256;

void writePoint(BinaryWriter& out, const bPointplex& p) {
    // Tag 1 is a bare point, 2 adds the first handle, 3 the second and 4 both, so a record is 17
    // bytes plus 16 per handle.
    std::uint8_t tag = 1 + (p.h1 ? 1 : 0) + (p.h2 ? 2 : 0);
    out.u8(tag);
    out.f64(p.x);
    out.f64(p.y);
    if (p.h1) out.f64(p.h1->x), out.f64(p.h1->y);
    if (p.h2) out.f64(p.h2->x), out.f64(p.h2->y);
}

bool readPoint(BinaryReader& in, bPointplex& p) {
    auto tag = in.u8();
    if (tag < 1 || tag > 4) {
        in.fail("unknown outline point tag " + std::to_string(tag));
        return false;
    }
    p.x = in.f64();
    p.y = in.f64();
    auto handle = [&in] {
        double hx = in.f64();  // two statements: argument order is unspecified
        return bPoint(hx, in.f64());
    };
    if (tag == 2 || tag == 4) p.h1 = handle();
    if (tag == 3 || tag == 4) p.h2 = handle();
    return in.ok();
}

}  // namespace

std::string pPoint::serializeDUMP() const {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

bool pPoint::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    if (!body) return false;
    x = body->f64();
    y = body->f64();
    return body->ok();
}

void pPoint::serializeWRITE(ddDepot&, BinaryWriter& out) {
    out.f64(x);
    out.f64(y);
}

std::string pShape::serializeDUMP() const {
    return "shape of " + std::to_string(line.size()) + " points";
}

bool pShape::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    line.clear();
    if (!body) return false;
    std::size_t count = std::size_t{body->u8()} + 1;
    for (std::size_t i = 0; i < count && body->ok(); ++i) readPoint(*body, line.emplace_back());
    // A body that ends right after 256 points has fewer than 4 bytes left, so it reads without an
    // extension count.
    if (count == kRegularPoints && body->ok() && body->remaining() >= 4) {
        auto extra = body->i32();
        // Each point takes at least 17 bytes.
        if (extra < 0 || static_cast<std::size_t>(extra) > body->remaining() / 17) {
            body->fail("impossible outline point count");
            return false;
        }
        for (std::int32_t i = 0; i < extra && body->ok(); ++i)
            readPoint(*body, line.emplace_back());
    }
    // Only the point being read when the body failed is dropped; points read before it stay.
    if (!body->ok() && !line.empty()) line.pop_back();
    return body->ok();
}

void pShape::serializeWRITE(ddDepot&, BinaryWriter& out) {
    // Because of the single origin point, an empty outline reads back as one point, not as empty.
    if (line.empty()) {
        out.u8(0);
        writePoint(out, bPointplex(0, 0));
        return;
    }
    auto regular = std::min(line.size(), kRegularPoints);
    out.u8(static_cast<std::uint8_t>(regular - 1));
    for (std::size_t i = 0; i < regular; ++i) writePoint(out, line[i]);
    // Example: 300 points write byte 255, 256 records, int32 44 and then 44 records; exactly 256
    // points write int32 0.
    if (line.size() < kRegularPoints) return;
    out.i32(static_cast<std::int32_t>(line.size() - kRegularPoints));
    for (std::size_t i = kRegularPoints; i < line.size(); ++i) writePoint(out, line[i]);
}

std::string pGContext::serializeDUMP() const {
    return "ctx(" + std::to_string(sx) + "," + std::to_string(sy) + " z" + std::to_string(z) + ")";
}

bool pGContext::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    if (!body) return false;
    rot = finiteOr(body->f64(), 1.0);
    sx = saturatingInt32(body->f64());
    sy = saturatingInt32(body->f64());
    z = saneZoom(body->f64());
    return body->ok();
}

void pGContext::serializeWRITE(ddDepot&, BinaryWriter& out) {
    out.f64(rot);
    out.f64(sx);
    out.f64(sy);
    out.f64(z);
}

}  // namespace qib
