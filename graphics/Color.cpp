/*
 * Converts colours between 8-bit RGB and hue, saturation and brightness in 0..1, and writes them
 * as dotted decimal text; fromHSB clamps its input and rounds each channel back to 0..255.
 */
#include "graphics/Color.h"

#include <algorithm>
#include <cmath>

namespace qib {
namespace {

double clamp01(double v) {
    // std::clamp would hand NaN straight back, so NaN is turned into 0 first.
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}

std::uint8_t channel(double v) {
    // Halves round away from zero: 0.5 gives 127.5 and so 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0));
}

}  // namespace

std::string dottedRGB(Color c) {
    return std::to_string(c.r) + "." + std::to_string(c.g) + "." + std::to_string(c.b);
}

HSB toHSB(Color c) {
    double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double delta = mx - mn;
    HSB out{0, mx == 0 ? 0 : delta / mx, mx};
    if (delta == 0) return out;
    double h = 0;
    // Each sector covers 60 degrees. Magenta (255,0,255) takes the red branch and gives -1, so
    // -1/6 wraps to a hue of 5/6.
    if (mx == r)
        h = std::fmod((g - b) / delta, 6.0);
    else if (mx == g)
        h = (b - r) / delta + 2;
    else
        h = (r - g) / delta + 4;
    h /= 6.0;
    out.hue = h < 0 ? h + 1 : h;
    return out;
}

Color fromHSB(HSB hsb) {
    double h = clamp01(hsb.hue), s = clamp01(hsb.saturation), v = clamp01(hsb.brightness);
    double sector = h * 6.0;
    // A hue of exactly 1 is the same angle as 0 and would otherwise index a seventh sector.
    if (sector >= 6.0) sector = 0;
    int i = static_cast<int>(sector);
    double f = sector - i;
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double r = v, g = t, b = p;
    switch (i) {
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        case 5:
            r = v, g = p, b = q;
            break;
        default:
            break;
    }
    return Color{channel(r), channel(g), channel(b)};
}

}  // namespace qib
