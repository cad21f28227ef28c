// Identities, records, searches and object views of a depot.
#include <gtest/gtest.h>

#include "StoreTestUtil.h"
#include "base/Markers.h"
#include "store/ddArray.h"
#include "store/ddDepot.h"
#include "store/ddRef.h"
#include "store/values/pPlainString.h"

namespace qib {
namespace {

using Join = ddDepot::Join;

TEST(Identity, NamesComparisonAndKinds) {
    auto d = ddDepot::create();
    // asIDsystem keeps a system name in nm with a fixed prefix, and name() gives it back without
    // that prefix.
    auto title = d->asIDsystem(Value("title"));
    EXPECT_EQ(title->nm, "\xE2\x80\xA2title");
    EXPECT_EQ(title->name(), "title");
    EXPECT_TRUE(title->isSystem());
    EXPECT_EQ(d->asIDsystem(Value("TITLE")), title);  // one identity per name, any case
    auto chapter = d->asID(Value("Chapter"));
    EXPECT_EQ(chapter->name(), "Chapter");
    // The first user identity of a fresh depot gets number 1.
    EXPECT_EQ(chapter->no, 1);
    EXPECT_NE(d->asID(Value("title")), title);  // the user identity is another one
    EXPECT_EQ(d->asID(Value("CHAPTER")), chapter);
    EXPECT_EQ(d->asID(Value("CHAPTER"))->nm, "Chapter");  // first spelling kept

    // A separate ddID built from the same depot and number compares equal; comparing with null
    // gives -1.
    ddID twin(d, chapter->no);
    EXPECT_EQ(chapter->operator_compare(&twin), 0);
    EXPECT_EQ(chapter->operator_compare(nullptr), -1);
    // The dump shows the number and the stored spelling.
    EXPECT_EQ(chapter->serializeDUMP(), "<1:Chapter>");
    auto anonymous = d->asIDsystem(Value());
    EXPECT_TRUE(anonymous->nm.empty());
    // The nameless identity was made after title yet has a smaller number, so system numbers go
    // downwards.
    EXPECT_LT(anonymous->no, title->no);
    EXPECT_FALSE(d->isValidName(""));
    // System numbers are never checked; user numbers must exist.
    EXPECT_TRUE(d->isValidNo(-12345));
    EXPECT_TRUE(d->isValidNo(chapter->no));
    // 99 was never given, and 0 is not a user number.
    EXPECT_FALSE(d->isValidNo(99));
    EXPECT_FALSE(d->isValidNo(0));
}

TEST(Depot, NewDepotAndRecordNumbers) {
    auto d = ddDepot::create();
    // A fresh depot's change mark is 0, and getRECORD gives -1 for an index that holds no record.
    EXPECT_EQ(d->lastMrk(), 0);
    EXPECT_EQ(d->getRECORD(1), -1);
    EXPECT_FALSE(d->isValidRecord(0));
    EXPECT_FALSE(d->isValidRecord(-1));

    auto obj = d->asIDsystem(Value()), prp = d->asIDsystem(Value("P"));
    // directAdd returns the new record's index, counting from 1.
    for (int i = 1; i <= 5; ++i) ASSERT_EQ(d->directAdd(obj, prp, Value(i)), i);
    auto markBefore = d->lastMrk();
    // Deleting advances the change mark and leaves a slot that is dead, invalid and reads kNone as
    // its number.
    ASSERT_TRUE(d->directDelete(5));
    EXPECT_GT(d->lastMrk(), markBefore);
    EXPECT_EQ(d->getN(5), markers::kNone);
    EXPECT_TRUE(d->isDead(5));
    EXPECT_FALSE(d->isValidRecord(5));
    EXPECT_EQ(d->getRECORD(5), -1);
    // A search by the object now finds 4 of the 5 records, skipping the deleted one.
    EXPECT_EQ(d->search(nullptr, nullptr, Value(obj), Join::either, Value(), Join::either, Value()),
              4);
    EXPECT_EQ(d->directAdd(obj, prp, Value(6)), 6);  // the slot of 5 is not reused
    EXPECT_EQ(d->getN(6), 6);
    EXPECT_EQ(d->getRECORD(6), 6);
    d->setDead(2, true);  // dead, not deleted: the record keeps its number
    EXPECT_TRUE(d->isValidRecord(2));
    EXPECT_EQ(d->getRECORD(2), 2);
    // Index 0 and indices past the end are refused; nothing is created for them.
    EXPECT_FALSE(d->directDelete(0));
    EXPECT_FALSE(d->directDelete(99));
    EXPECT_FALSE(d->directUpdate(99, nullptr, nullptr, Value(1)));
}

TEST(Depot, ChangeMarks) {
    auto d = ddDepot::create();
    auto obj = d->asIDsystem(Value()), prp = d->asIDsystem(Value("P"));
    auto i = d->directAdd(obj, prp, Value(1));
    auto mark = d->lastMrk();
    // setV marks the record itself (getC) but leaves the depot's last mark alone, whereas
    // directUpdate advances it.
    d->setV(i, Value(2));
    EXPECT_EQ(d->lastMrk(), mark);
    EXPECT_GT(d->getC(i), mark);
    ASSERT_TRUE(d->directUpdate(i, nullptr, nullptr, Value(3)));
    EXPECT_GT(d->lastMrk(), mark);
    EXPECT_EQ(d->getV(i).toInt(), 3);
}

TEST(Depot, RefusesIdentitiesOfAnotherDepot) {
    auto a = ddDepot::create(), b = ddDepot::create();
    auto obj = a->asIDsystem(Value()), foreignPrp = b->asIDsystem(Value("P"));
    auto prp = a->asIDsystem(Value("P"));
    // An identity of depot b is refused as property and as value alike; nothing is added, so
    // lastIndex stays 0.
    EXPECT_EQ(a->directAdd(obj, foreignPrp, Value(1)), markers::kRefused);
    EXPECT_EQ(a->directAdd(obj, prp, Value(b->asIDsystem(Value()))), markers::kRefused);
    EXPECT_EQ(a->lastIndex(), 0);
    auto i = a->directAdd(obj, prp, Value(1));
    // The same refusal holds when an existing record is updated.
    EXPECT_FALSE(a->directUpdate(i, foreignPrp, nullptr, Value()));
}

TEST(Depot, SearchRules) {
    auto d = ddDepot::create();
    auto o1 = d->asID(Value("o1")), o2 = d->asID(Value("o2"));
    auto p = d->asIDsystem(Value("p")), q = d->asIDsystem(Value("q"));
    // Records: 1 is (o1, p, 1), 2 is (o1, q, 2) and 3 is (o2, p, 2).
    d->directAdd(o1, p, Value(1));
    d->directAdd(o1, q, Value(2));
    d->directAdd(o2, p, Value(2));
    // With every criterion empty the search finds nothing.
    EXPECT_EQ(d->search(nullptr, nullptr, Value(), Join::either, Value(), Join::either, Value()),
              0);
    // The object may be given by its name as a string.
    EXPECT_EQ(
        d->search(nullptr, nullptr, Value("o1"), Join::either, Value(), Join::either, Value()), 2);
    // both requires the object and the property together: only record 1.
    EXPECT_EQ(d->search(nullptr, nullptr, Value(o1), Join::both, Value(p), Join::either, Value()),
              1);
    // either takes records that match any given part: records 1 and 2 through o1, and record 3
    // through p.
    EXPECT_EQ(d->search(nullptr, nullptr, Value(o1), Join::either, Value(p), Join::either, Value()),
              3);
    // A value alone matches records 2 and 3, which both hold 2.
    EXPECT_EQ(d->search(nullptr, nullptr, Value(), Join::either, Value(), Join::either, Value(2)),
              2);
    // p joined with the value 2 leaves record 3.
    EXPECT_EQ(d->search(nullptr, nullptr, Value(), Join::either, Value(p), Join::both, Value(2)),
              1);
    EXPECT_EQ(
        d->search(nullptr, nullptr, Value("unknown"), Join::either, Value(), Join::either, Value()),
        0);

    ddRef found;
    // The second argument receives the matches as a ddRef.
    d->search(nullptr, &found, Value(o1), Join::either, Value(), Join::either, Value());
    ASSERT_EQ(found.count(), 2);
    EXPECT_EQ(found.subset[0], 2);  // a search lists records newest first
    found.rewind();
    ASSERT_FALSE(found.noMore());
    // The first match after rewind is record 2 (o1, q); prp() shows the system name with its
    // prefix.
    EXPECT_EQ(found.prp(), "\xE2\x80\xA2q");
    EXPECT_EQ(found.obj(), "o1");
}

TEST(Depot, ChangeIdMergesIntoAnExistingName) {
    auto d = ddDepot::create();
    auto a = d->asID(Value("a")), b = d->asID(Value("b"));
    auto p = d->asIDsystem(Value("p"));
    auto i = d->directAdd(a, p, Value(1));
    // Renaming a to a name that exists in another case merges a into b: a takes b's number and a's
    // records point at b.
    EXPECT_TRUE(d->directChangeID("B", a));
    EXPECT_EQ(a->no, b->no);
    EXPECT_EQ(d->getO(i)->no, b->no);
    // After renaming b to c, the name c answers in any case and b is free.
    EXPECT_TRUE(d->directChangeID("c", b));
    EXPECT_TRUE(d->isValidName("C"));
    EXPECT_FALSE(d->isValidName("b"));
    // System identities cannot be renamed.
    EXPECT_FALSE(d->directChangeID("x", d->asIDsystem(Value("sys"))));

    // An identity value read from a file and not looked at yet follows the merge.
    d->directAdd(d->asIDsystem(Value()), p, Value(d->asID(Value("x"))));
    auto read = testing::reread(*d);
    auto last = read->lastIndex();
    ASSERT_TRUE(read->directChangeID("C", read->asID(Value("x"))));
    EXPECT_EQ(read->getV(last).asID(), read->asID(Value("c")));
    // Writing and reading once more shows that the merged value was saved as c.
    EXPECT_EQ(testing::reread(*read)->getV(last).asID()->nm, "c");
}

TEST(Depot, ExtractObjectsIntoDictionary) {
    auto d = ddDepot::create();
    auto lib = d->asIDsystem(Value("BMP"));
    d->directAdd(lib, d->asIDsystem(Value("arrow")),
                 Value(std::make_shared<pPlainString>("first")));
    d->directAdd(lib, d->asIDsystem(Value("arrow")),
                 Value(std::make_shared<pPlainString>("second")));
    d->directAdd(lib, d->asIDsystem(Value("pen")), Value(std::make_shared<pPlainString>("pen")));
    // The library is matched in any case, entries are keyed by the upper-cased prefixed property
    // name, and a repeated property keeps its first record, so there are two entries and arrow
    // holds "first".
    auto dict = d->extractObjectsIntoDictionary("bmp");
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict["\xE2\x80\xA2"
                   "ARROW"]
                  .as<pPlainString>()
                  ->text,
              "first");
}

TEST(Stuff, PropertiesByName) {
    auto d = ddDepot::create();
    ddStuff none;
    // A view gathered on no owner reads none and drops writes without adding any record.
    EXPECT_TRUE(none.at("x").isNone());
    none.setAt("x", Value(1));
    EXPECT_EQ(d->lastIndex(), 0);

    ddStuff s;
    s.gather(d->asIDsystem(Value()));
    // insert adds a record every time, even for a repeated name; at() returns the newest value and
    // ignores case.
    s.insert("v", Value(1));
    s.insert("v", Value(2));
    EXPECT_EQ(s.at("V").toInt(), 2);
    // loopStart walks one name's values newest first and gives none after the last one.
    s.loopStart("v");
    EXPECT_EQ(s.loopNext().toInt(), 2);
    EXPECT_EQ(s.loopNext().toInt(), 1);
    EXPECT_TRUE(s.loopNext().isNone());

    s.gather();  // a fresh gathering lists the newest record first too
    EXPECT_EQ(s.at("v").toInt(), 2);
    // at with a default stores the default when the name is absent, so the next plain at reads 5.
    EXPECT_EQ(s.at("w", Value(5)).toInt(), 5);
    EXPECT_EQ(s.at("w").toInt(), 5);
    s.setAt("w", Value(6));
    EXPECT_EQ(s.at("w").toInt(), 6);
    // remove by name deletes and returns the newest value, which exposes the older 1; remove with
    // a value deletes that record and reports success.
    EXPECT_EQ(s.remove("v").toInt(), 2);
    EXPECT_EQ(s.at("v").toInt(), 1);
    EXPECT_TRUE(s.remove("v", Value(1)));
    EXPECT_TRUE(s.at("v").isNone());

    // asIDat makes a nameless child identity the first time and returns that same identity
    // afterwards.
    auto child = s.asIDat("child");
    ASSERT_TRUE(child);
    EXPECT_EQ(s.asIDat("child"), child);
    EXPECT_TRUE(child->nm.empty());
}

TEST(Stuff, UpToDateAndDeath) {
    auto d = ddDepot::create();
    ddStuff s;
    s.gather(d->asIDsystem(Value()));
    s.setAt("a", Value(1));
    EXPECT_TRUE(s.isUpToDate());  // its own changes keep a view up to date
    ddStuff other;
    other.gather(s.owner);
    other.setAt("a", Value(2));
    EXPECT_FALSE(s.isUpToDate());  // another view's change is noticed once
    EXPECT_TRUE(s.isUpToDate());
    // A view marked dead leaves its owner's records out of any later gathering, so count is 0.
    s.markDead(true);
    ddStuff again;
    again.gather(s.owner);
    EXPECT_EQ(again.count(), 0);
}

TEST(Arrays, GrowGetAndPrint) {
    auto d = ddDepot::create();
    ddArray a;
    EXPECT_EQ(a.toStr(), "ddArray[<empty>]");
    // Setting index 5 of an empty array grows it with zeros to six entries.
    a.setA(5, 7);
    EXPECT_EQ(a.toStr(), "ddArray[0,0,0,0,0,7]");
    // Past the end, a() returns the given default.
    EXPECT_EQ(a.a(9, -1), -1);
    // get reads an entry as an identity number in the depot; 0 names none.
    EXPECT_EQ(a.get(*d, 0), nullptr);
    auto id = d->asID(Value("x"));
    a.append(id);
    // append stores the identity at the next index, 6.
    EXPECT_EQ(a.get(*d, 6), id);
    EXPECT_EQ(a.indexOf(7), 5);
    a.remove(0);
    // Removing index 0 leaves six of the seven entries, so the upper bound is 5.
    EXPECT_EQ(a.uBound(), 5);
}

}  // namespace
}  // namespace qib
