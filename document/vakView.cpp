/*
 * Binds a page to its records in a document depot, loads its objects and selection, and keeps both
 * stored lists in step with what is on screen. bind resets the content list and, unless binding is
 * lazy, calls bindContent. That runs bindContext, bindStoredLists, loadContent and loadSelection
 * in that order, because the selection is resolved against the content already loaded. Revision
 * numbers taken at load time let mirrorsChanged and prepareSerialize skip rewriting lists that
 * have not changed. Objects of unknown kind are remembered with their index so that a rewrite
 * keeps them. The rest routes tool choice, selection, undoable insertion and removal, and drawing
 * clipped to the page area through the same content and selection lists.
 */
#include "document/vakView.h"

#include "toolkit/uiTextEditor.h"

#include <algorithm>

#include "base/Numeric.h"
#include "document/mcmtDocument.h"
#include "document/vakNote.h"
#include "store/ddDepot.h"
#include "toolkit/theTools.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/undoNames.h"
#include "toolkit/undos.h"

namespace qib {

// A rebind gets a fresh, empty content list, and contentStoredAt_ is cleared, so the next
// serialize of the content list always refills it. With lazy binding nothing is read until
// bindContent is called.
void vakView::bind(const std::shared_ptr<mcmtDocument>& document, const IDPtr& id) {
    myDocument = document;
    privID = id;
    stuff.gather(id);
    content = isMultilayered ? std::make_shared<vakListLayered>() : std::make_shared<vakList>();
    contentStoredAt_.reset();
    setSpriteVisible(1, content);
    if (!bindsLazily()) bindContent();
}

void vakView::bindContent() {
    // The flag is set before any work, so a second call, even from inside the loading, does
    // nothing. A page with no id has no records to read.
    if (contentBound_ || !privID) return;
    contentBound_ = true;
    auto document = myDocument.lock();
    auto bindAll = [this] {
        bindContext();
        bindStoredLists();
        loadContent();
        loadSelection();
    };
    // Records an older file lacks are made here; merely looking at a page changes nothing.
    if (document)
        document->quietly(bindAll);
    else
        bindAll();
}

void vakView::bindStoredLists() {
    // Adopts the stored printer settings if they exist; otherwise the current ones are written
    // into the records.
    if (auto stored = stuff.at("PRINTSETTINGS_OSX").as<pPlainString>())
        printerSettingsSaved = stored;
    else
        stuff.setAt("PRINTSETTINGS_OSX", Value(printerSettingsSaved));
    // The page itself is set as the notice target of both stored arrays and registered as the
    // depot's mirror watcher, so prepareSerialize and mirrorsChanged are asked about them.
    const auto self = std::dynamic_pointer_cast<ddSerialNoticable>(shared_from_this());
    for (auto [list, name] :
         {std::pair{&contentID, "CONTENT"}, std::pair{&selectionID, "SELECTION"}}) {
        *list = stuff.at(name).as<ddArray>();
        // A record lacking CONTENT or SELECTION gets a new empty array, which is stored
        // immediately.
        if (!*list) {
            *list = std::make_shared<ddArray>();
            stuff.setAt(name, Value(*list));
        }
        (*list)->oups = self;
    }
    if (const auto depot = privID->dd.lock()) depot->watchMirrors(privID->no, self);
}

void vakView::bindContext() {
    storedCtx = stuff.at("GCONTEXT").as<pGContext>();
    if (!storedCtx) {
        storedCtx = std::make_shared<pGContext>();
        stuff.setAt("GCONTEXT", Value(storedCtx));
    }
    // The zoom is made sane before use. ctxStoredAs_ keeps a copy that mirrorsChanged compares
    // against to detect a scroll, zoom or rotation.
    storedCtx->z = bGContext::saneZoom(storedCtx->z);
    ctx = storedCtx;
    ctxStoredAs_ = *storedCtx;
    curZoom = zoomDirectGet();
}

void vakView::loadContent() {
    const auto depot = privID->dd.lock();
    if (!depot) return;
    bool asStored = true;  // a refill of the list would give it back as it is
    for (std::int32_t i = 0; i <= contentID->uBound(); ++i) {
        const auto id = contentID->get(*depot, i);
        // A missing id, or one whose number differs from the stored number, means a refill would
        // write a different list, so the revision is not recorded.
        if (!id || id->no != contentID->aPRIV[static_cast<std::size_t>(i)]) asStored = false;
        if (!id) continue;
        // Unloadable entries keep their position and record number so that prepareSerialize can
        // put them back.
        if (!loadable(*id)) {
            unknownContent_.emplace_back(i, id->no);
            continue;
        }
        ddStuff records;
        records.gather(id);
        const auto kind = records.at("CLASS").as<pClassID>();
        auto object = kind ? newAnyObject(kind->k4) : nullptr;
        if (!object) {
            // Objects of a kind this build does not know stay in the file as they are.
            unknownContent_.emplace_back(i, id->no);
            continue;
        }
        object->myView = std::static_pointer_cast<vakView>(shared_from_this());
        object->pID(id, std::move(records));
        content->addLoaded(object);
    }
    recalcBounds();
    // The first save or copy after opening does not walk every page again.
    if (asStored) contentStoredAt_ = content->revision();
}

void vakView::loadSelection() {
    const auto depot = privID->dd.lock();
    if (!depot) return;
    bool asStored = true;  // a refill of the list would give it back as it is
    std::unordered_map<std::int32_t, vakObjectPtr> byNumber;
    // The number-to-object map is built only when there is a selection to resolve.
    if (selectionID->isNotEmpty())
        for (const auto& object : content->objects()) byNumber.emplace(object->pID()->no, object);
    for (const auto number : selectionID->aPRIV) {
        auto found = byNumber.find(number);
        // Numbers of objects that were not loaded, and repeated numbers, are dropped; asStored
        // goes false so the next save rewrites the list without them.
        if (found == byNumber.end() || selection.has(found->second.get())) {
            asStored = false;
            continue;
        }
        found->second->selected(true);
        // Unlike selectAdd, this step runs no selectability check and triggers no redraw.
        selection.addBlindly(found->second);
    }
    if (asStored) selectionStoredAt_ = selection.revision();
}

bool vakView::mirrorsChanged() {
    // A page whose content was never bound has nothing of its own to write.
    if (!contentBound_) return false;
    const auto& now = *storedCtx;
    const bool moved = now.sx != ctxStoredAs_.sx || now.sy != ctxStoredAs_.sy ||
                       now.z != ctxStoredAs_.z || now.rot != ctxStoredAs_.rot;
    // Asked just before a copy that writes the page afresh when the answer is yes.
    ctxStoredAs_ = now;
    return moved || contentStoredAt_ != content->revision() ||
           selectionStoredAt_ != selection.revision();
}

void vakView::prepareSerialize(ddSerializable& value) {
    // Every page is asked on every save and recovery copy: a list that has not changed
    // since it was last stored is not walked again.
    const auto refill = [](ddArray& list, const vakList& objects,
                           std::optional<std::uint64_t>& storedAt) {
        // An unchanged revision means the stored array already matches, and false tells the caller
        // nothing was refilled.
        if (storedAt == objects.revision()) return false;
        storedAt = objects.revision();
        list.empty();
        for (const auto& member : objects.spList)
            if (const auto* object = dynamic_cast<const vakObject*>(member.get()))
                list.append(object->pID());
        return true;
    };
    if (&value == contentID.get()) {
        if (!refill(*contentID, *content, contentStoredAt_)) return;
        auto& stored = contentID->aPRIV;
        // loadContent records unknown entries in ascending index order, so each insertion lands at
        // its old place. The index is clamped to the end: with 2 known objects left, an unknown
        // entry from index 5 goes to index 2.
        for (const auto& [index, number] : unknownContent_)
            stored.insert(stored.begin() + std::min<std::ptrdiff_t>(index, std::ssize(stored)),
                          number);
    } else if (&value == selectionID.get()) {
        // The selection has no unknown entries to restore.
        refill(*selectionID, selection, selectionStoredAt_);
    }
}

std::shared_ptr<vakView> vakView::shownOn(const uiEvent& e) {
    auto canvas = e.canvas();
    // Gives null when the event has no canvas or its world is not a vakView.
    return canvas ? std::dynamic_pointer_cast<vakView>(canvas->theWorld()) : nullptr;
}

vakObjectPtr vakView::newAnyObject(const std::string& classID) {
    return vakObject::newOfClass(classID);
}

void vakView::viewEntering(uiEvent& e) {
    // Restores the tool the user last chose here, or the editing tool, and resets special-tool
    // mode.
    toolForce(e, lastTool ? lastTool : theTools::theToolEditing);
    // Reopens the editor that was focused when the page was last left.
    gotFocusLostEditor(e);
    curZoom = zoomDirectGet();
    if (autoCentered) adjustCentered(e, !didCenteringOnce, false);
    mustRedraw(e, 0);
}

void vakView::viewLeaving(uiEvent& e) {
    animStop();
    auto canvas = e.canvas();
    // Remembered before closing, so that gotFocusLostEditor can reopen it on return.
    patchLostFocusEditor = canvas ? canvas->theEditor : nullptr;
    ui::closeFocusedEditor(e);
}

void vakView::gotFocusLostEditor(uiEvent& e) {
    auto editor = patchLostFocusEditor.lock();
    patchLostFocusEditor.reset();
    if (auto canvas = e.canvas(); editor && canvas) canvas->activateEditor(e, editor, false);
}

// ---- tools --------------------------------------------------------------------------

uiSpritePtr vakView::tool(uiEvent& e) {
    const auto current = theTools::curTool();
    // During a press the tool never changes.
    if (e.mousedown) return current;
    // While a modifier tool is active, current is that temporary tool and is not adopted. Example:
    // space held gives pan; on release current is pan, but wasSpecialTool keeps lastTool as
    // select, and select is restored.
    if (!lastTool || (!wasSpecialTool && current != lastTool)) lastTool = current;
    auto chosen = toolWhileModifiers(e);
    wasSpecialTool = chosen != nullptr;
    if (!chosen) chosen = lastTool;
    if (chosen && chosen != current) {
        theTools::setTool(chosen);
        chosen->mouseEnter(e);
    }
    return chosen;
}

uiSpritePtr vakView::toolWhileModifiers(uiEvent& e) {
    auto canvas = e.canvas();
    // Space pans, or zooms with command, only when no editor is open, so a space typed into text
    // is not taken.
    if (e.spacebarDown && !(canvas && canvas->theEditor))
        return e.commandDown ? theTools::theToolZooming : theTools::theToolPanning;
    // Command alone toggles between the select and editing tools, relative to the tool last
    // chosen.
    if (e.commandDown && !e.spacebarDown)
        return lastTool == theTools::theToolSelecting ? theTools::theToolEditing
                                                      : theTools::theToolSelecting;
    return nullptr;
}

void vakView::toolForce(uiEvent&, const uiSpritePtr& tool) {
    if (!tool) return;
    lastTool = tool;
    wasSpecialTool = false;
    theTools::setTool(tool);
}

void vakView::toolJustChangedByUser(uiEvent& e, const uiSpritePtr& tool) {
    if (tool && tool == theTools::theToolSelecting) ui::closeFocusedEditor(e);
}

void vakView::toolDoubleClicEdit(uiEvent& e) {
    auto object = std::dynamic_pointer_cast<vakObject>(e.sp);
    // A double click edits the outermost container of the clicked object.
    if (object) selectAndOpenEditor(e, respConcerned(object));
}

void vakView::selectAndOpenEditor(uiEvent& e, const vakObjectPtr& object) {
    ui::closeFocusedEditor(e);
    selectAddAlone(e, object);
    selectionToFront(e);
    openEditor(e, object);
}

bool vakView::openEditor(uiEvent& e, const vakObjectPtr& object) {
    auto editor = object ? object->textEditor() : nullptr;
    auto canvas = e.canvas();
    if (!editor || !canvas) return false;
    canvas->activateEditor(e, editor, false);
    // False if the editor did not enter edition, so the caller knows nothing is being edited.
    if (!editor->inEdition) return false;
    editor->selectOnOpening(e);
    return true;
}

// ---- selection ----------------------------------------------------------------------

vakObjectPtr vakView::respConcerned(const vakObjectPtr& object) {
    // Walks up myContainer links to the outermost container; a null object gives null.
    auto concerned = object;
    while (concerned) {
        auto container = concerned->myContainer.lock();
        if (!container) break;
        concerned = container;
    }
    return concerned;
}

bool vakView::isThisObjectSelectable(const vakObject& object) const {
    return !object.dont(vakObject::Restriction::select);
}

void vakView::selectAdd(uiEvent& e, const vakObjectPtr& object) {
    const auto concerned = respConcerned(object);
    // Null, unselectable and already-selected objects are ignored, so nothing is redrawn for them.
    if (!concerned || !isThisObjectSelectable(*concerned) || selection.has(concerned.get())) return;
    concerned->selected(true);
    selection.add(concerned);
    mustRedraw(e, 0);
}

void vakView::selectAddAlone(uiEvent& e, const vakObjectPtr& object) {
    const auto concerned = respConcerned(object);
    // When the object is already the only one selected, the clear and redraw are skipped.
    if (concerned && selection.count() == 1 && selection.getBlindly(0) == concerned) return;
    selectClear(e);
    selectAdd(e, concerned);
}

void vakView::selectRemove(uiEvent& e, const vakObjectPtr& object) {
    if (!object || !selection.remove(object.get())) return;
    object->selected(false);
    mustRedraw(e, 0);
}

void vakView::selectReplace(uiEvent& e, const std::vector<vakObjectPtr>& objects) {
    selectClear(e);
    // Objects not in the content list are left unselected.
    for (const auto& object : objects)
        if (content->has(object.get())) selectAdd(e, object);
}

void vakView::selectionToFront(uiEvent& e) {
    // A click on what is already in front changes nothing the pupil would save.
    if (!content->orderToFront(selection)) return;
    touch();
    mustRedraw(e, 0);
}

void vakView::selectAll(uiEvent& e) {
    for (const auto& object : content->objects()) selectAdd(e, object);
}

void vakView::selectClear(uiEvent& e) {
    if (selection.count() == 0) return;
    for (const auto& object : selection.objects()) object->selected(false);
    selection.removeAll();
    mustRedraw(e, 0);
}

// ---- insertion and removal ----------------------------------------------------------

void vakView::newIDforObject(const vakObjectPtr& object) {
    // The view link is set even when the depot is gone.
    object->myView = std::static_pointer_cast<vakView>(shared_from_this());
    const auto depot = privID->dd.lock();
    if (!depot) return;
    // An id already in this depot is kept, so undo reinsertion keeps the object's records.
    if (object->pID() && object->pID()->belongsTo(depot.get())) return;
    // An object of another document keeps nothing of its records there.
    if (object->pID()) object->linkNone();
    object->pID(depot->asIDsystem(Value()));
}

void vakView::contentObjectInsert(uiEvent& e, const vakObjectPtr& object, std::int32_t index) {
    if (!object) return;
    // A negative index appends.
    if (index < 0)
        content->add(object);
    else
        content->insert(index, object);
    newIDforObject(object);
    // Revives objects marked dead by contentObjectRemove, as on redo or undo of a removal.
    object->linkMarkDead(false);
    contentObjectInsertPostProcessing(e, object);
    touch();
    mustRedraw(e, 0);
}

void vakView::contentObjectInsertThere(uiEvent& e, const vakObjectPtr& object, double x, double y,
                                       std::int32_t index) {
    if (!object) return;
    object->moveTo(x, y);
    contentObjectInsert(e, object, index);
}

void vakView::contentObjectRemove(uiEvent& e, const vakObjectPtr& object) {
    // Objects not in the content list are ignored.
    if (!object || !content->has(object.get())) return;
    contentObjectRemovePreProcessing(e, object);
    selectRemove(e, object);
    content->remove(object.get());
    object->linkMarkDead(true);
    touch();
    mustRedraw(e, 0);
}

void vakView::contentObjectInsertPostProcessing(uiEvent&, const vakObjectPtr&) {}
void vakView::contentObjectRemovePreProcessing(uiEvent&, const vakObjectPtr&) {}

void vakView::contentPostProcessing(uiEvent& e, const std::vector<vakObjectPtr>&) {
    recalcBounds();
    mustRedraw(e, 0);
}

void vakView::contentObjectReorder(const vakObjectPtr& object, std::int32_t index) {
    if (content->has(object.get())) content->insert(index, object);
}

void vakView::insertObjects(uiEvent& e, const std::vector<vakObjectPtr>& objects,
                            const std::vector<std::int32_t>& positions) {
    // Ascending original indexes put every object back where it was.
    std::vector<std::size_t> order(objects.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Example: positions {4, 1} insert the second object at 1 first, then the first at 4, so each
    // index is valid when it is used.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return positions.at(a) < positions.at(b);
    });
    for (const auto i : order) contentObjectInsert(e, objects[i], positions[i]);
}

std::vector<std::int32_t> vakView::removeObjects(uiEvent& e,
                                                 const std::vector<vakObjectPtr>& objects) {
    std::vector<std::int32_t> positions;
    positions.reserve(objects.size());
    // All indexes are read before any removal, so insertObjects can restore them in ascending
    // order.
    for (const auto& object : objects)
        positions.push_back(static_cast<std::int32_t>(content->indexOf(object.get())));
    for (const auto& object : objects) contentObjectRemove(e, object);
    return positions;
}

std::shared_ptr<undoInsert> vakView::insertRecord(uiEvent&,
                                                  const std::vector<vakObjectPtr>& objects,
                                                  bool inserted, const std::string& text) {
    auto record =
        std::make_shared<undoInsert>(std::static_pointer_cast<vakView>(shared_from_this()), text);
    record->snapView(*this);
    record->obj = objects;
    record->wasInsertAction = inserted;
    return record;
}

void vakView::pushUndo(uiEvent& e, const std::shared_ptr<undoVAK>& record) {
    undos::doAdd(e, record);
}

void vakView::actionInsert(uiEvent& e, const vakObjectPtr& object, const std::string& undoText) {
    actionInsertMany(e, {object}, undoText.empty() ? undoNames::text("undoAddOne") : undoText);
}

void vakView::actionInsertMany(uiEvent& e, const std::vector<vakObjectPtr>& objects,
                               const std::string& undoText) {
    // An empty list pushes no undo record.
    if (objects.empty()) return;
    auto record = insertRecord(e, objects, true, undoText);
    for (const auto& object : objects) contentObjectInsert(e, object, -1);
    // Positions are read after every object is appended.
    for (const auto& object : objects)
        record->pos.push_back(static_cast<std::int32_t>(content->indexOf(object.get())));
    selectReplace(e, objects);
    contentPostProcessing(e, objects);
    pushUndo(e, record);
}

void vakView::actionRemove(uiEvent& e, const vakObjectPtr& object, const std::string& undoText) {
    actionRemoveMany(e, {object}, undoText.empty() ? undoNames::text("undoRemOne") : undoText);
}

void vakView::actionRemoveMany(uiEvent& e, const std::vector<vakObjectPtr>& objects,
                               const std::string& undoText) {
    if (objects.empty()) return;
    auto record = insertRecord(e, objects, false, undoText);
    // The record keeps the indexes the objects had before removal, for undo to reinsert them.
    record->pos = removeObjects(e, objects);
    contentPostProcessing(e, objects);
    pushUndo(e, record);
}

std::shared_ptr<vakObject> vakView::noteCreate(uiEvent& e, double x, double y) {
    auto note = std::make_shared<vakNote>();
    // The note goes through actionInsert, so its creation can be undone and it becomes the
    // selection.
    note->prepareNew(x, y);
    actionInsert(e, note, undoNames::text("undoNewNot"));
    return note;
}

bRect vakView::pageArea() const {
    // Example: width 800 with left 60 and right 40 gives a page 700 wide starting at x 60. Margins
    // larger than the view give zero, not a negative size.
    return bRect(interfaceLeftWidth, interfaceTopHeight,
                 std::max(0, width - interfaceLeftWidth - interfaceRightWidth),
                 std::max(0, height - interfaceTopHeight - interfaceBotHeight));
}

bPoint vakView::getDefaultLocationForObject() const {
    const auto area = pageArea();
    // The centre of the page area on screen is turned into world units through the current
    // context.
    return ui::mouse2world(bPoint(area.centerX(), area.centerY()), ctx.get());
}

// ---- drawing ------------------------------------------------------------------------

void vakView::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    auto* surface = view ? view->graphics() : nullptr;
    // Printing, or a view with no surface, draws without the page clip.
    if (!surface || view->forPrinting) return uiLayer::draw(e, view, finder);
    // The area follows this frame's size before it cuts the drawing.
    if (view->width() != width || view->height() != height) {
        width = view->width();
        height = view->height();
        adjustResized(e);
    }
    const auto area = pageArea();
    // An empty page area draws nothing.
    if (!(area.w() > 0) || !(area.h() > 0)) return;
    auto* finderSurface = finder ? finder->graphics() : nullptr;
    for (auto* s : {surface, finderSurface})
        if (s)
            s->setClip(saturatingInt32(area.x()), saturatingInt32(area.y()),
                       saturatingInt32(area.w()), saturatingInt32(area.h()));
    uiLayer::draw(e, view, finder);
    // Both clips are removed after the layer has drawn, so later drawing on these surfaces is not
    // cut.
    for (auto* s : {surface, finderSurface})
        if (s) s->removeClip();
}

void vakView::drawBackground(uiEvent&, bGraphics* view, bGraphics*, bool) {
    if (!view || view->forPrinting) return;
    view->setForeColor(backgroundColor);
    view->fillRect(0, 0, view->width(), view->height());
}

void vakView::drawOverlay(uiEvent&, bGraphics*, bGraphics*) {
    if (theSnapSystem().isActive) theSnapSystem().draw(BVG, false);
}

void vakView::recalcBounds() {
    // Objects with no bounds add nothing; a page without bounded objects keeps undefined bounds,
    // and getBounds then gives none.
    bounds = bRect();
    for (const auto& object : content->objects())
        if (const auto b = object->getBounds()) bounds.addRect(*b);
}

std::optional<bRect> vakView::getBounds() {
    if (bounds.undefined()) return std::nullopt;
    return bounds;
}

}  // namespace qib
