#pragma once
// What the layout keeps of a measured run: where each of its characters starts and
// ends, where its grapheme clusters start and which characters it holds, so that any
// piece of it is measured and broken into lines without measuring text again.
#include <cstdint>
#include <string>
#include <vector>

#include "text/TextStyles.h"

namespace qib {

struct runMeasure {
    double z = 0;
    std::string font;
    std::int32_t size = 0;
    bool bold = false;
    bool italic = false;
    // Per character boundary 0..n: x offset (world units) and byte offset.
    std::vector<double> x;
    std::vector<std::size_t> bytes;
    // The characters themselves, and the code-point index of each cluster start
    // followed by n.
    std::vector<char32_t> chars;
    std::vector<std::int32_t> clusters;
    double height = 0;
    double ascent = 0;

    std::int32_t count() const { return static_cast<std::int32_t>(chars.size()); }
    double width(std::int32_t from, std::int32_t to) const { return x[to] - x[from]; }
    bool sameLook(const textStyle& look, double zoom) const {
        return z == zoom && size == look.tSize && bold == look.tBold && italic == look.tItalic &&
               font == look.tFont;
    }
};

}  // namespace qib
