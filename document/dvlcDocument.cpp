/*
 * Implements the document made of a workplan page, a quiz page and a tree of indexes, on top of
 * mcmtDocument. linkStuffCustom reads or creates the root text fields, then makes the three top
 * pages through newAnyDVLCview. That function records every page in boundPages_ by id and in
 * boundOrder_ before binding it. New pages are numbered by per-kind counters kept as text in
 * stuff, and a damaged counter is rebuilt from the page titles. deepViewing holds the path of
 * indexes down to the one currently shown, and navigation and the menus start from it. A save
 * listener shared by all documents is told after each save.
 */
#include "document/dvlcDocument.h"

#include <algorithm>

#include "app/GeneralUtils.h"
#include "app/Messages.h"
#include "document/dvlcInterface.h"
#include "document/dvlcKinds.h"
#include "document/vakNote.h"
#include "platform/Dialogs.h"

namespace qib {

namespace {

// Nine digits keep any accepted counter, at most 999,999,999, below the int32 limit of
// 2,147,483,647, so std::stoi cannot overflow.
constexpr std::size_t kMaxCounterDigits = 9;

dvlcDocument::SaveListener& saveListener() {
    // A function-local static shared by every document, and replaced by setSaveListener.
    static dvlcDocument::SaveListener listener;
    return listener;
}

std::string numberText(std::int32_t number, const std::string& name) {
    // A positive number is formatted by generalUtils::fill0 with width 3. Zero or below falls back
    // to the given name.
    return number > 0 ? generalUtils::fill0(number, 3) : name;
}

// A counter read from a file is trusted only as a plain number of at most nine digits.
std::optional<std::int32_t> trustedCounter(const std::string& text) {
    // An empty counter means no page of that kind yet, so the first nextNumber returns 1.
    if (text.empty()) return 0;
    if (text.size() > kMaxCounterDigits ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Only digits, and at most nine, reach this call, so it cannot throw.
    return std::stoi(text);
}

std::int32_t familyNumber(const std::string& family) {
    return pClassID(family).asInteger();
}

}  // namespace

dvlcDocument::dvlcDocument(std::int32_t type, Creation creation)
    : mcmtDocument(type), creation_(std::move(creation)) {}

void dvlcDocument::setSaveListener(SaveListener listener) {
    // Replaces the listener for every document, not only this one.
    saveListener() = std::move(listener);
}

std::shared_ptr<pPlainString> dvlcDocument::rootText(const std::string& key,
                                                     const std::string& initial) {
    return boundText(stuff, key, initial);
}

void dvlcDocument::linkStuffCustom() {
    vakNote::registerNotes();
    linkSchoolwork();
    // The section pages are made before the top index lists its entries, so that an
    // entry naming one of them is skipped rather than shown twice.
    projectView_ = sectionPage("DVLC_WORKPLAN_VIEW", std::string(globDVLC::kWorkPlan), "z 01");
    gameGroupView_ = sectionPage("DVLC_GAME_VIEW", std::string(globDVLC::kQuiz), "z 07");
    // A document read from file gets 0 here, so loading does not advance the stored index counter.
    // A new document takes the next index number.
    const auto topNumber = fromFile() ? 0 : nextNumber(std::string(globDVLC::kIndex));
    allGroupView_ = std::dynamic_pointer_cast<dvlcGroupView>(
        newAnyDVLCview(getMeThisID(std::string(kTopIndexKey)), std::string(globDVLC::kIndex),
                       std::string(globDVLC::kIndex), topNumber, ""));
    if (allGroupView_) allGroupView_->isTopFolder = true;
    viewRegister(projectView_, std::string(globDVLC::kWorkPlan));
    viewRegister(allGroupView_, std::string(globDVLC::kIndex));
    // The top index gets its display name only after it has been registered.
    if (allGroupView_) allGroupView_->nameOfView(generalUtils::MU("allindex"));
    viewRegister(gameGroupView_, std::string(globDVLC::kQuiz));
}

dvlcViewPtr dvlcDocument::sectionPage(const std::string& name, const std::string& code,
                                      const std::string& titleKey) {
    return newAnyDVLCview(getMeThisID(name), code, "", 0,
                          generalUtils::MU(titleKey, documentLanguage()));
}

void dvlcDocument::linkSchoolwork() {
    // The knowledge-base flag comes only from whether the DVLC_KNOWBASE field is present.
    isKnowledgeBase = !stuff.at("DVLC_KNOWBASE").isNone();
    // Precedence: the knowledge-base text first, then the type given at creation, then the default
    // project type.
    const auto defaultType = isKnowledgeBase
                                 ? generalUtils::MU("kwnldgeBase")
                                 : creation_.type.value_or(generalUtils::MU("defProjType"));
    workType_ = rootText("DVLC_WORKTYPE", defaultType);
    workName_ = rootText("DVLC_WORKNAME", creation_.name.value_or(generalUtils::MU("defProjName")));
    // A document read from file never counts as created with a due date.
    isCreatedWithDueDate = !fromFile() && creation_.dueDate.has_value();
    bDate due;
    if (isCreatedWithDueDate)
        due = *creation_.dueDate;
    else
        due.setAsToday();
    // The due date is display text, never read back as a date.
    workDueDate_ = rootText("DVLC_WORKDUEDATE", due.longDate(true));
    // The marker is written only for new documents with a due date. The next line reads it back,
    // so a file that already holds it is linked too.
    if (isCreatedWithDueDate) rootText("DVLC_WORKinAGENDA", "link2agenda");
    isLinkedToAgenda = !stuff.at("DVLC_WORKinAGENDA").isNone();
}

void dvlcDocument::setAsKnowledgeBase(bool flag) {
    isKnowledgeBase = flag;
    if (flag)
        stuff.setAt("DVLC_KNOWBASE", Value(std::make_shared<pPlainString>("kb")));
    else
        stuff.remove("DVLC_KNOWBASE");
}

void dvlcDocument::documentSaved() {
    if (saveListener()) saveListener()(*this);
}

dvlcGroupViewPtr dvlcDocument::getFirstAvailableGroup() const {
    if (!allGroupView_) return nullptr;
    // The first entry of the top index whose page is itself an index. The result is null when
    // there is none.
    for (const auto& entry : allGroupView_->entries())
        if (auto index = std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView()))
            return index;
    return nullptr;
}

// ---- numbering ----------------------------------------------------------------------

std::int32_t dvlcDocument::nextNumber(const std::string& kind) {
    const auto key = "counter_" + kind;
    // Example: kind "note" uses key "counter_note". The text "41" gives n = 41, the text is set to
    // "42", and 42 is returned.
    auto& counter = viewObjCounters[key];
    if (!counter) counter = rootText(key, "");
    const auto n = counterValue(kind, counter->text);
    counter->text = std::to_string(n + 1);
    // Marks the stored content as changed after the counter text moves.
    stuff.touch();
    return n + 1;
}

std::int32_t dvlcDocument::counterValue(const std::string& kind, const std::string& counter) const {
    // An untrusted counter such as "12a" falls through to the scan of page titles.
    if (const auto trusted = trustedCounter(counter)) return *trusted;
    // A damaged counter continues after the largest number title among that kind's pages.
    std::int64_t largest = 0;
    for (const auto& page : allPages())
        if (caseless::equal(page->viewClassID.k4, kind))
            largest = std::max(largest, page->plainNumberTitle());
    // The clamp at 999,999,998 keeps the next value at most 999,999,999, nine digits, so the
    // written counter is trusted again on the next read.
    return static_cast<std::int32_t>(std::min<std::int64_t>(largest, 999'999'998));
}

// ---- pages --------------------------------------------------------------------------

dvlcViewPtr dvlcDocument::pageForEntry(const dvlcViewObject& entry) {
    const auto& id = entry.pID();
    if (!id) return nullptr;
    // A live page already bound to this id is reused, so one entry never gets two pages.
    if (const auto found = boundPages_.find(id->no); found != boundPages_.end())
        if (auto page = found->second.lock()) return page;
    const auto holder = entry.index();
    // The page's level is one below its holding index, or 1 when the entry has no holder.
    return newAnyDVLCview(id, entry.myKind(), entry.groupClassID.k4, entry.templateUnnamedNumber,
                          entry.templateName, entry.templateIndexName,
                          holder ? holder->level + 1 : 1);
}

dvlcViewPtr dvlcDocument::newAnyDVLCview(const IDPtr& id, const std::string& kind,
                                         const std::string& family, std::int32_t number,
                                         const std::string& name, const std::string& indexFamily,
                                         std::int32_t level) {
    if (!id) return nullptr;
    dvlcViewPtr page;
    if (caseless::equal(kind, globDVLC::kIndex)) {
        // Its level is known before it binds: the deepest index lists no sub-index.
        auto index = std::make_shared<dvlcGroupView>(indexFamily.empty() ? family : indexFamily);
        index->level = level;
        page = index;
    } else {
        page = globDVLC::makePage(kind);
    }
    // An unknown kind gives no page, and so nullptr.
    if (!page) return nullptr;
    page->kindName = generalUtils::MU(kind);
    page->groupID = familyNumber(family);
    page->viewClassID = pClassID(kind);
    page->nameOfView(page->kindName);
    page->setCodeOfView(kind);
    // Known before binding: an index that lists itself or an ancestor skips that entry.
    boundPages_[id->no] = page;
    boundOrder_.push_back(page);
    // shared_from_this requires this document to be owned by a shared_ptr.
    page->bind(std::static_pointer_cast<mcmtDocument>(shared_from_this()), id);
    page->ConstructName(numberText(number, name));
    return page;
}

bool dvlcDocument::isPageBound(std::int32_t id) const {
    const auto found = boundPages_.find(id);
    // True only while the page bound to that id is still alive.
    return found != boundPages_.end() && !found->second.expired();
}

std::vector<dvlcViewPtr> dvlcDocument::allPages() const {
    std::vector<dvlcViewPtr> pages;
    // Creation order, without the pages that have since died.
    for (const auto& weak : boundOrder_)
        if (auto page = weak.lock()) pages.push_back(page);
    return pages;
}

void dvlcDocument::titleChanged(const dvlcView& page) {
    // The page shown, or the index shown, is listed by an index on the path to it.
    const auto path = deepViewing.empty() ? dvlcGroupView::Path{allGroupView_} : deepViewing;
    for (const auto& index : path)
        if (index && index->indexOf(page) >= 0) index->titleChanged();
}

void dvlcDocument::bindAllPages() {
    for (const auto& page : allPages()) page->bindContent();
}

// ---- navigation ---------------------------------------------------------------------

vakViewPtr dvlcDocument::viewSelect(std::int32_t id) {
    if (auto page = pageOfCurrentEntry(id)) return page;
    // The search starts at 1, so views[0] is never searched.
    for (std::size_t i = 1; i < views.size(); ++i) {
        const auto& registered = views[i];
        if (!registered) continue;
        vakViewPtr found;
        if (auto top = std::dynamic_pointer_cast<dvlcGroupView>(registered)) {
            dvlcGroupView::Path path;
            found = top->selectActiveCocooned(path, id);
            // deepViewing takes the path only when the search finds the page, so a failed search
            // leaves it untouched.
            if (found) deepViewing = std::move(path);
        } else if (registered->pID()->no == id) {
            found = registered;
        }
        if (found) {
            viewMakeCurrent(found, static_cast<std::int32_t>(i));
            return found;
        }
    }
    return nullptr;
}

vakViewPtr dvlcDocument::pageOfCurrentEntry(std::int32_t id) {
    // Walking an index page by page opens the entry it has just made current: the path
    // stays, and a long index is not searched again. An index opened this way goes
    // down one level, so its path is found the long way.
    const auto index = getCurrentlyDeep();
    const auto entry = index ? index->currentlyViewed.lock() : nullptr;
    // Every condition must hold: a non-index entry with this id, belonging to the current index,
    // still in its content, and a top index present.
    if (!entry || entry->isIndex() || entry->insideID() != id || entry->index() != index ||
        !index->content->has(entry.get()) || !allGroupView_)
        return nullptr;
    viewMakeCurrent(entry->cocoonedView(), viewID2index(allGroupView_->pID()->no));
    return entry->cocoonedView();
}

bool dvlcDocument::viewActivate(uiEvent& e, const std::vector<std::string>& path) {
    std::int32_t id = 0;
    std::int32_t page = markers::kNone;
    // Identities are negative numbers: such a first element names the page itself.
    if (!path.empty() && path[0].size() > 1 && path[0][0] == '-') {
        // Example: "-12#3" gives id -12 and page 3, since atoi stops at '#'. "-12" alone gives id
        // -12 with no page marker.
        id = std::atoi(path[0].c_str());
        if (const auto hash = path[0].find('#'); hash != std::string::npos)
            page = std::atoi(path[0].c_str() + hash + 1);
    }
    for (const auto& section : {projectView_, gameGroupView_}) {
        // Section names count only for a one-element path, and only while no id has been found.
        if (id != 0 || !section || path.size() != 1) continue;
        if (section->alsoKnownAs(path[0])) id = section->pID()->no;
    }
    // Otherwise the path is resolved as names through the top index.
    if (id == 0 && allGroupView_) id = allGroupView_->viewIDfromName(path);
    if (id != 0 && mcmtDocument::viewActivate(e, id, page, nullptr, nullptr)) return true;
    std::string joined;
    // Example: {"a", "b"} is shown as "a/b" in the alert.
    for (const auto& name : path) joined += (joined.empty() ? "" : "/") + name;
    dialogs::beep();
    dialogs::alertNote(generalUtils::MU("VIEWpgNotFound") + joined);
    return false;
}

dvlcGroupViewPtr dvlcDocument::getCurrentlyDeep() const {
    return deepViewing.empty() ? allGroupView_ : deepViewing.back();
}

void dvlcDocument::selectOneLessDeep(uiEvent& e) {
    // At the top, nothing is popped and the top index is activated again.
    if (!deepViewing.empty()) deepViewing.pop_back();
    const auto index = getCurrentlyDeep();
    if (index) mcmtDocument::viewActivate(e, index->pID()->no, markers::kNone, nullptr, nullptr);
}

void dvlcDocument::selectAnyDeep(uiEvent& e, std::int32_t level) {
    // Only levels inside the current path are accepted.
    if (level < 0 || level >= static_cast<std::int32_t>(deepViewing.size())) return;
    const auto index = deepViewing[static_cast<std::size_t>(level)];
    mcmtDocument::viewActivate(e, index->pID()->no, markers::kNone, nullptr, nullptr);
}

void dvlcDocument::showNeighbour(uiEvent& e, std::int32_t step) {
    const auto index = getCurrentlyDeep();
    if (!index) return;
    // The step is handed to the current index, which picks the entry to show.
    if (auto entry = index->neighbour(step)) index->tryToActivateViewBlindly(e, entry);
}

void dvlcDocument::showSection(uiEvent& e, std::int32_t section) {
    vakViewPtr page;
    // Section 1 is the workplan, 2 the content, and 3 the quiz. Any other number does nothing.
    if (section == 1) page = projectView_;
    if (section == 3) page = gameGroupView_;
    if (section == 2 && allGroupView_) {
        // The content pages come back to the page last shown in the deepest index.
        const auto index = getCurrentlyDeep();
        const auto entry = index ? index->getSubViewToActivate() : nullptr;
        page = entry ? entry->cocoonedView() : index;
    }
    if (page) mcmtDocument::viewActivate(e, page->pID()->no, markers::kNone, nullptr, nullptr);
}

// ---- menus of the window frame -----------------------------------------------------

std::shared_ptr<vakInterface> dvlcDocument::makeInterface() {
    return dvlcInterface::create(std::static_pointer_cast<dvlcDocument>(shared_from_this()),
                                 bottomPanelHeight());
}

dvlcGroupViewPtr dvlcDocument::shownIndex() const {
    // Null when the shown view is not an index.
    return std::dynamic_pointer_cast<dvlcGroupView>(view());
}

void dvlcDocument::initMenuTransfert(menuAnchor& menu, const dvlcGroupView* current) {
    menu.addStart(nullptr, false);
    if (!allGroupView_) return;
    for (const auto& index : allGroupView_->indexesInTree()) {
        auto item = menu.addSimple(generalUtils::MU("intoFolder ") + index->shownTitle(),
                                   Value(index->pID()->no));
        item->wasSelected = index.get() == current;
    }
}

dvlcGroupViewPtr dvlcDocument::getTransfertGroup(std::int32_t id) {
    if (!allGroupView_) return nullptr;
    // A linear search through the same tree the menu lists.
    for (const auto& index : allGroupView_->indexesInTree())
        if (index->pID()->no == id) return index;
    return nullptr;
}

bool dvlcDocument::transferSelection(uiEvent& e, std::int32_t targetID) {
    const auto from = shownIndex();
    if (!from) return false;
    std::vector<dvlcViewObjectPtr> moved;
    for (const auto& object : from->selection.objects())
        if (auto entry = std::dynamic_pointer_cast<dvlcViewObject>(object)) moved.push_back(entry);
    return from->actionTransfert(e, moved, getTransfertGroup(targetID));
}

void dvlcDocument::initMenuFolder(menuAnchor& menu) {
    menu.addStart(nullptr, false);
    const auto index = getCurrentlyDeep();
    if (!index) return;
    const auto current = index->currentlyViewed.lock();
    for (const auto& entry : index->entries()) {
        // Entries without a page are skipped. Each item's value is the entry's inside id.
        if (!entry->cocoonedView()) continue;
        auto item = menu.addSimple(entry->cocoonedView()->myKindTitle(), Value(entry->insideID()));
        item->wasSelected = entry == current;
    }
}

void dvlcDocument::initMenuKinds(menuAnchor& menu) {
    menu.addStart(nullptr, false);
    const auto index = getCurrentlyDeep();
    for (const auto& kind : globDVLC::contentKinds())
        if (index && index->accepts(kind) && !caseless::equal(kind, globDVLC::kIndex))
            menu.addSimple(generalUtils::MU(kind), Value(kind));
}

}  // namespace qib
