// Recovery copies: the previous copy's bytes (before the first, the file's) stand in
// for the records of every object that nobody touched since, so a copy of a large
// document costs about a copy of its bytes plus the records that changed.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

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

void ddDepot::watchMirrors(std::int32_t objectNo, std::weak_ptr<ddSerialNoticable> owner) {
    mirrors_[objectNo] = std::move(owner);
}

void ddDepot::rewriteChangedMirrors() {
    for (auto it = mirrors_.begin(); it != mirrors_.end();) {
        const auto owner = it->second.lock();
        if (!owner) {
            it = mirrors_.erase(it);
            continue;
        }
        if (owner->mirrorsChanged()) rewriteObject(it->first);
        ++it;
    }
}

void ddDepot::forgetLastCopy() {
    lastCopy_.clear();
    if (lastCopyBytes_) spareCopy_ = std::move(lastCopyBytes_);
    fileIsLastCopy_ = false;
}

ddDepot::Span ddDepot::fileSpan(std::int32_t index) const {
    constexpr std::uint32_t kHeader = 16, kLength = 4;
    const auto& r = rec(index);
    if (r.typ < 0 || (r.flags & (kFromFile | kReplaced | kRewrite)) != kFromFile) return {};
    return {r.payload - kHeader, kHeader + kLength + static_cast<std::uint32_t>(bodyOf(r).size())};
}

// The memory of the copy before the last, unless its writer still holds it.
Bytes ddDepot::takeSpareCopy(Bytes memory) {
    auto spare = std::exchange(spareCopy_, nullptr);
    return spare && spare.use_count() == 1 ? std::move(*spare) : std::move(memory);
}

std::size_t ddDepot::copySizeHint() const {
    return std::max(lastCopyBytes_ ? lastCopyBytes_->size() : 0, file_.size()) + 4096;
}

void ddDepot::writeCopiedRecords(BinaryWriter& out, Spans& spans) {
    spans.assign(recs_.size(), Span{});
    const bool fromFile = !lastCopyBytes_ && fileIsLastCopy_;
    const ByteView previous = lastCopyBytes_ ? ByteView(*lastCopyBytes_) : file_;
    // Consecutive reused records go out as one piece of the previous copy.
    std::size_t runFrom = 0, runTo = 0;
    const auto flush = [&] {
        out.bytes(previous.subspan(runFrom, runTo - runFrom));
        runFrom = runTo;
    };
    for (std::int32_t i = 1; i <= lastIndex(); ++i) {
        if (!live(rec(i))) continue;
        const auto at = static_cast<std::size_t>(i);
        const auto before = fromFile ? fileSpan(i) : at < lastCopy_.size() ? lastCopy_[at] : Span{};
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

std::shared_ptr<const Bytes> ddDepot::fileWriteCopy(Bytes memory) {
    rewriteChangedMirrors();
    BinaryWriter out(takeSpareCopy(std::move(memory)));
    out.reserve(copySizeHint());
    writeNames(out);
    auto spans = std::move(spareSpans_);
    writeCopiedRecords(out, spans);
    if (verifying()) verifyCopy(out.data(), spans);
    spareSpans_ = std::exchange(lastCopy_, std::move(spans));
    spareCopy_ = std::exchange(lastCopyBytes_, std::make_shared<Bytes>(out.take()));
    return lastCopyBytes_;
}

// A copy that differs from a full write means an object changed a value in place
// without touching itself: the record is named so that the missing touch can be found.
void ddDepot::verifyCopy(const Bytes& copy, const Spans& spans) {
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
