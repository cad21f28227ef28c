// The window of a project document, through its canvas: the navigation buttons and
// their states, the section tabs, the index sheet's column headers and check boxes,
// the menu that moves pages, and titles typed in place.
#include <gtest/gtest.h>

#include "ProjectFixture.h"
#include "document/dvlcFolderNavigPanel.h"
#include "document/dvlcInterface.h"
#include "document/vakHeadlessWindow.h"
#include "document/vakTools.h"
#include "platform/Clock.h"
#include "toolkit/menuAnchor.h"
#include "toolkit/theTools.h"
#include "toolkit/undos.h"

namespace qib::test {
namespace {

// Each test gets a new project whose headless window is sized 1000 by 700 at scale 1.0, with `top`
// holding the document's top index view. The helpers below act through canvas coordinates, the way
// a pointer and a keyboard would.
class IndexUiTest : public ProjectFixture {
  protected:
    // The frame after the resize draws the canvas once at the new size, so the first position
    // lookup reads from a drawn frame.
    void SetUp() override {
        ProjectFixture::SetUp();
        document = newProject();
        window = static_cast<vakHeadlessWindow*>(document->theWindow().get());
        window->host.resize(1000, 700, 1.0);
        top = document->AllGroupView();
        window->host.frame();
    }

    // Dropping the clock that useTestClock installs keeps the next test from reading this
    // fixture's `now` through a lambda that holds `this`.
    void TearDown() override {
        setClockForTests({});
        ProjectFixture::TearDown();
    }

    // Looked up again on each call rather than kept, so a test that switches sections reads the
    // interface the canvas holds at that moment.
    dvlcInterface& frame() {
        return *std::dynamic_pointer_cast<dvlcInterface>(window->host.canvas->theInterface());
    }
    uiEvent event() { return document->canvasEvent(); }
    // Coordinates are canvas pixels, truncated to int. The pointer moves onto the spot before it
    // clicks, as a real pointer would, and the last frame draws the result before the test checks
    // it.
    void clickAt(bPoint at, Modifiers modifiers = {}) {
        window->host.frame();
        window->host.mouseMove(int(at.x), int(at.y));
        window->host.click(int(at.x), int(at.y), modifiers);
        window->host.frame();
    }
    // Draws a frame first because onCanvas adds the group's and the panel's scroll offsets as last
    // drawn; a stale frame would put the click off the button.
    void clickButton(const uiButton& button, const btnGroup& group, const btnPanel& panel) {
        window->host.frame();
        clickAt(onCanvas(button, group, panel));
    }
    // The navigation array is indexed by the enum value. Every place but kNewIndex is taken to sit
    // in the zone bar, while kNewIndex is looked up in the toolbox group of the toolbar panel.
    void clickNavigation(dvlcInterface::Navigation place) {
        auto& f = frame();
        const auto& button = *f.navigation[static_cast<std::size_t>(place)];
        const bool inZoneBar = place != dvlcInterface::kNewIndex;
        clickButton(button, inZoneBar ? *f.zonebarGroup : *f.toolboxGroup,
                    inZoneBar ? *f.zonebarPanel : *f.toolbarPanel);
    }
    // Tabs sit in the view-navigation group of the toolbar panel. In these tests tab 0 shows the
    // work plan, tab 1 the index and tab 2 the quiz.
    void clickTab(std::size_t which) {
        clickButton(*frame().tabs[which], *frame().grpViewNav, *frame().toolbarPanel);
    }
    // A world point of the page shown, on the canvas.
    bPoint worldOnCanvas(double x, double y) {
        // The point is scaled by zoom, then shifted by scroll: with z 2 and sx 10, world x 5 lands
        // on canvas x 20.
        const auto& ctx = *document->view()->ctx;
        return {x * ctx.z + ctx.sx, y * ctx.z + ctx.sy};
    }
    // The entry's own index does the activating, so a page inside a sub-index opens even while
    // another index is shown; the frame then draws the opened page.
    void open(const dvlcViewObjectPtr& entry) {
        auto e = event();
        entry->index()->tryToActivateViewBlindly(e, entry);
        window->host.frame();
    }
    // Activates the index by its id number, with no marker.
    void show(dvlcGroupView& index) {
        auto e = event();
        document->viewActivate(e, index.pID()->no, markers::kNone, nullptr, nullptr);
        window->host.frame();
    }
    // Entries are added in order, so made[i] is the i-th one added; an n of zero or less gives an
    // empty vector.
    std::vector<dvlcViewObjectPtr> addMany(dvlcGroupView& index, std::string_view kind, int n) {
        std::vector<dvlcViewObjectPtr> made;
        for (int i = 0; i < n; ++i) made.push_back(add(*document, index, kind));
        return made;
    }

    // Clicks a second apart are single clicks; without later() they make a series.
    void useTestClock() {
        // The lambda reads `now` on each call, so later() moves the clock without installing it
        // again.
        setClockForTests([this] { return now; });
    }
    // Has an effect only after useTestClock; otherwise the real clock runs.
    void later() { now += 1'000'000; }
    // Each character goes as both key code and text. The unsigned char cast keeps bytes above 127
    // from turning into negative codes.
    void type(const std::string& text) {
        for (const char c : text) window->host.key(static_cast<unsigned char>(c), {c});
    }
    // Needs a title editor that is already open. Without one, the assertion fails the test and
    // returns from this helper only, so nothing is typed. selectAll makes the typed text replace
    // the whole title.
    void typeOver(const std::string& text) {
        auto editor = std::dynamic_pointer_cast<dvlcTitleEditor>(window->host.canvas->theEditor);
        ASSERT_TRUE(editor);
        auto e = event();
        editor->selectAll(e);
        type(text);
    }
    // The point is four units in from the title's left edge and halfway down its height, in world
    // terms, then mapped onto the canvas.
    bPoint titleOf(const dvlcViewObject& entry) {
        const auto box = entry.titleBounds();
        return worldOnCanvas(box.x() + 4, box.y() + box.h() / 2);
    }
    // Null when no title editor is open, which the tests read as false.
    std::shared_ptr<dvlcTitleEditor> editing() {
        return std::dynamic_pointer_cast<dvlcTitleEditor>(window->host.canvas->theEditor);
    }

    // `window` is taken with get(), so the fixture does not own it. `now` starts at 1'000'000 and
    // matters only once useTestClock is on.
    dvlcDocumentPtr document;
    vakHeadlessWindow* window = nullptr;
    dvlcGroupViewPtr top;
    std::int64_t now = 1'000'000;
};

// Each row opens its start page first, so no row depends on another. Rows two and three cover the
// wrap: Next on the last page goes to the first, and Previous on the first goes to the last.
TEST_F(IndexUiTest, PreviousAndNextWrapAtTheEndsOfTheIndex) {
    auto pages = addMany(*top, globDVLC::kDiagram, 3);
    struct Row {
        std::size_t from;
        dvlcInterface::Navigation button;
        std::size_t to;
    } rows[] = {
        {0, dvlcInterface::kNext, 1},
        {2, dvlcInterface::kNext, 0},
        {0, dvlcInterface::kPrevious, 2},
        {1, dvlcInterface::kPrevious, 0},
    };
    for (const auto& row : rows) {
        open(pages[row.from]);
        clickNavigation(row.button);
        EXPECT_EQ(document->view(), pages[row.to]->cocoonedView())
            << "from " << row.from << " button " << row.button;
    }
}

// The chain is top, then first, then second, then page. The first Up from the page is expected to
// land on first, the index that holds second; the next Up lands on top.
TEST_F(IndexUiTest, UpClimbsOneIndexAtATimeToTheTop) {
    auto first = add(*document, *top, globDVLC::kIndex);
    auto second = add(*document, *indexOf(first), globDVLC::kIndex);
    auto page = add(*document, *indexOf(second), globDVLC::kDiagram);
    open(page);
    clickNavigation(dvlcInterface::kUp);
    EXPECT_EQ(document->view(), first->cocoonedView());
    clickNavigation(dvlcInterface::kUp);
    EXPECT_EQ(document->view(), top);
    // At the top the button is off: a click changes nothing.
    clickNavigation(dvlcInterface::kUp);
    EXPECT_EQ(document->view(), top);
}

// The flags are read in the order previous, next, new page, up, new index. On the top index only
// New index is active, and inside a sub-index all five are.
TEST_F(IndexUiTest, ButtonStatesFollowThePageShown) {
    auto sub = add(*document, *top, globDVLC::kIndex);
    auto page = add(*document, *indexOf(sub), globDVLC::kDiagram);
    using N = dvlcInterface;
    struct Row {
        const char* name;
        std::function<void()> show;
        bool previous, next, newPage, up, newIndex;  // true: inactive
    } rows[] = {
        {"work plan", [&] { clickTab(0); }, true, true, true, true, true},
        {"top index, nothing opened", [&] { clickTab(1); }, true, true, true, true, false},
        {"diagram in a sub-index", [&] { open(page); }, false, false, false, false, false},
        {"quiz", [&] { clickTab(2); }, true, true, true, true, true},
    };
    // frame() is fetched again after each row's action, so the states come from the interface then
    // in place.
    for (const auto& row : rows) {
        row.show();
        auto& f = frame();
        const auto off = [&](N::Navigation place) { return f.navigation[place]->inactif; };
        EXPECT_EQ(off(N::kPrevious), row.previous) << row.name;
        EXPECT_EQ(off(N::kNext), row.next) << row.name;
        EXPECT_EQ(off(N::kNewPage), row.newPage) << row.name;
        EXPECT_EQ(off(N::kUp), row.up) << row.name;
        EXPECT_EQ(off(N::kNewIndex), row.newIndex) << row.name;
    }
}

// Going to the work plan and back brings back pages[0], the page last opened, not the top index. A
// tab state of 1 marks the lit tab and 0 the others.
TEST_F(IndexUiTest, TheContentTabReturnsToTheLastDiagramOfASubIndexAndIsLit) {
    auto sub = add(*document, *top, globDVLC::kIndex);
    auto pages = addMany(*indexOf(sub), globDVLC::kDiagram, 2);
    open(pages[0]);
    clickTab(0);
    EXPECT_EQ(document->view(), document->projectView());
    EXPECT_EQ(frame().tabs[0]->state, 1);
    EXPECT_EQ(frame().tabs[1]->state, 0);
    clickTab(1);
    EXPECT_EQ(document->view(), pages[0]->cocoonedView());
    EXPECT_EQ(frame().tabs[0]->state, 0);
    EXPECT_EQ(frame().tabs[1]->state, 1);
}

// New index, pressed on the top index, adds one entry and shows its new index at once.
TEST_F(IndexUiTest, NewIndexAndNewPageButtonsAddAndOpen) {
    clickTab(1);
    clickNavigation(dvlcInterface::kNewIndex);
    ASSERT_EQ(top->entries().size(), 1u);
    auto sub = indexOf(top->entries()[0]);
    EXPECT_EQ(document->view(), sub);
    // New page opens the menu of the kinds the index takes; the choice is made and shown.
    clickNavigation(dvlcInterface::kNewPage);
    // The menu's action is called with the kind directly instead of clicking an item. The
    // sub-index is expected to offer six kinds.
    auto e = event();
    auto& menu = *std::dynamic_pointer_cast<menuBuiltOnOpen>(
        std::static_pointer_cast<btnToolMenu>(frame().navigation[dvlcInterface::kNewPage])->menu);
    ASSERT_EQ(menu.items.count(), 6u);
    menu.action(e, nullptr, Value(std::string(globDVLC::kCard)));
    ASSERT_EQ(sub->entries().size(), 1u);
    EXPECT_EQ(document->view(), sub->entries()[0]->cocoonedView());
    EXPECT_EQ(sub->entries()[0]->myKind(), globDVLC::kCard);
}

TEST_F(IndexUiTest, ClickingTheDateHeaderSortsThenReversesTheLines) {
    auto pages = addMany(*top, globDVLC::kDiagram, 3);
    // Titles run against creation order, so sorting by date moves the lines.
    const char* titles[] = {"Zebra", "Moose", "Ant"};
    for (std::size_t i = 0; i < 3; ++i) pages[i]->cocoonedView()->setTitle(titles[i]);
    show(*top);
    // After recalcCatalog, the line titled Ant comes first; that is pages[2], the last page made.
    top->recalcCatalog();
    ASSERT_EQ(top->entries().front(), pages[2]);
    const auto header = [&] {
        const double x = top->columnLeft(dvlcGroupView::kDateColumn) + 20;
        return worldOnCanvas(x, dvlcGroupView::kColumnsTop + 8);
    };
    // The first click sorts oldest first, so the entries match creation order and pages[0] lies
    // above pages[2].
    clickAt(header());
    EXPECT_EQ(top->indexColumnSortedWhich, dvlcGroupView::kDateColumn);
    EXPECT_EQ(top->entries(), pages);
    EXPECT_LT(pages[0]->loc.y, pages[2]->loc.y);
    // A second click turns the sort way to -1: entries() keeps its order while the lines' y places
    // flip.
    clickAt(header());
    EXPECT_EQ(top->indexColumnSortedWay, -1);
    EXPECT_EQ(top->entries(), pages);
    EXPECT_GT(pages[0]->loc.y, pages[2]->loc.y);
    // A click on a line's check box ticks that page only.
    const auto box =
        worldOnCanvas(top->columnLeft(dvlcGroupView::kCheckColumn) + 10, pages[1]->loc.y + 10);
    // The box is found from pages[1]'s place after the reverse, ten units into the check column
    // and ten below the line's top.
    clickAt(box);
    EXPECT_TRUE(pages[1]->cocoonedView()->checked());
    EXPECT_FALSE(pages[0]->cocoonedView()->checked());
}

// prepareForDraw is given the layer width directly. From 1200 to 880 the title column narrows from
// 520 to 200 while the sheet stays at left 200. At 600 the title column holds at 200 and the sheet
// moves to left 60.
TEST_F(IndexUiTest, TheSheetIsCentredAndKeepsItsColumnsOnANarrowPage) {
    struct Row {
        double layer, title, left;
    } rows[] = {{1200, 520, 200}, {880, 480 - 280, 200}, {600, 200, 60}};
    for (const auto& row : rows) {
        top->prepareForDraw(row.layer);
        EXPECT_EQ(top->indexColumnWidths[1], row.title) << row.layer;
        EXPECT_EQ(top->sheetLeft, row.left) << row.layer;
    }
}

TEST_F(IndexUiTest, TheQuickButtonsStayOnTheSheetOfANarrowPage) {
    // At 760 wide, the page is narrower than the 1000 of SetUp.
    window->host.resize(760, 700, 1.0);
    show(*top);
    // The rightmost canvas column of a colour along a row of the page.
    const auto rightmost = [this](double worldY, std::uint32_t rgb) {
        const int y = int(worldOnCanvas(0, worldY).y);
        int found = -1;
        // The top byte is masked off so only the colour is compared. found stays -1 when that row
        // lacks the colour, which the ASSERT_GTs below reject.
        for (int x = 0; x < window->host.shown.width(); ++x)
            if ((window->host.shown.pixel(x, y) & 0xFFFFFFu) == rgb) found = x;
        return found;
    };
    // paint() fills `shown` with pixels before the scan.
    window->host.paint();
    const int sheetBorder = rightmost(dvlcGroupView::kHeaderHeight - 20, 0x9AA8BE);
    const int buttonFill = rightmost(dvlcGroupView::kButtonsTop + 3, 0xE4E4F4);
    ASSERT_GT(sheetBorder, 0);
    ASSERT_GT(buttonFill, 0);
    // The buttons' rightmost fill must not pass the sheet's rightmost border.
    EXPECT_LE(buttonFill, sheetBorder);
}

TEST_F(IndexUiTest, AClickOnALineOfTheIndexPanelShowsItsPage) {
    auto pages = addMany(*top, globDVLC::kDiagram, 2);
    open(pages[1]);
    clickButton(*frame().folderPanelButton, *frame().toolboxGroup, *frame().toolbarPanel);
    const auto panel = frame().folderPanelButton->stylesPanel;
    // A zero-width frame would mean the panel never drew.
    ASSERT_GT(panel->drawFrame.w(), 0);
    // The lines: the top index, then its pages.
    const auto line = [&](int n) {
        // Line n's centre lies 4 units below the frame's top plus n and a half line heights; n 0
        // is the top index and n 1 is pages[0].
        return bPoint(panel->drawFrame.x() + 30,
                      panel->drawFrame.y() + 4 + (n + 0.5) * dvlcFolderNavigPanel::kLineHeight);
    };
    clickAt(line(1));
    EXPECT_EQ(document->view(), pages[0]->cocoonedView());
    clickAt(line(0));
    EXPECT_EQ(document->view(), top);
}

TEST_F(IndexUiTest, APageShownAgainIsWhereItWasLeft) {
    auto pages = addMany(*top, globDVLC::kDiagram, 1);
    open(pages[0]);
    window->host.frame();
    const auto page = pages[0]->cocoonedView();
    // The context is copied by value before the page is left, so the check compares against the
    // scroll the page had, not the live one.
    const bGContext before = *page->ctx;
    show(*top);
    window->host.frame();
    open(pages[0]);
    window->host.frame();
    EXPECT_EQ(page->ctx->sx, before.sx);
    EXPECT_EQ(page->ctx->sy, before.sy);
}

TEST_F(IndexUiTest, TheMoveMenuListsEveryIndexAndMovesTheSelectionAsOneStep) {
    auto a = add(*document, *top, globDVLC::kIndex);
    auto b = add(*document, *indexOf(a), globDVLC::kIndex);
    auto pages = addMany(*top, globDVLC::kDiagram, 3);
    show(*top);
    menuAnchor menu({});
    // The menu is built for top, so the top index's line is the marked one, and each sub-index
    // follows it.
    document->initMenuTransfert(menu, top.get());
    std::vector<std::string> texts;
    std::vector<bool> marked;
    for (std::size_t i = 0; i < menu.items.count(); ++i) {
        auto item = std::static_pointer_cast<menuPopupText>(menu.items.get(std::ptrdiff_t(i)));
        texts.push_back(item->myText);
        marked.push_back(item->wasSelected);
    }
    const auto title = [](const dvlcViewObjectPtr& e) { return e->cocoonedView()->myKindTitle(); };
    EXPECT_EQ(texts, (std::vector<std::string>{"Move into All Indexes", "Move into " + title(a),
                                               "Move into " + title(b)}));
    EXPECT_EQ(marked, (std::vector<bool>{true, false, false}));

    // A plain click picks one line; Shift adds the others and takes one back.
    const auto line = [&](const dvlcViewObjectPtr& entry) {
        return worldOnCanvas(top->columnLeft(dvlcGroupView::kTitleColumn) + 20, entry->loc.y + 10);
    };
    // Clicking a, then Shift-clicking each page and a again, leaves the three pages selected.
    clickAt(line(a));
    for (const auto& page : pages) clickAt(line(page), {.shift = true});
    clickAt(line(a), {.shift = true});
    EXPECT_EQ(top->selection.count(), 3u);
    auto e = event();
    ASSERT_TRUE(document->transferSelection(e, indexOf(b)->pID()->no));
    EXPECT_EQ(indexOf(b)->entries(), pages);
    EXPECT_EQ(top->entries().size(), 1u);
    // The move is one undo step: a single undo empties b and puts all four entries back in top.
    undos::doUndo(e);
    EXPECT_EQ(indexOf(b)->entries().size(), 0u);
    EXPECT_EQ(top->entries().size(), 4u);
}

TEST_F(IndexUiTest, TheNoteToolAddsANoteOnAContentPage) {
    auto page = add(*document, *top, globDVLC::kDiagram);
    open(page);
    auto view = document->view();
    ASSERT_EQ(view, page->cocoonedView());
    auto e = event();
    vakToolUtils::chooseTool(e, theTools::isToolRegistered(vakToolUtils::theToolNotetaking.get()));
    // The notetaking tool is chosen, then forced on the page, before a click at world point
    // 300,300 must add exactly one object to its content.
    view->toolForce(e, vakToolUtils::theToolNotetaking);
    clickAt(worldOnCanvas(300, 300));
    EXPECT_EQ(view->content->count(), 1u);
}

TEST_F(IndexUiTest, TheIndexTitleIsTypedOnItsHeaderAsOneUndoStep) {
    useTestClock();
    auto sub = indexOf(add(*document, *top, globDVLC::kIndex));
    // numbered holds the title the index got when made, which the undo below returns to.
    const auto numbered = sub->myInsideTitle();
    show(*sub);
    const auto header = worldOnCanvas(sub->sheetLeft + dvlcGroupView::kTitleIconRoom + 4,
                                      dvlcGroupView::kTitleBaseline - 10);
    // The point lies four units past the title icon room and 10 units above the title baseline.
    clickAt(header);
    ASSERT_EQ(editing(), sub->myTitleEditor);
    typeOver("Rivers");
    EXPECT_EQ(sub->myInsideTitle(), "Rivers");
    // Return ends the edit and closes the editor.
    window->host.key(keys::kReturn);
    EXPECT_FALSE(editing());
    // Wherever the title shows, it follows.
    menuAnchor menu({});
    document->initMenuTransfert(menu, sub.get());
    EXPECT_EQ(std::static_pointer_cast<menuPopupText>(menu.items.get(1))->myText,
              "Move into " + sub->myChar + "Rivers");
    dvlcFolderNavigPanel panel(document);
    const auto lines = panel.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& line) {
        return line.text.find("Rivers") != std::string::npos;
    }));

    // Escape puts back the title the edit began with, and adds no step.
    later();
    // The later() just before this keeps this click from counting as a double click with the first
    // header click.
    clickAt(header);
    type(" and lakes");
    window->host.key(keys::kEscape);
    EXPECT_EQ(sub->myInsideTitle(), "Rivers");
    auto e = event();
    // One undo goes straight back to numbered, so the typed rename was a single step and the
    // cancelled edit added none.
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(sub->myInsideTitle(), numbered);
    ASSERT_TRUE(undos::doRedo(e));
    EXPECT_EQ(sub->myInsideTitle(), "Rivers");

    auto reopened = saveAndReopen(*document, dir / "titled.stu");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(indexOf(reopened->AllGroupView()->entries()[0])->myTitle(), "Rivers");
}

TEST_F(IndexUiTest, APageIsRenamedByAClickOnTheTitleOfItsSelectedLine) {
    useTestClock();
    auto pages = addMany(*top, globDVLC::kDiagram, 2);
    show(*top);
    clickAt(titleOf(*pages[0]));
    EXPECT_FALSE(editing()) << "the first click selects the line";
    // Without later(), the second click would form a double click and open the page instead.
    later();
    clickAt(titleOf(*pages[0]));
    ASSERT_TRUE(editing());
    EXPECT_EQ(editing()->page(), pages[0]->cocoonedView());
    typeOver("Nile");
    // A click elsewhere keeps the title.
    later();
    clickAt(titleOf(*pages[1]));
    EXPECT_FALSE(editing());
    EXPECT_EQ(pages[0]->cocoonedView()->myTitle(), "Nile");

    // A title of digits only is shown with its kind.
    later();
    clickAt(titleOf(*pages[1]));
    typeOver("7");
    window->host.key(keys::kReturn);
    EXPECT_EQ(pages[1]->cocoonedView()->myBetterTitle(), "Diagram 7");
    auto e = event();
    // Undo returns to the title the page had before, shown as Diagram 002.
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(pages[1]->cocoonedView()->myBetterTitle(), "Diagram 002");

    // A double click on the title of the selected line still opens the page.
    later();
    // There is no later() between these two clicks, so they form a double click.
    clickAt(titleOf(*pages[0]));
    clickAt(titleOf(*pages[0]));
    EXPECT_EQ(document->view(), pages[0]->cocoonedView());
    EXPECT_FALSE(editing());
    EXPECT_EQ(pages[0]->cocoonedView()->myTitle(), "Nile");
}

// With Ant, Moose and Zebra in title order, renaming Ant to Yak must re-sort the lines to Moose,
// Yak, Zebra.
TEST_F(IndexUiTest, RenamingKeepsAnIndexSortedByTitleInOrder) {
    useTestClock();
    auto pages = addMany(*top, globDVLC::kDiagram, 3);
    const char* titles[] = {"Ant", "Moose", "Zebra"};
    for (std::size_t i = 0; i < 3; ++i) pages[i]->cocoonedView()->setTitle(titles[i]);
    show(*top);
    top->recalcCatalog();
    clickAt(titleOf(*pages[0]));
    later();
    clickAt(titleOf(*pages[0]));
    typeOver("Yak");
    window->host.key(keys::kReturn);
    EXPECT_EQ(top->entries(), (std::vector{pages[1], pages[0], pages[2]}));
}

}  // namespace
}  // namespace qib::test
