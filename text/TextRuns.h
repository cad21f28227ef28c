#pragma once
// Runs: pieces of a paragraph whose characters share one character style.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/Color.h"
#include "graphics/bRect.h"
#include "text/TextStyles.h"

namespace qib {

class bGraphics;
struct runMeasure;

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
    // Where each character starts, in the look and zoom it was measured in; trusted
    // only while lastW is set.
    std::shared_ptr<runMeasure> measured;

    textString() = default;
    textString(std::string data, std::shared_ptr<textStyle> style);
    textString(const textString&) = default;
    textString& operator=(const textString&) = default;
    virtual ~textString() = default;

    const std::string& tData() const { return tData_; }
    void setTData(std::string data);
    void appendData(std::string_view more);
    // Characters, not bytes; kept with the data, since every keystroke asks for the
    // length of every run before it.
    std::int32_t length() const { return length_; }
    // Inserts after the first `chars` characters.
    void insertData(std::int32_t chars, std::string_view more);
    // Keeps the first `chars` characters and answers a copy of the run (same kind,
    // same style object) holding the rest.
    std::shared_ptr<textString> splitOff(std::int32_t chars);
    virtual bool isHyper() const { return false; }
    virtual std::shared_ptr<textString> clone() const;

    // Measuring and drawing in a facade, in world units. A run without style of
    // its own takes `fallback`. Positions `from` are 1-based, a `len` below 0 runs
    // to the end of the run.
    const textStyle& lookOf(const textStyle& fallback) const { return tStyle ? *tStyle : fallback; }
    void vApplyStyle(bGraphics& g, const textStyle& fallback) const;
    // Also measures the whole run into lastW, lastH and lastA.
    void vCalcStyle(bGraphics& g, const textStyle& fallback);
    double vSubstringWidth(bGraphics& g, const textStyle& fallback, std::int32_t from = 1,
                           std::int32_t len = -1);
    // The 1-based position, counted from `from`, of the first character that does
    // not fit in x: the number of characters that fit plus one. In nearest mode the
    // character boundary nearest to x. Never inside a grapheme cluster.
    std::int32_t vLoc2Char(bGraphics& g, const textStyle& fallback, double x, std::int32_t from,
                           std::int32_t len, bool nearest);
    // y is the baseline.
    virtual void vDraw(bGraphics& g, const textStyle& fallback, double x, double y,
                       std::int32_t from = 1, std::int32_t len = -1);
    // The measurement of the whole run, taken again when the run, its look or the
    // zoom changed.
    const runMeasure& measure(bGraphics& g, const textStyle& fallback);

  protected:
    // Measured in the run's look, drawn in `look`.
    void drawIn(bGraphics& g, const textStyle& fallback, const textStyle& look, double x, double y,
                std::int32_t from, std::int32_t len);

  private:
    std::string tData_;
    std::int32_t length_ = 0;
};

// A run that is a hyperlink. Its data string is: character 0, the destination,
// character 0, the kind, character 0, the visible text. Until the link kinds are
// interpreted, everything before the visible text is kept exactly as it came.
class hyperString : public textString {
  public:
    static constexpr Color kNormalColor = Color::fromRGB(0x4444FF);

    // Where the link was last drawn (its first line) and its part on a second line.
    bRect zone;
    bRect zone2;
    // The colour it is drawn in now (normal, under the mouse, pressed).
    Color hypColor = kNormalColor;

    hyperString(std::string_view hyperData, std::shared_ptr<textStyle> style);

    std::string hData() const { return head_ + tData(); }
    bool isHyper() const override { return true; }
    std::shared_ptr<textString> clone() const override;
    // In the link colour and underlined, whatever the style says.
    void vDraw(bGraphics& g, const textStyle& fallback, double x, double y, std::int32_t from = 1,
               std::int32_t len = -1) override;

  private:
    std::string head_;
};

}  // namespace qib
