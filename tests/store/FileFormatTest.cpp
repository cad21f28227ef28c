// The store file: layout, round trips, untouched bytes and damaged input.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "StoreTestUtil.h"
#include "TempDir.h"
#include "graphics/values/pGeometry.h"
#include "platform/Files.h"
#include "store/StoreTypes.h"
#include "store/ddArray.h"
#include "store/ddFile.h"
#include "store/ddOpaque.h"
#include "store/utf8textfile.h"
#include "store/values/pPlainString.h"
#include "text/ValueClasses.h"

namespace qib {
namespace {

using testing::hexOf;
using testing::reread;

// Wraps bytes in the shared const buffer that fileReadBin takes.
std::shared_ptr<const Bytes> shared(Bytes b) {
    return std::make_shared<const Bytes>(std::move(b));
}

// A file header with no names, then the given record bytes.
Bytes fileWith(const Bytes& records, std::int32_t names = 0) {
    // The magic token, then the name count, then the given bytes. Callers that pass a nonzero
    // count put the name entries at the front of records.
    BinaryWriter w;
    w.shortToken(kStoreMagic);
    w.i32(names);
    w.bytes(ByteView(records));
    return w.take();
}

// A record header is four 32-bit fields (record number, object, property and type code), 16 bytes,
// followed by the payload as given.
Bytes record(std::int32_t no, std::int32_t obj, std::int32_t prp, std::int32_t type,
             const Bytes& payload) {
    BinaryWriter w;
    w.i32(no);
    w.i32(obj);
    w.i32(prp);
    w.i32(type);
    w.bytes(ByteView(payload));
    return w.take();
}

// Prefixes a body with its size as a 32-bit field: the L that comes before a class value's body.
Bytes lengthPrefixed(const Bytes& body) {
    BinaryWriter w;
    w.i32(static_cast<std::int32_t>(body.size()));
    w.bytes(ByteView(body));
    return w.take();
}

// Mirrors a live number in a list that it refreshes only when the list is written.
struct Mirror : ddSerialNoticable {
    std::shared_ptr<ddArray> list = std::make_shared<ddArray>();
    std::int32_t live = 0, written = 0;
    // Called before a write: rebuilds the list from live and remembers what was written.
    void prepareSerialize(ddSerializable&) override {
        list->empty();
        list->append(live);
        written = live;
    }
    // Tells the depot that a new write would put another number in the list, even though the list
    // has not changed since the last write.
    bool mirrorsChanged() override { return live != written; }
};

class FileFormat : public ::testing::Test {
  protected:
    // Registered before each test so that typed records decode to their classes.
    void SetUp() override { registerValueClasses(); }
};

TEST_F(FileFormat, EmptyDepotIsTwentyOneBytes) {
    auto d = ddDepot::create();
    auto bytes = d->fileWriteBin();
    // 17 bytes of magic and a 4-byte name count, with no records.
    ASSERT_EQ(bytes.size(), 21u);
    EXPECT_EQ(bytes[0], 16);
    auto back = ddDepot::create();
    EXPECT_TRUE(back->fileReadBin(shared(bytes)).ok());
    EXPECT_EQ(back->lastIndex(), 0);
}

TEST_F(FileFormat, RecordsRoundTrip) {
    auto d = ddDepot::create();
    auto page = d->asIDsystem(Value()), named = d->asID(Value("Chapter"));
    auto title = d->asIDsystem(Value("TITLE")), link = d->asIDsystem(Value("LINK"));
    d->directAdd(page, title, Value(std::make_shared<pPlainString>("abc")));
    d->directAdd(page, link, Value(named));
    d->directAdd(named, link, Value(page));
    d->directAdd(page, title, Value("plain strings are not kept"));
    auto bytes = d->fileWriteBin();
    // The string record: header with T = 6, then L and the body.
    auto expected =
        hexOf(record(1, page->no, title->no, 6, lengthPrefixed({0, 0, 0, 3, 'a', 'b', 'c'})));
    EXPECT_NE(hexOf(bytes).find(expected), std::string::npos);

    auto back = reread(*d);
    EXPECT_EQ(back->getV(1).as<pPlainString>()->text, "abc");
    EXPECT_EQ(back->getV(2).asID()->nm, "Chapter");
    EXPECT_EQ(back->getV(3).asID()->no, page->no);  // anonymous identities keep their number
    // The plain string record is kept as type 0 with an empty value.
    EXPECT_EQ(back->getT(4), 0);
    EXPECT_EQ(back->getV(4).toString(), "");
    EXPECT_EQ(back->nextID(), 1);
    // The system numbering continues where the written depot left off.
    EXPECT_EQ(back->nextSYSID(), d->nextSYSID());
    EXPECT_EQ(back->fileWriteBin(), bytes);  // a copy of our own file is byte-identical
}

TEST_F(FileFormat, DeletedAndDeadRecordsAreNotWritten) {
    auto d = ddDepot::create();
    auto o = d->asIDsystem(Value()), p = d->asIDsystem(Value("p"));
    for (int i = 0; i < 3; ++i) d->directAdd(o, p, Value(std::make_shared<pPoint>(i, i)));
    d->directDelete(1);
    d->setDead(2, true);
    auto back = reread(*d);
    // Record 1 was deleted and record 2 is dead, so only the third is written; it reads back at
    // index 1 and keeps its number 3.
    ASSERT_EQ(back->lastIndex(), 1);
    EXPECT_EQ(back->getN(1), 3);
}

TEST_F(FileFormat, UntouchedValuesKeepTheirBytesChangedOnesAreWrittenFromState) {
    auto d = ddDepot::create();
    auto o = d->asIDsystem(Value()), p = d->asIDsystem(Value("p"));
    d->directAdd(o, p, Value(std::make_shared<pPoint>(1, 2)));
    d->directAdd(o, p, Value(std::make_shared<pPoint>(3, 4)));
    auto back = reread(*d);
    back->getV(2).as<pPoint>()->x = 30;  // changed in place, no new record
    auto third = reread(*back);
    // Record 1 was never decoded and is written from its bytes; record 2 is written from its
    // current state, so the in-place edit reaches the third depot.
    EXPECT_EQ(third->getV(1).as<pPoint>()->x, 1);
    EXPECT_EQ(third->getV(2).as<pPoint>()->x, 30);
}

// A copy reuses the previous copy's bytes for the records nobody changed: after every
// kind of change the next copy is what a full write gives.
TEST_F(FileFormat, ACopyAfterAnyChangeIsTheFullWrite) {
    auto made = ddDepot::create();
    auto o = made->asIDsystem(Value()), p = made->asIDsystem(Value("p"));
    auto chapter = made->asID(Value("Chapter")), other = made->asID(Value("Other"));
    for (int i = 0; i < 6; ++i) made->directAdd(o, p, Value(std::make_shared<pPoint>(i, i)));
    made->directAdd(other, p, Value(chapter));
    auto d = reread(*made);
    // Identities are looked up again by number because o and p belong to made, and d refuses
    // identities of another depot.
    o = d->toID(Value(o->no));
    p = d->toID(Value(p->no));
    const auto point = [&](std::int32_t index) { return d->getV(index).as<pPoint>(); };
    // Decoded before any copy is taken, so the later in-place edits change this object.
    const auto decoded = point(1);
    auto mirror = std::make_shared<Mirror>();
    mirror->list->oups = mirror;
    const auto watched = d->asIDsystem(Value());
    d->directAdd(watched, p, Value(mirror->list));
    // Asks the depot to consult the mirror for this owner at each copy, so a change to live alone
    // must alter the next copy.
    d->watchMirrors(watched->no, mirror);
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"changed in place, object touched", [&] { decoded->x = 9, d->touch(o->no); }},
        {"replaced", [&] { d->setV(2, Value(std::make_shared<pPoint>(7, 7))); }},
        {"added", [&] { d->directAdd(o, p, Value(std::make_shared<pPoint>(8, 8))); }},
        {"deleted", [&] { d->directDelete(3); }},
        {"dead", [&] { d->setDead(4, true); }},
        {"revived", [&] { d->setDead(4, false); }},
        {"identities merged", [&] { d->directChangeID("Chapter", d->toID(Value("Other"))); }},
        {"changed in place, depot touched", [&] { decoded->y = 3, d->touch(); }},
        {"a watched owner's mirror changed", [&] { ++mirror->live; }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        const auto before = d->fileWriteCopy();
        change();
        const auto copy = d->fileWriteCopy();
        EXPECT_NE(*copy, *before);
        // Each change must alter the copy and match a full write, so bytes reused from an earlier
        // copy never go stale.
        EXPECT_EQ(*copy, d->fileWriteBin());
    }
}

// Before its first copy, a depot read from a file takes the file's bytes for every
// record that would write them again: the copy is still what a full write gives.
TEST_F(FileFormat, TheFirstCopyAfterReadingIsTheFullWrite) {
    const auto body = [](const std::function<void(BinaryWriter&)>& fill) {
        BinaryWriter w;
        fill(w);
        return lengthPrefixed(w.take());
    };
    Bytes records;
    const auto add = [&](const Bytes& r) { records.insert(records.end(), r.begin(), r.end()); };
    // Object -1 and property -2 are used with an empty name table; each body is length-prefixed.
    add(record(1, -1, -2, storeType::point, body([](auto& w) { w.f64(1.5), w.f64(-2); })));
    add(record(2, -1, -2, storeType::plainString, body([](auto& w) { w.utf8String("abc"); })));
    // Converted to the screen's colours when decoded: written back otherwise.
    add(record(3, -1, -2, storeType::colour,
               body([](auto& w) { w.f64(0.3), w.f64(0.7), w.f64(0.1); })));
    const auto file = fileWith(records);
    // Object 55 is a positive number that the empty name table does not hold.
    const auto unknownColumn =
        fileWith(record(1, 55, -2, storeType::point, body([](auto& w) { w.f64(0), w.f64(0); })));
    const std::vector<std::tuple<const char*, Bytes, std::function<void(ddDepot&)>>> cases{
        {"exact values decoded", file, [](ddDepot& d) { d.getV(1), d.getV(2); }},
        {"converted value decoded", file, [](ddDepot& d) { d.getV(3); }},
        {"changed in place, object touched", file,
         [](ddDepot& d) { d.getV(1).as<pPoint>()->x = 5, d.touch(-1); }},
        {"replaced", file,
         [](ddDepot& d) { d.setV(2, Value(std::make_shared<pPlainString>("x"))); }},
        {"deleted", file, [](ddDepot& d) { d.directDelete(1); }},
        {"a column naming no identity", unknownColumn, [](ddDepot&) {}},
    };
    for (const auto& [what, bytes, change] : cases) {
        SCOPED_TRACE(what);
        auto d = ddDepot::create();
        ASSERT_TRUE(d->fileReadBin(shared(bytes)).ok());
        change(*d);
        // For every case the first copy must equal the full write.
        EXPECT_EQ(*d->fileWriteCopy(), d->fileWriteBin());
    }
    auto d = ddDepot::create();
    ASSERT_TRUE(d->fileReadBin(shared(file)).ok());
    d->getV(3);
    EXPECT_NE(d->fileWriteBin(), file);  // the colour case above is not a trivial one
}

// The check that tests and fuzz targets turn on: a value changed in place without a
// touch stops the program at the next copy, naming the record.
TEST_F(FileFormat, ACheckedCopyStopsAtAValueChangedWithoutATouch) {
    // The threadsafe style runs the dying statement in a freshly started child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto d = ddDepot::create();
    auto o = d->asIDsystem(Value()), p = d->asIDsystem(Value("WHERE"));
    auto point = std::make_shared<pPoint>(1, 2);
    d->directAdd(o, p, Value(point));
    // This first copy is what the next, checked copy compares against.
    d->fileWriteCopy();
    point->x = 5;
    // Switched on through a static function, after the untouched edit.
    ddDepot::setVerifyIncrementalWrites(true);
    // The message names record 1, object -1 and the property name WHERE.
    EXPECT_DEATH(d->fileWriteCopy(), "record 1 of object -1 .*WHERE");
}

TEST_F(FileFormat, UnknownCodesAndTypeZeroAreKeptVerbatim) {
    Bytes records;
    auto add = [&](const Bytes& r) { records.insert(records.end(), r.begin(), r.end()); };
    add(record(1, -1, -2, 999, lengthPrefixed({1, 2, 3})));  // unknown class
    add(record(2, -1, -2, 0, lengthPrefixed({'h', 'i'})));   // type 0
    add(record(3, -1, -2, 3, lengthPrefixed({9})));          // registered without class
    add(record(4, -1, -2, -77, {0, 0, 0, 5}));               // unknown inline code
    add(record(5, -1, -2, -2, {0, 0, 0, 1}));                // record reference
    auto bytes = fileWith(records);
    auto d = ddDepot::create();
    ASSERT_TRUE(d->fileReadBin(shared(bytes)).ok());
    // The unknown class keeps its body as opaque bytes.
    EXPECT_EQ(d->getV(1).as<ddOpaque>()->hex(), "010203");
    EXPECT_EQ(d->getV(2).toString(), "hi");
    EXPECT_TRUE(d->getV(3).as<ddOpaque>());
    // The unknown inline code still keeps its four-byte value, 5.
    EXPECT_EQ(d->getV(4).object()->serializeVALUE(), 5);
    // A reference to record 1.
    EXPECT_EQ(d->getV(5).as<ddIndiRef>()->rec, 1);
    EXPECT_TRUE(d->checkAllValues().ok());
    // Writing back gives exactly the input bytes.
    EXPECT_EQ(d->fileWriteBin(), bytes);
}

TEST_F(FileFormat, IdentityResolutionOfStrangeNumbers) {
    BinaryWriter names;
    names.shortToken("");  // empty name, positive number: "N/A"
    names.i32(4);
    Bytes records = names.take();
    auto r1 = record(1, 4, -9, -1, {0, 0, 0, 77});  // value identity unknown: "<corrupted>"
    records.insert(records.end(), r1.begin(), r1.end());
    auto r2 = record(2, 55, -9, -1, {0, 0, 0, 78});  // unknown positive object: none
    records.insert(records.end(), r2.begin(), r2.end());
    auto d = ddDepot::create();
    // A count of one name entry, which sits at the front of records.
    ASSERT_TRUE(d->fileReadBin(shared(fileWith(records, 1))).ok());
    EXPECT_EQ(d->getO(1)->nm, "N/A");
    EXPECT_EQ(d->getV(1).asID()->nm, "<corrupted>");
    EXPECT_EQ(d->getV(2).asID()->nm, "<corrupted>");
    EXPECT_EQ(d->getO(2), nullptr);
    // Property -9 has no name entry, but as a negative number it becomes a system identity.
    EXPECT_TRUE(d->getP(1)->isSystem());
    EXPECT_EQ(d->nextSYSID(), -9);
}

struct DamageCase {
    const char* name;
    Bytes file;
    StoreReadResult::Status status;
};

TEST_F(FileFormat, ForeignTruncatedAndHostileFiles) {
    // A sound file whose string record holds one letter; the damaged cases below cut or alter it.
    auto good = fileWith(record(1, -1, -2, 6, lengthPrefixed({0, 0, 0, 1, 'x'})));
    // Dropping the last 3 bytes cuts into the record body.
    Bytes truncated(good.begin(), good.end() - 3);
    // L claims the largest positive 32-bit size.
    Bytes huge = fileWith(record(1, -1, -2, 6, {0x7f, 0xff, 0xff, 0xff}));
    // L is negative.
    Bytes negative = fileWith(record(1, -1, -2, 6, {0xff, 0xff, 0xff, 0xf0}));
    // A name count that no file could hold, with no names after it.
    Bytes manyNames = fileWith({}, 0x7fffffff);
    // Ten bytes, fewer than the 17 of the magic.
    Bytes header(good.begin(), good.begin() + 10);
    const DamageCase cases[] = {
        {"empty file", {}, StoreReadResult::Status::notStoreFile},
        {"foreign magic", Bytes{'P', 'K', 3, 4, 0, 0}, StoreReadResult::Status::notStoreFile},
        {"cut in the magic", header, StoreReadResult::Status::notStoreFile},
        {"truncated value", truncated, StoreReadResult::Status::damaged},
        {"length past the end", huge, StoreReadResult::Status::damaged},
        {"negative length", negative, StoreReadResult::Status::damaged},
        {"impossible name count", manyNames, StoreReadResult::Status::damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = ddDepot::create();
        auto r = d->fileReadBin(shared(c.file));
        EXPECT_EQ(r.status, c.status);
        if (c.status == StoreReadResult::Status::damaged) {
            // A damage report gives a byte offset that lies within the file.
            EXPECT_NE(r.describe().find("damaged at byte"), std::string::npos);
            EXPECT_LE(r.offset, c.file.size());
        }
    }
}

// Whether a store names an identity is told from its name table alone; only a whole,
// sound table tells.
TEST_F(FileFormat, TheNameTableAloneTellsWhetherANameIsThere) {
    auto d = ddDepot::create();
    // The property's name ends with TOP_VIEW, so a search for a name's tail must not count it as
    // named.
    d->directAdd(d->asIDsystem(Value("Top_View")), d->propertyID("OTHER_TOP_VIEW"),
                 Value(std::make_shared<pPlainString>("x")));
    const auto whole = d->fileWriteBin();
    struct Case {
        const char* what;
        Bytes file;
        std::string_view name;
        std::optional<bool> named;
    } cases[] = {
        {"named in another case", whole, "TOP_VIEW", true},
        {"not named", whole, "NOT_THERE", false},
        {"a name it only ends", whole, "THER_TOP_VIEW", false},
        {"records cut off", Bytes(whole.begin(), whole.end() - 3), "TOP_VIEW", true},
        {"table cut short", Bytes(whole.begin(), whole.begin() + 30), "TOP_VIEW", std::nullopt},
        {"not a store file", Bytes{'P', 'K', 3, 4, 0, 0}, "TOP_VIEW", std::nullopt},
        {"negative name count", fileWith({}, -1), "TOP_VIEW", std::nullopt},
        {"impossible name count", fileWith({}, 0x7fffffff), "TOP_VIEW", std::nullopt},
    };
    // nullopt means the table could not be read whole and sound; cut-off records still give an
    // answer because only the table is read.
    for (const auto& c : cases) EXPECT_EQ(namesSystemIdentity(c.file, c.name), c.named) << c.what;

    testing::TempDir dir;
    ASSERT_TRUE(files::writeAtomically(dir / "named.dd", whole).ok);
    EXPECT_EQ(fileNamesSystemIdentity(dir / "named.dd", "TOP_VIEW"), true);
    EXPECT_EQ(fileNamesSystemIdentity(dir / "missing.dd", "TOP_VIEW"), std::nullopt);
    // A name table longer than the head read from a file cannot tell.
    for (int i = 0; i < 5000; ++i) d->asIDsystem(Value(std::string(240, 'n') + std::to_string(i)));
    const auto longTable = d->fileWriteBin();
    ASSERT_TRUE(files::writeAtomically(dir / "long.dd", longTable).ok);
    // In memory the whole table is available and answers; read from the file only a head is taken,
    // which cannot hold it.
    EXPECT_EQ(namesSystemIdentity(longTable, "TOP_VIEW"), true);
    EXPECT_EQ(fileNamesSystemIdentity(dir / "long.dd", "TOP_VIEW"), std::nullopt);
}

// Whether a check keeps what it decoded or drops it, it finds the same damage and
// saving writes the same bytes.
TEST_F(FileFormat, DamagedBodiesAreFoundByCheckAndKept) {
    // A string whose inner length claims more than its body holds.
    auto bytes = fileWith(record(1, -1, -2, 6, lengthPrefixed({0, 0, 0, 9, 'x'})));
    // kept leaves the decoded values in place after the check and dropped discards them; both must
    // report the same damage and save the original bytes.
    for (auto decoded : {ddDepot::Decoded::kept, ddDepot::Decoded::dropped}) {
        auto d = ddDepot::create();
        ASSERT_TRUE(d->fileReadBin(shared(bytes)).ok());
        auto r = d->checkAllValues(decoded);
        EXPECT_EQ(r.status, StoreReadResult::Status::damaged);
        EXPECT_EQ(r.offset, 45u);             // magic 17, count 4, header 16, L 4, inner length 4
        EXPECT_EQ(d->fileWriteBin(), bytes);  // nothing is lost by saving it again
    }
}

// A large depot written piece by piece, to a file or elsewhere, is the very bytes
// written whole.
TEST_F(FileFormat, WritingInPiecesGivesTheWholeFile) {
    auto d = ddDepot::create();
    auto o = d->asIDsystem(Value()), p = d->asIDsystem(Value("TEXT"));
    for (char c : {'a', 'b', 'c', 'd'})
        d->directAdd(o, p, Value(std::make_shared<pPlainString>(std::string(700000, c))));
    const auto whole = d->fileWriteBin();
    Bytes joined;
    int pieces = 0;
    // The callback gets the pieces in order, and joined they must equal the whole-file bytes.
    d->fileWriteBin([&](ByteView piece) {
        joined.insert(joined.end(), piece.begin(), piece.end());
        ++pieces;
    });
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(joined, whole);

    testing::TempDir dir;
    ddFile file(d);
    file.linkDirect(dir / "big.stu", {}, {});
    // ddFile saves through the same writer, so the file on disk equals the whole-file bytes.
    ASSERT_TRUE(file.write().ok);
    EXPECT_EQ(files::readAll(dir / "big.stu"), whole);
}

TEST_F(FileFormat, SavingIsAtomicAndTruncates) {
    testing::TempDir temp;
    const auto& dir = temp.path();
    auto path = dir / "doc.stu";
    ddFile big;
    big.linkDirect(path, "document/stu", ".stu");
    auto o = big.depot->asIDsystem(Value()), p = big.depot->asIDsystem(Value("p"));
    for (int i = 0; i < 100; ++i) big.depot->directAdd(o, p, Value(std::make_shared<pPoint>(i, i)));
    ASSERT_TRUE(big.write().ok);
    ddFile small;
    small.linkDirect(path, "document/stu", ".stu");
    // An empty depot written over the larger file leaves exactly 21 bytes, so the old content is
    // truncated.
    ASSERT_TRUE(small.write().ok);
    EXPECT_EQ(std::filesystem::file_size(path), 21u);
    // Only the document remains in the folder: the atomic write leaves no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);

    // A folder that cannot hold the file: the write fails and says so.
    ddFile nowhere;
    // The path uses the saved document as a folder.
    nowhere.linkDirect(path / "inside-a-file.stu", "", "");
    auto failed = nowhere.write();
    EXPECT_FALSE(failed.ok);
    // A failed write carries a nonzero error code.
    EXPECT_NE(failed.errorCode, 0);
    StoreReadResult result;
    // A file that does not exist is reported unreadable, not damaged.
    readStoreFile(dir / "missing.stu", result);
    EXPECT_EQ(result.status, StoreReadResult::Status::unreadable);
}

}  // namespace
}  // namespace qib

namespace qib {
namespace {

TEST(Utf8TextFile, ReadsWritesAndImports) {
    testing::TempDir temp;
    utf8textfile u8(temp / "help.u8");
    u8.data = "\xC3\xA9";
    ASSERT_TRUE(u8.write().ok);
    // The file holds only the text's 2 UTF-8 bytes, with no prefix.
    EXPECT_EQ(std::filesystem::file_size(temp / "help.u8"), 2u);
    utf8textfile back(temp / "help.u8");
    ASSERT_TRUE(back.read());
    EXPECT_EQ(back.data, "\xC3\xA9");

    utf8textfile prefixed(temp / "p.u8");
    // A 4-byte length of 2, then the text, then one stray byte that the length leaves out.
    Bytes framed{0, 0, 0, 2, 'o', 'k', 'x'};
    ASSERT_TRUE(files::writeAtomically(temp / "p.u8", ByteView(framed)).ok);
    // With true, readData reads the length prefix and takes that many bytes.
    ASSERT_TRUE(prefixed.readData(true));
    EXPECT_EQ(prefixed.data, "ok");

    Bytes macRoman{'c', 'a', 'f', 0x8E};
    ASSERT_TRUE(files::writeAtomically(temp / "old.txt", ByteView(macRoman)).ok);
    utf8textfile imported(temp / "old.txt");
    // This file is not UTF-8, and read converts it, so the data is longer than the 4 bytes on
    // disk.
    ASSERT_TRUE(imported.read());
    EXPECT_EQ(imported.data, "caf\xC3\xA9");
    // The imported file is given a .utf8 name, so writing leaves the source file at its 4 bytes.
    EXPECT_EQ(imported.file.filename(), "old.utf8");
    ASSERT_TRUE(imported.write().ok);
    EXPECT_EQ(std::filesystem::file_size(temp / "old.txt"), 4u);  // the import is left alone

    utf8textfile missing(temp / "none.u8");
    EXPECT_FALSE(missing.exists());
    EXPECT_FALSE(missing.read());
}

}  // namespace
}  // namespace qib

namespace qib {
namespace {

TEST(FileFormatChecks, UnreadBodyBytesAreKeptForUseButReported) {
    registerValueClasses();
    // A string body of 9 bytes whose inner length says 2.
    auto bytes =
        fileWith(record(1, -1, -2, 6, lengthPrefixed({0, 0, 0, 2, 'o', 'k', 'x', 'y', 'z'})));
    auto d = ddDepot::create();
    ASSERT_TRUE(d->fileReadBin(shared(bytes)).ok());
    // Reading still yields the 2 bytes that the inner length covers.
    EXPECT_EQ(d->getV(1).as<pPlainString>()->text, "ok");
    for (auto decoded : {ddDepot::Decoded::kept, ddDepot::Decoded::dropped}) {
        auto check = ddDepot::create();
        check->fileReadBin(shared(bytes));
        auto r = check->checkAllValues(decoded);
        EXPECT_EQ(r.status, StoreReadResult::Status::damaged);
        // The three bytes past the text are counted in the reason.
        EXPECT_NE(r.reason.find("3 bytes"), std::string::npos);
        // The check leaves the value that is read unchanged.
        EXPECT_EQ(check->getV(1).as<pPlainString>()->text, "ok");
    }
}

// A check passes a plain value whose body has the shape its class reads whole, without
// making it an object, and the value still reads as its class afterwards; one byte more
// or less is damage, reported as the class sees it.
TEST(FileFormatChecks, PlainValuesAreCheckedByTheirShape) {
    registerValueClasses();
    struct Case {
        const char* what;
        std::int32_t type;
        Bytes body;
    };
    const Case cases[] = {
        {"point", storeType::point, Bytes(16, 0)},
        {"drawing context", storeType::drawingContext, Bytes(32, 0)},
        {"class id", storeType::classID, {'P', 'A', 'G', 'E'}},
        {"colour", storeType::colour, Bytes(24, 0)},
        {"plain string", storeType::plainString, {0, 0, 0, 2, 'o', 'k'}},
        {"paint style", storeType::paintStyle, {0, 0, 0, 3, '2', ':', '1'}},
        {"identity list", storeType::idList, {0, 0, 0, 0, 0, 0, 0, 7}},
        {"empty real list", storeType::realList, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each body is also tried one byte longer and one byte shorter, and both must fail the
        // check.
        auto longer = c.body, shorter = c.body;
        longer.push_back(0);
        shorter.pop_back();
        for (const auto& [body, sound] :
             {std::pair{c.body, true}, {longer, false}, {shorter, false}}) {
            auto d = ddDepot::create();
            ASSERT_TRUE(
                d->fileReadBin(shared(fileWith(record(1, -1, -2, c.type, lengthPrefixed(body)))))
                    .ok());
            EXPECT_EQ(d->checkAllValues().ok(), sound) << body.size() << " bytes";
            if (sound) {
                // After a passing check the value still decodes with its class's type code.
                EXPECT_EQ(d->getV(1).object()->serializTYP(), c.type);
            }
        }
    }
}

}  // namespace
}  // namespace qib
