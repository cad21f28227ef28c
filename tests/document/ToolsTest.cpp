// The tools on a page shown in a headless window, driven by synthetic pointer events.
#include "PageFixture.h"
#include "document/vakInterface.h"
#include "document/vakTools.h"
#include "toolkit/theTools.h"
#include "toolkit/uiTool.h"

namespace qib::test {
namespace {

// Each test sees the page scrolled to its origin, so a page point and a canvas pixel are the same
// numbers; the helpers pick a tool the way the user would and drive the headless host with pointer
// events.
class ToolsTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        view->scrollTo(e, 0, 0, false);  // page units are canvas pixels
    }
    // chooseTool takes the tool's registry place as isToolRegistered reports it, and toolForce
    // then puts that same tool on the view.
    void use(const uiSpritePtr& tool) {
        vakToolUtils::chooseTool(e, theTools::isToolRegistered(tool.get()));
        view->toolForce(e, tool);
    }
    // A frame is drawn before the events. The drag passes through four equal steps whose last
    // lands on `to`, truncated to whole pixels: from (50, 50) to (150, 150) it goes through 75,
    // 100, 125 and 150.
    void dragOnCanvas(bPoint from, bPoint to, Modifiers modifiers = {}) {
        auto& host = window->host;
        host.frame();
        host.mouseMove(int(from.x), int(from.y), modifiers);
        host.mouseDown(int(from.x), int(from.y), modifiers);
        for (int step = 1; step <= 4; ++step)
            host.mouseDrag(int(from.x + (to.x - from.x) * step / 4),
                           int(from.y + (to.y - from.y) * step / 4), modifiers);
        host.mouseUp(int(to.x), int(to.y), modifiers);
    }
    // No clock is advanced here, so a press that follows soon after can form a double click with
    // this click, which the double-click test relies on.
    void clickOnCanvas(bPoint at, Modifiers modifiers = {}) {
        window->host.frame();
        window->host.mouseMove(int(at.x), int(at.y), modifiers);
        window->host.click(int(at.x), int(at.y), modifiers);
    }
};

TEST_F(ToolsTest, RegistryPlacesAndTheUsersChoice) {
    // The places are fixed: the null tool at 0, the note tool at 2, select at 4, edit at 5,
    // centring at 10, zoom at 11 and pan at 12; places such as 1 and 6 are empty.
    EXPECT_EQ(theTools::isToolRegistered(vakToolUtils::theToolNULL.get()), 0);
    EXPECT_EQ(theTools::isToolRegistered(vakToolUtils::theToolNotetaking.get()), 2);
    EXPECT_EQ(theTools::isToolRegistered(theTools::theToolSelecting.get()), 4);
    EXPECT_EQ(theTools::isToolRegistered(theTools::theToolEditing.get()), 5);
    EXPECT_EQ(theTools::isToolRegistered(vakToolUtils::theToolCentering.get()), 10);
    EXPECT_EQ(theTools::isToolRegistered(theTools::theToolZooming.get()), 11);
    EXPECT_EQ(theTools::isToolRegistered(theTools::theToolPanning.get()), 12);
    EXPECT_EQ(theTools::accelerators().at(4), "01s");

    // Choosing the current tool again: select <-> edit; any other goes to edit.
    const std::vector<std::array<int, 3>> choices{{4, 4, 5}, {5, 5, 4}, {12, 12, 5}, {5, 11, 11}};
    for (const auto& [current, chosen, result] : choices) {
        theTools::privSetTool(current);
        theTools::setUnsetTool(chosen);
        EXPECT_EQ(theTools::curToolIndex(), result) << current << " " << chosen;
    }
    // An empty place, or one past the end, acts as the null tool.
    for (int index : {1, 6, 99, -3}) {
        theTools::privSetTool(index);
        EXPECT_EQ(theTools::curTool(), vakToolUtils::theToolNULL) << index;
    }
    theTools::privSetTool(4);
    theTools::setTool(vakToolUtils::theToolNULL);  // the null tool is never chosen so
    // A fresh toolClick has no registry place, and neither it nor the null tool moves the current
    // place away from 4.
    theTools::setTool(std::make_shared<toolClick>());
    EXPECT_EQ(theTools::curToolIndex(), 4);
    // temporaryNone lends the null tool, and temporaryBack restores the place that was current
    // before it.
    theTools::temporaryNone();
    EXPECT_EQ(theTools::curTool(), vakToolUtils::theToolNULL);
    theTools::temporaryBack();
    EXPECT_EQ(theTools::curToolIndex(), 4);
}

TEST_F(ToolsTest, ModifierKeysLendTemporaryTools) {
    use(theTools::theToolSelecting);
    struct Case {
        bool space, command;
        uiSpritePtr expected;
    };
    // With select as the user's tool, space lends pan, space with command lends zoom, command
    // alone lends edit, and no key gives select back. view->tool also makes the lent tool the
    // current one, as the second check shows.
    for (const auto& [space, command, expected] :
         std::vector<Case>{{true, false, theTools::theToolPanning},
                           {true, true, theTools::theToolZooming},
                           {false, true, theTools::theToolEditing},
                           {false, false, theTools::theToolSelecting}}) {
        // The flags are set straight on the fixture's event, which view->tool reads.
        e.spacebarDown = space;
        e.commandDown = command;
        EXPECT_EQ(view->tool(e), expected) << space << command;
        EXPECT_EQ(theTools::curTool(), expected);
    }
    use(theTools::theToolEditing);
    e.commandDown = true;
    // With edit as the user's tool, command lends select instead.
    EXPECT_EQ(view->tool(e), theTools::theToolSelecting);
    e.commandDown = false;
    EXPECT_EQ(view->tool(e), theTools::theToolEditing);
}

TEST_F(ToolsTest, TheNoteToolAddsANoteAsOneStep) {
    use(vakToolUtils::theToolNotetaking);
    clickOnCanvas({300, 200});
    ASSERT_EQ(view->content->count(), 1u);
    // Because page units equal canvas pixels here, the note's location is exactly the clicked
    // point.
    EXPECT_EQ(view->content->getObj(0)->loc, bPoint(300, 200));
    EXPECT_EQ(theTools::curTool(), vakToolUtils::theToolNotetaking);  // it stays
    EXPECT_EQ(document->undoMemory()->undoGetText(), "New Note");
    ASSERT_TRUE(document->undoMemory()->undo(e));
    EXPECT_EQ(view->content->count(), 0u);
    ASSERT_TRUE(document->undoMemory()->redo(e));
    EXPECT_EQ(view->content->count(), 1u);
}

TEST_F(ToolsTest, TheRubberBandSelectsTheSameBothWaysAndShiftOnlyAdds) {
    auto near = view->noteCreate(e, 100, 100);
    auto far = view->noteCreate(e, 700, 400);
    use(theTools::theToolSelecting);
    // The band from (50, 50) to (150, 150) encloses the note at (100, 100) but not the one at
    // (700, 400), whichever corner the drag starts from.
    for (const auto& [from, to] :
         std::vector<std::pair<bPoint, bPoint>>{{{50, 50}, {150, 150}}, {{150, 150}, {50, 50}}}) {
        dragOnCanvas(from, to);
        ASSERT_EQ(view->selection.count(), 1u);
        EXPECT_EQ(view->selection.getObj(0), near);
    }
    // A shift drag around the far note adds it to the selection; a shift drag over empty page
    // keeps both, and a plain click on empty page clears them.
    dragOnCanvas({650, 380}, {720, 450}, Modifiers{.shift = true});
    EXPECT_EQ(view->selection.count(), 2u);
    dragOnCanvas({900, 500}, {1000, 560}, Modifiers{.shift = true});  // touches nothing
    EXPECT_EQ(view->selection.count(), 2u);
    clickOnCanvas({1000, 560});
    EXPECT_EQ(view->selection.count(), 0u);
    (void)far;
}

TEST_F(ToolsTest, DraggingANoteMovesItAsOneStepEvenByItsHeaderWithTheEditTool) {
    auto note = view->noteCreate(e, 100, 100);
    view->selectClear(e);
    use(theTools::theToolSelecting);
    // The press at (150, 200) is inside the note, and the drag moves it by (+40, +60) from (100,
    // 100) to (140, 160), recorded as one undo step.
    dragOnCanvas({150, 200}, {190, 260});
    EXPECT_EQ(note->loc, bPoint(140, 160));
    EXPECT_EQ(document->undoMemory()->undoGetText(), "Move 1 Object(s)");

    use(theTools::theToolEditing);
    // With the edit tool, only a press on the header strip drags: 40 pixels down take the note
    // from y 160 to 200, and two undos bring it back to (100, 100).
    dragOnCanvas({150, 165}, {150, 205});  // the header strip
    EXPECT_EQ(note->loc, bPoint(140, 200));
    ASSERT_TRUE(document->undoMemory()->undo(e));
    ASSERT_TRUE(document->undoMemory()->undo(e));
    EXPECT_EQ(note->loc, bPoint(100, 100));

    // Shift-clicking the selected note deselects it and drags nothing.
    use(theTools::theToolSelecting);
    view->selectAddAlone(e, note);
    dragOnCanvas({150, 200}, {250, 300}, Modifiers{.shift = true});
    EXPECT_FALSE(note->selected());
    EXPECT_EQ(note->loc, bPoint(100, 100));
}

TEST_F(ToolsTest, TheSecondClickOfADoubleClickStartsNoDrag) {
    auto note = view->noteCreate(e, 100, 100);
    use(theTools::theToolSelecting);
    clickOnCanvas({150, 200});
    auto& host = window->host;
    // The second press comes right after the click and moves by only (2, 1), so no move is
    // recorded and "New Note" from noteCreate stays the last step.
    host.mouseDown(150, 200);
    host.mouseDrag(152, 201);  // within the double-click margin
    host.mouseUp(152, 201);
    EXPECT_EQ(note->loc, bPoint(100, 100));
    EXPECT_EQ(document->undoMemory()->undoGetText(), "New Note");  // no move recorded
}

TEST_F(ToolsTest, AClickOnWhatIsInFrontLeavesASavedDocumentUnchanged) {
    auto back = view->noteCreate(e, 100, 100);
    auto front = view->noteCreate(e, 120, 120);
    view->selectClear(e);
    saveTo = dir / "clicks.stu";
    ASSERT_TRUE(document->save());
    use(theTools::theToolSelecting);
    // Selecting the frontmost note does not mark the saved document as changed.
    clickOnCanvas({200, 250});  // the front note
    EXPECT_TRUE(front->selected());
    EXPECT_FALSE(document->changed());
    // Clicking the back note's header brings it to the front: it becomes content object 1, after
    // the note made later, and this reordering does mark the document as changed.
    clickOnCanvas({110, 108});  // the back note's header: it comes to the front
    EXPECT_TRUE(back->selected());
    EXPECT_EQ(view->content->getObj(1), back);
    EXPECT_TRUE(document->changed());
}

// A page tool that takes the keys it is offered.
class KeyTool : public uiSprite {
  public:
    // The codes of the keys offered, in order.
    std::vector<int> keysTaken;
    // Every key is taken, so nothing passes on beyond this tool.
    bool keyDown(uiEvent&, const KeyEvent& key) override {
        keysTaken.push_back(key.code);
        return true;
    }
};

TEST_F(ToolsTest, EscapeForcesTheSelectToolAndOtherKeysGoToTheCurrentTool) {
    use(theTools::theToolEditing);
    // Escape switches the edit tool to select.
    window->host.key(keys::kEscape);
    EXPECT_EQ(theTools::curTool(), theTools::theToolSelecting);

    auto tool = std::make_shared<KeyTool>();
    // The provider hands out the same shared tool each time, with "k" as its accelerator.
    theTools::provideTool(
        "keys", [tool] { return tool; }, "k");
    use(theTools::toolNamed("keys"));
    // Escape is offered too, but only 'a' and '7' reach the tool, because the view keeps Escape
    // for itself.
    for (const int code : {int('a'), int('7'), keys::kEscape})
        view->keyDown(e, KeyEvent{code, std::string(1, char(code)), true});
    EXPECT_EQ(tool->keysTaken, (std::vector<int>{'a', '7'}));
}

TEST_F(ToolsTest, PageToolsAreMadeWhenABarFirstNamesThem) {
    auto box = std::make_shared<KeyTool>();
    // Counts how often the provider runs, to show that the tool is made only once.
    int made = 0;
    theTools::provideTool(
        "box", [&] { return ++made, box; }, "-");
    const auto before = theTools::accelerators().size();
    btnGroup bar(0, 0, 0, 0);
    // Four names give three buttons: the box tool's button is second and the zone's third, while
    // "nothing" gives no button. The box takes the first free place, the count of accelerators
    // before it was provided.
    globDVLC::createSharedButtons(bar, "SELECT BOX+ zone+ nothing", nullptr);
    ASSERT_EQ(bar.spList.size(), 3u);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(theTools::isToolRegistered(box.get()), static_cast<std::int32_t>(before));
    EXPECT_EQ(theTools::accelerators().back(), "-");
    EXPECT_EQ(std::static_pointer_cast<btnTool>(bar.spList[1])->toolRepresented,
              static_cast<std::int32_t>(before));
    // The lookup by name here ignores case and returns the tool already made, without running the
    // provider again.
    EXPECT_EQ(theTools::toolNamed("Box"), box);  // once made, the same tool
    EXPECT_EQ(made, 1);
    // A plain button represents no tool: its action goes to the page shown.
    const auto plain = std::static_pointer_cast<btnTool>(bar.spList[2]);
    EXPECT_EQ(plain->toolRepresented, -1);
    EXPECT_EQ(plain->doThisPlease, "ADDZONE");
}

TEST_F(ToolsTest, AnOpenPopUpMenuClosesWithItsWindowsChanges) {
    auto bar = std::dynamic_pointer_cast<vakInterface>(window->host.canvas->theInterface());
    ASSERT_TRUE(bar);
    auto& canvas = *window->host.canvas;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"deactivated", [&] { canvas.onDeactivate(); }},
        {"resized", [&] { canvas.onResize(900, 700); }},
        {"moved", [&] { canvas.onMoved(30, 40); }},
        {"asked to close", [&] { EXPECT_TRUE(canvas.onCloseRequest()); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        window->host.frame();
        // Each change is tried on a freshly opened zoom menu, reopened by clicking the zoom
        // button.
        clickOnCanvas(onCanvas(*bar->zoomButton, *bar->funkyGroup, *bar->zonebarPanel));
        ASSERT_TRUE(canvas.thePopup());
        change();
        EXPECT_FALSE(canvas.thePopup());
    }
}

TEST_F(ToolsTest, ZoomKeepsThePointUnderThePointerAndStopsAtItsLimits) {
    use(theTools::theToolZooming);
    view->scrollTo(e, 37, -12, false);
    const bPoint at(400, 300);
    // The page point under the pointer before the zoom; afterwards it may drift by at most one
    // canvas pixel, which is 1/z in page units.
    const auto before = ui::mouse2world(at, view->ctx.get());
    clickOnCanvas(at);
    EXPECT_DOUBLE_EQ(view->ctx->z, 1.125);
    const auto after = ui::mouse2world(at, view->ctx.get());
    EXPECT_NEAR(after.x, before.x, 1.0 / view->ctx->z);
    EXPECT_NEAR(after.y, before.y, 1.0 / view->ctx->z);
    // Further clicks stop at the upper limit of 2.0, and option-clicks stop at the lower limit of
    // 0.5.
    for (int i = 0; i < 12; ++i) clickOnCanvas(at);
    EXPECT_DOUBLE_EQ(view->ctx->z, 2.0);
    for (int i = 0; i < 20; ++i) clickOnCanvas(at, Modifiers{.option = true});
    EXPECT_DOUBLE_EQ(view->ctx->z, 0.5);
}

TEST_F(ToolsTest, PanningFollowsThePointerAndCentringBringsTheObjectToTheMiddle) {
    use(theTools::theToolPanning);
    view->scrollTo(e, 0, 0, false);
    // The drag moves by (+30, -20), and the scroll offsets follow it exactly: sx becomes 30 and sy
    // becomes -20.
    dragOnCanvas({500, 400}, {530, 380});
    EXPECT_EQ(view->ctx->sx, 30);
    EXPECT_EQ(view->ctx->sy, -20);

    auto note = view->noteCreate(e, 100, 100);
    use(vakToolUtils::theToolCentering);
    clickOnCanvas({150, 180});
    // Centring runs over frames; after eight frames the note's centre, mapped as page * z + s, is
    // at the page area's centre.
    for (int frame = 0; frame < 8; ++frame) view->nextFrame(e);
    const auto centre = note->getBounds()->center();
    EXPECT_EQ(centre.x * view->ctx->z + view->ctx->sx, view->pageArea().centerX());
    EXPECT_EQ(centre.y * view->ctx->z + view->ctx->sy, view->pageArea().centerY());
}

TEST_F(ToolsTest, TheToolBarPicksToolsAndItsMenuTheZoomLevel) {
    auto bar = std::dynamic_pointer_cast<vakInterface>(window->host.canvas->theInterface());
    ASSERT_TRUE(bar);
    window->host.frame();
    const auto& group = *bar->toolboxGroup;
    // Finds the toolbox button whose represented place equals the tool's registry place and
    // returns its canvas point; if none matches, the test fails and gets a default point.
    const auto buttonOf = [&](const uiSpritePtr& tool) -> bPoint {
        for (const auto& member : group.spList)
            if (auto button = std::dynamic_pointer_cast<btnTool>(member);
                button && button->toolRepresented == theTools::isToolRegistered(tool.get()))
                return onCanvas(*button, group, *bar->toolbarPanel);
        ADD_FAILURE() << "no button";
        return {};
    };
    clickOnCanvas(buttonOf(vakToolUtils::theToolNotetaking));
    EXPECT_EQ(theTools::curTool(), vakToolUtils::theToolNotetaking);
    clickOnCanvas({500, 300});
    EXPECT_EQ(view->content->count(), 1u);
    // A click at y 20 falls between the toolbar's buttons and creates no note.
    clickOnCanvas({500, 20});  // the band between buttons: nothing reaches the page
    EXPECT_EQ(view->content->count(), 1u);
    clickOnCanvas(buttonOf(theTools::theToolSelecting));
    EXPECT_EQ(theTools::curTool(), theTools::theToolSelecting);

    // The zoom menu, opened by a click and answered by the keyboard.
    clickOnCanvas(onCanvas(*bar->zoomButton, *bar->funkyGroup, *bar->zonebarPanel));
    ASSERT_TRUE(window->host.canvas->thePopup());
    // Down then Return picks the menu entry after the current one, which gives a zoom of 0.75.
    window->host.key(keys::kDown);
    window->host.key(keys::kReturn);
    EXPECT_FALSE(window->host.canvas->thePopup());
    EXPECT_DOUBLE_EQ(view->ctx->z, 0.75);
}

}  // namespace
}  // namespace qib::test
