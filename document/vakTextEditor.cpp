#include "document/vakTextEditor.h"

#include "document/vakView.h"
#include "platform/Clock.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/undoNames.h"
#include "toolkit/undos.h"

namespace qib {

namespace {

// Where a typing record stands after more text joined it.
void appendText(textObj& to, const textObj& more) {
    to.paste(to.length() + 1, 0, more);
}

// A pause this long between keys starts a new undo step.
constexpr std::int64_t kPauseMicroseconds = 3'000'000;

bool holdsParagraphMark(const textObj& text) {
    return text.xtractData().find('\r') != std::string::npos;
}

}  // namespace

vakTextEditor::vakTextEditor(std::shared_ptr<textPresenter> text, bPoint anchor,
                             std::int32_t alignment)
    : uiTextEditor(std::move(text), anchor, alignment) {
    toolSheep = true;
}

void vakTextEditor::setView(const std::shared_ptr<vakView>& view) {
    curView = view;
    ctx = view ? view->ctx : nullptr;
}

bPoint vakTextEditor::textPoint(const uiEvent& e) const {
    const bPoint world = ui::mouse2world(e, ctx.get());
    return bPoint(world.x - lastCx - topX, world.y - lastCy - topY);
}

void vakTextEditor::dragScroll(uiEvent& e) {
    if (auto view = curView.lock()) view->scrollForDragging(e);
}

void vakTextEditor::revealCaret(uiEvent& e) {
    // The caret's whole line, and a little on either side of it.
    constexpr double kSide = 2;
    const auto view = curView.lock();
    if (!view || !inEdition) return;
    view->scrollToShow(e, bRect(lastCx + topX + chBegin.x - kSide, lastCy + topY + chBegin.y,
                                2 * kSide, chBegin.h));
}

// ---- the open record ----------------------------------------------------------------

undoTextEdit& vakTextEditor::openRecord(uiEvent& e, std::int32_t at) {
    if (!cancel || cancel->finished) cancelPrepare(e, at);
    return *cancel;
}

void vakTextEditor::cancelPrepare(uiEvent& e, std::int32_t at) {
    if (cancel && !cancel->finished && (cancel->holdsInsert() || cancel->holdsDelete()))
        cancelClose(e, closeKeep);
    auto self = std::dynamic_pointer_cast<undoABLE>(shared_from_this());
    cancel = std::make_shared<undoTextEdit>(self, undoNames::text("undoTyp"));
    cancel->ch = at;
    cancel->lastKeyAt = microseconds();
    if (auto view = curView.lock()) cancel->snapView(*view);
    // Undoing text brings the page back, not its selection; and the selection holds the
    // object that owns this editor, which would then keep itself alive.
    cancel->sel.clear();
}

void vakTextEditor::cancelClose(uiEvent& e, CloseKind kind) {
    if (!cancel || !(cancel->holdsInsert() || cancel->holdsDelete())) return;
    static constexpr std::string_view names[] = {"", "undoCut", "",       "undoPas",
                                                 "", "undoDel", "undoSty"};
    if (kind == closeAny && cancel->holdsInsert() && cancel->holdsDelete())
        cancel->undoDescription = undoNames::text("undoRep");
    else if (kind != closeAny && kind != closeKeep && !names[kind].empty())
        cancel->undoDescription = undoNames::text(names[kind]);
    cancelRegister(e);
    cancel.reset();
}

void vakTextEditor::cancelCloseInsert(uiEvent& e, std::int32_t) {
    if (cancel && cancel->holdsInsert()) cancelClose(e, closeKeep);
}

void vakTextEditor::cancelCloseDelete(uiEvent& e, std::int32_t) {
    if (cancel && cancel->holdsDelete() && !cancel->holdsInsert()) cancelClose(e, closeDelete);
}

void vakTextEditor::cancelRegister(uiEvent& e) {
    if (!cancel || cancel->registered) return;
    cancel->registered = true;
    undos::doAdd(e, cancel);
}

// ---- what the record holds ----------------------------------------------------------

// A key after a pause, or after a record took a paragraph mark, starts a new step: one
// undo never takes back more than a paragraph or a burst of keys.
undoTextEdit& vakTextEditor::keyRecord(uiEvent& e, std::int32_t at) {
    const auto now = microseconds();
    if (cancel && !cancel->finished && now - cancel->lastKeyAt >= kPauseMicroseconds)
        cancelClose(e, closeKeep);
    auto& record = openRecord(e, at);
    record.lastKeyAt = now;
    return record;
}

void vakTextEditor::cancelKeyAdd(uiEvent& e, std::int32_t at, std::int32_t length) {
    auto& record = keyRecord(e, at);
    if (!record.holdsInsert() && !record.holdsDelete()) record.ch = at;
    const auto typed = src->copy(at, length);
    appendText(*record.added, *typed);
    // Typing over a selection is one step that both removes and inserts.
    if (record.holdsDelete()) record.undoDescription = undoNames::text("undoRep");
    cancelRegister(e);
    if (holdsParagraphMark(*typed)) cancelClose(e, closeKeep);
}

void vakTextEditor::cancelKeyDel(uiEvent& e, std::int32_t at, std::shared_ptr<textObj> removed) {
    auto& record = keyRecord(e, at);
    const bool mark = holdsParagraphMark(*removed);
    if (!record.holdsDelete()) {
        record.ch = at;
        record.deled = std::move(removed);
    } else if (at < record.ch) {  // backspacing: in front of what went before
        record.deled->paste(1, 0, *removed);
        record.ch = at;
    } else {  // deleting forwards: after it
        appendText(*record.deled, *removed);
    }
    if (!record.holdsInsert()) record.undoDescription = undoNames::text("undoDel");
    cancelRegister(e);
    if (mark) cancelClose(e, closeKeep);
}

void vakTextEditor::cancelSetDeleted(uiEvent& e, std::shared_ptr<textObj> removed) {
    auto& record = openRecord(e, cancel ? cancel->ch : chBegin.ch);
    record.deled = std::move(removed);
    cancelRegister(e);
}

void vakTextEditor::cancelSetInserted(uiEvent& e, std::shared_ptr<textObj> inserted) {
    auto& record = openRecord(e, cancel ? cancel->ch : chBegin.ch);
    record.added = std::move(inserted);
    cancelRegister(e);
}

// ---- replay -------------------------------------------------------------------------

undoRecord vakTextEditor::undo(uiEvent& e, const undoRecord& record) {
    auto edit = std::dynamic_pointer_cast<undoTextEdit>(record);
    if (!edit) return nullptr;
    cancelClose(e, closeKeep);
    if (auto view = curView.lock()) view->doViewActivate(e, *edit, false);
    auto back = std::make_shared<undoTextEdit>(edit->undoResp, edit->undoDescription);
    back->snapREDO(*edit);
    back->ch = edit->ch;
    back->added = edit->deled;
    back->deled = edit->added;
    back->registered = true;
    std::int32_t caretAt = edit->ch;
    if (edit->isStyleChange()) {
        src->undoParagsPaste(*edit->deled);
    } else {
        if (edit->added->length() > 0) src->clear(edit->ch, edit->added->length());
        if (edit->deled->length() > 0) src->paste(edit->ch, 0, *edit->deled);
        caretAt += edit->deled->length();
    }
    afterEdit(e, caretAt);
    return back;
}

}  // namespace qib
