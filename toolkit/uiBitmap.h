#pragma once
// A picture of the application's picture library placed on the canvas: centred on an
// anchor, or placed by a registration point inside it. Coordinates are those of the
// facade it is drawn with (pixels in the interface layers, whose zoom is 1).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/bBitmap.h"
#include "graphics/bPoint.h"
#include "graphics/bRect.h"

namespace qib {

class bGraphics;
class uiSprite;

class uiBitmap : public bBitmap {
  public:
    // None when the library has no picture of that name.
    static std::shared_ptr<uiBitmap> fromLibrary(std::string_view name,
                                                 std::optional<bPoint> anchor, std::int32_t inset);
    // A copy of the source's picture, made more transparent by alpha (0..255) unless
    // alpha is 0; none when the source has no picture.
    static std::shared_ptr<uiBitmap> shaded(const uiBitmap& source, std::optional<bPoint> anchor,
                                            std::int32_t inset, std::int32_t alpha);

    uiBitmap(std::shared_ptr<Picture> picture, std::optional<bPoint> anchor, std::int32_t inset,
             std::string name);

    std::int32_t privX = 0;
    std::int32_t privY = 0;
    std::int32_t privW = 0;
    std::int32_t privH = 0;
    std::optional<bPoint> privLoc;
    std::optional<bPoint> regPoint;
    std::int32_t inset = 0;
    std::string debugRememberName;

    // The picture at its place; in the finder, its rectangle less the inset in the
    // owner's identity colour (nothing when there is no finder or no owner).
    void draw(bGraphics* view, bGraphics* finder, const std::shared_ptr<uiSprite>& owner) const;
    void moveTo(double x, double y);
    std::int32_t left() const { return privX; }
    std::int32_t top() const { return privY; }
    std::int32_t width() const { return privW; }
    std::int32_t height() const { return privH; }
    // The clickable rectangle: the picture's less the inset on every side.
    bRect hitRect() const;
    // The size from the picture, then the place from the anchor.
    void recalc();

  private:
    void ajustXY();
};

using uiBitmapPtr = std::shared_ptr<uiBitmap>;

}  // namespace qib
