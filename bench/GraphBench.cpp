// The graph manager window at 1440 by 900 pixels holding a graph of 100 000 positions: a full
// repaint (frame, band with its ruler, graph with its axis, ruler and title) and a one-page
// scroll followed by the repaint it brings, at three zooms: the whole range in the window
// (many positions per pixel column), one pixel per position, and ten pixels per position.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "GraphBenchSupport.h"
#include "graphs/framework/DataClient.h"
#include "graphs/framework/DataManagerWnd.h"

namespace {

constexpr int kPoints = 100000;
constexpr int kWidth = 1440;
constexpr int kHeight = 900;

// A manager window with one graph filling its graph area, zoomed by `pixelsPerTenPositions`
// (0: the whole range fits the data area).
struct GraphWindow {
    explicit GraphWindow(int pixelsPerTenPositions)
        : window(std::make_unique<graphs::CDataManager>()) {
        window.resize(kWidth, kHeight);
        window.Create(kPoints);
        graphs::CDataManager& m = window.Manager();
        auto graph = std::make_unique<graphs::CDatagram>("Signal of a trace, 100 000 positions");
        graphs::CDatagram* g = graph.get();
        m.AddGraph(std::move(graph));
        std::vector<double> values(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            values[static_cast<std::size_t>(i)] = std::sin(i * 0.05) * 100.0 + (i % 7) * 3.0;
        }
        g->SetValues(std::move(values));
        const CRect area = m.GetGraphArea();
        g->SetRect(0, 0, area.Width(), area.Height());
        m.RecalcLayout();
        const int scale =
            pixelsPerTenPositions == 0 ? m.GetZoomLevel() : kPoints / 10 * pixelsPerTenPositions;
        m.SetScale(scale, false);
        m.RecalcLayout();
        image = QImage(window.size(), QImage::Format_RGB32);
        clientImage = QImage(window.Client().size(), QImage::Format_RGB32);
    }

    void PaintAll() {
        QPainter frame(&image);
        window.render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        QPainter client(&clientImage);
        window.Client().Render(client);
    }

    void PaintClient() {
        QPainter client(&clientImage);
        window.Client().Render(client);
    }

    graphs::CDataManagerWnd window;
    QImage image;
    QImage clientImage;
};

void ZoomArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("px_per_10_positions")->Arg(0)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
}

void BM_GraphFullRepaint(benchmark::State& state) {
    GraphWindow w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        w.PaintAll();
        benchmark::DoNotOptimize(w.clientImage.constBits());
    }
    state.counters["visible_positions"] =
        w.window.Manager().PixelToPos(w.window.Manager().GetZoomLevel());
}
BENCHMARK(BM_GraphFullRepaint)->Apply(ZoomArgs);

void BM_GraphPageScroll(benchmark::State& state) {
    GraphWindow w(static_cast<int>(state.range(0)));
    graph_bench::PageThrough(state, w.window.Manager(), [&w] {
        w.PaintClient();
        benchmark::DoNotOptimize(w.clientImage.constBits());
    });
}
BENCHMARK(BM_GraphPageScroll)->Apply(ZoomArgs);

}  // namespace
