// The toolkit's text editor on a headless canvas: lock levels, length limits, the
// pending typing style, single-line fields, the grey hint and the caret's blinking.
#include <gtest/gtest.h>

#include "ToolkitScene.h"
#include "platform/Dialogs.h"
#include "toolkit/bClipboard.h"
#include "toolkit/uiTextEditor.h"

namespace qib::test {
namespace {

// Hears what the editor passes on.
class Owner : public uiSprite {
  public:
    // Codes of every key the editor passes on, in order.
    std::vector<int> keys;
    int layouts = 0;
    // Returns true, so a passed-on key counts as handled.
    bool keyDown(uiEvent&, const KeyEvent& key) override {
        keys.push_back(key.code);
        return true;
    }
    void internalChange(uiEvent&, const Value& value) override {
        // Counts only calls whose value is none.
        if (value.isNone()) ++layouts;
    }
};

class TextEditorTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // Counts beeps and answers every dialog request with 0, so nothing waits for a person.
        dialogs::setDialogResponder([this](const dialogs::Request& r) {
            if (r.kind == dialogs::Kind::Beep) ++beeps;
            return dialogs::Answer{0, {}};
        });
        auto text = std::make_shared<textPresenter>();
        // Wraps at 150 units, which is narrow enough for the long paragraph in the Home/End test
        // to wrap.
        text->setWrapAndWidth(150, true);
        editor = std::make_shared<uiTextEditor>(text, bPoint(10, 30), 1);
        // The owner is where the editor passes on keys it does not use.
        editor->resp = owner;
        content->add(editor);
        host.canvas->snapEventDraw();
        // A copy of the canvas's draw event, taken after snapping. The tests use it for direct
        // calls to the editor.
        e = host.canvas->eventDraw;
    }
    void TearDown() override {
        // Resets the responder before the base teardown so later suites get the default dialogs.
        dialogs::setDialogResponder({});
        ToolkitTest::TearDown();
    }
    void focus() { host.canvas->activateEditor(e, editor, false); }
    void type(const std::string& s) {
        // The cast keeps bytes above 127 from turning into negative key codes where char is
        // signed.
        for (char c : s) host.key(static_cast<unsigned char>(c), std::string(1, c));
    }
    std::string text() const { return editor->src->xtractData(); }

    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<uiTextEditor> editor;
    uiEvent e;
    int beeps = 0;
};

TEST_F(TextEditorTest, LockLevelsDecideWhatAPupilMayDo) {
    struct Case {
        const char* what;
        bool dontEdit, dontChange;
        bool focuses, types, copies, cuts, pastes;
    };
    // The flags in each row give the outcome each action should have under that row's dontEdit and
    // dontChange settings.
    const std::vector<Case> cases = {
        {"free", false, false, true, true, true, true, true},
        {"read only", false, true, true, false, true, false, false},
        {"not editable", true, false, false, false, false, false, false},
    };
    auto& clipboard = *bClipboard::application();
    for (const auto& c : cases) {
        // Each case starts unfocused with the text "abc", so results do not carry over from one
        // case to the next.
        host.canvas->activateEditor(e, nullptr, false);
        editor->changeSrcData("abc");
        editor->dontEdit = c.dontEdit;
        editor->dontChange = c.dontChange;
        focus();
        EXPECT_EQ(editor->inEdition, c.focuses) << c.what;
        editor->keyDown(e, KeyEvent{'x', "x", true});
        EXPECT_EQ(text() == "abcx", c.types) << c.what;
        editor->changeSrcData("abc");
        // Positions are 1-based with an exclusive end, so 1..3 selects "ab".
        editor->selectText(e, 1, 3);
        EXPECT_EQ(editor->clipCopy(e, clipboard), c.copies) << c.what;
        clipboard.open();
        clipboard.cString = "Q";
        EXPECT_EQ(editor->clipPaste(e, clipboard), c.pastes) << c.what;
        editor->selectText(e, 1, 2);
        EXPECT_EQ(editor->clipCut(e, clipboard), c.cuts) << c.what;
    }
}

TEST_F(TextEditorTest, TheLengthLimitBeepsAndInsertsNothing) {
    // Nine characters plus the three to be pasted would make 12, above the limit of 10, so the
    // paste is refused whole and beeps once.
    editor->changeSrcData("123456789");
    editor->fieldMaximumLength = 10;
    focus();
    auto& clipboard = *bClipboard::application();
    clipboard.open();
    clipboard.cString = "abc";
    EXPECT_FALSE(editor->clipPaste(e, clipboard));
    EXPECT_EQ(beeps, 1);
    // x brings the length to exactly 10; y would pass the limit, so it beeps and is dropped.
    type("xy");
    EXPECT_EQ(text(), "123456789x");
    EXPECT_EQ(beeps, 2);
    // Typing over a selection frees what it replaces.
    editor->selectText(e, 1, 4);
    // The selection 1..4 frees three characters, so z fits and the text becomes 8 characters long.
    type("z");
    EXPECT_EQ(text(), "z456789x");
}

TEST_F(TextEditorTest, ABoldChosenWithACaretWaitsForTheNextCharacter) {
    editor->changeSrcData("ab");
    focus();
    someParams bold;
    bold.set("bold", true);
    // With only a caret, the text is not restyled. The bold is kept as pending and shows in the
    // editor's styleExtract.
    editor->styleApply(e, bold);
    EXPECT_FALSE(editor->src->styleExtract(1)->thisAsBoolean("bold"));
    EXPECT_TRUE(editor->styleExtract(e, nullptr)->thisAsBoolean("bold"));
    type("c");
    // Position 3 is the c just typed, the only bold character.
    EXPECT_TRUE(editor->src->styleExtract(3)->thisAsBoolean("bold"));
    EXPECT_FALSE(editor->src->styleExtract(1)->thisAsBoolean("bold"));
    // Moving the caret forgets a pending style.
    editor->styleApply(e, bold);
    host.key(keys::kLeft);
    EXPECT_FALSE(editor->ephemereStyle);
    // Paragraph attributes apply at once.
    someParams centred;
    centred.set("align", std::int32_t{2});
    editor->styleApply(e, centred);
    // Read at position 1: the paragraph of "a" is centred without anything being typed.
    EXPECT_EQ(editor->src->styleExtract(1)->def("align", std::int32_t{0}).toInt(), 2);
}

TEST_F(TextEditorTest, TheStyleShownIsTheOneBeforeTheCaretOrTheFirstCharacters) {
    editor->changeSrcData("ab");
    focus();
    editor->selectText(e, 2, 3);
    someParams italic;
    italic.set("italic", true);
    editor->styleApply(e, italic);  // "b" italic
    // A caret at 1 shows the first character's style; carets at 2 and 3 show the character before
    // them, "a" then the italic "b".
    const std::vector<std::pair<std::int32_t, bool>> cases = {{1, false}, {2, false}, {3, true}};
    for (const auto& [caret, shown] : cases) {
        editor->moveCaret(e, caret);
        EXPECT_EQ(editor->styleExtract(e, nullptr)->thisAsBoolean("italic"), shown) << caret;
    }
}

TEST_F(TextEditorTest, ASingleLineFieldEndsOnReturnAndKeepsOneLineOfAPaste) {
    editor->singleLineOnly = true;
    editor->src->singleLineOnly = true;
    focus();
    auto& clipboard = *bClipboard::application();
    clipboard.open();
    // Only the part before the \r is kept.
    clipboard.cString = "first\rsecond";
    ASSERT_TRUE(editor->clipPaste(e, clipboard));
    EXPECT_EQ(text(), "first");
    host.key(keys::kReturn);
    // Return ends the edit and is passed to the owner rather than inserted.
    EXPECT_FALSE(editor->inEdition);
    EXPECT_EQ(owner->keys, (std::vector<int>{keys::kReturn}));
    // Tab always reaches the owner, unless propagation is off.
    focus();
    // This Tab reaches the owner; once dontPropagate is set, a second Tab is neither handled nor
    // passed on.
    host.key(keys::kTab);
    editor->dontPropagate = true;
    EXPECT_FALSE(editor->keyDown(e, KeyEvent{keys::kTab, {}, false}));
    EXPECT_EQ(owner->keys, (std::vector<int>{keys::kReturn, keys::kTab}));
}

TEST_F(TextEditorTest, HomeAndEndGoToTheEndsOfTheCaretsParagraph) {
    focus();
    const std::string first = "short one";
    const std::string second = "alpha beta gamma delta epsilon zeta eta theta iota";
    type(first);
    host.key(keys::kReturn, "\r");
    type(second);
    // first takes positions 1..9 and its \r position 10, so the second paragraph starts at 11 = 9
    // + 2. end is the position just after the last character.
    const std::int32_t start = std::int32_t(first.size()) + 2, end = editor->src->length() + 1;
    // From the end of a wrapped paragraph, Home goes to its start, not to its last line's.
    host.key(keys::kHome);
    EXPECT_EQ(editor->caret(), start);
    // Shift+End selects to the paragraph's end; End alone drops the selection.
    host.key(keys::kRight);
    host.key(keys::kEnd, {}, {.shift = true});
    // The Right step moved the caret one past start, so the selection runs from start + 1 to end.
    EXPECT_EQ(editor->selectionStart(), start + 1);
    EXPECT_EQ(editor->selectionLength(), end - start - 1);
    host.key(keys::kHome);
    EXPECT_EQ(editor->caret(), start);
    EXPECT_EQ(editor->selectionLength(), 0);
    // In the first paragraph End stops before its end mark.
    host.key(keys::kUp);
    host.key(keys::kEnd);
    // Position 10 sits just before the \r that ends "short one".
    EXPECT_EQ(editor->caret(), std::int32_t(first.size()) + 1);
    host.key(keys::kHome, {}, {.shift = true});
    EXPECT_EQ(editor->selectionStart(), 1);
    // Moving the caret and selecting leave the text unchanged.
    EXPECT_EQ(text(), first + "\r" + second);
}

TEST_F(TextEditorTest, TheGreyHintShowsOnlyWhileTheEmptyTextIsNotEdited) {
    // The hint text shown, in grey, while the editor is empty and not focused.
    editor->changeExplicText("Écris ici", "Verdana", 12, 1);
    // Text in red: its smoothed edges are never grey.
    editor->src->defaultTextStyle = std::make_shared<textStyle>();
    editor->src->defaultTextStyle->tColor = Color::fromRGB(0xFF0000);
    const auto greyPixels = [&] {
        redraw();
        host.paint();
        int grey = 0;
        for (int y = 0; y < host.shown.height(); ++y)
            for (int x = 0; x < host.shown.width(); ++x) {
                const auto rgb = host.shown.pixel(x, y) & 0xFFFFFF;
                const int r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
                // Counts mid-grey pixels only: equal channels strictly between 0x40 and 0xC0.
                // Black, white and red text cannot produce them.
                if (r == g && g == b && r > 0x40 && r < 0xC0) ++grey;
            }
        return grey;
    };
    EXPECT_GT(greyPixels(), 0);
    focus();
    EXPECT_EQ(greyPixels(), 0);
    // Drops the focus again; with text present, the hint still must not come back.
    host.canvas->activateEditor(e, nullptr, false);
    editor->changeSrcData("x");
    EXPECT_EQ(greyPixels(), 0);
}

TEST_F(TextEditorTest, TheCaretBlinksOnlyWithoutSelection) {
    editor->changeSrcData("abc");
    focus();
    const bool start = editor->blinkVisible;
    // blinkCycle + 1 steps are enough to flip the caret's visibility at least once.
    for (int i = 0; i <= editor->blinkCycle; ++i) editor->nextBlinking(e, true);
    EXPECT_NE(editor->blinkVisible, start);
    editor->selectAll(e);
    const bool selected = editor->blinkVisible;
    // With a selection, three full cycles leave the visibility as it was.
    for (int i = 0; i <= 3 * editor->blinkCycle; ++i) editor->nextBlinking(e, true);
    EXPECT_EQ(editor->blinkVisible, selected);
}

}  // namespace
}  // namespace qib::test
