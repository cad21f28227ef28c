/*
 * Reads, writes and prints the two persistent number lists. A body holds the last index (count
 * minus one) as an int32, then each element as an int32 or an 8-byte double. serializeREAD checks
 * that count against the bytes left before reserving room, and serializeWRITE writes the same
 * layout back. ddArray adds identity lookups through the depot, a search by value and growth by
 * index.
 */
#include "store/ddArray.h"

#include "store/ddDepot.h"

namespace qib {

template <class T, std::int32_t Code>
bool ddArrayOf<T, Code>::serializeREAD(ddDepot&, std::int32_t, BinaryReader* body) {
    // Cleared first, so a refused or failed read leaves an empty list.
    aPRIV.clear();
    if (!body) return false;
    auto last = body->i32();
    constexpr std::size_t width = std::is_same_v<T, double> ? 8 : 4;
    // Widened to 64 bits so a last index of INT32_MAX does not overflow; a last index of -1 gives
    // an empty list, and 2 gives three elements that need 12 bytes of int32s.
    auto count = static_cast<std::int64_t>(last) + 1;
    // Dividing the bytes left instead of multiplying the count cannot overflow, and the check
    // comes before reserve, so a huge count never allocates.
    if (!body->ok() || count < 0 || static_cast<std::uint64_t>(count) > body->remaining() / width) {
        body->fail("array count " + std::to_string(count) + " does not fit its body");
        return false;
    }
    aPRIV.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<T, double>)
            aPRIV.push_back(body->f64());
        else
            aPRIV.push_back(body->i32());
    }
    return body->ok();
}

template <class T, std::int32_t Code>
void ddArrayOf<T, Code>::serializeWRITE(ddDepot&, BinaryWriter& out) {
    notifyOwner(*this);
    // uBound is size minus one, so an empty list writes -1, which the reader turns back into zero
    // elements.
    out.i32(uBound());
    for (auto v : aPRIV) {
        if constexpr (std::is_same_v<T, double>)
            out.f64(v);
        else
            out.i32(v);
    }
}

template <class T, std::int32_t Code>
std::string ddArrayOf<T, Code>::joined(std::string_view prefix) const {
    std::string out(prefix);
    out += "[";
    // For example, {1,2} under "ddArray" gives "ddArray[1,2]" and an empty list gives
    // "ddArray[<empty>]".
    if (aPRIV.empty()) return out + "<empty>]";
    for (std::size_t i = 0; i < aPRIV.size(); ++i) out += (i ? "," : "") + std::to_string(aPRIV[i]);
    return out + "]";
}

template <class T, std::int32_t Code>
std::string ddArrayOf<T, Code>::serializeDUMP() const {
    notifyOwner(*this);
    return joined(Code == storeType::idList ? "ddArray" : "ddArrayDouble");
}

// Explicit instantiations, since the template's members are defined only in this file.
template class ddArrayOf<std::int32_t, storeType::idList>;
template class ddArrayOf<double, storeType::realList>;

IDPtr ddArray::get(const ddDepot& depot, std::int32_t i) const {
    auto number = get(i);
    // Element 0 stands for no identity; any other number is looked up by toID as an integer Value.
    return number == 0 ? nullptr : depot.toID(Value(number));
}

// Returns the index of the first match, or -1 when none matches.
std::int32_t ddArray::indexOf(std::int32_t value) const {
    for (std::size_t i = 0; i < aPRIV.size(); ++i)
        if (aPRIV[i] == value) return static_cast<std::int32_t>(i);
    return -1;
}

void ddArray::setA(std::int32_t i, std::int32_t value) {
    if (i < 0) return;
    // For example, with two elements, setA(4, 7) yields [a, b, 0, 0, 7].
    if (i > uBound()) aPRIV.resize(static_cast<std::size_t>(i) + 1, 0);
    aPRIV[static_cast<std::size_t>(i)] = value;
}

std::string ddArray::toStr() const {
    return joined("ddArray");
}

}  // namespace qib
