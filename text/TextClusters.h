#pragma once
// Positions that never split a grapheme cluster (a letter and its combining accents,
// an emoji and its modifiers, a flag): where the caret may stop, what one backspace
// removes, where a word selection ends.
#include <cstdint>
#include <optional>
#include <utility>

namespace qib {

class paragObj;
class textObj;

// When the run holding the character at `at` (1-based in the paragraph) is a link: the
// position of its first character and the position after its last.
std::optional<std::pair<std::int32_t, std::int32_t>> extendHyperString(const paragObj& parag,
                                                                       std::int32_t at);

namespace textClusters {

// The next (direction +1) or previous (−1) caret stop from ch, within 1..length+1; a
// paragraph's end mark is a stop of its own.
std::int32_t step(const textObj& text, std::int32_t ch, int direction);
// The caret stop at or before ch, ch clamped into 1..length+1 first.
std::int32_t snap(const textObj& text, std::int32_t ch);

}  // namespace textClusters
}  // namespace qib
