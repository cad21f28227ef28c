/*
 * Lays out a text's paragraphs, keeps one row per paragraph (rounded top, height, unwrapped width)
 * to find paragraphs by character or height, and draws them. Each editing call runs through
 * edited, which announces the touched characters before the textObj edit and calls
 * recalcAfter(false) after it. recalcAfter lays out the rows announced as pending, shifts the rows
 * below them, and refreshes the total height, widest width and first ascent, while recording the
 * vertical band that changed. Layout of a single paragraph goes through one shared
 * paragCalculator, whose measuring graphics follows the context zoom. Lookups and drawing call
 * syncRowsIfStale first so the rows match the paragraph list.
 */
#include "text/TextPresenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Caseless.h"
#include "platform/Unicode.h"
#include "text/RunMeasure.h"
#include "text/TextLocator.h"
#include "text/TextStyleParams.h"

namespace qib {
namespace {

// Far past any line end: a point there lands after the line's last character.
constexpr double kPastAnyLine = 1e12;
// A paragraph whose first character is this form feed gets a chapter mark when drawn.
constexpr char kFormFeed = '\f';

bool startsWithFormFeed(const paragObj& pg) {
    return !pg.tString.empty() && !pg.tString.front()->tData().empty() &&
           pg.tString.front()->tData().front() == kFormFeed;
}

// Byte offset of code point `index` in s (s.size() past the end).
std::size_t byteOfChar(std::string_view s, std::int32_t index) {
    // Skips UTF-8 continuation bytes (10xxxxxx) after each lead byte. In 'aéb', where 'é' takes
    // two bytes, index 2 gives byte 3.
    std::size_t at = 0;
    for (; at < s.size() && index > 0; --index) {
        ++at;
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

std::int32_t charsBeforeLine(const paragPresenter& layout, std::int32_t line) {
    std::int32_t count = 0;
    for (std::int32_t l = 0; l < line; ++l) count += layout.nbCharOneLine(l);
    return count;
}

}  // namespace

// ---- styles ----

const paragStyle& textPresenter::paragStyleOf(const paragObj& pg) const {
    // Falls back from the paragraph's own style to the presenter default, then to a library
    // default created once and shared.
    if (pg.pStyle) return *pg.pStyle;
    if (defaultParagStyle) return *defaultParagStyle;
    static const std::shared_ptr<paragStyle> shared = textUtils::getDefaultParagStyle();
    return *shared;
}

const std::shared_ptr<textStyle>& textPresenter::textStyleDefault() const {
    if (defaultTextStyle) return defaultTextStyle;
    static const std::shared_ptr<textStyle> shared = textUtils::getDefaultTextStyle();
    return shared;
}

bool textPresenter::chapterMarkDue(std::size_t index) const {
    auto isChapter = [this](const std::shared_ptr<paragObj>& pg) {
        return pg && caseless::equal(paragStyleOf(*pg).name, "chapitre");
    };
    const auto& pg = chops[index];
    if (!pg) return false;
    // A leading form feed asks for a mark on its own. A 'chapitre' paragraph gets one only when it
    // opens a sequence of such paragraphs; a null paragraph before it counts as not a chapter.
    if (startsWithFormFeed(*pg)) return true;
    return isChapter(pg) && (index == 0 || !isChapter(chops[index - 1]));
}

// ---- layout ----

bGraphics& textPresenter::measurer() {
    // The calculator is made on first use and points back at this presenter. Its graphics helper
    // gets a new context whenever the zoom differs, so measurements follow ctx->z, or 1 without a
    // context.
    if (!pCalculator) {
        pCalculator = std::make_shared<paragCalculator>();
        pCalculator->src = this;
    }
    const double z = ctx ? ctx->z : 1;
    bGraphics& g = pCalculator->gHelp;
    if (g.z() != z) g.useContext(std::make_shared<bGContext>(0, 0, z));
    return g;
}

paragCalculator& textPresenter::getCalculator(paragObj& pg, paragPresenter& layout) {
    measurer();
    // The single calculator is retargeted on each call, so its paragraph and layout pointers hold
    // only for the latest call.
    pCalculator->pgo = &pg;
    pCalculator->pgi = &layout;
    return *pCalculator;
}

paragPresenter& textPresenter::layoutOf(paragObj& pg) {
    if (!pg.presenterData) {
        pg.presenterData = std::make_shared<paragPresenter>();
        // A fresh layout is marked stale from position 1, so the next line lays it out.
        pg.dirtyAt = 1;
    }
    if (pg.dirtyAt > 0) layOut(pg);
    return *pg.presenterData;
}

void textPresenter::layOut(paragObj& pg) {
    if (!pg.presenterData) pg.presenterData = std::make_shared<paragPresenter>();
    getCalculator(pg, *pg.presenterData).calculateFor(pg, *pg.presenterData);
    pg.dirtyAt = 0;
    ++paragsLaidOut;
}

void textPresenter::paragRecalc(paragObj& pg) {
    layOut(pg);
}

void textPresenter::prepareEmpty() {
    // Builds an empty paragraph with the default styles and lays it out, so a text with no
    // paragraphs still has a line height, ascent and width.
    emptyParag = std::make_shared<paragObj>();
    emptyParag->pStyle = defaultParagStyle;
    emptyParag->tString.push_back(std::make_shared<textString>(std::string(), defaultTextStyle));
    layOut(*emptyParag);
    emptyStyler = emptyParag->presenterData;
}

// Lays out what is stale and sums up the text, noting the band it changed. Only the
// paragraphs announced as changed are visited; those below move by a shift.
void textPresenter::recalcAfter(bool all) {
    // lastZ is what setCtx compares against to skip a relayout when the zoom is unchanged.
    lastZ = ctx ? ctx->z : 1;
    const double heightBefore = height, widthBefore = width, ascentBefore = firstAscent;
    syncRows(all);
    sumRows();
    height = rowsHeight_;
    biggestWidth = rowsWidest_;
    firstAscent = firstParagAscent();
    if (!hasParagraphs()) {
        prepareEmpty();
        biggestWidth = std::max(biggestWidth, emptyStyler->widthUnwrap);
        height += emptyStyler->height;
        if (!emptyStyler->lnASC.empty()) firstAscent = emptyStyler->lnASC.front();
    }
    // Wrapped text keeps the width it was given; unwrapped text takes its widest row. Both are at
    // least widthMinimum.
    width = wrap ? std::max(widthMinimum, width) : std::max(widthMinimum, biggestWidth);
    // Any change to an overall measure makes the change whole, not just the relaid band. change_
    // accumulates until takeChange.
    change_.whole = change_.whole || all || !hasParagraphs() || height != heightBefore ||
                    width != widthBefore || firstAscent != ascentBefore;
    needRedraw = true;
}

double textPresenter::firstParagAscent() const {
    for (const auto& pg : chops) {
        if (!pg) continue;
        // Only the first non-null paragraph counts. Its layout exists because recalcAfter ran
        // syncRows first.
        const auto& ascents = pg->presenterData->lnASC;
        return ascents.empty() ? 0 : ascents.front();
    }
    return 0;
}

// Keeps rows_ in step when paragraphs first..first+removed-1 are replaced by inserted new ones,
// and widens the pending range over them. Rows past the known ones are left for syncRows to
// append, and a removal reaching the end truncates rows_ there. For first=2, removed=1 and
// inserted=3, two blank rows go in at index 3, rows 2..4 become pending, and a pending end of 5
// moves to 7.
void textPresenter::followParags(std::size_t first, std::size_t removed, std::size_t inserted) {
    const std::size_t known = rows_.size();
    if (first >= known) return;
    if (removed == kToTheEnd || first + removed > known) {
        rows_.resize(first);
        totalsStale_ = true;
        return;
    }
    if (removed != inserted) {
        const auto at = rows_.begin() + static_cast<std::ptrdiff_t>(first);
        if (inserted < removed)
            rows_.erase(at + static_cast<std::ptrdiff_t>(inserted),
                        at + static_cast<std::ptrdiff_t>(removed));
        else
            rows_.insert(at + static_cast<std::ptrdiff_t>(removed), inserted - removed, {});
        // A pending end that fell inside the removed rows collapses to first.
        if (pendingFirst_ != kToTheEnd && pendingLast_ >= first)
            pendingLast_ = pendingLast_ + inserted >= first + removed
                               ? pendingLast_ + inserted - removed
                               : first;
        totalsStale_ = true;
    }
    // Even when nothing is inserted, row first becomes pending, so the row that follows the
    // removal is placed again.
    const std::size_t last = first + std::max<std::size_t>(inserted, 1) - 1;
    pendingFirst_ = std::min(pendingFirst_, first);
    pendingLast_ = std::max(pendingLast_, last);
}

void textPresenter::forgetRows() {
    rows_.clear();
    pendingFirst_ = kToTheEnd;
    pendingLast_ = 0;
    totalsStale_ = true;
}

void textPresenter::syncRows(bool all) {
    if (all || rows_.size() > chops.size()) forgetRows();
    // Pending rows are placed before new rows are appended, so the appended ones start below an
    // up-to-date last row.
    placePending(all);
    if (rows_.size() < chops.size()) {
        // Each top is the rounded bottom of the row above, the same rule placeRow and checkRows
        // use.
        double top = rows_.empty() ? 0 : std::round(rows_.back().top + rows_.back().height);
        std::size_t i = rows_.size();
        rows_.resize(chops.size());
        for (; i < chops.size(); ++i) top = placeRow(i, top, all);
        totalsStale_ = true;
    }
    if (checkingIndexes()) checkRows();
}

void textPresenter::syncRowsIfStale() {
    if (pendingFirst_ != kToTheEnd || rows_.size() != chops.size()) syncRows(false);
}

// The rows announced as changed, then the shift of those below when their top moved:
// tops are whole numbers, so a shift is what a walk from the top would give.
void textPresenter::placePending(bool all) {
    const std::size_t first = pendingFirst_;
    pendingFirst_ = kToTheEnd;
    if (first >= rows_.size()) return;
    const std::size_t last = std::min(pendingLast_, rows_.size() - 1);
    pendingLast_ = 0;
    const auto& above = rows_[first > 0 ? first - 1 : 0];
    double top = first == 0 ? 0 : std::round(above.top + above.height);
    for (std::size_t i = first; i <= last; ++i) top = placeRow(i, top, all);
    if (last + 1 >= rows_.size()) return;
    // rows_[last + 1].top still holds its old value, so the difference is how far every row below
    // moves. If row 3 grew by 12 and row 4 was at 120, row 4 goes to 132 and each later row also
    // moves down 12.
    if (const double shift = top - rows_[last + 1].top; shift != 0)
        for (std::size_t i = last + 1; i < rows_.size(); ++i) rows_[i].top += shift;
}

double textPresenter::placeRow(std::size_t i, double top, bool all) {
    paragRow& row = rows_[i];
    const paragRow before = row;
    row.top = top;
    paragObj* pg = chops[i].get();
    if (pg) {
        // A paragraph is laid out when all is asked, when it has no layout yet, or when it is
        // marked dirty. Only those paragraphs widen the change band.
        const bool stale = all || !pg->presenterData || pg->dirtyAt > 0;
        if (stale) layOut(*pg);
        row.height = pg->presenterData->height;
        row.width = pg->presenterData->widthUnwrap;
        if (stale) noteRelaid(top, top + row.height);
    } else {
        row.height = row.width = 0;
    }
    followTotals(before, row);
    return std::round(top + row.height);
}

// A row that kept its height leaves the sum alone; the widest width follows a row that
// grew past it, and only a row that was the widest and narrowed asks for a new search.
void textPresenter::followTotals(const paragRow& before, const paragRow& after) {
    if (totalsStale_) return;
    // With rowsWidest_ at 300, a row widening to 320 sets it to 320, while the 300-wide row
    // narrowing to 280 forces a full re-sum.
    if (after.height != before.height)
        totalsStale_ = true;
    else if (after.width >= rowsWidest_)
        rowsWidest_ = after.width;
    else if (before.width >= rowsWidest_)
        totalsStale_ = true;
}

// In text order from zero, as a walk down the text sums them.
void textPresenter::sumRows() {
    if (totalsStale_) {
        rowsHeight_ = rowsWidest_ = 0;
        for (const auto& row : rows_) {
            rowsHeight_ += row.height;
            rowsWidest_ = std::max(rowsWidest_, row.width);
        }
        totalsStale_ = false;
    } else if (checkingIndexes()) {
        double sum = 0, widest = 0;
        for (const auto& row : rows_) {
            sum += row.height;
            widest = std::max(widest, row.width);
        }
        if (sum != rowsHeight_ || widest != rowsWidest_) indexFault("text height or width");
    }
}

// Checking-mode audit: each row's top, height and width must match a walk from the top, and no
// paragraph may still be dirty or without layout.
void textPresenter::checkRows() const {
    if (rows_.size() != chops.size()) indexFault("paragraph rows");
    double top = 0;
    for (std::size_t i = 0; i < chops.size(); ++i) {
        const paragObj* pg = chops[i].get();
        const paragRow& row = rows_[i];
        if (pg && (!pg->presenterData || pg->dirtyAt > 0))
            indexFault("a changed paragraph was not announced");
        const double h = pg ? pg->presenterData->height : 0;
        const double w = pg ? pg->presenterData->widthUnwrap : 0;
        if (row.top != top || row.height != h || row.width != w) indexFault("paragraph rows");
        top = std::round(top + h);
    }
}

void textPresenter::noteRelaid(double top, double bottom) {
    // The band is empty while bottom <= top; otherwise it grows to cover the new rows.
    if (change_.bottom > change_.top) {
        change_.top = std::min(change_.top, top);
        change_.bottom = std::max(change_.bottom, bottom);
    } else {
        change_.top = top;
        change_.bottom = bottom;
    }
}

textPresenter::layoutChange textPresenter::takeChange() {
    return std::exchange(change_, layoutChange{});
}

void textPresenter::recalcBefore(std::int32_t at, std::int32_t removed, std::int32_t inserted) {
    touchChars(at, removed, inserted);
}

void textPresenter::setWidth(double w) {
    // Widths below the minimum are ignored. A new width forces a full relayout only when wrapping;
    // otherwise only the totals are refreshed.
    if (w < widthMinimum || w == width) return;
    width = w;
    recalcAfter(wrap);
}

void textPresenter::setWrap(bool b) {
    wrap = b;
    recalcAfter(true);
}

void textPresenter::setWrapAndWidth(double w, bool b) {
    width = std::max(widthMinimum, w);
    wrap = b;
    recalcAfter(true);
}

void textPresenter::setWidthMinimum(double w) {
    widthMinimum = w;
    // Raising the minimum widens the text only when it is narrower than the new minimum.
    if (width >= w) return;
    width = w;
    recalcAfter(wrap);
}

void textPresenter::recalcWrapOrWidth(bool all) {
    recalcAfter(all || wrap);
}

bool textPresenter::setCtx(std::shared_ptr<bGContext> context) {
    ctx = std::move(context);
    // Returns true, and relays out everything, only when the zoom (1 without a context) differs
    // from the last layout's.
    if ((ctx ? ctx->z : 1) == lastZ) return false;
    recalcAfter(true);
    return true;
}

// ---- editing ----

template <class Edit>
auto textPresenter::edited(std::int32_t at, std::int32_t removed, std::int32_t inserted,
                           Edit edit) {
    // Announces the characters about to change, then runs edit. The guard's destructor calls
    // recalcAfter(false) once edit has returned and its result is built, and also when edit exits
    // by an exception.
    recalcBefore(at, removed, inserted);
    struct Relayout {
        textPresenter& text;
        ~Relayout() { text.recalcAfter(false); }
    } after{*this};
    return edit();
}

void textPresenter::markDirty(std::int32_t at, std::int32_t len) {
    // Marks each paragraph touching at..at+len dirty and announces them replaced one for one, so
    // their rows are placed again with the row count unchanged. For an empty text, to comes back
    // as -1 and the call ends.
    std::int32_t first = clampPosition(at);
    std::int32_t last = clampPosition(at + std::max(0, len));
    const std::int32_t from = std::max(0, findChop(first));
    const std::int32_t to = findChop(last);
    if (to < from) return;
    for (std::int32_t i = from; i <= to; ++i)
        if (const auto& pg = chops[static_cast<std::size_t>(i)]) pg->dirtyAt = 1;
    paragsReplaced(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from + 1),
                   static_cast<std::size_t>(to - from + 1));
}

std::shared_ptr<textObj> textPresenter::cut(std::int32_t at, std::int32_t len) {
    return edited(at, len, 0, [&] { return textObj::cut(at, len); });
}

void textPresenter::clear(std::int32_t at, std::int32_t len) {
    edited(at, len, 0, [&] { textObj::clear(at, len); });
}

void textPresenter::paste(std::int32_t at, std::int32_t len, std::string_view text,
                          const someParams* set) {
    // The inserted count is the code points of the pasted text.
    edited(at, len, unicode::codePointCount(text), [&] { textObj::paste(at, len, text, set); });
}

void textPresenter::paste(std::int32_t at, std::int32_t len, const textObj& text) {
    edited(at, len, text.length(), [&] { textObj::paste(at, len, text); });
}

void textPresenter::pasteSpecial(std::int32_t at, std::int32_t len, const textObj& text) {
    edited(at, len, text.length(), [&] { textObj::pasteSpecial(at, len, text); });
}

void textPresenter::pasteStyle(std::int32_t at, std::int32_t len, someParams& set) {
    // No characters change, so nothing is announced beforehand; markDirty inside the edit gets the
    // restyled paragraphs laid out.
    edited(at, 0, 0, [&] {
        textObj::pasteStyle(at, len, set);
        markDirty(at, len);
    });
}

void textPresenter::becomesWith(std::string_view text, const someParams& set) {
    edited(1, length(), unicode::codePointCount(text), [&] { textObj::becomesWith(text, set); });
}

void textPresenter::undoParagsPaste(const textObj& copy) {
    edited(1, 0, 0, [&] { textObj::undoParagsPaste(copy); });
}

void textPresenter::paragStyleApply(const paragObj& paragraph) {
    edited(1, 0, 0, [&] {
        // Only the first paragraph takes the style.
        if (chops.empty() || !chops.front()) return;
        chops.front()->pStyle = std::make_shared<paragStyle>(paragStyleOf(paragraph));
        chops.front()->dirtyAt = 1;
        paragsReplaced(0, 1, 1);
    });
}

void textPresenter::paragStyleApplyToAll(const paragObj& paragraph) {
    edited(1, 0, 0, [&] {
        // The style is read once, and each paragraph gets its own copy.
        const paragStyle style = paragStyleOf(paragraph);
        for (const auto& pg : chops) {
            if (!pg) continue;
            pg->pStyle = std::make_shared<paragStyle>(style);
            pg->dirtyAt = 1;
        }
        paragsReplaced(0, chops.size(), chops.size());
    });
}

void textPresenter::wholeStyle(std::int32_t at, std::int32_t from, std::int32_t to,
                               const someParams& set) {
    edited(at, 0, 0, [&] {
        textObj::wholeParagStyle(at, set);
        // The text style is the style found at from with set applied on top. It is applied only
        // when that yields a style, and the dirty span covers both at and from..to.
        const auto found = styleExtract(from);
        if (auto tStyle = textUtils::someIntoStyle(
                set, textUtils::someIntoStyle(*found, std::shared_ptr<textStyle>()), true))
            textObj::wholeTextStyle(from, to - from, tStyle);
        markDirty(std::min(at, from), std::max(at, to) - std::min(at, from));
    });
}

// ---- finding paragraphs ----

textPresenter::paragSpot textPresenter::emptySpot() {
    // The empty paragraph's layout is built on first use; the spot's index, start and top keep
    // their defaults.
    if (!emptyStyler) prepareEmpty();
    paragSpot spot;
    spot.pg = emptyParag.get();
    spot.layout = emptyStyler.get();
    return spot;
}

// Null paragraphs (sparse copies only) are passed over, as a walk down the text would.
textPresenter::paragSpot textPresenter::spotOfIndex(std::size_t index) {
    if (!hasParagraphs()) return emptySpot();
    syncRowsIfStale();
    // Indexes past the end go to the last paragraph.
    std::size_t i = std::min(index, chops.size() - 1);
    while (i + 1 < chops.size() && !chops[i]) ++i;
    while (i > 0 && !chops[i]) --i;
    paragSpot spot;
    spot.pg = chops[i].get();
    spot.layout = &layoutOf(*spot.pg);
    spot.index = static_cast<std::int32_t>(i);
    spot.start = paragStart(i);
    spot.top = rows_[i].top;
    return spot;
}

textPresenter::paragSpot textPresenter::spotOfChar(std::int32_t ch) {
    if (!hasParagraphs()) return emptySpot();
    return spotOfIndex(static_cast<std::size_t>(std::max(0, findChop(ch))));
}

textPresenter::paragSpot textPresenter::spotOfHeight(double y) {
    if (!hasParagraphs()) return emptySpot();
    syncRowsIfStale();
    // Binary search over all rows but the last for the first row whose rounded bottom is at least
    // y; a y below every row lands on the last row. A y on a boundary goes to the upper row: with
    // bottoms 20 and 45, y=20 picks row 0.
    const auto below = std::partition_point(
        rows_.begin(), rows_.end() - 1,
        [y](const paragRow& row) { return y > std::round(row.top + row.height); });
    return spotOfIndex(static_cast<std::size_t>(below - rows_.begin()));
}

// ---- positions ----

void textPresenter::locateInParag(const paragSpot& spot, std::int32_t ch, textLocator& loc) {
    // The text-wide ch becomes a 1-based place in the paragraph, clamped to 1..charCount+1. With
    // the paragraph starting at 11, ch 15 gives 5.
    const std::int32_t local = std::clamp(ch - spot.start + 1, 1, spot.layout->charCount + 1);
    paragPresenter::loopCall call;
    call.src = this;
    call.pg = spot.pg;
    call.y = spot.top;
    call.ch = local;
    call.loc = &loc;
    call.mode = paragPresenter::loopMode::charToPoint;
    spot.layout->BigLoopManyPurposes(call);
    loc.ch = spot.start + local - 1;
}

void textPresenter::char2Loc(std::int32_t ch, textLocator& loc) {
    const paragSpot spot = spotOfChar(std::max(1, ch));
    locateInParag(spot, ch, loc);
    loc.pgiNo = spot.index;
    loc.src = weak_from_this();
    loc.inactive = false;
    loc.pleaseRefresh = textLocator::upToDate;
    loc.peekPgStyle = spot.pg->pStyle ? spot.pg->pStyle : defaultParagStyle;
}

void textPresenter::char2Loc(const std::vector<textLocator*>& locs) {
    const textLocator* previous = nullptr;
    for (textLocator* loc : locs) {
        // Locators already up to date are skipped. One whose ch equals the locator just handled
        // copies that result instead of doing a new lookup.
        if (!loc || loc->pleaseRefresh == textLocator::upToDate) continue;
        if (loc->pleaseRefresh == textLocator::charFromLocation)
            loc2char(loc->x, loc->y, *loc);
        else if (previous && previous->ch == loc->ch)
            *loc = *previous;
        else
            char2Loc(loc->ch, *loc);
        previous = loc;
    }
}

void textPresenter::loc2char(double x, double y, textLocator& loc) {
    // A point above the text goes to the line start, and one below the last paragraph goes to its
    // line end.
    if (y < 0) x = -1;
    const paragSpot spot = spotOfHeight(y);
    if (y > spot.top + spot.layout->height) x = kPastAnyLine;
    paragPresenter::loopCall call;
    call.src = this;
    call.pg = spot.pg;
    call.y = spot.top;
    call.a = x;
    call.b = y;
    call.loc = &loc;
    call.mode = paragPresenter::loopMode::pointToChar;
    spot.layout->BigLoopManyPurposes(call);
    // The loop yields a paragraph-local position, which is shifted here to a text-wide one.
    loc.ch += spot.start - 1;
    loc.pgiNo = spot.index;
    loc.src = weak_from_this();
    loc.inactive = false;
    loc.pleaseRefresh = textLocator::upToDate;
    loc.peekPgStyle = spot.pg->pStyle ? spot.pg->pStyle : defaultParagStyle;
}

// The line above or below is in the caret's paragraph or in the next one that way.
void textPresenter::caretChangeWrapline(textLocator& loc, std::int32_t direction) {
    textLocator here;
    char2Loc(loc.ch, here);
    const paragSpot spot = spotOfIndex(static_cast<std::size_t>(std::max(0, here.pgiNo)));
    // column is the caret's offset within its wrapped line and is kept across the move. A caret at
    // column 7 moving to a line of 4 characters lands after that line's 4th character.
    const std::int32_t column = here.ch - spot.start - charsBeforeLine(*spot.layout, here.wrapLine);
    paragSpot next = spot;
    std::int32_t line = here.wrapLine + (direction < 0 ? -1 : 1);
    if (line < 0 || line >= spot.layout->lineCount()) {
        const auto inText = [this](std::int32_t i) {
            return i >= 0 && static_cast<std::size_t>(i) < chops.size();
        };
        std::int32_t i = spot.index;
        do {
            i += direction < 0 ? -1 : 1;
        } while (inText(i) && !chops[static_cast<std::size_t>(i)]);
        // Past the first or last non-null paragraph, the caret goes to the text's start or end.
        if (!hasParagraphs() || !inText(i)) {
            loc.setCH(graphemeFloor(direction < 0 ? 1 : length() + 1));
            return;
        }
        next = spotOfIndex(static_cast<std::size_t>(i));
        // Moving up enters the next paragraph's last line; moving down enters its first line.
        line = direction < 0 ? next.layout->lineCount() - 1 : 0;
    }
    const std::int32_t target = next.start + charsBeforeLine(*next.layout, line) +
                                std::min(column, next.layout->nbCharOneLine(line));
    loc.setCH(graphemeFloor(target));
}

std::int32_t textPresenter::graphemeFloor(std::int32_t ch) {
    const paragSpot spot = spotOfChar(std::max(1, ch));
    std::int32_t k = ch - spot.start;
    bGraphics& g = measurer();
    // Walks the runs' measured cluster starts, which upper_bound needs sorted, to the cluster
    // holding k and returns that cluster's start. With starts {0, 1, 3} and k=2, ch moves back by
    // 1. A position past every run comes back unchanged.
    for (const auto& run : spot.pg->tString) {
        const runMeasure& m = run->measure(g, *textStyleDefault());
        if (k < m.count()) {
            auto c = std::upper_bound(m.clusters.begin(), m.clusters.end(), k);
            return ch - (k - *(c - 1));
        }
        k -= m.count();
    }
    return ch;
}

std::string textPresenter::peekAt(std::int32_t at, std::int32_t len) {
    const paragSpot spot = spotOfChar(std::max(1, at));
    const std::string plain = spot.pg->xtractData();
    // Only the paragraph holding at is read, so a span past its end is cut there. Code-point
    // offsets are turned into byte offsets for substr.
    const std::int32_t from = std::max(0, at - spot.start);
    const std::size_t a = byteOfChar(plain, from);
    const std::size_t b = byteOfChar(plain, from + std::max(0, len));
    return plain.substr(a, b - a);
}

// ---- drawing ----

void textPresenter::draw(bGraphics& g, double x, double y, double clipWidth) {
    // hyperSpy is cleared here, then refilled with the links of the paragraphs drawn or passed
    // over in view.
    if (hyperSpy) hyperSpy->clean();
    // With a width of 0, nothing is culled and every paragraph is drawn.
    const bool clipped = width > 0;
    syncRowsIfStale();
    // Paragraphs come top to bottom: those ending above this line (world units) are
    // out of view, found by a search; below the view nothing.
    const double surelyAbove = (-1.0 - g.sy()) / g.z();
    const std::int32_t viewBottom = g.height();
    const auto firstShown =
        clipped ? std::partition_point(
                      rows_.begin(), rows_.end(),
                      [&](const paragRow& row) { return y + row.top + row.height < surelyAbove; }) -
                      rows_.begin()
                : 0;
    for (auto i = static_cast<std::size_t>(firstShown); i < chops.size(); ++i) {
        if (!chops[i]) continue;
        paragPresenter& layout = layoutOf(*chops[i]);
        const double top = y + rows_[i].top;
        const double bottom = top + layout.height;
        // Rows run top to bottom, so the first paragraph that starts below the view ends the loop.
        if (clipped && g.pixY(top) > viewBottom) break;
        if (!clipped || g.pixY(bottom) >= 0) {
            if (!clipped || g.inView(x, top, width, layout.height))
                drawParagraph(g, i, x, top, clipWidth);
            else if (hyperSpy)  // outside a partial redraw's clip: shown from the last one
                reportLinks(*chops[i]);
        }
    }
    needRedraw = false;
}

void textPresenter::drawParagraph(bGraphics& g, std::size_t index, double x, double top,
                                  double clipWidth) {
    paragPresenter::loopCall call;
    call.g = &g;
    call.src = this;
    call.pg = chops[index].get();
    call.x = x;
    call.y = top;
    call.mode = paragPresenter::loopMode::draw;
    call.chapterMark = chapterMarkDue(index);
    call.clipWidth = clipWidth;
    call.spy = hyperSpy.get();
    call.pg->presenterData->BigLoopManyPurposes(call);
}

void textPresenter::reportLinks(const paragObj& pg) {
    for (const auto& run : pg.tString)
        if (auto link = std::dynamic_pointer_cast<hyperString>(run)) hyperSpy->add(link);
}

void textPresenter::drawInto(bGraphics& g, double x, double y, double availableHeight,
                             textLocator& loc) {
    loc.inactive = false;
    loc.h = 0;
    const auto first = static_cast<std::size_t>(std::max(0, loc.pgiNo));
    for (std::size_t i = first; i < chops.size(); ++i) {
        if (!chops[i]) continue;
        if (i > first && chapterMarkDue(i)) {
            loc.inactive = true;
            return;
        }
        paragPresenter::loopCall call;
        call.g = &g;
        call.src = this;
        call.pg = chops[i].get();
        call.x = x;
        call.y = y + loc.h;
        call.a = y;
        call.b = availableHeight;
        call.loc = &loc;
        call.mode = paragPresenter::loopMode::drawInto;
        call.chapterMark = chapterMarkDue(i);
        loc.pgiNo = static_cast<std::int32_t>(i);
        if (!layoutOf(*call.pg).BigLoopManyPurposes(call)) return;
        loc.h += paragStyleOf(*call.pg).dyAfter;
        loc.pgiNo = static_cast<std::int32_t>(i) + 1;
        loc.wrapLine = 0;
    }
    loc.pgiNo = static_cast<std::int32_t>(chops.size());
}

void textPresenter::drawCaret(bGraphics& g, double x, double y, bool visible, Color colour,
                              const textLocator& loc) {
    if (!visible) return;
    g.setForeColor(colour);
    // The caret is one unit wide and reaches one unit above and below the line.
    g.fillRect(x + loc.x, y + loc.y - 1, 1, loc.h + 2);
}

void textPresenter::drawSelection(bGraphics& g, double x, double y, double rightEdge, Color colour,
                                  const textLocator& a, const textLocator& b) {
    // The ends are ordered by character, so a and b may come in either order.
    const bool ordered = a.ch <= b.ch;
    const textLocator& from = ordered ? a : b;
    const textLocator& to = ordered ? b : a;
    g.setForeColor(colour);
    if (from.pgiNo == to.pgiNo && from.wrapLine == to.wrapLine) {
        // On one line, a single rectangle runs from just left of the start to just right of the
        // end, capped at rightEdge.
        const double right = std::min(to.x, rightEdge) + 1;
        g.fillRect(x + from.x - 1, y + from.y - 1, right - (from.x - 1), from.h + 2);
        return;
    }
    const double firstBottom = from.y + from.h;
    // Otherwise the first line is filled to the right edge, the lines between are filled across
    // the full width, and the last line is filled from the left up to its end.
    g.fillRect(x + from.x - 1, y + from.y - 1, rightEdge + 1 - (from.x - 1), from.h + 1);
    if (to.y > firstBottom) g.fillRect(x - 1, y + firstBottom, rightEdge + 2, to.y - firstBottom);
    g.fillRect(x - 1, y + to.y, to.x + 2, to.h + 1);
}

}  // namespace qib
