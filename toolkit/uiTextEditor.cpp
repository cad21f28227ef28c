// Construction, geometry, selection, focus and blinking of the text editor.
#include "toolkit/uiTextEditor.h"

#include <algorithm>
#include <cmath>

#include "platform/Unicode.h"
#include "store/Value.h"
#include "text/TextClusters.h"
#include "toolkit/uiCanvas.h"

namespace qib {

std::string cleanIncomingText(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text)
        if (c != '\0') kept.push_back(c);
    // Composition runs after the NUL bytes are gone, so it sees only the kept characters.
    return unicode::toNFC(kept);
}

uiTextEditor::uiTextEditor(std::shared_ptr<textPresenter> text, bPoint anchor,
                           std::int32_t alignment)
    : src(std::move(text)), align(alignment >= 1 && alignment <= 3 ? alignment : 2) {
    // A null text is replaced by an empty presenter, here and in changeSrc, so src is never null
    // afterwards.
    if (!src) src = std::make_shared<textPresenter>();
    loc = anchor;
    // The editor starts with no selection end, lays out, and puts the caret after the last
    // character (length + 1, the same end that selectAll uses).
    chEnd.inactive = true;
    recalcIntern();
    locate(chBegin, src->length() + 1);
}

void uiTextEditor::changeSrc(std::shared_ptr<textPresenter> text) {
    src = text ? std::move(text) : std::make_shared<textPresenter>();
    blinkCycle = 3;
    dropSelection();
    // The presenter is laid out again before recalcIntern copies its width, height and first
    // ascent.
    src->recalcAfter(true);
    recalcIntern();
    locate(chBegin, src->length() + 1);
}

void uiTextEditor::changeSrcData(const std::string& text) {
    // Comparing the plain text first keeps caret, selection and layout when nothing changed.
    if (src->xtractData() == text) return;
    // Paragraphs are rebuilt with the presenter's default styles. changeSrc(src) then resets caret
    // and selection on the same presenter.
    src->chopInParags(cleanIncomingText(text), src->defaultParagStyle, src->defaultTextStyle);
    changeSrc(src);
}

// ---- geometry -----------------------------------------------------------------------

void uiTextEditor::recalcIntern() {
    // A positive fieldMaximumWidth fixes the box width, and the height never drops below
    // heightMinimum. topY is one first ascent above the anchor's baseline: an anchor at y 100 with
    // ascent 12 gives topY 88.
    topW = fieldMaximumWidth > 0 ? fieldMaximumWidth : src->width;
    topH = std::max(heightMinimum(), src->height);
    topA = src->firstAscent;
    topX = loc.x;
    topY = loc.y - topA;
    srcLength = src->length();
}

void uiTextEditor::recalc(uiEvent& e) {
    // Unlike recalcIntern alone (construction, moveTo), this also tells the responder that the box
    // may have changed.
    recalcIntern();
    notifyLayout(e);
}

void uiTextEditor::moveTo(double x, double y) {
    loc = bPoint(x, y);
    recalcIntern();
}

double uiTextEditor::maxWidth() const {
    return fieldMaximumWidth > 0 ? fieldMaximumWidth : std::max(src->width, src->biggestWidth);
}

void uiTextEditor::locate(textLocator& locator, std::int32_t at) {
    locator.inactive = false;
    // snap keeps the position out of the inside of a grapheme cluster before char2Loc fills in the
    // coordinates. Marking the locator upToDate spares draw from locating it again.
    src->char2Loc(textClusters::snap(*src, at), locator);
    locator.pleaseRefresh = textLocator::upToDate;
}

std::int32_t uiTextEditor::positionAt(bPoint p) {
    textLocator hit;
    src->loc2char(p.x, p.y, hit);
    return textClusters::snap(*src, hit.ch);
}

bPoint uiTextEditor::textPoint(const uiEvent& e) const {
    // Takes the offsets of the last drawing (lastCx, lastCy) and the box's corner off the mouse
    // position.
    return bPoint(e.mousex - lastCx - topX, e.mousey - lastCy - topY);
}

void uiTextEditor::notifyCaretMoved(uiEvent& e) {
    // The caret position goes out as an int Value, while notifyLayout sends an empty one; this is
    // how a responder tells the two apart.
    if (auto r = resp.lock()) r->internalChange(e, Value(chBegin.ch));
}

void uiTextEditor::notifyLayout(uiEvent& e) {
    if (auto r = resp.lock()) r->internalChange(e, Value());
}

void uiTextEditor::afterEdit(uiEvent& e, std::int32_t at) {
    // The order matters. The selection is dropped and the text laid out before the caret is
    // located in the new layout, and redrawEdited comes after, so marksBand sees the new caret.
    dropSelection();
    recalc(e);
    locate(chBegin, at);
    restartBlink();
    redrawEdited(e);
    revealCaret(e);
}

std::pair<double, double> uiTextEditor::marksBand() const {
    // Adds one pixel of margin above and below each mark; the selection end counts only while it
    // is active.
    double top = chBegin.y - 1;
    double bottom = chBegin.y + chBegin.h + 1;
    if (!chEnd.inactive) {
        top = std::min(top, chEnd.y - 1);
        bottom = std::max(bottom, chEnd.y + chEnd.h + 1);
    }
    return {top, bottom};
}

void uiTextEditor::redrawEdited(uiEvent& e) {
    // Glyphs may reach a little past their line, a chapter mark above its paragraph.
    constexpr int kOverhang = 4;
    const auto change = src->takeChange();
    const auto canvas = e.canvas();
    // Redraws everything when there is no canvas or the whole text changed. It does the same when
    // the hint was or is shown, or when the last drawing went to another surface, whose saved
    // context would not apply.
    if (!canvas || change.whole || drawnHint_ || hintShows(e) || drawnOn_ != canvas->BVG.graphics())
        return mustRedraw(e, 0);
    auto [top, bottom] = marksBand();
    // The band spans the marks of the last drawing, the current marks and the changed lines, if
    // any.
    top = std::min({top, drawnMarks_.first, change.any() ? change.top : top});
    bottom = std::max({bottom, drawnMarks_.second, change.any() ? change.bottom : bottom});
    const double z = drawnWith_.z;
    // Text coordinates become canvas rows through the last drawing's zoom and shift, rounded
    // outward and widened by kOverhang. For example, topY 10, top 5, bottom 25, z 2, sy 0 give y =
    // 30 - 4 = 26 and yEnd = 70 + 4 = 74, a full-width band 48 rows high.
    const auto y = static_cast<int>(std::floor((topY + top) * z + drawnWith_.sy)) - kOverhang;
    const auto yEnd = static_cast<int>(std::ceil((topY + bottom) * z + drawnWith_.sy)) + kOverhang;
    canvas->pleaseRedrawArea(0, y, canvas->width(), yEnd - y);
}

// ---- selection ----------------------------------------------------------------------

std::int32_t uiTextEditor::selectionStart() const {
    // chEnd is the fixed end and chBegin the moving one, so either may come first: chBegin 9 and
    // chEnd 4 give start 4 and length 5.
    return hasSelection() ? std::min(chBegin.ch, chEnd.ch) : chBegin.ch;
}

std::int32_t uiTextEditor::selectionLength() const {
    return hasSelection() ? std::abs(chBegin.ch - chEnd.ch) : 0;
}

bool uiTextEditor::isSomethingSelected() {
    // When locked against editing, the editor reports no selection and no text, so clipCopy
    // refuses.
    return !isLocked(lockNoEdit) && hasSelection();
}

bool uiTextEditor::isSomethingThere() {
    return !isLocked(lockNoEdit) && src->length() > 0;
}

void uiTextEditor::selectText(uiEvent& e, std::int32_t from, std::int32_t to) {
    // from becomes the fixed end and to becomes the caret; equal ends leave a plain caret.
    locate(chEnd, from);
    locate(chBegin, to);
    if (chEnd.ch == chBegin.ch) dropSelection();
    mustRedraw(e, 0);
}

void uiTextEditor::selectAll(uiEvent& e) {
    selectText(e, 1, src->length() + 1);
}

void uiTextEditor::selectClear(uiEvent& e) {
    dropSelection();
    mustRedraw(e, 0);
}

void uiTextEditor::selectCaretAtEnd(uiEvent& e) {
    moveCaret(e, src->length() + 1);
}

void uiTextEditor::selectOnOpening(uiEvent& e) {
    // Any other value leaves caret and selection as they are.
    if (selectOnOpeningStyle == 1) selectAll(e);
    if (selectOnOpeningStyle == 2) selectCaretAtEnd(e);
}

void uiTextEditor::moveCaret(uiEvent& e, std::int32_t at) {
    dropSelection();
    locate(chBegin, at);
    restartBlink();
    notifyCaretMoved(e);
    mustRedraw(e, 0);
}

// ---- focus and blinking -------------------------------------------------------------

bool uiTextEditor::focusGetting(uiEvent& e) {
    if (isLocked(lockNoEdit)) return false;
    // A focusable responder other than the editor itself is asked first and can refuse the focus.
    if (auto r = resp.lock()) {
        auto focus = std::dynamic_pointer_cast<focusABLE>(r);
        if (focus && focus.get() != this && !focus->focusGetting(e)) return false;
    }
    inEdition = true;
    // Locating the caret at its own position refreshes its coordinates for the current layout.
    locate(chBegin, chBegin.ch);
    restartBlink();
    mustRedraw(e, 0);
    return true;
}

void uiTextEditor::focusLoosing(uiEvent& e) {
    if (auto r = resp.lock()) {
        auto focus = std::dynamic_pointer_cast<focusABLE>(r);
        if (focus && focus.get() != this) focus->focusLoosing(e);
    }
    // Under lockNoChange the selection is lost with the focus; otherwise it stays and may be drawn
    // passive.
    if (isLocked(lockNoChange)) dropSelection();
    inEdition = false;
    ephemereStyle.reset();
    cancelClose(e, closeKeep);
    mustRedraw(e, 0);
}

void uiTextEditor::nextBlinking(uiEvent& e, bool hasFocus) {
    // The caret blinks only with focus, no selection and no lock, and a redraw is asked for only
    // when blinkTick answers true.
    if (!hasFocus || hasSelection() || isLocked(lockAny)) return;
    if (blinkTick()) mustRedraw(e, 0);
}

bool uiTextEditor::mouseWheel(uiEvent&, double, double) {
    return false;
}

}  // namespace qib
