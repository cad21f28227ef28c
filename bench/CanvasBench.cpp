// A full canvas redraw (view and finder buffers) of a crowded scene, against the same
// shapes drawn once, antialiased, straight onto a picture; and hit testing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "graphics/bGraphics.h"
#include "platform/Host.h"
#include "platform/Surface.h"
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
    std::mt19937 gen(7);
    std::uniform_int_distribution<int> px(0, kWidth - 120), py(0, kHeight - 60), size(12, 110);
    std::vector<Shape> shapes;
    for (int i = 0; i < count; ++i)
        shapes.push_back({static_cast<Kind>(i % 4), px(gen), py(gen), size(gen), size(gen) / 2 + 8,
                          Color{static_cast<std::uint8_t>(gen()), static_cast<std::uint8_t>(gen()),
                                static_cast<std::uint8_t>(gen())}});
    return shapes;
}

std::vector<int> triangle(const Shape& s) {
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
        if (!finder) return;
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
    for (auto _ : state) s.host.canvas->drawRemote();
}
BENCHMARK(BM_CanvasFullRedraw)->Unit(benchmark::kMillisecond);

// The same shapes on one antialiased surface, no toolkit in between.
void BM_PainterBaselineRedraw(benchmark::State& state) {
    startHeadless();
    auto shapes = scene(2000);
    Picture picture(kWidth, kHeight, 24);
    for (auto _ : state) {
        Surface g(picture);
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
    Scene s(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const auto& shape = s.sprites[static_cast<std::size_t>(i++) % s.sprites.size()]->shape;
        benchmark::DoNotOptimize(s.host.canvas->locateInFinder(shape.x + 2, shape.y + 2));
    }
}
BENCHMARK(BM_CanvasHitTest)->Arg(20)->Arg(20000);

}  // namespace
}  // namespace qib
