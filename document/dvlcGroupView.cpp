/*
 * Implements an index page whose content holds entries, each standing for one page and laid out in
 * rows by the chosen column and direction. Loading restores the index's family, and with it the
 * kinds it accepts, then lays out the rows. Several tree walks search down through sub-indexes,
 * each sharing one Visited set with enter() so that a repeated index is not walked twice: finding
 * a page by identity or by name path, listing indexes and measuring height. Changes (adding,
 * cloning, sorting, transferring, pasting) check the kinds and levels allowed, then redo the
 * layout. Drawing limits lines to the visible world only on screen.
 */
#include "document/dvlcGroupView.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <tuple>

#include "app/GeneralUtils.h"
#include "app/Messages.h"
#include "document/dvlcDocument.h"
#include "document/dvlcKinds.h"
#include "platform/Dialogs.h"
#include "toolkit/bClipboard.h"
#include "toolkit/uiCanvas.h"
#include "toolkit/uiEvent.h"
#include "toolkit/undos.h"

namespace qib {

namespace {

// The creation key of the date column: pages without a readable date first, then by
// the real date (not its text, where "2009/10/1" sorts before "2009/3/4"), then by
// identity, so that pages of one day keep their creation order (identities grow away
// from zero as they are made).
using DateKey = std::tuple<bool, double, std::int32_t, std::int32_t, std::int32_t>;

// Tuples compare field by field, and false sorts before true, so undated pages come first. For
// example, {true,2009,3,4,7} sorts before {true,2009,10,1,2} because month 3 < 10. The identity's
// absolute value breaks ties within one day.
DateKey dateKey(const dvlcViewObject& entry) {
    const auto& page = entry.cocoonedView();
    const auto made = std::abs(entry.insideID());
    if (!page || !page->hasCreationDate()) return {false, 0, 0, 0, made};
    const auto& d = page->myDate;
    return {true, d.Year(), d.Month(), d.Day(), made};
}

// Each char is cast through unsigned char so that bytes above 127 are valid arguments to
// std::tolower.
std::string lowered(std::string text) {
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// An entry without a page gets an empty key and so sorts first. The title column compares lowered
// titles, so case does not decide order.
std::string textKey(const dvlcViewObject& entry, std::int32_t column) {
    const auto& page = entry.cocoonedView();
    if (!page) return {};
    switch (column) {
        case dvlcGroupView::kKindColumn:
            return page->myChar;
        case dvlcGroupView::kCheckColumn:
            return page->myCheck();
        default:
            return lowered(page->myBetterTitle());
    }
}

// The stable order of the entries by a column.
std::vector<std::size_t> catalogueOrder(const std::vector<dvlcViewObjectPtr>& entries,
                                        std::int32_t column) {
    // Keys are computed once per entry rather than in each comparison. The sort is stable, so
    // entries with equal keys keep their present content order.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (column == dvlcGroupView::kDateColumn) {
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return dateKey(*entries[a]) < dateKey(*entries[b]);
        });
        return order;
    }
    std::vector<std::string> keys;
    for (const auto& entry : entries) keys.push_back(textKey(*entry, column));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
}

}  // namespace

dvlcGroupView::dvlcGroupView(std::string_view family)
    : groupClassID(family), viewAcceptable(globDVLC::acceptedKinds(family)) {}

std::shared_ptr<dvlcGroupView> dvlcGroupView::self() {
    return std::static_pointer_cast<dvlcGroupView>(shared_from_this());
}

// The top index shows the localized "allindex" title instead of its own.
std::string dvlcGroupView::shownTitle() const {
    return isTopFolder ? generalUtils::MU("allindex") : myKindTitle();
}

// An empty accept list admits any kind that validates, and kinds are matched without regard to
// case.
bool dvlcGroupView::accepts(std::string_view kind) const {
    if (!globDVLC::validateDVLCviewKind(kind, false)) return false;
    return viewAcceptable.empty() ||
           std::any_of(viewAcceptable.begin(), viewAcceptable.end(),
                       [kind](const std::string& code) { return caseless::equal(code, kind); });
}

// At kMaxLevel every accepted kind is still taken except the index kind, so the tree cannot grow
// deeper.
bool dvlcGroupView::takes(std::string_view kind) const {
    return accepts(kind) && (level < kMaxLevel || !caseless::equal(kind, globDVLC::kIndex));
}

// Returns a snapshot. Content objects that are not entries are left out, and no content gives an
// empty list.
std::vector<dvlcViewObjectPtr> dvlcGroupView::entries() const {
    std::vector<dvlcViewObjectPtr> found;
    if (!content) return found;
    for (std::size_t i = 0; i < content->count(); ++i)
        if (auto entry = std::dynamic_pointer_cast<dvlcViewObject>(content->getBlindly(i)))
            found.push_back(entry);
    return found;
}

// ---- loading ------------------------------------------------------------------------

void dvlcGroupView::loadContent() {
    // The family is kept with the index, so that a sub-index made from a template keeps
    // accepting its own kinds.
    if (auto stored = stuff.at("INDEXFAMILY").as<pClassID>()) {
        groupClassID = *stored;
        viewAcceptable = globDVLC::acceptedKinds(groupClassID.k4);
    } else {
        stuff.setAt("INDEXFAMILY", Value(std::make_shared<pClassID>(groupClassID)));
    }
    // Layout runs after the base load so that row positions follow the loaded entries.
    vakView::loadContent();
    layoutEntries();
}

bool dvlcGroupView::loadable(const ddID& id) {
    // A page already shown by an earlier entry in tree order (this index itself, an
    // ancestor, or a page listed twice) is not shown again.
    auto document = projectDocument();
    return document && !document->isPageBound(id.no);
}

// Kinds this index does not take yield no object.
vakObjectPtr dvlcGroupView::newAnyObject(const std::string& classID) {
    if (!takes(classID)) return nullptr;
    return std::make_shared<dvlcViewObject>(classID, groupClassID.k4);
}

void dvlcGroupView::contentPostProcessing(uiEvent& e, const std::vector<vakObjectPtr>& objects) {
    vakView::contentPostProcessing(e, objects);
    layoutEntries();
}

void dvlcGroupView::contentObjectInsertPostProcessing(uiEvent& e, const vakObjectPtr& object) {
    vakView::contentObjectInsertPostProcessing(e, object);
    // A moved index, and its tree, now lie one level below this one.
    const auto entry = std::dynamic_pointer_cast<dvlcViewObject>(object);
    if (auto sub =
            entry ? std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView()) : nullptr) {
        // The set starts with this index, so a sub-tree that loops back here does not relevel it.
        Visited visited{this};
        sub->relevel(level + 1, visited);
    }
    // Runs for every inserted entry, index or not.
    if (entry) entry->absorbTemplate(e);
}

void dvlcGroupView::relevel(std::int32_t newLevel, Visited& visited) {
    // Stops past kMaxLevel or on an index already visited; anything below then keeps its earlier
    // level.
    if (newLevel > kMaxLevel || !visited.insert(this).second) return;
    level = newLevel;
    for (const auto& entry : entries())
        if (auto sub = std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView()))
            sub->relevel(level + 1, visited);
}

// With a negative direction the rows are reversed. For example, with 3 entries entry 0 sits on row
// 2 and entry 2 on row 0, while content order stays as sorted.
void dvlcGroupView::layoutEntries() {
    auto list = entries();
    const auto count = static_cast<double>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const double row =
            indexColumnSortedWay < 0 ? count - 1 - static_cast<double>(i) : static_cast<double>(i);
        list[i]->loc.becomes(sheetLeft, kHeaderHeight + row * dvlcViewObject::kLineHeight);
    }
    fillTenLast();
}

// ---- finding pages ------------------------------------------------------------------

dvlcViewPtr dvlcGroupView::selectActiveCocooned(Path& path, std::int32_t id) {
    Visited visited;
    return selectActiveCocooned(path, id, visited);
}

// Depth-first search. Each index entered is pushed on the path and popped when nothing below
// matches, so on success the path runs from here to the index holding the page. If an index's own
// identity matches, the path ends at that index. Each index along the way records the entry taken
// as currentlyViewed.
dvlcViewPtr dvlcGroupView::selectActiveCocooned(Path& path, std::int32_t id, Visited& visited) {
    if (!enter(visited, path.size())) return nullptr;
    path.push_back(self());
    if (privID && privID->no == id) return self();
    for (const auto& entry : entries()) {
        if (auto sub = std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView())) {
            if (auto found = sub->selectActiveCocooned(path, id, visited)) {
                currentlyViewed = entry;
                return found;
            }
        } else if (entry->insideID() == id && id != 0) {
            currentlyViewed = entry;
            return entry->cocoonedView();
        }
    }
    path.pop_back();
    return nullptr;
}

std::int32_t dvlcGroupView::indexOf(const dvlcView& page) const {
    const auto list = entries();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->cocoonedView().get() == &page) return static_cast<std::int32_t>(i);
    return -1;
}

// Keeps the remembered entry while it is still listed. Otherwise it falls back to the last entry
// that has a page and is not an index, and remembers it.
dvlcViewObjectPtr dvlcGroupView::getSubViewToActivate() {
    const auto list = entries();
    if (auto current = currentlyViewed.lock();
        current && std::find(list.begin(), list.end(), current) != list.end())
        return current;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->cocoonedView() && !(*it)->isIndex()) {
            currentlyViewed = *it;
            return *it;
        }
    }
    return nullptr;
}

// Walks the content from the current entry, wrapping both ways and skipping non-entries. Example:
// size 5, at 0, step −1 gives ((−1 % 5) + 5) % 5 = 4. The double modulo keeps negative places in
// range. A lone entry comes back as itself after a full turn.
dvlcViewObjectPtr dvlcGroupView::neighbour(std::int32_t step) const {
    // The content list itself, not a copy of the entries: a long index steps as fast as
    // a short one.
    const auto current = currentlyViewed.lock();
    const auto at = current ? content->indexOf(current.get()) : -1;
    const auto size = static_cast<std::ptrdiff_t>(content->count());
    if (at < 0 || size == 0) return nullptr;
    for (std::ptrdiff_t moved = 1; moved <= size; ++moved) {
        const auto place = ((at + step * moved) % size + size) % size;
        if (auto entry = std::dynamic_pointer_cast<dvlcViewObject>(
                content->getBlindly(static_cast<std::size_t>(place))))
            return entry;
    }
    return nullptr;
}

void dvlcGroupView::tryToActivateViewBlindly(uiEvent& e, const dvlcViewObjectPtr& entry) {
    auto document = projectDocument();
    if (!entry || !entry->cocoonedView() || !document) return;
    // The entry is remembered before activation so the index's current entry is already set when
    // the page is shown.
    currentlyViewed = entry;
    document->viewActivate(e, entry->insideID(), markers::kNone, nullptr, nullptr);
}

std::int32_t dvlcGroupView::viewIDfromName(const std::vector<std::string>& path) {
    Visited visited;
    return viewIDfromName(path, 0, visited);
}

// path[from] must name this index. If it is the last name, this index's identity is returned.
// Otherwise sub-indexes try the rest, and a plain page matches only when it is the final name.
// Example: {top, X, Y} resolves Y among X's pages. The result is 0 when nothing resolves.
std::int32_t dvlcGroupView::viewIDfromName(const std::vector<std::string>& path, std::size_t from,
                                           Visited& visited) {
    if (from >= path.size() || !alsoKnownAs(path[from]) || !enter(visited, from)) return 0;
    if (from + 1 == path.size()) return privID->no;
    for (const auto& entry : entries()) {
        const auto& page = entry->cocoonedView();
        if (auto sub = std::dynamic_pointer_cast<dvlcGroupView>(page)) {
            if (const auto id = sub->viewIDfromName(path, from + 1, visited)) return id;
        } else if (page && from + 2 == path.size() && page->alsoKnownAs(path[from + 1])) {
            return entry->insideID();
        }
    }
    return 0;
}

dvlcViewObjectPtr dvlcGroupView::findThisView(const std::string& name) {
    Visited visited;
    return findThisView(name, visited, 0);
}

// Entries are tested before descending into them, so a name matched at a shallower level or
// earlier in order wins.
dvlcViewObjectPtr dvlcGroupView::findThisView(const std::string& name, Visited& visited,
                                              std::size_t depth) {
    if (!enter(visited, depth)) return nullptr;
    for (const auto& entry : entries()) {
        if (entry->cocoonedView() && entry->cocoonedView()->alsoKnownAs(name)) return entry;
        if (auto sub = std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView()))
            if (auto found = sub->findThisView(name, visited, depth + 1)) return found;
    }
    return nullptr;
}

// Pre-order: this index first, then each sub-index followed by its own tree.
std::vector<std::shared_ptr<dvlcGroupView>> dvlcGroupView::indexesInTree() {
    std::vector<std::shared_ptr<dvlcGroupView>> found;
    Visited visited;
    collectIndexes(found, visited, 0);
    return found;
}

void dvlcGroupView::collectIndexes(std::vector<std::shared_ptr<dvlcGroupView>>& found,
                                   Visited& visited, std::size_t depth) {
    if (!enter(visited, depth)) return;
    found.push_back(self());
    for (const auto& entry : entries())
        if (auto sub = std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView()))
            sub->collectIndexes(found, visited, depth + 1);
}

std::int32_t dvlcGroupView::treeHeight() {
    Visited visited;
    return treeHeight(visited, 0);
}

// Zero for an index with no sub-indexes, otherwise 1 plus the tallest sub-tree.
std::int32_t dvlcGroupView::treeHeight(Visited& visited, std::size_t depth) {
    std::int32_t height = 0;
    if (!enter(visited, depth)) return height;
    for (const auto& entry : entries())
        if (auto sub = std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView()))
            height = std::max(height, 1 + sub->treeHeight(visited, depth + 1));
    return height;
}

// The tree includes this index itself, so an index holds itself.
bool dvlcGroupView::holdsInTree(const dvlcGroupView& index) const {
    auto tree = const_cast<dvlcGroupView*>(this)->indexesInTree();
    return std::any_of(tree.begin(), tree.end(), [&](const auto& i) { return i.get() == &index; });
}

// ---- titles -------------------------------------------------------------------------

bool dvlcGroupView::renameEntry(uiEvent& e, const dvlcViewObjectPtr& entry) {
    // Only this index's own entries with pages can be renamed. The editor is made once and reused,
    // and any focused editor is closed before it opens.
    if (!entry || !entry->cocoonedView() || entry->index().get() != this) return false;
    if (!lineTitleEditor_)
        lineTitleEditor_ =
            std::make_shared<dvlcTitleEditor>(dvlcViewObject::kTitleSize, false, "hintPageTitle");
    ui::closeFocusedEditor(e);
    lineTitleEntry_ = entry;
    placeLineTitle(*entry);
    return lineTitleEditor_->openByClick(e, entry);
}

bool dvlcGroupView::editsTitleOf(const dvlcViewObject& entry) const {
    return lineTitleEditor_ && lineTitleEditor_->inEdition &&
           lineTitleEntry_.lock().get() == &entry;
}

// Only a title-sorted catalogue depends on titles, so other sorts are left as they are.
void dvlcGroupView::titleChanged() {
    if (indexColumnSortedWhich == kTitleColumn) recalcCatalog();
}

// ---- changes ------------------------------------------------------------------------

void dvlcGroupView::actionQuick(uiEvent& e, const std::string& value) {
    // "folder" maps to the index kind, matched without regard to case; other values pass through
    // as kinds.
    actionViewAdd(e, caseless::equal(value, "folder") ? globDVLC::kIndex : value, false);
}

dvlcViewObjectPtr dvlcGroupView::actionViewAdd(uiEvent& e, std::string_view kind, bool open) {
    auto document = projectDocument();
    if (!document || !takes(kind)) {
        dialogs::beep();
        return nullptr;
    }
    auto entry = std::make_shared<dvlcViewObject>(kind, groupClassID.k4);
    addNumbered(e, entry, open);
    return entry;
}

dvlcViewObjectPtr dvlcGroupView::actionViewClone(uiEvent& e, const dvlcViewObjectPtr& model,
                                                 bool open) {
    // A clone is refused, with a beep, unless this index takes the model's kind. The copy is then
    // given this index's family.
    const auto copies = model && projectDocument() && takes(model->myKind())
                            ? cloneExtractContent(e, std::vector<vakObjectPtr>{model})
                            : std::vector<vakObjectPtr>{};
    auto entry = copies.empty() ? nullptr : std::dynamic_pointer_cast<dvlcViewObject>(copies[0]);
    if (!entry) {
        dialogs::beep();
        return nullptr;
    }
    entry->groupClassID = groupClassID;
    addNumbered(e, entry, open);
    return entry;
}

void dvlcGroupView::addNumbered(uiEvent& e, const dvlcViewObjectPtr& entry, bool open) {
    const auto kind = entry->myKind();
    // The number comes from the document's per-kind counter before insertion, and the undo label
    // joins the localized action with the kind's name.
    entry->prepareCreation(projectDocument()->nextNumber(kind));
    actionInsert(e, entry, generalUtils::MU("undoAddPage") + generalUtils::MU(kind));
    if (open) tryToActivateViewBlindly(e, entry);
    mustRedraw(e, 0);
}

// Columns outside kind..check are ignored. Clicking the sorted column again flips the direction,
// and only the layout reverses. A new column re-sorts the content and keeps the direction.
void dvlcGroupView::actionColumn(uiEvent& e, std::int32_t column) {
    if (column < kKindColumn || column > kCheckColumn) return;
    if (column == indexColumnSortedWhich) {
        indexColumnSortedWay = -indexColumnSortedWay;
    } else {
        indexColumnSortedWhich = column;
        recalcCatalog();
    }
    layoutEntries();
    mustRedraw(e, 0);
}

void dvlcGroupView::recalcCatalog() {
    const auto list = entries();
    // With non-entry objects in the content, list positions would not match content positions, so
    // nothing is reordered.
    if (list.size() != content->count()) return;
    const auto order = catalogueOrder(list, indexColumnSortedWhich);
    bool moved = false;
    for (std::size_t i = 0; i < order.size(); ++i) {
        moved = moved || order[i] != i;
        content->replaceBlindly(i, list[order[i]]);
    }
    // The index is marked changed only when some entry actually moved.
    if (moved) touch();
    layoutEntries();
}

// Fills the slots in date-key order from the first, so undated entries come first, then dated ones
// by date. Slots beyond the entry count are cleared.
void dvlcGroupView::fillTenLast() {
    const auto list = entries();
    const auto order = catalogueOrder(list, kDateColumn);
    for (std::size_t i = 0; i < tenLastViewObj.size(); ++i) {
        if (i < order.size()) {
            const auto& entry = list[order[i]];
            tenLastViewObj[i] = entry;
            tenLastViewDate[i] = entry->cocoonedView() ? entry->cocoonedView()->creationText() : "";
        } else {
            tenLastViewObj[i].reset();
            tenLastViewDate[i].clear();
        }
    }
}

// Each moved entry must belong to this index and have a kind the target takes. A moved index may
// not receive itself or any index of its own tree, and may not grow past kMaxLevel. It would sit
// at target.level + 1, and its deepest index at that plus its tree height.
bool dvlcGroupView::transferAcceptable(const std::vector<dvlcViewObjectPtr>& moved,
                                       const dvlcGroupView& target) const {
    if (&target == this || moved.empty()) return false;
    for (const auto& entry : moved) {
        if (!entry || entry->index().get() != this || !target.takes(entry->myKind())) return false;
        auto sub = std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView());
        if (sub && (sub->holdsInTree(target) || target.level + 1 + sub->treeHeight() > kMaxLevel))
            return false;
    }
    return true;
}

bool dvlcGroupView::actionTransfert(uiEvent& e, const std::vector<dvlcViewObjectPtr>& moved,
                                    const std::shared_ptr<dvlcGroupView>& target) {
    if (!target || !transferAcceptable(moved, *target)) {
        dialogs::beep();
        return false;
    }
    selectClear(e);
    const std::vector<vakObjectPtr> objects(moved.begin(), moved.end());
    const auto text = generalUtils::MU("intoFolder ") + target->shownTitle();
    // Removal here and insertion there are merged into one undo step.
    const auto mark = undos::doMultiMergePrepare(e);
    actionRemoveMany(e, objects, text);
    target->actionInsertMany(e, objects, text);
    undos::doMultiMergeUntil(e, mark);
    target->selectClear(e);
    mustRedraw(e, 0);
    return true;
}

bool dvlcGroupView::clipPaste(uiEvent& e, bClipboard& clipboard) {
    std::vector<std::string> kinds;
    for (const auto& sprite : clipboard.cObj)
        if (auto entry = std::dynamic_pointer_cast<dvlcViewObject>(sprite))
            kinds.push_back(entry->myKind());
    const bool holdsIndex = std::any_of(kinds.begin(), kinds.end(), [](const std::string& k) {
        return caseless::equal(k, globDVLC::kIndex);
    });
    auto document = projectDocument();
    // Indexes are filed at the top: a copied index pasted into a sub-index goes there.
    if (holdsIndex && !isTopFolder && document) {
        if (auto top = document->AllGroupView()) {
            document->viewActivate(e, top->pID()->no, markers::kNone, nullptr, nullptr);
            return top->clipPaste(e, clipboard);
        }
    }
    // Every clipboard entry's kind must be taken, or nothing is pasted. Clipboard objects that are
    // not entries are not checked here.
    if (!std::all_of(kinds.begin(), kinds.end(),
                     [this](const std::string& k) { return takes(k); })) {
        dialogs::beep();
        return false;
    }
    return vakView::clipPaste(e, clipboard);
}

void dvlcGroupView::contentCloneUpdate(uiEvent& e) {
    // copying_ is set only while each copy takes its template from its source entry.
    copying_ = true;
    for (const auto& [source, copy] : contentClones()) {
        const auto* entry = dynamic_cast<const dvlcViewObject*>(source);
        if (auto made = std::dynamic_pointer_cast<dvlcViewObject>(copy); entry && made)
            made->templateFrom(e, *entry);
    }
    copying_ = false;
}

// ---- drawing ------------------------------------------------------------------------

void dvlcGroupView::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // Printing and pictures draw every line; the screen only those in the page area.
    visibleWorld_.reset();
    // The page area's corners are turned into world coordinates so lines can be tested against it.
    // When printing or with no view the rectangle stays unset and every line counts as visible.
    if (view && !view->forPrinting) {
        const auto area = pageArea();
        const auto topLeft = ui::mouse2world(bPoint(area.x(), area.y()), ctx.get());
        const auto bottomRight =
            ui::mouse2world(bPoint(area.x() + area.w(), area.y() + area.h()), ctx.get());
        visibleWorld_ =
            bRect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    }
    vakView::draw(e, view, finder);
    // Reset after drawing so lineVisible outside a draw reports every line visible.
    visibleWorld_.reset();
}

bool dvlcGroupView::lineVisible(const bRect& line) const {
    return !visibleWorld_ || visibleWorld_->intersects(line);
}

}  // namespace qib
