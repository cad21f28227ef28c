/*
 * Implements textObj's style operations over its paragraphs (chops). A range operation turns a
 * character range into per-paragraph spans, hands each span to that paragraph's styleApply, then
 * reports the touched paragraphs through paragsReplaced. Parameter-set requests first receive the
 * text's own default styles as base entries and carry the text's styleRestrictions down to the
 * paragraphs. defaultTextStyle and defaultParagStyle stand in for runs and paragraphs without a
 * style, falling back to the shared process defaults when the text has none. undoParagsCopy and
 * undoParagsPaste save and restore whole paragraphs in a sparse textObj flagged batardStyleObject.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "text/LowAscii.h"
#include "text/TextObj.h"
#include "text/TextStyleParams.h"

namespace qib {
namespace {

// These match the entries someIntoStyle starts from, so the text's defaults become the base of
// unstyled text.
constexpr std::string_view kDefaultTextStyle = "defaultTextStyle";
constexpr std::string_view kDefaultParagStyle = "defaultParagStyle";

}  // namespace

// A paragraph without a style shows the text's default, and a text without one shows the shared
// default; the returned reference points into one of these three.
const paragStyle& textObj::paragStyleOrDefault(const paragObj& parag) const {
    if (parag.pStyle) return *parag.pStyle;
    return defaultParagStyle ? *defaultParagStyle : *textUtils::getDefaultParagStyle();
}

const textStyle& textObj::textStyleOrDefault(const std::shared_ptr<textStyle>& style) const {
    if (style) return *style;
    return defaultTextStyle ? *defaultTextStyle : *textUtils::getDefaultTextStyle();
}

// Returns a copy, so someIntoStyle can change it without touching the text's default; null when
// the text has none, letting someIntoStyle start from the set or the shared default.
std::shared_ptr<textStyle> textObj::copyOfDefaultTextStyle() const {
    return defaultTextStyle ? std::make_shared<textStyle>(*defaultTextStyle) : nullptr;
}

// Example: two spans whose last is {index 4, to 0} lose that span, so paragraph 4 is neither
// restyled nor reported.
std::vector<textObj::Span> textObj::styledSpans(std::int32_t at, std::int32_t len) const {
    auto reach = spans(at, len);
    // A range that ends on an end mark does not reach into the next paragraph.
    if (reach.size() > 1 && reach.back().to == 0) reach.pop_back();
    return reach;
}

someParams textObj::withTextDefaults(const someParams& set) const {
    // Unstyled text changes from the text's own defaults, not the shared ones.
    someParams withBase = set;
    // An entry the request already holds wins over the text's default.
    if (!withBase.has(kDefaultTextStyle) && defaultTextStyle)
        withBase.set(kDefaultTextStyle, defaultTextStyle);
    if (!withBase.has(kDefaultParagStyle) && defaultParagStyle)
        withBase.set(kDefaultParagStyle, defaultParagStyle);
    return withBase;
}

// Reports the block from the first to the last span's paragraph, with the same count removed and
// inserted: spans over paragraphs 2 to 4 report (2, 3, 3). An empty reach reports nothing.
void textObj::spansChanged(const std::vector<Span>& reach) {
    if (!reach.empty())
        paragsReplaced(reach.front().index, reach.back().index - reach.front().index + 1,
                       reach.back().index - reach.front().index + 1);
}

// Paragraph positions start at 1, as wholeParagStyle's call with 1 and charCount shows, hence
// span.from + 1 with a length of span.to - span.from.
void textObj::styleApply(std::int32_t at, std::int32_t len,
                         const std::shared_ptr<paragStyle>& pStyle,
                         const std::shared_ptr<textStyle>& tStyle) {
    const auto reach = styledSpans(at, len);
    for (const auto& span : reach)
        chops[span.index]->styleApply(span.from + 1, span.to - span.from, pStyle, tStyle);
    spansChanged(reach);
}

// The restrictions are passed as a raw pointer, which is null when the text has none.
void textObj::styleApply(std::int32_t at, std::int32_t len, const someParams& set) {
    const auto withBase = withTextDefaults(set);
    const auto reach = styledSpans(at, len);
    for (const auto& span : reach)
        chops[span.index]->styleApply(span.from + 1, span.to - span.from, withBase,
                                      styleRestrictions.get());
    spansChanged(reach);
}

namespace {

// The character style of each character of a paragraph.
std::vector<const textStyle*> lookPerCharacter(const paragObj& parag, const textStyle& fallback) {
    // Holds one pointer per character, so two paragraphs match only when their looks agree at
    // every position, however their runs are split.
    std::vector<const textStyle*> looks;
    for (const auto& run : parag.tString)
        looks.insert(looks.end(), static_cast<std::size_t>(run->length()), &run->lookOf(fallback));
    return looks;
}

}  // namespace

// Compares the style of each side's first run, or that text's default when there is no run or the
// run has no style.
bool textObj::emptyLineLooksLike(const paragObj& mine, const textObj& other,
                                 const paragObj& theirs) const {
    const auto runStyle = [](const paragObj& parag) {
        return parag.tString.empty() ? nullptr : parag.tString.front()->tStyle;
    };
    return textStyleOrDefault(runStyle(mine)).isSameAs(other.textStyleOrDefault(runStyle(theirs)));
}

// Texts look alike with the same paragraph count, the same paragraph text, equal paragraph styles
// once defaults are resolved and the same shown character style at every position. ID and tSpecial
// do not count, since isSameAs ignores them.
bool textObj::looksLike(const textObj& other) const {
    if (chops.size() != other.chops.size()) return false;
    const auto sameLook = [](const textStyle* a, const textStyle* b) { return a->isSameAs(*b); };
    for (std::size_t i = 0; i < chops.size(); ++i) {
        const auto &mine = chops[i], &theirs = other.chops[i];
        if (!mine || !theirs) {
            if (mine != theirs) return false;
            continue;
        }
        if (mine->xtractData() != theirs->xtractData() ||
            !(paragStyleOrDefault(*mine) == other.paragStyleOrDefault(*theirs)))
            return false;
        // Each side resolves unstyled runs through its own text's default, so texts with different
        // defaults compare by what they show.
        const auto a = lookPerCharacter(*mine, textStyleOrDefault(nullptr));
        const auto b = lookPerCharacter(*theirs, other.textStyleOrDefault(nullptr));
        if (!std::equal(a.begin(), a.end(), b.begin(), b.end(), sameLook)) return false;
        // An empty line shows its style in what is typed there.
        if (a.empty() && !emptyLineLooksLike(*mine, other, *theirs)) return false;
    }
    return true;
}

// Both default entries are written over whatever the caller's set held, then removed, so the set
// comes back without them; withTextDefaults therefore leaves them as set here.
void textObj::pasteStyle(std::int32_t at, std::int32_t len, someParams& set) {
    set.set(kDefaultTextStyle, defaultTextStyle);
    set.set(kDefaultParagStyle, defaultParagStyle);
    styleApply(at, len, set);
    set.remove(kDefaultTextStyle);
    set.remove(kDefaultParagStyle);
}

// Fills the set with the paragraph and character style at position at, creating the set when it is
// null; a text with no paragraphs reports the text's defaults.
std::shared_ptr<someParams> textObj::styleExtract(std::int32_t at,
                                                  std::shared_ptr<someParams> set) const {
    if (!set) set = std::make_shared<someParams>();
    if (chops.empty()) {
        textStyleOrDefault(nullptr).intoSomeParams(*set);
        (defaultParagStyle ? *defaultParagStyle : *textUtils::getDefaultParagStyle())
            .intoSomeParams(*set);
        return set;
    }
    at = clampPosition(at);
    const auto& parag = *chops[static_cast<std::size_t>(findChop(at))];
    paragStyleOrDefault(parag).intoSomeParams(*set);
    // A negative run index falls back to the text's default character style.
    const auto run = parag.findChop(at);
    textStyleOrDefault(run < 0 ? nullptr : parag.tString[static_cast<std::size_t>(run)]->tStyle)
        .intoSomeParams(*set);
    return set;
}

// The length is ignored: only the style at the start position is reported.
std::shared_ptr<someParams> textObj::styleExtract(std::int32_t at, std::int32_t,
                                                  std::shared_ptr<someParams> set) const {
    return styleExtract(at, std::move(set));
}

// Restyles the whole paragraph containing at, characters 1 to charCount; a position that yields no
// span changes nothing.
void textObj::wholeParagStyle(std::int32_t at, const std::shared_ptr<paragStyle>& pStyle,
                              const std::shared_ptr<textStyle>& tStyle) {
    const auto reach = spans(at, 0);
    if (reach.empty()) return;
    auto& parag = *chops[reach.front().index];
    parag.styleApply(1, parag.charCount(), pStyle, tStyle);
    spansChanged(reach);
}

void textObj::wholeParagStyle(std::int32_t at, const someParams& set) {
    const auto reach = spans(at, 0);
    if (reach.empty()) return;
    auto& parag = *chops[reach.front().index];
    parag.styleApply(1, parag.charCount(), withTextDefaults(set), styleRestrictions.get());
    spansChanged(reach);
}

// Replaces the style of every run that overlaps a span, even partly, without splitting it: a span
// from 2 to 5 over a run from 0 to 10 restyles all ten characters. Every affected run shares the
// one tStyle object.
void textObj::wholeTextStyle(std::int32_t at, std::int32_t len,
                             const std::shared_ptr<textStyle>& tStyle) {
    const auto reach = styledSpans(at, len);
    for (const auto& span : reach) {
        auto& parag = *chops[span.index];
        std::int32_t start = 0;
        for (const auto& run : parag.tString) {
            const auto end = start + run->length();
            if (start < span.to && end > span.from) run->tStyle = tStyle;
            start = end;
        }
        parag.simplify();
        parag.markDirty();
    }
    spansChanged(reach);
}

// Restrictions default to target's own; with none, nothing changes. Each paragraph is restricted
// against target's defaults, or the shared ones, and also receives this text's own resolved
// defaults; afterwards every paragraph is reported.
void textObj::styleRestrict(const textObj& target, const someParams* restrictions) {
    if (!restrictions) restrictions = target.styleRestrictions.get();
    if (!restrictions) return;
    const auto pImposing =
        target.defaultParagStyle ? target.defaultParagStyle : textUtils::getDefaultParagStyle();
    const auto tImposing =
        target.defaultTextStyle ? target.defaultTextStyle : textUtils::getDefaultTextStyle();
    const auto& pOwn = defaultParagStyle ? *defaultParagStyle : *textUtils::getDefaultParagStyle();
    for (const auto& parag : chops)
        if (parag)
            parag->styleRestrict(pImposing, tImposing, restrictions, pOwn,
                                 textStyleOrDefault(nullptr));
    paragsReplaced(0, chops.size(), chops.size());
}

// Stores copies of both styles, so later changes to the arguments do not reach the text; the
// restriction set is shared rather than copied.
void textObj::defaultStyle(const paragStyle& pStyle, const textStyle& tStyle,
                           std::shared_ptr<someParams> restrictions) {
    defaultParagStyle = std::make_shared<paragStyle>(pStyle);
    defaultTextStyle = std::make_shared<textStyle>(tStyle);
    styleRestrictions = std::move(restrictions);
}

// Gives 0 when the text has no restriction set.
std::int32_t textObj::lockStyle() const {
    return styleRestrictions ? styleRestrictions->get("lockStyle").toInt() : 0;
}

// Level 0 drops the whole restriction set, per-key locks included. Any other level creates the set
// if needed and keeps its other entries.
void textObj::lockStyle(std::int32_t level) {
    if (level == 0) {
        styleRestrictions.reset();
        return;
    }
    if (!styleRestrictions) styleRestrictions = std::make_shared<someParams>();
    styleRestrictions->set("lockStyle", level);
}

// The new defaults are copies of the old ones overwritten by the set's keys. The new paragraphs
// share pStyle itself and receive a further copy of tStyle.
void textObj::becomesWith(std::string_view text, const someParams& set) {
    auto tStyle = textUtils::someIntoStyle(set, copyOfDefaultTextStyle());
    auto pStyle = textUtils::someIntoStyle(
        set, defaultParagStyle ? std::make_shared<paragStyle>(*defaultParagStyle) : nullptr);
    defaultTextStyle = tStyle;
    defaultParagStyle = pStyle;
    chopInParags(textUtils::enteringText(text), pStyle,
                 tStyle ? std::make_shared<textStyle>(*tStyle) : nullptr);
    // Text typed or pasted in the style of a page-break paragraph (Return with a pending
    // style, a plain paste) breaks the page once, as Return does.
    if (!pStyle || !pStyle->pageFeed) return;
    // Example: three new paragraphs in a page-feed style: paragraph 0 keeps pStyle with pageFeed
    // set, while paragraphs 1 and 2 get their own copies with pageFeed false.
    for (std::size_t k = 1; k < chops.size(); ++k) {
        chops[k]->pStyle = std::make_shared<paragStyle>(*pStyle);
        chops[k]->pStyle->pageFeed = false;
    }
}

// The defaults are updated first, so the base entries that styleApply adds through
// withTextDefaults are the new ones; the range 1 to length() covers the whole text.
void textObj::becomesStyle(const someParams& set) {
    defaultTextStyle = textUtils::someIntoStyle(set, copyOfDefaultTextStyle());
    defaultParagStyle = textUtils::someIntoStyle(
        set, defaultParagStyle ? std::make_shared<paragStyle>(*defaultParagStyle) : nullptr);
    styleApply(1, length(), set);
}

// The copy has as many slots as this text, with duplicates at the touched paragraphs and null
// everywhere else; batardStyleObject marks it for undoParagsPaste.
std::shared_ptr<textObj> textObj::undoParagsCopy(std::int32_t at, std::int32_t len) const {
    auto sparse = std::make_shared<textObj>();
    sparse->batardStyleObject = true;
    sparse->chops.resize(chops.size());
    for (const auto& span : spans(at, len))
        if (chops[span.index]) sparse->chops[span.index] = chops[span.index]->duplicate();
    return sparse;
}

// Duplicates paragraph k wherever other also has a paragraph at k; slots beyond other's size stay
// null.
std::shared_ptr<textObj> textObj::undoParagsCopy(const textObj& other) const {
    auto sparse = std::make_shared<textObj>();
    sparse->batardStyleObject = true;
    sparse->chops.resize(chops.size());
    for (std::size_t k = 0; k < chops.size() && k < other.chops.size(); ++k)
        if (other.chops[k] && chops[k]) sparse->chops[k] = chops[k]->duplicate();
    return sparse;
}

// Slots are matched by index, so the paragraph count must not have changed since the copy. A copy
// without batardStyleObject is ignored; each non-null slot replaces its paragraph, which is marked
// dirty and reported alone.
void textObj::undoParagsPaste(const textObj& copy) {
    if (!copy.batardStyleObject) return;
    for (std::size_t k = 0; k < chops.size() && k < copy.chops.size(); ++k) {
        if (!copy.chops[k]) continue;
        chops[k] = copy.chops[k]->duplicate();
        chops[k]->markDirty();
        paragsReplaced(k, 1, 1);
    }
}

}  // namespace qib
