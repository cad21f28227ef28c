// Project documents: sections, numbering and titles, paths, the index tree and its
// navigation, moving and pasting entries, sorting, and saving and reopening.
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "toolkit/bClipboard.h"
#include "toolkit/undos.h"

namespace qib::test {
namespace {

using ProjectTest = ProjectFixture;

TEST_F(ProjectTest, ANewDocumentHasItsThreeSectionsAndItsDefaults) {
    bDate due(15, 6, 2027);
    struct Row {
        // The first row uses the default Creation, the second a named one with a due date; name,
        // type and linked are what the new document must report.
        dvlcDocument::Creation creation;
        std::string name, type;
        bool linked;
    } rows[] = {
        {{}, "School assignment", "Project", false},
        {{"Volcanoes", "Essay", due}, "Volcanoes", "Essay", true},
    };
    bDate today;
    today.setAsToday();
    for (const auto& row : rows) {
        auto document = newProject(row.creation);
        ASSERT_TRUE(document);
        EXPECT_EQ(document->schoolworkName(), row.name);
        EXPECT_EQ(document->schoolworkType(), row.type);
        // With no due date in the creation, the due date is today.
        EXPECT_EQ(document->schoolworkDueDate(),
                  (row.creation.dueDate ? *row.creation.dueDate : today).longDate(true));
        EXPECT_EQ(document->isLinkedToAgenda, row.linked);
        // Only a linked document stores DVLC_WORKinAGENDA.
        EXPECT_EQ(document->rootStuff().at("DVLC_WORKinAGENDA").isNone(), !row.linked);
        // views holds four entries, with the three sections at positions 1 to 3; a new document
        // shows the project section.
        ASSERT_EQ(document->views.size(), 4u);
        EXPECT_EQ(document->views[1], document->projectView());
        EXPECT_EQ(document->views[2], document->AllGroupView());
        EXPECT_EQ(document->views[3], document->gameGroupView());
        EXPECT_EQ(document->view(), document->projectView());
        EXPECT_EQ(document->AllGroupView()->nameOfView(), "All Indexes");
        EXPECT_FALSE(document->changed());
    }
}

TEST_F(ProjectTest, KnowledgeBaseModeIsKeptAndEverySaveTellsTheListenerOnce) {
    std::vector<dvlcDocument*> told;
    // The listener is called once for each save with the document saved, so both the first save
    // and the reopened document's save count.
    dvlcDocument::setSaveListener([&told](dvlcDocument& saved) { told.push_back(&saved); });
    auto document = newProject();
    document->setAsKnowledgeBase(true);
    auto reopened = saveAndReopen(*document, dir / "kb.stu");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], document.get());
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->isKnowledgeBase);
    reopened->setAsKnowledgeBase(false);
    // Turning the mode off removes the DVLC_KNOWBASE record rather than storing false.
    EXPECT_TRUE(reopened->rootStuff().at("DVLC_KNOWBASE").isNone());
    ASSERT_TRUE(reopened->save());
    EXPECT_EQ(told.size(), 2u);
    EXPECT_FALSE(openProject(dir / "kb.stu")->isKnowledgeBase);
    dvlcDocument::setSaveListener({});
}

TEST_F(ProjectTest, PagesAreNumberedPerKindAndTitledInTheLanguageOfTheRun) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    std::vector<dvlcViewObjectPtr> diagrams;
    for (int i = 0; i < 3; ++i) diagrams.push_back(add(*document, top, globDVLC::kDiagram));
    auto card = add(*document, top, globDVLC::kCard);
    EXPECT_EQ(diagrams[0]->cocoonedView()->myInsideTitle(), "001");
    EXPECT_EQ(diagrams[0]->cocoonedView()->myBetterTitle(), "Diagram 001");
    EXPECT_EQ(card->cocoonedView()->myBetterTitle(), "Card 001");
    // Numbers are never reused within a kind, even after a delete.
    auto e = document->canvasEvent();
    // With diagram 003 removed, the counter still moves on, so the next diagram is 004.
    top.actionRemove(e, diagrams[2]);
    EXPECT_EQ(add(*document, top, globDVLC::kDiagram)->cocoonedView()->myInsideTitle(), "004");

    struct Row {
        std::string stored, better;
    } rows[] = {{"12", "Diagram 12"}, {"Nile", "Nile"}, {"  \x08Nile ", "Nile"}, {"", ""}};
    auto& page = *diagrams[0]->cocoonedView();
    for (const auto& row : rows) {
        page.setTitle(row.stored);
        EXPECT_EQ(page.myBetterTitle(), row.better) << row.stored;
    }
    // A page always answers to its identity written as text.
    EXPECT_TRUE(page.alsoKnownAs(std::to_string(page.pID()->no)));
    page.setTitle("Le Nil");
    // Matching ignores case and, as "lenil" shows, spaces; a different word such as "Nile" does
    // not match.
    EXPECT_TRUE(page.alsoKnownAs("lenil"));
    EXPECT_TRUE(page.alsoKnownAs("le nil"));
    EXPECT_FALSE(page.alsoKnownAs("Nile"));

    // TearDown sets the language back to English after this part.
    generalUtils::theApplicationLanguage = generalUtils::kFrench;
    auto french = newProject();
    auto entry = add(*french, *french->AllGroupView(), globDVLC::kDiagram);
    EXPECT_EQ(entry->cocoonedView()->myBetterTitle(), "Diagramme 001");
}

TEST_F(ProjectTest, PathsAreResolvedBySectionOrRefusedWithTheMessage) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto sub = indexOf(add(*document, top, globDVLC::kIndex));
    sub->setTitle("Rivers");
    auto nile = add(*document, *sub, globDVLC::kDiagram)->cocoonedView();
    nile->setTitle("Nile");
    auto e = document->canvasEvent();
    // The top index is known by its number title; a negative number is an identity.
    const std::string topName = "001";
    struct Row {
        std::vector<std::string> path;
        // shown is the view the path must open; null means the path must be refused.
        vakViewPtr shown;
    } rows[] = {
        {{topName, "Rivers", "Nile"}, nile},
        {{std::to_string(nile->pID()->no)}, nile},
        {{std::to_string(sub->pID()->no) + "#2", "ignored"}, sub},
        {{"Work Management"}, document->projectView()},
        {{topName, "rivers"}, sub},
        {{topName, "Nile"}, nullptr},
        {{"Nowhere"}, nullptr},
    };
    for (const auto& row : rows) {
        alerts.clear();
        // Every row starts from the project section, so a successful path visibly changes the
        // view.
        document->viewActivate(e, document->projectView()->pID()->no, markers::kNone, nullptr,
                               nullptr);
        const auto before = beeps;
        EXPECT_EQ(document->viewActivate(e, row.path), row.shown != nullptr) << row.path.back();
        if (row.shown) {
            EXPECT_EQ(document->view(), row.shown);
            continue;
        }
        // A refusal beeps exactly once and shows exactly one note that begins with the message.
        EXPECT_EQ(beeps, before + 1);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].rfind("Impossible to find this page: ", 0), 0u);
    }
}

TEST_F(ProjectTest, NextAndPreviousWrapAndUpClimbsOneIndex) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto first = indexOf(add(*document, top, globDVLC::kIndex));
    auto second = indexOf(add(*document, *first, globDVLC::kIndex));
    std::vector<dvlcViewPtr> pages;
    for (auto kind : {globDVLC::kDiagram, globDVLC::kCard, globDVLC::kQuestion})
        pages.push_back(add(*document, *second, kind)->cocoonedView());
    auto e = document->canvasEvent();
    document->viewActivate(e, pages[2]->pID()->no, markers::kNone, nullptr, nullptr);
    EXPECT_EQ(document->getCurrentlyDeep(), second);
    struct Step {
        std::int32_t step;
        std::size_t shown;
    } steps[] = {{1, 0}, {1, 1}, {-1, 0}, {-1, 2}, {-1, 1}};
    for (const auto& s : steps) {
        document->showNeighbour(e, s.step);
        EXPECT_EQ(document->view(), pages[s.shown]) << s.step;
    }
    // From a page in second, climbing one step shows first, and climbing again shows the top
    // index.
    document->selectOneLessDeep(e);
    EXPECT_EQ(document->view(), first);
    document->selectOneLessDeep(e);
    EXPECT_EQ(document->view(), document->AllGroupView());
    // The content section returns to the page last shown in the deepest index.
    document->viewActivate(e, pages[1]->pID()->no, markers::kNone, nullptr, nullptr);
    // Leaving for the project section and returning shows the page last shown in the deepest
    // index, pages[1].
    document->showSection(e, 1);
    document->showSection(e, 2);
    EXPECT_EQ(document->view(), pages[1]);
}

TEST_F(ProjectTest, MovingPagesIsOneUndoStepAndRefusesWrongTargets) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto target = indexOf(add(*document, top, globDVLC::kIndex));
    auto inner = indexOf(add(*document, *target, globDVLC::kIndex));
    std::vector<dvlcViewObjectPtr> moved;
    for (int i = 0; i < 3; ++i) moved.push_back(add(*document, top, globDVLC::kDiagram));
    const auto before = outline(top);
    auto e = document->canvasEvent();
    // All three diagrams move in one action: top keeps only target's entry, and target holds inner
    // plus three, which makes four. One undo then restores the whole outline.
    ASSERT_TRUE(top.actionTransfert(e, moved, target));
    EXPECT_EQ(top.entries().size(), 1u);
    EXPECT_EQ(target->entries().size(), 4u);
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(outline(top), before);

    // An index into itself or its own sub-index, or a kind the target does not take.
    const auto beepsBefore = beeps;
    auto targetEntry = top.entries()[0];
    // Moving target into its own sub-index is refused, and so is a diagram once inner takes only
    // cards. Each refusal beeps, two in all, and the tree stays as it was.
    EXPECT_FALSE(top.actionTransfert(e, {targetEntry}, inner));
    inner->viewAcceptable = {std::string(globDVLC::kCard)};
    EXPECT_FALSE(top.actionTransfert(e, {moved[0]}, inner));
    EXPECT_EQ(beeps, beepsBefore + 2);
    EXPECT_EQ(outline(top), before);
}

// A copy reuses the previous copy's bytes for every object nobody touched: renaming,
// ticking, moving, sorting, removing and adding pages reach the next copy.
TEST_F(ProjectTest, EveryCopyHoldsTheIndexTreeAsItWasJustChanged) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto sub = indexOf(add(*document, top, globDVLC::kIndex));
    std::vector<dvlcViewObjectPtr> pages;
    for (int i = 0; i < 3; ++i) pages.push_back(add(*document, top, globDVLC::kDiagram));
    auto e = document->canvasEvent();
    const std::vector<std::pair<const char*, std::function<void()>>> edits{
        {"rename", [&] { pages[0]->cocoonedView()->setTitle("Nile"); }},
        {"rename the index", [&] { sub->setTitle("Rivers"); }},
        {"tick", [&] { pages[1]->cocoonedView()->toggleCheck(); }},
        {"move",
         [&] {
             top.actionTransfert(e, {pages[0], pages[2]}, sub);
         }},
        {"undo the move", [&] { undos::doUndo(e); }},
        {"sort", [&] { top.actionColumn(e, dvlcGroupView::kCheckColumn); }},
        {"remove", [&] { top.actionRemove(e, pages[1]); }},
        {"add", [&] { add(*document, *sub, globDVLC::kCard); }},
    };
    for (const auto& [what, edit] : edits) {
        SCOPED_TRACE(what);
        // The snapshot before each edit is the one the next copy reuses. The reopened copy must
        // show the edit, and each edit changes the outline so the comparison tests something.
        ASSERT_TRUE(document->contentSnapshot());
        const auto before = outline(top);
        edit();
        EXPECT_NE(outline(top), before);
        auto reopened = openedCopy<dvlcDocument>(*document);
        ASSERT_TRUE(reopened);
        EXPECT_EQ(outline(*reopened->AllGroupView()), outline(top));
    }
}

TEST_F(ProjectTest, IndexesNestNoDeeperThanTheDeepestLevel) {
    auto document = newProject();
    auto top = document->AllGroupView();
    std::vector<dvlcGroupViewPtr> chain{top};
    // Builds a chain of kMaxLevel indexes below the top, so the last one sits at the deepest
    // level.
    for (int i = 0; i < dvlcGroupView::kMaxLevel; ++i)
        chain.push_back(indexOf(add(*document, *chain.back(), globDVLC::kIndex)));
    const auto& deepest = *chain.back();
    EXPECT_EQ(deepest.level, dvlcGroupView::kMaxLevel);
    // The deepest index refuses a sub-index (add returns null) but still takes a diagram.
    EXPECT_FALSE(add(*document, *chain.back(), globDVLC::kIndex));
    EXPECT_TRUE(add(*document, *chain.back(), globDVLC::kDiagram));

    // Moved one level above the deepest, an index fits; one holding a sub-index does not.
    auto e = document->canvasEvent();
    auto pair = add(*document, *top, globDVLC::kIndex);
    add(*document, *indexOf(pair), globDVLC::kIndex);
    auto single = add(*document, *top, globDVLC::kIndex);
    const auto& aboveDeepest = chain[chain.size() - 2];
    // Moved to level kMaxLevel - 1, single ends at kMaxLevel, but pair's own sub-index would go
    // beyond it, so pair is refused. Undo puts single back at level 1.
    EXPECT_FALSE(top->actionTransfert(e, {pair}, aboveDeepest));
    ASSERT_TRUE(top->actionTransfert(e, {single}, aboveDeepest));
    EXPECT_EQ(indexOf(single)->level, dvlcGroupView::kMaxLevel);
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(indexOf(single)->level, 1);
}

TEST_F(ProjectTest, AnIndexPastedIntoASubIndexGoesToTheTop) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto copied = add(*document, top, globDVLC::kIndex);
    auto sub = indexOf(add(*document, top, globDVLC::kIndex));
    auto e = document->canvasEvent();
    document->viewActivate(e, top.pID()->no, markers::kNone, nullptr, nullptr);
    top.selectAddAlone(e, copied);
    auto& clipboard = *bClipboard::application();
    ASSERT_TRUE(top.clipCopy(e, clipboard));
    document->viewActivate(e, sub->pID()->no, markers::kNone, nullptr, nullptr);
    // Pasting an index while a sub-index is shown puts it at the end of the top index: sub stays
    // empty, and the top index becomes the view.
    ASSERT_TRUE(sub->clipPaste(e, clipboard));
    EXPECT_TRUE(sub->entries().empty());
    ASSERT_EQ(top.entries().size(), 3u);
    EXPECT_EQ(document->view(), document->AllGroupView());
    auto pasted = top.entries()[2];
    // The pasted index has a new identity but keeps the copied index's number title.
    EXPECT_NE(pasted->insideID(), copied->insideID());
    EXPECT_EQ(pasted->cocoonedView()->myInsideTitle(), copied->cocoonedView()->myInsideTitle());
    clipboard.clean();
}

TEST_F(ProjectTest, TheDateColumnSortsByTheRealDateAndFlipsOnASecondClick) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    // Stored dates: as text "2009/10/1" sorts before "2009/3/4"; unreadable ones first.
    const char* dates[] = {"2009/10/1", "2009/3/4", "garbage", "2009/3/4"};
    std::vector<dvlcViewObjectPtr> entries;
    for (const auto* date : dates) {
        auto entry = add(*document, top, globDVLC::kDiagram);
        entry->pSTUFF().setAt("creationDATE", Value(std::make_shared<pPlainString>(date)));
        entries.push_back(entry);
    }
    auto reopened = saveAndReopen(*document, dir / "dates.stu");
    auto& index = *reopened->AllGroupView();
    auto e = reopened->canvasEvent();
    auto titles = [&index] {
        std::vector<std::string> order;
        for (const auto& entry : index.entries()) order.push_back(entry->cocoonedView()->myTitle());
        return order;
    };
    index.actionColumn(e, dvlcGroupView::kDateColumn);
    // Sorted by real date: the unreadable 003 comes first, then the two 2009/3/4 entries in the
    // order they were added (002, 004), then 2009/10/1 as 001.
    const std::vector<std::string> ascending{"003", "002", "004", "001"};
    EXPECT_EQ(titles(), ascending);
    // The sorted dates are kept as text, so the unreadable one is first. Four entries fill the
    // first four slots and the fifth slot stays expired.
    EXPECT_EQ(index.tenLastViewDate[0], "garbage");
    EXPECT_EQ(index.tenLastViewObj[3].lock(), index.entries()[3]);
    EXPECT_TRUE(index.tenLastViewObj[4].expired());
    const auto firstRow = index.entries()[0]->loc.y;
    // The second click only reverses the drawing direction (-1): the entry order is the same, but
    // the first entry is now drawn lowest and the last entry takes the former first row.
    index.actionColumn(e, dvlcGroupView::kDateColumn);
    EXPECT_EQ(index.indexColumnSortedWay, -1);
    EXPECT_EQ(titles(), ascending);
    EXPECT_GT(index.entries()[0]->loc.y, index.entries()[3]->loc.y);
    EXPECT_EQ(index.entries()[3]->loc.y, firstRow);
}

}  // namespace
}  // namespace qib::test

namespace qib::test {
namespace {

// The index as the pupil uses it in a window: its new-page buttons, check boxes, lines
// and the function keys.
TEST_F(ProjectTest, TheIndexTakesClicksAndTheFunctionKeysWalkTheDocument) {
    auto document = newProject();
    // The document's window is a headless window; host drives its frames, keys and mouse.
    auto& host = static_cast<vakHeadlessWindow*>(document->theWindow().get())->host;
    auto& top = *document->AllGroupView();
    auto press = [&host](int n) { host.key(keys::functionKey(n)); };
    // Converts world coordinates to window pixels through the top index's drawing context (x =
    // world.x * z + sx). A frame is run first so the context holds the zoom and offsets that were
    // drawn.
    auto clickAt = [&](bPoint world, int clicks = 1) {
        host.frame();
        const auto& c = *top.ctx;
        const int x = int(world.x * c.z + c.sx), y = int(world.y * c.z + c.sy);
        host.frame();
        host.mouseMove(x, y);
        for (int i = 0; i < clicks; ++i) host.click(x, y);
    };
    // F2 shows the top index.
    press(2);
    ASSERT_EQ(document->view().get(), &top);
    host.frame();
    // The first quick button adds an index.
    clickAt({top.sheetLeft + 12, dvlcGroupView::kButtonsTop + 8});
    ASSERT_EQ(top.entries().size(), 1u);
    auto entry = top.entries()[0];
    EXPECT_EQ(entry->myKind(), "anyv");
    EXPECT_TRUE(document->changed());
    const auto line = entry->loc;
    // A click in the check column ticks the entry; a double click further along its line opens its
    // page.
    clickAt({top.columnLeft(dvlcGroupView::kCheckColumn) + 12, line.y + 12});
    EXPECT_TRUE(entry->cocoonedView()->checked());
    clickAt({line.x + 100, line.y + 12}, 2);
    EXPECT_EQ(document->view(), entry->cocoonedView());
    // F4 shows the top index, F1 the project section and F3 the game index.
    press(4);
    EXPECT_EQ(document->view().get(), &top);
    press(1);
    EXPECT_EQ(document->view(), document->projectView());
    press(3);
    EXPECT_EQ(document->view(), document->gameGroupView());
}

}  // namespace
}  // namespace qib::test
