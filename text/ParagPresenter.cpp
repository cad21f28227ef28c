/*
 * Breaks one paragraph into lines and then walks those lines to draw them, fill pages, or map
 * between points and characters. paragCalculator first flattens the paragraph's runs into one row
 * of characters with cumulative x offsets and cluster boundaries, taken from each run's cached
 * measure. It then picks each line end in turn and writes the line into a paragPresenter as
 * segments (run index, 1-based start, length) plus the line's width, height and ascent.
 * BigLoopManyPurposes places each line (top and aligned x) and hands it to visitLine, which acts
 * according to the call's mode. calculateFor needs src set first, since phaz0_init reads it.
 */
#include "text/ParagPresenter.h"

#include <algorithm>
#include <cmath>

#include "text/RunMeasure.h"
#include "text/TextLocator.h"
#include "text/TextPresenter.h"

namespace qib {
namespace {

constexpr Color kChapterMarkColor = Color::fromRGB(0x999999);
// Three discs of this diameter whose centres are this far apart: a centre at 100 puts the discs at
// 88, 100 and 112.
constexpr double kChapterDisc = 6;
constexpr double kChapterSpacing = 12;
// Widths are sums of fractional advances: a line that fits "exactly" may be a
// rounding error over.
constexpr double kFitTolerance = 1e-6;

// Built on the first call and shared by every paragCalculator; only text metrics are asked of it.
std::shared_ptr<Surface> measuringSurface() {
    static const std::shared_ptr<Surface> surface =
        bGraphics::surfaceOn(std::make_shared<Picture>(8, 8, 32));
    return surface;
}

// A run without a style of its own takes the presenter's default style.
const std::shared_ptr<textStyle>& styleOfRun(textPresenter& src, const textString& run) {
    return run.tStyle ? run.tStyle : src.textStyleDefault();
}

void drawChapterMark(bGraphics& g, double centreX, double top) {
    g.setForeColor(kChapterMarkColor);
    for (double dx : {-kChapterSpacing, 0.0, kChapterSpacing})
        g.fillOval(centreX + dx - kChapterDisc / 2, top - kChapterDisc / 2, kChapterDisc,
                   kChapterDisc);
}

}  // namespace

// ---- the layout record ----

std::int32_t paragPresenter::nbCharOneLine(std::int32_t firstSeg, std::int32_t lastSeg) const {
    // The range is inclusive; for a line without segments, firstSegment is one past lnWRAP, so the
    // loop is empty and the count is 0.
    std::int32_t total = 0;
    for (std::int32_t s = firstSeg; s <= lastSeg; ++s) total += segLON[static_cast<std::size_t>(s)];
    return total;
}

// Resets the whole layout except firstStyleColor.
void paragPresenter::clear() {
    segTS.clear();
    segAT.clear();
    segLON.clear();
    lnWRAP.clear();
    lnW.clear();
    lnH.clear();
    lnASC.clear();
    height = 0;
    widthUnwrap = 0;
    charCount = 0;
}

double paragPresenter::segmentWidth(textPresenter& src, paragObj& pg, std::int32_t seg) const {
    const auto s = static_cast<std::size_t>(seg);
    auto& run = *pg.tString[static_cast<std::size_t>(segTS[s])];
    const runMeasure& m = run.measure(src.measurer(), *src.textStyleDefault());
    // segAT is 1-based, and the start is clamped to the run's count in case the run has shortened
    // since layout. For example, segAT 3 and segLON 4 give x[6] - x[2].
    const std::int32_t from = std::min(segAT[s] - 1, m.count());
    return m.width(from, std::min(from + segLON[s], m.count()));
}

// ---- the line walk ----

struct paragPresenter::lineBox {
    std::int32_t index = 0;
    std::int32_t charsBefore = 0;
    // charsBefore counts the characters on earlier lines; nextTop is the top of the following
    // line, including dyLine.
    std::int32_t nChars = 0;
    double top = 0;
    double x = 0;
    double nextTop = 0;
    bool last = false;
};

bool paragPresenter::BigLoopManyPurposes(loopCall& call) {
    textPresenter& src = *call.src;
    const paragStyle& style = src.paragStyleOf(*call.pg);
    // With no room left, alignment falls back to left, so right or centre never moves text left of
    // the margin.
    const double avail = std::max(0.0, src.width - style.dxLeft - style.dxRight);
    const std::int32_t align = avail > 0 ? style.align : paragStyle::alignLeft;
    const bool wrapped = src.wrap && src.width > 0;
    // Line spacing is added only when wrapping, the same rule phazALL uses for the heights it
    // sums.
    const double dyLine = wrapped ? style.dyLine : 0;
    const double left = call.x + style.dxLeft;
    const std::int32_t skip = call.mode == loopMode::drawInto ? call.loc->wrapLine : 0;
    double top = std::round(call.y + (skip == 0 ? style.dyBefore : 0));
    const bool drawing = call.mode == loopMode::draw || call.mode == loopMode::drawInto;
    if (drawing && call.chapterMark && skip == 0)
        drawChapterMark(*call.g, std::round(left + avail / 2), std::round(call.y));
    std::int32_t before = 0;
    for (std::int32_t i = 0; i < lineCount(); ++i) {
        const auto li = static_cast<std::size_t>(i);
        lineBox box{i, before, nbCharOneLine(i), top, left, 0, i + 1 == lineCount()};
        // before keeps counting over skipped lines, so charsBefore stays right after a resume.
        before += box.nChars;
        if (i < skip) continue;
        if (align == paragStyle::alignRight)
            box.x += avail - lnW[li];
        else if (align == paragStyle::alignCentre)
            box.x += (avail - lnW[li]) / 2;
        else if (i == 0)
            box.x += style.dxFirst;
        box.x = std::round(box.x);
        box.nextTop = top + lnH[li] + dyLine;
        // A stop means false only when drawInto filled a page; a completed pointToChar or
        // charToPoint search still answers true.
        if (!visitLine(call, box)) return call.mode != loopMode::drawInto || !call.loc->inactive;
        top = box.nextTop;
    }
    return true;
}

// Answers whether the walk goes on to the next line.
bool paragPresenter::visitLine(loopCall& call, const lineBox& box) {
    const auto li = static_cast<std::size_t>(box.index);
    switch (call.mode) {
        case loopMode::draw:
            drawOneLine(*call.g, *call.src, *call.pg, box.index, box.x, box.top,
                        call.clipWidth > 0 ? call.x + call.clipWidth - box.x : 0, call.spy);
            return true;
        case loopMode::drawInto: {
            // call.a is the page top, call.b the page height; the first line of a page
            // always goes on it, however tall.
            textLocator& loc = *call.loc;
            // loc.h above 0 means a line has already gone on this page; otherwise the line is
            // drawn even if it overflows, so a too-tall line cannot stall the paging.
            const bool placed = loc.h > 0;
            if (placed && box.top + lnH[li] - call.a > call.b) {
                loc.inactive = true;
                return false;
            }
            drawOneLine(*call.g, *call.src, *call.pg, box.index, box.x, box.top, 0, call.spy);
            ++loc.wrapLine;
            // loc.h becomes the height used from the page top down to the next line's top.
            loc.h = box.nextTop - call.a;
            return true;
        }
        case loopMode::pointToChar:
            // A point exactly at nextTop still belongs to this line; the last line catches points
            // below everything.
            if (!box.last && call.b > box.nextTop) return true;
            call.loc->ch = box.charsBefore +
                           loc2charOneLine(*call.src, *call.pg, box.index, call.a - box.x) + 1;
            break;
        case loopMode::charToPoint: {
            const std::int32_t count = call.ch - 1 - box.charsBefore;
            if (!box.last && count > box.nChars) return true;
            call.loc->ch = call.ch;
            break;
        }
    }
    textLocator& loc = *call.loc;
    // The clamp keeps the position inside this line; char2locOneLine also sets loc.peekTxStyle.
    const std::int32_t count = std::clamp(loc.ch - 1 - box.charsBefore, 0, box.nChars);
    loc.x = box.x + char2locOneLine(*call.src, *call.pg, box.index, count, loc);
    loc.y = box.top;
    loc.h = lnH[li];
    loc.wrapLine = box.index;
    return false;
}

void paragPresenter::drawOneLine(bGraphics& g, textPresenter& src, paragObj& pg, std::int32_t line,
                                 double x, double top, double clipWidth, hyperCollector* spy) {
    const auto li = static_cast<std::size_t>(line);
    const double baseline = top + lnASC[li];
    const textStyle& fallback = *src.textStyleDefault();
    const double lineStart = x;
    for (std::int32_t s = firstSegment(line); s <= lnWRAP[li]; ++s) {
        const auto si = static_cast<std::size_t>(s);
        const auto& run = pg.tString[static_cast<std::size_t>(segTS[si])];
        auto link = std::dynamic_pointer_cast<hyperString>(run);
        if (s == firstSegment(line))
            firstStyleColor = link ? link->hypColor : run->lookOf(fallback).tColor;
        double w = segmentWidth(src, pg, s);
        std::int32_t len = segLON[si];
        const bool cropped = clipWidth > 0 && x - lineStart + w > clipWidth;
        if (cropped) {
            // vLoc2Char answers one more than the number of characters that fit and leaves their
            // width in lastSUBW.
            len = run->vLoc2Char(src.measurer(), fallback, clipWidth - (x - lineStart), segAT[si],
                                 len, false) -
                  1;
            w = run->lastSUBW;
        }
        if (link) {
            (segAT[si] == 1 ? link->zone : link->zone2) = bRect(x, top, w, lnH[li]);
            if (spy) spy->add(link);
        }
        run->vDraw(g, fallback, x, baseline, segAT[si], len);
        // Once a segment is cropped, nothing after it on the line is drawn.
        if (cropped) return;
        x += w;
    }
}

std::int32_t paragPresenter::loc2charOneLine(textPresenter& src, paragObj& pg, std::int32_t line,
                                             double dx) {
    const std::int32_t first = firstSegment(line);
    std::int32_t count = 0;
    // A dx of 0 or less gives 0; a dx past the line's end gives the line's full count.
    for (std::int32_t s = first; s <= lnWRAP[static_cast<std::size_t>(line)] && dx > 0; ++s) {
        const auto si = static_cast<std::size_t>(s);
        const double w = segmentWidth(src, pg, s);
        // For example, with segments 30 and 50 wide, a dx of 45 is resolved 15 into the second
        // segment, to the nearest cluster boundary.
        if (w > dx) {
            auto& run = *pg.tString[static_cast<std::size_t>(segTS[si])];
            return count +
                   run.vLoc2Char(src.measurer(), *src.textStyleDefault(), dx, segAT[si], segLON[si],
                                 true) -
                   1;
        }
        dx -= w;
        count += segLON[si];
    }
    return count;
}

double paragPresenter::char2locOneLine(textPresenter& src, paragObj& pg, std::int32_t line,
                                       std::int32_t count, textLocator& loc) {
    const std::int32_t last = lnWRAP[static_cast<std::size_t>(line)];
    loc.peekTxStyle = src.textStyleDefault();
    double x = 0;
    for (std::int32_t s = firstSegment(line); s <= last; ++s) {
        const auto si = static_cast<std::size_t>(s);
        auto& run = *pg.tString[static_cast<std::size_t>(segTS[si])];
        loc.peekTxStyle = styleOfRun(src, run);
        // A count equal to the segment length stays in this segment, which puts the position at
        // its end rather than the start of the next. The last segment always measures here,
        // clamped to its run.
        if (count > segLON[si] && s < last) {
            x += segmentWidth(src, pg, s);
            count -= segLON[si];
            continue;
        }
        const runMeasure& m = run.measure(src.measurer(), *src.textStyleDefault());
        const std::int32_t from = std::min(segAT[si] - 1, m.count());
        return x + m.width(from, std::clamp(from + count, from, m.count()));
    }
    return x;
}

// ---- the line breaker ----

paragCalculator::paragCalculator() {
    // Every measure made through gHelp uses this shared measuring surface with its own new
    // context.
    gHelp.use(measuringSurface(), std::make_shared<bGContext>());
}

void paragCalculator::calculateFor(paragObj& pg, paragPresenter& layout) {
    pgo = &pg;
    pgi = &layout;
    phazALL();
}

void paragCalculator::phaz0_init() {
    const paragStyle& style = src->paragStyleOf(*pgo);
    // May be negative; the room for each line is clamped at 0.
    width = src->width - style.dxLeft - style.dxRight;
    height = style.dyBefore + style.dyAfter;
    dyL = style.dyLine;
    dxF = style.dxFirst;
    defsty = src->textStyleDefault();
    pgi->clear();
}

void paragCalculator::phazALL() {
    phaz0_init();
    flatten();
    // Without wrapping, or without a width, the paragraph is a single line.
    if (!(src->width > 0) || !src->wrap) {
        phaz0_noWrap();
    } else {
        std::size_t from = 0;
        // do-while always writes at least one line: an empty paragraph gives lineEnd 0, which fits
        // any room.
        do {
            const double room = std::max(0.0, width - (from == 0 ? dxF : 0));
            const std::size_t to = lineEnd(from, room);
            writeLine(from, to, widthWithoutTrailing(from, to));
            // dyL is added after every line, the last one included.
            height += pgi->lnH.back() + dyL;
            from = to;
        } while (from < chars_.size());
    }
    pgi->height = height;
}

void paragCalculator::phaz0_noWrap() {
    writeLine(0, chars_.size(), xs_.back());
    height += pgi->lnH.back();
}

void paragCalculator::flatten() {
    chars_.clear();
    // xs_ holds n+1 offsets, xs_[k] being where character k starts. boundary_ is true at 0, at
    // each cluster start and at each run's end, because clusters end with n.
    xs_.assign(1, 0);
    boundary_.assign(1, true);
    runStart_.clear();
    for (const auto& run : pgo->tString) {
        const std::size_t start = chars_.size();
        runStart_.push_back(static_cast<std::int32_t>(start));
        const runMeasure& m = run->measure(gHelp, *defsty);
        chars_.insert(chars_.end(), m.chars.begin(), m.chars.end());
        const double base = xs_.back();
        // m.x[0] is the run's start, which is already the last entry, so copying starts at 1.
        for (std::size_t k = 1; k < m.x.size(); ++k) xs_.push_back(base + m.x[k]);
        boundary_.resize(chars_.size() + 1, false);
        for (std::int32_t c : m.clusters) boundary_[start + static_cast<std::size_t>(c)] = true;
    }
    runStart_.push_back(static_cast<std::int32_t>(chars_.size()));
}

bool paragCalculator::breaksAfter(const std::vector<char32_t>& chars, std::size_t k) {
    const char32_t c = chars[k];
    if (c == U'-' || c == U'+' || c == U'=' || c == U'/' || c == U'\\') return true;
    if (c != U' ') return false;
    // French typography keeps these with the word before them, and « with the word after.
    const char32_t next = k + 1 < chars.size() ? chars[k + 1] : 0;
    const char32_t previous = k > 0 ? chars[k - 1] : 0;
    // For example, in "« mot »" neither inner space may break.
    if (next == U'»' || next == U'!' || next == U'?' || next == U':') return false;
    return previous != U'«';
}

double paragCalculator::widthWithoutTrailing(std::size_t from, std::size_t to) const {
    while (to > from && chars_[to - 1] == U' ') --to;
    return xs_[to] - xs_[from];
}

std::size_t paragCalculator::fitEnd(std::size_t from, double room) const {
    const double limit = xs_[from] + room + kFitTolerance;
    // For example, with offsets 0, 5, 10 and 15, from 0 and room 12, upper_bound lands on index 3,
    // giving fit 2, which then backs up to a cluster start. When nothing fits, the result is from.
    auto over = std::upper_bound(xs_.begin() + static_cast<std::ptrdiff_t>(from), xs_.end(), limit);
    std::size_t fit = static_cast<std::size_t>(over - xs_.begin()) - 1;
    while (fit > from && !boundary_[fit]) --fit;
    return fit;
}

// Where the line starting at `from` ends: after the last break character that fits
// (spaces may hang past the edge), else after what fits, else after one cluster.
std::size_t paragCalculator::lineEnd(std::size_t from, double room) const {
    const std::size_t n = chars_.size();
    // The whole rest fits, trailing spaces ignored.
    if (widthWithoutTrailing(from, n) <= room + kFitTolerance) return n;
    const std::size_t fit = fitEnd(from, room);
    std::size_t hang = fit;
    while (hang < n && chars_[hang] == U' ') ++hang;
    while (hang > fit && !boundary_[hang]) --hang;
    for (std::size_t b = hang; b > from; --b)
        if (boundary_[b] && breaksAfter(chars_, b - 1)) return b;
    // With no break character, the line is broken mid-word where it stops fitting.
    if (fit > from) return fit;
    std::size_t next = from + 1;
    while (next < n && !boundary_[next]) ++next;
    return next;
}

void paragCalculator::writeLine(std::size_t from, std::size_t to, double lineWidth) {
    paragPresenter& L = *pgi;
    const std::size_t segmentsBefore = L.segTS.size();
    double h = 0;
    double ascent = 0;
    auto addSegment = [&](std::size_t run, std::int32_t at, std::int32_t len) {
        L.segTS.push_back(static_cast<std::int32_t>(run));
        L.segAT.push_back(at);
        L.segLON.push_back(len);
        // lastH and lastA were set when flatten measured each run.
        h = std::max(h, pgo->tString[run]->lastH);
        ascent = std::max(ascent, pgo->tString[run]->lastA);
    };
    const std::size_t runs = pgo->tString.size();
    // Searching runStart_ without its final entry and stepping back one gives the run that holds
    // `from`.
    auto r = static_cast<std::size_t>(
        std::upper_bound(runStart_.begin(), runStart_.end() - 1, static_cast<std::int32_t>(from)) -
        runStart_.begin());
    for (r = r > 0 ? r - 1 : 0; r < runs && static_cast<std::size_t>(runStart_[r]) < to; ++r) {
        const auto rs = static_cast<std::size_t>(runStart_[r]);
        const std::size_t a = std::max(from, rs);
        const std::size_t b = std::min(to, static_cast<std::size_t>(runStart_[r + 1]));
        // Empty runs and runs outside the line add no segment.
        if (a < b)
            addSegment(r, static_cast<std::int32_t>(a - rs + 1), static_cast<std::int32_t>(b - a));
    }
    // An empty paragraph is one line in the style of its first run.
    if (chars_.empty() && runs > 0) addSegment(0, 1, 0);
    // Without any segment, as when there are no runs, the line takes the default style's height
    // and ascent.
    if (L.segTS.size() == segmentsBefore) {
        gHelp.textSettings(*defsty);
        h = std::max(h, gHelp.textHeight());
        ascent = std::max(ascent, gHelp.textAscent());
    }
    // A line without segments repeats the previous last segment, so firstSegment of the next line
    // stays right.
    L.lnWRAP.push_back(static_cast<std::int32_t>(L.segTS.size()) - 1);
    L.lnW.push_back(lineWidth);
    L.lnH.push_back(std::round(h));
    L.lnASC.push_back(std::round(ascent));
    L.widthUnwrap += lineWidth;
    L.charCount += static_cast<std::int32_t>(to - from);
}

}  // namespace qib
