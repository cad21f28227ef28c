#pragma once
// World/pixel conversions, colour arithmetic and picture helpers shared by the
// drawing code.
#include <array>
#include <cstdint>

#include "graphics/Color.h"
#include "graphics/bGContext.h"
#include "graphics/bRect.h"
#include "platform/Picture.h"

namespace qib {
class bGraphics;
}

namespace qib::mathAndGraphics {

// In place; without a context the point or rectangle is left as it is.
bPoint& world2pix(bPoint& p, const bGContext* ctx);
bPoint& pix2world(bPoint& p, const bGContext* ctx);
// x and y mapped, width and height multiplied by the zoom.
bRect& world2pixRect(bRect& r, const bGContext* ctx);

// Hue in degrees (any value wraps), saturation and brightness in percent.
Color HSB(double hue, double saturation, double brightness);
// The colour with its hue turned by dh degrees and its saturation and
// brightness moved by ds and db percent.
Color HSB(Color c, double dh, double ds, double db);
// The grey of p percent (clamped to 0..100).
Color rgbPCENT(double p);

// Every pixel takes the colour; the mask stays.
void fillWithColor(Picture& pic, Color colour);
// A 24-bit copy when force24 and not withMask, else a 32-bit one that keeps the
// mask when there is one and withMask.
Picture duplicatePicture(const Picture& pic, bool withMask, bool force24);
// A copy with its mask made more transparent by extra (0..255): a transparency
// t (255 - mask level) becomes extra + (256 - extra) / 256 x t.
Picture duplicatePictureTransparent(const Picture& pic, int extra);
// The picture's shape in one colour: its mask kept, every pixel the colour.
Picture silhouette(const Picture& pic, Color colour);

// The tone curve that darkens shadows, steepens mid-tones and flattens highlights
// for projectors; hiContrastMap is the one computed at first use.
std::array<std::uint8_t, 256> calcHiContrastMap();
const std::array<std::uint8_t, 256>& hiContrastMap();

// A 1 x 1 picture and a facade on it, for measuring text without a window.
Picture& graphicsHelper();
bGraphics& bGraphicsHelper();

}  // namespace qib::mathAndGraphics
