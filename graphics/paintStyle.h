#pragma once
// How an outline and an interior are painted.
#include <optional>

#include "graphics/Color.h"

namespace qib {

class paintStyle {
public:
    std::optional<Color> drawColor = Color{0, 0, 0};  // none = no outline
    std::optional<Color> fillColor = Color{255, 255, 255};  // none = no fill
    double lineSize = 1.0;

    bool noLINE() const { return !drawColor; }
    bool noFILL() const { return !fillColor; }
    void setDefault() { *this = paintStyle(); }
    void set(Color draw, Color fill, double size, bool noLine, bool noFill);
};

}  // namespace qib
