// Opens arbitrary bytes as a document of pages, binds every page and object, pictures
// each page, saves the document and opens what was saved again: a hostile file may be
// refused, but it must never crash, hang or exhaust memory, and what opens must save
// into a file that opens. Both documents are read from and saved to memory, by the
// reader and writer that files go through, so that no input costs a disk write.
//
// QIB_FUZZ_MAKE_SEED=<file> writes a small document of notes to start a corpus from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzHeadless.h"
#include "app/InitCentral.h"
#include "app/Messages.h"
#include "document/mcmtDocument.h"
#include "document/vakHeadlessWindow.h"
#include "document/vakNote.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "text/ValueClasses.h"

namespace {

using namespace qib;

// Pictures larger than this are not worth drawing a thousand times a second.
constexpr double kMaxPicturedArea = 1 << 20;

// Documents opened from memory carry this name; no such file is ever made.
const files::Path kUnwritten = "/nonexistent/qib-fuzz-input.stu";

void makeSeed(const char* file) {
    auto document = vakDocument::createNew<mcmtDocument>(1);
    auto e = document->canvasEvent();
    auto& page = *document->view();
    for (int i = 0; i < 3; ++i) {
        auto note = std::static_pointer_cast<vakNote>(page.noteCreate(e, 40.0 * i, 30.0 * i));
        note->setText(&e, "Note " + std::to_string(i) + "\rsecond line");
    }
    std::static_pointer_cast<vakNote>(page.content->getObj(1))->toggle(e);
    vakFile binding(*document->file().docFileType, file, document->theDepot());
    std::exit(binding.ddf.write().ok ? 0 : 1);
}

void pictureEveryPage(mcmtDocument& document) {
    auto e = document.canvasEvent();
    for (std::size_t i = 1; i < document.views.size(); ++i) {
        auto& page = *document.views[i];
        page.recalcBounds();
        const auto bounds = page.getBounds();
        if (bounds && bounds->w() * bounds->h() < kMaxPicturedArea) page.exportAsPNG(e);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::startHeadless();
    if (const char* seed = std::getenv("QIB_FUZZ_MAKE_SEED")) makeSeed(seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = std::make_shared<const Bytes>(data, data + size);
    auto document = vakDocument::openBytes<mcmtDocument>(kUnwritten, std::move(input));
    if (!document) return 0;
    pictureEveryPage(*document);
    auto saved = std::make_shared<const Bytes>(document->theDepot()->fileWriteBin());
    if (!vakDocument::openBytes<mcmtDocument>(kUnwritten, std::move(saved))) std::abort();
    return 0;
}
