// Project documents in files: a whole tree saved and reopened, damaged and hostile
// files, pages bound only when shown, and unbound pages written back as they were read.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "IndexChain.h"
#include "ProjectFixture.h"

namespace qib::test {
namespace {

// Adds helpers that build one small saved tree and edit the saved file's records directly, so each
// test can damage a file, open it, and check both what the document shows and what a later save
// writes back.
class ProjectFilesTest : public ProjectFixture {
  protected:
    // top[Index 001[Index 002[Diagram 001], Diagram 002], Card 001]
    struct Tree {
        // top, first and second are index page numbers from pID()->no, while inner, diagram and
        // card are the entries' insideID(). Each one is an identity that recordsOf can look up in
        // the file's depot.
        std::int32_t top = 0, first = 0, second = 0, inner = 0, diagram = 0, card = 0;
    };
    // Builds the tree described above and saves it where saveTo points. It uses EXPECT_TRUE and
    // not ASSERT_TRUE because gtest's ASSERT macros return from the enclosing function, which must
    // then return void; this function returns the Tree.
    Tree saveTree(const std::filesystem::path& file) {
        auto document = newProject();
        auto& top = *document->AllGroupView();
        auto first = indexOf(add(*document, top, globDVLC::kIndex));
        auto second = indexOf(add(*document, *first, globDVLC::kIndex));
        auto inner = add(*document, *second, globDVLC::kDiagram);
        auto diagram = add(*document, *first, globDVLC::kDiagram);
        auto card = add(*document, top, globDVLC::kCard);
        // The fixture's dialog responder answers the save-file request with saveTo, so this
        // chooses the file that save() writes.
        saveTo = file;
        EXPECT_TRUE(document->save());
        return {top.pID()->no,     first->pID()->no,    second->pID()->no,
                inner->insideID(), diagram->insideID(), card->insideID()};
    }
    // Changes the file's records directly, as a damaged or hostile file would hold them.
    static void editStore(const std::filesystem::path& file,
                          const std::function<void(ddDepot&)>& edit) {
        // Reads the file into a fresh depot, lets edit change its records, then writes it back. An
        // ASSERT failing here only leaves editStore; the calling test continues with the file as
        // it was.
        ddFile store(ddDepot::create());
        store.linkDirect(file, "document/stu", ".stu");
        ASSERT_TRUE(store.read().ok());
        edit(*store.depot);
        ASSERT_TRUE(store.write().ok);
    }
    // Gathers the records stored under id. setAt, remove, at and touch are then called on the
    // returned ddStuff.
    static ddStuff recordsOf(ddDepot& depot, std::int32_t id) {
        ddStuff records;
        records.gather(depot.toID(Value(id)));
        return records;
    }
    static std::vector<std::int32_t> contentOf(ddDepot& depot, std::int32_t id) {
        // Yields an empty vector when CONTENT is missing or not an array, so a page without a list
        // compares equal to an empty one.
        auto list = recordsOf(depot, id).at("CONTENT").as<ddArray>();
        return list ? list->aPRIV : std::vector<std::int32_t>{};
    }
    // Appends entry as the last identity of index's CONTENT list, then calls touch(). The list is
    // dereferenced without a check, so index must already hold a CONTENT array, as each Tree index
    // does.
    static void appendEntry(ddDepot& depot, std::int32_t index, std::int32_t entry) {
        auto records = recordsOf(depot, index);
        records.at("CONTENT").as<ddArray>()->append(entry);
        records.touch();
    }
    static void setText(ddDepot& depot, std::int32_t id, const std::string& key,
                        const std::string& text) {
        // Replaces the value under key with a plain string, the form the counter and creation-date
        // records are written in by these tests.
        recordsOf(depot, id).setAt(key, Value(std::make_shared<pPlainString>(text)));
    }
    // Every walk a document offers, over every page.
    static void walkEverything(dvlcDocument& document) {
        // Binds every page first. Then, for each page, it activates it, expects it to be current,
        // climbs one index up and looks its title up from the top index, so every walk runs over
        // the tree exactly as it was opened.
        auto e = document.canvasEvent();
        document.bindAllPages();
        for (const auto& page : document.allPages()) {
            document.viewActivate(e, page->pID()->no, markers::kNone, nullptr, nullptr);
            EXPECT_EQ(document.view(), page);
            document.selectOneLessDeep(e);
            document.AllGroupView()->findThisView(page->myTitle());
        }
    }
};

TEST_F(ProjectFilesTest, AllKindsInThreeLevelsOfIndexesComeBackAsSaved) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto level1 = indexOf(add(*document, top, globDVLC::kIndex));
    auto level2 = indexOf(add(*document, *level1, globDVLC::kIndex));
    for (auto* index : {&top, level1.get(), level2.get()})
        for (const auto& kind : globDVLC::contentKinds())
            if (kind != globDVLC::kIndex) add(*document, *index, kind);
    // Ticking the first page of the deepest index puts a "+" after its title in the outline, so
    // the check is kept too.
    level2->entries()[0]->cocoonedView()->toggleCheck();
    level1->setTitle("Chapter");
    auto e = document->canvasEvent();
    // The fifth entry of the deepest index becomes the current page and gets one note at (30, 40);
    // both are expected back after reopening.
    auto card = level2->entries()[4];
    document->viewActivate(e, card->insideID(), markers::kNone, nullptr, nullptr);
    document->view()->noteCreate(e, 30, 40);
    const auto before = outline(top);

    auto reopened = saveAndReopen(*document, dir / "tree.stu");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(outline(*reopened->AllGroupView()), before);
    // level1 is retitled Chapter, and its sub-index was the third index made (top is 001, level1
    // is 002), so it prints as Index 003.
    EXPECT_NE(before.find("Chapter[Index 003["), std::string::npos) << before;
    // The stored current page is shown again, in its index, with its note.
    EXPECT_EQ(reopened->view()->pID()->no, card->insideID());
    // getCurrentlyDeep is the index holding the current page: level2, whose own title is its
    // number 003.
    EXPECT_EQ(reopened->getCurrentlyDeep()->myTitle(), "003");
    EXPECT_EQ(notesOf(*reopened->view()).size(), 1u);
    // Each of the three indexes got one diagram, numbered 001 to 003, and the counter is saved
    // with them, so the next diagram is 004.
    EXPECT_EQ(add(*reopened, *reopened->AllGroupView(), globDVLC::kDiagram)
                  ->cocoonedView()
                  ->myInsideTitle(),
              "004");
}

TEST_F(ProjectFilesTest, HostileFilesOpenWithEveryPageShownOnceAndKeptInTheFile) {
    // Each row damages the saved tree in one way. The outline field is what the reopened top index
    // must show: for the first four rows, the unchanged tree, because each extra entry is skipped
    // and each page still shows once.
    struct Row {
        const char* name;
        std::function<void(ddDepot&, const Tree&)> edit;
        std::string outline;
    } rows[] = {
        {"self-listing index", [](ddDepot& d, const Tree& t) { appendEntry(d, t.first, t.first); },
         "Index 001[Index 002[Index 003[Diagram 001],Diagram 002],Card 001]"},
        {"cycle of two indexes",
         [](ddDepot& d, const Tree& t) { appendEntry(d, t.second, t.first); },
         "Index 001[Index 002[Index 003[Diagram 001],Diagram 002],Card 001]"},
        {"top index listed inside",
         [](ddDepot& d, const Tree& t) { appendEntry(d, t.second, t.top); },
         "Index 001[Index 002[Index 003[Diagram 001],Diagram 002],Card 001]"},
        {"page listed twice", [](ddDepot& d, const Tree& t) { appendEntry(d, t.top, t.inner); },
         "Index 001[Index 002[Index 003[Diagram 001],Diagram 002],Card 001]"},
        {"wrong-kind entries",
         [](ddDepot& d, const Tree& t) {
             // Giving the first index a different family drops its sub-index Index 003 from what
             // it shows, while its Diagram 002 stays.
             recordsOf(d, t.first).setAt("INDEXFAMILY", Value(std::make_shared<pClassID>("ttpg")));
         },
         "Index 001[Index 002[Diagram 002],Card 001]"},
        {"entry of an unknown kind",
         [](ddDepot& d, const Tree& t) {
             // With its class changed to a kind no page answers to, the card is left out of the
             // top index.
             recordsOf(d, t.card).setAt("CLASS", Value(std::make_shared<pClassID>("zzzz")));
         },
         "Index 001[Index 002[Index 003[Diagram 001],Diagram 002]]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from a freshly saved tree in the same file, so one row's damage never
        // carries into the next.
        const auto file = dir / "hostile.stu";
        const auto tree = saveTree(file);
        // Filled inside the same edit, after row.edit has run, so the later check compares with
        // the damaged lists and not the clean ones.
        std::map<std::int32_t, std::vector<std::int32_t>> stored;
        editStore(file, [&](ddDepot& depot) {
            row.edit(depot, tree);
            for (auto id : {tree.top, tree.first, tree.second}) stored[id] = contentOf(depot, id);
        });
        auto document = openProject(file);
        ASSERT_TRUE(document);
        EXPECT_EQ(outline(*document->AllGroupView()), row.outline);
        walkEverything(*document);
        // What was skipped stays in the file where it was.
        add(*document, *document->AllGroupView(), globDVLC::kQuestion);
        ASSERT_TRUE(document->save());
        editStore(file, [&](ddDepot& depot) {
            for (auto id : {tree.first, tree.second}) EXPECT_EQ(contentOf(depot, id), stored[id]);
            // Removing that last identity must leave the top list exactly as damaged, skipped
            // entries included; the other two lists must match without any change.
            auto top = contentOf(depot, tree.top);
            top.pop_back();
            EXPECT_EQ(top, stored[tree.top]);
        });
    }
}

TEST_F(ProjectFilesTest, AChainOfIndexesTooDeepToWalkOpensToTheDeepestLevelAndIsKept) {
    const auto file = dir / "deep.stu";
    saveTree(file);
    // Hangs a chain of 20,000 indexes from the top index; the document is expected to build only
    // kMaxLevel levels of it.
    appendIndexChain(file, 20'000);
    auto document = openProject(file);
    ASSERT_TRUE(document);
    // Follows first entries down from the top's last entry, counting that entry as level 1, until
    // it reaches an index with no entries: the deepest level shown.
    auto index = indexOf(document->AllGroupView()->entries().back());
    std::int32_t chained = 1;
    for (; index && !index->entries().empty(); ++chained) index = indexOf(index->entries()[0]);
    ASSERT_TRUE(index);
    EXPECT_EQ(chained, dvlcGroupView::kMaxLevel);
    EXPECT_EQ(index->level, dvlcGroupView::kMaxLevel);
    walkEverything(*document);
    // The deepest index shown still lists the next one in the file.
    const auto deepest = index->pID()->no;
    // Marked changed so the save rewrites the file from the opened document. The deepest index
    // shown must still list exactly one entry, the next index that was never built.
    document->changed(true);
    ASSERT_TRUE(document->save());
    editStore(file, [&](ddDepot& depot) { EXPECT_EQ(contentOf(depot, deepest).size(), 1u); });
}

TEST_F(ProjectFilesTest, UntrustedCountersAndDatesAreReadSafely) {
    struct Row {
        // counter is the stored diagram counter text, date is the diagram's creation date, next is
        // the number the next new diagram must get, and dated says whether the diagram keeps its
        // date.
        std::string counter, date;
        std::string next;
        bool dated;
    } rows[] = {
        {"7", "2010/2/3", "008", true},   {"", "2010/02/03", "001", true},
        {"12x", "garbage", "003", false}, {"9999999999", "2010/13/45", "003", false},
        {"-4", "", "003", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.counter);
        const auto file = dir / "counters.stu";
        const auto tree = saveTree(file);
        editStore(file, [&](ddDepot& depot) {
            // The counter is stored in the records of the DVLC_DOCUMENT system identity, not in
            // any page.
            setText(depot, depot.asIDsystem(Value(std::string("DVLC_DOCUMENT")))->no,
                    "counter_dlDG", row.counter);
            setText(depot, tree.diagram, "creationDATE", row.date);
        });
        auto document = openProject(file);
        ASSERT_TRUE(document);
        EXPECT_EQ(add(*document, *document->AllGroupView(), globDVLC::kDiagram)
                      ->cocoonedView()
                      ->myInsideTitle(),
                  row.next);
        // The entry is found by its identity written as text, which a page also answers to as a
        // name.
        auto entry = document->AllGroupView()->findThisView(std::to_string(tree.diagram));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->cocoonedView()->hasCreationDate(), row.dated);
    }
}

TEST_F(ProjectFilesTest, APageWithoutTitleIsUntitledInTheDocumentsLanguage) {
    struct Row {
        std::int32_t madeIn;
        std::string prefix;
    } rows[] = {{generalUtils::kEnglish, "Untitled "}, {generalUtils::kFrench, "Sans titre "}};
    for (const auto& row : rows) {
        const auto file = dir / "untitled.stu";
        // The file is made under one language and opened under English. The untitled prefix must
        // follow the language the document was made in, followed by the card's identity.
        generalUtils::theApplicationLanguage = row.madeIn;
        const auto tree = saveTree(file);
        editStore(file,
                  [&](ddDepot& depot) { recordsOf(depot, tree.card).remove("defaultTITLE"); });
        generalUtils::theApplicationLanguage = generalUtils::kEnglish;
        auto document = openProject(file);
        ASSERT_TRUE(document);
        auto card = document->AllGroupView()->findThisView(std::to_string(tree.card));
        ASSERT_TRUE(card);
        EXPECT_EQ(card->cocoonedView()->myBetterTitle(), row.prefix + std::to_string(tree.card));
    }
}

TEST_F(ProjectFilesTest, PagesBindWhenShownWithoutMarkingTheDocument) {
    const auto file = dir / "lazy.stu";
    const auto tree = saveTree(file);
    {
        // The first document goes out of its scope before the file is edited, and the reopened
        // document is built from the file alone.
        auto document = openProject(file);
        auto e = document->canvasEvent();
        document->viewActivate(e, tree.diagram, markers::kNone, nullptr, nullptr);
        document->view()->noteCreate(e, 5, 5);
        saveTo = file;
        ASSERT_TRUE(document->save());
    }
    // An older file lacks the records a page makes when it is first bound.
    editStore(file, [&](ddDepot& depot) {
        // Removing these three records from the diagram, the card and the inner diagram makes the
        // file look as if those pages had never been bound.
        for (auto id : {tree.diagram, tree.card, tree.inner})
            for (const char* key : {"GCONTEXT", "SELECTION", "PRINTSETTINGS_OSX"})
                recordsOf(depot, id).remove(key);
    });
    auto document = openProject(file);
    ASSERT_TRUE(document);
    // Just after opening, only indexes and the current page are bound; every other page waits
    // until it is shown.
    for (const auto& page : document->allPages()) {
        const bool isIndex = std::dynamic_pointer_cast<dvlcGroupView>(page) != nullptr;
        EXPECT_EQ(page->contentBound(), isIndex || page == document->view()) << page->myTitle();
    }
    auto e = document->canvasEvent();
    for (auto id : {tree.diagram, tree.card}) {
        document->viewActivate(e, id, markers::kNone, nullptr, nullptr);
        EXPECT_TRUE(document->view()->contentBound());
    }
    // The card is current after the loop and has no notes; showing the diagram again brings back
    // the note saved earlier.
    EXPECT_EQ(notesOf(*document->view()).size(), 0u);
    document->viewActivate(e, tree.diagram, markers::kNone, nullptr, nullptr);
    EXPECT_EQ(notesOf(*document->view()).size(), 1u);
    // Binding every page, including pages whose records are made for the first time, must leave
    // the document unchanged.
    document->bindAllPages();
    EXPECT_FALSE(document->changed());
}

TEST_F(ProjectFilesTest, PagesNeverShownAreWrittenBackByteForByte) {
    const auto file = dir / "bytes.stu";
    saveTree(file);
    // Saved once under its own name (the document's title record is its name) with every
    // page's own records made.
    auto first = openProject(file);
    first->bindAllPages();
    saveAndReopen(*first, file);
    const auto original = files::readAll(file);
    ASSERT_TRUE(original);
    auto document = openProject(file);
    ASSERT_TRUE(document);
    // Taken before any page beyond the current one is bound, so unbound pages must be written back
    // as the records they were read from.
    auto snapshot = document->contentSnapshot();
    ASSERT_TRUE(snapshot);
    EXPECT_TRUE(*snapshot == *original);
    // Pages bound after reading write the very records they read, too.
    document->bindAllPages();
    snapshot = document->contentSnapshot();
    ASSERT_TRUE(snapshot);

    EXPECT_TRUE(*snapshot == *original);
}

// Binding a page whose stored lists name what the file lacks, scrolling, zooming and
// selecting change what a page stores without touching it: the next copy writes it
// afresh all the same, for a content page bound on demand as for a section.
TEST_F(ProjectFilesTest, WhatAPageStoresWithoutATouchReachesTheNextCopy) {
    const auto file = dir / "mirrors.stu";
    const auto tree = saveTree(file);
    // Binds every page, then returns the diagram page, or a null pointer if no page has that
    // identity.
    const auto diagramOf = [&](dvlcDocument& document) {
        document.bindAllPages();
        for (const auto& page : document.allPages())
            if (page->pID()->no == tree.diagram) return page;
        return dvlcViewPtr{};
    };
    {
        auto document = openProject(file);
        auto e = document->canvasEvent();
        for (int x : {10, 300}) diagramOf(*document)->noteCreate(e, x, 20);
        saveAndReopen(*document, file);
    }
    // Each change alters what the diagram stores without touching its records: binding alone,
    // scrolling to (120, -40), zooming to 2, and selecting every note.
    const std::vector<std::pair<const char*, std::function<void(vakView&, uiEvent&)>>> changes{
        {"bound", [](vakView&, uiEvent&) {}},
        {"scrolled", [](vakView& page, uiEvent& e) { page.scrollTo(e, 120, -40, false); }},
        {"zoomed", [](vakView& page, uiEvent& e) { page.zoomDirectSet(e, 2); }},
        {"note selected", [](vakView& page, uiEvent& e) { page.selectAll(e); }},
    };
    const auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        for (const auto& [how, change] : changes) {
            SCOPED_TRACE(how);
            auto document = openProject(file);
            ASSERT_TRUE(document);
            // This first snapshot is the one the next copy reuses bytes from. After the change,
            // the copy must equal a full fresh write from fileWriteBin(), so an untouched change
            // that was left out would show as a difference.
            document->contentSnapshot();
            auto page = diagramOf(*document);
            auto e = document->canvasEvent();
            change(*page, e);
            const auto copy = document->contentSnapshot();
            ASSERT_TRUE(copy);
            EXPECT_TRUE(*copy == document->theDepot()->fileWriteBin());
        }
    };
    // The comparison shows the difference instead of stopping the program.
    ddDepot::setVerifyIncrementalWrites(false);
    check("as saved");
    // Appends an identity the file does not hold to both the CONTENT and SELECTION lists of the
    // diagram, then touches its records so the edit is written.
    editStore(file, [&](ddDepot& depot) {
        for (const char* list : {"CONTENT", "SELECTION"})
            recordsOf(depot, tree.diagram).at(list).as<ddArray>()->append(999'999);
        recordsOf(depot, tree.diagram).touch();
    });
    check("naming an identity the file lacks");
    // Restored so that later tests run with incremental writes checked again.
    ddDepot::setVerifyIncrementalWrites(true);
}

TEST_F(ProjectFilesTest, TheSavedFixtureOpens) {
    // A project file kept with the sources must open to the standard tree, and walking all of it
    // must not mark the document changed.
    auto document =
        openProject(std::filesystem::path(QIB_SOURCE_DIR) / "tests/fixtures/project.stu");
    ASSERT_TRUE(document);
    EXPECT_EQ(outline(*document->AllGroupView()),
              "Index 001[Index 002[Index 003[Diagram 001],Diagram 002],Card 001]");
    walkEverything(*document);
    EXPECT_FALSE(document->changed());
}

}  // namespace
}  // namespace qib::test
