#pragma once
// How an outline and an interior are painted.
#include <optional>
#include <string>

#include "graphics/Color.h"

namespace qib {

class bGraphics;
class someParams;

class paintStyle {
  public:
    std::optional<Color> drawColor = Color{0, 0, 0};        // none = no outline
    std::optional<Color> fillColor = Color{255, 255, 255};  // none = no fill
    double lineSize = 1.0;

    paintStyle() = default;
    // A copy of the other style, or the default style when none is given.
    explicit paintStyle(const paintStyle* other) {
        if (other) becomes(*other);
    }

    bool noLINE() const { return !drawColor; }
    bool noFILL() const { return !fillColor; }
    // Outline black, fill white, line size 1.
    void setDefault() { *this = paintStyle(); }
    void becomes(const paintStyle& other) { *this = other; }
    void set(Color draw, Color fill, double size, bool noLine, bool noFill);
    void applyTo(bGraphics& g) const;

    // Keys "noLINE", "drawColor", "noFILL", "fillColor", "lineSize"; a removed
    // outline is "noLINE" = true without "drawColor", likewise for the fill.
    void intoSomeParams(someParams& params) const;
    // Only the keys present change the style.
    void fromSomeParams(const someParams& params);
    std::string toStr() const;
};

}  // namespace qib
