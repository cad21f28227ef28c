/*
 * Finds caret stops that keep grapheme clusters whole, and the extent of a link run. snap and step
 * both find the paragraph holding a position with placeOf. They then binary-search that
 * paragraph's cluster starts, which are offsets from its first position. step snaps first, so it
 * always moves from a stop.
 */
#include "text/TextClusters.h"

#include <algorithm>

#include "platform/Unicode.h"
#include "text/TextObj.h"

namespace qib {

std::optional<std::pair<std::int32_t, std::int32_t>> extendHyperString(const paragObj& parag,
                                                                       std::int32_t at) {
    // Run positions are 1-based: runs of lengths 3 and 4 cover 1..3 and 4..7, so at = 5 answers
    // (4, 8) when the second run is a link. A position past every run answers nothing.
    std::int32_t start = 1;
    for (const auto& run : parag.tString) {
        const std::int32_t end = start + run->length();
        if (at >= start && at < end)
            return run->isHyper() ? std::optional(std::pair(start, end)) : std::nullopt;
        start = end;
    }
    return std::nullopt;
}

}  // namespace qib

namespace qib::textClusters {

namespace {

struct Place {
    std::int32_t paragraphStart = 1;   // text position of the paragraph's first character
    std::vector<std::int32_t> starts;  // cluster starts inside it, 0-based, then its count
};

// The paragraph holding ch, as findChop chooses it.
Place placeOf(const textObj& text, std::int32_t ch) {
    Place place;
    for (std::size_t i = 0; i < text.chops.size(); ++i) {
        const auto& parag = text.chops[i];
        const std::int32_t length = parag ? parag->length() : 1;
        // A paragraph's end mark stays in it: with "ab" (length 3) first, ch = 3 gives offset 2 <
        // 3 and picks it, while ch = 4 moves on. The last paragraph takes every later position,
        // and a null paragraph counts one.
        if (ch - place.paragraphStart < length || i + 1 == text.chops.size()) {
            place.starts = unicode::graphemeStarts(parag ? parag->xtractData() : std::string());
            return place;
        }
        place.paragraphStart += length;
    }
    place.starts = {0};
    return place;
}

std::int32_t clamped(const textObj& text, std::int32_t ch) {
    return std::clamp(ch, 1, text.length() + 1);
}

}  // namespace

std::int32_t snap(const textObj& text, std::int32_t ch) {
    ch = clamped(text, ch);
    const auto place = placeOf(text, ch);
    const std::int32_t offset = ch - place.paragraphStart;
    // This finds the greatest start at or before the offset: with starts {0, 2}, offset 1 snaps
    // back to the paragraph's first position and offset 2 stays.
    const auto it = std::upper_bound(place.starts.begin(), place.starts.end(), offset);
    if (it == place.starts.begin()) return ch;
    return std::min(ch, place.paragraphStart + *std::prev(it));
}

std::int32_t step(const textObj& text, std::int32_t ch, int direction) {
    ch = snap(text, ch);
    const auto place = placeOf(text, ch);
    const std::int32_t offset = ch - place.paragraphStart;
    // Any direction not above zero moves backward.
    if (direction > 0) {
        const auto it = std::upper_bound(place.starts.begin(), place.starts.end(), offset);
        // Past the last cluster: over the end mark into the next paragraph.
        const std::int32_t next = it == place.starts.end() ? ch + 1 : place.paragraphStart + *it;
        return clamped(text, next);
    }
    // At a paragraph's first stop, backward goes onto the previous paragraph's end mark.
    if (offset == 0) return clamped(text, ch - 1);
    // snap left the offset on a start, so lower_bound lands on it and the entry before it is the
    // previous stop. Since offset > 0, that entry exists when the starts begin at 0.
    const auto it = std::lower_bound(place.starts.begin(), place.starts.end(), offset);
    return clamped(text, place.paragraphStart + *std::prev(it));
}

}  // namespace qib::textClusters
