#pragma once
// A font and a text measured in it, for the widgets that draw a line of text (tips,
// captions, labels): measured once when the text is set, not at every frame.
#include <cstdint>
#include <string>

#include "graphics/Color.h"

namespace qib {

class bGraphics;

struct textMetrics {
    std::string font = "System";
    double size = 12;
    bool bold = false;
    bool italic = false;
    std::string text;
    double width = 0;
    double height = 0;
    double ascent = 0;
    Color colour;
    // 1 left, 2 centred, 3 right, inside the box draw is given.
    std::int32_t align = 1;

    // Sets the text and measures it (world units at zoom 1).
    void measure(std::string newText);
    // Sets the facade's font to this one.
    void apply(bGraphics& view) const;
    // In the box whose top left is (x, y): centred vertically when boxHeight is above
    // 0 (else the top is y); aligned when boxWidth is above 0, wrapped at boxWidth + 5
    // when the text is wider. Measures the text first.
    void draw(bGraphics& view, double x, double y, double boxWidth, double boxHeight);
    // The base line that centres the text's height on y.
    double baseLineCentredOn(double y) const { return y - height / 2 + ascent; }
};

}  // namespace qib
