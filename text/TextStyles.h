#pragma once
// Character and paragraph styles of styled text, and the process-wide default
// styles taken by text that carries none of its own.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/Color.h"
#include "store/Value.h"

namespace qib {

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
    // Compares what shows on screen: not ID, tSpecial nor the metrics.
    bool isSameAs(const textStyle& other) const;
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
    // Copies distances, alignment, name and tabs; ID and pageFeed stay.
    void becomes(const paragStyle& other);
    static std::int32_t clampAlign(std::int32_t value);
    // Check-box paragraph names all read as "check:0" in a parameter set.
    static std::string checkName(std::string_view styleName);
};

namespace textUtils {

std::shared_ptr<textStyle> getDefaultTextStyle();
std::shared_ptr<paragStyle> getDefaultParagStyle();

}  // namespace textUtils

}  // namespace qib
