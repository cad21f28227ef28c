/*
 * Helpers shared by the drawing code: conversion between world and pixels through a context's
 * offsets and zoom, colour builders that clamp their inputs, whole-picture fills and copies, a
 * contrast lookup table, and a process-wide 1 x 1 picture with a drawing object on it.
 */
#include "graphics/drawingUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "graphics/bGraphics.h"
#include "graphics/mathAndGraphics.h"
#include "platform/Surface.h"

namespace qib::mathAndGraphics {
namespace {

double clampUnit(double v, double hi) {
    // NaN becomes 0; any other value is clamped to 0..hi.
    return std::isnan(v) ? 0 : std::clamp(v, 0.0, hi);
}

std::uint8_t level(double v) {
    // Halves round away from zero, so 127.5 gives 128.
    return static_cast<std::uint8_t>(std::lround(clampUnit(v, 255)));
}

}  // namespace

bPoint& world2pix(bPoint& p, const bGContext* ctx) {
    // A null context leaves the point as it is.
    if (ctx) p.becomes(world2pixValue(p.x, ctx->sx, ctx->z), world2pixValue(p.y, ctx->sy, ctx->z));
    return p;
}

bPoint& pix2world(bPoint& p, const bGContext* ctx) {
    if (ctx) p.becomes(pix2worldValue(p.x, ctx->sx, ctx->z), pix2worldValue(p.y, ctx->sy, ctx->z));
    return p;
}

bRect& world2pixRect(bRect& r, const bGContext* ctx) {
    if (!ctx) return r;
    world2pix(r.xy, ctx);
    // A unit length is mapped with no offset, so the size is scaled but not shifted.
    const double z = world2pixValue(1, 0, ctx->z);  // the zoom as the mapping uses it
    r.wh.becomes(r.wh.x * z, r.wh.y * z);
    return r;
}

Color HSB(double hue, double saturation, double brightness) {
    // The hue wraps into one turn: 450 gives 0.25 and -90 gives 0.75; a non-finite hue becomes 0.
    double turns = std::isfinite(hue) ? std::fmod(hue / 360.0, 1.0) : 0;
    if (turns < 0) turns += 1;
    return fromHSB(
        qib::HSB{turns, clampUnit(saturation, 100) / 100, clampUnit(brightness, 100) / 100});
}

Color HSB(Color c, double dh, double ds, double db) {
    const qib::HSB hsb = toHSB(c);
    return HSB(hsb.hue * 360 + finiteOr(dh, 0), hsb.saturation * 100 + finiteOr(ds, 0),
               hsb.brightness * 100 + finiteOr(db, 0));
}

Color rgbPCENT(double p) {
    // 50 percent gives 127.5, which is stored as 128.
    const std::uint8_t v = level(clampUnit(p, 100) / 100 * 255);
    return Color{v, v, v};
}

void fillWithColor(Picture& pic, Color colour) {
    const std::size_t n = pic.argb().size();
    // Alpha is forced to opaque on every pixel; the mask, if any, is left as it is.
    std::fill_n(pic.argbData(), n, 0xFF000000u | colour.toRGB());
}

Picture duplicatePicture(const Picture& pic, bool withMask, bool force24) {
    const bool keepMask = withMask && pic.hasMask();
    // The copy is 24-bit only when force24 is set and no mask was asked for.
    Picture copy(pic.width(), pic.height(), force24 && !withMask ? 24 : 32, keepMask);
    std::copy(pic.argb().begin(), pic.argb().end(), copy.argbData());
    if (keepMask) std::copy(pic.mask().begin(), pic.mask().end(), copy.maskData());
    return copy;
}

Picture duplicatePictureTransparent(const Picture& pic, int extra) {
    const double e = std::clamp(extra, 0, 255);
    Picture copy = duplicatePicture(pic, true, false);
    copy.addMask();
    std::uint8_t* mask = copy.maskData();
    for (std::size_t i = 0; i < copy.mask().size(); ++i) {
        // With extra 128, an opaque mask value of 255 becomes 127 and a clear 0 stays 0; with
        // extra 0, opaque values stay at 255.
        const double transparency = 255 - mask[i];
        mask[i] = static_cast<std::uint8_t>(255 - level(e + (256 - e) / 256 * transparency));
    }
    return copy;
}

Picture silhouette(const Picture& pic, Color colour) {
    Picture copy = duplicatePicture(pic, true, false);
    // Every colour is replaced while the mask is kept, leaving a flat shape of one colour.
    fillWithColor(copy, colour);
    return copy;
}

std::array<std::uint8_t, 256> calcHiContrastMap() {
    std::array<std::uint8_t, 256> map{};
    auto curve = [](int i) {
        // The slope is 0.5 up to 85, 2 up to 170, then 0.5 again: 85 maps to 43, 170 to 213, and
        // 255 would give 256, which is clamped to 255.
        if (i <= 85) return std::round(i * 0.5);
        const double at85 = std::round(85 * 0.5);
        if (i <= 170) return at85 + std::round((i - 85) * 2.0);
        return at85 + std::round(85 * 2.0) + std::round((i - 170) * 0.5);
    };
    for (int i = 0; i < 256; ++i) map[static_cast<std::size_t>(i)] = level(curve(i));
    return map;
}

const std::array<std::uint8_t, 256>& hiContrastMap() {
    // Built once, on first use.
    static const std::array<std::uint8_t, 256> map = calcHiContrastMap();
    return map;
}

Picture& graphicsHelper() {
    static Picture picture(1, 1);
    return picture;
}

bGraphics& bGraphicsHelper() {
    // Never destroyed: its surface's font must not outlive the framework at exit.
    static auto* helper = new bGraphics(Surface::on(graphicsHelper()));
    return *helper;
}

}  // namespace qib::mathAndGraphics
