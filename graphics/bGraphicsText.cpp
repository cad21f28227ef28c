// Text of the drawing facade: fonts, measurement, drawing and cropping.
#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "graphics/bGraphics.h"

namespace qib {
namespace {

// Text sizes beyond this are taken as this: no screen or page shows more.
constexpr double kMaxTextSize = 10000;
// drawString and drawStringCropped skip text whose zoomed size is below this many pixels.
constexpr std::int32_t kSmallestDrawnSize = 2;

bool isControl(char ch) {
    // The cast keeps UTF-8 lead and continuation bytes, which are 128 or more, from counting as
    // controls.
    return static_cast<unsigned char>(ch) < 32;
}

// Calls text(run) for each run of ordinary characters and icon(code) for each
// control character, in order.
template <class Text, class Icon>
void forEachRun(std::string_view s, Text text, Icon icon) {
    // For example, "ab", then control 1, then "c" gives text("ab"), icon(1), text("c"). Adjacent
    // controls give successive icon calls with no empty text runs between them.
    while (!s.empty()) {
        auto stop = std::find_if(s.begin(), s.end(), isControl);
        const auto length = static_cast<std::size_t>(stop - s.begin());
        if (length > 0) text(s.substr(0, length));
        if (stop == s.end()) return;
        icon(static_cast<int>(static_cast<unsigned char>(*stop)));
        s.remove_prefix(length + 1);
    }
}

// Keeps only the ordinary text; the wrapped drawing and measuring calls use it and show no icons.
std::string withoutControls(std::string_view s) {
    std::string plain;
    forEachRun(
        s, [&plain](std::string_view run) { plain += run; }, [](int) {});
    return plain;
}

// Byte lengths of the prefixes of 0, 1, 2 … whole UTF-8 characters.
std::vector<std::size_t> characterEnds(std::string_view s) {
    // A boundary is recorded at every byte that is not a continuation byte (10xxxxxx) and at the
    // end. For example, 'a' followed by a two-byte character gives {0, 1, 3}.
    std::vector<std::size_t> ends{0};
    for (std::size_t i = 1; i <= s.size(); ++i)
        if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ends.push_back(i);
    return ends;
}

}  // namespace

std::int32_t bGraphics::deviceTextSize() const {
    return saturatingInt32(std::floor(z() * privTextSize));
}

// Returns false without a surface or when the zoomed size is under one pixel. Callers then measure
// 0 or draw nothing.
bool bGraphics::applyDeviceFont() {
    const std::int32_t size = deviceTextSize();
    if (!g || size < 1) return false;
    g->setFont(fontName_, size, bold_, italic_, underline_);
    return true;
}

// The ascent and height are read at the unzoomed size, so they are in world units. They are zeroed
// first so that they read 0 when no font can be set. Drawing applies the zoomed font again through
// applyDeviceFont.
void bGraphics::applyTextSettings() {
    privTextAscent = privTextHeight = 0;
    const std::int32_t size = saturatingInt32(std::floor(privTextSize));
    if (!g || size < 1) return;
    g->setFont(fontName_, size, bold_, italic_, underline_);
    const FontMetrics m = g->fontMetrics();
    privTextAscent = m.ascent;
    privTextHeight = m.height;
}

void bGraphics::setTextSize(double size) {
    // Non-finite sizes become 12, and the rest are clamped to 0 through the maximum.
    privTextSize = std::clamp(finiteOr(size, 12), 0.0, kMaxTextSize);
    applyTextSettings();
}

void bGraphics::setTextFont(std::string_view font) {
    fontName_ = font;
    applyTextSettings();
}

void bGraphics::setBold(bool on) {
    bold_ = on;
    applyTextSettings();
}

void bGraphics::setItalic(bool on) {
    italic_ = on;
    applyTextSettings();
}

void bGraphics::setUnderline(bool on) {
    underline_ = on;
    applyTextSettings();
}

void bGraphics::textSettings(double size, bool bold, bool italic, bool underline) {
    bold_ = bold;
    italic_ = italic;
    underline_ = underline;
    // The flags are stored before setTextSize so that its single applyTextSettings applies them
    // all together.
    setTextSize(size);
}

void bGraphics::textSettings(std::string_view font, double size, bool bold, bool italic,
                             bool underline) {
    fontName_ = font;
    textSettings(size, bold, italic, underline);
}

namespace {

bGraphics::InlineIconProvider& defaultIconProvider() {
    static bGraphics::InlineIconProvider provider;
    return provider;
}

}  // namespace

void bGraphics::setDefaultInlineIconProvider(InlineIconProvider provider) {
    defaultIconProvider() = std::move(provider);
}

const Picture* bGraphics::inlineIcon(int code) {
    // An instance provider takes precedence over the shared default one.
    const auto& provider = iconProvider_ ? iconProvider_ : defaultIconProvider();
    if (!provider || !g) return nullptr;
    // The icon is requested for the current font's ascent, and a null or empty picture counts as
    // no icon.
    const Picture* icon = provider(code, g->fontMetrics().ascent);
    return icon && !icon->isNull() ? icon : nullptr;
}

double bGraphics::iconScale(const Picture& icon) const {
    // On screen icons keep their own size. When printing, or when forced, they are scaled to the
    // ascent: an ascent of 12 and an icon 24 tall give 0.5. finiteOr turns a non-finite result
    // into 1.
    if (!forPrinting && !forceScaleLowAscii) return 1;
    return finiteOr(g->fontMetrics().ascent / icon.height(), 1);
}

double bGraphics::iconAdvance(int code) {
    const Picture* icon = inlineIcon(code);
    return icon ? icon->width() * iconScale(*icon) : 0;
}

// Sums the runs measured in the surface's current font with each control character's icon advance,
// so the device font must already be applied.
double bGraphics::deviceWidth(std::string_view s) {
    double width = 0;
    forEachRun(
        s, [&](std::string_view run) { width += g->stringWidth(run); },
        [&](int code) { width += iconAdvance(code); });
    return finiteOr(width, 0);
}

double bGraphics::stringWidth(std::string_view s) {
    // The device width and the world width are also kept in stringWidthZed and stringWidthPlain
    // for later reads.
    stringWidthZed = applyDeviceFont() ? deviceWidth(s) : 0;
    stringWidthPlain = stringWidthZed / z();
    return stringWidthPlain;
}

// Returns one offset per character boundary in world units. Each control character counts as one
// character, advancing by its icon, and each run's offsets are added to the end of the previous
// run.
std::vector<double> bGraphics::codePointOffsets(std::string_view s) {
    std::vector<double> offsets{0};
    const std::size_t count = characterEnds(s).size();
    offsets.reserve(count);
    if (g && applyDeviceFont()) {
        forEachRun(
            s,
            [&](std::string_view run) {
                const std::vector<double> piece = g->codePointOffsets(run);
                const double base = offsets.back();
                for (std::size_t i = 1; i < piece.size(); ++i) offsets.push_back(base + piece[i]);
            },
            [&](int code) { offsets.push_back(offsets.back() + iconAdvance(code)); });
    }
    // Invalid bytes may be read as more or fewer characters than they count for.
    offsets.resize(count, offsets.back());
    for (double& x : offsets) x = finiteOr(x / z(), 0);
    return offsets;
}

double bGraphics::stringHeight(std::string_view s, double width) {
    if (!applyDeviceFont()) return 0;
    // The wrap width is converted to device pixels and kept at 1 or more.
    const std::int32_t wrapAt = std::max(1, roundPixel(width * z()));
    return g->wrappedHeight(withoutControls(s), wrapAt) / z();
}

std::uint32_t bGraphics::textInk() const {
    // A style's draw colour wins; otherwise the surface's current colour is used.
    if (keptPaint && keptPaint->drawColor) return ink(*keptPaint->drawColor);
    return g->color();
}

// x advances through runs and icons in device pixels, starting at deviceX on the given baseline.
void bGraphics::bDrawString(std::string_view s, double deviceX, double deviceBaseline) {
    if (!g) return;
    Borrow keep(*g);
    g->setColor(textInk());
    double x = deviceX;
    const char* end = s.data() + s.size();
    forEachRun(
        s,
        [&](std::string_view run) {
            g->drawString(run, x, deviceBaseline);
            // Only an icon after the run needs to know where it ended.
            if (run.data() + run.size() != end) x += g->stringWidth(run);
        },
        [&](int code) {
            const Picture* icon = inlineIcon(code);
            if (!icon) return;
            const double scale = iconScale(*icon), ascent = g->fontMetrics().ascent;
            const double width = icon->width() * scale, height = icon->height() * scale;
            // Centred on the ascent at its own size; scaled, its top is the ascent's.
            const bool scaled = forPrinting || forceScaleLowAscii;
            // For example, with an ascent of 10 and an unscaled icon 16 tall, top is 13, so the
            // icon spans 3 pixels above and below the ascent.
            const double top = scaled ? ascent : ascent + (height - ascent) / 2;
            blit(*icon, roundPixel(x), roundPixel(deviceBaseline - top), roundPixel(width),
                 roundPixel(height));
            x += width;
        });
}

void bGraphics::drawString(std::string_view s, double x, double y, double width) {
    if (deviceTextSize() < kSmallestDrawnSize || !applyDeviceFont()) return;
    const FontMetrics m = g->fontMetrics();
    const double baseline = pixY(y), top = baseline - m.ascent;
    const Band b = band();
    // Text whose line box lies wholly above or below the band is skipped.
    if (top + m.height <= b.top || top >= b.bottom) return;
    // kOneLine draws a single line with icons; any other width wraps plain text from the line's
    // top instead.
    if (width == kOneLine) {
        bDrawString(s, pixX(x), baseline);
        return;
    }
    Borrow keep(*g);
    g->setColor(textInk());
    g->drawStringWrapped(withoutControls(s), pixX(x), roundPixel(top),
                         std::max(1, roundPixel(width * z())));
}

// maxWidth is in device pixels, and the result is cut only at whole characters. A first guess
// comes from the width of "n", grows in estimated steps while it still fits, then steps back one
// character at a time until strictly narrower. For example, maxWidth 100 and "n" 8 wide start at
// 12 characters; measuring 90, it adds floor(10 / 8) = 1, and if 13 measures 104 it returns 12.
std::string bGraphics::cropString(std::string_view s, double maxWidth) {
    if (!applyDeviceFont() || deviceWidth(s) < maxWidth) return std::string(s);
    if (!(maxWidth > 0)) return {};
    const std::vector<std::size_t> ends = characterEnds(s);
    const std::size_t length = ends.size() - 1;
    auto widthOf = [&](std::size_t n) { return deviceWidth(s.substr(0, ends[n])); };
    // Steps are estimated from the width of an "n"; a font without width takes one leap.
    const double nWidth = g->stringWidth("n");
    auto charsFor = [&](double pixels) {
        const double n = nWidth > 0 ? pixels / nWidth : static_cast<double>(length);
        return static_cast<std::size_t>(std::clamp(std::floor(n), 0.0, double(length)));
    };
    std::size_t n = charsFor(maxWidth);
    double w = widthOf(n);
    while (w < maxWidth && n < length) {
        n = std::min(length, n + std::max<std::size_t>(1, charsFor(maxWidth - w)));
        w = widthOf(n);
    }
    while (n > 0 && w >= maxWidth) w = widthOf(--n);
    return std::string(s.substr(0, ends[n]));
}

void bGraphics::drawStringCropped(std::string_view s, double x, double y, double w, double h) {
    if (deviceTextSize() < kSmallestDrawnSize || !inView(x, y, w, h)) return;
    // The world width w is converted to device pixels for cropping.
    const std::string shown = cropString(s, w * z());
    if (!applyDeviceFont()) return;
    // y is the top of the text, so the baseline lies one ascent below it.
    bDrawString(shown, pixX(x), pixY(y) + g->fontMetrics().ascent);
}

}  // namespace qib
