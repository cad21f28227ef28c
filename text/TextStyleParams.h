#pragma once
// Styles travelling through parameter sets: the keys of each style, building a
// style from a set, and the style that results from a change request under a
// text's restrictions.
#include <array>
#include <memory>
#include <string_view>

#include "graphics/someParams.h"
#include "text/TextStyles.h"

namespace qib::textUtils {

inline constexpr std::array<std::string_view, 6> kTextStyleKeys = {"font", "size",   "color",
                                                                   "bold", "italic", "underline"};
// The paragraph keys besides sixParagStyleTag.
inline constexpr std::array<std::string_view, 2> kParagNameKeys = {"name", "pageFeed"};

// "dxFirst", "dxLeft", "dxRight", "dyBefore", "dyAfter", "dyLine", "align".
const std::array<std::string_view, 7>& sixParagStyleTag();

// Every style key present in the set overwrites that field of the style. Without
// a style, a copy of the set's "defaultTextStyle" (or "defaultParagStyle"), else of
// the shared default, is completed. A set without any style key gives null when
// nilWhenNone, else the style unchanged.
std::shared_ptr<textStyle> someIntoStyle(const someParams& set, std::shared_ptr<textStyle> style,
                                         bool nilWhenNone = false);
std::shared_ptr<paragStyle> someIntoStyle(const someParams& set, std::shared_ptr<paragStyle> style,
                                          bool nilWhenNone = false);

// The style a change request gives: the keys of values that the restrictions leave
// free ("noBIU" also drops bold, italic and underline) applied to target, or to a
// copy of base. When no key is left, base itself.
std::shared_ptr<textStyle> someParams2textStyle(const someParams& values,
                                                const someParams* restrictions,
                                                const std::shared_ptr<textStyle>& base,
                                                std::shared_ptr<textStyle> target = nullptr);
std::shared_ptr<paragStyle> someParams2paragStyle(const someParams& values,
                                                  const someParams* restrictions,
                                                  const std::shared_ptr<paragStyle>& base,
                                                  std::shared_ptr<paragStyle> target = nullptr);

}  // namespace qib::textUtils
