// Drives the text editor of a note with a random sequence of what a pupil does (typing
// letters, accents, combining marks, emoji sequences and French quotes; erasing; arrows
// with and without shift; clicks, double and triple clicks; Return and page breaks;
// pastes of styled and plain text; cuts; styles; undo and redo) and checks after every
// step that the caret and the selection stay inside the text and on grapheme
// boundaries, that every paragraph keeps a run, that plain text and length agree and
// that the layout has a sane height. At the end, undoing every step must give back the
// original text and styles, and redoing them the final one.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzHeadless.h"
#include "document/mcmtDocument.h"
#include "document/vakHeadlessWindow.h"
#include "document/vakNote.h"
#include "platform/Clock.h"
#include "platform/Unicode.h"
#include "text/TextClusters.h"
#include "toolkit/bClipboard.h"
#include "toolkit/undos.h"

namespace {

using namespace qib;

const std::vector<std::string> kTyped = {"a",
                                         "Z",
                                         " ",
                                         ".",
                                         "\xC3\xA9",
                                         "\xC3\xA0",
                                         "\xC3\xA7",
                                         "\xCC\x81",
                                         "\xCC\xA7",
                                         "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
                                         "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
                                         "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7",
                                         "\xC2\xAB",
                                         "\xC2\xBB",
                                         "!",
                                         "?",
                                         ":",
                                         "-"};

// Every step that changes text or style is one undo record at most; the history keeps
// 25 of them, so a sequence stops before it could lose the oldest.
constexpr std::int64_t kMaxRecords = 24;

// The editor's clock (double clicks, pauses in typing) moves with the steps only, so
// that the same input always takes the same path.
std::int64_t now = 0;
constexpr std::int64_t kStepMicroseconds = 10'000;

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool more() const { return at_ < size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The text and every style in it, to compare states. A run without a style of its own
// has the text's default one: the same look however it is held.
std::string describe(const textObj& text) {
    const auto styleOf = [&](const textString& run) {
        if (run.tStyle) return run.tStyle;
        return text.defaultTextStyle ? text.defaultTextStyle : textUtils::getDefaultTextStyle();
    };
    std::string out = text.xtractData();
    for (const auto& parag : text.chops) {
        out += "|P";
        if (parag->pStyle)
            out += std::to_string(parag->pStyle->align) + "," +
                   std::to_string(parag->pStyle->pageFeed);
        for (const auto& run : parag->tString) {
            const auto style = styleOf(*run);
            out += "[" + run->tData() + "/" + style->tFont + std::to_string(style->tSize) +
                   std::to_string(style->tBold) + std::to_string(style->tItalic) + "]";
        }
    }
    return out;
}

void check(bool ok) {
    if (!ok) std::abort();
}

// Says what differs, so that a finding can be read without a debugger.
void checkSame(const std::string& actual, const std::string& expected, const char* what) {
    if (actual == expected) return;
    std::fprintf(stderr, "%s:\n  expected %s\n  actual   %s\n", what, expected.c_str(),
                 actual.c_str());
    std::abort();
}

void checkEditor(uiTextEditor& editor) {
    const auto& text = *editor.src;
    const std::int32_t length = text.length();
    auto onBoundary = [&](const textLocator& l) {
        check(l.ch >= 1 && l.ch <= length + 1);
        check(textClusters::snap(text, l.ch) == l.ch);
    };
    onBoundary(editor.chBegin);
    if (!editor.chEnd.inactive) onBoundary(editor.chEnd);
    for (const auto& parag : text.chops) check(parag && !parag->tString.empty());
    check(unicode::codePointCount(text.xtractData()) == length);
    check(std::isfinite(text.height) && text.height >= 0);
}

void step(Input& in, uiEvent& e, vakHeadlessWindow& window, uiTextEditor& editor) {
    auto& host = window.host;
    auto& clipboard = *bClipboard::application();
    const std::uint8_t op = in.next() % 20;
    const bool shift = in.next() & 1;
    const int x = int(editor.topX) + in.next() - 40;
    const int y = int(editor.topY) + in.next() - 40;
    switch (op) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const auto& s = kTyped[in.next() % kTyped.size()];
            host.key(static_cast<unsigned char>(s[0]), s);
            break;
        }
        case 4:
            host.key(keys::kBackspace);
            break;
        case 5:
            host.key(keys::kDelete);
            break;
        case 6:
            host.key(keys::kLeft + in.next() % 4, {}, Modifiers{shift});
            break;
        case 7:
            host.click(x, y, Modifiers{shift});
            break;
        case 8:
        case 9:
            for (int i = 0; i < op - 6; ++i) {
                host.mouseDown(x, y);
                host.mouseUp(x, y);
            }
            break;
        case 10:
            host.key(keys::kReturn);
            break;
        case 11:
            host.key(keys::kReturn, "\r\f");
            break;
        case 12:
            editor.clipCopy(e, clipboard);
            break;
        case 13:
            editor.clipPaste(e, clipboard);
            break;
        case 14:
            clipboard.open();
            clipboard.cString = kTyped[in.next() % kTyped.size()] + "\r" + "ligne";
            editor.clipPaste(e, clipboard);
            break;
        case 15:
            editor.clipCut(e, clipboard);
            break;
        case 16: {
            someParams look;
            look.set(in.next() & 1 ? "bold" : "italic", bool(in.next() & 1));
            if (in.next() & 1) look.set("align", std::int32_t(1 + in.next() % 3));
            editor.styleApply(e, look);
            break;
        }
        case 17:
            undos::doUndo(e);
            break;
        case 18:
            undos::doRedo(e);
            break;
        default:
            // A pause of up to five seconds: long enough to end a burst of typing.
            now += std::int64_t{in.next()} * 20'000;
            host.frame();
            break;
    }
}

// One document for the whole run: making a window for every input would cost far more
// than the steps themselves. Each input starts from the same note text and an empty
// history.
struct Scene {
    std::shared_ptr<mcmtDocument> document = vakDocument::createNew<mcmtDocument>(1);
    vakHeadlessWindow* window = static_cast<vakHeadlessWindow*>(document->theWindow().get());
    uiEvent e = document->canvasEvent();
    std::shared_ptr<vakNote> note;

    Scene() {
        auto& page = *document->view();
        page.scrollTo(e, 0, 0, false);
        note = std::static_pointer_cast<vakNote>(page.noteCreate(e, 40, 40));
    }
    void reset() {
        auto& page = *document->view();
        ui::closeFocusedEditor(e);
        auto& editor = *note->myEditor;
        editor.src->chopInParags("Le \xC2\xAB chat \xC2\xBB dort.\rSecond line",
                                 editor.src->defaultParagStyle, editor.src->defaultTextStyle);
        editor.changeSrc(editor.src);
        page.openEditor(e, note);
        undos::getUndoStack(e)->clearAll();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Scene scene;
    now += 10'000'000;  // no click of the previous input makes a double click with one of this
    scene.reset();
    auto& e = scene.e;
    auto undo = undos::getUndoStack(e);
    auto& editor = *scene.note->myEditor;
    const auto original = describe(*editor.src);
    const auto start = undo->additionMark();

    Input in(data, size);
    while (in.more() && undo->additionMark() - start < kMaxRecords) {
        now += kStepMicroseconds;
        step(in, e, *scene.window, editor);
        checkEditor(editor);
    }
    const auto final = describe(*editor.src);
    // Steps undone by the sequence itself stay in the redo history: redo only as many
    // as are undone here.
    int undone = 0;
    for (; undos::doUndo(e); ++undone) checkEditor(editor);
    checkSame(describe(*editor.src), original, "everything undone");
    for (int i = 0; i < undone; ++i) {
        check(undos::doRedo(e));
        checkEditor(editor);
    }
    checkSame(describe(*editor.src), final, "everything redone");
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setClockForTests([] { return now; });
    textObj::checkIndexes(true);
    fuzzing::startHeadless();
    vakHeadlessWindow::makeDocumentsHeadless();
    return 0;
}
