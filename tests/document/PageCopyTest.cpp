// Copying pages and indexes of a project document: a pasted copy holds copies of the
// source's objects and context, stands on its own, is one undo step, survives a save,
// and crosses documents.
#include <gtest/gtest.h>

#include <set>

#include "ProjectFixture.h"
#include "toolkit/bClipboard.h"
#include "toolkit/undos.h"

namespace qib::test {
namespace {

// The application clipboard outlives a test, so TearDown empties it; one test's copy can then
// never be pasted in the next.
class PageCopyTest : public ProjectFixture {
  protected:
    void TearDown() override {
        bClipboard::application()->clean();
        ProjectFixture::TearDown();
    }

    // A diagram in the index with two notes, the second folded and held in place, and
    // the page scrolled and zoomed.
    static dvlcViewObjectPtr pageWithNotes(dvlcDocument& document, dvlcGroupView& index,
                                           const std::string& word) {
        // The new diagram is added to the given index, and its content is bound before any note is
        // made on it.
        auto entry = add(document, index, globDVLC::kDiagram);
        auto e = document.canvasEvent();
        auto& page = *entry->cocoonedView();
        page.bindContent();
        // Note texts are the word plus source or mouth, so tests can search for text such as
        // Rivers mouth@.
        auto source = std::static_pointer_cast<vakNote>(page.noteCreate(e, 30, 40));
        source->setText(&e, word + " source");
        auto mouth = std::static_pointer_cast<vakNote>(page.noteCreate(e, 300, 90));
        mouth->setText(&e, word + " mouth");
        // toggle folds the note; contentOf then reports it as folded because maximized is false.
        mouth->toggle(e);
        mouth->setDont(vakObject::Restriction::drag, true);
        // A scroll and zoom that aren't the defaults make the context part of what a copy must
        // match.
        page.ctx->sx = -25;
        page.ctx->z = 4.0 / 3;
        return entry;
    }
    // What a page holds: its context, then each note's text, place, fold and restriction.
    static std::string contentOf(vakView& page) {
        // Binding first lets an unshown or reopened page be read. The context text comes before
        // the bar, then one note per entry as text@x,y, plus folded and held where they apply, in
        // content order.
        page.bindContent();
        auto text = page.ctx->toStr() + " |";
        for (const auto& note : notesOf(page))
            text += " " + note->text() + "@" + std::to_string(note->loc.x) + "," +
                    std::to_string(note->loc.y) + (note->maximized ? "" : " folded") +
                    (note->dont(vakObject::Restriction::drag) ? " held" : "") + ";";
        return text;
    }
    // The tree below an index with the content of every page.
    static std::string treeOf(dvlcGroupView& index) {
        // A sub-index nests its own bracketed tree, a page adds its title and content in braces,
        // and each entry ends with a comma, as in Index 002[Index 003[Index 002[],],].
        std::string text = index.myBetterTitle() + "[";
        for (const auto& entry : index.entries()) {
            if (auto sub = indexOf(entry))
                text += treeOf(*sub);
            else
                text += entry->cocoonedView()->myBetterTitle() + " {" +
                        contentOf(*entry->cocoonedView()) + "}";
            text += ",";
        }
        return text + "]";
    }
    // Gathers each entry's inside ID and each note's id number, recursing into sub-indexes; the
    // set keeps a repeated ID only once.
    static void identitiesIn(dvlcGroupView& index, std::set<std::int32_t>& found) {
        for (const auto& entry : index.entries()) {
            found.insert(entry->insideID());
            for (const auto& note : notesOf(*entry->cocoonedView())) found.insert(note->pID()->no);
            if (auto sub = indexOf(entry)) identitiesIn(*sub, found);
        }
    }
    // The index is shown first and its selection cleared, so only the listed entries are copied.
    // Returns whatever clipCopy reports.
    static bool copy(dvlcDocument& document, dvlcGroupView& index,
                     const std::vector<dvlcViewObjectPtr>& entries) {
        auto e = document.canvasEvent();
        document.viewActivate(e, index.pID()->no, markers::kNone, nullptr, nullptr);
        index.selectClear(e);
        for (const auto& entry : entries) index.selectAdd(e, entry);
        return index.clipCopy(e, *bClipboard::application());
    }
    // The target index is shown before pasting; false means the paste was refused.
    static bool paste(dvlcDocument& document, dvlcGroupView& index) {
        auto e = document.canvasEvent();
        document.viewActivate(e, index.pID()->no, markers::kNone, nullptr, nullptr);
        return index.clipPaste(e, *bClipboard::application());
    }
};

TEST_F(PageCopyTest, APastedPageHoldsItsOwnCopyOfTheNotesThroughUndoRedoAndASave) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto source = pageWithNotes(*document, top, "Rivers");
    auto sub = indexOf(add(*document, top, globDVLC::kIndex));
    const auto original = contentOf(*source->cocoonedView());
    ASSERT_NE(original.find("Rivers mouth@"), std::string::npos) << original;

    ASSERT_TRUE(copy(*document, top, {source}));
    ASSERT_TRUE(paste(*document, *sub));
    ASSERT_EQ(sub->entries().size(), 1u);
    auto pasted = sub->entries()[0];
    // The copy gets a new inside ID but the same title and content.
    EXPECT_NE(pasted->insideID(), source->insideID());
    EXPECT_EQ(pasted->cocoonedView()->myInsideTitle(), source->cocoonedView()->myInsideTitle());
    EXPECT_EQ(contentOf(*pasted->cocoonedView()), original);

    auto e = document->canvasEvent();
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_TRUE(sub->entries().empty());
    ASSERT_TRUE(undos::doRedo(e));
    ASSERT_EQ(sub->entries().size(), 1u);
    EXPECT_EQ(contentOf(*sub->entries()[0]->cocoonedView()), original);

    // The copy stands on its own, and the clipboard keeps what was copied.
    notesOf(*pasted->cocoonedView())[0]->setText(&e, "Renamed river");
    EXPECT_EQ(contentOf(*source->cocoonedView()), original);
    // The second paste reads the clipboard again and must still give the original notes, not the
    // renamed one.
    ASSERT_TRUE(paste(*document, *sub));
    ASSERT_EQ(sub->entries().size(), 2u);
    EXPECT_EQ(contentOf(*sub->entries()[1]->cocoonedView()), original);

    const auto changed = contentOf(*pasted->cocoonedView());
    auto reopened = saveAndReopen(*document, dir / "copies.stu");
    ASSERT_TRUE(reopened);
    // getFirstAvailableGroup is expected to give the sub-index here, holding the edited copy and
    // then the second paste.
    auto reopenedSub = reopened->getFirstAvailableGroup();
    ASSERT_TRUE(reopenedSub);
    ASSERT_EQ(reopenedSub->entries().size(), 2u);
    EXPECT_EQ(contentOf(*reopenedSub->entries()[0]->cocoonedView()), changed);
    EXPECT_EQ(contentOf(*reopenedSub->entries()[1]->cocoonedView()), original);
    EXPECT_EQ(contentOf(*reopened->AllGroupView()->entries()[0]->cocoonedView()), original);
}

TEST_F(PageCopyTest, APastedIndexHoldsCopiesOfItsPagesAndSubIndexesAsOneStep) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto chapter = add(*document, top, globDVLC::kIndex);
    pageWithNotes(*document, *indexOf(chapter), "Nile");
    pageWithNotes(*document, *indexOf(chapter), "Rhine");
    auto inner = indexOf(add(*document, *indexOf(chapter), globDVLC::kIndex));
    pageWithNotes(*document, *inner, "Volga");
    const auto original = treeOf(*indexOf(chapter));
    ASSERT_NE(original.find("Volga source"), std::string::npos) << original;

    ASSERT_TRUE(copy(*document, top, {chapter}));
    ASSERT_TRUE(paste(*document, top));
    ASSERT_EQ(top.entries().size(), 2u);
    // The pasted index follows chapter in top.
    auto pasted = indexOf(top.entries()[1]);
    EXPECT_EQ(treeOf(*pasted), original);
    std::set<std::int32_t> sourceIDs, copyIDs;
    identitiesIn(*indexOf(chapter), sourceIDs);
    identitiesIn(*pasted, copyIDs);
    EXPECT_EQ(copyIDs.size(), sourceIDs.size());
    // Equal counts and no shared ID mean that every page, sub-index and note got a new identity.
    for (auto id : copyIDs) EXPECT_FALSE(sourceIDs.count(id)) << id;
    // entries()[2] is the copied inner index, after the Nile and Rhine pages, and it keeps level
    // 2.
    EXPECT_EQ(indexOf(pasted->entries()[2])->level, 2);

    auto e = document->canvasEvent();
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(top.entries().size(), 1u);
    ASSERT_TRUE(undos::doRedo(e));
    ASSERT_EQ(top.entries().size(), 2u);
    EXPECT_EQ(treeOf(*indexOf(top.entries()[1])), original);

    auto reopened = saveAndReopen(*document, dir / "tree.stu");
    ASSERT_TRUE(reopened);
    const auto entries = reopened->AllGroupView()->entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(treeOf(*indexOf(entries[0])), original);
    EXPECT_EQ(treeOf(*indexOf(entries[1])), original);
}

TEST_F(PageCopyTest, AnIndexThatListsItsAncestorIsCopiedOnce) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto chapter = add(*document, top, globDVLC::kIndex);
    auto inner = indexOf(add(*document, *indexOf(chapter), globDVLC::kIndex));
    // A damaged document whose inner index lists the chapter again.
    auto loop = std::make_shared<dvlcViewObject>(globDVLC::kIndex, globDVLC::kIndex);
    // Sharing chapter's ID makes the entry resolve to chapter's own view, as the assertion checks.
    loop->myView = inner;
    loop->pID(chapter->pID());
    ASSERT_EQ(loop->cocoonedView(), chapter->cocoonedView());
    auto e = document->canvasEvent();
    inner->contentObjectInsert(e, loop, -1);

    ASSERT_TRUE(copy(*document, top, {chapter}));
    ASSERT_TRUE(paste(*document, top));
    ASSERT_EQ(top.entries().size(), 2u);
    // Chapter's second appearance is copied as an empty index, so the repeat is not walked again.
    EXPECT_EQ(treeOf(*indexOf(top.entries()[1])), "Index 002[Index 003[Index 002[],],]");
    // The loop is taken out so the document is not left holding a cycle.
    inner->contentObjectRemove(e, loop);
}

TEST_F(PageCopyTest, AnUnshownPageCopiedIntoAnotherDocumentCarriesItsNotes) {
    std::string original;
    {
        auto document = newProject();
        original = contentOf(
            *pageWithNotes(*document, *document->AllGroupView(), "Loire")->cocoonedView());
        auto e = document->canvasEvent();
        // Another section is shown before saving, so the page is not shown after reopening and its
        // content stays unbound.
        document->showSection(e, 1);
        saveTo = dir / "source.stu";
        ASSERT_TRUE(document->save());
    }
    auto source = openProject(dir / "source.stu");
    ASSERT_TRUE(source);
    auto entry = source->AllGroupView()->entries()[0];
    ASSERT_FALSE(entry->cocoonedView()->contentBound());
    ASSERT_TRUE(copy(*source, *source->AllGroupView(), {entry}));
    // Copying from the unbound page leaves the source document unchanged.
    EXPECT_FALSE(source->changed());

    auto target = newProject();
    ASSERT_TRUE(paste(*target, *target->AllGroupView()));
    auto pasted = target->AllGroupView()->entries()[0];
    EXPECT_EQ(contentOf(*pasted->cocoonedView()), original);
    for (const auto& note : notesOf(*pasted->cocoonedView()))
        EXPECT_TRUE(note->pID()->belongsTo(target->theDepot().get()));
    auto e = target->canvasEvent();
    notesOf(*pasted->cocoonedView())[0]->setText(&e, "Seine");
    // Renaming a pasted note leaves the source page as it was.
    EXPECT_EQ(contentOf(*entry->cocoonedView()), original);
}

TEST_F(PageCopyTest, AModelPageIsClonedWithItsNotesAndANewNumber) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto model = pageWithNotes(*document, top, "Danube");
    auto e = document->canvasEvent();
    // With true, the clone is shown, gets the next number and is recorded as one undoable add.
    auto clone = top.actionViewClone(e, model, true);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->cocoonedView()->myBetterTitle(), "Diagram 002");
    EXPECT_EQ(document->view(), clone->cocoonedView());
    EXPECT_EQ(undos::doUndoGetText(e), "Add a(n) Diagram");
    // Shown the first time, both pages are centred alike.
    document->viewActivate(e, model->insideID(), markers::kNone, nullptr, nullptr);
    // Showing the model once too lets both contexts be compared after each page has been shown for
    // the first time.
    EXPECT_EQ(contentOf(*clone->cocoonedView()), contentOf(*model->cocoonedView()));
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(top.entries().size(), 1u);
}

TEST_F(PageCopyTest, APasteIntoAnIndexThatRefusesTheKindStaysRefused) {
    auto document = newProject();
    auto& top = *document->AllGroupView();
    auto source = pageWithNotes(*document, top, "Rhone");
    auto cards = indexOf(add(*document, top, globDVLC::kIndex));
    // cards takes only card pages, so a diagram is refused.
    cards->viewAcceptable = {std::string(globDVLC::kCard)};
    ASSERT_TRUE(copy(*document, top, {source}));
    auto e = document->canvasEvent();
    const auto undoText = undos::doUndoGetText(e);
    const auto beepsBefore = beeps;
    EXPECT_FALSE(paste(*document, *cards));
    EXPECT_FALSE(cards->actionViewClone(e, source, false));
    // Each refusal beeps once and records no undo step.
    EXPECT_EQ(beeps, beepsBefore + 2);
    EXPECT_TRUE(cards->entries().empty());
    EXPECT_EQ(undos::doUndoGetText(e), undoText);
}

}  // namespace
}  // namespace qib::test
