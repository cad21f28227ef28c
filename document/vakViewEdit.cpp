// The editing operations of a page: dragging, keys, the object clipboard and undo.
#include <algorithm>
#include <cmath>

#include "base/Caseless.h"
#include "document/mcmtDocument.h"
#include "document/vakView.h"

#include "platform/Dialogs.h"
#include "toolkit/bClipboard.h"
#include "toolkit/theTools.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/uiSettings.h"
#include "toolkit/uiTextEditor.h"
#include "toolkit/undoNames.h"

namespace qib {

namespace {

// Past this many pixels on either axis the Shift lock keeps its axis.
constexpr double kShiftAxisChoice = 9;
// At most this many pixels of scroll per axis for each call of scrollForDragging before the
// doubling there, so a drag near an edge scrolls by at most 40 pixels per call.
constexpr double kDragOutStep = 20;
// Divided by the zoom in clipDuplicate, so copies always land this many screen pixels right of and
// below their sources: at zoom 4/3 that is 24 world units, at zoom 0.75 about 42.7.
constexpr double kDuplicateOffsetPixels = 32;

// Snapping needs the setting on and Shift up, because Shift locks the drag to one axis instead;
// the drag and its grid preparation both ask this.
bool snapping(const uiEvent& e) {
    return uiSettings::snapGridOn && !e.shiftDown;
}

// The union of the bounds of the objects that have bounds; objects without bounds are skipped, so
// an empty list answers a default bRect.
bRect boundsOf(const std::vector<vakObjectPtr>& objects) {
    bRect all;
    for (const auto& object : objects)
        if (const auto b = object->getBounds()) all.addRect(*b);
    return all;
}

}  // namespace

// One grid shared by every page, built on first use; each drag clears and refills it in
// toolSelectPrepareGridlock rather than keeping guides between drags.
gridSystem& vakView::theSnapSystem() {
    static gridSystem grid(kSnapDistance, true);
    return grid;
}

// ---- dragging -----------------------------------------------------------------------

void vakView::toolSelectDragBegin(uiEvent& e, const vakObjectPtr& grabbed) {
    // A new drag replaces any drag still held.
    drag = std::make_unique<vakDrag>();
    drag->cancel = std::make_shared<undoDrag>(std::static_pointer_cast<vakView>(shared_from_this()),
                                              std::string{});
    // The page is snapshotted into the record before any object joins, so the record holds the
    // page as it was at the press.
    drag->cancel->snapView(*this);
    for (const auto& object : selection.objects()) toolSelectDragAddObject(object);
    // Only selected objects that allow dragging joined above, so the grabbed object may be missing
    // from the list; pickIndex then stays negative and its snap points are not used.
    drag->pickIndex = static_cast<std::int32_t>(drag->objects.indexOf(grabbed.get()));
    drag->cancel->undoDescription = undoNames::counted("undoObDrag", drag->objects.count());
    // The record is pushed at the press, already holding every dragged object's origin, so the
    // undo stack holds the whole drag as one step while the objects move.
    pushUndo(e, drag->cancel);
    // Called after every object has joined, since it skips objects marked flyAround and asks
    // recipients about the full dragged set.
    toolSelectPrepareGridlock(e, drag->pickIndex >= 0 ? grabbed : nullptr, std::nullopt);
}

void vakView::toolSelectDragAddObject(const vakObjectPtr& object) {
    // Ignores calls outside a drag, null objects, objects restricted from dragging and objects
    // already dragged, so each object has exactly one origin and one undo entry.
    if (!drag || !object || object->dont(vakObject::Restriction::drag) ||
        drag->objects.has(object.get()))
        return;
    drag->objects.addBlindly(object);
    drag->origins.push_back(object->loc);
    // Marks the object as moving so it adds no snap guides and is never a drop recipient of its
    // own drag.
    object->flyAround = true;
    auto& cancel = *drag->cancel;
    cancel.obj.push_back(object);
    cancel.x.push_back(object->loc.x);
    cancel.y.push_back(object->loc.y);
    // The content index is kept so undoing the drag can restore the stacking order through
    // contentObjectReorder.
    cancel.pos.push_back(static_cast<std::int32_t>(content->indexOf(object.get())));
}

void vakView::toolSelectPrepareGridlock(uiEvent& e, const vakObjectPtr& grabbed,
                                        std::optional<bPoint> point) {
    if (!drag) return;
    auto& grid = theSnapSystem();
    const bool snap = snapping(e);
    if (snap) {
        grid.clear();
        grid.adaptColor(backgroundColor);
        drag->pickGrid.clear();
        if (grabbed) grabbed->addSnapPoints(drag->pickGrid);
        if (point) drag->pickGrid.addLoc(*point);
        // Guides only take effect when there is something to snap: the grabbed object's points or
        // the given point.
        grid.isActive = grabbed || point;
    }
    // Recipients are gathered whether or not snapping is on; only objects that stay still take
    // part.
    for (const auto& object : content->objects()) {
        if (object->flyAround) continue;
        if (snap) object->addSnapPoints(grid);
        if (object->dropAcceptable(drag->objects)) drag->dropRecipients.addBlindly(object);
    }
}

// While the pointer stays within 9 screen pixels on both axes the axis is chosen again from the
// larger movement; past that the last choice stays. Example at zoom 1: dx 3, dy 5 chooses vertical
// and zeroes dx; a later dx 20, dy 2 keeps vertical and moves by 2 only. A shiftAxis still at −1
// zeroes dy, as horizontal does.
void vakView::lockShiftAxis(double& dx, double& dy, double zoom) {
    if (std::abs(dx) * zoom <= kShiftAxisChoice && std::abs(dy) * zoom <= kShiftAxisChoice)
        drag->shiftAxis = std::abs(dx) < std::abs(dy) ? 1 : 0;
    (drag->shiftAxis == 1 ? dx : dy) = 0;
}

// Only the grabbed object's snap points are adjusted against the guides, and only when it is among
// the dragged objects.
void vakView::snapDelta(uiEvent& e, double& dx, double& dy) {
    if (!snapping(e) || drag->pickIndex < 0) return;
    auto& grid = theSnapSystem();
    dx = grid.adjustDeltaX(drag->pickGrid, dx);
    dy = grid.adjustDeltaY(drag->pickGrid, dy);
}

// Each object is placed from its origin plus the whole delta rather than moved by increments, so
// snapping and axis locking never accumulate drift.
void vakView::toolSelectDragDuring(uiEvent& e, double dx, double dy, const vakObjectPtr& under) {
    if (!drag) return;
    if (e.shiftDown)
        lockShiftAxis(dx, dy, ctx->z);
    else
        snapDelta(e, dx, dy);
    for (std::size_t i = 0; i < drag->objects.count(); ++i)
        drag->objects.getObjBlindly(i).moveTo(drag->origins[i].x + dx, drag->origins[i].y + dy);
    tellDropRecipients(e, under);
    mustRedraw(e, 0);
}

// A recipient is over when it touches the bounds of the object under the pointer or, without one,
// the pointer's world point; every recipient is told on each move, over or not.
void vakView::tellDropRecipients(uiEvent& e, const vakObjectPtr& under) {
    if (drag->dropRecipients.count() == 0) return;
    const auto area = under ? under->getBounds() : std::nullopt;
    const auto pointer = ui::mouse2world(e, ctx.get());
    for (const auto& recipient : drag->dropRecipients.objects()) {
        const bool over = area ? recipient->isTouchedBy(*area) : recipient->isTouchedBy(pointer);
        recipient->dropOver(e, over);
    }
}

void vakView::toolSelectDragEnd(uiEvent& e) {
    if (!drag) return;
    // Dragged objects become ordinary again before the drop so recipients see them settled.
    for (const auto& object : drag->objects.objects()) object->flyAround = false;
    // Only recipients whose flewedOver flag is set keep their place and receive the drop; the flag
    // is reset so the next drag starts clean.
    std::vector<vakObjectPtr> kept;
    for (const auto& recipient : drag->dropRecipients.objects()) {
        if (!recipient->flewedOver) continue;
        recipient->flewedOver = false;
        kept.push_back(recipient);
    }
    drag->dropRecipients.removeAll();
    for (const auto& recipient : kept) drag->dropRecipients.addBlindly(recipient);
    // The drop runs before the drag is discarded, because toolSelectDrop reads drag->objects and
    // pickIndex; the undo record outlives the drag on the undo stack.
    toolSelectDrop(e);
    theSnapSystem().isActive = false;
    drag.reset();
    recalcBounds();
    mustRedraw(e, 0);
}

void vakView::toolSelectDrop(uiEvent& e) {
    for (const auto& recipient : drag->dropRecipients.objects())
        recipient->dropReceive(e, drag->objects, drag->pickIndex);
}

// Scrolls only while the pointer is inside the page area but outside the inner zone shrunk by
// 2·margeDragOut. The step is twice the pointer's distance past the zone's edge, capped at
// kDragOutStep: 5 pixels past the left edge gives sx 10, 30 pixels past gives 40.
bool vakView::scrollForDragging(uiEvent& e) {
    const auto stop = pageArea();
    auto zone = stop;
    zone.inflateXY(-2 * margeDragOut, -2 * margeDragOut);
    if (!stop.contains(e.mousex, e.mousey) || zone.contains(e.mousex, e.mousey)) return false;
    const auto step = [](double pointer, double low, double high) {
        if (pointer < low) return 2 * std::min(low - pointer, kDragOutStep);
        if (pointer > high) return -2 * std::min(pointer - high, kDragOutStep);
        return 0.0;
    };
    const double sx = step(e.mousex, zone.x(), zone.x() + zone.w());
    const double sy = step(e.mousey, zone.y(), zone.y() + zone.h());
    scrollTo(e, ctx->sx + sx, ctx->sy + sy, false);
    return sx != 0 || sy != 0;
}

namespace {

// How far a span must move to lie within [low, high], in whole pixels; its start wins
// when it cannot fit.
double shiftInto(double start, double end, double low, double high) {
    // Examples with low 0, high 400: span [−10, 50] moves by 10; span [380, 450] moves by −50; a
    // span 500 wide moves its start to 0.
    if (start < low || end - start > high - low) return std::ceil(low - start);
    if (end > high) return std::floor(high - end);
    return 0;
}

}  // namespace

void vakView::scrollToShow(uiEvent& e, const bRect& world) {
    const auto area = pageArea();
    // World to canvas: world·z plus the scroll offset, so adding dx to sx moves the rectangle by
    // dx pixels.
    const double x = world.x() * ctx->z + ctx->sx;
    const double y = world.y() * ctx->z + ctx->sy;
    const double dx = shiftInto(x, x + world.w() * ctx->z, area.x(), area.x() + area.w());
    const double dy = shiftInto(y, y + world.h() * ctx->z, area.y(), area.y() + area.h());
    if (dx == 0 && dy == 0) return;
    // A running scroll animation is stopped so it does not carry the page away again.
    animStop();
    scrollTo(e, ctx->sx + dx, ctx->sy + dy, false);
}

// ---- keys ---------------------------------------------------------------------------

bool vakView::keyDown(uiEvent& e, const KeyEvent& key) {
    // Line feed (10) counts as Return; Space is consumed here because the space-held tools of
    // tool() handle it.
    switch (key.code) {
        case keys::kReturn:
        case 10:
            return keyDown1013return(e);
        case keys::kEscape:
            return keyDown27esc(e);
        case keys::kBackspace:
        case keys::kDelete:
            return keyDown08127delete(e);
        case keys::kHome:
        case keys::kEnd:
        case keys::kPageUp:
        case keys::kPageDown:
            return keyDown1_4_11_12scroll(e, key.code);
        case keys::kSpace:
            return true;
        default:
            if (key.code >= '0' && key.code <= '9') return keyDown48to57numbers(e, key);
            return keyDownUnmanaged(e, key);
    }
}

// Return answers false unless exactly one object is selected and it has a text editor; otherwise
// it closes an editing editor and goes back to the select tool, or opens the editor with the edit
// tool, and answers true even when opening is refused.
bool vakView::keyDown1013return(uiEvent& e) {
    if (selection.count() != 1) return false;
    // Selection entries are checked as vakObject before asking for an editor.
    const auto object = std::dynamic_pointer_cast<vakObject>(selection.getBlindly(0));
    auto editor = object ? object->textEditor() : nullptr;
    if (!editor) return false;
    if (editor->inEdition) {
        ui::closeFocusedEditor(e);
        toolForce(e, theTools::theToolSelecting);
    } else if (openEditor(e, object)) {
        // The key only opens the editor: writing goes on after the text.
        editor->selectCaretAtEnd(e);
        toolForce(e, theTools::theToolEditing);
    }
    return true;
}

bool vakView::keyDown27esc(uiEvent& e) {
    // The first Escape only closes an open editor; the selection is cleared only when no editor
    // was open, and the select tool is forced either way.
    if (!ui::closeFocusedEditor(e)) selectClear(e);
    toolForce(e, theTools::theToolSelecting);
    return true;
}

// Delete answers false on an empty selection so the key can go elsewhere; otherwise clipClear
// removes the clip-allowed objects as one undo step.
bool vakView::keyDown08127delete(uiEvent& e) {
    if (selection.count() == 0) return false;
    clipClear(e);
    return true;
}

// Page Up and Page Down scroll one page vertically; Home and End only redraw.
bool vakView::keyDown1_4_11_12scroll(uiEvent& e, int code) {
    if (code == keys::kPageUp || code == keys::kPageDown)
        scrollDeltaPage(e, code == keys::kPageUp ? -1 : 1, 1);
    else
        mustRedraw(e, 0);
    return true;
}

bool vakView::keyDown48to57numbers(uiEvent& e, const KeyEvent& key) {
    const auto tool = theTools::curTool();
    return tool && tool->keyDown(e, key);
}

bool vakView::keyDownUnmanaged(uiEvent& e, const KeyEvent& key) {
    // Page tools of later kinds take letters (a scale's item tool, for one).
    const auto tool = theTools::curTool();
    // The current tool gets the key first; the layer's own handling comes last.
    if (tool && tool->keyDown(e, key)) return true;
    return uiLayer::keyDown(e, key);
}

// ---- the object clipboard -----------------------------------------------------------

std::vector<vakObjectPtr> vakView::clipSelection() const {
    // Objects restricted from the clipboard are left out, so every clip operation works on this
    // list, never on the whole selection.
    std::vector<vakObjectPtr> objects;
    for (const auto& object : selection.objects())
        if (!object->dont(vakObject::Restriction::clip)) objects.push_back(object);
    return objects;
}

bool vakView::clipOK() const {
    if (!clipSelection().empty()) return true;
    // Beeps and refuses when nothing selected may be clipped.
    dialogs::beep();
    return false;
}

// Offsets are stored relative to the centre of the objects' bounds, rounded: objects at x 100 and
// 300 with bounds centred at 200 store −100 and 100. Failed copies are skipped so cObj, cX and cY
// stay the same length.
bool vakView::clipCopy(uiEvent& e, bClipboard& clipboard) {
    if (!clipOK()) return false;
    const auto objects = clipSelection();
    clipboard.open(privID->no, currentPage_.value_or(bClipboard::kNoPage), codeOfView(), *ctx);
    const auto centre = boundsOf(objects).center();
    const auto copies = cloneExtractContent(e, objects);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (!copies[i]) continue;
        clipboard.cObj.push_back(copies[i]);
        clipboard.cX.push_back(
            static_cast<std::int32_t>(std::lround(objects[i]->loc.x - centre.x)));
        clipboard.cY.push_back(
            static_cast<std::int32_t>(std::lround(objects[i]->loc.y - centre.y)));
    }
    return true;
}

// The removal is its own undo step, named by the count of removed objects.
bool vakView::clipCut(uiEvent& e, bClipboard& clipboard) {
    if (!clipCopy(e, clipboard)) return false;
    const auto objects = clipSelection();
    actionRemoveMany(e, objects, undoNames::counted("undoObCut", objects.size()));
    return true;
}

void vakView::clipClear(uiEvent& e) {
    if (!clipOK()) return;
    const auto objects = clipSelection();
    actionRemoveMany(e, objects, undoNames::counted("undoObCle", objects.size()));
}

// Answers false when no copy could be made; the copies become one undo step and the selection.
bool vakView::clipDuplicate(uiEvent& e) {
    if (!clipOK()) return false;
    const double offset = kDuplicateOffsetPixels / ctx->z;
    const auto copies = importStuff(
        e, clipSelection(),
        [offset](std::size_t, const vakObject& source) {
            return bPoint(source.loc.x + offset, source.loc.y + offset);
        },
        "undoObDup");
    return !copies.empty();
}

bool vakView::clipPaste(uiEvent& e, bClipboard& clipboard) {
    // Only a clipboard from a page of the same kind code, compared caselessly, pastes its objects
    // directly; anything else goes to the kind's hook, and a refusal beeps.
    if (clipboard.hasObjects() && caseless::equal(clipboard.cViewCode, codeOfView())) {
        pasteClones(e, clipboard);
        return true;
    }
    if (clipPasteSpecial(e, clipboard)) return true;
    dialogs::beep();
    return false;
}

bool vakView::clipPasteSpecial(uiEvent&, bClipboard&) {
    return false;
}

// Pasted objects are laid around a point at the page area's horizontal centre, one third down,
// each at that world point plus its stored offset. Entries that are not objects or lack offsets
// are skipped; places is filled in step with sources, so importStuff's index picks the right
// place.
void vakView::pasteClones(uiEvent& e, const bClipboard& clipboard) {
    ui::closeFocusedEditor(e);
    selectClear(e);
    const auto area = pageArea();
    const auto reference =
        ui::mouse2world(bPoint(area.centerX(), area.y() + area.h() / 3), ctx.get());
    std::vector<vakObjectPtr> sources;
    std::vector<bPoint> places;
    for (std::size_t i = 0; i < clipboard.cObj.size(); ++i) {
        auto source = std::dynamic_pointer_cast<vakObject>(clipboard.cObj[i]);
        if (!source || i >= clipboard.cX.size() || i >= clipboard.cY.size()) continue;
        sources.push_back(source);
        places.emplace_back(reference.x + clipboard.cX[i], reference.y + clipboard.cY[i]);
    }
    importStuff(
        e, sources, [&places](std::size_t i, const vakObject&) { return places[i]; }, "undoObPas");
}

// ---- copying objects together -------------------------------------------------------

void vakView::contentCloneRegister(const vakObject& source, const vakObjectPtr& copy) {
    // Registering the same source again replaces its earlier copy.
    contentCloning[&source] = copy;
}

vakObjectPtr vakView::contentCloneReplace(const vakObject* source) const {
    const auto found = contentCloning.find(source);
    return found == contentCloning.end() ? nullptr : found->second;
}

void vakView::contentCloneUpdate(uiEvent&) {}

// A null source or failed clone leaves a null entry so copies stay index-aligned with sources; the
// update hook sees the full map before it is emptied.
std::vector<vakObjectPtr> vakView::cloneExtractContent(uiEvent& e,
                                                       const std::vector<vakObjectPtr>& sources) {
    contentClonePrepare();
    std::vector<vakObjectPtr> copies;
    copies.reserve(sources.size());
    for (const auto& source : sources) {
        copies.push_back(source ? source->clone() : nullptr);
        if (copies.back()) contentCloneRegister(*source, copies.back());
    }
    contentCloneUpdate(e);
    // The map holds its sources only while they are copied.
    contentClonePrepare();
    return copies;
}

void vakView::cloneAbsorbContent(uiEvent& e, const std::vector<vakObjectPtr>& copies,
                                 const std::optional<std::string>& undoText) {
    if (undoText) {
        actionInsertMany(e, copies, *undoText);
    } else {
        // Without an undo step each copy is inserted alone, and post-processing runs once for the
        // whole batch after all are in.
        for (const auto& copy : copies) contentObjectInsert(e, copy, -1);
        contentPostProcessing(e, copies);
    }
    contentPostAbsorbing(e, copies);
}

void vakView::contentPostAbsorbing(uiEvent&, const std::vector<vakObjectPtr>&) {}

// place is called with the source's index, so placements stay aligned when copies fail; failed
// ones are dropped and the undo name counts only copies made. With three sources and the second
// not copyable, place gets 0 and 2 and the name counts 2.
std::vector<vakObjectPtr> vakView::importStuff(uiEvent& e, const std::vector<vakObjectPtr>& sources,
                                               const Placement& place, const std::string& undoKey) {
    const auto made = cloneExtractContent(e, sources);
    std::vector<vakObjectPtr> copies;
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (!made[i]) continue;
        const auto at = place(i, *sources[i]);
        made[i]->moveTo(at.x, at.y);
        copies.push_back(made[i]);
    }
    cloneAbsorbContent(e, copies, undoNames::counted(undoKey, copies.size()));
    return copies;
}

void vakView::placeNewObject(uiEvent& e, const vakObjectPtr& object) {
    actionInsert(e, object);
}

// ---- undo ---------------------------------------------------------------------------

undoRecord vakView::undo(uiEvent& e, const undoRecord& record) {
    // An open editor is closed before any replay; records of unknown kinds answer null and replay
    // nothing.
    ui::closeFocusedEditor(e);
    if (auto* drag = dynamic_cast<const undoDrag*>(record.get())) return undoDRG(e, *drag);
    if (auto* insert = dynamic_cast<const undoInsert*>(record.get())) return undoINS(e, *insert);
    if (auto* style = dynamic_cast<const undoStyle*>(record.get())) return undoSTY(e, *style);
    if (auto* prop = dynamic_cast<const undoProp*>(record.get())) return undoPRP(e, *prop);
    if (auto* resize = dynamic_cast<const undoResize*>(record.get())) return undoRSZ(e, *resize);
    return nullptr;
}

void vakView::doViewActivate(uiEvent& e, const undoVAK& record, bool withSelection) {
    if (auto document = myDocument.lock())
        document->viewActivate(e, record.viewID, record.pageID, record.ctx ? &*record.ctx : nullptr,
                               withSelection ? &record.sel : nullptr);
}

namespace {

// A record that lost an object, or whose lists disagree, is refused whole.
bool replayable(const std::vector<vakObjectPtr>& objects,
                std::initializer_list<std::size_t> sizes) {
    // A null object or a list length different from the object count refuses the record.
    const auto missing = [](const vakObjectPtr& object) { return !object; };
    return std::none_of(objects.begin(), objects.end(), missing) &&
           std::all_of(sizes.begin(), sizes.end(),
                       [&](std::size_t size) { return size == objects.size(); });
}

}  // namespace

// The opposite record keeps the responder and description and takes what snapREDO copies from the
// record being replayed.
template <class Record>
static std::shared_ptr<Record> opposite(const Record& record) {
    auto back = std::make_shared<Record>(record.undoResp, record.undoDescription);
    back->snapREDO(record);
    return back;
}

undoRecord vakView::undoDRG(uiEvent& e, const undoDrag& record) {
    if (!replayable(record.obj, {record.x.size(), record.y.size(), record.pos.size()}))
        return nullptr;
    auto back = opposite(record);
    doViewActivate(e, record);
    back->snapPrepare(record.obj.size());
    // Each object's present index and place go into the opposite record before it is moved back
    // and reordered, so redo returns it to where it is now.
    for (std::size_t i = 0; i < record.obj.size(); ++i) {
        const auto& object = record.obj[i];
        back->snapThis(i, static_cast<std::int32_t>(content->indexOf(object.get())), object,
                       object->loc.x, object->loc.y);
        object->moveTo(record.x[i], record.y[i]);
        contentObjectReorder(object, record.pos[i]);
    }
    recalcBounds();
    mustRedraw(e, 0);
    return back;
}

undoRecord vakView::undoINS(uiEvent& e, const undoInsert& record) {
    // An undone insertion needs no positions, since removal produces them; an undone removal needs
    // one position per object to reinsert at.
    if (!replayable(record.obj, {record.wasInsertAction ? record.obj.size() : record.pos.size()}))
        return nullptr;
    auto back = opposite(record);
    // The selection of the snapshot may hold the objects that come back: it is
    // restored once they are on the page again.
    doViewActivate(e, record, false);
    back->obj = record.obj;
    // The opposite record flips the action, keeping the removal positions for reinserting on redo.
    back->wasInsertAction = !record.wasInsertAction;
    if (record.wasInsertAction) {
        back->pos = removeObjects(e, record.obj);
    } else {
        insertObjects(e, record.obj, record.pos);
        back->pos = record.pos;
    }
    selectReplace(e, record.sel);
    contentPostProcessing(e, record.obj);
    return back;
}

undoRecord vakView::undoSTY(uiEvent& e, const undoStyle& record) {
    if (!replayable(record.obj, {record.objStyles.size()})) return nullptr;
    auto back = opposite(record);
    doViewActivate(e, record);
    back->obj = record.obj;
    // The present style is recorded for every object, even one whose stored style is null and left
    // unchanged, so the redo lists stay parallel.
    for (std::size_t i = 0; i < record.obj.size(); ++i) {
        back->objStyles.push_back(record.obj[i]->styleExtract(e, nullptr));
        if (record.objStyles[i]) record.obj[i]->styleApply(e, *record.objStyles[i]);
    }
    mustRedraw(e, 0);
    return back;
}

// No replayable check: the page parameters are swapped whole, with nothing to lose.
undoRecord vakView::undoPRP(uiEvent& e, const undoProp& record) {
    auto back = opposite(record);
    doViewActivate(e, record);
    back->objProp = propViewExtract();
    if (record.objProp) propViewApply(e, *record.objProp);
    return back;
}

undoRecord vakView::undoRSZ(uiEvent& e, const undoResize& record) {
    auto back = opposite(record);
    doViewActivate(e, record);
    back->theResizer = record.theResizer;
    back->beenResized = record.beenResized;
    back->presentBound = record.lastBounds;
    // Bounds are swapped: the opposite record's present bound is the bound being restored, and its
    // last bound is the resizer's present bound, or the record's present bound when the resizer
    // answers none.
    if (record.theResizer) {
        back->lastBounds = record.theResizer->getBounds().value_or(record.presentBound);
        record.theResizer->adjustDimensions(e, record.lastBounds);
    }
    recalcBounds();
    mustRedraw(e, 0);
    return back;
}

// The base page's parameters are its background colour only.
std::shared_ptr<someParams> vakView::propViewExtract() {
    auto params = std::make_shared<someParams>();
    params->set("backgroundColor", backgroundColor);
    return params;
}

void vakView::propViewApply(uiEvent& e, const someParams& params) {
    // Only a colour value replaces the background; the page is redrawn either way.
    if (const auto colour = params.get("backgroundColor"); colour.isColor())
        backgroundColor = colour.toColor();
    mustRedraw(e, 0);
}

}  // namespace qib
