// A full canvas redraw (view and finder buffers) of a crowded scene, against the same
// shapes drawn once, antialiased, straight onto a picture; hit testing; and scrolling a
// list of results by one wheel step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "graphics/bGraphics.h"
#include "platform/Host.h"
#include "platform/Surface.h"
#include "toolkit/menuMatrix.h"
#include "toolkit/uiHeadlessHost.h"
#include "toolkit/uiLayer.h"
#include "toolkit/uiList.h"

namespace qib {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

enum class Kind { rect, oval, polygon, label };

struct Shape {
    Kind kind;
    int x, y, w, h;
    Color color;
};

std::vector<Shape> scene(int count) {
    // The fixed seed gives every run, and both redraw benchmarks, the same scene.
    std::mt19937 gen(7);
    // The ranges keep every shape inside the 1920×1080 area: x goes up to 1800, and widths are at
    // most 110.
    std::uniform_int_distribution<int> px(0, kWidth - 120), py(0, kHeight - 60), size(12, 110);
    std::vector<Shape> shapes;
    for (int i = 0; i < count; ++i)
        shapes.push_back({static_cast<Kind>(i % 4), px(gen), py(gen), size(gen), size(gen) / 2 + 8,
                          Color{static_cast<std::uint8_t>(gen()), static_cast<std::uint8_t>(gen()),
                                static_cast<std::uint8_t>(gen())}});
    return shapes;
}

std::vector<int> triangle(const Shape& s) {
    // Three x, y pairs: bottom-left, top-middle and bottom-right of the shape's box.
    return {s.x, s.y + s.h, s.x + s.w / 2, s.y, s.x + s.w, s.y + s.h};
}

std::vector<double> worldTriangle(const Shape& s) {
    std::vector<double> pts{0.0};
    for (int v : triangle(s)) pts.push_back(v);
    return pts;
}

class ShapeSprite : public uiSprite {
  public:
    explicit ShapeSprite(Shape s) : shape(s) {}
    Shape shape;

    void draw(uiEvent&, bGraphics* view, bGraphics* finder) override {
        view->setForeColor(shape.color);
        paint(*view, false);
        // Without a finder buffer only the visible picture is drawn.
        if (!finder) return;
        // The finder buffer gets the same shape in this sprite's find colour; that buffer is what
        // locateInFinder probes in the hit-test benchmark.
        finder->setFindColor(shared_from_this());
        paint(*finder, true);
    }

  private:
    // A label is text on the view and its box on the finder.
    void paint(bGraphics& g, bool finder) {
        const auto& s = shape;
        switch (s.kind) {
            case Kind::rect:
                g.fillRect(s.x, s.y, s.w, s.h);
                break;
            case Kind::oval:
                g.fillOval(s.x, s.y, s.w, s.h);
                break;
            case Kind::polygon:
                g.fillPolygon(worldTriangle(s));
                break;
            case Kind::label:
                if (finder) {
                    // On the finder a label is a 16-pixel band over its box, not its glyphs.
                    g.fillRect(s.x, s.y, s.w, 16);
                } else {
                    g.textSettings("System", 13, false, false, false);
                    g.drawString("Label of a box", s.x, s.y + 13);
                }
                break;
        }
    }
};

struct Scene {
    uiHeadlessHost host{kWidth, kHeight, 1.0};
    std::vector<std::shared_ptr<ShapeSprite>> sprites;

    explicit Scene(int count) {
        auto world = std::make_shared<uiLayer>();
        auto content = std::make_shared<uiList>();
        world->setSpriteVisible(content);
        for (const auto& s : scene(count)) {
            sprites.push_back(std::make_shared<ShapeSprite>(s));
            content->add(sprites.back());
        }
        // The scene is layer, then list, then sprites. It is drawn once before timing, so each
        // measured redraw starts from an already shown world.
        host.canvas->showWorld(world);
        host.canvas->drawRemote();
    }
};

void startHeadless() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    host::ensureApplication();
}

void BM_CanvasFullRedraw(benchmark::State& state) {
    startHeadless();
    Scene s(2000);
    // Each iteration redraws the whole scene into both buffers.
    for (auto _ : state) s.host.canvas->drawRemote();
}
BENCHMARK(BM_CanvasFullRedraw)->Unit(benchmark::kMillisecond);

// The same shapes on one antialiased surface, no toolkit in between.
void BM_PainterBaselineRedraw(benchmark::State& state) {
    startHeadless();
    auto shapes = scene(2000);
    Picture picture(kWidth, kHeight, 24);
    for (auto _ : state) {
        // A new surface is opened on the picture every iteration, so the timing includes its
        // setup.
        auto surface = Surface::on(picture);
        Surface& g = *surface;
        // Clearing to white makes each iteration start from the same picture.
        g.clear(0xFFFFFF);
        for (const auto& s : shapes) {
            g.setColor(s.color.toRGB());
            switch (s.kind) {
                case Kind::rect:
                    g.fillRect(s.x, s.y, s.w, s.h);
                    break;
                case Kind::oval:
                    g.fillOval(s.x, s.y, s.w, s.h);
                    break;
                case Kind::polygon:
                    g.fillPolygon(triangle(s));
                    break;
                case Kind::label:
                    g.setFont("System", 13, false, false, false);
                    g.drawString("Label of a box", s.x, s.y + 13);
                    break;
            }
        }
    }
}
BENCHMARK(BM_PainterBaselineRedraw)->Unit(benchmark::kMillisecond);

void BM_CanvasHitTest(benchmark::State& state) {
    startHeadless();
    // Ranges 20 and 20000 compare the cost of a lookup in a sparse scene and in a crowded one.
    Scene s(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        // Probes the sprites in turn, one per iteration, 2 pixels inside each shape's top-left
        // corner.
        const auto& shape = s.sprites[static_cast<std::size_t>(i++) % s.sprites.size()]->shape;
        // DoNotOptimize keeps the lookup from being optimized away.
        benchmark::DoNotOptimize(s.host.canvas->locateInFinder(shape.x + 2, shape.y + 2));
    }
}
BENCHMARK(BM_CanvasHitTest)->Arg(20)->Arg(20000);

// A list of results whose owner draws each cell: a line of text on a band.
class ResultOwner : public ActionnABLE, public pseudoListable {
  public:
    explicit ResultOwner(std::int32_t count) : cells(count) {}
    std::int32_t cells;

    void action(uiEvent&, uiSprite*, const Value&) override {}
    std::int32_t totalItems(menuMatrix&) override { return cells - 1; }
    void drawPrepare(menuMatrix&, std::int32_t, uiEvent&, bGraphics& view) override {
        view.textSettings("System", 12, false, false, false);
    }
    void drawItem(menuMatrix&, std::int32_t index, std::int32_t, double x, double y, uiEvent&,
                  bGraphics& view, bGraphics*) override {
        // Alternating band colours by index parity.
        view.setForeColor(Color::fromRGB(index % 2 ? 0xEEF3FB : 0xFFFFFF));
        view.fillRect(x, y, 300, 20);
        view.setForeColor(Color::fromRGB(0x223355));
        view.drawString("Result " + std::to_string(index) + " in the page index", x + 4, y + 15);
    }
    void drawHilited(uiEvent&, double, double, bGraphics&) override {}
};

// One wheel notch on the list and the frame that shows it, alternately down and up so
// that even the short list (200 pixels in a view of 120) scrolls at every step.
void BM_GridListScroll(benchmark::State& state) {
    startHeadless();
    uiHeadlessHost host(400, 300);
    auto owner = std::make_shared<ResultOwner>(static_cast<std::int32_t>(state.range(0)));
    auto list = std::make_shared<resultListBox>(owner, 300, 120, 20, 16, "", "", false, false);
    list->theBossDrawEverything = true;
    list->moveTo(20, 20);
    auto layer = std::make_shared<uiLayer>();
    layer->setSpriteVisible(0, list);
    host.canvas->showWorld(layer);
    // One frame before timing draws the list's first state.
    host.frame();
    int direction = 1;
    for (auto _ : state) {
        const double before = list->scroll.y;
        // The point (100, 60) lies inside the list, which sits at (20, 20) and is 300×120.
        host.wheel(100, 60, 0, direction);
        direction = -direction;
        const auto redraws = host.canvas->countOfRedraws;
        host.frame();
        // A step that neither scrolls nor redraws is reported as an error instead of being timed
        // as a success.
        if (list->scroll.y == before || host.canvas->countOfRedraws == redraws)
            state.SkipWithError("the wheel step was not scrolled and drawn");
    }
}
BENCHMARK(BM_GridListScroll)->Arg(10)->Arg(10000);

}  // namespace
}  // namespace qib
