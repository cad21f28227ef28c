// Recovery copies: the previous copy's bytes stand in for the records of every object
// that nobody touched since it was taken, so a copy of a large document costs about
// a copy of its bytes plus the records that changed.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "store/ddDepot.h"

namespace qib {
namespace {

std::atomic<bool>& verifying() {
    static std::atomic<bool> on{false};
    return on;
}

}  // namespace

void ddDepot::setVerifyIncrementalWrites(bool on) {
    verifying() = on;
}

void ddDepot::touch() {
    forgetLastCopy();
    noteChange();
}

void ddDepot::touch(std::int32_t objectNo) {
    rewriteObject(objectNo);
    noteChange();
}

void ddDepot::rewriteObject(std::int32_t objectNo) {
    forEachRecordOf(objectNo, [this](std::int32_t index) { forgetSpan(index); });
}

// The memory stays: the next copy fills it again.
void ddDepot::forgetLastCopy() {
    lastCopy_.clear();
    lastCopyBytes_.clear();
}

void ddDepot::writeCopiedRecords(BinaryWriter& out, std::vector<Span>& spans) {
    spans.assign(recs_.size(), Span{});
    const ByteView previous(lastCopyBytes_);
    // Consecutive reused records go out as one piece of the previous copy.
    std::size_t runFrom = 0, runTo = 0;
    const auto flush = [&] {
        out.bytes(previous.subspan(runFrom, runTo - runFrom));
        runFrom = runTo;
    };
    for (std::int32_t i = 1; i <= lastIndex(); ++i) {
        if (!live(rec(i))) continue;
        const auto at = static_cast<std::size_t>(i);
        const auto before = at < lastCopy_.size() ? lastCopy_[at] : Span{};
        if (before.at != Span::kFresh) {
            if (before.at != runTo) {
                flush();
                runFrom = runTo = before.at;
            }
            spans[at] = {static_cast<std::uint32_t>(out.position() + (runTo - runFrom)),
                         before.size};
            runTo += before.size;
            continue;
        }
        flush();
        const auto start = out.position();
        writeRecord(out, i);
        spans[at] = {static_cast<std::uint32_t>(start),
                     static_cast<std::uint32_t>(out.position() - start)};
    }
    flush();
}

Bytes ddDepot::fileWriteCopy(Bytes buffer) {
    BinaryWriter out(std::move(buffer));
    out.reserve(std::max(lastCopyBytes_.size(), file_.size()) + 4096);
    writeNames(out);
    std::vector<Span> spans;
    writeCopiedRecords(out, spans);
    if (verifying()) verifyCopy(out.data(), spans);
    lastCopy_ = std::move(spans);
    lastCopyBytes_.assign(out.data().begin(), out.data().end());
    return out.take();
}

// A copy that differs from a full write means an object changed a value in place
// without touching itself: the record is named so that the missing touch can be found.
void ddDepot::verifyCopy(const Bytes& copy, const std::vector<Span>& spans) {
    if (fileWriteBin() == copy) return;
    for (std::int32_t i = 1; i <= lastIndex(); ++i) {
        if (!live(rec(i))) continue;
        BinaryWriter alone;
        writeRecord(alone, i);
        const auto span = spans[static_cast<std::size_t>(i)];
        const auto copied = ByteView(copy).subspan(span.at, span.size);
        if (std::ranges::equal(copied, ByteView(alone.data()))) continue;
        std::fprintf(stderr,
                     "store copy: record %d of object %d \"%s\", property \"%s\", was copied "
                     "unchanged but its value changed\n",
                     rec(i).no, rec(i).obj, toNAME(getO(i)).c_str(), toNAME(getP(i)).c_str());
        std::abort();
    }
    std::fprintf(stderr, "store copy: the copy differs from a full write outside its records\n");
    std::abort();
}

}  // namespace qib
