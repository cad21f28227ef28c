// Clipboard, styles, drawing and the undo hooks of the text editor.
#include <algorithm>

#include "graphics/bGraphics.h"
#include "platform/Dialogs.h"
#include "text/TextClusters.h"
#include "toolkit/bClipboard.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/uiTextEditor.h"

namespace qib {

namespace {

constexpr Color kHintColor = Color::fromRGB(0x777777);
constexpr Color kRegpointColor = Color::fromRGB(0xAA0000);

// The link holding the character at a text position, as text positions.
std::optional<std::pair<std::int32_t, std::int32_t>> linkAt(const textObj& text, std::int32_t at) {
    std::int32_t offset = std::clamp(at, 1, std::max(1, text.length()));
    const std::int32_t index = text.findChop(offset);
    if (index < 0) return std::nullopt;
    auto link = extendHyperString(*text.chops[static_cast<std::size_t>(index)], offset);
    if (!link) return std::nullopt;
    const std::int32_t start = at - offset;
    return std::pair(start + link->first, start + link->second);
}

}  // namespace

// ---- clipboard ----------------------------------------------------------------------

std::shared_ptr<textObj> uiTextEditor::directCopy() const {
    // With no selection this copies an empty range at the caret.
    return src->copy(selectionStart(), selectionLength());
}

bool uiTextEditor::clipCopy(uiEvent& e, bClipboard& clipboard) {
    // Refuses without a selection or under lockNoEdit. The clipboard is opened before cText is
    // set.
    if (!isSomethingSelected()) return false;
    clipboard.open(e);
    clipboard.cText = directCopy();
    return true;
}

bool uiTextEditor::clipCut(uiEvent& e, bClipboard& clipboard) {
    return clipCutOrClear(e, &clipboard);
}

void uiTextEditor::clipClear(uiEvent& e) {
    clipCutOrClear(e, nullptr);
}

bool uiTextEditor::clipCutOrClear(uiEvent& e, bClipboard* clipboard) {
    // Cut and clear share this path, and a null clipboard means clear. Unlike copy, any lock
    // refuses.
    if (!hasSelection() || isLocked(lockAny)) return false;
    // Closes any pending record first, so that the cut gets its own record, closed as closeCut or
    // closeDelete.
    cancelClose(e, closeKeep);
    const std::int32_t start = selectionStart();
    auto removed = cutSelectionRecorded(e);
    if (clipboard) {
        clipboard->open(e);
        // The clipboard gets a duplicate of what was cut, or nothing when the cut answered
        // nothing.
        clipboard->cText = removed ? removed->duplicate() : nullptr;
    }
    cancelClose(e, clipboard ? closeCut : closeDelete);
    // The caret lands where the selection began.
    afterEdit(e, start);
    notifyCaretMoved(e);
    return true;
}

bool uiTextEditor::clipPaste(uiEvent& e, bClipboard& clipboard) {
    if (isLocked(lockAny)) return false;
    // textForPaste answers null, after a beep, when the clipboard holds no usable text.
    auto text = textForPaste(e, clipboard);
    return text && directInsertReplace(e, *text, false);
}

std::shared_ptr<textObj> uiTextEditor::textForPaste(uiEvent& e, bClipboard& clipboard) {
    auto text = std::make_shared<textObj>();
    if (clipboard.cText) {
        // Styled clipboard text is copied, cut down to its first paragraph for a single-line
        // field, and limited to the allowed styles.
        text->becomes(*clipboard.cText);
        text->singleLineOnly = singleLineOnly;
        if (singleLineOnly && text->chops.size() > 1) {
            text->chops.resize(1);
            text->paragsChangedFrom(1);
        }
        if (styleRestrictions) text->styleRestrict(*src, styleRestrictions.get());
        return text;
    }
    // Without styled text, plain text comes from the clipboard string or else from its objects. It
    // takes the style that styleExtract gives for typing.
    std::string plain = clipboard.cString;
    if (plain.empty() && clipboard.hasObjects()) plain = clipboard.getTextFromObjects();
    if (plain.empty()) {
        dialogs::beep();  // objects without text, a picture, nothing
        return nullptr;
    }
    text->singleLineOnly = singleLineOnly;
    text->becomesWith(cleanIncomingText(plain), *styleExtract(e, nullptr));
    return text;
}

bool uiTextEditor::directInsertReplace(uiEvent& e, const textObj& text, bool special) {
    if (isLocked(lockAny)) return false;
    cancelClose(e, closeKeep);
    const std::int32_t start = selectionStart();
    // The selection counts as removed against the text added. A refusal beeps and leaves text and
    // undo untouched.
    if (exceedsLength(selectionLength(), text.length())) {
        dialogs::beep();
        return false;
    }
    // The record is prepared at the selection start before the cut, so the cut and the insertion
    // fall in one record closed as closePaste.
    cancelPrepare(e, start);
    if (hasSelection()) cutSelectionRecorded(e);
    const std::int32_t before = src->length();
    if (special)
        src->pasteSpecial(start, 0, text);
    else
        src->paste(start, 0, text);
    // The insertion is measured by the presenter's length change, so the recorded copy and the
    // caret follow what paste actually added.
    const std::int32_t inserted = src->length() - before;
    if (inserted > 0) cancelSetInserted(e, src->copy(start, inserted));
    cancelClose(e, closePaste);
    afterEdit(e, start + inserted);
    // A fresh record waits at the caret's new place.
    cancelPrepare(e, chBegin.ch);
    notifyCaretMoved(e);
    return true;
}

// ---- styles -------------------------------------------------------------------------

std::pair<std::int32_t, std::int32_t> uiTextEditor::styleRange(bool whole) const {
    // With whole, or outside editing, the style covers positions 1 through length.
    if (whole || !inEdition) return {1, src->length()};
    std::int32_t from = selectionStart();
    std::int32_t to = from + selectionLength();
    // An end inside a link widens the range to the whole link, and the last selected character (to
    // - 1) is checked rather than the position after it. A selection 5..8 inside a link given as 3
    // and 10 becomes at 3, length 7.
    if (auto link = linkAt(*src, from)) from = std::min(from, link->first);
    if (auto link = linkAt(*src, std::max(from, to - 1))) {
        from = std::min(from, link->first);
        to = std::max(to, link->second);
    }
    return {from, to - from};
}

void uiTextEditor::styleApply(uiEvent& e, const someParams& params) {
    if (isLocked(lockAny)) return;
    auto [at, len] = styleRange(false);
    // With only a caret, the pending style is that of the character before it (or the first
    // character at the start), with the new params merged over it.
    if (inEdition && len == 0) {
        // Characters take the style when typed; the paragraph takes it at once.
        ephemereStyle = src->styleExtract(std::max(1, chBegin.ch - 1), nullptr);
        ephemereStyle->merge(params);
    }
    // Still runs with length zero, which reaches the paragraph.
    applyStyleRange(e, params, at, len);
}

void uiTextEditor::styleForce(uiEvent& e, const someParams& params, bool whole) {
    auto [at, len] = styleRange(whole);
    applyStyleRange(e, params, at, len);
}

void uiTextEditor::applyStyleRange(uiEvent& e, const someParams& params, std::int32_t at,
                                   std::int32_t len) {
    cancelClose(e, closeKeep);
    // Snapshots the touched paragraphs, at least one even for an empty range, to compare after the
    // change.
    const auto before = src->undoParagsCopy(at, std::max(1, len));
    someParams applied = params;
    // heightMinimum in the params also sets the editor's own minimum height.
    if (applied.itHas("heightMinimum")) setHeightMinimum(applied.itis.toDouble());
    src->pasteStyle(at, len, applied);
    // A style that changes nothing shown (bold with only a caret, plain on plain text)
    // is no undo step.
    if (auto after = src->undoParagsCopy(*before); !after->looksLike(*before)) {
        // The record is prepared at the range and given the before and after paragraphs. It is
        // closed as closeStyle, and a fresh record is prepared at the same place.
        cancelPrepare(e, at);
        cancelSetDeleted(e, before);
        cancelSetInserted(e, std::move(after));
        cancelClose(e, closeStyle);
        cancelPrepare(e, at);
    }
    recalc(e);
    // Marks are located again in the new layout, the caret only while editing.
    if (inEdition) locate(chBegin, chBegin.ch);
    if (!chEnd.inactive) locate(chEnd, chEnd.ch);
    restartBlink();
    mustRedraw(e, 0);
}

std::shared_ptr<someParams> uiTextEditor::styleExtract(uiEvent&,
                                                       std::shared_ptr<someParams> params) {
    if (!params) params = std::make_shared<someParams>();
    // Under lockNoEdit the set comes back as given, without even heightMinimum.
    if (isLocked(lockNoEdit)) return params;
    params->set("heightMinimum", heightMinimum());
    // A pending typing style wins over the text's own style.
    if (ephemereStyle) {
        params->merge(*ephemereStyle);
        return params;
    }
    std::int32_t at = 1;
    // Outside editing this is the first character. While editing it is the selection start, or
    // else the character before the caret (position 1 at the start).
    if (inEdition) at = hasSelection() ? selectionStart() : std::max(1, chBegin.ch - 1);
    return src->styleExtract(at, params);
}

// ---- hint ---------------------------------------------------------------------------

void uiTextEditor::changeExplicText(const std::string& text, const std::string& font, double size,
                                    std::int32_t alignment) {
    // An empty text removes the hint.
    if (text.empty()) {
        explicText.reset();
        return;
    }
    explicText = std::make_shared<textMetrics>();
    explicText->font = font;
    explicText->size = size;
    // Measured with the given font and size. adaptExplictextLikeSrc replaces these with the text's
    // default style when drawing.
    explicText->measure(text);
    explicAlign = alignment;
}

void uiTextEditor::adaptExplictextLikeSrc() {
    if (!explicText) return;
    const auto parag =
        src->defaultParagStyle ? src->defaultParagStyle : textUtils::getDefaultParagStyle();
    const auto style =
        src->defaultTextStyle ? src->defaultTextStyle : textUtils::getDefaultTextStyle();
    explicAlign = parag->align;
    // The alignment always follows the default paragraph; the text is measured again only when
    // font or size differ.
    if (explicText->font == style->tFont && explicText->size == style->tSize) return;
    explicText->font = style->tFont;
    explicText->size = style->tSize;
    explicText->measure(explicText->text);
}

bool uiTextEditor::hintShows(uiEvent& e) {
    // Shows only over an empty text not being edited. A shy hint also needs the canvas's editor to
    // be a text editor whose responder shares this one's owner; two empty responders count as
    // equal too.
    if (!explicText || inEdition || src->length() > 0) return false;
    if (!iHaveShyExpliqText) return true;
    auto canvas = e.canvas();
    auto focused = canvas ? std::dynamic_pointer_cast<uiTextEditor>(canvas->theEditor) : nullptr;
    return focused && !focused->resp.owner_before(resp) && !resp.owner_before(focused->resp);
}

void uiTextEditor::drawHint(uiEvent&, bGraphics& view) {
    adaptExplictextLikeSrc();
    // Aligned in the wider of the text and the box: 2 centres, 3 aligns right, and anything else
    // starts at the anchor. A box of 200 with a hint of 80 and alignment 2 gives x = loc.x + 60.
    const double box = std::max(src->width, topW);
    double x = loc.x;
    if (explicAlign == 2) x += (box - explicText->width) / 2;
    if (explicAlign == 3) x += box - explicText->width;
    explicText->apply(view);
    view.setForeColor(kHintColor);
    view.drawString(explicText->text, x, loc.y);
}

// ---- drawing ------------------------------------------------------------------------

void uiTextEditor::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // Printing draws the text alone, with no marks, hint or finder area.
    if (view && view->forPrinting) {
        src->draw(*view, topX, topY, fieldMaximumWidth);
        return;
    }
    // Stale locators are located again before their coordinates are used.
    if (chBegin.pleaseRefresh != textLocator::upToDate) locate(chBegin, chBegin.ch);
    if (!chEnd.inactive && chEnd.pleaseRefresh != textLocator::upToDate) locate(chEnd, chEnd.ch);
    if (view) {
        // What is drawn is current: an edit from now on changes only what it changes.
        src->takeChange();
        drawnOn_ = view->graphics();
        drawnWith_ = view->Context();
        drawnMarks_ = marksBand();
        drawnHint_ = hintShows(e);
        // Passive means locked against change or not editing: passive colors and a caret that
        // stays shown instead of blinking.
        const bool passive = isLocked(lockNoChange) || !inEdition;
        // The selection is drawn under the text and the caret over it.
        if (hasSelection() && (inEdition || showPassiveSelect))
            src->drawSelection(*view, topX, topY, topW,
                               passive ? colorSelectionPassive : colorSelection, chBegin, chEnd);
        if (drawnHint_)
            drawHint(e, *view);
        else
            src->draw(*view, topX, topY, fieldMaximumWidth);
        if (!hasSelection() && (inEdition || showPassiveSelect))
            src->drawCaret(*view, topX, topY, passive || blinkVisible,
                           passive ? colorSelectionPassive : colorCaret, chBegin);
        if (inEdition) reportStyle(e);
        if (showRegpoint) {
            view->setForeColor(kRegpointColor);
            view->fillRect(loc.x - 2, loc.y - 2, 5, 5);
        }
    }
    // Under lockNoEdit the editor is not clickable; otherwise its area is the box grown by 3
    // pixels on each side.
    if (finder && !isLocked(lockNoEdit)) {
        finder->setFindColor(shared_from_this());
        finder->fillRect(topX - 3, topY - 3, topW + 6, topH + 6);
    }
}

void uiTextEditor::reportStyle(uiEvent& e) {
    auto canvas = e.canvas();
    // A temporary editor sends the canvas no live style.
    if (!canvas || isTemporary()) return;
    canvas->liveStyleUpdate(*styleExtract(e, nullptr));
}

// ---- undo hooks: a plain editor keeps no history ------------------------------------

void uiTextEditor::cancelPrepare(uiEvent&, std::int32_t) {}
// Like cancelPrepare above, each hook does nothing here. The editing code calls them
// unconditionally, so an override sees every step in order.
void uiTextEditor::cancelClose(uiEvent&, CloseKind) {}
void uiTextEditor::cancelCloseInsert(uiEvent&, std::int32_t) {}
void uiTextEditor::cancelCloseDelete(uiEvent&, std::int32_t) {}
void uiTextEditor::cancelKeyAdd(uiEvent&, std::int32_t, std::int32_t) {}
void uiTextEditor::cancelKeyDel(uiEvent&, std::int32_t, std::shared_ptr<textObj>) {}
void uiTextEditor::cancelSetDeleted(uiEvent&, std::shared_ptr<textObj>) {}
void uiTextEditor::cancelSetInserted(uiEvent&, std::shared_ptr<textObj>) {}

}  // namespace qib
