/*
 * Builds, reads and copies a textObj's whole content: splitting a string into paragraphs at
 * carriage returns, joining them back, the builders that append paragraphs and runs, and default
 * styles. becomes makes deep copies of styles and paragraphs, while absorbContent takes another
 * text's paragraph objects and marks them for layout again. Each change to chops is followed by
 * paragsReplaced or paragsChangedFrom so the paragraph index keeps step.
 */
#include "text/TextObj.h"

#include <algorithm>
#include <utility>

#include "text/LowAscii.h"

namespace qib {
namespace {

constexpr char kParagraphSeparator = '\r';

template <class T>
std::shared_ptr<T> copyOf(const std::shared_ptr<T>& style) {
    // Null stays null. Otherwise a new object is made, so the two owners never share the style.
    return style ? std::make_shared<T>(*style) : nullptr;
}

}  // namespace

void textObj::chopInParags(std::string_view text, const std::shared_ptr<paragStyle>& pStyle,
                           const std::shared_ptr<textStyle>& tStyle) {
    chops.clear();
    // The clear and announcement come before the empty check, so an empty string leaves a text
    // with no paragraphs.
    paragsChangedFrom(0);
    if (text.empty()) return;
    const std::string utf8 = textUtils::asUtf8(text);
    // The view now points at the local UTF-8 copy, which lives until the loop ends.
    text = utf8;
    std::size_t start = 0;
    while (true) {
        auto end = text.find(kParagraphSeparator, start);
        // At the last piece end is npos, and npos - start takes the rest. Example: "a\rb\r" gives
        // "a", "b" and an empty third paragraph.
        addQuick(std::string(text.substr(start, end - start)), pStyle, tStyle);
        // A single-line text keeps only the first piece.
        if (end == std::string_view::npos || singleLineOnly) return;
        start = end + 1;
    }
}

void textObj::changeData(std::string_view text) {
    auto* first = paragraphAt(0);
    // The styles are held in shared pointers before chopInParags clears the paragraphs, which can
    // end the life of what first points to.
    auto pStyle = first ? first->pStyle : defaultParagStyle;
    auto tStyle = first && !first->tString.empty() ? first->tString.front()->tStyle : nullptr;
    chopInParags(textUtils::enteringText(text), pStyle, tStyle);
}

std::int32_t textObj::clampPosition(std::int32_t at) const {
    return std::clamp(at, 1, length() + 1);
}

std::string textObj::xtractData(std::string_view separator) const {
    std::string_view joint =
        separator.empty() ? std::string_view(&kParagraphSeparator, 1) : separator;
    std::string out;
    bool first = true;
    for (const auto& parag : chops) {
        // Null paragraphs of a sparse copy are skipped and add no separator.
        if (!parag) continue;
        if (!first) out += joint;
        out += parag->xtractData();
        first = false;
    }
    return out;
}

// Runs that merged move the layout's run indexes: those paragraphs are laid out again.
void textObj::simplify() {
    for (std::size_t k = 0; k < chops.size(); ++k) {
        if (!chops[k]) continue;
        const std::size_t runs = chops[k]->tString.size();
        chops[k]->simplify();
        if (chops[k]->tString.size() == runs) continue;
        chops[k]->markDirty();
        paragsReplaced(k, 1, 1);
    }
}

void textObj::addQuick(std::string text, const std::shared_ptr<paragStyle>& pStyle,
                       std::shared_ptr<textStyle> tStyle) {
    addQuickStr(addPrep(pStyle), std::move(text), std::move(tStyle));
}

std::int32_t textObj::addPrep(const std::shared_ptr<paragStyle>& pStyle) {
    auto parag = std::make_shared<paragObj>();
    parag->pStyle = copyOf(pStyle);
    chops.push_back(std::move(parag));
    // One paragraph is added after the existing ones, and none is removed.
    paragsReplaced(chops.size() - 1, 0, 1);
    return static_cast<std::int32_t>(chops.size()) - 1;
}

bool textObj::addQuickStr(std::int32_t index, std::string text, std::shared_ptr<textStyle> tStyle) {
    return addQuickTxt(index, std::make_shared<textString>(std::move(text), std::move(tStyle)));
}

bool textObj::addQuickTxt(std::int32_t index, std::shared_ptr<textString> run) {
    auto* parag = paragraphAt(index);
    // An index outside chops, a null paragraph there, or a null run changes nothing and answers
    // false.
    if (!parag || !run) return false;
    parag->tString.push_back(std::move(run));
    // The whole paragraph's layout is stale once a run is added.
    parag->dirtyAt = 1;
    paragsReplaced(static_cast<std::size_t>(index), 1, 1);
    return true;
}

void textObj::defaultStyleLikeFirstChar() {
    auto* first = paragraphAt(0);
    if (!first || first->tString.empty()) return;
    if (first->pStyle) defaultParagStyle = copyOf(first->pStyle);
    if (const auto& style = first->tString.front()->tStyle) defaultTextStyle = copyOf(style);
}

void textObj::becomes(const textObj& other) {
    // Copying from itself is skipped, since clearing chops would destroy the source.
    if (&other == this) return;
    singleLineOnly = other.singleLineOnly;
    batardStyleObject = other.batardStyleObject;
    defaultParagStyle = copyOf(other.defaultParagStyle);
    defaultTextStyle = copyOf(other.defaultTextStyle);
    styleRestrictions = copyOf(other.styleRestrictions);
    becomesContent(other);
}

void textObj::becomesContent(const textObj& other) {
    if (&other == this) return;
    chops.clear();
    chops.reserve(other.chops.size());
    // Each paragraph is duplicated, and the null entries of a sparse copy stay null.
    for (const auto& parag : other.chops) chops.push_back(parag ? parag->duplicate() : nullptr);
    paragsChangedFrom(0);
}

void textObj::absorbContent(textObj& other) {
    if (&other == this) return;
    // The other text is emptied and announced after the move, leaving it with no paragraphs and an
    // index that agrees.
    chops = std::move(other.chops);
    other.chops.clear();
    other.paragsChangedFrom(0);
    for (const auto& parag : chops)
        if (parag) parag->markDirty();
    paragsChangedFrom(0);
}

std::shared_ptr<textObj> textObj::duplicate() const {
    auto copy = std::make_shared<textObj>();
    copy->becomes(*this);
    return copy;
}

paragObj* textObj::paragraphAt(std::int32_t index) const {
    // An out-of-range index answers null, as does a null entry.
    if (index < 0 || static_cast<std::size_t>(index) >= chops.size()) return nullptr;
    return chops[static_cast<std::size_t>(index)].get();
}

}  // namespace qib
