#pragma once
// Character and paragraph styles of styled text, and the process-wide default
// styles taken by text that carries none of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Color.h"
#include "graphics/someParams.h"
#include "store/Value.h"

namespace qib {

class bGraphics;

class textStyle {
  public:
    // Metrics of the last measurement made with this style; a cache for the layout.
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t ascent = 0;
    std::string tFont;
    std::int32_t tSize = 0;
    bool tBold = false;
    bool tItalic = false;
    bool tUnderline = false;
    Color tColor;
    // An attached value; a persistent object held here is saved with the style.
    Value tSpecial;
    // Identifier of a named style, 0 for an unnamed one.
    std::int32_t ID = 0;

    textStyle() { setDefault(); }

    void set(std::string font, std::int32_t size, bool bold, bool italic, bool underline,
             Color colour);
    // Verdana 14, black, plain, unnamed. Metrics and tSpecial are left alone.
    void setDefault();
    void becomes(const textStyle& other) { *this = other; }
    // Copies only the attributes the restrictions leave free, and tSpecial along
    // with them when any was copied.
    void becomes(const textStyle& other, const someParams* restrictions);
    // The style to use where the restrictions impose the imposing style's locked
    // attributes: the style itself when nothing is locked, the imposing style when
    // everything is, else a new style mixing both.
    static std::shared_ptr<textStyle> restrict(const std::shared_ptr<textStyle>& self,
                                               const std::shared_ptr<textStyle>& imposing,
                                               const someParams* restrictions);
    // Compares what shows on screen: not ID, tSpecial nor the metrics.
    bool isSameAs(const textStyle& other) const;
    // "font", "size", "color", "bold", "italic", "underline".
    void intoSomeParams(someParams& set) const;
    // Sets the drawing facade's font and colour, and keeps its line height and ascent.
    void applyTo(bGraphics& g);
};

class paragStyle {
  public:
    enum Align : std::int32_t { alignLeft = 1, alignCentre = 2, alignRight = 3 };

    double dxLeft = 0;
    double dxRight = 0;
    double dxFirst = 0;
    double dyBefore = 0;
    double dyAfter = 0;
    double dyLine = 0;
    std::int32_t align = alignLeft;
    // "chapitre" marks chapter headings; a "check:" prefix marks check-box paragraphs.
    std::string name;
    // Tab positions and kinds are carried along, the layout does not read them.
    std::vector<std::int32_t> tabsX;
    std::vector<std::int32_t> tabsI;
    std::int32_t ID = 0;
    bool pageFeed = false;

    void set(double dxFirstV, double dxLeftV, double dxRightV, double dyBeforeV, double dyAfterV,
             double dyLineV, std::int32_t alignV, bool pageFeedV);
    void setDefault() { *this = paragStyle(); }
    // Every stored field, ID and pageFeed included.
    void becomes(const paragStyle& other) { *this = other; }
    bool operator==(const paragStyle&) const = default;
    // Copies only the attributes the restrictions leave free.
    void becomes(const paragStyle& other, const someParams* restrictions);
    // As textStyle::restrict; a mixed style also takes name, pageFeed and tabs from
    // the imposing style.
    static std::shared_ptr<paragStyle> restrict(const std::shared_ptr<paragStyle>& self,
                                                const std::shared_ptr<paragStyle>& imposing,
                                                const someParams* restrictions);
    // The seven distance and alignment keys, "name" (through checkName) and "pageFeed".
    void intoSomeParams(someParams& set) const;
    static std::int32_t clampAlign(std::int32_t value);
    // Check-box paragraph names all read as "check:0" in a parameter set.
    static std::string checkName(std::string_view styleName);
};

namespace textUtils {

std::shared_ptr<textStyle> getDefaultTextStyle();
std::shared_ptr<paragStyle> getDefaultParagStyle();

// Style restrictions: a key present in the set locks its attribute, "ALL" locks
// every attribute, "lockStyle" 1 locks font and size and 2 or more also bold, italic
// and underline. No set locks nothing.
bool isLocked(const someParams* restrictions, std::string_view key);
// Whether any of the character (or paragraph) attributes is locked.
bool anyTextLocked(const someParams* restrictions);
bool anyParagLocked(const someParams* restrictions);

}  // namespace textUtils

}  // namespace qib
