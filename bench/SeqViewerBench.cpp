// The sequence viewer over a sequence of 10 million symbols in a 1440 x 900 window: opening it,
// repainting the whole window and jumping to the end. The viewer builds ribbons only for what
// it shows and caches at most twice those: the counters report the ribbons it holds, the ribbons
// visible and the ribbons of the whole sequence.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/qt/draw/PainterDc.h"
#include "tests/seqviewer/SeqViewerTestSupport.h"

namespace {

constexpr int kSymbols = 10'000'000;
constexpr int kRibbonWidth = 60;
constexpr int kWindowWidth = 1440;
constexpr int kWindowHeight = 900;

// The same sequence for every run: the four bases in a fixed pseudo-random order.
std::shared_ptr<const std::string> TenMegabases() {
    static const auto sequence = [] {
        auto text = std::make_shared<std::string>(kSymbols, 'a');
        std::uint32_t state = 12345;
        for (char& c : *text) {
            state = state * 1664525u + 1013904223u;
            c = "acgt"[state >> 30];
        }
        return std::shared_ptr<const std::string>(std::move(text));
    }();
    return sequence;
}

std::unique_ptr<SequenceViewer::TestViewer> OpenViewer() {
    auto viewer = std::make_unique<SequenceViewer::TestViewer>(TenMegabases(), kRibbonWidth);
    viewer->resize(kWindowWidth, kWindowHeight);
    viewer->show();
    viewer->Relayout(false);
    return viewer;
}

void Paint(SequenceViewer::TestViewer& viewer, QImage& image) {
    QPainter painter(&image);
    platform::PainterDc dc(painter);
    viewer.PaintView(dc);
}

void BM_OpenViewer(benchmark::State& state) {
    TenMegabases();
    for (auto _ : state) {
        auto viewer = OpenViewer();
        benchmark::DoNotOptimize(viewer->View().TopStart());
        state.PauseTiming();
        viewer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenViewer)->Unit(benchmark::kMillisecond);

void BM_RepaintWindow(benchmark::State& state) {
    auto viewer = OpenViewer();
    QImage image(viewer->viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        Paint(*viewer, image);
    }
    state.counters["ribbons"] = static_cast<double>(viewer->CachedRibbons());
}
BENCHMARK(BM_RepaintWindow)->Unit(benchmark::kMillisecond);

void BM_JumpToEnd(benchmark::State& state) {
    auto viewer = OpenViewer();
    QImage image(viewer->viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        viewer->SetTopRibbon(0);
        viewer->Relayout(false);  // the end's ribbons are not cached
        state.ResumeTiming();
        viewer->SetTopRibbon(kSymbols / kRibbonWidth + 1);
        Paint(*viewer, image);
    }
    state.counters["ribbons"] = static_cast<double>(viewer->CachedRibbons());
    state.counters["visible"] = static_cast<double>(
        (viewer->View().BottomStart() - viewer->View().TopStart()) / kRibbonWidth + 1);
    state.counters["all_ribbons"] = static_cast<double>(kSymbols / kRibbonWidth);
}
BENCHMARK(BM_JumpToEnd)->Unit(benchmark::kMillisecond);

}  // namespace
