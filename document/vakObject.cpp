/*
 * Keeps a caseless registry of makers by class, and binds each page object's fields to values in
 * its records so that later changes land there directly. pID stores the identity and records and,
 * only when the identity is set, runs linkStuff, which adopts each stored value or writes the
 * current one when absent. After that, setDont and moveTo update the bound values and call touch.
 * linkNone drops the bindings and copies the paint style. clone goes through the registry and then
 * becomes.
 */
#include "document/vakObject.h"

#include <unordered_map>

#include "base/Caseless.h"
#include "document/vakList.h"
#include "graphics/someParams.h"

namespace qib {

namespace {

using MakerTable =
    std::unordered_map<std::string, vakObject::Maker, caseless::Hash, caseless::Equal>;

// Built on first use, so a registration made during another file's static initialisation finds the
// table ready.
MakerTable& makers() {
    static MakerTable table;
    return table;
}

}  // namespace

void vakObject::registerClass(std::string_view classID, Maker maker) {
    // Keys go through pClassID, whose k4 is also what clone looks up; a second maker for the same
    // key replaces the first.
    makers()[pClassID(classID).k4] = std::move(maker);
}

vakObjectPtr vakObject::newOfClass(std::string_view classID) {
    auto found = makers().find(pClassID(classID).k4);
    // An unregistered class gives a null pointer, which clone passes on.
    return found == makers().end() ? nullptr : found->second();
}

vakObject::vakObject(std::string_view classID) : kind(classID) {}

void vakObject::pID(const IDPtr& id) {
    ddStuff records;
    // A null identity leaves the records empty and, in the next overload, skips linking, so the
    // object stays free.
    if (id) records.gather(id);
    pID(id, std::move(records));
}

void vakObject::pID(const IDPtr& id, ddStuff records) {
    privID = id;
    stuff = std::move(records);
    if (id) linkStuff();
}

void vakObject::linkStuff() {
    // Each value the records already hold replaces the field, so after loading a page, kind and
    // loc come from the file, not from the constructor.
    auto storedKind = bindValue("CLASS", std::make_shared<pClassID>(kind));
    kind = *storedKind;
    paintInfo = bindValue("PAINTSTYLE", paintInfo);
    storedLoc = bindValue("POSITION", std::make_shared<pPoint>(loc.x, loc.y));
    loc = *storedLoc;
    saveRestrictionsID = bindValue("OBJECTrestrictions", std::make_shared<ddArray>());
    readRestrictions();
}

void vakObject::readRestrictions() {
    auto& r = *saveRestrictionsID;
    // An empty array has never been written, so it is filled from the current flags instead of
    // being read as zeros.
    if (!r.isNotEmpty()) return storeRestrictions();
    for (std::size_t i = 0; i < dont_.size(); ++i)
        dont_[i] = r.a(static_cast<std::int32_t>(i), 0) != 0;
}

void vakObject::storeRestrictions() {
    if (!saveRestrictionsID) return;
    for (std::size_t i = 0; i < dont_.size(); ++i)
        saveRestrictionsID->setA(static_cast<std::int32_t>(i), dont_[i]);
}

void vakObject::setDont(Restriction what, bool on) {
    // Restriction values index dont_ directly, so the enum's order is the array's order.
    auto& flag = dont_[static_cast<std::size_t>(what)];
    // An unchanged flag writes nothing and marks no record as changed.
    if (flag == on) return;
    flag = on;
    storeRestrictions();
    touch();
}

void vakObject::moveTo(double x, double y) {
    loc.becomes(x, y);
    // A free object has no stored point, so only loc changes.
    if (!storedLoc) return;
    static_cast<bPoint&>(*storedLoc) = loc;
    touch();
}

void vakObject::styleApply(uiEvent&, const someParams& params) {
    paintInfo->fromSomeParams(params);
    touch();
}

std::shared_ptr<someParams> vakObject::styleExtract(uiEvent&, std::shared_ptr<someParams> params) {
    if (!params) params = std::make_shared<someParams>();
    paintInfo->intoSomeParams(*params);
    return params;
}

void vakObject::linkNone() {
    privID.reset();
    stuff = ddStuff{};
    storedLoc.reset();
    saveRestrictionsID.reset();
    // A copy, so later style changes on the free object do not reach the paint style still held in
    // the old records.
    paintInfo = std::make_shared<pPaintStyle>(*paintInfo);
}

bool vakObject::isTouchedBy(const bRect& rect) {
    const auto bounds = getBounds();
    // An object without bounds is never touched.
    return bounds && bounds->intersects(rect);
}

bool vakObject::isTouchedBy(const bPoint& point) {
    const auto bounds = getBounds();
    return bounds && bounds->contains(point);
}

void vakObject::linkMarkDead(bool dead) {
    stuff.markDead(dead);
}

vakObjectPtr vakObject::clone() const {
    // Null for a class without a registered maker; otherwise the new object takes a copy of this
    // one's state while still free.
    auto copy = newOfClass(kind.k4);
    if (copy) copy->becomes(*this);
    return copy;
}

void vakObject::becomes(const vakObject& other) {
    category = other.category;
    kind = other.kind;
    loc = other.loc;
    dont_ = other.dont_;
    // Writes the copied flags into this object's own records when it is bound; a free object keeps
    // them in dont_ only.
    storeRestrictions();
    paintInfo = std::make_shared<pPaintStyle>(*other.paintInfo);
}

bool vakObject::dropAcceptable(const vakList&) {
    return false;
}
void vakObject::dropReceive(uiEvent&, const vakList&, std::int32_t) {}
void vakObject::dropOver(uiEvent&, bool over) {
    flewedOver = over;
}

void vakObject::addSnapPoints(gridSystem& grid) {
    if (!hasEditor()) return;
    // Only objects with an editor and known bounds add snap points, two corners each.
    if (const auto bounds = getBounds()) {
        grid.addLoc(bounds->corner(0));
        grid.addLoc(bounds->corner(2));
    }
}

void vakObject::action(uiEvent&, uiSprite*, const Value&) {}

}  // namespace qib
