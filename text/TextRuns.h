#pragma once
// Runs: pieces of a paragraph whose characters share one character style.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/TextStyles.h"

namespace qib {

class textString {
  public:
    // May be shared with other runs: whoever changes a style copies it first.
    // Null: the run shows in the text's default character style.
    std::shared_ptr<textStyle> tStyle;
    // Measurement cache of the layout; lastW 0 means "measure again".
    double lastW = 0;
    double lastH = 0;
    double lastA = 0;
    double lastSUBW = 0;
    std::string lastTSUB;

    textString() = default;
    textString(std::string data, std::shared_ptr<textStyle> style);
    textString(const textString&) = default;
    textString& operator=(const textString&) = default;
    virtual ~textString() = default;

    const std::string& tData() const { return tData_; }
    void setTData(std::string data);
    void appendData(std::string_view more);
    // Characters, not bytes.
    std::int32_t length() const;
    // Inserts after the first `chars` characters.
    void insertData(std::int32_t chars, std::string_view more);
    // Keeps the first `chars` characters and answers a copy of the run (same kind,
    // same style object) holding the rest.
    std::shared_ptr<textString> splitOff(std::int32_t chars);
    virtual bool isHyper() const { return false; }
    virtual std::shared_ptr<textString> clone() const;

  private:
    std::string tData_;
};

// A run that is a hyperlink. Its data string is: character 0, the destination,
// character 0, the kind, character 0, the visible text. Until the link kinds are
// interpreted, everything before the visible text is kept exactly as it came.
class hyperString : public textString {
  public:
    hyperString(std::string_view hyperData, std::shared_ptr<textStyle> style);

    std::string hData() const { return head_ + tData(); }
    bool isHyper() const override { return true; }
    std::shared_ptr<textString> clone() const override;

  private:
    std::string head_;
};

}  // namespace qib
