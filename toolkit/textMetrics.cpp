#include "toolkit/textMetrics.h"

#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"

namespace qib {
namespace {

// Wrapping a little wider than the box keeps a text that nearly fits on one line.
constexpr double kWrapSlack = 5;

}  // namespace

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

void textMetrics::draw(bGraphics& view, double x, double y, double boxWidth, double boxHeight) {
    measure(text);
    apply(view);
    view.setForeColor(colour);
    const double top = boxHeight > 0 ? y + (boxHeight - height) / 2 : y;
    if (boxWidth > 0 && boxWidth < width) {
        // Wrapped text is placed by its first line's top.
        view.drawString(text, x, top + ascent, boxWidth + kWrapSlack);
        return;
    }
    const double room = boxWidth > 0 ? boxWidth - width : 0;
    const double dx = align == 3 ? room : align == 2 ? room / 2 : 0;
    view.drawString(text, x + dx, top + ascent);
}

}  // namespace qib
