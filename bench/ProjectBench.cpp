// Project documents: opening a large one until its current page is shown, showing the
// next page of a short and of a long index, and sorting and drawing a long index.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/InitCentral.h"
#include "app/Messages.h"
#include "document/dvlcDocument.h"
#include "document/dvlcKinds.h"
#include "document/vakHeadlessWindow.h"
#include "document/vakNote.h"
#include "pages/PageKinds.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "text/ValueClasses.h"

namespace qib {
namespace {

// Five indexes of fifty diagrams give the 250 pages that the note count below is reckoned on.
constexpr int kIndexes = 5;
constexpr int kPagesPerIndex = 50;
constexpr int kNotesPerPage = 400;  // 250 pages of 400 notes: about 800,000 records

// The static local runs the setup once per process, so every benchmark may call this freely.
// Beyond the document setup it also fills the project messages and registers the page kinds.
void prepareRun() {
    static const bool ready = [] {
        host::ensureApplication();
        registerValueClasses();
        generalUtils::fillCoreMessages();
        generalUtils::fillProjectMessages();
        initCentral::computeVersion(1, 0, 0, "QBST 1.0.0 f1");
        dialogs::setDialogResponder([](const dialogs::Request&) { return dialogs::Answer{}; });
        vakHeadlessWindow::makeDocumentsHeadless();
        pageKinds::registerPageKinds();
        return true;
    }();
    (void)ready;
}

// Adds an index entry under parent and returns the view it cocoons. The result is null if that
// view is not a dvlcGroupView.
dvlcGroupViewPtr addIndex(dvlcDocument& document, dvlcGroupView& parent) {
    auto e = document.canvasEvent();
    auto entry = parent.actionViewAdd(e, globDVLC::kIndex, false);
    return std::dynamic_pointer_cast<dvlcGroupView>(entry->cocoonedView());
}

// Five indexes of fifty diagrams of 400 notes; the current page is the last diagram.
const std::filesystem::path& projectFile() {
    // Built once per process and written to the temporary folder; later calls return the same path
    // without writing it again.
    static const auto file = [] {
        prepareRun();
        const auto path = std::filesystem::temp_directory_path() / "qib-bench-project.stu";
        auto project = vakDocument::createNew<dvlcDocument>(1);
        auto e = project->canvasEvent();
        dvlcViewPtr last;
        for (int i = 0; i < kIndexes; ++i) {
            auto index = addIndex(*project, *project->AllGroupView());
            for (int p = 0; p < kPagesPerIndex; ++p) {
                // Keeps the most recent diagram, so after both loops it is the fiftieth of the
                // fifth index.
                last = index->actionViewAdd(e, globDVLC::kDiagram, false)->cocoonedView();
                // Content is bound before the notes are inserted into it.
                last->bindContent();
                for (int n = 0; n < kNotesPerPage; ++n) {
                    auto note = std::make_shared<vakNote>();
                    note->prepareNew(n % 20 * 220.0, n / 20 * 200.0);
                    last->contentObjectInsert(e, note, -1);
                }
            }
        }
        // Making the last diagram current before writing means opening the file must show that
        // page.
        project->viewActivate(e, last->pID()->no, markers::kNone, nullptr, nullptr);
        vakFile binding(*project->file().docFileType, path, project->theDepot());
        binding.ddf.write();
        return path;
    }();
    return file;
}

void BM_DocumentOpen(benchmark::State& state) {
    const auto& file = projectFile();
    std::shared_ptr<dvlcDocument> project;
    for (auto _ : state) {
        // Freeing the previous project is kept out of the time; only opening is measured.
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
        project = vakDocument::open<dvlcDocument>(file);
        // The current page is drawn inside the timed part: opening counts until that page is
        // shown.
        project->theCanvas()->drawRemote();
        benchmark::DoNotOptimize(project);
    }
    // The counters read the project opened by the final iteration.
    state.counters["shown_objects"] = static_cast<double>(project->view()->content->count());
    state.counters["pages"] = static_cast<double>(project->allPages().size());
    state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
}
BENCHMARK(BM_DocumentOpen)->Unit(benchmark::kMillisecond);

void BM_ReadProjectFileBytes(benchmark::State& state) {
    const auto& file = projectFile();
    for (auto _ : state) benchmark::DoNotOptimize(files::readAll(file));
}
BENCHMARK(BM_ReadProjectFileBytes)->Unit(benchmark::kMillisecond);

// A document whose one index holds n diagrams of 20 notes each.
struct LongIndex {
    explicit LongIndex(int pages) {
        prepareRun();
        document = vakDocument::createNew<dvlcDocument>(1);
        e = document->canvasEvent();
        index = addIndex(*document, *document->AllGroupView());
        for (int p = 0; p < pages; ++p) {
            auto entry = index->actionViewAdd(e, globDVLC::kDiagram, false);
            // Gives each diagram a creation date for the index to sort on. Months cycle through 1
            // to 12 and days through 1 to 28; for example p = 13 gives "2009/2/14".
            entry->pSTUFF().setAt(
                "creationDATE",
                Value(std::make_shared<pPlainString>("2009/" + std::to_string(p % 12 + 1) + "/" +
                                                     std::to_string(p % 28 + 1))));
            auto page = entry->cocoonedView();
            page->ConstructName("");
            page->bindContent();
            for (int n = 0; n < 20; ++n) {
                auto note = std::make_shared<vakNote>();
                note->prepareNew(n * 30.0, n * 20.0);
                page->contentObjectInsert(e, note, -1);
            }
        }
    }
    dvlcDocumentPtr document;
    uiEvent e;
    dvlcGroupViewPtr index;
};

void BM_NextPage(benchmark::State& state) {
    LongIndex pages(static_cast<int>(state.range(0)));
    auto& document = *pages.document;
    // Starts on the inside of the index's first entry, so each showNeighbour step moves one page
    // forward from there.
    document.viewActivate(pages.e, pages.index->entries().front()->insideID(), markers::kNone,
                          nullptr, nullptr);
    for (auto _ : state) {
        document.showNeighbour(pages.e, 1);
        document.theCanvas()->drawRemote();
    }
}
// A short and a long index are compared: showing the next page should not cost more in the long
// one.
BENCHMARK(BM_NextPage)->Arg(20)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_IndexSortAndDraw(benchmark::State& state) {
    LongIndex pages(5000);
    auto& document = *pages.document;
    // The index itself is made current, so its list of entries is what drawRemote draws.
    document.viewActivate(pages.e, pages.index->pID()->no, markers::kNone, nullptr, nullptr);
    std::int32_t column = 0;
    for (auto _ : state) {
        // The column cycles 1, 2, 3, 0, so each iteration sorts by a column other than the
        // previous one.
        column = (column + 1) % 4;
        pages.index->actionColumn(pages.e, column);
        document.theCanvas()->drawRemote();
    }
    state.counters["entries"] = static_cast<double>(pages.index->entries().size());
}
BENCHMARK(BM_IndexSortAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qib
