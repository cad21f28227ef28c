// Measuring and drawing runs. A run is measured once per look and zoom: every
// width asked for afterwards is a difference of two cached offsets.
#include "text/RunMeasure.h"

#include <algorithm>

#include "graphics/bGraphics.h"
#include "platform/Unicode.h"
#include "text/TextRuns.h"

namespace qib {
namespace {

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// One code point per lead byte; a malformed sequence gives what its bits say.
char32_t decodeAt(const std::string& s, std::size_t at, std::size_t end) {
    const auto lead = static_cast<unsigned char>(s[at]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t cp = lead & (0x3F >> extra);
    for (std::size_t i = at + 1; i < end; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

void splitCharacters(const std::string& s, runMeasure& m) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!isContinuation(s[i])) m.bytes.push_back(i);
    m.bytes.push_back(s.size());
    for (std::size_t k = 0; k + 1 < m.bytes.size(); ++k)
        m.chars.push_back(decodeAt(s, m.bytes[k], m.bytes[k + 1]));
}

// Below the combining marks every character is a cluster of its own (a carriage
// return never stays in a run), which spares asking the host for most text.
constexpr char32_t kFirstCombiningMark = 0x300;

// A position inside a cluster shows where the cluster starts.
void findClusters(const std::string& s, runMeasure& m) {
    const std::int32_t n = m.count();
    const bool simple = std::all_of(m.chars.begin(), m.chars.end(),
                                    [](char32_t c) { return c < kFirstCombiningMark; });
    if (simple) {
        for (std::int32_t k = 0; k <= n; ++k) m.clusters.push_back(k);
        return;
    }
    for (std::int32_t start : unicode::graphemeStarts(s))
        if (start < n) m.clusters.push_back(start);
    m.clusters.push_back(n);
    for (std::size_t c = 0; c + 1 < m.clusters.size(); ++c)
        for (auto k = m.clusters[c] + 1; k < m.clusters[c + 1]; ++k)
            m.x[static_cast<std::size_t>(k)] = m.x[static_cast<std::size_t>(m.clusters[c])];
}

// The piece [from, to) of a run of n characters from 1-based `from` and `len`.
struct Piece {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

Piece pieceOf(std::int32_t n, std::int32_t from, std::int32_t len) {
    const std::int32_t start = std::clamp(from - 1, 0, n);
    const std::int32_t end = len < 0 ? n : std::clamp(start + len, start, n);
    return {start, end};
}

}  // namespace

void textString::vApplyStyle(bGraphics& g, const textStyle& fallback) const {
    const textStyle& look = lookOf(fallback);
    g.textSettings(look);
    g.setForeColor(look.tColor);
}

const runMeasure& textString::measure(bGraphics& g, const textStyle& fallback) {
    const textStyle& look = lookOf(fallback);
    const bool fresh = measured && (lastW != 0 || tData().empty()) &&
                       measured->bytes.back() == tData().size() && measured->sameLook(look, g.z());
    if (fresh) return *measured;
    // Measured again: the old buffers serve unless a copy of the run shares them.
    auto m = measured && measured.use_count() == 1 ? measured : std::make_shared<runMeasure>();
    m->x.clear();
    m->bytes.clear();
    m->chars.clear();
    m->clusters.clear();
    m->z = g.z();
    m->font = look.tFont;
    m->size = look.tSize;
    m->bold = look.tBold;
    m->italic = look.tItalic;
    g.textSettings(look);
    splitCharacters(tData(), *m);
    m->x = g.codePointOffsets(tData());
    m->x.resize(m->bytes.size(), m->x.empty() ? 0 : m->x.back());
    findClusters(tData(), *m);
    m->height = g.textHeight();
    m->ascent = g.textAscent();
    lastW = m->x.back();
    lastH = m->height;
    lastA = m->ascent;
    measured = m;
    return *m;
}

void textString::vCalcStyle(bGraphics& g, const textStyle& fallback) {
    measure(g, fallback);
    vApplyStyle(g, fallback);
}

double textString::vSubstringWidth(bGraphics& g, const textStyle& fallback, std::int32_t from,
                                   std::int32_t len) {
    const runMeasure& m = measure(g, fallback);
    const Piece p = pieceOf(m.count(), from, len);
    lastSUBW = m.width(p.from, p.to);
    return lastSUBW;
}

std::int32_t textString::vLoc2Char(bGraphics& g, const textStyle& fallback, double x,
                                   std::int32_t from, std::int32_t len, bool nearest) {
    const runMeasure& m = measure(g, fallback);
    if (from < 1 || from > m.count() + 1) {
        lastSUBW = 0;
        return 0;
    }
    const Piece p = pieceOf(m.count(), from, len);
    // Boundaries inside the piece: its ends and the cluster starts between them.
    std::vector<std::int32_t> stops{p.from};
    for (std::int32_t c : m.clusters)
        if (c > p.from && c < p.to) stops.push_back(c);
    if (p.to > p.from) stops.push_back(p.to);
    auto fits = [&](std::int32_t c) { return m.width(p.from, c) <= x; };
    auto firstOver = std::partition_point(stops.begin() + 1, stops.end(), fits);
    std::int32_t taken = *(firstOver - 1);
    if (nearest && firstOver != stops.end()) {
        const double before = x - m.width(p.from, taken);
        const double after = m.width(p.from, *firstOver) - x;
        if (after < before - 1) taken = *firstOver;
    }
    lastSUBW = m.width(p.from, taken);
    return taken - p.from + 1;
}

void textString::vDraw(bGraphics& g, const textStyle& fallback, double x, double y,
                       std::int32_t from, std::int32_t len) {
    drawIn(g, fallback, lookOf(fallback), x, y, from, len);
}

void textString::drawIn(bGraphics& g, const textStyle& fallback, const textStyle& look, double x,
                        double y, std::int32_t from, std::int32_t len) {
    const runMeasure& m = measure(g, fallback);
    const Piece p = pieceOf(m.count(), from, len);
    if (p.to == p.from) return;
    g.textSettings(look);
    g.setForeColor(look.tColor);
    const auto first = m.bytes[static_cast<std::size_t>(p.from)];
    const auto last = m.bytes[static_cast<std::size_t>(p.to)];
    g.drawString(std::string_view(tData()).substr(first, last - first), x, y);
}

void hyperString::vDraw(bGraphics& g, const textStyle& fallback, double x, double y,
                        std::int32_t from, std::int32_t len) {
    textStyle look = lookOf(fallback);
    look.tUnderline = true;
    look.tColor = hypColor;
    drawIn(g, fallback, look, x, y, from, len);
}

}  // namespace qib
