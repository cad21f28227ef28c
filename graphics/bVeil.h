#pragma once
// A translucent colour or a texture laid over a background.
#include <cstdint>
#include <memory>

#include "graphics/Color.h"
#include "graphics/bRect.h"
#include "platform/Picture.h"

namespace qib {

class bGraphics;

class bVeil {
  public:
    enum Mode : std::int32_t {
        plainVeil = 0,        // foreColor at opacity percent
        tiled = 1,            // texture tiled both ways
        stretchedWidth = 2,   // a tile spans the width, tiles repeat downwards
        stretchedHeight = 3,  // a tile spans the height, tiles repeat to the right
        stretched = 4,        // one texture over the whole area
    };

    Color foreColor;
    std::int32_t opacity = 100;
    std::shared_ptr<Picture> pH;
    std::int32_t mode = plainVeil;

    bVeil() { prepare(); }
    bVeil(Color colour, std::int32_t opacityPercent) { change(colour, opacityPercent); }
    // Tiled; stretched horizontally with the first flag, vertically with the
    // second, over the whole area with both.
    bVeil(std::shared_ptr<Picture> texture, bool stretchWidth, bool stretchHeight);

    // Opacity clamped to 0..100; the veil's picture is made anew.
    void change(Color colour, std::int32_t opacityPercent);
    void prepare();

    void draw(bGraphics& g, double x, double y, double w, double h) const;
    void draw(bGraphics& g, const bRect& r) const { draw(g, r.x(), r.y(), r.w(), r.h()); }
    void draw(bGraphics& g, const bPoint& p, const bPoint& size) const {
        draw(g, p.x, p.y, size.w(), size.h());
    }

  private:
    void drawMany(bGraphics& g, double x, double y, double w, double h) const;
};

}  // namespace qib
