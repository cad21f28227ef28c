// Reading and writing a whole depot in the store file format.
#include <chrono>
#include <limits>

#include "platform/Memory.h"
#include "store/StoreTypes.h"
#include "store/ddDepot.h"

namespace qib {
namespace {

// Every record starts with four 32-bit fields (number, object, property, type); readRecord refuses
// a record when fewer than these 16 bytes remain.
constexpr std::size_t kRecordHeader = 16;
// Big enough that writing costs few system calls, small enough to stay in the caches.
constexpr std::size_t kWritePiece = std::size_t{1} << 20;

// Calls the progress function at most every half second.
class ProgressClock {
  public:
    // Keeps a reference to the progress function, so the clock must not outlive the ProgressFn it
    // was given; here both live in the same call.
    ProgressClock(const ProgressFn& fn, std::size_t total) : fn_(fn), total_(total) {}
    void at(std::size_t done) {
        // Only every 1024th call reads the clock, so most calls cost one counter step; a read of
        // 1,000 records never reports.
        if (!fn_ || (++calls_ & 1023) != 0) return;
        auto now = std::chrono::steady_clock::now();
        // last_ starts at construction, so the first report comes at least half a second after
        // reading or writing began.
        if (now - last_ < std::chrono::milliseconds(500)) return;
        last_ = now;
        fn_(done, total_);
    }

  private:
    const ProgressFn& fn_;
    std::size_t total_;
    std::size_t calls_ = 0;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// When the reader itself failed, its failure offset wins over `at` and its reason is appended in
// parentheses after the caller's reason.
StoreReadResult damage(const BinaryReader& in, std::size_t at, const std::string& reason) {
    StoreReadResult r;
    r.status = StoreReadResult::Status::damaged;
    r.offset = in.ok() ? at : in.failOffset();
    r.reason = in.ok() ? reason : reason + " (" + in.failReason() + ")";
    return r;
}

}  // namespace

// A name already entered returns its identity whatever number the file gives, so a repeated name
// (compared caselessly) keeps its first number. Number 0 stands for no identity.
IDPtr ddDepot::fileReadUniqID(std::int32_t number, const std::string& name) {
    if (number == 0) return nullptr;
    if (!name.empty()) {
        if (auto it = names_.find(name); it != names_.end()) return it->second;
        auto id = newIdentity(number, name);
        enterName(id);
        return id;
    }
    // A positive number without a name is entered under the name "N/A"; only negative numbers may
    // stay unnamed.
    if (number > 0) return fileReadUniqID(number, "N/A");
    if (auto found = ids_.find(number)) return *found;
    return newIdentity(number, {});
}

// Unknown negative numbers are made on the spot; an unknown positive number names nothing and
// yields null.
IDPtr ddDepot::fileReadColumnReference(std::int32_t number) {
    if (auto found = ids_.find(number)) return *found;
    if (number < 0) return newIdentity(number, {});
    return nullptr;
}

std::int32_t ddDepot::resolveColumn(std::int32_t number) {
    // The common case, a known identity, without touching reference counts.
    if (ids_.find(number)) return number;
    auto id = fileReadColumnReference(number);
    return id ? id->no : 0;
}

// A positive value identity the file never named maps to one shared identity named "<corrupted>".
// The first such number becomes that identity's number, and later unknown numbers resolve to it.
std::int32_t ddDepot::resolveValueIdentity(std::int32_t number) {
    if (number == 0) return 0;
    if (number < 0) return fileReadUniqID(number, {})->no;
    if (ids_.find(number)) return number;
    static const std::string kCorrupted = "<corrupted>";
    if (auto it = names_.find(kCorrupted); it != names_.end()) return it->second->no;
    auto id = newIdentity(number, kCorrupted);
    enterName(id);
    return number;
}

bool ddDepot::readNames(BinaryReader& in, StoreReadResult& result) {
    auto start = in.position();
    auto count = in.i32();
    // Each name entry takes at least 5 bytes: refuse counts the file cannot hold.
    if (!in.ok()) {
        result = damage(in, start, "no name table");
        return false;
    }
    // For example, 100 bytes left allow at most 20 names; a larger or negative count is damage
    // before anything is allocated.
    if (count < 0 || static_cast<std::size_t>(count) > in.remaining() / 5) {
        result = damage(in, start, "impossible name count " + std::to_string(count));
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        auto at = in.position();
        auto name = in.shortToken();
        auto number = in.i32();
        if (!in.ok()) {
            result = damage(in, at, "truncated name table");
            return false;
        }
        fileReadUniqID(number, name);
        ++result.items;
    }
    return true;
}

// Every record gets `mark` as its change mark. The payload holds the resolved identity number for
// identity values and the inline word for negative types. For other types it holds the offset of
// the length field, which is why fileSpan steps back 16 bytes to find the record start.
bool ddDepot::readRecord(BinaryReader& in, std::int32_t mark, StoreReadResult& result) {
    auto at = in.position();
    if (in.remaining() < kRecordHeader) {
        result = damage(in, at, "truncated record");
        return false;
    }
    Rec r;
    r.no = in.i32();
    const auto object = in.i32();
    const auto property = in.i32();
    r.obj = resolveColumn(object);
    r.prp = resolveColumn(property);
    r.typ = in.i32();
    r.chg = mark;
    // A column that names no identity is written back as none.
    r.flags = r.obj == object && r.prp == property ? kFromFile : kFromFile | kRewrite;
    if (r.typ == storeType::identity) {
        r.payload = static_cast<std::uint32_t>(resolveValueIdentity(in.i32()));
    } else if (r.typ < 0) {
        r.payload = in.u32();
    } else {
        r.payload = static_cast<std::uint32_t>(in.position());
        auto length = in.i32();
        // The length is checked before seeking, so a bad length is reported at the length field
        // instead of seeking past the end.
        if (length < 0 || static_cast<std::size_t>(length) > in.remaining()) {
            result = damage(in, r.payload,
                            "value length " + std::to_string(length) + " past the end of the file");
            return false;
        }
        in.seek(in.position() + static_cast<std::size_t>(length));
    }
    if (!in.ok()) {
        result = damage(in, at, "truncated record");
        return false;
    }
    nextNO_ = std::max(nextNO_, r.no);
    // Index 0 holds no record (validIndex starts at 1), so a previous real record exists only once
    // there are two slots.
    if (recs_.size() > 1 && r.no <= recs_.back().no) numbersIncreasing_ = false;
    recs_.push_back(r);
    linkToObject(static_cast<std::uint32_t>(recs_.size() - 1));
    ++result.items;
    return true;
}

StoreReadResult ddDepot::fileReadBin(std::shared_ptr<const Bytes> file,
                                     const ProgressFn& progress) {
    const auto bytes = file ? ByteView(*file) : ByteView();
    return fileReadBin(bytes, std::move(file), progress);
}

StoreReadResult ddDepot::fileReadBin(ByteView file, std::shared_ptr<const void> keeper,
                                     const ProgressFn& progress) {
    directEmptyAll();
    lastCHANGED_ = ddUtils::markChg();
    StoreReadResult result;
    // Payload offsets and spans are 32-bit, so a file past 4 GiB cannot be described and is
    // refused, as is a missing keeper.
    if (!keeper || file.size() > std::numeric_limits<std::uint32_t>::max()) {
        result.status = StoreReadResult::Status::notStoreFile;
        return result;
    }
    file_ = file;
    fileKeeper_ = std::move(keeper);
    // Until something forgets the last copy, the first recovery copy reuses these file bytes
    // record by record.
    fileIsLastCopy_ = true;
    BinaryReader in(file_);
    if (in.shortToken() != kStoreMagic || !in.ok()) {
        directEmptyAll();
        result.status = StoreReadResult::Status::notStoreFile;
        return result;
    }
    // Identity numbers beyond what the file could hold go to the sparse table.
    ids_.setDenseLimit(file_.size() / 8 + 4096);
    byObject_.setDenseLimit(file_.size() / 8 + 4096);
    ids_.reserve(file_.size() / 128);
    byObject_.reserve(file_.size() / 128);
    recs_.reserve(file_.size() / 24 + 1);
    ProgressClock clock(progress, file_.size());
    // Documents hold an identity per few hundred bytes of file, each about 100 bytes
    // once made; reserving more costs address space only.
    readingArena_ = std::make_shared<memory::Arena>(file_.size() / 2);
    bool sound = readNames(in, result);
    // Reading stops at the first damaged record; the names and records read before it stay in the
    // depot and `result` reports the damage.
    while (sound && !in.eof()) {
        sound = readRecord(in, lastCHANGED_, result);
        clock.at(in.position());
    }
    readingArena_.reset();  // identities made later come and go one by one
    return result;
}

void ddDepot::writeRecord(BinaryWriter& out, std::int32_t index) {
    const auto& r = rec(index);
    out.i32(r.no);
    out.i32(r.obj);
    out.i32(r.prp);
    static const Value kNone;
    const auto& v = static_cast<std::size_t>(index) < vals_.size()
                        ? vals_[static_cast<std::size_t>(index)]
                        : kNone;
    // A materialised plain value is still written from its file bytes; only a materialised object,
    // or a replaced value, is written from its current state.
    bool original = (r.flags & kFromFile) && !(r.flags & kReplaced) &&
                    (!(r.flags & kMaterialised) || !v.isObject());
    if (original) {
        out.i32(r.typ);
        if (r.typ < 0) {
            out.u32(r.payload);
        } else {
            auto body = originalPayload(index);
            out.i32(static_cast<std::int32_t>(body.size()));
            out.bytes(body);
        }
        return;
    }
    // A record that is neither original nor holding an object writes its type and a zero word.
    if (!v.isObject()) {
        out.i32(r.typ);
        out.i32(0);
        return;
    }
    auto& object = *v.object();
    auto code = object.serializTYP();
    out.i32(code);
    if (code < 0) {
        out.i32(object.serializeVALUE());
        return;
    }
    // The length is written as 0 first and patched once the body is known: it counts the bytes
    // after the 4-byte length field.
    auto lengthAt = out.position();
    out.i32(0);
    object.serializeWRITE(*this, out);
    out.patchI32(lengthAt, static_cast<std::int32_t>(out.position() - lengthAt - 4));
}

Bytes ddDepot::fileWriteBin(const ProgressFn& progress, Bytes buffer) {
    BinaryWriter out(std::move(buffer));
    out.reserve(file_.size() + 4096);
    writeDepot(out, progress, {});
    return out.take();
}

// The sink gets pieces of at least kWritePiece bytes, then the remainder at the end, possibly
// empty.
void ddDepot::fileWriteBin(const PieceSink& sink, const ProgressFn& progress) {
    BinaryWriter out;
    out.reserve(2 * kWritePiece);
    writeDepot(out, progress, sink);
    sink(ByteView(out.data()));
}

// Writes the magic, then the count and each (name, number) pair in entry order: the layout
// readNames reads. Recovery copies start with the same bytes.
void ddDepot::writeNames(BinaryWriter& out) const {
    out.shortToken(kStoreMagic);
    out.i32(static_cast<std::int32_t>(nameOrder_.size()));
    for (const auto& id : nameOrder_) {
        out.shortToken(id->nm);
        out.i32(id->no);
    }
}

void ddDepot::writeDepot(BinaryWriter& out, const ProgressFn& progress, const PieceSink& sink) {
    writeNames(out);
    // Progress counts record slots here, whereas reading counts bytes of the file.
    ProgressClock clock(progress, recs_.size());
    for (std::int32_t i = 1; i <= lastIndex(); ++i) {
        if (live(rec(i))) writeRecord(out, i);
        if (sink && out.position() >= kWritePiece) {
            sink(ByteView(out.data()));
            // The writer restarts in the same memory, so streaming never holds much more than one
            // piece.
            out = BinaryWriter(out.take());
        }
        clock.at(static_cast<std::size_t>(i));
    }
}

}  // namespace qib
