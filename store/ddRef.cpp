/*
 * Result sets are kept as parallel lists: dd[i] is the depot and subset[i] the record index within
 * it, and every accessor pairs the two through depotAt and indexAt. ddRef walks the set with a
 * cursor, current, which noMore advances, and adds or deletes records through their depots while
 * keeping both lists aligned. ddStuff narrows this to one owner's records: populate puts the
 * owner's own records first and counts them in others, and the by-name methods find, read, write,
 * insert and remove properties among them. lastUpdate holds the highest change mark seen, which
 * isUpToDate compares against.
 */
#include "store/ddRef.h"

#include <algorithm>

#include "store/ddDepot.h"

namespace qib {

ddDepot& ddRef::depotAt(std::int32_t i) const {
    // No bounds check here; callers pass positions below count().
    return *dd[static_cast<std::size_t>(i)];
}

std::int32_t ddRef::indexAt(std::int32_t i) const {
    return subset[static_cast<std::size_t>(i)];
}

Value ddRef::vluAt(std::int32_t i) const {
    return depotAt(i).getV(indexAt(i));
}

void ddRef::empty() {
    dd.clear();
    subset.clear();
    // A cursor of -1 sits before the first entry, so the first noMore moves onto entry 0.
    current = -1;
    others = 0;
}

bool ddRef::noMore() {
    // The cursor stops at count(). With two entries: -1 to 0 gives false, 1 gives false, 2 gives
    // true, and further calls stay at 2 and return true.
    if (current < count()) ++current;
    return current >= count();
}

std::int32_t ddRef::recNo() const {
    return hasCurrent() ? depotAt(current).getN(indexAt(current)) : -1;
}

IDPtr ddRef::objID() const {
    return hasCurrent() ? depotAt(current).getO(indexAt(current)) : nullptr;
}

std::string ddRef::obj() const {
    return hasCurrent() ? depotAt(current).toNAME(objID()) : std::string{};
}

std::string ddRef::prp() const {
    if (!hasCurrent()) return {};
    auto& depot = depotAt(current);
    return depot.toNAME(depot.getP(indexAt(current)));
}

Value ddRef::vlu() const {
    return hasCurrent() ? vluAt(current) : Value();
}

void ddRef::insertAt(std::int32_t position, const std::shared_ptr<ddDepot>& depot,
                     std::int32_t index) {
    // Out-of-range positions are clamped, so -5 inserts at the front and a position past the end
    // appends.
    position = std::clamp(position, 0, count());
    dd.insert(dd.begin() + position, depot);
    subset.insert(subset.begin() + position, index);
}

void ddRef::populate(const std::shared_ptr<ddDepot>& depot, std::int32_t index, std::int32_t mark) {
    // While others is 0, each new entry goes to the front of the set.
    insertAt(subset.empty() ? 0 : others, depot, index);
    lastUpdate = mark;
}

void ddRef::recordInsert(const IDPtr& object, const IDPtr& property, const Value& value) {
    auto depot = object ? object->dd.lock() : nullptr;
    if (!depot) return;
    auto index = depot->directAdd(object, property, value);
    // Only a positive index counts as added; that record's change mark becomes lastUpdate.
    if (index > 0) populate(depot, index, depot->getC(index));
}

bool ddRef::recordDelete(std::int32_t position) {
    if (position < 0 || position >= count()) return false;
    auto p = static_cast<std::size_t>(position);
    if (!dd[p]->directDelete(subset[p])) return false;
    dd.erase(dd.begin() + position);
    subset.erase(subset.begin() + position);
    // Deleting one of the leading entries counted by others shrinks that count, so others still
    // marks the end of that group.
    if (position < others) others = std::max(0, others - 1);
    return true;
}

void ddRef::markDead(bool flag) {
    // When others is positive, only that leading group is marked; otherwise the whole set is.
    auto n = others > 0 ? std::min(others, count()) : count();
    for (std::int32_t i = 0; i < n; ++i) depotAt(i).setDead(indexAt(i), flag);
}

// ---- ddStuff ----------------------------------------------------------------------

std::shared_ptr<ddDepot> ddStuff::depot() const {
    // With no owner or a freed depot this is null, and the by-name methods then change nothing and
    // return none.
    return owner ? owner->dd.lock() : nullptr;
}

void ddStuff::touch() {
    if (auto d = depot()) d->touch(owner->no);
}

IDPtr ddStuff::property(const std::string& name) const {
    auto depot = this->depot();
    return depot ? depot->propertyID(name) : nullptr;
}

void ddStuff::gather(const IDPtr& identity) {
    owner = identity;
    gather();
}

void ddStuff::gather() {
    // Clears the set first, then hands this set to the depot's search with owner as the value to
    // match.
    ddRef::empty();
    auto depot = this->depot();
    if (depot)
        depot->search(nullptr, this, Value(owner), ddDepot::Join::either, Value(),
                      ddDepot::Join::either, Value());
}

void ddStuff::populate(const std::shared_ptr<ddDepot>& depot, std::int32_t index,
                       std::int32_t mark) {
    auto object = depot->getO(index);
    // Records whose object number equals the owner's go in front and raise others; other records
    // go right after that group.
    bool mine = object && owner && object->no == owner->no;
    insertAt(mine ? 0 : others, depot, index);
    if (mine) ++others;
    lastUpdate = mark;
}

std::int32_t ddStuff::find(const IDPtr& prop, const Value* value) const {
    if (!prop) return -1;
    for (std::int32_t i = 0; i < count(); ++i) {
        auto& depot = depotAt(i);
        auto index = indexAt(i);
        // Dead records are skipped, so a record marked dead is invisible to at and remove.
        if (depot.getPno(index) != prop->no || depot.isDead(index)) continue;
        if (!value || depot.sameV(index, *value)) return i;
    }
    return -1;
}

Value ddStuff::at(const std::string& name) {
    auto i = find(property(name));
    return i < 0 ? Value() : vluAt(i);
}

void ddStuff::setAt(const std::string& name, const Value& value) {
    auto depot = this->depot();
    if (!depot) return;
    auto prop = property(name);
    auto i = find(prop);
    // A missing property is inserted instead of set.
    if (i < 0) {
        insert(name, value);
        return;
    }
    auto index = indexAt(i);
    depotAt(i).setV(index, value);
    // Records the change mark of the record just written, so isUpToDate does not report this write
    // as foreign.
    lastUpdate = depotAt(i).getC(index);
}

Value ddStuff::at(const std::string& name, const Value& fallback) {
    auto v = at(name);
    // When the value is missing and the fallback is not none, the fallback is stored, so later
    // reads find it without a fallback.
    if (v.isNone() && !fallback.isNone()) {
        setAt(name, fallback);
        return fallback;
    }
    return v;
}

IDPtr ddStuff::asIDat(const std::string& name) {
    if (auto id = at(name).asID()) return id;
    auto depot = this->depot();
    if (!depot) return nullptr;
    // When no identity is stored, one is obtained from asIDsystem and stored under the name, so
    // the next call returns the same identity.
    auto id = depot->asIDsystem(Value());
    if (id) setAt(name, Value(id));
    return id;
}

void ddStuff::insert(const std::string& name, const Value& value) {
    auto depot = this->depot();
    if (!depot) return;
    auto index = depot->directAdd(owner, property(name), value);
    if (index > 0) populate(depot, index, depot->getC(index));
}

Value ddStuff::remove(const std::string& name) {
    auto i = find(property(name));
    if (i < 0) return Value();
    auto old = vluAt(i);
    // The old value is read before deletion and is returned even if the depot refuses the delete.
    recordDelete(i);
    return old;
}

bool ddStuff::remove(const std::string& name, const Value& value) {
    auto i = find(property(name), &value);
    return i >= 0 && recordDelete(i);
}

void ddStuff::loopStart(const std::string& name) {
    loopTag = property(name);
    loopIndex = 0;
}

Value ddStuff::loopNext() {
    // loopIndex keeps its place between calls, so each call returns the next live value with
    // loopTag's property; with no tag it returns none.
    while (loopTag && loopIndex < count()) {
        auto i = loopIndex++;
        auto& depot = depotAt(i);
        auto index = indexAt(i);
        auto p = depot.getP(index);
        if (!depot.isDead(index) && p && p->no == loopTag->no) return depot.getV(index);
    }
    return Value();
}

Value ddStuff::scanNext() {
    while (loopIndex < count()) {
        auto i = loopIndex++;
        auto& depot = depotAt(i);
        auto index = indexAt(i);
        if (depot.isDead(index)) continue;
        // Remembers the property of the value being returned, for scanWhatProp.
        scanProp_ = depot.getP(index);
        return depot.getV(index);
    }
    scanProp_.reset();
    return Value();
}

bool ddStuff::isUpToDate() {
    // Reports each new change only once: it stores the highest mark, so a second call right after
    // returns true.
    std::int32_t highest = 0;
    for (std::int32_t i = 0; i < count(); ++i)
        highest = std::max(highest, depotAt(i).getC(indexAt(i)));
    if (highest > lastUpdate) {
        lastUpdate = highest;
        return false;
    }
    return true;
}

}  // namespace qib
