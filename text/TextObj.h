#pragma once
// The styled text: paragraphs of runs. Positions are 1-based character positions
// and every paragraph end counts one position, except the last one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/someParams.h"
#include "text/TextRuns.h"
#include "text/TextStyles.h"

namespace qib {

class paragPresenter;

class paragObj {
  public:
    std::vector<std::shared_ptr<textString>> tString;
    // Null: the paragraph takes the text's default paragraph style.
    std::shared_ptr<paragStyle> pStyle;
    // First position whose layout is stale: 1 the whole paragraph, 0 up to date.
    std::int32_t dirtyAt = 1;
    // The layout of the paragraph, made by the text that shows it; never copied.
    std::shared_ptr<paragPresenter> presenterData;

    // What clear does with a paragraph whose every run went.
    enum class Emptied { keepRun, vanish };

    // The runs' characters plus one for the end mark.
    std::int32_t length() const;
    std::int32_t charCount() const { return length() - 1; }
    // The first run whose running length reaches `at` (or the last run); `at` is
    // rewritten as the position inside it. Without runs: -1, and `at` becomes -1.
    std::int32_t findChop(std::int32_t& at) const;
    // Inserts after the first `offset` characters, into the run that ends there.
    void insert(std::int32_t offset, std::string_view text);
    // The characters [at, at + len) (1-based) with their runs and a copy of the
    // paragraph style; a copy without characters holds one empty run in the style
    // of the last run. Null when `at` lies past the end.
    std::shared_ptr<paragObj> copy(std::int32_t at, std::int32_t len) const;
    // Removes the characters [at, at + len). Answers false when nothing is left
    // (only with Emptied::vanish); otherwise an emptied paragraph keeps one empty
    // run in the style of the first run removed.
    bool clear(std::int32_t at, std::int32_t len, Emptied emptied = Emptied::keepRun);
    // Appends the other paragraph's runs (the objects themselves).
    void merge(paragObj& other);
    // Joins neighbouring runs that look the same (hyperlinks always stay apart) and
    // drops empty runs, keeping one when the paragraph has nothing else.
    void simplify();
    // Gives the paragraph style (when there is one) to the paragraph and the
    // character style (when there is one) to the characters [at, at + len).
    void styleApply(std::int32_t at, std::int32_t len, const std::shared_ptr<paragStyle>& pStyle,
                    const std::shared_ptr<textStyle>& tStyle);
    void textStyleApply(std::int32_t at, std::int32_t len,
                        const std::shared_ptr<textStyle>& tStyle);
    // The parameter-set forms: only the keys present (and not restricted) change.
    void styleApply(std::int32_t at, std::int32_t len, const someParams& set,
                    const someParams* restrictions = nullptr);
    void textStyleApply(std::int32_t at, std::int32_t len, const someParams& set,
                        const someParams* restrictions = nullptr);
    // A new paragraph style from a copy of the present one; a set without any
    // paragraph key leaves it alone. Answers whether it changed.
    bool styleFromSome(const someParams& set, const someParams* restrictions = nullptr);
    // Imposes the locked attributes of the given styles on the paragraph and its
    // runs; a missing style is taken as `fallback`'s.
    void styleRestrict(const std::shared_ptr<paragStyle>& pImposing,
                       const std::shared_ptr<textStyle>& tImposing, const someParams* restrictions,
                       const paragStyle& pFallback, const textStyle& tFallback);
    std::string xtractData() const;
    // Runs are copied but keep sharing their styles; the paragraph style is copied
    // whole.
    std::shared_ptr<paragObj> duplicate() const;
    // Marks the layout stale from that offset on (1 the whole paragraph).
    void markDirty(std::int32_t from = 1);
    // Cuts the run that straddles the offset in two; answers the index of the first
    // run at or after it.
    std::size_t splitAt(std::int32_t offset);
    // The style of text typed after the first `offset` characters.
    std::shared_ptr<textStyle> styleAtInsert(std::int32_t offset) const;

  private:
    template <class Restyle>
    void restyleRange(std::int32_t at, std::int32_t len, Restyle&& restyle);
};

class textObj {
  public:
    bool singleLineOnly = false;
    // In a sparse undo copy (batardStyleObject) untouched paragraphs are null.
    std::vector<std::shared_ptr<paragObj>> chops;
    std::shared_ptr<paragStyle> defaultParagStyle;
    std::shared_ptr<textStyle> defaultTextStyle;
    bool batardStyleObject = false;
    // Style attributes the text imposes; null imposes nothing.
    std::shared_ptr<someParams> styleRestrictions;

    textObj() = default;
    textObj(const textObj&) = delete;
    textObj& operator=(const textObj&) = delete;
    virtual ~textObj() = default;

    std::int32_t length() const;
    // Replaces the content: one paragraph per carriage-return separated piece.
    void chopInParags(std::string_view text, const std::shared_ptr<paragStyle>& pStyle = nullptr,
                      const std::shared_ptr<textStyle>& tStyle = nullptr);
    // Replaces the content by the string, in the style of the text's start.
    void changeData(std::string_view text);
    // An empty separator means a carriage return.
    std::string xtractData(std::string_view separator = {}) const;
    void simplify();
    // The paragraph holding position `at`, `at` rewritten inside it; -1 (and `at`
    // -1) without paragraphs. A position on a paragraph's length belongs to it.
    std::int32_t findChop(std::int32_t& at) const;
    // Positions are clamped into 1..length + 1 by every operation.
    std::int32_t clampPosition(std::int32_t at) const;

    // Editing. Strings entering the text lose every U+0000.
    std::shared_ptr<textObj> copy(std::int32_t at, std::int32_t len) const;
    std::shared_ptr<textObj> cut(std::int32_t at, std::int32_t len);
    void clear(std::int32_t at, std::int32_t len) { internClear(at, len); }
    // With a set the string comes in the set's styles (restricted by this text's
    // restrictions); else a lone carriage return splits the paragraph and other
    // text takes the style of where it lands.
    void paste(std::int32_t at, std::int32_t len, std::string_view text,
               const someParams* set = nullptr);
    // The text comes with its own styles.
    void paste(std::int32_t at, std::int32_t len, const textObj& text);
    // The text comes in the style of where it lands.
    void pasteSpecial(std::int32_t at, std::int32_t len, const textObj& text);
    // Applies the set with this text's default styles as the base for unstyled text.
    void pasteStyle(std::int32_t at, std::int32_t len, someParams& set);
    // Consumes `text`'s paragraphs.
    void internPaste(std::int32_t at, std::int32_t len, textObj& text, bool inheritStyles);
    void internPastePlain(std::int32_t at, std::int32_t len, std::string_view text);
    void internPasteReturn(std::int32_t at, std::int32_t len);
    void internClear(std::int32_t at, std::int32_t len);

    // Styles.
    void styleApply(std::int32_t at, std::int32_t len, const std::shared_ptr<paragStyle>& pStyle,
                    const std::shared_ptr<textStyle>& tStyle);
    void styleApply(std::int32_t at, std::int32_t len, const someParams& set);
    // The styles at `at`: the paragraph's, and the character after the insertion
    // point's (the last run at a paragraph's end). The range form reports its start.
    std::shared_ptr<someParams> styleExtract(std::int32_t at,
                                             std::shared_ptr<someParams> set = nullptr) const;
    std::shared_ptr<someParams> styleExtract(std::int32_t at, std::int32_t len,
                                             std::shared_ptr<someParams> set = nullptr) const;
    void wholeParagStyle(std::int32_t at, const std::shared_ptr<paragStyle>& pStyle,
                         const std::shared_ptr<textStyle>& tStyle);
    void wholeParagStyle(std::int32_t at, const someParams& set);
    // Every run touched by the range takes the style whole.
    void wholeTextStyle(std::int32_t at, std::int32_t len,
                        const std::shared_ptr<textStyle>& tStyle);
    // Rewrites every style of this text as `target` (or `restrictions`) imposes.
    void styleRestrict(const textObj& target, const someParams* restrictions = nullptr);
    void defaultStyle(const paragStyle& pStyle, const textStyle& tStyle,
                      std::shared_ptr<someParams> restrictions);
    std::int32_t lockStyle() const;
    // 0 drops every restriction.
    void lockStyle(std::int32_t level);
    // Default styles from the set, and the string in them.
    void becomesWith(std::string_view text, const someParams& set);
    // The set's styles become the defaults and apply to the whole text.
    void becomesStyle(const someParams& set);

    // Builders for texts made by program (help pages). The paragraph gets a copy
    // of the paragraph style; runs use the character style object itself.
    void addQuick(std::string text, const std::shared_ptr<paragStyle>& pStyle,
                  std::shared_ptr<textStyle> tStyle);
    std::int32_t addPrep(const std::shared_ptr<paragStyle>& pStyle);
    bool addQuickStr(std::int32_t index, std::string text, std::shared_ptr<textStyle> tStyle);
    bool addQuickTxt(std::int32_t index, std::shared_ptr<textString> run);

    // The first paragraph's styles become the defaults (copies); a style it lacks
    // leaves that default as it is.
    void defaultStyleLikeFirstChar();
    // Deep copy of the paragraphs, default styles and restrictions.
    void becomes(const textObj& other);
    void becomesContent(const textObj& other);
    // Takes the other text's paragraph objects themselves.
    void absorbContent(textObj& other);
    std::shared_ptr<textObj> duplicate() const;

    // Sparse copies for undoing style changes: one entry per paragraph, null where
    // the range (or the other copy) does not reach.
    std::shared_ptr<textObj> undoParagsCopy(std::int32_t at, std::int32_t len) const;
    std::shared_ptr<textObj> undoParagsCopy(const textObj& other) const;
    // Puts back the paragraphs of a sparse copy; any other text changes nothing.
    void undoParagsPaste(const textObj& copy);
    // The same characters in the same character and paragraph styles, paragraph by
    // paragraph (a sparse copy's missing paragraphs missing in both), however the runs
    // are cut.
    bool looksLike(const textObj& other) const;

    // Every change to the paragraph list, or to a paragraph's characters or styles, is
    // announced here once made, so that finding positions and the layout follow it
    // without walking the text: the `removed` paragraphs from `first` on became the
    // `inserted` ones (a paragraph changed in place replaces itself). Code that edits
    // paragraphs or runs directly announces its change too.
    void paragsReplaced(std::size_t first, std::size_t removed, std::size_t inserted);
    // Anything from `first` on may have changed.
    void paragsChangedFrom(std::size_t first);
    // When on, every use of the indexes compares them with a full recount and stops
    // the program on a difference (a forgotten announcement). Tests turn it on, as
    // does QIB_CHECK_TEXT_INDEX=1 in the environment.
    static void checkIndexes(bool on);
    static bool checkingIndexes();

  protected:
    static constexpr std::size_t kToTheEnd = static_cast<std::size_t>(-1);
    // Told of every announced change; `removed` and `inserted` are kToTheEnd when
    // anything from `first` on may have changed.
    virtual void followParags(std::size_t, std::size_t, std::size_t) {}
    // Per paragraph, the position of its end mark (a null paragraph takes none).
    const std::vector<std::int32_t>& paragEnds() const;
    // The position of the first character of paragraph `index`.
    std::int32_t paragStart(std::size_t index) const;
    [[noreturn]] static void indexFault(const char* what);

  private:
    // Kept for the leading paragraphs, counted lazily for the rest.
    mutable std::vector<std::int32_t> ends_;

    void followEnds(std::size_t first, std::size_t removed, std::size_t inserted);
    struct Span {
        std::size_t index;  // paragraph
        std::int32_t from;  // characters [from, to) of it, 0-based
        std::int32_t to;
    };
    // The paragraphs a range reaches, in order; the first always, even for an
    // empty range.
    std::vector<Span> spans(std::int32_t at, std::int32_t len) const;
    std::vector<Span> styledSpans(std::int32_t at, std::int32_t len) const;
    void spansChanged(const std::vector<Span>& reach);
    someParams withTextDefaults(const someParams& set) const;
    paragObj* paragraphAt(std::int32_t index) const;
    const paragStyle& paragStyleOrDefault(const paragObj& parag) const;
    const textStyle& textStyleOrDefault(const std::shared_ptr<textStyle>& style) const;
    std::shared_ptr<textStyle> copyOfDefaultTextStyle() const;
    // Whether two empty paragraphs' runs give what is typed there the same look.
    bool emptyLineLooksLike(const paragObj& mine, const textObj& other,
                            const paragObj& theirs) const;
};

}  // namespace qib
