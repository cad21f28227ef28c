/*
 * Edits a textObj's content: copying, cutting, clearing and pasting ranges given as a 1-based
 * position and a length. spans turns a range into per-paragraph character slices. The intern forms
 * work on those paragraphs by splitting and merging runs, clear the replaced range before
 * inserting, and end by announcing the replaced paragraphs through paragsReplaced. The public
 * paste forms choose an intern form by what is pasted.
 */
#include <algorithm>
#include <utility>

#include "text/LowAscii.h"
#include "text/TextObj.h"

namespace qib {
namespace {

// A paragraph that takes the style of the one it joins: a page break stays where
// it was.
std::shared_ptr<paragStyle> inheritedStyle(const std::shared_ptr<paragStyle>& style) {
    // A null style stays null. Otherwise the new paragraph gets its own copy, so clearing pageFeed
    // leaves the original's flag untouched.
    if (!style) return nullptr;
    auto copy = std::make_shared<paragStyle>(*style);
    copy->pageFeed = false;
    return copy;
}

std::shared_ptr<textString> emptyRun(std::shared_ptr<textStyle> style) {
    return std::make_shared<textString>(std::string(), std::move(style));
}

void keepARun(paragObj& parag, const std::shared_ptr<textStyle>& style) {
    // Used after a split, so that a side left without runs still holds one empty run carrying a
    // style.
    if (parag.tString.empty()) parag.tString.push_back(emptyRun(style));
}

}  // namespace

std::vector<textObj::Span> textObj::spans(std::int32_t at, std::int32_t len) const {
    std::vector<Span> reach;
    if (chops.empty()) return reach;
    // One pass for the length: a keystroke must not walk a long text more than needed.
    const std::int32_t past = length() + 1;
    std::int32_t from = std::clamp(at, 1, past);
    // This is computed in 64 bits so a huge len cannot overflow, and a negative len counts as 0.
    // The end is then clamped to past.
    const auto end = std::int64_t{from} + std::max(len, 0);
    std::int32_t to = static_cast<std::int32_t>(std::min<std::int64_t>(end, past));
    // findChop rewrites from and to as 1-based positions inside their paragraphs. Example: with
    // "ab" and "cd" (ends 3 and 6), at 2 and len 3 give from 2 in paragraph 0 and to 5, which
    // becomes 2 in paragraph 1. The slices are [1, 2) of "ab" and [0, 1) of "cd": the b, the break
    // and the c.
    const auto first = static_cast<std::size_t>(findChop(from));
    const auto last = static_cast<std::size_t>(findChop(to));
    for (auto k = first; k <= last; ++k) {
        const std::int32_t chars = chops[k] ? chops[k]->charCount() : 0;
        // Paragraphs between the first and the last are reached whole, from 0 to their character
        // count.
        reach.push_back({k, k == first ? from - 1 : 0, k == last ? to - 1 : chars});
    }
    return reach;
}

std::shared_ptr<textObj> textObj::copy(std::int32_t at, std::int32_t len) const {
    auto out = std::make_shared<textObj>();
    if (defaultParagStyle)
        out->defaultParagStyle = std::make_shared<paragStyle>(*defaultParagStyle);
    out->defaultTextStyle = copyOfDefaultTextStyle();
    const auto reach = spans(at, len);
    // An empty range, or a text without paragraphs, gives a text with no paragraphs but the same
    // defaults.
    if (reach.empty() || (reach.size() == 1 && reach[0].from == reach[0].to)) return out;
    // Each slice becomes its own paragraph, and a null copy is skipped.
    for (const auto& span : reach)
        if (auto piece = chops[span.index]->copy(span.from + 1, span.to - span.from))
            out->chops.push_back(std::move(piece));
    return out;
}

std::shared_ptr<textObj> textObj::cut(std::int32_t at, std::int32_t len) {
    // The copy comes before the clear, which removes the very characters being returned.
    auto taken = copy(at, len);
    internClear(at, len);
    return taken;
}

void textObj::internClear(std::int32_t at, std::int32_t len) {
    const auto reach = spans(at, len);
    if (reach.empty()) return;
    const auto& first = reach.front();
    auto& head = *chops[first.index];
    if (reach.size() == 1) {
        // Inside one paragraph, the characters go and the paragraph replaces itself in the
        // announcement.
        head.clear(first.from + 1, first.to - first.from);
        paragsReplaced(first.index, 1, 1);
        return;
    }
    const auto& last = reach.back();
    // The head loses everything from the range start to its end, and the paragraphs strictly
    // between are dropped by the erase below.
    head.clear(first.from + 1, head.charCount() - first.from);
    auto& tail = *chops[last.index];
    // With vanish, an emptied tail has no runs, so merge adds no empty run to the head. Otherwise
    // the tail's remaining characters follow the head's.
    tail.clear(1, last.to, paragObj::Emptied::vanish);
    head.merge(tail);
    chops.erase(chops.begin() + static_cast<std::ptrdiff_t>(first.index) + 1,
                chops.begin() + static_cast<std::ptrdiff_t>(last.index) + 1);
    // The last - first + 1 paragraphs became the single head.
    paragsReplaced(first.index, last.index - first.index + 1, 1);
}

void textObj::paste(std::int32_t at, std::int32_t len, std::string_view text,
                    const someParams* set) {
    // U+0000 is removed first, and a string made only of it acts as a plain clear.
    const std::string entering = textUtils::enteringText(text);
    if (entering.empty()) {
        internClear(at, len);
    } else if (set) {
        textObj styled;
        styled.becomesWith(entering, *set);
        styled.styleRestrict(*this);
        internPaste(at, len, styled, false);
    } else if (entering == "\r") {
        internPasteReturn(at, len);
    } else if (entering.find('\r') != std::string::npos) {
        textObj plain;
        plain.chopInParags(entering);
        internPaste(at, len, plain, true);
    } else {
        internPastePlain(at, len, entering);
    }
}

void textObj::paste(std::int32_t at, std::int32_t len, const textObj& text) {
    // The text is duplicated because internPaste consumes the paragraphs it is given, while the
    // caller's text is const.
    auto pasted = text.duplicate();
    internPaste(at, len, *pasted, false);
}

void textObj::pasteSpecial(std::int32_t at, std::int32_t len, const textObj& text) {
    auto pasted = text.duplicate();
    internPaste(at, len, *pasted, true);
}

void textObj::internPastePlain(std::int32_t at, std::int32_t len, std::string_view text) {
    if (len > 0) internClear(at, len);
    if (text.empty()) return;
    if (chops.empty()) {
        // With no paragraphs yet, the string becomes one paragraph in the default styles.
        addQuick(std::string(text), defaultParagStyle, copyOfDefaultTextStyle());
        return;
    }
    at = clampPosition(at);
    const auto index = static_cast<std::size_t>(findChop(at));
    // Here at is 1-based inside the paragraph, so at - 1 characters precede the insert.
    chops[index]->insert(at - 1, text);
    paragsReplaced(index, 1, 1);
}

void textObj::internPasteReturn(std::int32_t at, std::int32_t len) {
    if (len > 0) internClear(at, len);
    // A single-line text still clears the range but ignores the return.
    if (singleLineOnly) return;
    if (chops.empty()) addQuick(std::string(), defaultParagStyle, copyOfDefaultTextStyle());
    at = clampPosition(at);
    const auto index = static_cast<std::size_t>(findChop(at));
    auto& parag = *chops[index];
    // Both styles are taken before the split. They are used only when keepARun finds a side
    // without runs: the head's first style, and the style text typed at the split would get.
    const auto headStyle = parag.tString.empty() ? nullptr : parag.tString.front()->tStyle;
    const auto tailStyle = parag.styleAtInsert(at - 1);
    const auto split = parag.splitAt(at - 1);
    auto tail = std::make_shared<paragObj>();
    tail->pStyle = inheritedStyle(parag.pStyle);
    // Runs from the split index on move to the new paragraph. Example: splitting "abcd" after 2
    // characters gives "ab" and "cd". At the paragraph's end the new paragraph gets no runs until
    // keepARun adds one.
    tail->tString.assign(parag.tString.begin() + static_cast<std::ptrdiff_t>(split),
                         parag.tString.end());
    parag.tString.resize(split);
    keepARun(parag, headStyle);
    keepARun(*tail, tailStyle);
    parag.markDirty();
    chops.insert(chops.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
    // One paragraph became two.
    paragsReplaced(index, 1, 2);
}

void textObj::internPaste(std::int32_t at, std::int32_t len, textObj& text, bool inheritStyles) {
    if (len > 0) internClear(at, len);
    // The non-null paragraphs are moved out, and the source is emptied and announced so its index
    // stays right.
    std::vector<std::shared_ptr<paragObj>> pasted;
    for (auto& parag : text.chops)
        if (parag) pasted.push_back(std::move(parag));
    text.chops.clear();
    text.paragsChangedFrom(0);
    if (pasted.empty()) return;
    // A single-line text keeps only the first pasted paragraph.
    if (singleLineOnly) pasted.resize(1);
    if (chops.empty()) {
        text.chops = std::move(pasted);
        // An empty text takes the pasted paragraphs as they are, and its defaults from their first
        // character.
        absorbContent(text);
        defaultStyleLikeFirstChar();
        return;
    }
    at = clampPosition(at);
    const auto index = static_cast<std::size_t>(findChop(at));
    // The pointer is held by value because the insert into chops below can move its elements.
    auto target = chops[index];
    const auto split = target->splitAt(at - 1);
    paragObj tail;
    tail.tString.assign(target->tString.begin() + static_cast<std::ptrdiff_t>(split),
                        target->tString.end());
    target->tString.resize(split);
    if (inheritStyles) {
        // With inheritStyles, every pasted run takes the style of the run just before the split
        // (null at the paragraph's start), and every paragraph takes a copy of the target's style.
        const auto runStyle = split > 0 ? target->tString[split - 1]->tStyle : nullptr;
        for (const auto& parag : pasted) {
            parag->pStyle = inheritedStyle(target->pStyle);
            for (const auto& run : parag->tString) run->tStyle = runStyle;
        }
    }
    // This is chosen before merging: the text after the insertion point goes to the end of the
    // last pasted paragraph, which is the target itself when one paragraph is pasted. Example: "X"
    // and "Y" pasted after 2 characters of "abcd" give "abX" and "Ycd".
    const auto last = pasted.size() == 1 ? target : pasted.back();
    target->merge(*pasted.front());
    chops.insert(chops.begin() + static_cast<std::ptrdiff_t>(index) + 1, pasted.begin() + 1,
                 pasted.end());
    last->merge(tail);
    // Every paragraph from the target through the inserted ones is given a run and a stale layout.
    // The target became pasted.size() paragraphs.
    for (std::size_t k = index; k < index + pasted.size(); ++k) {
        keepARun(*chops[k], nullptr);
        chops[k]->markDirty();
    }
    paragsReplaced(index, 1, pasted.size());
}

}  // namespace qib
