/*
 * Edits a page title in place on an index. show binds the editor to a page and its index; gaining
 * focus records both the stored title and the text shown; each relayout writes the typed text
 * straight into the page's title; losing focus adds one undo record to the index if the stored
 * title changed, then shows the formatted title again.
 */
#include "document/dvlcTitleEditor.h"

#include <algorithm>

#include "app/GeneralUtils.h"
#include "document/dvlcDocument.h"
#include "document/dvlcView.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/undos.h"

namespace qib {

namespace {

const Color kTitleColor{0x22, 0x22, 0x55};

std::shared_ptr<textPresenter> titleText(double size, bool bold) {
    someParams look;
    look.set("font", generalUtils::theFontWriting);
    look.set("size", size);
    look.set("bold", bold);
    look.set("color", kTitleColor);
    auto text = std::make_shared<textPresenter>();
    text->becomesWith("", look);
    return text;
}

}  // namespace

dvlcTitleEditor::dvlcTitleEditor(double size, bool bold, const std::string& hintKey)
    : uiTextEditor(titleText(size, bold), bPoint(), 1) {
    singleLineOnly = true;
    // The editor hears its own changes; keys it leaves go to the page, not back to it.
    dontPropagate = true;
    changeExplicText(generalUtils::MU(hintKey), generalUtils::theFontWriting, size, 1);
}

std::string dvlcTitleEditor::shownTitle() const {
    auto shown = page_.lock();
    return shown ? shown->myBetterTitle() : std::string();
}

void dvlcTitleEditor::show(const std::shared_ptr<dvlcView>& page,
                           const std::shared_ptr<vakView>& index, bPoint anchor, double width) {
    // While editing, redraws keep the bound page and the typed text; only an idle editor follows a
    // new page.
    if (!inEdition) {
        page_ = page;
        index_ = index;
        changeSrcData(shownTitle());
    }
    if (resp.expired()) resp = shared_from_this();
    // The width is clamped to at least 1 before it becomes the field's limit.
    fieldMaximumWidth = static_cast<std::int32_t>(std::max(1.0, width));
    moveTo(anchor.x, anchor.y);
}

bool dvlcTitleEditor::openByClick(uiEvent& e, const std::shared_ptr<uiSprite>& opener) {
    // The click must both place the caret and start editing; only then does the editor remember
    // the opener and become the event's target.
    if (!mouseDown(e) || !inEdition) return false;
    opener_ = opener;
    e.target = shared_from_this();
    return true;
}

bool dvlcTitleEditor::focusGetting(uiEvent& e) {
    auto shown = page_.lock();
    if (!shown || !uiTextEditor::focusGetting(e)) return false;
    // Both are kept so that Escape can restore the stored title and an untouched edit leaves it as
    // it was.
    before_ = shown->myInsideTitle();
    shownBefore_ = src->xtractData();
    opener_.reset();
    return true;
}

void dvlcTitleEditor::focusLoosing(uiEvent& e) {
    uiTextEditor::focusLoosing(e);
    opener_.reset();
    // The rename is recorded before the text is reset to the form the index shows.
    registerRename(e);
    changeSrcData(shownTitle());
}

void dvlcTitleEditor::registerRename(uiEvent& e) {
    auto shown = page_.lock();
    auto index = index_.lock();
    // No record is made when the stored title is unchanged, for example after Escape has put
    // before_ back.
    if (!shown || !index || shown->myInsideTitle() == before_) return;
    auto record = std::make_shared<undoTitle>(std::static_pointer_cast<undoABLE>(index),
                                              generalUtils::MU("undoRename"));
    record->snapView(*index);
    record->page = shown;
    record->title = before_;
    undos::doAdd(e, record);
    if (auto document = shown->projectDocument()) document->titleChanged(*shown);
}

bool dvlcTitleEditor::keyDown(uiEvent& e, const KeyEvent& key) {
    opener_.reset();
    const bool escape = key.code == keys::kEscape;
    if (!escape && key.code != keys::kReturn && key.code != keys::kEnter)
        return uiTextEditor::keyDown(e, key);
    // Escape restores the stored title; all three keys then close the editor, and its focus loss
    // records any rename.
    if (escape)
        if (auto shown = page_.lock()) shown->setTitle(before_);
    if (auto canvas = e.canvas()) canvas->activateEditor(e, nullptr, false);
    return true;
}

void dvlcTitleEditor::mouseUpDouble(uiEvent& clickEvent, uiEvent& currentEvent) {
    auto opener = opener_.lock();
    // After openByClick, the second click of a double click closes the editor and goes to the
    // opener.
    if (!opener) return uiTextEditor::mouseUpDouble(clickEvent, currentEvent);
    ui::closeFocusedEditor(currentEvent);
    opener->mouseUpDouble(clickEvent, currentEvent);
}

void dvlcTitleEditor::internalChange(uiEvent&, const Value& value) {
    auto shown = page_.lock();
    // Acts only on a relayout signal (a none value) during editing.
    if (!value.isNone() || !inEdition || !shown) return;
    // Untouched, the shown title ("Diagram 007") stays the stored one ("007").
    const auto typed = src->xtractData();
    shown->setTitle(typed == shownBefore_ ? before_ : typed);
    opener_.reset();
}

bPoint dvlcTitleEditor::textPoint(const uiEvent& e) const {
    auto index = index_.lock();
    const bPoint world = ui::mouse2world(e, index ? index->ctx.get() : nullptr);
    // Pointer positions are converted to the index's world coordinates, then made relative to the
    // editor's top-left corner.
    return bPoint(world.x - topX, world.y - topY);
}

}  // namespace qib
