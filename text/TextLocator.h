#pragma once
// A caret or hit position inside a laid-out text.
#include <cstdint>
#include <memory>

#include "text/TextPresenter.h"
#include "text/TextStyles.h"

namespace qib {

class textLocator {
  public:
    enum Refresh : std::int32_t { upToDate = 0, locationFromChar = 1, charFromLocation = 2 };

    std::weak_ptr<textPresenter> src;
    // Visual line inside the paragraph.
    std::int32_t wrapLine = 0;
    // Top of the line, horizontal position and line height.
    double y = 0;
    double x = 0;
    double h = 0;
    std::int32_t ch = 1;
    // The position lies beyond the last line.
    bool inactive = false;
    std::int32_t pgiNo = 0;
    std::int32_t pleaseRefresh = upToDate;
    // The styles found at the position.
    std::shared_ptr<textStyle> peekTxStyle;
    std::shared_ptr<paragStyle> peekPgStyle;

    void setCH(std::int32_t position) {
        ch = position;
        needChar2Loc();
    }
    void setXY(double newX, double newY) {
        x = newX;
        y = newY;
        pleaseRefresh = charFromLocation;
    }
    void needChar2Loc() { pleaseRefresh = locationFromChar; }
    void moveBy(double dx, double dy) {
        x += dx;
        y += dy;
    }
};

}  // namespace qib
