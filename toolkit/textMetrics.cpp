#include "toolkit/textMetrics.h"

#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"

namespace qib {

void textMetrics::measure(std::string newText) {
    text = std::move(newText);
    auto& g = mathAndGraphics::bGraphicsHelper();
    apply(g);
    width = g.stringWidth(text);
    height = g.textHeight();
    ascent = g.textAscent();
}

void textMetrics::apply(bGraphics& view) const {
    view.textSettings(font, size, bold, italic, false);
}

}  // namespace qib
