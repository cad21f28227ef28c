#pragma once
// The styled text: paragraphs of runs. Positions are 1-based character positions
// and every paragraph end counts one position, except the last one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextRuns.h"
#include "text/TextStyles.h"

namespace qib {

class paragObj {
  public:
    std::vector<std::shared_ptr<textString>> tString;
    // Null: the paragraph takes the text's default paragraph style.
    std::shared_ptr<paragStyle> pStyle;
    // First position whose layout is stale: 1 the whole paragraph, 0 up to date.
    std::int32_t dirtyAt = 1;

    // The runs' characters plus one for the end mark.
    std::int32_t length() const;
    // Joins neighbouring runs that look the same; hyperlinks always stay apart.
    void simplify();
    std::string xtractData() const;
    // Runs are copied but keep sharing their styles; the paragraph style is copied.
    std::shared_ptr<paragObj> duplicate() const;
};

class textObj {
  public:
    bool singleLineOnly = false;
    // In a sparse undo copy (batardStyleObject) untouched paragraphs are null.
    std::vector<std::shared_ptr<paragObj>> chops;
    std::shared_ptr<paragStyle> defaultParagStyle;
    std::shared_ptr<textStyle> defaultTextStyle;
    bool batardStyleObject = false;

    textObj() = default;
    textObj(const textObj&) = delete;
    textObj& operator=(const textObj&) = delete;
    virtual ~textObj() = default;

    std::int32_t length() const;
    // Replaces the content: one paragraph per carriage-return separated piece.
    void chopInParags(std::string_view text, const std::shared_ptr<paragStyle>& pStyle = nullptr,
                      const std::shared_ptr<textStyle>& tStyle = nullptr);
    // An empty separator means a carriage return.
    std::string xtractData(std::string_view separator = {}) const;
    void simplify();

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
    // Deep copy of the paragraphs and default styles.
    void becomes(const textObj& other);
    std::shared_ptr<textObj> duplicate() const;

  private:
    paragObj* paragraphAt(std::int32_t index) const;
};

}  // namespace qib
