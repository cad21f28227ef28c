// One-line fields on a headless canvas: their frame, keys told to the boss, the error
// colour and the label, inactive fields, and fields with a menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitScene.h"
#include "store/Value.h"
#include "toolkit/menuPopupItems.h"
#include "toolkit/uiField.h"

namespace qib::test {
namespace {

constexpr int kFieldX = 20, kFieldY = 40, kTextWidth = 120, kFieldHeight = 24;

// Hears what fields tell their boss.
class Boss : public ActionnABLE {
  public:
    std::vector<std::string> words;
    void action(uiEvent&, uiSprite*, const Value& value) override {
        words.push_back(value.toString());
    }
};

class FieldsTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        field = makeField(nullptr);
        redraw();
    }
    std::shared_ptr<uiField> makeField(std::shared_ptr<textMetrics> label) {
        auto made = std::make_shared<uiField>(boss, someParams{"font", "Verdana", "size", 12},
                                              kTextWidth, kFieldHeight, 0, std::move(label), 120);
        made->moveTo(kFieldX, kFieldY);
        content->add(made);
        return made;
    }
    void clickField() { host.click(kFieldX + 10, kFieldY + kFieldHeight / 2); }
    bool editing(const std::shared_ptr<uiField>& f) const {
        return host.canvas->theEditor == f && f->inEdition;
    }
    std::uint32_t viewPixel(double x, double y) {
        redraw();
        return host.canvas->bufferView.picture->pixel(static_cast<int>(x), static_cast<int>(y)) &
               0xFFFFFFu;
    }

    std::shared_ptr<Boss> boss = std::make_shared<Boss>();
    std::shared_ptr<uiField> field;
};

TEST_F(FieldsTest, TheFrameIsPlacedByItsCornerAndCentresTheText) {
    const bRect frame = field->bounds();
    EXPECT_EQ(frame.x(), kFieldX);
    EXPECT_EQ(frame.y(), kFieldY);
    EXPECT_EQ(frame.w(), kTextWidth + 2 * uiField::kMarge);
    EXPECT_EQ(frame.h(), kFieldHeight);
    const double above = field->topY - frame.y();
    const double below = frame.y() + frame.h() - (field->topY + field->topH);
    EXPECT_LE(std::abs(above - below), 1.0);
    // The frame takes the clicks: one near its edge opens the editing.
    host.click(kFieldX + 1, kFieldY + 1);
    EXPECT_TRUE(editing(field));
}

TEST_F(FieldsTest, TabReturnAndEscapeGoToTheBossOtherKeysStayInTheField) {
    struct Case {
        const char* name;
        int code;
        Modifiers modifiers;
        std::vector<std::string> told;
        bool stillEditing;
        std::string text;
    };
    const Modifiers command{false, true, false, false};
    const std::vector<Case> cases = {
        {"Tab", keys::kTab, {}, {"TAB"}, true, ""},
        {"Return", keys::kReturn, {}, {"ENTER"}, false, ""},
        {"keypad Enter", keys::kEnter, {}, {"ENTER"}, false, ""},
        {"Escape", keys::kEscape, {}, {"ESC"}, false, ""},
        {"a letter", 'a', {}, {}, true, "a"},
        {"a period", '.', {}, {}, true, "."},
        {"Command-period is left to the owner", '.', command, {}, true, ""},
        {"a function key is taken without effect", keys::functionKey(2), {}, {}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->changeSrcData("");
        advanceMs(1000);  // a new click, not a double one
        boss->words.clear();
        log.clear();
        clickField();
        ASSERT_TRUE(editing(field));
        const bool typed = c.code >= 32 && c.code < 127 && !c.modifiers.command;
        host.key(c.code, typed ? std::string(1, static_cast<char>(c.code)) : std::string(),
                 c.modifiers);
        EXPECT_EQ(boss->words, c.told);
        EXPECT_EQ(editing(field), c.stillEditing);
        EXPECT_EQ(field->src->xtractData(), c.text);
        // Only what the field leaves reaches the page underneath.
        EXPECT_EQ(log.joined(), c.modifiers.command ? "world:key" : "");
        host.canvas->activateEditor(host.canvas->eventDraw, nullptr, false);
    }
}

// A field of a panel that takes the focus from the text being edited gives it back when
// its editing ends, by Return and Enter as by Escape.
TEST_F(FieldsTest, EndingAFieldGivesTheFocusBackToTheEditorOnHold) {
    auto text = std::make_shared<textPresenter>();
    text->chopInParags("texte");
    auto regular = std::make_shared<uiTextEditor>(text, bPoint(300, 300), 1);
    content->add(regular);
    for (const int code : {keys::kReturn, keys::kEnter, keys::kEscape}) {
        SCOPED_TRACE(code);
        advanceMs(1000);
        host.canvas->activateEditor(host.canvas->eventDraw, regular, false);
        ASSERT_EQ(host.canvas->theEditor, regular);
        host.canvas->activateEditor(host.canvas->eventDraw, field, true);
        ASSERT_TRUE(editing(field));
        ASSERT_EQ(host.canvas->theEditorOnHold, regular);
        host.key(code, {});
        EXPECT_EQ(host.canvas->theEditor, regular);
    }
}

TEST_F(FieldsTest, TheErrorColourAndTheLabelAreDrawnAndAnInactiveFieldKeepsOnlyThem) {
    auto label = std::make_shared<textMetrics>();
    label->size = 14;
    label->bold = true;
    label->colour = Color::fromRGB(0xE00000);
    label->measure("Nom");
    content->remove(field.get());
    field = makeField(label);
    const bRect frame = field->bounds();
    const double insideX = frame.x() + frame.w() - 8, insideY = frame.centerY();
    // Pixels above the frame in the label's own red, and in any red (the inactive label
    // is a lighter red).
    const auto labelPixels = [&](bool strong) {
        redraw();
        int red = 0;
        const auto& view = *host.canvas->bufferView.picture;
        for (int y = 0; y < frame.y(); ++y)
            for (int x = 0; x < kWidth; ++x) {
                const auto rgb = view.pixel(x, y) & 0xFFFFFFu;
                const int r = rgb >> 16, g = (rgb >> 8) & 0xFF;
                if (strong ? r > 0xB0 && g < 0x30 : r > g + 0x40) ++red;
            }
        return red;
    };
    EXPECT_EQ(viewPixel(insideX, insideY), field->colors[uiField::backgroundColour].toRGB());
    EXPECT_GT(labelPixels(true), 5);
    field->withErrors = true;
    EXPECT_EQ(viewPixel(insideX, insideY), field->colors[uiField::errorColour].toRGB());
    EXPECT_EQ(viewPixel(frame.x(), frame.y()), field->colors[uiField::frameColour].toRGB());
    // Editing shows the editing frame; an inactive field closes the editor and keeps its
    // frame and its label (faded), but no longer takes clicks.
    clickField();
    ASSERT_TRUE(editing(field));
    EXPECT_EQ(viewPixel(frame.x(), frame.y()), field->colors[uiField::editingFrameColour].toRGB());
    field->inactivate(host.canvas->eventDraw, true);
    EXPECT_FALSE(editing(field));
    EXPECT_EQ(viewPixel(frame.x(), frame.y()), field->colors[uiField::frameColour].toRGB());
    EXPECT_EQ(labelPixels(true), 0);
    EXPECT_GT(labelPixels(false), 5);
    EXPECT_EQ(host.canvas->locateInFinder(static_cast<int>(insideX), static_cast<int>(insideY)),
              nullptr);
    clickField();
    EXPECT_FALSE(editing(field));
}

class MenuFieldTest : public FieldsTest {
  protected:
    void SetUp() override {
        FieldsTest::SetUp();
        content->remove(field.get());
        anchor = std::make_shared<menuAnchor>(std::weak_ptr<ActionnABLE>());
        anchor->addStart(nullptr, false);
        anchor->addSimple("Mathematics", "Maths");
        anchor->addSimple("History", "Histoire");
        menuField =
            std::make_shared<uiFieldWithMenu>(boss, someParams{"font", "Verdana", "size", 12},
                                              kTextWidth, kFieldHeight, 0, anchor, nullptr);
        menuField->moveTo(kFieldX, kFieldY);
        content->add(menuField);
        redraw();
    }
    bool menuOpen() const { return host.canvas->thePopup() == anchor->menu; }
    // Clicks the middle of the menu's second item.
    void chooseSecond() {
        const auto& items = anchor->menu->items;
        const bRect b = *items.get(1)->getBounds();
        const bRect area = anchor->menu->bounds;
        host.click(static_cast<int>(area.x() + 5), static_cast<int>(area.y() + b.y() + b.h() / 2));
    }

    menuAnchorPtr anchor;
    std::shared_ptr<uiFieldWithMenu> menuField;
};

TEST_F(MenuFieldTest, TheButtonZoneOpensTheMenuAndAChoiceFillsTheField) {
    const bRect zone = menuField->buttonZone();
    EXPECT_EQ(zone.x() + zone.w(), menuField->bounds().x() + menuField->bounds().w());
    // A click in the text edits; one in the button zone opens the menu.
    host.click(kFieldX + 10, kFieldY + kFieldHeight / 2);
    EXPECT_TRUE(editing(menuField));
    EXPECT_FALSE(menuOpen());
    host.click(static_cast<int>(zone.centerX()), static_cast<int>(zone.centerY()));
    ASSERT_TRUE(menuOpen());
    chooseSecond();
    EXPECT_FALSE(menuOpen());
    EXPECT_EQ(menuField->src->xtractData(), "Histoire");
    EXPECT_EQ(boss->words, std::vector<std::string>{"MENU"});
}

TEST_F(MenuFieldTest, AFieldThatCannotBeTypedInOpensItsMenuAnywhere) {
    menuField->dontEdit = true;
    host.click(kFieldX + 10, kFieldY + kFieldHeight / 2);
    ASSERT_TRUE(menuOpen());
    chooseSecond();
    EXPECT_EQ(menuField->src->xtractData(), "Histoire");
    EXPECT_FALSE(editing(menuField));
    // Given the focus (Tab in a dialog), it opens its menu instead of editing.
    host.canvas->activateEditor(host.canvas->eventDraw, menuField, false);
    EXPECT_TRUE(menuOpen());
    EXPECT_EQ(host.canvas->theEditor, nullptr);
}

}  // namespace
}  // namespace qib::test
