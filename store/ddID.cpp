/*
 * Identities and record references compare by number alone. They carry only that number in a file
 * through serializeVALUE, and when read they link weakly back to the depot that read them.
 */
#include "store/ddID.h"

#include "store/ddDepot.h"

namespace qib {

int ddID::operator_compare(const ddID* other) const {
    if (!other) return -1;
    // Never returns a positive number: the answer is only equal or not.
    return (other == this || other->no == no) ? 0 : -1;
}

std::string ddID::name() const {
    // Only negative-numbered identities lose the bullet; a user identity whose name starts with
    // the bullet keeps it.
    if (isSystem() && nm.starts_with(kSystemBullet)) return nm.substr(kSystemBullet.size());
    return nm;
}

void ddID::becomes(const ddID& other) {
    no = other.no;
    dd = other.dd;
    nm = other.nm;
}

bool ddID::belongsTo(const ddDepot* depot) const {
    auto mine = dd.lock();
    // False also when the identity's depot has already been freed.
    return mine && mine.get() == depot;
}

std::string ddID::serializeDUMP() const {
    return "<" + std::to_string(no) + ":" + nm + ">";
}

bool ddID::serializeREAD(ddDepot& depot, std::int32_t value, BinaryReader*) {
    dd = depot.weak_from_this();
    no = value;
    return true;
}

int ddIndiRef::operator_compare(const ddIndiRef* other) const {
    if (!other) return -1;
    return (other == this || other->rec == rec) ? 0 : -1;
}

bool ddIndiRef::serializeREAD(ddDepot& depot, std::int32_t value, BinaryReader*) {
    dd = depot.weak_from_this();
    rec = value;
    return true;
}

}  // namespace qib
