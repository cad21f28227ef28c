// The window frame of a document: its geometry, the world area the page draws in, the
// scroll bars and the side panels, through the canvas of a headless document window.
#include "PageFixture.h"
#include "document/vakInterface.h"
#include "document/vakTools.h"
#include "toolkit/theTools.h"

namespace qib::test {
namespace {

class FrameTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        frame = std::dynamic_pointer_cast<vakInterface>(window->host.canvas->theInterface());
    }
    void resize(int w, int h) {
        window->host.resize(w, h, 1.0);
        window->host.frame();
    }
    static bRect boundsOf(const uiScroller& bar) { return bar.bounds; }

    std::shared_ptr<vakInterface> frame;
};

void expectRect(const bRect& r, double x, double y, double w, double h) {
    EXPECT_EQ(r.x(), x);
    EXPECT_EQ(r.y(), y);
    EXPECT_EQ(r.w(), w);
    EXPECT_EQ(r.h(), h);
}

TEST_F(FrameTest, WorldAreaAndScrollBarsFollowThePanels) {
    ASSERT_TRUE(frame);
    frame->toolbarPanel->bgHeight = 40;
    frame->zonebarPanel->bgHeight = 48;
    frame->scrollerDim = 16;
    resize(1200, 750);
    struct Case {
        const char* name;
        std::int32_t side, dimension;
        bool visible;
        double worldX, worldW;
    };
    const Case cases[] = {
        {"no side panel", 2, 0, false, 0, 1200},
        {"a left panel of 200", 2, 200, true, 200, 1000},
        {"a panel of no thickness", 3, 0, true, 0, 1200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::int32_t side = 0; side < 4; ++side) frame->optionalPanelClose(e, side);
        if (c.visible) frame->optionalPanelOpen(e, c.side, c.dimension, nullptr);
        frame->panelsChanged(e);
        // The world area: inside the panels; the bars lie along its right and bottom.
        expectRect(frame->worldArea(), c.worldX, 40, c.worldW - 16, 662 - 16);
        expectRect(view->pageArea(), c.worldX, 40, c.worldW - 16, 662 - 16);
        expectRect(boundsOf(*frame->viewScroller[0]), c.worldX, 687, c.worldW, 16);
        expectRect(boundsOf(*frame->viewScroller[1]), c.worldX + c.worldW - 15, 40, 16, 662);
    }
}

TEST_F(FrameTest, ThePageDrawsAndTakesClicksOnlyInTheWorldArea) {
    view->backgroundColor = Color::fromRGB(0xFF0000);
    resize(900, 600);
    const auto area = view->pageArea();
    ASSERT_GT(area.h(), 100);
    const auto pixel = [&](double x, double y) {
        window->host.paint();
        return Color::fromRGB(window->host.shown.pixel(int(x), int(y)) & 0xFFFFFF);
    };
    const Color red = Color::fromRGB(0xFF0000);
    EXPECT_EQ(pixel(area.centerX(), area.centerY()), red);
    EXPECT_EQ(pixel(area.x() + 1, area.y() + 1), red);
    for (const auto& [x, y] : {std::pair{area.centerX(), area.y() - 3.0},            // tool panel
                               std::pair{area.centerX(), area.y() + area.h() + 20},  // zone bar
                               std::pair{area.x() + area.w() + 8, area.centerY()}})  // bar
        EXPECT_NE(pixel(x, y), red) << x << "," << y;

    // The note tool adds a note in the world area only.
    vakToolUtils::chooseTool(e, theTools::isToolRegistered(vakToolUtils::theToolNotetaking.get()));
    view->toolForce(e, vakToolUtils::theToolNotetaking);
    window->host.click(int(area.centerX()), int(area.y() + area.h() + 25));
    EXPECT_EQ(view->content->count(), 0u);
    window->host.click(int(area.centerX()), int(area.centerY()));
    EXPECT_EQ(view->content->count(), 1u);
}

TEST_F(FrameTest, ScrollBarsDragClickAndWheelThePage) {
    resize(900, 600);
    auto& host = window->host;
    const auto& horizontal = *frame->viewScroller[0];
    const auto& vertical = *frame->viewScroller[1];
    ASSERT_GT(horizontal.helper.factor, 0);

    // The thumb dragged 40 pixels right shows the page 40 / factor pixels further.
    const auto thumb = horizontal.thumbRect();
    const double sx = view->ctx->sx;
    host.mouseDown(int(thumb.centerX()), int(thumb.centerY()));
    host.mouseDrag(int(thumb.centerX()) + 40, int(thumb.centerY()));
    host.mouseUp(int(thumb.centerX()) + 40, int(thumb.centerY()));
    EXPECT_NEAR(view->ctx->sx, sx - 40 / horizontal.helper.factor, 1);

    // The "more" arrow: a line of 16 pixels (through the thumb, so within a thumb pixel).
    host.frame();
    const double sy = view->ctx->sy;
    const auto arrow = vertical.bounds;
    host.click(int(arrow.centerX()), int(arrow.y() + arrow.h() - 5));
    EXPECT_NEAR(view->ctx->sy, sy - 16, 1 / vertical.helper.factor + 1);
    EXPECT_LT(view->ctx->sy, sy);

    // The wheel over a bar scrolls the page.
    host.frame();
    const double before = view->ctx->sy;
    host.wheel(int(arrow.centerX()), int(arrow.centerY()), 0, 2);
    EXPECT_EQ(view->ctx->sy, before - 32);
}

TEST_F(FrameTest, SidePanelButtonsOpenCloseAndReplaceTheirPanels) {
    resize(900, 600);
    auto& host = window->host;
    std::vector<std::shared_ptr<btnToolOfPanel>> buttons;
    std::vector<std::shared_ptr<optionalPanel>> panels;
    for (int i = 0; i < 2; ++i) {
        auto button = std::make_shared<btnToolOfPanel>(std::weak_ptr<ActionnABLE>{}, "tool",
                                                       "ico UNDO", Toggling::acts,
                                                       btnTool::InactiveIcon::none, std::nullopt);
        button->width = button->height = 32;
        button->constructorFinish(150 + 50 * i, 3, frame->toolboxGroup, "styles");
        button->stylesPanel = std::make_shared<optionalPanel>();
        frame->toolboxGroup->addButton(button, true);
        buttons.push_back(button);
        panels.push_back(button->stylesPanel);
    }
    const auto clickOn = [&](const btnToolOfPanel& button) {
        host.frame();
        const auto at = onCanvas(button, *frame->toolboxGroup, *frame->toolbarPanel);
        host.mouseMove(int(at.x), int(at.y));
        host.click(int(at.x), int(at.y));
    };
    clickOn(*buttons[0]);
    EXPECT_EQ(frame->optionalPanelShown(3), panels[0]);
    EXPECT_EQ(view->interfaceRightWidth, 150 + frame->scrollerDim);
    clickOn(*buttons[1]);
    EXPECT_EQ(frame->optionalPanelShown(3), panels[1]);
    EXPECT_EQ(view->interfaceRightWidth, 200 + frame->scrollerDim);
    clickOn(*buttons[1]);
    EXPECT_EQ(frame->optionalPanelShown(3), nullptr);
    EXPECT_EQ(view->interfaceRightWidth, frame->scrollerDim);
}

TEST_F(FrameTest, TheZoomMenuOpensByItsButtonInTheZoneBar) {
    resize(900, 600);
    const auto at = onCanvas(*frame->zoomButton, *frame->funkyGroup, *frame->zonebarPanel);
    window->host.click(int(at.x) + 4, int(at.y) + 4);
    ASSERT_EQ(window->host.canvas->thePopup(), frame->zoomMenu->menu);
    const auto& menu = frame->zoomMenu->menu->outBounds;
    // Kept inside the canvas (it may shift left a little), the menu opens by the button
    // at the bottom right, not at the button's place within its group.
    EXPECT_GT(menu.x(), at.x - 60);
    EXPECT_LE(menu.x() + menu.w(), 900);
    EXPECT_GT(menu.y() + menu.h(), 600 - 100);
}

}  // namespace
}  // namespace qib::test
