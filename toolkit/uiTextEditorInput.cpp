// Mouse and keys of the text editor.
#include <algorithm>
#include <string>

#include "platform/Dialogs.h"
#include "platform/Unicode.h"
#include "text/TextClusters.h"
#include "toolkit/styleCommands.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/uiTextEditor.h"

namespace qib {

namespace {

// Any character absent from this list counts as part of a word. That includes the 0 that
// codePoints::at answers out of range.
bool isWordDelimiter(char32_t c) {
    static constexpr std::u32string_view delimiters = U" .,;@()+=\"/\\{}[]\u00BB\u00AB!?:";
    return delimiters.find(c) != std::u32string_view::npos;
}

// The characters of a paragraph's plain text, 1-based through at().
class codePoints {
  public:
    // Decodes UTF-8 by the lead byte alone: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
    // otherwise four. The lead byte keeps its low 7 - n bits and each following byte adds its low
    // 6. Example: C3 A9 gives n = 2, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    explicit codePoints(std::string_view utf8) {
        for (std::size_t i = 0; i < utf8.size();) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            char32_t v = n == 1 ? c : c & (0xFF >> (n + 1));
            // The i + k bound stops a sequence cut short by the end of the data, which keeps the
            // bits read so far.
            for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
                v = (v << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            chars_.push_back(v);
            i += n;
        }
    }
    std::int32_t size() const { return static_cast<std::int32_t>(chars_.size()); }
    // Positions outside 1..size() answer 0, which is neither a space nor a delimiter, so the word
    // scans may look one past either end.
    char32_t at(std::int32_t p) const { return p >= 1 && p <= size() ? chars_[p - 1] : 0; }

  private:
    std::u32string chars_;
};

// Where a word ends, walking from p backwards (direction < 0) or forwards.
std::int32_t findWordLimit(const codePoints& s, std::int32_t p, int direction) {
    // Backwards, the answer is the position of the word's first character, or 1 at the paragraph
    // start. In "ab cd", a scan from 4 answers 4, because position 3 holds a space.
    if (direction < 0) {
        for (; p > 1; --p) {
            if (s.at(p) == U' ') return p + 1;
            if (isWordDelimiter(s.at(p - 1))) return p;
        }
        return 1;
    }
    // Forwards, the answer is the word's last character: the one before a space at p, or the one
    // followed by a delimiter. With neither, it is the paragraph's last character. In "ab cd", a
    // scan from 1 answers 2 and a scan from 5 answers 5.
    for (p = std::max(p, 1); p < s.size(); ++p) {
        if (s.at(p) == U' ') return p - 1;
        if (isWordDelimiter(s.at(p + 1))) return p;
    }
    return s.size();
}

// Besides Help and the page keys, every code from kF1 upward counts.
bool isNavigationKey(int code) {
    return code == keys::kHelp || code == keys::kPageUp || code == keys::kPageDown ||
           code >= keys::kF1;
}

}  // namespace

// ---- mouse --------------------------------------------------------------------------

bool uiTextEditor::mouseDown(uiEvent& e) {
    // A locked editor answers false, so it does not claim the press.
    if (isLocked(lockNoEdit)) return false;
    if (e.multipleClick > 0) return true;  // the series' first click placed the caret
    const bPoint p = textPoint(e);
    // The press's x is kept for mouseDrag, which measures the sideways moves of a single-line
    // field from it.
    mx0 = p.x;
    if (auto canvas = e.canvas())
        canvas->activateEditor(e, std::dynamic_pointer_cast<focusABLE>(shared_from_this()), false);
    // Activation may leave this editor out of edition, and then the press is not claimed.
    if (!inEdition) return false;
    chBeforeClic = chBegin.ch;
    cancelClose(e, closeKeep);
    ephemereStyle.reset();
    const std::int32_t at = positionAt(p);
    // With no selection, the anchor is first set at the caret. The swap puts the anchor in
    // chBegin, so chEnd, the end that drags follow, goes to the click. After mouseUp, chBegin
    // holds the far end, so an existing selection keeps its anchor.
    if (e.shiftDown) {
        if (chEnd.inactive) locate(chEnd, chBegin.ch);
        std::swap(chBegin, chEnd);
        locate(chEnd, at);
    } else {
        // A plain click drops any selection and puts the caret at the click.
        dropSelection();
        locate(chBegin, at);
    }
    restartBlink();
    mustRedraw(e, 0);
    return true;
}

void uiTextEditor::mouseDrag(uiEvent&, uiEvent& currentEvent) {
    if (!inEdition || currentEvent.still) return;
    dragScroll(currentEvent);
    bPoint p = textPoint(currentEvent);
    // Outside the text's height, x is pushed past the left edge when the pointer is above and past
    // the right edge when it is below.
    if (p.y < 0 || p.y >= src->height) {
        const bool below = p.y >= 0;
        if (singleLineOnly && !src->wrap) {
            // One line: only a clear move sideways runs the selection to an end.
            if (p.x < mx0 - 3) p.x = -1;
            if (p.x > mx0 + 3) p.x = src->width + 1;
            // Example: pressed at x = 50, a drag above at x = 52 keeps 52, while one at x = 46
            // becomes -1. A y of 0 keeps the point on the one line.
            p.y = 0;
        } else {
            p.x = below ? src->width + 1 : -1;
        }
    }
    const std::int32_t at = positionAt(p);
    // No redraw is needed when the moving end is already there.
    if (!chEnd.inactive && at == chEnd.ch) return;
    // The first move of a drag starts the selection at the caret.
    if (chEnd.inactive) chEnd = chBegin;
    locate(chEnd, at);
    mustRedraw(currentEvent, 0);
}

void uiTextEditor::mouseUp(uiEvent&, uiEvent& currentEvent) {
    if (!inEdition) return;
    // A press with no drag, or a drag that came back to its start, leaves no selection.
    if (!chEnd.inactive && chEnd.ch == chBegin.ch) dropSelection();
    if (hasSelection()) std::swap(chBegin, chEnd);  // shift+arrows move the far end
    restartBlink();
    if (!specialKeepCaretCenteredY) notifyCaretMoved(currentEvent);
    mustRedraw(currentEvent, 0);
}

void uiTextEditor::mouseUpDouble(uiEvent&, uiEvent& currentEvent) {
    // The first press of the series put chBegin at the click, so the selection grows around that
    // position.
    if (inEdition) extendSelection(currentEvent, chBegin.ch, selectWord);
}

void uiTextEditor::mouseUpTriple(uiEvent&, uiEvent& currentEvent) {
    if (inEdition) extendSelection(currentEvent, chBegin.ch, selectParagraph);
}

void uiTextEditor::extendSelection(uiEvent& e, std::int32_t at, SelectMode mode) {
    // The position is clamped to 1..length+1. findChop then leaves in offset the position inside
    // the paragraph, and start undoes that: at 12 with offset 3 gives start 10.
    std::int32_t offset = std::clamp(at, 1, src->length() + 1);
    const std::int32_t index = src->findChop(offset);
    if (index < 0) return;
    const auto& parag = *src->chops[static_cast<std::size_t>(index)];
    const std::int32_t start = at - offset + 1;  // text position of the paragraph's start
    std::int32_t from = 1, to = parag.length();
    // Inside a link, a double click takes the whole range extendHyperString reports. Paragraph
    // mode ignores the link and keeps 1..length.
    if (auto link = extendHyperString(parag, offset); link && mode == selectWord) {
        from = link->first;
        to = link->second;
    } else if (mode == selectWord) {
        const codePoints s(parag.xtractData());
        from = findWordLimit(s, offset - 1, -1);
        to = std::min(parag.length(), findWordLimit(s, offset, +1) + 1);
    }
    // Both ends move to cluster boundaries. When snapping pulled the end back inside a cluster,
    // one step forward takes in the whole cluster.
    from = textClusters::snap(*src, start + from - 1);
    std::int32_t end = textClusters::snap(*src, start + to - 1);
    if (end < start + to - 1) end = textClusters::step(*src, end, +1);
    selectText(e, from, end);
    notifyCaretMoved(e);
}

// ---- keys ---------------------------------------------------------------------------

bool uiTextEditor::keyDown(uiEvent& e, const KeyEvent& key) {
    // With Command or Control, only style shortcuts are handled. Any other such key answers false
    // and stays unclaimed.
    if (key.modifiers.command || key.modifiers.control) {
        // The English menus have no text styles: their keys work on the text at hand.
        const auto style = ui::styleOfShortcut(key);
        if (style) ui::toggleStyle(e, *this, *style);
        return style.has_value();
    }
    const int code = key.code;
    // Return and a bare newline are checked before typed text, so neither is inserted as it
    // arrives.
    if (code == keys::kReturn || code == '\n') return keyReturn(e, key);
    if (key.typesText && !key.text.empty()) return keyText(e, key.text);
    switch (code) {
        case keys::kLeft:
        case keys::kRight:
        case keys::kUp:
        case keys::kDown:
            return keyArrow(e, key);
        case keys::kHome:
        case keys::kEnd:
            return keyLineEnd(e, key);
        case keys::kBackspace:
        case keys::kDelete:
            return keyErase(e, code);
        // kEnter ends the edit instead of typing anything.
        case keys::kEnter:
            endEditing(e);
            return true;
        default:
            break;
    }
    // The page scrolls on these; a form feed from Page Down is never text.
    if (isNavigationKey(code)) return false;
    // All other keys go on to the responder.
    return passToResponder(e, key);
}

// A temporary editor (a field of a panel) gives the focus back to the editor it put on
// hold; a regular one just lets it go.
void uiTextEditor::endEditing(uiEvent& e) {
    if (auto canvas = e.canvas()) canvas->activateEditor(e, nullptr, isTemporary());
}

bool uiTextEditor::passToResponder(uiEvent& e, const KeyEvent& key) {
    // dontPropagate keeps keys from the responder. A responder that has gone also answers false.
    if (dontPropagate) return false;
    auto r = resp.lock();
    return r && r->keyDown(e, key);
}

bool uiTextEditor::keyArrow(uiEvent& e, const KeyEvent& key) {
    cancelClose(e, closeKeep);
    ephemereStyle.reset();
    const int code = key.code;
    const bool backwards = code == keys::kLeft || code == keys::kUp;
    const bool byLine = code == keys::kUp || code == keys::kDown;
    // Left and Right step one text cluster. Up and Down let the source move the locator to the
    // neighbouring wrapped line, changing it in place, then snap to a cluster boundary.
    auto moved = [&](textLocator& from) {
        if (!byLine) return textClusters::step(*src, from.ch, backwards ? -1 : +1);
        src->caretChangeWrapline(from, backwards ? -1 : +1);
        return textClusters::snap(*src, from.ch);
    };
    // With Shift, the anchor is fixed once and chBegin, the moving end, moves.
    if (key.modifiers.shift) {
        anchorSelection();
        locate(chBegin, moved(chBegin));
    } else if (hasSelection()) {
        const std::int32_t start = selectionStart();
        const std::int32_t end = start + selectionLength();
        dropSelection();
        locate(chBegin, backwards ? start : end);
    } else {
        dropSelection();
        locate(chBegin, moved(chBegin));
    }
    caretMovedByKey(e);
    return true;
}

// Home and End go to the ends of the caret's paragraph: a position where a line wraps
// shows at the end of the line before, so the paragraph is the line a pupil can reach.
bool uiTextEditor::keyLineEnd(uiEvent& e, const KeyEvent& key) {
    cancelClose(e, closeKeep);
    ephemereStyle.reset();
    // chBegin is clamped and turned into a paragraph offset, as in extendSelection.
    const std::int32_t at = std::clamp(chBegin.ch, 1, src->length() + 1);
    std::int32_t offset = at;
    const std::int32_t index = src->findChop(offset);
    // With no paragraph found, the key is claimed and nothing moves.
    if (index < 0) return true;
    const std::int32_t start = at - offset + 1;
    // Every paragraph but the last counts its end mark, which End stops before.
    const auto i = static_cast<std::size_t>(index);
    const std::int32_t mark = i + 1 < src->chops.size() ? 1 : 0;
    // Example: a paragraph "abc" with its end mark has length 4, so from start 10 End targets 10 +
    // 4 - 1 = 13, after the c. As the last paragraph it has length 3, which also gives 13.
    const std::int32_t target =
        key.code == keys::kHome ? start : start + src->chops[i]->length() - mark;
    // With Shift and no selection yet, the old caret becomes the anchor, so the selection runs to
    // the target.
    if (key.modifiers.shift)
        anchorSelection();
    else
        dropSelection();
    locate(chBegin, target);
    caretMovedByKey(e);
    return true;
}

void uiTextEditor::anchorSelection() {
    // Only the first Shift move fixes the anchor; an existing selection keeps its anchor in chEnd.
    if (!chEnd.inactive) return;
    chEnd = chBegin;
    chEnd.inactive = false;
}

void uiTextEditor::caretMovedByKey(uiEvent& e) {
    restartBlink();
    notifyCaretMoved(e);
    mustRedraw(e, 0);
    revealCaret(e);
}

bool uiTextEditor::keyErase(uiEvent& e, int code) {
    // A locked editor claims the key and changes nothing.
    if (isLocked(lockAny)) return true;
    // A selection is cut as one recorded step, and the caret is left at its start.
    if (hasSelection()) {
        const std::int32_t start = selectionStart();
        cutSelectionRecorded(e);
        cancelClose(e, closeDelete);
        cancelPrepare(e, start);
        afterEdit(e, start);
        return true;
    }
    const std::int32_t at = chBegin.ch;
    // Backspace removes the cluster before the caret and Delete the one after. With the caret at 5
    // and a cluster at 3..4, Backspace gives from 3 and to 5.
    const std::int32_t from = code == keys::kBackspace ? textClusters::step(*src, at, -1) : at;
    const std::int32_t to = code == keys::kBackspace ? at : textClusters::step(*src, at, +1);
    // At the text's start (Backspace) or end (Delete) the step does not move, so nothing is
    // erased.
    if (to <= from) return true;
    cancelCloseInsert(e, at);
    // The text is copied before it is cleared, so that cancelKeyDel receives what was removed.
    const auto removed = src->copy(from, to - from);
    src->clear(from, to - from);
    cancelKeyDel(e, from, removed);
    afterEdit(e, from);
    notifyCaretMoved(e);
    return true;
}

bool uiTextEditor::keyReturn(uiEvent& e, const KeyEvent& key) {
    if (isLocked(lockNoChange)) return true;
    // A single-line field takes no Return: editing ends, the pending style is dropped, and the key
    // goes on to the responder.
    if (singleLineOnly) {
        ephemereStyle.reset();
        endEditing(e);
        return passToResponder(e, key);
    }
    // The page-break command sends a carriage return followed by a form feed.
    const bool pageBreak = key.text.size() > 1 && key.text[1] == '\f';
    // A paragraph break is a carriage return, inserted through keyText like any typed text.
    return keyText(e, pageBreak ? "\r\f" : "\r");
}

bool uiTextEditor::keyText(uiEvent& e, std::string text) {
    if (isLocked(lockAny)) return true;
    // When cleanIncomingText strips everything, the key is claimed with no change.
    text = cleanIncomingText(text);
    if (text.empty()) return true;
    // Composition runs first because it may select the letter before, and both the length test and
    // the cut below must see that selection.
    composeWithCharacterBefore(text);
    const std::int32_t at = selectionStart();
    const std::int32_t added = unicode::codePointCount(text);
    // Example: maximum 10, length 9, nothing selected and two code points typed gives 9 - 0 + 2 =
    // 11 > 10, so there is a beep and no change.
    if (exceedsLength(selectionLength(), added)) {
        dialogs::beep();
        return true;
    }
    // A selection is replaced, and its cut is recorded first.
    if (hasSelection())
        cutSelectionRecorded(e);
    else
        cancelCloseDelete(e, at);
    const std::int32_t before = src->length();
    // The pending style, if any, styles the insertion. The count inserted is read from the change
    // in length rather than taken from added.
    src->paste(at, 0, text, ephemereStyle.get());
    const std::int32_t inserted = src->length() - before;
    cancelKeyAdd(e, at, inserted);
    // A pending style serves only one insertion.
    ephemereStyle.reset();
    // The caret goes after the insertion.
    afterEdit(e, at + inserted);
    notifyCaretMoved(e);
    return true;
}

// A combining mark typed apart from its letter (e, then U+0301) must read back as the
// composed letter: the letter is selected, to be replaced in its own style.
void uiTextEditor::composeWithCharacterBefore(std::string& text) {
    const std::int32_t at = chBegin.ch;
    // There is nothing to compose with when text is selected or at the text's start.
    if (hasSelection() || at <= 1) return;
    const std::string joined = src->copy(at - 1, 1)->xtractData() + text;
    std::string composed = unicode::toNFC(joined);
    // This is the NFC of the previous character plus the typed text. e plus U+0301 counts 2 code
    // points while é counts 1; equal counts mean nothing was composed.
    if (unicode::codePointCount(composed) == unicode::codePointCount(joined)) return;
    // The letter's own style is kept, unless a pending style was already chosen.
    if (!ephemereStyle) ephemereStyle = src->styleExtract(at - 1, nullptr);
    // chEnd at at - 1 makes a one-character selection, which keyText then cuts and replaces with
    // the composed text.
    chEnd = chBegin;
    locate(chEnd, at - 1);
    text = std::move(composed);
}

bool uiTextEditor::exceedsLength(std::int32_t removed, std::int32_t added) const {
    // A maximum of 0 or less means no limit. removed is the length the edit replaces.
    return fieldMaximumLength > 0 && src->length() - removed + added > fieldMaximumLength;
}

std::shared_ptr<textObj> uiTextEditor::cutSelectionRecorded(uiEvent& e) {
    // The undo step is prepared at the start before the cut and gets the removed text when there
    // is any. The caret collapses to the start, and the removed text is returned, possibly none.
    const std::int32_t start = selectionStart();
    const std::int32_t length = selectionLength();
    cancelPrepare(e, start);
    auto removed = src->cut(start, length);
    if (removed) cancelSetDeleted(e, removed);
    dropSelection();
    locate(chBegin, start);
    return removed;
}

}  // namespace qib
