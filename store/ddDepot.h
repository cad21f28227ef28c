#pragma once
// The in-memory database of one document: records (object, property, value) and
// the identity tables. Records read from a file keep their value bytes until
// somebody asks for the value; a value never asked for is written back as the
// very bytes it was read from, so saving is fast and unknown data stays intact.
// A value that was materialised is always written from its current state,
// because persistent objects change their values in place.
//
// A recovery copy is taken often and must not hold up a frame: it reuses the bytes
// of the previous copy for every record of an object that has not been touched
// since, and writes afresh only the records of touched objects and changed records.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Caseless.h"
#include "base/Markers.h"
#include "platform/Memory.h"
#include "store/IdTable.h"
#include "store/Value.h"
#include "store/ddID.h"

namespace qib {

class ddRef;

using ValueDict = std::unordered_map<std::string, Value, caseless::Hash, caseless::Equal>;

struct StoreReadResult {
    enum class Status { ok, notStoreFile, damaged, unreadable };
    Status status = Status::ok;
    int errorCode = 0;       // with unreadable: the system's error number
    std::size_t offset = 0;  // where the damage was found, from the start of the file
    std::string reason;
    std::int32_t items = 0;
    bool ok() const { return status == Status::ok; }
    // "not a store file", "damaged at byte N: reason" or "cannot read: reason".
    std::string describe() const;
};

// Called at most every half second while a whole depot is read or written.
using ProgressFn = std::function<void(std::size_t done, std::size_t total)>;

// The run-wide change counter shared by every depot.
namespace ddUtils {
std::int32_t markChg();
}

inline constexpr std::string_view kStoreMagic = "XELOBAddFile 0.3";

class ddDepot : public std::enable_shared_from_this<ddDepot> {
  public:
    static std::shared_ptr<ddDepot> create();
    ddDepot(const ddDepot&) = delete;
    ddDepot& operator=(const ddDepot&) = delete;

    // How a condition of a search joins the next one given: the object's with the
    // property's (or with the value's when no property is given), the property's with
    // the value's. When all three are given, all three must hold.
    enum class Join { either, both };

    Value getV(std::int32_t index);
    // Adds the matching live records to `into` (when given), among `within` (when
    // given); returns how many matched.
    std::int32_t search(ddRef* within, ddRef* into, const Value& object, Join objectJoin,
                        const Value& property, Join propertyJoin, const Value& value);
    IDPtr toID(const Value& value) const;
    IDPtr asID(const Value& value);
    bool directUpdate(std::int32_t index, const IDPtr& object, const IDPtr& property,
                      const Value& value);
    bool directDelete(std::int32_t index);
    IDPtr getO(std::int32_t index) const;
    IDPtr getP(std::int32_t index) const;
    void directEmptyAll();
    // The record's number; markers::kNone for a dead record, 0 outside the table.
    std::int32_t getN(std::int32_t index) const;
    std::int32_t getT(std::int32_t index) const;
    std::int32_t getC(std::int32_t index) const;
    std::string toNAME(const IDPtr& identity) const;
    bool isValidNo(std::int32_t number) const;
    bool isValidName(std::string_view name) const { return names_.find(name) != names_.end(); }
    bool sameV(std::int32_t index, const Value& value);
    bool isValidRecord(std::int32_t number) const;
    std::int32_t getRECORD(std::int32_t number) const;
    IDPtr asSYSID(const Value& value) { return asIDsystem(value); }
    // The new record's index, or markers::kRefused for identities of another depot
    // or a full table.
    std::int32_t directAdd(const IDPtr& object, const IDPtr& property, const Value& value);
    IDPtr fileReadUniqID(std::int32_t number, const std::string& name);
    IDPtr fileReadColumnReference(std::int32_t number);
    bool directChangeID(const std::string& newName, const IDPtr& identity);
    void setV(std::int32_t index, const Value& value);
    IDPtr asIDsystem(const Value& value);
    // The system identity of a property name; persistent objects ask for the same few
    // names over and over, so each spelling is looked up once.
    IDPtr propertyID(const std::string& name);
    // The property's identity number of a record (0 outside the depot).
    std::int32_t getPno(std::int32_t index) const { return validIndex(index) ? rec(index).prp : 0; }
    IDPtr asIDuser(const Value& value) { return asID(value); }
    bool isDead(std::int32_t index) const;
    void setDead(std::int32_t index, bool dead);
    std::int32_t lastMrk() const { return lastCHANGED_; }
    // A value that a persistent object changed in place is a change the records cannot
    // see: the object touches its depot, so that its document knows it was modified
    // and the next copy writes the object's records afresh. Without an object, every
    // record is written afresh.
    void touch();
    void touch(std::int32_t objectNo);
    // The next copy writes the object's records afresh; nothing is marked changed.
    // For objects whose values mirror live state that is refreshed only when written.
    void rewriteObject(std::int32_t objectNo);
    // An object whose values mirror live state refreshed only when written (they change
    // without touching it): before every copy it is asked whether they changed, and its
    // records are written afresh when they did. One owner per object.
    void watchMirrors(std::int32_t objectNo, std::weak_ptr<ddSerialNoticable> owner);
    // Called after every change of the depot's records or values (not while a file is
    // read); its document marks itself modified there.
    void setChangeListener(std::function<void()> listener) {
        changeListener_ = std::move(listener);
    }
    ValueDict extractObjectsIntoDictionary(const std::string& name);

    // Whole-file reading and writing.
    StoreReadResult fileReadBin(std::shared_ptr<const Bytes> file, const ProgressFn& progress = {});
    // The same from bytes the depot does not own: `keeper` keeps them alive and
    // unchanged for as long as the depot refers to them (until it is emptied or read
    // again).
    StoreReadResult fileReadBin(ByteView file, std::shared_ptr<const void> keeper,
                                const ProgressFn& progress = {});
    // Written into `buffer`'s memory when given (its content is dropped).
    Bytes fileWriteBin(const ProgressFn& progress = {}, Bytes buffer = {});
    // Written piece by piece to `sink`, in order, so that the whole never sits in memory.
    using PieceSink = std::function<void(ByteView)>;
    void fileWriteBin(const PieceSink& sink, const ProgressFn& progress = {});
    // The same bytes as fileWriteBin, made from the previous copy's bytes (before the
    // first copy, the bytes of the file read) for the records of untouched objects. The
    // depot keeps the copy for the next one: whoever writes it out shares it.
    // `memory` serves when the depot has none of its own from earlier copies.
    std::shared_ptr<const Bytes> fileWriteCopy(Bytes memory = {});
    // About how many bytes the next copy takes.
    std::size_t copySizeHint() const;
    // Every copy is also written in full and compared: a difference aborts the program
    // naming the first record that differs (an in-place change nobody touched).
    static void setVerifyIncrementalWrites(bool on);
    // Decodes every value; the first value that does not decode is reported as damage.
    // A check that only verifies drops each decoded value at once, so it costs little
    // memory; the values are decoded again when asked for and written back as their bytes.
    enum class Decoded { kept, dropped };
    StoreReadResult checkAllValues(Decoded decoded = Decoded::kept);

    // Index of the last record slot (0 when the depot holds none).
    std::int32_t lastIndex() const { return static_cast<std::int32_t>(recs_.size()) - 1; }
    std::int32_t nextID() const { return nextID_; }
    std::int32_t nextSYSID() const { return nextSYSID_; }
    // Named identities in name-table order.
    std::vector<IDPtr> namedIdentities() const;
    // Calls fn(index) for each live record of the object, in depot order.
    void forEachRecordOf(std::int32_t objectNo, const std::function<void(std::int32_t)>& fn) const;
    // The original bytes of a value read from a file and never materialised (or empty).
    ByteView originalPayload(std::int32_t index) const;

  private:
    void noteChange();
    ddDepot();

    enum Flag : std::uint8_t {
        kDead = 1,
        kDeleted = 2,
        kFromFile = 4,      // payload refers to the file bytes
        kMaterialised = 8,  // vals_ holds the value
        kReplaced = 16,     // the value was set in memory after reading
        // Checked: the payload has the shape its class reads whole. A plain value
        // stays its bytes in the file until somebody asks for it.
        kSound = 32,
        // Its bytes in the file no longer stand for it: changed, touched, deleted, or
        // decoded by a class that may write it back otherwise.
        kRewrite = 64,
    };
    struct Rec {
        std::int32_t no = 0;
        std::int32_t obj = 0;
        std::int32_t prp = 0;
        std::int32_t typ = 0;
        std::int32_t chg = 0;
        std::uint32_t payload = 0;  // file offset of the body length, or the inline value
        std::uint32_t nextOfObj = 0;
        std::uint8_t flags = 0;
    };
    // The records of one object, linked through nextOfObj.
    struct Chain {
        std::uint32_t head = 0;
        std::uint32_t tail = 0;
        explicit operator bool() const { return head != 0; }
    };

    bool validIndex(std::int32_t index) const { return index >= 1 && index <= lastIndex(); }
    Rec& rec(std::int32_t index) { return recs_[static_cast<std::size_t>(index)]; }
    const Rec& rec(std::int32_t index) const { return recs_[static_cast<std::size_t>(index)]; }
    bool live(const Rec& r) const { return (r.flags & (kDead | kDeleted)) == 0; }
    void linkToObject(std::uint32_t index);
    void unlinkFromObject(std::uint32_t index);
    IDPtr newIdentity(std::int32_t number, const std::string& storedName);
    void enterName(const IDPtr& identity);
    void forgetName(const IDPtr& identity);
    void noteNumber(std::int32_t number);
    Value materialise(std::int32_t index);
    // The value slot of the record; slots are made when first written, not when read.
    Value& slot(std::int32_t index);
    ByteView bodyOf(const Rec& r) const;
    bool soundAsItIs(const Rec& r) const;
    Value decodePayload(const Rec& r, bool* damaged, BinaryReader* failure);
    std::int32_t appendRecord(std::int32_t no, std::int32_t obj, std::int32_t prp, const Value& v);
    bool matches(std::int32_t index, const IDPtr& obj, const IDPtr& prp, const Value& value,
                 Join objectJoin, Join propertyJoin);
    void writeRecord(BinaryWriter& out, std::int32_t index);
    // Hands the written bytes to `sink` (when given) whenever a piece is full.
    void writeDepot(BinaryWriter& out, const ProgressFn& progress, const PieceSink& sink);
    void writeNames(BinaryWriter& out) const;
    bool readNames(BinaryReader& in, StoreReadResult& result);
    bool readRecord(BinaryReader& in, std::int32_t mark, StoreReadResult& result);
    std::int32_t resolveValueIdentity(std::int32_t number);
    std::int32_t resolveColumn(std::int32_t number);

    IdTable ids_;  // number -> identity
    std::unordered_map<std::string, IDPtr, caseless::Hash, caseless::Equal> names_;
    std::unordered_map<std::string, IDPtr> propertyIDs_;
    std::vector<IDPtr> nameOrder_;  // named identities in the order they were entered
    std::int32_t nextID_ = 0;
    std::int32_t nextSYSID_ = 0;
    std::int32_t nextNO_ = 0;
    std::int32_t lastCHANGED_ = 0;
    std::function<void()> changeListener_;

    std::vector<Rec, memory::LargePageAllocator<Rec>> recs_;
    // Up to the last record whose value was set or decoded.
    std::vector<Value, memory::LargePageAllocator<Value>> vals_;
    NumberTable<Chain> byObject_;  // by object number
    bool numbersIncreasing_ = true;
    mutable std::unordered_map<std::int32_t, std::int32_t> numberIndex_;  // built when needed
    ByteView file_;  // the bytes read last, kept alive by fileKeeper_
    std::shared_ptr<const void> fileKeeper_;
    // While a file is read: where its identities are made, all together.
    std::shared_ptr<memory::Arena> readingArena_;

    // Where each record's bytes are in the previous copy; at == kFresh: write afresh.
    struct Span {
        static constexpr std::uint32_t kFresh = 0xFFFFFFFF;
        std::uint32_t at = kFresh;
        std::uint32_t size = 0;
    };
    // A span per record: on large pages, so that the first copy of a large document
    // does not fault its pages in one by one.
    using Spans = std::vector<Span, memory::LargePageAllocator<Span>>;
    // The record's bytes in the previous copy (and in the file) are no longer what it
    // would write.
    void forgetSpan(std::int32_t index) {
        rec(index).flags |= kRewrite;
        const auto at = static_cast<std::size_t>(index);
        if (at < lastCopy_.size()) lastCopy_[at].at = Span::kFresh;
    }
    void forgetLastCopy();
    void rewriteChangedMirrors();
    // Where the record is in the file read, while that is what it would write.
    Span fileSpan(std::int32_t index) const;
    bool writesBackAsRead(const Rec& r) const;
    Bytes takeSpareCopy(Bytes memory);
    void writeCopiedRecords(BinaryWriter& out, Spans& spans);
    void verifyCopy(const Bytes& copy, const Spans& spans);
    Spans lastCopy_;
    Spans spareSpans_;  // the memory of the spans before the last
    std::shared_ptr<Bytes> lastCopyBytes_;
    // The copy before the last: its memory serves again once nobody else holds it.
    std::shared_ptr<Bytes> spareCopy_;
    // Nothing asked for everything to be written afresh since the file was read: until
    // the first copy, the file's bytes stand in for the previous copy.
    bool fileIsLastCopy_ = false;
    std::unordered_map<std::int32_t, std::weak_ptr<ddSerialNoticable>> mirrors_;
};

}  // namespace qib
