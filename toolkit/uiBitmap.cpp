/*
 * Places a library picture on the canvas. The factories make a uiBitmap from a name or as a shaded
 * copy, and the constructor takes the size from the picture. ajustXY turns the anchor, or the
 * registration point, into the integer top-left corner that draw and hitRect use. That corner is
 * recomputed only by moveTo, recalc and the constructor, so changing privLoc or regPoint directly
 * needs a recalc.
 */
#include "toolkit/uiBitmap.h"

#include <algorithm>

#include "graphics/bGraphics.h"
#include "graphics/drawingUtils.h"
#include "toolkit/uiBitmapLibrary.h"
#include "toolkit/uiSprite.h"

namespace qib {

std::shared_ptr<uiBitmap> uiBitmap::fromLibrary(std::string_view name, std::optional<bPoint> anchor,
                                                std::int32_t inset) {
    auto picture = uiBitmapLibrary::getAppBmpPicture(name);
    if (!picture || picture->isNull()) return nullptr;
    return std::make_shared<uiBitmap>(std::move(picture), anchor, inset, std::string(name));
}

std::shared_ptr<uiBitmap> uiBitmap::shaded(const uiBitmap& source, std::optional<bPoint> anchor,
                                           std::int32_t inset, std::int32_t alpha) {
    if (!source.pic) return nullptr;
    if (alpha == 0)
        return std::make_shared<uiBitmap>(source.pic, anchor, inset, source.debugRememberName);
    const std::int32_t level = std::clamp(alpha, 0, 255);
    auto copy =
        std::make_shared<Picture>(mathAndGraphics::duplicatePictureTransparent(*source.pic, level));
    // The shaded copy gets its own sharper rendering, shaded to the same level, because the new
    // picture has no pairing of its own.
    if (auto sharper = uiBitmapLibrary::sharperOf(*source.pic))
        uiBitmapLibrary::pairSharper(
            copy, std::make_shared<Picture>(
                      mathAndGraphics::duplicatePictureTransparent(*sharper, level)));
    // The name records alpha as given, before clamping.
    return std::make_shared<uiBitmap>(
        std::move(copy), anchor, inset,
        source.debugRememberName + " SHADED(" + std::to_string(alpha) + "%)");
}

uiBitmap::uiBitmap(std::shared_ptr<Picture> picture, std::optional<bPoint> anchor,
                   std::int32_t insetPixels, std::string name)
    : privLoc(anchor), inset(insetPixels), debugRememberName(std::move(name)) {
    pic = std::move(picture);
    hasMask = pic && pic->hasMask();
    recalc();
}

void uiBitmap::recalc() {
    privW = pic ? pic->width() : 0;
    privH = pic ? pic->height() : 0;
    ajustXY();
}

void uiBitmap::ajustXY() {
    if (!privLoc) {
        privX = privY = 0;
        return;
    }
    const bPoint corner = regPoint ? bPoint(privLoc->x - regPoint->x, privLoc->y - regPoint->y)
                                   : bPoint(privLoc->x - privW / 2.0, privLoc->y - privH / 2.0);
    privX = corner.xi();
    privY = corner.yi();
}

void uiBitmap::moveTo(double x, double y) {
    privLoc = bPoint(x, y);
    ajustXY();
}

bRect uiBitmap::hitRect() const {
    // Example: with inset 2, a 30x20 picture at (85, 40) is clickable over the rectangle (87, 42,
    // 26, 16).
    return bRect(privX + inset, privY + inset, privW - 2.0 * inset, privH - 2.0 * inset);
}

void uiBitmap::draw(bGraphics* view, bGraphics* finder,
                    const std::shared_ptr<uiSprite>& owner) const {
    if (!pic) return;
    if (view) view->drawPicture(pic.get(), privX, privY, privW, privH);
    if (!finder || !owner) return;
    finder->setFindColor(owner);
    finder->fillRect(hitRect());
}

}  // namespace qib
