/*
 * Holds one paragraph as a list of text runs, each with an optional text style, plus an optional
 * paragraph style and a dirtyAt mark that records the earliest stale position for layout. clear
 * and the restyling methods first cut runs at the range ends with splitAt, act on the whole runs
 * between the cuts, and then call simplify to drop empty plain runs and join neighbours of the
 * same style. copy, clear and restyleRange take 1-based positions and convert them to 0-based
 * offsets as at - 1. insert, findChop and splitAt work with 0-based offsets.
 */
#include <algorithm>
#include <utility>

#include "text/TextObj.h"
#include "text/TextStyleParams.h"

namespace qib {
namespace {

// A run without style shows in the text's default style, so it joins only another run
// without style: joining a styled run would change how its characters look.
bool mergesInto(const textString& first, const textString& second) {
    // A hyper run never merges with a neighbour, so each link keeps its own run.
    if (first.isHyper() || second.isHyper()) return false;
    if (!first.tStyle || !second.tStyle) return !first.tStyle && !second.tStyle;
    return first.tStyle->isSameAs(*second.tStyle);
}

bool isEmptyPlainRun(const textString& run) {
    return !run.isHyper() && run.tData().empty();
}

}  // namespace

std::int32_t paragObj::length() const {
    // Counts one position more than the runs' characters: runs of 3 and 4 characters give 8.
    std::int32_t total = 1;
    for (const auto& run : tString) total += run->length();
    return total;
}

// Turns an offset `at` into the index of its run and, through `at`, into the offset inside that
// run. A boundary goes to the earlier run: with runs of 3 and 4, at=3 gives run 0 offset 3, and
// at=4 gives run 1 offset 1. Offsets past the end land in the last run. With no runs, both results
// are -1.
std::int32_t paragObj::findChop(std::int32_t& at) const {
    if (tString.empty()) {
        at = -1;
        return -1;
    }
    std::int32_t passed = 0;
    std::size_t i = 0;
    for (; i + 1 < tString.size(); ++i) {
        const auto runLength = tString[i]->length();
        if (passed + runLength >= at) break;
        passed += runLength;
    }
    at -= passed;
    return static_cast<std::int32_t>(i);
}

void paragObj::insert(std::int32_t offset, std::string_view text) {
    offset = std::clamp(offset, 0, charCount());
    markDirty(std::max(1, offset));
    if (tString.empty()) {
        tString.push_back(std::make_shared<textString>(std::string(text), nullptr));
        return;
    }
    std::int32_t inRun = offset;
    // At a run boundary the text joins the end of the earlier run, so it takes that run's style.
    tString[static_cast<std::size_t>(findChop(inRun))]->insertData(inRun, text);
}

// Returns the index of the first run starting at or after the offset, splitting the run that
// straddles it. With runs 'abc' and 'defg', offset 5 splits 'defg' into 'de' and 'fg' and returns
// 2. Offset 3 returns 1 with no split. Offsets past the end return the run count.
std::size_t paragObj::splitAt(std::int32_t offset) {
    std::int32_t passed = 0;
    for (std::size_t i = 0; i < tString.size(); ++i) {
        if (passed >= offset) return i;
        const auto runLength = tString[i]->length();
        if (passed + runLength > offset) {
            tString.insert(tString.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                           tString[i]->splitOff(offset - passed));
            return i + 1;
        }
        passed += runLength;
    }
    return tString.size();
}

std::shared_ptr<textStyle> paragObj::styleAtInsert(std::int32_t offset) const {
    std::int32_t inRun = offset;
    const auto index = findChop(inRun);
    return index < 0 ? nullptr : tString[static_cast<std::size_t>(index)]->tStyle;
}

// The splits run on a full duplicate, so this paragraph's runs stay whole. piece keeps a copy of
// pStyle and takes the duplicate's runs in [from, to). For runs 'abc' and 'defg' with at=3 and
// len=3, the piece holds 'c' and 'de'.
std::shared_ptr<paragObj> paragObj::copy(std::int32_t at, std::int32_t len) const {
    at = std::max(at, 1);
    if (at > length()) return nullptr;
    auto piece = duplicate();
    piece->tString.clear();
    auto whole = duplicate();
    const auto from = whole->splitAt(at - 1);
    const auto to = whole->splitAt(std::min(at - 1 + std::max(len, 0), charCount()));
    for (auto i = from; i < to; ++i) piece->tString.push_back(whole->tString[i]);
    // Empty plain runs left by the splits are dropped. If nothing remains, one empty run with this
    // paragraph's last style is kept.
    piece->tString.erase(std::remove_if(piece->tString.begin(), piece->tString.end(),
                                        [](const auto& run) { return isEmptyPlainRun(*run); }),
                         piece->tString.end());
    if (piece->tString.empty())
        piece->tString.push_back(std::make_shared<textString>(
            std::string(), tString.empty() ? nullptr : tString.back()->tStyle));
    return piece;
}

// Returns false only when every run was removed and emptied is Emptied::vanish; this paragraph
// then has no runs, and the caller decides what to do with it. When nothing lies in the range,
// including len <= 0, it returns true without removing text.
bool paragObj::clear(std::int32_t at, std::int32_t len, Emptied emptied) {
    at = std::max(at, 1);
    if (at > length()) return true;
    const auto from = splitAt(at - 1);
    const auto to = splitAt(std::min(at - 1 + std::max(len, 0), charCount()));
    if (from == to) return true;
    // The first removed run's style is kept, so a fully cleared paragraph still types in the style
    // its text had.
    auto firstStyle = tString[from]->tStyle;
    tString.erase(tString.begin() + static_cast<std::ptrdiff_t>(from),
                  tString.begin() + static_cast<std::ptrdiff_t>(to));
    markDirty(at);
    if (tString.empty() && emptied == Emptied::vanish) return false;
    if (tString.empty()) tString.push_back(std::make_shared<textString>(std::string(), firstStyle));
    simplify();
    return true;
}

void paragObj::merge(paragObj& other) {
    for (auto& run : other.tString) tString.push_back(std::move(run));
    other.tString.clear();
    simplify();
    markDirty();
}

void paragObj::simplify() {
    if (tString.empty()) return;
    // One compacting pass: a paragraph of many runs must not cost quadratic time.
    std::size_t kept = 0;
    // kept indexes the last run written back. Run 0 is the seed and stays even when empty, so a
    // paragraph with runs never ends with none. For ['', 'ab', 'cd', link], with 'ab' and 'cd' in
    // the same style: '' is replaced by 'ab', 'cd' is appended to it, and the link moves to slot
    // 1, leaving two runs.
    for (std::size_t i = 1; i < tString.size(); ++i) {
        if (isEmptyPlainRun(*tString[i])) continue;
        if (isEmptyPlainRun(*tString[kept]))
            tString[kept] = std::move(tString[i]);
        else if (mergesInto(*tString[kept], *tString[i]))
            tString[kept]->appendData(tString[i]->tData());
        else
            tString[++kept] = std::move(tString[i]);
    }
    tString.resize(kept + 1);
}

void paragObj::styleApply(std::int32_t at, std::int32_t len,
                          const std::shared_ptr<paragStyle>& style,
                          const std::shared_ptr<textStyle>& tStyle) {
    if (style) {
        pStyle = std::make_shared<paragStyle>(*style);
        markDirty();
    }
    textStyleApply(at, len, tStyle);
}

template <class Restyle>
void paragObj::restyleRange(std::int32_t at, std::int32_t len, Restyle&& restyle) {
    // An empty paragraph's run is where a style chosen there waits for what is typed:
    // it takes the style, so that undoing that typing leaves it as it was.
    if (charCount() == 0 && tString.size() == 1) {
        tString.front()->tStyle = restyle(tString.front()->tStyle);
        markDirty();
        return;
    }
    at = std::max(at, 1);
    if (len <= 0 || at > charCount()) return;
    const auto from = splitAt(at - 1);
    const auto to = splitAt(std::min(at - 1 + len, charCount()));
    for (auto i = from; i < to; ++i) tString[i]->tStyle = restyle(tString[i]->tStyle);
    simplify();
    markDirty();
}

void paragObj::textStyleApply(std::int32_t at, std::int32_t len,
                              const std::shared_ptr<textStyle>& tStyle) {
    if (!tStyle) return;
    restyleRange(at, len, [&](const auto&) { return tStyle; });
}

void paragObj::styleApply(std::int32_t at, std::int32_t len, const someParams& set,
                          const someParams* restrictions) {
    styleFromSome(set, restrictions);
    textStyleApply(at, len, set, restrictions);
}

void paragObj::textStyleApply(std::int32_t at, std::int32_t len, const someParams& set,
                              const someParams* restrictions) {
    restyleRange(at, len, [&](const std::shared_ptr<textStyle>& base) {
        return textUtils::someParams2textStyle(set, restrictions, base);
    });
}

bool paragObj::styleFromSome(const someParams& set, const someParams* restrictions) {
    auto changed = textUtils::someParams2paragStyle(set, restrictions, pStyle);
    // Change is judged by pointer identity: only a different object counts, marks layout dirty and
    // returns true.
    if (changed == pStyle) return false;
    pStyle = std::move(changed);
    markDirty();
    return true;
}

void paragObj::styleRestrict(const std::shared_ptr<paragStyle>& pImposing,
                             const std::shared_ptr<textStyle>& tImposing,
                             const someParams* restrictions, const paragStyle& pFallback,
                             const textStyle& tFallback) {
    // A paragraph or run without its own style is first given a copy of the fallback, so
    // restriction always starts from a concrete style rather than null.
    auto own = pStyle ? pStyle : std::make_shared<paragStyle>(pFallback);
    pStyle = paragStyle::restrict(own, pImposing, restrictions);
    for (auto& run : tString) {
        auto style = run->tStyle ? run->tStyle : std::make_shared<textStyle>(tFallback);
        run->tStyle = textStyle::restrict(style, tImposing, restrictions);
    }
    markDirty();
}

std::string paragObj::xtractData() const {
    std::string out;
    for (const auto& run : tString) out += run->tData();
    return out;
}

std::shared_ptr<paragObj> paragObj::duplicate() const {
    // Runs are cloned and pStyle is copied. presenterData and dirtyAt are left as a new paragObj
    // has them, so the copy gets its own layout.
    auto copy = std::make_shared<paragObj>();
    copy->tString.reserve(tString.size());
    for (const auto& run : tString) copy->tString.push_back(run->clone());
    copy->pStyle = pStyle ? std::make_shared<paragStyle>(*pStyle) : nullptr;
    return copy;
}

void paragObj::markDirty(std::int32_t from) {
    // dirtyAt 0 means nothing is stale. Otherwise it keeps the earliest marked position, never
    // below 1. With dirtyAt 7, marking 3 gives 3, and marking 9 leaves 3.
    from = std::max(from, 1);
    dirtyAt = dirtyAt == 0 ? from : std::min(dirtyAt, from);
}

}  // namespace qib
