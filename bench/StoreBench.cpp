// Loading, saving and gathering on a store shaped like a real document: pages of
// objects with titles, positions, class ids, paint styles and id lists.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "graphics/values/pGeometry.h"
#include "graphics/values/pPaintStyle.h"
#include "platform/Files.h"
#include "store/ddArray.h"
#include "store/ddDepot.h"
#include "store/ddFile.h"
#include "store/ddRef.h"
#include "store/values/pClassID.h"
#include "store/values/pPlainString.h"
#include "text/ValueClasses.h"

namespace qib {
namespace {

// About 8 records per object; objects hang off pages through id lists.
std::shared_ptr<ddDepot> documentShaped(std::int64_t records) {
    registerValueClasses();
    auto d = ddDepot::create();
    auto root = d->asIDsystem(Value("DVLC_DOCUMENT"));
    ddStuff rootStuff;
    rootStuff.gather(root);
    auto pages = std::make_shared<ddArray>();
    rootStuff.setAt("PAGES", Value(pages));
    const char* props[] = {"TITLE", "CLASS", "POSITION", "SIZE", "PAINT", "CONTENT", "LINKS"};
    std::int64_t made = 2;
    while (made < records) {
        auto page = d->asIDsystem(Value());
        pages->append(page);
        ddStuff pageStuff;
        pageStuff.gather(page);
        auto objects = std::make_shared<ddArray>();
        pageStuff.setAt("OBJECTS", Value(objects));
        pageStuff.setAt("CLASS", Value(std::make_shared<pClassID>("PAGE")));
        made += 2;
        for (int o = 0; o < 40 && made < records; ++o, made += 8) {
            auto obj = d->asIDsystem(Value());
            objects->append(obj);
            auto add = [&](int p, Value v) {
                d->directAdd(obj, d->asIDsystem(Value(props[p])), v);
            };
            add(0, Value(std::make_shared<pPlainString>("Object number " + std::to_string(made))));
            add(1, Value(std::make_shared<pClassID>("TBOX")));
            add(2, Value(std::make_shared<pPoint>(o * 12.5, made % 1000)));
            add(3, Value(std::make_shared<pPoint>(120, 40)));
            auto paint = std::make_shared<pPaintStyle>();
            paint->lineSize = 2;
            add(4, Value(paint));
            add(5, Value(std::make_shared<pPlainString>("Some words a pupil typed in a box")));
            auto links = std::make_shared<ddArray>();
            links->append(obj);
            add(6, Value(links));
            add(6, Value(page));
        }
    }
    return d;
}

const Bytes& documentFile() {
    static Bytes file = documentShaped(800000)->fileWriteBin();
    return file;
}

void setBytes(benchmark::State& state, std::size_t bytes, std::int64_t records) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * records);
}

// The document on disk, for the yardsticks that read and write files.
const std::filesystem::path& documentOnDisk() {
    static std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "qib-bench-document.stu";
        files::writeAtomically(p, ByteView(documentFile()));
        return p;
    }();
    return path;
}

// What cat does: read the whole file (warm cache).
void BM_ReadFileLikeCat(benchmark::State& state) {
    documentOnDisk();
    for (auto _ : state) benchmark::DoNotOptimize(files::readAll(documentOnDisk()));
    setBytes(state, documentFile().size(), 0);
}
BENCHMARK(BM_ReadFileLikeCat)->Unit(benchmark::kMillisecond);

// What cp does: read the file and write it elsewhere, without flushing to disk.
void BM_CopyFileLikeCp(benchmark::State& state) {
    auto target = documentOnDisk().string() + ".cp";  // made before the clock runs
    for (auto _ : state) {
        auto bytes = files::readAll(documentOnDisk());
        std::ofstream(target, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()),
                   static_cast<std::streamsize>(bytes->size()));
    }
    setBytes(state, documentFile().size(), 0);
}
BENCHMARK(BM_CopyFileLikeCp)->Unit(benchmark::kMillisecond);

void BM_StoreLoadFromDisk(benchmark::State& state) {
    documentOnDisk();
    for (auto _ : state) {
        StoreReadResult result;
        benchmark::DoNotOptimize(readStoreFile(documentOnDisk(), result));
    }
    setBytes(state, documentFile().size(), 0);
}
BENCHMARK(BM_StoreLoadFromDisk)->Unit(benchmark::kMillisecond);

// Reading and saving through the document path: atomic replacement, flushed to disk.
void BM_StoreLoadAndSaveOnDisk(benchmark::State& state) {
    auto target = documentOnDisk().string() + ".saved";
    for (auto _ : state) {
        StoreReadResult result;
        ddFile file(readStoreFile(documentOnDisk(), result));
        file.linkDirect(target, {}, {});
        benchmark::DoNotOptimize(file.write());
    }
    setBytes(state, documentFile().size(), 0);
}
BENCHMARK(BM_StoreLoadAndSaveOnDisk)->Unit(benchmark::kMillisecond);

// Copying the same bytes in memory, as a yardstick for the parser.
void BM_CopyBytes(benchmark::State& state) {
    const auto& file = documentFile();
    for (auto _ : state) {
        Bytes copy(file);
        benchmark::DoNotOptimize(copy.data());
    }
    setBytes(state, file.size(), 0);
}
BENCHMARK(BM_CopyBytes)->Unit(benchmark::kMillisecond);

// Each iteration reads into a fresh depot; freeing the previous one is left out of
// the time, as when a document is opened.
void loadRepeatedly(benchmark::State& state, bool decodeAll) {
    auto file = std::make_shared<const Bytes>(documentFile());
    std::shared_ptr<ddDepot> d;
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        d = ddDepot::create();
        d->fileReadBin(file);
        if (decodeAll) d->checkAllValues();
        benchmark::DoNotOptimize(d.get());
    }
    setBytes(state, file->size(), d->lastIndex());
}

void BM_StoreLoad(benchmark::State& state) {
    loadRepeatedly(state, false);
}
BENCHMARK(BM_StoreLoad)->Unit(benchmark::kMillisecond);

void BM_StoreLoadAndDecodeAll(benchmark::State& state) {
    loadRepeatedly(state, true);
}
BENCHMARK(BM_StoreLoadAndDecodeAll)->Unit(benchmark::kMillisecond);

void saveRepeatedly(benchmark::State& state, ddDepot& d) {
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = d.fileWriteBin();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    setBytes(state, size, d.lastIndex());
}

// Values never looked at since reading: written back as their bytes.
void BM_StoreSave(benchmark::State& state) {
    auto d = ddDepot::create();
    d->fileReadBin(std::make_shared<const Bytes>(documentFile()));
    saveRepeatedly(state, *d);
}
BENCHMARK(BM_StoreSave)->Unit(benchmark::kMillisecond);

// Every value live in memory: each one writes its body.
void BM_StoreSaveMaterialised(benchmark::State& state) {
    auto d = documentShaped(800000);
    saveRepeatedly(state, *d);
}
BENCHMARK(BM_StoreSaveMaterialised)->Unit(benchmark::kMillisecond);

void BM_GatherObject(benchmark::State& state) {
    auto d = documentShaped(state.range(0));
    auto some = d->getO(d->lastIndex() / 2);
    ddStuff stuff;
    for (auto _ : state) {
        stuff.gather(some);
        benchmark::DoNotOptimize(stuff.count());
    }
}
BENCHMARK(BM_GatherObject)->Arg(10000)->Arg(1000000);

// Heap the allocator handed out and has not taken back: resident memory would miss
// what a previous iteration freed and this one reused.
std::size_t heapInUse() {
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The depot's own allocations for a load (argument 0) or a load that decodes every
// value (1), against the file, whose bytes are allocated before the count starts.
void BM_StoreLoadMemory(benchmark::State& state) {
    const bool decodeAll = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto file = std::make_shared<const Bytes>(documentFile());
        const auto before = heapInUse();
        state.ResumeTiming();
        auto d = ddDepot::create();
        d->fileReadBin(file);
        if (decodeAll) d->checkAllValues();
        state.PauseTiming();
        const auto bytes = static_cast<double>(heapInUse() - before);
        state.counters["fileMiB"] = static_cast<double>(file->size()) / (1 << 20);
        state.counters["heapMiB"] = bytes / (1 << 20);
        state.counters["bytesPerRecord"] = bytes / d->lastIndex();
        d.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreLoadMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qib

BENCHMARK_MAIN();
