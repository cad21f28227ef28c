/*
 * Binds a drawing facade to a surface and a context, and maps world units to device pixels (world
 * x zoom + offset, rounded). setPixel and pixel then spread each pixel over the surface's scale.
 * Binding with a master adopts its registry. setFindColor records objects by colour, and findColor
 * looks them up through weak references. When printing, drawing is cut to the band between header
 * and footer, and the page calls flush pages.
 */
#include "graphics/bGraphics.h"

#include <algorithm>
#include <cmath>

#include "base/Numeric.h"
#include "graphics/mathAndGraphics.h"

namespace qib {
namespace {

// White is the background and means no object, so it is never registered.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The device pixels [first, end) that hold one pixel of a surface's own coordinates:
// a view made at device-pixel ratio 2 keeps each of its pixels as 2 x 2.
struct DeviceSpan {
    std::int32_t first = 0, end = 0;
};

DeviceSpan deviceSpan(std::int32_t v, double scale) {
    const std::int32_t first = saturatingInt32(std::floor(v * scale));
    // At scale 2, pixel 3 covers device pixels [6, 8); at scale 1.5 it covers [4, 6). Below scale
    // 1, the max keeps at least one device pixel.
    return {first, std::max(first + 1, saturatingInt32(std::floor((v + 1.0) * scale)))};
}

}  // namespace

// init sets pen, pages and text size 12 before bind applies the text settings to the new surface.
bGraphics::bGraphics(std::shared_ptr<Surface> surface, std::shared_ptr<bGContext> ctx)
    : c(std::move(ctx)) {
    init();
    bind(std::move(surface), nullptr);
}

bGraphics::bGraphics(const bGraphics& other, std::shared_ptr<bGContext> ctx) : c(std::move(ctx)) {
    init();
    bind(other.g, nullptr);
}

void bGraphics::init() {
    penWidth = penHeight = 1;
    printCurpage = printTotpages = 1;
    backColor = Color{255, 255, 255};
    setTextSize(12);
}

std::shared_ptr<Surface> bGraphics::surfaceOn(std::shared_ptr<Picture> picture, bool mask) {
    // A null picture gives no surface, so a facade rebound to it ends up unbound.
    if (!picture) return nullptr;
    // The deleter holds the picture, so the picture outlives its surface.
    return std::shared_ptr<Surface>(Surface::on(*picture, 1.0, mask).release(),
                                    [picture](Surface* s) { delete s; });
}

void bGraphics::use(std::shared_ptr<Picture> picture, std::shared_ptr<bGContext> ctx,
                    bGraphics* master) {
    use(surfaceOn(std::move(picture)), std::move(ctx), master);
}

void bGraphics::use(std::shared_ptr<Surface> surface, std::shared_ptr<bGContext> ctx,
                    bGraphics* master) {
    c = std::move(ctx);
    bind(std::move(surface), master);
}

void bGraphics::use(const bGraphics& other, std::shared_ptr<bGContext> ctx) {
    use(other.g, std::move(ctx));
}

void bGraphics::useGraphics(std::shared_ptr<Surface> surface, bGraphics* master) {
    bind(std::move(surface), master);
}

void bGraphics::useNil() {
    g.reset();
    idALL.reset();
}

void bGraphics::bind(std::shared_ptr<Surface> surface, bGraphics* master) {
    g = std::move(surface);
    // A facade named as its own master is ignored; without a master, any registry already held is
    // kept.
    if (master && master != this) idALL = master->ensureRegistry();
    // Only ever switched on: a surface shared with a finder must stay exact.
    if (g && isFinder()) g->setExact(true);
    applyTextSettings();
}

const bGContext& bGraphics::Context() const {
    return c ? *c : mathAndGraphics::PrivatePlainGC();
}

double bGraphics::z() const {
    // z is a public field that may hold 0 or NaN, so it is cleaned again; either one reads as 1.
    return c ? bGContext::saneZoom(c->z) : 1.0;
}

std::int32_t bGraphics::width() const {
    // A nonzero trick size overrides the surface's size, so an unbound facade can still report
    // one.
    if (trickWidth != 0) return trickWidth;
    return g ? g->width() : 0;
}

std::int32_t bGraphics::height() const {
    if (trickHeight != 0) return trickHeight;
    return g ? g->height() : 0;
}

std::int32_t bGraphics::roundPixel(double v) {
    return saturatingInt32(std::round(v));
}

double bGraphics::devX(double x) const {
    return x * z() + sx();
}

double bGraphics::devY(double y) const {
    return y * z() + sy();
}

bGraphics::DeviceRect bGraphics::deviceRect(double x, double y, double w, double h) const {
    return {pixX(x), pixY(y), pixLength(w), pixLength(h)};
}

bGraphics::Band bGraphics::band() const {
    if (!forPrinting) return {0, static_cast<double>(height())};
    // When printing with header 20, footer 30, zoom 2 and height 800, the band runs from 40 to
    // 740.
    return {printWorldHeaderHeight * z(), height() - z() * printWorldFooterHeight};
}

std::optional<bGraphics::DeviceRect> bGraphics::cutToBand(DeviceRect r) const {
    const Band b = band();
    const double top = r.y, bottom = static_cast<double>(r.y) + r.h;
    if (bottom <= b.top || top >= b.bottom) return std::nullopt;
    if (top < b.top) {
        // The top is raised to the first whole pixel in the band, and the height shrinks to keep
        // the bottom: y 30, h 20 against a band top of 40.5 becomes y 41, h 9.
        r.h = std::max(0, saturatingInt32(bottom - std::ceil(b.top)));
        r.y = saturatingInt32(std::ceil(b.top));
    }
    if (static_cast<double>(r.y) + r.h > b.bottom)
        r.h = std::max(0, saturatingInt32(std::floor(b.bottom) - r.y));
    return r;
}

bool bGraphics::inView(double x, double y, double w, double h) const {
    const DeviceRect r = deviceRect(x, y, w, h);
    const Band b = band();
    double left = 0, right = width(), top = b.top, bottom = b.bottom;
    // An active clip narrows the area. Edges count as inside, so a rectangle that only touches it
    // still shows.
    if (const auto clip = g ? g->clipBounds() : std::nullopt) {
        left = std::max<double>(left, clip->x);
        right = std::min<double>(right, static_cast<double>(clip->x) + clip->w);
        top = std::max<double>(top, clip->y);
        bottom = std::min<double>(bottom, static_cast<double>(clip->y) + clip->h);
    }
    return static_cast<double>(r.x) + r.w >= left && r.x <= right &&
           static_cast<double>(r.y) + r.h >= top && r.y <= bottom;
}

void bGraphics::setForeColor(Color colour) {
    keptPaint.reset();
    if (g) g->setColor(colour.toRGB());
}

Color bGraphics::foreColor() const {
    return g ? Color::fromRGB(g->color()) : Color{};
}

void bGraphics::setPen(double size) {
    keptPaint.reset();
    penWidth = penHeight = size;
}

std::uint32_t bGraphics::ink(Color wanted) const {
    // A finder keeps the surface's current colour, which setFindColor set to the object's
    // identity.
    return isFinder() && g ? g->color() : wanted.toRGB();
}

void bGraphics::setPixel(std::int32_t x, std::int32_t y, Color colour) {
    if (!g || x < 1 || y < 1 || x >= width() || y >= height()) return;
    const DeviceSpan cols = deviceSpan(x, g->scale()), rows = deviceSpan(y, g->scale());
    for (std::int32_t dy = rows.first; dy < rows.end; ++dy)
        for (std::int32_t dx = cols.first; dx < cols.end; ++dx) g->setPixel(dx, dy, colour.toRGB());
}

Color bGraphics::pixel(std::int32_t x, std::int32_t y) const {
    if (!g || x < 1 || y < 1 || x >= width() || y >= height()) return Color{};
    return Color::fromRGB(
        g->pixel(deviceSpan(x, g->scale()).first, deviceSpan(y, g->scale()).first));
}

std::shared_ptr<bGraphics::Registry> bGraphics::ensureRegistry() {
    if (!idALL) initIDALL();
    return idALL;
}

void bGraphics::initIDALL() {
    idALL = std::make_shared<Registry>();
    // The surface is made exact, since a blended pixel would name no object.
    if (g) g->setExact(true);
}

void bGraphics::setFindColor(const std::shared_ptr<CLKIDactivable>& object) {
    ensureRegistry();
    const Color colour = object ? object->activeColor(false) : Color::fromRGB(kWhite);
    // A colour already registered is taken over by the new object.
    if (colour.toRGB() != kWhite) (*idALL)[colour.toRGB()] = object;
    setForeColor(colour);
}

std::shared_ptr<CLKIDactivable> bGraphics::findColor(Color colour) const {
    if (!idALL) return nullptr;
    auto found = idALL->find(colour.toRGB());
    if (found == idALL->end()) return nullptr;
    auto object = found->second.lock();
    // An object that took another colour since no longer answers to this one.
    if (object && object->activeColor(false) != colour) return nullptr;
    return object;
}

void bGraphics::clearAll() {
    // The registry is emptied because the surface holding its colours is painted over.
    if (idALL) idALL->clear();
    keptPaint.reset();
    if (g) g->clear(kWhite);
}

void bGraphics::clearArea(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    if (!g) return;
    // Borrow puts the colour and pen back afterwards, so later drawing keeps them.
    Borrow keep(*g);
    g->setColor(kWhite);
    g->fillRect(x, y, w, h);
}

void bGraphics::openPage() {
    // Only a page closed since the last open starts a new one; repeated calls do nothing.
    if (!aPrintPageNeedsFlushing) return;
    aPrintPageNeedsFlushing = false;
    if (startPrinterPage) startPrinterPage();
}

void bGraphics::nextPage() {
    closePage();
    openPage();
}

void bGraphics::incrementPage(bool skip) {
    // The count stops at INT32_MAX rather than overflowing.
    if (!skip && printCurpage < INT32_MAX) ++printCurpage;
}

}  // namespace qib
