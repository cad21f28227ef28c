/*
 * Manages a document's flat list of pages and shows one of them on the window's canvas. A base
 * document registers one note page under a fixed code; registered pages are found by code through
 * viewNamed or by identity through views. Showing a page goes viewSelect, then viewChange (binding
 * content, the leave and enter calls, the scroll bars), then viewActivate, which applies page
 * number, zoom, scroll and selection. On first showing, the window frame is installed before the
 * stored current page is read back and activated.
 */
#include "document/mcmtDocument.h"

#include "app/GeneralUtils.h"
#include "document/vakInterface.h"
#include "document/vakNote.h"

namespace qib {

namespace {
constexpr std::string_view kBasePageCode = "vakv";
}

void mcmtDocument::linkStuffCustom() {
    // Note kinds are registered before the page is created.
    vakNote::registerNotes();
    auto self = std::static_pointer_cast<mcmtDocument>(shared_from_this());
    // The page is bound to the record under that name.
    auto page = vakView::create(self, getMeThisID("MCMT_BASE_VIEW"));
    // A new page starts with its origin under the tool panel.
    if (!fromFile()) page->ctx->sy = vakInterface::kNewPageTop;
    viewRegister(page, std::string(kBasePageCode));
}

// A null page is ignored. The page's name is the localized text of its code, and the map ties the
// code, compared without case, to the page's identity number; a second page with the same code
// replaces the first in the map.
void mcmtDocument::viewRegister(const vakViewPtr& view, const std::string& code) {
    if (!view) return;
    view->nameOfView(generalUtils::MU(code));
    view->setCodeOfView(code);
    views.push_back(view);
    viewNamed[code] = view->pID()->no;
}

std::int32_t mcmtDocument::viewByName(const std::string& code) const {
    const auto found = viewNamed.find(code);
    return found == viewNamed.end() ? -1 : found->second;
}

std::int32_t mcmtDocument::viewID2index(std::int32_t id) const {
    // Starts at 1 because slot 0 always holds no page; a linear search.
    for (std::size_t i = 1; i < views.size(); ++i)
        if (views[i] && views[i]->pID()->no == id) return static_cast<std::int32_t>(i);
    return -1;
}

vakViewPtr mcmtDocument::viewSelect(std::int32_t id) {
    // An unknown identity leaves the current page as it was.
    const auto index = viewID2index(id);
    if (index < 0) return nullptr;
    viewMakeCurrent(views[static_cast<std::size_t>(index)], index);
    return currentView_;
}

void mcmtDocument::viewMakeCurrent(const vakViewPtr& page, std::int32_t index) {
    currentView_ = page;
    curViewNumber = index;
}

vakViewPtr mcmtDocument::viewChange(uiEvent& e, std::int32_t id) {
    const auto previous = view();
    auto page = viewSelect(id);
    if (!page) return nullptr;
    // Bound on every change, since pages bind lazily.
    page->bindContent();
    auto canvas = theCanvas();
    // Already current and on the canvas: nothing is left, entered or resynchronized.
    if (page == previous && canvas && canvas->theWorld() == page) return page;
    // The old page is left before the canvas shows the new one.
    if (previous && previous != page) previous->viewLeaving(e);
    if (canvas) canvas->showWorld(page);
    page->viewEntering(e);
    synchronizeScrollers(*page, false);
    return page;
}

bool mcmtDocument::viewActivate(uiEvent& e, std::int32_t viewID, std::int32_t pageID,
                                const bGContext* ctx, const std::vector<vakObjectPtr>* selection) {
    auto page = viewChange(e, viewID);
    if (!page) return false;
    if (pageID != markers::kNone) page->currentPage(pageID);
    if (ctx) {
        *page->ctx = *ctx;
        // The zoom is read back from the context that was just copied.
        page->curZoom = page->zoomDirectGet();
    }
    if (selection) page->selectReplace(e, *selection);
    page->mustRedraw(e, 0);
    return true;
}

// Out-of-range indexes do nothing; viewActivate gets no context or selection.
void mcmtDocument::viewOnlyActivate(uiEvent& e, std::int32_t index, std::int32_t page) {
    if (index < 1 || index >= static_cast<std::int32_t>(views.size())) return;
    viewActivate(e, views[static_cast<std::size_t>(index)]->pID()->no, page, nullptr, nullptr);
}

void mcmtDocument::linkCurrentViewID() {
    // Slot 0 of permData holds the page that was current when the file was written; a stored page
    // the document cannot show falls back to the first registered page.
    const auto stored = permData ? permData->a(0, 0) : 0;
    if (stored != 0 && holdsPage(stored))
        savedActive.viewID = stored;
    else if (views.size() > 1)
        savedActive.viewID = views[1]->pID()->no;
}

void mcmtDocument::installInterface() {
    if (auto canvas = theCanvas()) canvas->showInterface(makeInterface());
}

std::shared_ptr<vakInterface> mcmtDocument::makeInterface() {
    return vakInterface::create(bottomPanelHeight());
}

std::int32_t mcmtDocument::bottomPanelHeight() const {
    return vakInterface::kDefaultBottomHeight;
}

void mcmtDocument::synchronizeScrollers(vakView& page, bool withoutMetrics) {
    auto canvas = theCanvas();
    auto frame = canvas ? std::dynamic_pointer_cast<vakInterface>(canvas->theInterface()) : nullptr;
    if (!frame) return;
    frame->lastW = canvas->width();
    frame->lastH = canvas->height();
    frame->synchronizeScrollers(page, withoutMetrics);
}

void mcmtDocument::firstViewActivation() {
    // The frame comes first, so synchronizeScrollers finds it when the page is shown.
    installInterface();
    linkCurrentViewID();
    auto e = canvasEvent();
    viewActivate(e, savedActive.viewID, savedActive.pageID, nullptr, nullptr);
}

std::int32_t mcmtDocument::currentPageNumber() const {
    const auto page = view();
    return page ? page->pID()->no : 0;
}

}  // namespace qib
