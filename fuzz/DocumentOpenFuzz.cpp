// Opens arbitrary bytes as a document of pages and as a project document, binds every
// page and object, walks every section and index of the project, pictures each page,
// saves the document and opens what was saved again: a hostile file may be refused,
// but it must never crash, hang or exhaust memory, and what opens must save into a
// file that opens. Both documents are read from and saved to memory, by the reader and
// writer that files go through, so that no input costs a disk write.
//
// QIB_FUZZ_MAKE_SEED=<file> writes a small document of notes to start a corpus from;
// QIB_FUZZ_MAKE_PROJECT_SEED=<file> a project document with every page kind in nested
// indexes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzHeadless.h"
#include "app/InitCentral.h"
#include "app/Messages.h"
#include "document/dvlcDocument.h"
#include "document/dvlcKinds.h"
#include "document/mcmtDocument.h"
#include "document/vakHeadlessWindow.h"
#include "document/vakNote.h"
#include "pages/PageKinds.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "store/ddDepot.h"
#include "text/ValueClasses.h"

namespace {

using namespace qib;

// Pictures larger than this are not worth drawing a thousand times a second.
constexpr double kMaxPicturedArea = 1 << 20;

// Documents opened from memory carry this name; no such file is ever made.
const files::Path kUnwritten = "/nonexistent/qib-fuzz-input.stu";

void writeSeed(vakDocument& document, const char* file) {
    vakFile binding(*document.file().docFileType, file, document.theDepot());
    std::exit(binding.ddf.write().ok ? 0 : 1);
}

void addNotes(vakView& page, uiEvent& e) {
    for (int i = 0; i < 3; ++i) {
        auto note = std::static_pointer_cast<vakNote>(page.noteCreate(e, 40.0 * i, 30.0 * i));
        note->setText(&e, "Note " + std::to_string(i) + "\rsecond line");
    }
}

void makeSeed(const char* file) {
    auto document = vakDocument::createNew<mcmtDocument>(1);
    auto e = document->canvasEvent();
    auto& page = *document->view();
    addNotes(page, e);
    std::static_pointer_cast<vakNote>(page.content->getObj(1))->toggle(e);
    writeSeed(*document, file);
}

void makeProjectSeed(const char* file) {
    auto document = vakDocument::createNew<dvlcDocument>(1);
    auto e = document->canvasEvent();
    auto index = document->AllGroupView();
    for (int level = 0; level < 3 && index; ++level) {
        // Every kind at the top; one page in each deeper index keeps the seed small.
        for (const auto& kind : globDVLC::contentKinds())
            if (kind != globDVLC::kIndex && (level == 0 || kind == globDVLC::kDiagram))
                index->actionViewAdd(e, kind, false);
        auto sub = index->actionViewAdd(e, globDVLC::kIndex, false);
        index = sub ? std::dynamic_pointer_cast<dvlcGroupView>(sub->cocoonedView()) : nullptr;
    }
    auto first = document->AllGroupView()->entries().front();
    first->cocoonedView()->toggleCheck();
    document->viewActivate(e, first->insideID(), markers::kNone, nullptr, nullptr);
    addNotes(*document->view(), e);
    writeSeed(*document, file);
}

void picture(vakView& page, uiEvent& e) {
    page.recalcBounds();
    const auto bounds = page.getBounds();
    if (bounds && bounds->w() * bounds->h() < kMaxPicturedArea) page.exportAsPNG(e);
}

void pictureEveryPage(mcmtDocument& document) {
    auto e = document.canvasEvent();
    for (std::size_t i = 1; i < document.views.size(); ++i) picture(*document.views[i], e);
}

// Every section, index and page: bound, shown, pictured, found by name and by path.
void walkProject(dvlcDocument& document) {
    auto e = document.canvasEvent();
    document.bindAllPages();
    auto top = document.AllGroupView();
    for (const auto& page : document.allPages()) {
        document.viewActivate(e, page->pID()->no, markers::kNone, nullptr, nullptr);
        document.selectOneLessDeep(e);
        picture(*page, e);
        if (top) top->findThisView(page->myTitle());
    }
    if (!top) return;
    for (const auto& index : top->indexesInTree()) {
        index->recalcCatalog();
        index->viewIDfromName({std::to_string(top->pID()->no), index->myTitle()});
    }
    document.nextNumber(std::string(globDVLC::kDiagram));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::startHeadless();
    ddDepot::setVerifyIncrementalWrites(true);
    generalUtils::fillProjectMessages();
    pageKinds::registerPageKinds();
    if (const char* seed = std::getenv("QIB_FUZZ_MAKE_SEED")) makeSeed(seed);
    if (const char* seed = std::getenv("QIB_FUZZ_MAKE_PROJECT_SEED")) makeProjectSeed(seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = std::make_shared<const Bytes>(data, data + size);
    auto document = vakDocument::openBytes<mcmtDocument>(kUnwritten, input);
    if (!document) return 0;
    // The copy after the walk reuses the first one's bytes: it is checked against a full write.
    document->contentSnapshot();
    pictureEveryPage(*document);
    auto saved = document->contentSnapshot();
    if (!vakDocument::openBytes<mcmtDocument>(kUnwritten, std::move(saved))) std::abort();
    auto project = vakDocument::openBytes<dvlcDocument>(kUnwritten, std::move(input));
    if (!project) return 0;
    project->contentSnapshot();
    walkProject(*project);
    saved = project->contentSnapshot();
    if (!vakDocument::openBytes<dvlcDocument>(kUnwritten, std::move(saved))) std::abort();
    return 0;
}
