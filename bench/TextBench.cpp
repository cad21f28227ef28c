// Laying out a long styled text against Qt's own line layout of the same paragraphs,
// and typing one character into a short and into a long text: the cost of a
// keystroke must not grow with the text.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QGuiApplication>
#include <QTextLayout>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "text/TextPresenter.h"

namespace qib {
namespace {

constexpr double kWidth = 600;
constexpr int kViewHeight = 800;
constexpr int kFilledHeight = 160;
constexpr std::size_t kCharsPerParagraph = 75;

void startHeadless() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    host::ensureApplication();
}

// A paragraph: three runs (plain, bold, italic) of French and English words.
struct Paragraph {
    std::vector<std::string> runs;
};

std::vector<Paragraph> corpus(int count) {
    static const std::vector<std::string> words = {
        "le",   "chat",  "était",         "très", "content", "«",     "oui",    "»",     "!",
        "déjà", "élève", "porte-monnaie", "the",  "quick",   "brown", "fox",    "jumps", "over",
        "lazy", "dog",   "and",           "then", "?",       "école", "maître", "été"};
    std::mt19937 gen(11);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::vector<Paragraph> paragraphs(static_cast<std::size_t>(count));
    for (auto& p : paragraphs) {
        std::string all;
        while (all.size() < kCharsPerParagraph) all += words[pick(gen)] + " ";
        const std::size_t a = all.find(' ', all.size() / 3) + 1;
        const std::size_t b = all.find(' ', 2 * all.size() / 3) + 1;
        p.runs = {all.substr(0, a), all.substr(a, b - a), all.substr(b)};
    }
    return paragraphs;
}

std::vector<std::shared_ptr<textStyle>> threeStyles() {
    auto plain = std::make_shared<textStyle>();
    auto bold = std::make_shared<textStyle>();
    bold->tBold = true;
    auto italic = std::make_shared<textStyle>();
    italic->tItalic = true;
    return {plain, bold, italic};
}

std::shared_ptr<textPresenter> textOf(const std::vector<Paragraph>& paragraphs) {
    auto text = std::make_shared<textPresenter>();
    const auto styles = threeStyles();
    for (const auto& p : paragraphs) {
        const auto index = text->addPrep(nullptr);
        for (std::size_t r = 0; r < p.runs.size(); ++r)
            text->addQuickStr(index, p.runs[r], styles[r]);
    }
    text->wrap = true;
    text->width = kWidth;
    return text;
}

void BM_TextLayout(benchmark::State& state) {
    startHeadless();
    auto text = textOf(corpus(2000));
    for (auto _ : state) {
        // As a text just read: nothing measured yet.
        for (const auto& pg : text->chops)
            for (const auto& run : pg->tString) run->lastW = 0;
        text->recalcAfter(true);
        benchmark::DoNotOptimize(text->height);
    }
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMillisecond);

void BM_QtTextLayoutBaseline(benchmark::State& state) {
    startHeadless();
    QFont font("Verdana");
    font.setPixelSize(14);
    struct Prepared {
        QString text;
        QList<QTextLayout::FormatRange> formats;
    };
    std::vector<Prepared> prepared;
    for (const auto& p : corpus(2000)) {
        Prepared one;
        for (std::size_t r = 0; r < p.runs.size(); ++r) {
            const QString piece = QString::fromStdString(p.runs[r]);
            QTextLayout::FormatRange range;
            range.start = static_cast<int>(one.text.size());
            range.length = static_cast<int>(piece.size());
            range.format.setFontWeight(r == 1 ? QFont::Bold : QFont::Normal);
            range.format.setFontItalic(r == 2);
            one.formats.push_back(range);
            one.text += piece;
        }
        prepared.push_back(one);
    }
    for (auto _ : state) {
        double height = 0;
        for (const auto& p : prepared) {
            QTextLayout layout(p.text, font);
            layout.setFormats(p.formats);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(kWidth);
                height += line.height();
            }
            layout.endLayout();
        }
        benchmark::DoNotOptimize(height);
    }
}
BENCHMARK(BM_QtTextLayoutBaseline)->Unit(benchmark::kMillisecond);

// What the canvas does after a keystroke: the band the edit changed cleared and drawn
// again, the rest of the view kept from the frame before; everything when the text's
// height changed. Answers whether it was everything.
bool redrawChange(bGraphics& view, textPresenter& text, double top) {
    constexpr int kOverhang = 4;
    const auto change = text.takeChange();
    if (change.whole) {
        view.clearAll();
        text.draw(view, 0, top);
        return true;
    }
    const int from = static_cast<int>(std::floor(top + change.top)) - kOverhang;
    const int to = static_cast<int>(std::ceil(top + change.bottom)) + kOverhang;
    view.graphics()->setClip(0, from, view.width(), to - from);
    view.clearArea(0, from, view.width(), to - from);
    text.draw(view, 0, top);
    view.graphics()->removeClip();
    return false;
}

// One character typed in the middle of the text, what became dirty laid out again and
// what changed of the visible part drawn on a 600 x 800 view. Ten paragraphs fill only
// part of such a view, so the pair is also run on a view that both texts fill (160
// pixels high).
void BM_TypeCharacter(benchmark::State& state) {
    startHeadless();
    const auto count = static_cast<int>(state.range(0));
    const auto viewHeight = static_cast<int>(state.range(1));
    auto text = textOf(corpus(count));
    text->recalcAfter(true);
    const auto middle = static_cast<std::size_t>(count / 2);
    double top = 0;
    std::int32_t at = 1;
    for (std::size_t i = 0; i < middle; ++i) {
        top += text->chops[i]->presenterData->height;
        at += text->chops[i]->length();
    }
    at += 20;
    state.counters["textHeight"] = text->height;
    auto picture = std::make_shared<Picture>(static_cast<int>(kWidth), viewHeight, 24);
    bGraphics view;
    view.use(picture, std::make_shared<bGContext>());
    const double textTop = viewHeight / 2.0 - top;
    redrawChange(view, *text, textTop);
    int whole = 0;
    for (auto _ : state) {
        text->paste(at, 0, "x");
        whole += redrawChange(view, *text, textTop) ? 1 : 0;
        state.PauseTiming();
        text->clear(at, 1);
        redrawChange(view, *text, textTop);
        state.ResumeTiming();
    }
    state.counters["wholeRedraws"] = whole;
}
BENCHMARK(BM_TypeCharacter)
    ->Args({10, kViewHeight})
    ->Args({2000, kViewHeight})
    ->Args({10, kFilledHeight})
    ->Args({2000, kFilledHeight})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qib
