// Typing into notes through the canvas's key and mouse events: the editor, its undo
// records, the clipboard, and what is saved.
#include "PageFixture.h"
#include "app/SystemClipboard.h"
#include "document/vakTools.h"
#include "platform/Clipboard.h"
#include "platform/Host.h"
#include "platform/Timer.h"
#include "toolkit/bClipboard.h"
#include "toolkit/clipCommands.h"
#include "toolkit/theTools.h"
#include "toolkit/undos.h"

namespace qib::test {
namespace {

const std::string kThumbsUp = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // with a skin tone
const std::string kEAcuteDecomposed = "e\xCC\x81";

class TextEditingTest : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        view->scrollTo(e, 0, 0, false);  // page units are canvas pixels
        setClockForTests([this] { return now; });
    }
    void TearDown() override {
        setClockForTests({});
        WindowFixture::TearDown();
    }
    // A note made with the note tool, its editor open.
    std::shared_ptr<vakNote> noteByTool(int x, int y) {
        vakToolUtils::chooseTool(e,
                                 theTools::isToolRegistered(vakToolUtils::theToolNotetaking.get()));
        view->toolForce(e, vakToolUtils::theToolNotetaking);
        click(x, y);
        return notesOf(*view).back();
    }
    // A click of its own, never part of a double click.
    void click(int x, int y, Modifiers modifiers = {}) {
        now += 1'000'000;
        window->host.frame();
        window->host.mouseMove(x, y, modifiers);
        window->host.click(x, y, modifiers);
    }
    void type(const std::string& text) {
        for (std::size_t i = 0; i < text.size();) {
            // One key per character, as the keyboard sends them.
            std::size_t n = 1;
            while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
                ++n;
            window->host.key(static_cast<unsigned char>(text[i]), text.substr(i, n));
            i += n;
        }
    }
    void press(int code, Modifiers modifiers = {}, int times = 1) {
        for (int i = 0; i < times; ++i) window->host.key(code, {}, modifiers);
    }
    uiTextEditor* focused() const {
        return dynamic_cast<uiTextEditor*>(window->host.canvas->theEditor.get());
    }
    std::string undoName() const { return undos::doUndoGetText(e); }

    std::int64_t now = 1'000'000;
};

TEST_F(TextEditingTest, TheNoteToolOpensTheNewNotesEditorAndTypingGoesIn) {
    auto note = noteByTool(100, 100);
    ASSERT_EQ(focused(), note->myEditor.get());
    type("\xC3\x89t\xC3\xA9 \xC2\xAB ici \xC2\xBB " + kThumbsUp + " ");
    window->host.key('e', kEAcuteDecomposed);  // a dead key's letter, composed as it comes
    EXPECT_EQ(note->text(), "\xC3\x89t\xC3\xA9 \xC2\xAB ici \xC2\xBB " + kThumbsUp + " \xC3\xA9");
    EXPECT_TRUE(document->changed());
    EXPECT_EQ(undoName(), "Insert Text");

    // Backspace removes a letter with the accent typed after it, and the emoji with its
    // modifier, never half of them.
    type("e\xCC\x81");
    press(keys::kBackspace, {}, 4);
    EXPECT_EQ(note->text(), "\xC3\x89t\xC3\xA9 \xC2\xAB ici \xC2\xBB ");
    EXPECT_EQ(undoName(), "Delete Text");
}

// A combining mark typed apart from its letter composes with the letter where
// canonical composition has a character for both, and stays a mark elsewhere.
TEST_F(TextEditingTest, AMarkTypedAfterItsLetterComposesWithIt) {
    const std::string acute = "\xCC\x81", cedilla = "\xCC\xA7";
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"e", acute}, "\xC3\xA9"},          {{"E", acute, "c", cedilla}, "\xC3\x89\xC3\xA7"},
        {{"q", acute}, "q" + acute},         {{acute}, acute},
        {{"a", "\r", acute}, "a\r" + acute},
    };
    auto note = noteByTool(100, 100);
    for (const auto& [typed, composed] : cases) {
        note->setText(&e, "");
        note->openEditor(e);
        for (const auto& key : typed) window->host.key(key == "\r" ? keys::kReturn : 'x', key);
        EXPECT_EQ(note->text(), composed);
    }
    // The composed letter keeps the letter's own style.
    note->setText(&e, "");
    note->openEditor(e);
    someParams bold;
    bold.set("bold", true);
    note->myEditor->styleApply(e, bold);
    type("e");
    type(acute);
    EXPECT_EQ(note->text(), "\xC3\xA9");
    EXPECT_TRUE(note->myEditor->src->styleExtract(1)->thisAsBoolean("bold"));
}

TEST_F(TextEditingTest, TheNoteGrowsDownwardsWithItsTextNeverSideways) {
    auto note = noteByTool(50, 50);
    const auto before = *note->getBounds();
    for (int line = 0; line < 12; ++line) type("Une ligne de texte assez longue pour passer. ");
    const auto after = *note->getBounds();
    EXPECT_EQ(after.w(), before.w());
    EXPECT_EQ(after.x(), before.x());
    EXPECT_EQ(after.y(), before.y());
    EXPECT_GT(after.h(), before.h());
    EXPECT_LE(note->myEditor->src->width, globNotes::startWidth);
}

// A keystroke redraws the band of the lines it changed and keeps the rest of the
// picture: marks painted outside that band survive the next frame, one on the same row
// does not, and the picture is otherwise the one a full redraw makes. When the
// paragraph gains a line, what lies below moves down: everything is drawn again.
TEST_F(TextEditingTest, TypingRedrawsTheEditedLinesOnlyUntilTheTextGrows) {
    constexpr Color kMark = Color::fromRGB(0xFF00FF);
    auto note = noteByTool(50, 50);
    note->setText(&e, "un\rdeux\rtrois");
    note->openEditor(e);
    auto& editor = *note->myEditor;
    editor.moveCaret(e, 3);
    window->host.frame();
    uiCanvas& canvas = *window->host.canvas;
    auto rowOf = [&](std::int32_t ch) {
        textLocator at;
        editor.src->char2Loc(ch, at);
        return static_cast<int>(editor.topY + at.y + at.h / 2);
    };
    const bRect box = *note->getBounds();
    const int noteRight = static_cast<int>(box.x() + box.w());
    const std::vector<std::pair<int, int>> kept = {
        {noteRight - 20, rowOf(10)},                      // by "trois"
        {60, static_cast<int>(box.y() + box.h()) + 30}};  // under the note
    const std::pair<int, int> sameRow = {canvas.width() - 3, rowOf(1)};
    auto paintMarks = [&] {
        for (const auto& [x, y] : kept) canvas.BVG.setPixel(x, y, kMark);
        canvas.BVG.setPixel(sameRow.first, sameRow.second, kMark);
    };
    auto pixels = [&] {
        Picture& p = *canvas.bufferView.picture;
        return std::vector<std::uint32_t>(p.argbData(), p.argbData() + p.width() * p.height());
    };
    // Pixels that differ from a full redraw.
    auto staleAfterFullRedraw = [&] {
        const auto partial = pixels();
        canvas.drawInternal(false);
        const auto full = pixels();
        std::vector<std::pair<int, int>> stale;
        const int w = canvas.bufferView.picture->width();
        for (std::size_t i = 0; i < full.size(); ++i)
            if (partial[i] != full[i])
                stale.emplace_back(static_cast<int>(i) % w, static_cast<int>(i) / w);
        return stale;
    };

    paintMarks();
    type("e");
    window->host.frame();
    EXPECT_NE(canvas.BVG.pixel(sameRow.first, sameRow.second), kMark);
    EXPECT_EQ(staleAfterFullRedraw(), kept);

    const int troisRow = rowOf(11);
    paintMarks();
    type(" et encore des mots pour passer a la ligne");
    window->host.frame();
    EXPECT_GT(rowOf(11 + 42), troisRow);
    EXPECT_EQ(staleAfterFullRedraw(), (std::vector<std::pair<int, int>>{}));
}

TEST_F(TextEditingTest, UndoStepsAreTheOnesAPupilExpects) {
    auto note = noteByTool(100, 100);
    type("abc");
    press(keys::kBackspace, {}, 2);  // typing then backspacing: two steps
    EXPECT_EQ(note->text(), "a");
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(note->text(), "abc");
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(note->text(), "");
    ASSERT_TRUE(undos::doRedo(e));
    ASSERT_TRUE(undos::doRedo(e));
    EXPECT_EQ(note->text(), "a");

    // Forward deletions gather in text order too.
    note->setText(&e, "0123456");
    note->openEditor(e);
    note->myEditor->moveCaret(e, 2);
    press(keys::kDelete, {}, 3);
    EXPECT_EQ(note->text(), "0456");
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(note->text(), "0123456");

    // Typing over a selection is one step that both removes and inserts.
    note->openEditor(e);
    note->myEditor->selectText(e, 2, 5);
    type("xy");
    EXPECT_EQ(note->text(), "0xy456");
    EXPECT_EQ(undoName(), "Delete & Insert Text");
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(note->text(), "0123456");
}

// A style chosen on an empty line waits in the line's run for what is typed: undoing
// that typing, then everything, then redoing it all gives each state back exactly.
TEST_F(TextEditingTest, AStyleChosenOnAnEmptyLineSurvivesUndoOfTheTypingAfterIt) {
    auto note = noteByTool(100, 100);
    type("abc");
    press(keys::kReturn);
    someParams italic;
    italic.set("italic", true);
    note->myEditor->styleApply(e, italic);
    const auto italicOnLastLine = [&] {
        const auto& run = note->myEditor->src->chops.back()->tString.front();
        return run->tStyle && run->tStyle->tItalic;
    };
    EXPECT_TRUE(italicOnLastLine());
    type("!");
    ASSERT_TRUE(undos::doUndo(e));
    EXPECT_EQ(note->text(), "abc\r");
    EXPECT_TRUE(italicOnLastLine());
    int undone = 0;
    for (; undos::doUndo(e); ++undone) {
    }
    EXPECT_EQ(note->text(), "");
    for (int i = 0; i < undone; ++i) ASSERT_TRUE(undos::doRedo(e));
    EXPECT_EQ(note->text(), "abc\r");
    EXPECT_TRUE(italicOnLastLine());
}

// One undo takes back at most a paragraph, or a burst of keys: a record closes after a
// paragraph mark is typed or erased, and before a key that follows a pause of 3 s.
TEST_F(TextEditingTest, AnUndoStepIsAParagraphOrABurstOfKeys) {
    auto note = noteByTool(100, 100);
    auto pause = [&](double seconds) { now += static_cast<std::int64_t>(seconds * 1e6); };
    struct Case {
        const char* what;
        std::string start;
        std::function<void()> input;
        std::vector<std::string> undone;  // the text after each undo
    };
    const Case cases[] = {
        {"paragraphs typed",
         "",
         [&] { type("un"), press(keys::kReturn), type("deux"), press(keys::kReturn), type("x"); },
         {"un\rdeux\r", "un\r", ""}},
        {"two bursts",
         "",
         [&] { type("un "), pause(4), type("deux"), pause(2.9), type("!"); },
         {"un ", ""}},
        {"backspace runs",
         "abcdef",
         [&] { press(keys::kBackspace, {}, 2), pause(3), press(keys::kBackspace, {}, 2); },
         {"abcd", "abcdef"}},
        {"backspace over a paragraph mark",
         "un\rdeux",
         [&] { press(keys::kBackspace, {}, 5), press(keys::kBackspace); },
         {"un", "un\rdeux"}},
    };
    for (const auto& [what, start, input, undone] : cases) {
        SCOPED_TRACE(what);
        note->setText(&e, start);
        note->openEditor(e);
        note->myEditor->selectCaretAtEnd(e);
        input();
        for (const auto& text : undone) {
            ASSERT_TRUE(undos::doUndo(e));
            EXPECT_EQ(note->text(), text);
        }
        press(keys::kRight);  // nothing of the case stays open for the next
    }
}

TEST_F(TextEditingTest, UndoNamesInFrench) {
    generalUtils::theApplicationLanguage = generalUtils::kFrench;
    generalUtils::fillCoreMessages();
    auto note = noteByTool(100, 100);
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[&] { type("bonjour"); }, "Insérer du texte"},
        {[&] { press(keys::kBackspace); }, "Effacer du texte"},
        {[&] {
             note->myEditor->selectAll(e);
             note->myEditor->clipCut(e, *bClipboard::application());
         },
         "Couper du texte"},
        {[&] { note->myEditor->clipPaste(e, *bClipboard::application()); }, "Coller du texte"},
        {[&] {
             note->myEditor->selectAll(e);
             someParams bold;
             bold.set("bold", true);
             note->myEditor->styleApply(e, bold);
         },
         "Appliquer un style à du texte"},
        {[&] {
             note->myEditor->selectText(e, 1, 3);
             type("x");
         },
         "Effacer et insérer du texte"},
    };
    for (const auto& [step, name] : steps) {
        step();
        press(keys::kLeft);  // closes the open record
        EXPECT_EQ(undoName(), name);
    }
}

// Cmd+B, I, U and T style the text being edited in either language; a style chosen
// with only a caret waits for the next character and is no undo step of its own.
TEST_F(TextEditingTest, StyleKeysWorkOnTheTextBeingEdited) {
    const Modifiers command{false, true, false, false};
    for (const auto language : {generalUtils::kEnglish, generalUtils::kFrench}) {
        SCOPED_TRACE(language);
        generalUtils::theApplicationLanguage = language;
        generalUtils::fillCoreMessages();
        auto note = noteByTool(100, 100 + 100 * language);
        auto& editor = *note->myEditor;
        auto styleAt = [&](std::int32_t at) { return editor.src->styleExtract(at); };
        type("mot");
        editor.selectAll(e);
        press('b', command);
        press('u', command);
        EXPECT_TRUE(styleAt(2)->thisAsBoolean("bold"));
        EXPECT_TRUE(styleAt(2)->thisAsBoolean("underline"));
        press('t', command);
        EXPECT_FALSE(styleAt(2)->thisAsBoolean("bold"));
        EXPECT_FALSE(styleAt(2)->thisAsBoolean("underline"));
        press(keys::kRight);
        press('i', command);
        type("x");
        EXPECT_TRUE(styleAt(4)->thisAsBoolean("italic"));
        EXPECT_FALSE(styleAt(3)->thisAsBoolean("italic"));
        ASSERT_TRUE(undos::doUndo(e));  // the x
        ASSERT_TRUE(undos::doUndo(e));  // plain again
        EXPECT_EQ(note->text(), "mot");
        EXPECT_TRUE(styleAt(2)->thisAsBoolean("underline"));
    }
}

TEST_F(TextEditingTest, EscapeClosesTheEditorThenClearsTheSelection) {
    auto note = noteByTool(100, 100);
    type("x");
    press(keys::kLeft);
    press(keys::kEscape);
    EXPECT_EQ(focused(), nullptr);
    EXPECT_TRUE(note->selected());
    EXPECT_EQ(theTools::curTool(), theTools::theToolSelecting);
    press(keys::kEscape);
    EXPECT_FALSE(note->selected());
    // Return opens the editor of the one selected note again, with the edit tool, the
    // caret at the end; and it does nothing else.
    view->selectAddAlone(e, note);
    const auto lastStep = undoName();
    document->changed(false);
    press(keys::kReturn);
    EXPECT_EQ(focused(), note->myEditor.get());
    EXPECT_EQ(theTools::curTool(), theTools::theToolEditing);
    EXPECT_EQ(note->text(), "x");
    EXPECT_EQ(note->myEditor->caret(), 2);
    EXPECT_FALSE(document->changed());
    EXPECT_EQ(undoName(), lastStep);

    // The same for a note selected with the select tool.
    press(keys::kHome);
    press(keys::kEscape);
    press(keys::kEscape);
    view->toolForce(e, theTools::theToolSelecting);
    const bRect box = *note->getBounds();
    click(static_cast<int>(box.centerX()), static_cast<int>(box.centerY()));
    ASSERT_TRUE(note->selected());
    press(keys::kReturn);
    EXPECT_EQ(focused(), note->myEditor.get());
    EXPECT_EQ(note->text(), "x");
    EXPECT_EQ(note->myEditor->caret(), 2);
    EXPECT_FALSE(document->changed());
}

TEST_F(TextEditingTest, NavigationKeysScrollThePageAndAreNeverTyped) {
    auto note = noteByTool(100, 100);
    type("ab");
    for (int code : {keys::kPageDown, keys::kPageUp, keys::kHome, keys::kEnd, keys::kHelp,
                     keys::functionKey(3)})
        press(code);
    EXPECT_EQ(note->text(), "ab");
    // The page-break command's carriage return and form feed are text.
    window->host.key(keys::kReturn, "\r\f");
    EXPECT_EQ(note->myEditor->src->chops.size(), 2u);
    EXPECT_EQ(note->text(), "ab\r\f");
}

// Keys and pastes that take the caret out of the page area scroll the page by the
// least amount that shows the caret's line again.
TEST_F(TextEditingTest, ThePageFollowsTheCaret) {
    auto note = noteByTool(100, 100);
    std::string lines = "ligne";
    for (int i = 1; i < 128; ++i) lines += "\rligne";
    note->setText(&e, lines);
    note->openEditor(e);
    auto& editor = *note->myEditor;
    const bRect area = view->pageArea();
    auto caretOnCanvas = [&] {
        const double top = (editor.topY + editor.chBegin.y) * view->ctx->z + view->ctx->sy;
        return std::pair(top, top + editor.chBegin.h * view->ctx->z);
    };
    auto caretShows = [&] {
        const auto [top, bottom] = caretOnCanvas();
        return top >= area.y() && bottom <= area.y() + area.h();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"typing at the end", [&] { editor.selectCaretAtEnd(e), type("x"); }},
        {"up to the start", [&] { press(keys::kUp, {}, 128); }},
        {"Return at the end", [&] { editor.selectCaretAtEnd(e), press(keys::kReturn); }},
        {"Backspace after a move", [&] { editor.moveCaret(e, 3), press(keys::kBackspace); }},
        {"a paste at the end",
         [&] {
             editor.selectCaretAtEnd(e);
             bClipboard::application()->open(e);
             bClipboard::application()->cString = "fin";
             editor.clipPaste(e, *bClipboard::application());
         }},
    };
    for (const auto& [what, move] : moves) {
        SCOPED_TRACE(what);
        move();
        EXPECT_TRUE(caretShows());
    }
    // The least amount: the caret's line sits on the bottom edge, not in the middle.
    EXPECT_NEAR(caretOnCanvas().second, area.y() + area.h(), 1.0);
    // A caret already in view leaves the page where it is.
    const auto scrolled = view->ctx->sy;
    press(keys::kLeft);
    EXPECT_EQ(view->ctx->sy, scrolled);
}

// A selection over several lines is painted inside the note's box and nowhere else,
// wherever the note lies on the page.
TEST_F(TextEditingTest, ASelectionIsPaintedWithinItsNote) {
    auto note = noteByTool(300, 60);
    note->setText(&e, "un\rdeux\rtrois");
    note->openEditor(e);
    auto& editor = *note->myEditor;
    editor.selectText(e, 2, 12);
    window->host.frame();
    uiCanvas& canvas = *window->host.canvas;
    canvas.drawInternal(false);
    Picture& p = *canvas.bufferView.picture;
    const int right = static_cast<int>(std::ceil(editor.topX + editor.topW)) + 2;
    int inside = 0, outside = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if ((p.argbData()[y * p.width() + x] & 0xFFFFFF) == editor.colorSelection.toRGB())
                ++(x <= right && x >= editor.topX - 2 ? inside : outside);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(TextEditingTest, ClicksPlaceTheCaretAndSelectWordsAndParagraphs) {
    auto note = noteByTool(100, 100);
    type("un deux trois");
    press(keys::kReturn);
    type("quatre");
    auto& editor = *note->myEditor;
    press(keys::kEscape);
    press(keys::kEscape);
    view->toolForce(e, theTools::theToolEditing);
    const int lineY = int(editor.topY + editor.topA / 2);
    click(int(editor.topX + 1), lineY);
    ASSERT_EQ(focused(), &editor);
    EXPECT_EQ(editor.caret(), 1);
    // A click in the note below the text puts the caret at the end of the text.
    click(int(editor.topX + 40), int(editor.topY) + 100);
    EXPECT_EQ(editor.caret(), editor.src->length() + 1);
    const auto pressOnDeux = [&] {
        now += 100'000;
        window->host.mouseDown(int(editor.topX + 40), lineY);
        window->host.mouseUp(int(editor.topX + 40), lineY);
    };
    click(int(editor.topX + 40), lineY);
    pressOnDeux();
    EXPECT_EQ(editor.directCopy()->xtractData(), "deux");
    pressOnDeux();
    EXPECT_EQ(editor.directCopy()->xtractData(), "un deux trois");  // up to its end mark
}

TEST_F(TextEditingTest, ShiftArrowsSelectWholeClustersAndCutCopyPasteMoveText) {
    auto first = noteByTool(50, 50);
    type("a" + kThumbsUp + "b");
    press(keys::kLeft);
    press(keys::kLeft, Modifiers{true});
    EXPECT_EQ(first->myEditor->directCopy()->xtractData(), kThumbsUp);
    auto& clipboard = *bClipboard::application();
    ASSERT_TRUE(first->myEditor->clipCut(e, clipboard));
    EXPECT_EQ(first->text(), "ab");

    auto second = noteByTool(300, 50);
    type("<>");
    press(keys::kLeft);
    ASSERT_TRUE(second->myEditor->clipPaste(e, clipboard));
    EXPECT_EQ(second->text(), "<" + kThumbsUp + ">");
    EXPECT_EQ(undoName(), "Paste Text");
}

// A copy reuses the previous copy's bytes for every object nobody touched: whatever
// the keys, the clipboard and undo do to a note's text reaches the next copy.
TEST_F(TextEditingTest, EveryCopyHoldsTheTextAsItWasJustEdited) {
    auto note = noteByTool(100, 100);
    auto& clipboard = *bClipboard::application();
    struct Edit {
        const char* what;
        std::function<void()> edit;
        std::string text;
    };
    const Edit edits[] = {
        {"type", [&] { type("Le Nil"); }, "Le Nil"},
        {"new paragraph", [&] { press(keys::kReturn), type("coule"); }, "Le Nil\rcoule"},
        {"backspace", [&] { press(keys::kBackspace, {}, 2); }, "Le Nil\rcou"},
        {"cut",
         [&] {
             press(keys::kLeft, Modifiers{true}, 3);
             note->myEditor->clipCut(e, clipboard);
         },
         "Le Nil\r"},
        {"paste", [&] { note->myEditor->clipPaste(e, clipboard); }, "Le Nil\rcou"},
        {"undo", [&] { undos::doUndo(e); }, "Le Nil\r"},
        {"redo", [&] { undos::doRedo(e); }, "Le Nil\rcou"},
        {"close the editor", [&] { press(keys::kEscape); }, "Le Nil\rcou"},
    };
    for (const auto& [what, edit, text] : edits) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(document->contentSnapshot());
        edit();
        EXPECT_EQ(note->text(), text);
        auto reopened = openedCopy(*document);
        ASSERT_TRUE(reopened);
        const auto notes = notesOf(page(*reopened));
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0]->text(), text);
    }
}

TEST_F(TextEditingTest, TextLeavesForAndComesFromOtherApplications) {
    host::ensureApplication();
    systemClipboard::useApplicationClipboard();
    auto note = noteByTool(50, 50);
    type(
        "x\x1C"
        "y");  // an unticked check box icon inside
    note->myEditor->selectAll(e);
    auto& clipboard = *bClipboard::application();
    ASSERT_TRUE(note->myEditor->clipCopy(e, clipboard));
    systemClipboard::setSystemClipboard();
    EXPECT_EQ(clipboard::text(), "x y");

    clipboard::put(clipboard::Content{std::string("dehors\nligne"), std::nullopt, false});
    systemClipboard::getSystemClipboard();
    note->myEditor->moveCaret(e, 2);
    ASSERT_TRUE(note->myEditor->clipPaste(e, clipboard));
    EXPECT_EQ(note->text(),
              "xdehors\rligne\x1C"
              "y");
}

// Page objects pasted while a note is edited give the note their text; objects without
// text are refused with a beep, and never land on the page behind the note.
TEST_F(TextEditingTest, PageObjectsPastedIntoANoteGiveOnlyTheirText) {
    auto& clipboard = *bClipboard::application();
    noteByTool(50, 50);
    press(keys::kEscape);
    ASSERT_TRUE(view->clipCopy(e, clipboard));
    auto note = noteByTool(300, 50);
    type("a");
    const auto before = beeps;
    ui::clipboardCommand(*window->host.canvas, "paste");
    EXPECT_EQ(beeps, before + 1);
    EXPECT_EQ(notesOf(*view).size(), 2u);
    EXPECT_EQ(note->text(), "a");
    EXPECT_EQ(focused(), note->myEditor.get());

    noteByTool(50, 250);
    type("texte");
    press(keys::kEscape);
    ASSERT_TRUE(view->clipCopy(e, clipboard));
    note->openEditor(e);
    note->myEditor->selectCaretAtEnd(e);
    ui::clipboardCommand(*window->host.canvas, "paste");
    EXPECT_EQ(note->text(), "atexte");
    EXPECT_EQ(notesOf(*view).size(), 3u);
    EXPECT_EQ(beeps, before + 1);
}

TEST_F(TextEditingTest, StyledTextLinksAndIconsSurviveSaveAndReopen) {
    auto note = noteByTool(60, 60);
    type("Titre");
    press(keys::kReturn);
    type("corps \x01 fin");
    note->myEditor->selectText(e, 1, 6);
    someParams look;
    look.set("bold", true);
    look.set("color", Color::fromRGB(0xAA0000));
    look.set("align", std::int32_t{2});
    note->myEditor->styleApply(e, look);
    auto& parag = *note->myEditor->src->chops[1];
    parag.tString.push_back(std::make_shared<hyperString>(std::string("\0page\0"
                                                                      "1\0",
                                                                      8) +
                                                              "\x01lien",
                                                          nullptr));
    saveTo = dir / "notes.stu";
    ASSERT_TRUE(document->save());
    const auto saved = note->myEditor->src->xtractData();

    auto reopened = openDocument(dir / "notes.stu");
    ASSERT_TRUE(reopened);
    auto notes = notesOf(page(*reopened));
    ASSERT_EQ(notes.size(), 1u);
    const auto& text = *notes[0]->myEditor->src;
    EXPECT_EQ(text.xtractData(), saved);
    ASSERT_EQ(text.chops.size(), 2u);
    const auto& title = *text.chops[0];
    ASSERT_TRUE(title.tString[0]->tStyle);
    EXPECT_TRUE(title.tString[0]->tStyle->tBold);
    EXPECT_EQ(title.tString[0]->tStyle->tColor, Color::fromRGB(0xAA0000));
    ASSERT_TRUE(title.pStyle);
    EXPECT_EQ(title.pStyle->align, 2);
    EXPECT_TRUE(text.chops[1]->tString.back()->isHyper());
}

}  // namespace
}  // namespace qib::test
