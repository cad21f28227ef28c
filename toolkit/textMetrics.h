#pragma once
// A font and a text measured in it, for the widgets that draw a line of text (tips,
// captions, labels): measured once when the text is set, not at every frame.
#include <string>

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

    // Sets the text and measures it (world units at zoom 1).
    void measure(std::string newText);
    // Sets the facade's font to this one.
    void apply(bGraphics& view) const;
    // The base line that centres the text's height on y.
    double baseLineCentredOn(double y) const { return y - height / 2 + ascent; }
};

}  // namespace qib
