// What page kinds build on: pages nested outside the document's list of pages, layered
// pages, objects that refer to each other and are copied together, documents read
// without a window.
#include "PageFixture.h"
#include "base/Markers.h"
#include "document/vakTools.h"
#include "toolkit/bClipboard.h"
#include "toolkit/theTools.h"

namespace qib::test {
namespace {

// An object that refers to another one, as a connector refers to its boxes. A copy
// refers to nothing until its page re-attaches it.
class Linked : public vakObject {
  public:
    // The same class code goes to vakObject here and to registerClass in SetUp, where a factory
    // that makes a Linked is mapped to it.
    static constexpr std::string_view kClass = "LNKT";
    Linked() : vakObject(kClass) {}
    // A weak pointer, so a referrer never keeps its target alive; lock() gives null once the
    // target is gone or was never set.
    std::weak_ptr<vakObject> target;
    // Fixed 10 by 10 bounds at loc, so each Linked has a size without any drawing.
    std::optional<bRect> getBounds() override { return bRect(loc.x, loc.y, 10, 10); }
};

class LinkPage : public vakView {
  public:
    // Walks every source and copy pair the page is cloning and points each copy of a Linked at
    // whatever contentCloneReplace gives for the source's target. The last step of the first test
    // expects the copy's reference to be empty when the target was not copied with it.
    void contentCloneUpdate(uiEvent&) override {
        for (const auto& [source, copy] : contentClones()) {
            // The map can hold objects of any class, so the cast skips anything that is not a
            // Linked.
            const auto* linked = dynamic_cast<const Linked*>(source);
            // A source that is not a Linked, or whose target has expired, yields null and its copy
            // is left alone.
            const auto target = linked ? linked->target.lock() : nullptr;
            if (target)
                std::static_pointer_cast<Linked>(copy)->target = contentCloneReplace(target.get());
        }
    }
};

class LayeredPage : public vakView {
  public:
    // Set in the constructor, before the page is registered; the layered test reads this page's
    // content as a vakListLayered.
    LayeredPage() { isMultilayered = true; }
};

// The base page, a page of links, a layered page, and a page that no list of pages
// holds: it is found only through viewSelect, as the pages of an index are.
class KindsDocument : public mcmtDocument {
  public:
    // Created in linkStuffCustom but never passed to viewRegister, so only the viewSelect override
    // below can reach it.
    vakViewPtr nested;
    std::shared_ptr<LinkPage> links;
    std::shared_ptr<LayeredPage> layered;

    // Tries the registered pages first and falls back to the nested page only when the number
    // matches it.
    vakViewPtr viewSelect(std::int32_t id) override {
        if (auto page = mcmtDocument::viewSelect(id)) return page;
        if (!nested || nested->pID()->no != id) return nullptr;
        // Made current before it is returned: the nested-page undo test expects both view() and
        // the canvas's world to be this page after undo.
        viewMakeCurrent(nested, 0);
        return nested;
    }

  protected:
    // The base pages come first, then the links and layered pages are registered in that order;
    // the nested page is created the same way but left out of the registry.
    void linkStuffCustom() override {
        mcmtDocument::linkStuffCustom();
        auto self = std::static_pointer_cast<mcmtDocument>(shared_from_this());
        links = vakView::create<LinkPage>(self, getMeThisID("LINKS"));
        viewRegister(links, "lnkp");
        layered = vakView::create<LayeredPage>(self, getMeThisID("LAYERED"));
        viewRegister(layered, "lyrd");
        nested = vakView::create(self, getMeThisID("NESTED"));
    }
};

class PageKindsTest : public PageFixture {
  protected:
    void SetUp() override {
        PageFixture::SetUp();
        // Registered for every test so a Linked read back from the clipboard is rebuilt as a
        // Linked.
        vakObject::registerClass(Linked::kClass, [] { return std::make_shared<Linked>(); });
        // The click test forces theToolSelecting, which needs the tools initialised here; TearDown
        // clears them before the fixture's own teardown.
        vakToolUtils::initTheTools();
    }
    void TearDown() override {
        theTools::clear();
        vakToolUtils::theToolNULL.reset();
        PageFixture::TearDown();
    }
    // Takes a document number so that one test can hold two documents at once (1 and 2).
    static std::shared_ptr<KindsDocument> kindsDocument(std::int32_t number = 1) {
        return vakDocument::createNew<KindsDocument>(number);
    }
    // Activates the page by its number; being an ASSERT in a void helper, a failure returns from
    // this helper only, not from the test.
    static void show(KindsDocument& document, const vakViewPtr& page) {
        auto e = document.canvasEvent();
        ASSERT_TRUE(document.viewActivate(e, page->pID()->no, markers::kNone, nullptr, nullptr));
    }
    // Builds a Linked at (x, 0) with an optional target and inserts it through the page, so it
    // takes part in selection and copying like any other object.
    static std::shared_ptr<Linked> linked(vakView& page, uiEvent& e, double x,
                                          const vakObjectPtr& target = nullptr) {
        auto object = std::make_shared<Linked>();
        object->loc = bPoint(x, 0);
        object->target = target;
        page.actionInsert(e, object);
        return object;
    }
};

TEST_F(PageKindsTest, ObjectsCopiedTogetherReferToTheirCopies) {
    auto document = kindsDocument(1), other = kindsDocument(2);
    auto& page = *document->links;
    show(*document, document->links);
    auto e = document->canvasEvent();
    auto box = linked(page, e, 0);
    auto arrow = linked(page, e, 50, box);
    // Box first, arrow second: the checks below read getObj(0) as the box copy and getObj(1) as
    // the arrow copy.
    page.selectReplace(e, {box, arrow});

    // Duplicating replaces the selection with the copies.
    ASSERT_TRUE(page.clipDuplicate(e));
    ASSERT_EQ(page.selection.count(), 2u);
    const auto boxCopy = page.selection.getObj(0);
    const auto arrowCopy = std::static_pointer_cast<Linked>(page.selection.getObj(1));
    EXPECT_NE(boxCopy, box);
    // The copied arrow must point at the copied box, not at the original.
    EXPECT_EQ(arrowCopy->target.lock(), boxCopy);
    EXPECT_TRUE(page.contentClones().empty());  // the map lets go of its sources

    // Through the clipboard into another document: re-attached there as well.
    bClipboard clipboard;
    // Selects the originals again because the duplicate left the copies selected.
    page.selectReplace(e, {box, arrow});
    ASSERT_TRUE(page.clipCopy(e, clipboard));
    show(*other, other->links);
    auto eo = other->canvasEvent();
    // Pasting into a second document runs its own clone update, so the reference is rebuilt
    // against that document's copies.
    ASSERT_TRUE(other->links->clipPaste(eo, clipboard));
    ASSERT_EQ(other->links->selection.count(), 2u);
    const auto pasted = std::static_pointer_cast<Linked>(other->links->selection.getObj(1));
    EXPECT_EQ(pasted->target.lock(), other->links->selection.getObj(0));

    // Copied alone, a reference has nothing to follow.
    page.selectReplace(e, {arrow});
    // Only the arrow is copied; with its box left out, the copy's target must lock to nothing.
    ASSERT_TRUE(page.clipDuplicate(e));
    EXPECT_FALSE(std::static_pointer_cast<Linked>(page.selection.getObj(0))->target.lock());
}

TEST_F(PageKindsTest, LayeredPagesKeepTheirDrawingOrderThroughUndoSaveAndReopen) {
    saveTo = dir / "layers.stu";
    std::vector<std::int32_t> expected;
    {
        auto document = kindsDocument();
        auto& page = *document->layered;
        show(*document, document->layered);
        auto e = document->canvasEvent();
        std::vector<vakObjectPtr> notes;
        // Three notes in one layer; expected holds their identity numbers in creation order.
        for (double x : {0, 300, 600}) notes.push_back(page.noteCreate(e, x, 0));
        for (const auto& note : notes) expected.push_back(note->pID()->no);
        // Gives both orders at once: the page's flat content order and the drawing order of the
        // sprites in the notes' layer. Each check expects the two to match.
        const auto orders = [&] {
            std::vector<std::int32_t> flat, drawn;
            for (const auto& object : page.content->objects()) flat.push_back(object->pID()->no);
            auto& layers = static_cast<vakListLayered&>(*page.content);
            for (const auto& sprite : layers.layer(notes[0]->category).spList)
                drawn.push_back(std::static_pointer_cast<vakObject>(sprite)->pID()->no);
            return std::pair{flat, drawn};
        };

        // Clearing the middle note and undoing must put it back in its old place in both orders,
        // not at the end.
        page.selectReplace(e, {notes[1]});
        page.clipClear(e);
        ASSERT_TRUE(document->undoMemory()->undo(e));
        EXPECT_EQ(orders(), std::pair(expected, expected));

        page.selectReplace(e, {notes[0]});
        page.selectionToFront(e);
        // selectionToFront moves notes[0] to the end: ids [a, b, c] become [b, c, a].
        expected = {expected[1], expected[2], expected[0]};
        EXPECT_EQ(orders(), std::pair(expected, expected));
        // Saved inside the block, so the document is gone before the file is reopened below.
        ASSERT_TRUE(document->save());
    }
    auto reopened = vakDocument::open<KindsDocument>(*saveTo);
    ASSERT_TRUE(reopened);
    std::vector<std::int32_t> drawn;
    auto& layers = static_cast<vakListLayered&>(*reopened->layered->content);
    // Reads the drawing order of layer 5 of the reopened page and expects the order left by
    // selectionToFront.
    for (const auto& sprite : layers.layer(5).spList)
        drawn.push_back(std::static_pointer_cast<vakObject>(sprite)->pID()->no);
    EXPECT_EQ(drawn, expected);
}

TEST_F(PageKindsTest, AClickRightAfterAPageChangeNeverReachesThePageThatWasShown) {
    auto document = kindsDocument();
    auto& window = static_cast<vakHeadlessWindow&>(*document->theWindow());
    auto first = document->view();
    auto e = document->canvasEvent();
    // The note sits at a known place in the window only while the page is scrolled to its origin.
    first->scrollTo(e, 0, 0, false);
    auto note = first->noteCreate(e, 100, 100);
    first->selectClear(e);
    // With the selecting tool a click on the note would select it.
    first->toolForce(e, theTools::theToolSelecting);
    // One frame draws the first page, so the window has shown it before the switch.
    window.host.frame();

    // The page changes but no frame follows before the click.
    show(*document, document->layered);
    window.host.click(150, 200);  // where the note was, before any frame
    EXPECT_FALSE(note->selected());
    EXPECT_EQ(document->layered->selection.count(), 0u);
}

TEST_F(PageKindsTest, UndoReturnsToANestedPage) {
    auto document = kindsDocument();
    // Showing the nested page goes through a page number that only the viewSelect override
    // resolves.
    show(*document, document->nested);
    auto e = document->canvasEvent();
    document->nested->noteCreate(e, 0, 0);
    // Switches to a registered page, so undo has to bring the nested page back.
    show(*document, document->views[1]);

    ASSERT_TRUE(document->undoMemory()->undo(e));
    EXPECT_EQ(document->view(), document->nested);
    EXPECT_EQ(document->theCanvas()->theWorld(), document->nested);
    // Undo removes the note made on the nested page; redo below puts it back.
    EXPECT_EQ(document->nested->content->count(), 0u);
    ASSERT_TRUE(document->undoMemory()->redo(e));
    EXPECT_EQ(document->nested->content->count(), 1u);
}

TEST_F(PageKindsTest, WindowlessDocumentsKeepTheirPages) {
    saveTo = dir / "source.stu";
    {
        // Made without a window: theWindow() is null, yet the page still takes a note and the
        // document saves.
        auto document =
            vakDocument::createNewShowing<KindsDocument>(1, vakDocument::Showing::windowless);
        ASSERT_TRUE(document);
        EXPECT_FALSE(document->theWindow());
        auto e = document->canvasEvent();
        document->links->noteCreate(e, 10, 20);
        ASSERT_TRUE(document->save());
    }
    // Reopened windowless, the links page must still hold the one note at its saved place.
    auto source =
        vakDocument::openShowing<KindsDocument>(*saveTo, vakDocument::Showing::windowless);
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->theWindow());
    ASSERT_EQ(source->links->content->count(), 1u);
    EXPECT_EQ(source->links->content->getObj(0)->loc, bPoint(10, 20));
}

}  // namespace
}  // namespace qib::test
