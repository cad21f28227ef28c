// The index of paragraph ends that turns positions into paragraphs by a binary search,
// kept right by the announcements of every change to the paragraphs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "text/TextObj.h"

namespace qib {
namespace {

std::int32_t lengthOf(const std::shared_ptr<paragObj>& parag) {
    // A null paragraph takes no positions, so its end equals the one before it.
    return parag ? parag->length() : 0;
}

bool& checking() {
    // The environment is read once, on first use. A value that is empty or begins with '0' leaves
    // checking off until checkIndexes changes it.
    static bool on = [] {
        const char* value = std::getenv("QIB_CHECK_TEXT_INDEX");
        return value && *value && *value != '0';
    }();
    return on;
}

}  // namespace

void textObj::checkIndexes(bool on) {
    checking() = on;
}

bool textObj::checkingIndexes() {
    return checking();
}

void textObj::indexFault(const char* what) {
    std::fprintf(stderr, "text index out of step with the text: %s\n", what);
    std::abort();
}

void textObj::paragsReplaced(std::size_t first, std::size_t removed, std::size_t inserted) {
    // The ends are updated before subclasses hear of the change, so followParags already sees the
    // new positions.
    followEnds(first, removed, inserted);
    followParags(first, removed, inserted);
}

void textObj::paragsChangedFrom(std::size_t first) {
    paragsReplaced(first, kToTheEnd, kToTheEnd);
}

// The changed paragraphs are counted again and the ends after them shift by what
// they gained or lost.
void textObj::followEnds(std::size_t first, std::size_t removed, std::size_t inserted) {
    // Ends not counted yet need nothing, because paragEnds counts them when asked.
    if (first >= ends_.size()) return;
    // When the change runs to the end, or reaches past the known ends or the paragraphs, the ends
    // from first on are dropped and recounted lazily.
    if (removed == kToTheEnd || first + removed > ends_.size() || first + inserted > chops.size()) {
        ends_.resize(first);
        return;
    }
    // Example: with ends 3, 6, 10 and paragraph 1 replaced by one of length 5, base is 3 and
    // oldEnd is 6. The new end is 8, and the shift of 2 makes the last end 12.
    const std::int32_t base = first == 0 ? 0 : ends_[first - 1];
    const std::int32_t oldEnd = removed == 0 ? base : ends_[first + removed - 1];
    const auto at = ends_.begin() + static_cast<std::ptrdiff_t>(first);
    if (inserted < removed)
        ends_.erase(at + static_cast<std::ptrdiff_t>(inserted),
                    at + static_cast<std::ptrdiff_t>(removed));
    else
        ends_.insert(at + static_cast<std::ptrdiff_t>(removed), inserted - removed, 0);
    std::int32_t end = base;
    for (std::size_t k = first; k < first + inserted; ++k) ends_[k] = end += lengthOf(chops[k]);
    if (const std::int32_t shift = end - oldEnd; shift != 0)
        for (std::size_t k = first + inserted; k < ends_.size(); ++k) ends_[k] += shift;
}

const std::vector<std::int32_t>& textObj::paragEnds() const {
    // More ends than paragraphs cannot match the text, so everything is counted again.
    if (ends_.size() > chops.size()) ends_.clear();
    std::int32_t end = ends_.empty() ? 0 : ends_.back();
    for (std::size_t k = ends_.size(); k < chops.size(); ++k)
        ends_.push_back(end += lengthOf(chops[k]));
    if (checkingIndexes()) {
        end = 0;
        for (std::size_t k = 0; k < chops.size(); ++k)
            if (ends_[k] != (end += lengthOf(chops[k]))) indexFault("paragraph ends");
    }
    return ends_;
}

std::int32_t textObj::paragStart(std::size_t index) const {
    // A paragraph starts one position after the previous paragraph's end mark.
    return index == 0 ? 1 : paragEnds()[index - 1] + 1;
}

std::int32_t textObj::length() const {
    const auto& ends = paragEnds();
    // The last end mark is not a position of the text, so ends 3 and 6 give a length of 5.
    return ends.empty() || ends.back() <= 0 ? 0 : ends.back() - 1;
}

std::int32_t textObj::findChop(std::int32_t& at) const {
    const auto& ends = paragEnds();
    if (ends.empty()) {
        at = -1;
        return -1;
    }
    // The last end is left out of the search, so a position past every end falls in the last
    // paragraph. A position equal to an end stays in that paragraph. Example with ends 3 and 6: at
    // 4 gives paragraph 1 and at becomes 1.
    const auto index = std::lower_bound(ends.begin(), ends.end() - 1, at) - ends.begin();
    if (index > 0) at -= ends[static_cast<std::size_t>(index) - 1];
    return static_cast<std::int32_t>(index);
}

}  // namespace qib
