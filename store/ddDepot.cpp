/*
 * Holds a depot of records, each an object identity number, a property identity number and a
 * value, with index 0 left as a placeholder in both the record and the value vectors. Identities
 * are kept by number in ids_ and by name in names_: asID hands out positive numbers counting up,
 * asIDsystem negative numbers counting down under names that carry the system bullet. Records of
 * one object are threaded into a chain through nextOfObj, which linkToObject and unlinkFromObject
 * keep in step whenever a record's object changes. Values read from a file stay as payload offsets
 * until getV materialises them, and checkAllValues tests them by shape before decoding. Changes
 * take a mark from a shared counter and call the change listener.
 */
#include "store/ddDepot.h"

#include <algorithm>
#include <limits>

#include "base/Markers.h"
#include "store/StoreTypes.h"
#include "store/ddFileUtils.h"
#include "store/ddOpaque.h"
#include "store/ddRef.h"

namespace qib {

namespace ddUtils {
std::int32_t markChg() {
    static std::int32_t counter = 0;
    // Stops at INT32_MAX instead of wrapping, so marks never go negative; past that point every
    // change gets the same mark. The counter is a function-local static, shared by all depots.
    if (counter < std::numeric_limits<std::int32_t>::max()) ++counter;
    return counter;
}
}  // namespace ddUtils

std::string StoreReadResult::describe() const {
    switch (status) {
        case Status::ok:
            return "ok";
        case Status::notStoreFile:
            return "not a store file";
        case Status::damaged:
            return "damaged at byte " + std::to_string(offset) + ": " + reason;
        case Status::unreadable:
            return "cannot read: " + reason;
    }
    return {};
}

std::shared_ptr<ddDepot> ddDepot::create() {
    // Always owned by a shared_ptr, which newIdentity's weak_from_this and search's
    // shared_from_this require.
    return std::shared_ptr<ddDepot>(new ddDepot());
}

ddDepot::ddDepot() {
    // Index 0 is a placeholder, so real record indexes start at 1 and 0 can end an object chain.
    recs_.emplace_back();
    vals_.emplace_back();
}

// ---- identities -----------------------------------------------------------

IDPtr ddDepot::newIdentity(std::int32_t number, const std::string& storedName) {
    // While readingArena_ is set, identities are allocated from that arena; either way each holds
    // a weak pointer back to this depot.
    auto id = readingArena_
                  ? std::allocate_shared<ddID>(memory::ArenaAllocator<ddID>(readingArena_),
                                               weak_from_this(), number, storedName)
                  : std::make_shared<ddID>(weak_from_this(), number, storedName);
    ids_.put(number, id);
    // Keeps nextID_ at the highest number seen and nextSYSID_ at the lowest: after numbers 5 and
    // -3, asID hands out 6 and asIDsystem -4.
    noteNumber(number);
    return id;
}

void ddDepot::noteNumber(std::int32_t number) {
    nextID_ = std::max(nextID_, number);
    nextSYSID_ = std::min(nextSYSID_, number);
}

void ddDepot::enterName(const IDPtr& identity) {
    // emplace never replaces a name already held, so the first identity entered under a name keeps
    // it and only a new entry joins nameOrder_.
    if (names_.emplace(identity->nm, identity).second) nameOrder_.push_back(identity);
}

void ddDepot::forgetName(const IDPtr& identity) {
    auto it = names_.find(identity->nm);
    // Leaves the name alone when another identity holds it.
    if (it == names_.end() || it->second != identity) return;
    names_.erase(it);
    std::erase(nameOrder_, identity);
}

// Looks up without creating anything: a string by its exact stored name (system names need the
// bullet), an integer by number.
IDPtr ddDepot::toID(const Value& value) const {
    if (auto id = value.asID()) return id;
    if (value.isString()) {
        auto it = names_.find(value.toString());
        return it == names_.end() ? nullptr : it->second;
    }
    if (value.isInt()) {
        auto found = ids_.find(value.toInt());
        return found ? *found : nullptr;
    }
    return nullptr;
}

IDPtr ddDepot::asID(const Value& value) {
    if (value.isNone()) return nullptr;
    // Any non-none value is taken by its text, so Value(12) names an identity "12" rather than
    // finding number 12 as toID does.
    auto name = value.toString();
    if (auto it = names_.find(name); it != names_.end()) return it->second;
    // Refuses once the positive numbers are used up.
    if (nextID_ == std::numeric_limits<std::int32_t>::max()) return nullptr;
    auto id = newIdentity(nextID_ + 1, name);
    enterName(id);
    return id;
}

IDPtr ddDepot::asIDsystem(const Value& value) {
    std::string stored;
    if (!value.isNone()) {
        // The bullet prefix keeps a system name apart from a user name with the same text.
        stored = std::string(kSystemBullet) + value.toString();
        if (auto it = names_.find(stored); it != names_.end()) return it->second;
    }
    // A none value gets a fresh, unnamed system identity on every call, never entered in names_.
    if (nextSYSID_ == std::numeric_limits<std::int32_t>::min()) return nullptr;
    auto id = newIdentity(nextSYSID_ - 1, stored);
    if (!stored.empty()) enterName(id);
    return id;
}

std::string ddDepot::toNAME(const IDPtr& identity) const {
    if (!identity) return {};
    // Answers only while the identity is still the table's entry for its number, so an identity
    // dropped from ids_ gives an empty name.
    auto found = ids_.find(identity->no);
    return found ? (*found)->nm : std::string{};
}

bool ddDepot::isValidNo(std::int32_t number) const {
    // Every negative number counts as valid without a lookup; 0 never does.
    return number < 0 || (number > 0 && ids_.find(number) != nullptr);
}

bool ddDepot::directChangeID(const std::string& newName, const IDPtr& identity) {
    // System identities (negative numbers) and identities of another depot cannot be renamed.
    if (!identity || !identity->belongsTo(this) || identity->no < 0) return false;
    auto found = ids_.find(identity->no);
    if (!found || *found != identity) return false;
    // The old name goes first, so renaming an identity to its own name simply enters it again.
    forgetName(identity);
    auto other = names_.find(newName);
    // The new name belongs to another identity: this one is merged into it. Its old number leaves
    // ids_, and after becomes its no is read as the number records should now carry.
    if (other != names_.end() && other->second != identity) {
        auto oldNo = identity->no;
        ids_.erase(oldNo);
        identity->becomes(*other->second);
        forgetLastCopy();
        // Records refer to identities by number: follow the merge.
        for (std::int32_t i = 1; i <= lastIndex(); ++i) {
            auto& r = rec(i);
            if (r.obj == oldNo) {
                unlinkFromObject(static_cast<std::uint32_t>(i));
                r.obj = identity->no;
                linkToObject(static_cast<std::uint32_t>(i));
            }
            if (r.prp == oldNo) r.prp = identity->no;
            // An identity value still in its file form is a number too.
            if (r.typ == storeType::identity && static_cast<std::int32_t>(r.payload) == oldNo)
                r.payload = static_cast<std::uint32_t>(identity->no);
        }
        return true;
    }
    // No clash: the identity keeps its number and is entered under the new name.
    identity->nm = newName;
    enterName(identity);
    return true;
}

std::vector<IDPtr> ddDepot::namedIdentities() const {
    // A copy, in the order names were entered.
    return nameOrder_;
}

// ---- the object index -------------------------------------------------------

void ddDepot::linkToObject(std::uint32_t index) {
    auto& r = recs_[index];
    r.nextOfObj = 0;
    // Records with object 0 are left out of every chain.
    if (r.obj == 0) return;
    auto& chain = byObject_.entry(r.obj);
    if (chain)
        recs_[chain.tail].nextOfObj = index;
    else
        chain.head = index;
    // Appends at the tail, so each chain lists records in the order they were linked, which
    // extractObjectsIntoDictionary relies on for the first record winning.
    chain.tail = index;
}

void ddDepot::unlinkFromObject(std::uint32_t index) {
    // Must run before the record's obj changes, since the chain is found by the record's current
    // object.
    auto* found = byObject_.find(recs_[index].obj);
    if (!found) return;
    auto& chain = *found;
    std::uint32_t prev = 0;
    // A linear walk from the head; prev stays 0 while at the head, so the head itself is moved
    // when the first record leaves.
    for (auto cur = chain.head; cur != 0; prev = cur, cur = recs_[cur].nextOfObj) {
        if (cur != index) continue;
        auto next = recs_[cur].nextOfObj;
        if (prev == 0)
            chain.head = next;
        else
            recs_[prev].nextOfObj = next;
        if (chain.tail == index) chain.tail = prev;
        break;
    }
    recs_[index].nextOfObj = 0;
    // An emptied chain is dropped from byObject_ altogether.
    if (!chain) byObject_.erase(recs_[index].obj);
}

void ddDepot::forEachRecordOf(std::int32_t objectNo,
                              const std::function<void(std::int32_t)>& fn) const {
    const auto* chain = byObject_.find(objectNo);
    if (!chain) return;
    for (auto cur = chain->head; cur != 0; cur = recs_[cur].nextOfObj)
        if (live(recs_[cur])) fn(static_cast<std::int32_t>(cur));
}

// ---- records -------------------------------------------------------------------

std::int32_t ddDepot::appendRecord(std::int32_t no, std::int32_t obj, std::int32_t prp,
                                   const Value& v) {
    // Once a number arrives that is not above the last one, getRECORD switches to the hash index
    // until directEmptyAll.
    if (recs_.size() > 1 && no <= recs_.back().no) numbersIncreasing_ = false;
    Rec r;
    r.no = no;
    r.obj = obj;
    r.prp = prp;
    // directAdd bumps the depot's mark only after this, so a new record carries the mark current
    // before its own addition.
    r.chg = lastCHANGED_;
    // The value goes straight into vals_, so it never needs decoding from a file payload.
    r.flags = kMaterialised;
    recs_.push_back(r);
    auto index = static_cast<std::uint32_t>(recs_.size() - 1);
    slot(static_cast<std::int32_t>(index)) = v;
    linkToObject(index);
    // The number index is kept up to date only once built; while it is empty getRECORD builds it
    // from every record when needed.
    if (!numberIndex_.empty()) numberIndex_[no] = static_cast<std::int32_t>(index);
    return static_cast<std::int32_t>(index);
}

std::int32_t ddDepot::directAdd(const IDPtr& object, const IDPtr& property, const Value& value) {
    if (!object || !property || !object->belongsTo(this) || !property->belongsTo(this))
        return markers::kRefused;
    // An identity value from another depot is refused like a foreign object or property.
    if (auto id = value.asID(); id && !id->belongsTo(this)) return markers::kRefused;
    // Refused when record numbers run out or another index would not fit an int32.
    if (nextNO_ == std::numeric_limits<std::int32_t>::max() ||
        recs_.size() >= std::numeric_limits<std::int32_t>::max())
        return markers::kRefused;
    ++nextNO_;
    const auto index = appendRecord(nextNO_, object->no, property->no, value);
    noteChange();
    return index;
}

bool ddDepot::directUpdate(std::int32_t index, const IDPtr& object, const IDPtr& property,
                           const Value& value) {
    if ((object && !object->belongsTo(this)) || (property && !property->belongsTo(this)))
        return false;
    if (!validIndex(index) || (rec(index).flags & kDeleted)) return false;
    auto& r = rec(index);
    // A null object or property keeps the record's current one, and a none value keeps its value.
    if (object && object->no != r.obj) {
        unlinkFromObject(static_cast<std::uint32_t>(index));
        r.obj = object->no;
        linkToObject(static_cast<std::uint32_t>(index));
    }
    if (property) r.prp = property->no;
    if (!value.isNone()) {
        slot(index) = value;
        r.flags |= kMaterialised | kReplaced;
    }
    // An update revives a dead record.
    r.flags &= static_cast<std::uint8_t>(~kDead);
    forgetSpan(index);
    // Unlike directAdd, the mark is bumped first, so the record carries the new mark.
    noteChange();
    r.chg = lastCHANGED_;
    return true;
}

bool ddDepot::directDelete(std::int32_t index) {
    if (!validIndex(index)) return false;
    // Unlinked while obj still holds the old number, before it is zeroed.
    unlinkFromObject(static_cast<std::uint32_t>(index));
    auto& r = rec(index);
    // The record stays in recs_ with its number, but getN then gives kNone and getRECORD -1.
    r.flags = kDead | kDeleted;
    r.obj = r.prp = r.typ = 0;
    // vals_ grows only on demand and may be shorter than recs_, hence the bounds check.
    if (static_cast<std::size_t>(index) < vals_.size()) vals_[static_cast<std::size_t>(index)] = {};
    forgetSpan(index);
    noteChange();
    r.chg = lastCHANGED_;
    return true;
}

void ddDepot::setV(std::int32_t index, const Value& value) {
    if (!validIndex(index) || (rec(index).flags & kDeleted)) return;
    auto& r = rec(index);
    slot(index) = value;
    // Setting a value also revives a dead record, as directUpdate does.
    r.flags = static_cast<std::uint8_t>((r.flags | kMaterialised | kReplaced) & ~kDead);
    forgetSpan(index);
    // The record's own mark moves, the depot's does not; its document still hears of it.
    r.chg = ddUtils::markChg();
    if (changeListener_) changeListener_();
}

IDPtr ddDepot::propertyID(const std::string& name) {
    if (auto found = propertyIDs_.find(name); found != propertyIDs_.end()) return found->second;
    auto id = asIDsystem(Value(name));
    // A failure (system numbers used up) is not cached, so a later call tries again.
    if (id) propertyIDs_.emplace(name, id);
    return id;
}

void ddDepot::directEmptyAll() {
    propertyIDs_.clear();
    // Back to the placeholder-only state; with the counters at 0 the next identities are 1 and -1
    // and the next record number is 1.
    recs_.assign(1, Rec{});
    vals_.assign(1, Value());
    byObject_.clear();
    numberIndex_.clear();
    numbersIncreasing_ = true;
    ids_.clear();
    names_.clear();
    nameOrder_.clear();
    nextID_ = nextSYSID_ = nextNO_ = 0;
    file_ = {};
    fileKeeper_.reset();
    forgetLastCopy();
}

IDPtr ddDepot::getO(std::int32_t index) const {
    if (!validIndex(index)) return nullptr;
    // A deleted record has obj 0, which ids_ never holds, so it gives none.
    auto found = ids_.find(rec(index).obj);
    return found ? *found : nullptr;
}

IDPtr ddDepot::getP(std::int32_t index) const {
    if (!validIndex(index)) return nullptr;
    auto found = ids_.find(rec(index).prp);
    return found ? *found : nullptr;
}

std::int32_t ddDepot::getN(std::int32_t index) const {
    if (!validIndex(index)) return 0;
    // Out of range gives 0, a deleted record kNone.
    return (rec(index).flags & kDeleted) ? markers::kNone : rec(index).no;
}

std::int32_t ddDepot::getT(std::int32_t index) const {
    return validIndex(index) ? rec(index).typ : 0;
}
std::int32_t ddDepot::getC(std::int32_t index) const {
    return validIndex(index) ? rec(index).chg : 0;
}

bool ddDepot::isDead(std::int32_t index) const {
    return validIndex(index) && (rec(index).flags & kDead) != 0;
}

void ddDepot::setDead(std::int32_t index, bool dead) {
    if (!validIndex(index) || (rec(index).flags & kDeleted)) return;
    auto& flags = rec(index).flags;
    const auto before = flags;
    flags =
        dead ? static_cast<std::uint8_t>(flags | kDead) : static_cast<std::uint8_t>(flags & ~kDead);
    // The listener hears only of a real change, and the record's mark is left as it was.
    if (flags == before) return;
    forgetSpan(index);
    if (changeListener_) changeListener_();
}

void ddDepot::noteChange() {
    lastCHANGED_ = ddUtils::markChg();
    if (changeListener_) changeListener_();
}

std::int32_t ddDepot::getRECORD(std::int32_t number) const {
    if (number <= 0) return -1;
    std::int32_t index = -1;
    if (numbersIncreasing_) {
        // Binary search is sound here because deleted records keep their numbers, so indexes 1
        // onward stay sorted: numbers 3, 5, 9 at indexes 1 to 3 give getRECORD(5) = 2.
        auto it = std::lower_bound(recs_.begin() + 1, recs_.end(), number,
                                   [](const Rec& r, std::int32_t n) { return r.no < n; });
        if (it != recs_.end() && it->no == number)
            index = static_cast<std::int32_t>(it - recs_.begin());
    } else {
        if (numberIndex_.empty())
            for (std::int32_t i = lastIndex(); i >= 1; --i) numberIndex_[rec(i).no] = i;
        auto it = numberIndex_.find(number);
        if (it != numberIndex_.end()) index = it->second;
    }
    if (index < 0 || (rec(index).flags & kDeleted)) return -1;
    return index;
}

// A dead record still has its number; only a deleted one has none.
bool ddDepot::isValidRecord(std::int32_t number) const {
    // getRECORD gives either -1 or an index of at least 1, never the placeholder.
    return getRECORD(number) > 0;
}

// ---- values --------------------------------------------------------------------

Value ddDepot::getV(std::int32_t index) {
    if (!validIndex(index)) return Value();
    if (rec(index).flags & kMaterialised) return vals_[static_cast<std::size_t>(index)];
    // A file value is decoded on first use and cached from then on.
    return materialise(index);
}

Value ddDepot::materialise(std::int32_t index) {
    auto& r = rec(index);
    // Damage found here is not reported; checkAllValues does that. Even a failed decode is cached
    // as an opaque value, so it is not decoded again.
    bool damaged = false;
    BinaryReader failure;
    auto v = decodePayload(r, &damaged, &failure);
    r.flags |= kMaterialised;
    slot(index) = v;
    // Written from the decoded value from now on, which may differ from its file bytes.
    if (!writesBackAsRead(r)) forgetSpan(index);
    return v;
}

Value& ddDepot::slot(std::int32_t index) {
    const auto at = static_cast<std::size_t>(index);
    // Grows by at least half to spread the cost: with 100 entries, index 100 makes 150.
    if (at >= vals_.size()) vals_.resize(std::max(at + 1, vals_.size() + vals_.size() / 2));
    return vals_[at];
}

ByteView ddDepot::bodyOf(const Rec& r) const {
    // The payload is an offset into file_ where a big-endian int32 length precedes the body.
    auto length = static_cast<std::uint32_t>(readBigEndianI32(file_.data() + r.payload));
    return file_.subspan(r.payload + 4, length);
}

// Whether the value's class reads it whole, told from its shape alone: what a check
// needs, without making an object for every plain value.
bool ddDepot::soundAsItIs(const Rec& r) const {
    if (r.typ < 0) return true;  // the record's own number: every one reads
    const auto* type = storeTypeInfo(r.typ);
    if (!type) return false;
    const auto body = bodyOf(r);
    const auto counted = [&body](std::size_t width, std::int64_t extra) {
        if (body.size() < 4) return false;
        const auto count = std::int64_t{readBigEndianI32(body.data())} + extra;
        // For an int32 list with last index 2 the count is 3 and the body must be 4 + 12 = 16
        // bytes; for text of length 5 it must be 9.
        return count >= 0 && static_cast<std::uint64_t>(count) * width == body.size() - 4;
    };
    switch (type->shape) {
        case BodyShape::anyBytes:
            return true;
        case BodyShape::fixed:
            return body.size() == type->size;
        case BodyShape::text:
            return counted(1, 0);
        case BodyShape::int32List:
            return counted(4, 1);
        case BodyShape::doubleList:
            return counted(8, 1);
        case BodyShape::unknown:
            // An unknown shape can only be judged by decoding, so it counts as unsound here.
            break;
    }
    return false;
}

bool ddDepot::writesBackAsRead(const Rec& r) const {
    const auto* type = storeTypeInfo(r.typ);
    // Exact and sound: the class would write back exactly the bytes it read.
    return type && type->exact && soundAsItIs(r);
}

ByteView ddDepot::originalPayload(std::int32_t index) const {
    // Only file records with a body have one: an inline (negative) type has none, and fileKeeper_
    // must be set.
    if (!validIndex(index) || !fileKeeper_ || !(rec(index).flags & kFromFile) || rec(index).typ < 0)
        return {};
    return bodyOf(rec(index));
}

Value ddDepot::decodePayload(const Rec& r, bool* damaged, BinaryReader* failure) {
    if (r.typ == storeType::identity) {
        // For an identity the payload is the number itself; an unknown number gives none.
        auto found = ids_.find(static_cast<std::int32_t>(r.payload));
        return found ? Value(*found) : Value();
    }
    if (r.typ < 0) {
        // Other inline types carry their value in the payload, handed to the class as the length
        // with no body.
        auto inlineValue = static_cast<std::int32_t>(r.payload);
        if (auto instance = ddCreateInstanceFrom(*this, r.typ)) {
            instance->serializeREAD(*this, inlineValue, nullptr);
            return Value(instance);
        }
        return Value(std::make_shared<ddOpaque>(r.typ, inlineValue));
    }
    auto body = bodyOf(r);
    if (r.typ == storeType::string) return Value(std::string(body.begin(), body.end()));
    auto instance = ddCreateInstanceFrom(*this, r.typ);
    if (instance) {
        BinaryReader in(body, r.payload + 4);
        if (instance->serializeREAD(*this, static_cast<std::int32_t>(body.size()), &in) &&
            in.ok()) {
            // The format lets a reader skip what it does not understand at the end of
            // a body; the value is used, but a check reports that part unread.
            if (!in.eof()) {
                *damaged = true;
                *failure = in;
                failure->fail(std::to_string(in.remaining()) + " bytes of a " +
                              describeStoreType(r.typ) + " value left unread");
            }
            return Value(instance);
        }
        *damaged = true;
        *failure = in;
        // If the reader is still ok the class refused on its own, so a reason is supplied.
        if (in.ok()) failure->fail(describeStoreType(r.typ) + " value does not decode");
    }
    // Unknown types and values that failed to decode are kept as their type code and raw bytes.
    return Value(std::make_shared<ddOpaque>(r.typ, Bytes(body.begin(), body.end())));
}

StoreReadResult ddDepot::checkAllValues(Decoded decoded) {
    StoreReadResult result;
    for (std::int32_t i = 1; i <= lastIndex(); ++i) {
        auto& r = rec(i);
        // Skips dead records, values already materialised or known sound, and values not read from
        // a file.
        if (!live(r) || (r.flags & (kMaterialised | kSound)) || !(r.flags & kFromFile)) continue;
        if (soundAsItIs(r)) {
            r.flags |= kSound;
            continue;
        }
        bool damaged = false;
        BinaryReader failure;
        auto value = decodePayload(r, &damaged, &failure);
        // With Decoded::kept the decoded value is cached as if getV had read it; otherwise it is
        // thrown away.
        if (decoded == Decoded::kept) {
            slot(i) = std::move(value);
            r.flags |= kMaterialised;
            forgetSpan(i);
        }
        // Only the first damaged record is reported: with two, the lower index wins.
        if (damaged && result.ok()) {
            result.status = StoreReadResult::Status::damaged;
            result.offset = failure.failOffset();
            result.reason = "record " + std::to_string(r.no) + ": " + failure.failReason();
        }
    }
    return result;
}

bool ddDepot::sameV(std::int32_t index, const Value& value) {
    auto stored = getV(index);
    auto a = stored.asID(), b = value.asID();
    // Identities compare through operator_compare; an identity never equals a value that is not
    // one.
    if (a || b) return a && b && a->operator_compare(b.get()) == 0;
    if (stored.isNone() || value.isNone()) return stored.isNone() && value.isNone();
    auto ra = stored.as<ddIndiRef>(), rb = value.as<ddIndiRef>();
    // Record references are equal when they point at the same record; other objects only when they
    // are the same object.
    if (ra && rb) return ra->rec == rb->rec;
    if (stored.isObject() && value.isObject()) return stored.object() == value.object();
    return stored.plainEquals(value);
}

// ---- search ----------------------------------------------------------------------

bool ddDepot::matches(std::int32_t index, const IDPtr& obj, const IDPtr& prp, const Value& value,
                      Join objectJoin, Join propertyJoin) {
    const auto& r = rec(index);
    bool hasValue = !value.isNone();
    bool objOk = obj && r.obj == obj->no;
    bool prpOk = prp && r.prp == prp->no;
    if (obj && !prp && !hasValue) return objOk;
    if (!obj && prp && !hasValue) return prpOk;
    // With neither object nor property, the value alone is compared by plainEquals, not sameV.
    if (!obj && !prp) return getV(index).plainEquals(value);
    bool valueOk = hasValue && sameV(index, value);
    auto joined = [](Join join, bool a, bool b) { return join == Join::both ? a && b : a || b; };
    if (obj && prp && !hasValue) return joined(objectJoin, objOk, prpOk);
    // Object and value: with either, a record of that object or one holding that value matches.
    if (obj && !prp) return joined(objectJoin, objOk, valueOk);
    if (!obj) return joined(propertyJoin, prpOk, valueOk);
    return objOk && prpOk && valueOk;  // all three given: every condition holds
}

std::int32_t ddDepot::search(ddRef* within, ddRef* into, const Value& object, Join objectJoin,
                             const Value& property, Join propertyJoin, const Value& value) {
    // Names or numbers that resolve to no identity count as not given: an unknown object with no
    // property or value finds nothing.
    auto obj = toID(object), prp = toID(property);
    bool hasValue = !value.isNone();
    if (!obj && !prp && !hasValue) return 0;
    std::int32_t found = 0;
    auto self = shared_from_this();
    auto consider = [&](std::int32_t index) {
        if (!validIndex(index) || !live(rec(index))) return;
        if (!matches(index, obj, prp, value, objectJoin, propertyJoin)) return;
        ++found;
        if (into) into->populate(self, index, rec(index).chg);
    };
    // The object's chain is walked only when every match needs that object; otherwise every record
    // is tried.
    bool objectRequired = obj && ((!prp && !hasValue) || objectJoin == Join::both);
    if (within) {
        for (auto index : within->subset) consider(index);
    } else if (objectRequired) {
        std::vector<std::int32_t> indexes;
        forEachRecordOf(obj->no, [&](std::int32_t i) { indexes.push_back(i); });
        for (auto index : indexes) consider(index);
    } else {
        for (std::int32_t i = 1; i <= lastIndex(); ++i) consider(i);
    }
    return found;
}

ValueDict ddDepot::extractObjectsIntoDictionary(const std::string& name) {
    ValueDict dict;
    // asIDsystem creates the system identity if the name is absent; a new one has no records, so
    // the dictionary comes back empty.
    auto id = asIDsystem(name);
    if (!id) return dict;
    std::vector<std::int32_t> indexes;
    forEachRecordOf(id->no, [&](std::int32_t i) { indexes.push_back(i); });
    // The first record of a property in depot order wins, as in a front-filled search.
    for (auto index : indexes) dict.try_emplace(toNAME(getP(index)), getV(index));
    return dict;
}

}  // namespace qib
