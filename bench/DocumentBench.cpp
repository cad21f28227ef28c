// Opening a document of pages full of notes, the editing operations a pupil runs on
// many objects at once (moving 500 notes, undoing and redoing that move), and a full
// redraw of a large document window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/InitCentral.h"
#include "app/Messages.h"
#include "document/RecoveryCopies.h"
#include "document/mcmtDocument.h"
#include "document/vakHeadlessWindow.h"
#include "document/vakNote.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Timer.h"
#include "text/ValueClasses.h"
#include "toolkit/uiBitmapLibrary.h"

namespace qib {
namespace {

constexpr int kPages = 250;
constexpr int kNotesPerPage = 400;  // eight records a note: about 800,000 records

// A document of many pages, listed on its root object.
class BookDocument : public mcmtDocument {
  protected:
    void linkStuffCustom() override {
        vakNote::registerNotes();
        auto self = std::static_pointer_cast<mcmtDocument>(shared_from_this());
        auto pages = rootStuff().at("BENCH_PAGES").as<ddArray>();
        if (!pages) {
            pages = std::make_shared<ddArray>();
            rootStuff().setAt("BENCH_PAGES", Value(pages));
            for (int i = 0; i < kPages; ++i) pages->append(theDepot()->asIDsystem(Value()));
        }
        for (std::int32_t i = 0; i <= pages->uBound(); ++i)
            viewRegister(vakView::create(self, pages->get(*theDepot(), i)),
                         "p" + std::to_string(i));
    }
};

void prepareRun() {
    static const bool ready = [] {
        host::ensureApplication();
        registerValueClasses();
        generalUtils::fillCoreMessages();
        initCentral::computeVersion(1, 0, 0, "QBST 1.0.0 f1");
        dialogs::setDialogResponder([](const dialogs::Request&) { return dialogs::Answer{}; });
        vakHeadlessWindow::makeDocumentsHeadless();
        // The frame draws the application's pictures, as in the program.
        uiBitmapLibrary::initLibrary(QIB_PICTURES_DIR, "faceLib", "BMP");
        return true;
    }();
    (void)ready;
}

const std::filesystem::path& bookFile() {
    static const auto file = [] {
        prepareRun();
        const auto path = std::filesystem::temp_directory_path() / "qib-bench-book.stu";
        auto book = vakDocument::createNew<BookDocument>(1);
        auto e = book->canvasEvent();
        for (std::size_t p = 1; p < book->views.size(); ++p)
            for (int n = 0; n < kNotesPerPage; ++n)
                book->views[p]->contentObjectInsert(
                    e,
                    [&] {
                        auto note = std::make_shared<vakNote>();
                        note->prepareNew(n % 20 * 220.0, n / 20 * 200.0);
                        return note;
                    }(),
                    -1);
        vakFile binding(*book->file().docFileType, path, book->theDepot());
        binding.ddf.write();
        return path;
    }();
    return file;
}

// Every object of every page bound at opening, as pages of the base document are.
void BM_DocumentOpenEveryPage(benchmark::State& state) {
    const auto& file = bookFile();
    std::size_t objects = 0;
    std::shared_ptr<BookDocument> book;
    for (auto _ : state) {
        state.PauseTiming();  // closing the previous one is not opening (nor in BM_StoreLoad)
        book.reset();
        state.ResumeTiming();
        book = vakDocument::open<BookDocument>(file);
        objects = 0;
        for (std::size_t p = 1; p < book->views.size(); ++p)
            objects += book->views[p]->content->count();
        benchmark::DoNotOptimize(book);
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["MiB"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
}
BENCHMARK(BM_DocumentOpenEveryPage)->Unit(benchmark::kMillisecond);

// A recovery copy of the large document: what the user-interface thread spends on it
// (the look that finds it due and serialises it). The worker's writing and syncing is
// left out of the time and counted apart. Before each copy one note of one page moves:
// since the previous copy (argument 0), or since the document was opened (argument 1:
// the pupil's first change); or the whole depot is touched (argument 2: every record is
// written afresh, as after identities merge).
enum class CopyAfter { oneMove, opening, everything };

void BM_RecoveryWrite(benchmark::State& state) {
    const auto after = static_cast<CopyAfter>(state.range(0));
    const auto folder = std::filesystem::temp_directory_path() / "qib-bench-recovery";
    std::filesystem::remove_all(folder);
    auto copies = recovery::RecoveryCopies::start(folder);
    std::int64_t now = 0;
    setClockForTests([&now] { return now; });
    std::shared_ptr<BookDocument> book;
    std::vector<std::shared_ptr<vakDocument>> open;
    const auto reopen = [&] {
        open.clear();
        copies->check(open);  // forgets the closed one
        book.reset();
        book = vakDocument::open<BookDocument>(bookFile());
        open = {book};
    };
    const auto change = [&] {
        if (after == CopyAfter::opening) reopen();
        if (after == CopyAfter::everything) {
            book->theDepot()->touch();
        } else {
            const auto moved = book->views[1]->content->objects().front();
            moved->moveTo(moved->loc.x + 1, moved->loc.y);
        }
        copies->check(open);  // sees the change
        copies->flush();      // the worker's part of the two seconds' rest
        now += recovery::kRestMicroseconds;
    };
    reopen();
    change();
    copies->check(open);
    copies->flush();
    double workerSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        change();
        state.ResumeTiming();
        copies->check(open);
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        copies->flush();
        workerSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    setClockForTests({});
    state.counters["worker_ms"] =
        benchmark::Counter(workerSeconds * 1000 / static_cast<double>(state.iterations()));
    state.counters["MiB"] =
        static_cast<double>(std::filesystem::file_size(copies->copyFileOf(*book))) / (1 << 20);
    copies.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecoveryWrite)
    ->Arg(static_cast<int>(CopyAfter::oneMove))
    ->Arg(static_cast<int>(CopyAfter::opening))
    ->Arg(static_cast<int>(CopyAfter::everything))
    ->Unit(benchmark::kMillisecond);

void BM_ReadFileBytes(benchmark::State& state) {
    const auto& file = bookFile();
    for (auto _ : state) benchmark::DoNotOptimize(files::readAll(file));
}
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);

// A page of 500 selected notes in a shown document.
struct SelectedNotes {
    SelectedNotes() {
        prepareRun();
        document = vakDocument::createNew<mcmtDocument>(1);
        e = document->canvasEvent();
        view = document->view();
        for (int n = 0; n < 500; ++n) {
            auto note = std::make_shared<vakNote>();
            note->prepareNew(n % 25 * 220.0, n / 25 * 200.0);
            view->contentObjectInsert(e, note, -1);
        }
        view->selectAll(e);
        window = static_cast<vakHeadlessWindow*>(document->theWindow().get());
        showFrame();
    }
    // The next tick of the beacon, which draws what changed: the frame that shows the
    // pupil the result. A frame that draws nothing would measure nothing.
    bool showFrame() {
        const auto before = window->host.canvas->countOfRedraws;
        window->host.frame();
        return window->host.canvas->countOfRedraws > before;
    }
    void drag(double dx, double dy) {
        const auto grabbed = view->selection.getObj(0);
        view->toolSelectDragBegin(e, grabbed);
        for (int step = 1; step <= 4; ++step)
            view->toolSelectDragDuring(e, dx * step / 4, dy * step / 4, grabbed);
        view->toolSelectDragEnd(e);
    }
    std::shared_ptr<mcmtDocument> document;
    vakHeadlessWindow* window = nullptr;
    vakViewPtr view;
    uiEvent e;
};

void BM_Drag500Notes(benchmark::State& state) {
    SelectedNotes page;
    double offset = 0;
    // One drag: grabbing, four pointer moves, dropping, and the frame that shows it.
    for (auto _ : state) {
        page.drag(offset += 3, 7);
        if (!page.showFrame()) state.SkipWithError("the drop was never drawn");
    }
}
BENCHMARK(BM_Drag500Notes)->Unit(benchmark::kMillisecond);

void BM_UndoRedoMove500Notes(benchmark::State& state) {
    SelectedNotes page;
    page.drag(40, 30);
    auto* history = page.document->undoMemory();
    for (auto _ : state) {
        history->undo(page.e);
        if (!page.showFrame()) state.SkipWithError("the undo was never drawn");
        history->redo(page.e);
        if (!page.showFrame()) state.SkipWithError("the redo was never drawn");
    }
}
BENCHMARK(BM_UndoRedoMove500Notes)->Unit(benchmark::kMillisecond);

// A document window of 1600 x 1000 at the given device-pixel ratio: its frame (tool
// panel, zone bar, scroll bars) and a page of 200 notes holding text, all in view.
void BM_WindowRedraw(benchmark::State& state) {
    prepareRun();
    auto document = vakDocument::createNew<mcmtDocument>(1);
    auto e = document->canvasEvent();
    auto view = document->view();
    for (int n = 0; n < 200; ++n) {
        auto note = std::make_shared<vakNote>();
        note->prepareNew(40 + n % 20 * 75.0, 60 + n / 20 * 85.0);
        view->contentObjectInsert(e, note, -1);
        note->setText(nullptr, "Note " + std::to_string(n) + ": the water cycle, rain and rivers");
    }
    auto* window = static_cast<vakHeadlessWindow*>(document->theWindow().get());
    window->host.resize(1600, 1000, static_cast<double>(state.range(0)));
    auto& canvas = *window->host.canvas;
    canvas.drawRemote();
    for (auto _ : state) canvas.drawRemote();
    state.counters["redraws"] = static_cast<double>(canvas.countOfRedraws);
}
BENCHMARK(BM_WindowRedraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qib
