// The traces of a 3730 read (about 15 000 samples) in a window 1440 pixels wide at the zoom
// that fits the letters: a full repaint (frame, band with its ruler, the four curves with their
// axis, title and the called bases) and a one-page scroll followed by the repaint it brings.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "GraphBenchSupport.h"
#include "graphs/chrom/ChromTracesWnd.h"
#include "graphs/framework/DataClient.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/traces/KyABIFile.h"
#include "sequencing/util/ObjectIds.h"

namespace {

constexpr int kWidth = 1440;
constexpr int kHeight = 420;

struct TracesWindow {
    TracesWindow() {
        CKyABIFile reader;
        ObjectIdCounter ids;
        if (!reader.Open(std::string(QV_TESTDATA_DIR) + "/abi/3730.ab1") ||
            !fragment.LoadFromChromoFile(reader, ids)) {
            return;
        }
        window = std::make_unique<graphs::ChromTracesWnd>(&fragment);
        window->resize(kWidth, kHeight);
        window->show();
        image = QImage(window->size(), QImage::Format_RGB32);
        graphs::CDataClient& client = window->ManagerWindow().Client();
        clientImage = QImage(client.size(), QImage::Format_RGB32);
    }

    void PaintAll() {
        QPainter painter(&image);
        window->render(&painter);
    }

    void PaintClient() {
        QPainter painter(&clientImage);
        window->ManagerWindow().Client().Render(painter);
    }

    CKySeqFrag fragment;
    std::unique_ptr<graphs::ChromTracesWnd> window;
    QImage image;
    QImage clientImage;
};

void Counters(benchmark::State& state, TracesWindow& w) {
    graphs::CChromoGraphDataManager& m = w.window->Manager();
    state.counters["samples"] = m.GetPointCount();
    state.counters["visible_samples"] = m.PixelToPos(m.GetZoomLevel());
}

void BM_ChromFullRepaint(benchmark::State& state) {
    TracesWindow w;
    if (w.window == nullptr) {
        state.SkipWithError("the 3730 read cannot be read");
        return;
    }
    for (auto _ : state) {
        w.PaintAll();
        benchmark::DoNotOptimize(w.image.constBits());
    }
    Counters(state, w);
}
BENCHMARK(BM_ChromFullRepaint)->Unit(benchmark::kMillisecond);

void BM_ChromPageScroll(benchmark::State& state) {
    TracesWindow w;
    if (w.window == nullptr) {
        state.SkipWithError("the 3730 read cannot be read");
        return;
    }
    graph_bench::PageThrough(state, w.window->Manager(), [&w] {
        w.PaintClient();
        benchmark::DoNotOptimize(w.clientImage.constBits());
    });
    Counters(state, w);
}
BENCHMARK(BM_ChromPageScroll)->Unit(benchmark::kMillisecond);

}  // namespace
