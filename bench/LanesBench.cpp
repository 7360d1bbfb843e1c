// The alignment control with many text lanes: a full repaint of a screen-sized view and a
// one-page scroll in each direction, and the memory the lanes take per lane.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <malloc.h>

#include <memory>
#include <string>
#include <string_view>

#include "lanes/SorlCtrl.h"
#include "lanes/TextWnd.h"
#include "lanes/model/ScrollMath.h"

namespace {

constexpr int kViewWidth = 1440;
constexpr int kViewHeight = 900;
constexpr int kColumns = 20000;
constexpr int kLanes = 2000;

// One consensus-long text that every lane shows from its own start column, so that the
// lanes' memory is what the control and its lanes cost, not the letters they show.
const std::string& SharedLetters() {
    static const std::string letters = [] {
        std::string text(kColumns, 'A');
        const char bases[] = "ACGT-";
        for (int i = 0; i < kColumns; ++i) {
            text[static_cast<std::size_t>(i)] = bases[(i * 7 + i / 13) % 5];
        }
        return text;
    }();
    return letters;
}

class SharedTextLane final : public lanes::CTextWnd {
public:
    SharedTextLane(std::string title, int start, std::string_view text)
        : CTextWnd(std::move(title), start, ""), text_(text) {}
    std::string_view GetText() const override { return text_; }

private:
    std::string_view text_;
};

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

std::unique_ptr<lanes::CSorlCtrl> MakeControl(int laneCount) {
    auto ctrl = std::make_unique<lanes::CSorlCtrl>();
    ctrl->resize(kViewWidth, kViewHeight);
    auto ruler = std::make_unique<lanes::CRulerWnd>(lanes::kNoColor, "", 0);
    ruler->SetDisplayMode(lanes::kGroupTop);
    ctrl->AddPane(std::move(ruler));
    const std::string_view letters = SharedLetters();
    for (int i = 0; i < laneCount; ++i) {
        const int start = (i * 37) % 500;
        ctrl->AddPane(std::make_unique<SharedTextLane>("Read " + std::to_string(i), start,
                                                       letters.substr(0, kColumns - start)));
    }
    ctrl->Relayout(false);
    return ctrl;
}

void Render(lanes::CSorlCtrl& ctrl, QImage& image) {
    QPainter painter(&image);
    ctrl.render(&painter);
}

// Renders the control after each step, on a control of kLanes lanes.
template <class Step>
void StepAndRender(benchmark::State& state, Step step) {
    auto ctrl = MakeControl(kLanes);
    QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
    ctrl->ScrollToColumn(kColumns / 2);
    Render(*ctrl, image);
    for (auto _ : state) {
        step(*ctrl);
        // What the event loop does after a scroll: deliver the geometry and show events.
        QCoreApplication::sendPostedEvents();
        Render(*ctrl, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FullRepaint(benchmark::State& state) {
    StepAndRender(state, [](lanes::CSorlCtrl&) {});
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_PageScrollRight(benchmark::State& state) {
    StepAndRender(state, [](lanes::CSorlCtrl& ctrl) {
        if (ctrl.GetFirstColumn() + 2 * ctrl.View().GetVisibleColumns() > kColumns) {
            ctrl.ScrollToColumn(0);
        }
        ctrl.OnHScroll(lanes::kPageHigh, ctrl.GetFirstColumn());
    });
}
BENCHMARK(BM_PageScrollRight)->Unit(benchmark::kMillisecond);

void BM_PageScrollDown(benchmark::State& state) {
    StepAndRender(state, [](lanes::CSorlCtrl& ctrl) {
        if (ctrl.View().GetFirstLane() + 200 > kLanes) {
            ctrl.OnVScroll(lanes::kThumbPosition, 0);
        }
        ctrl.OnVScroll(lanes::kPageHigh, ctrl.View().GetFirstLane());
    });
}
BENCHMARK(BM_PageScrollDown)->Unit(benchmark::kMillisecond);

// The heap the control takes for its lanes, per lane, with the letters shared.
void BM_LaneMemory(benchmark::State& state) {
    const int laneCount = static_cast<int>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        auto ctrl = MakeControl(laneCount);
        QImage image(kViewWidth, kViewHeight, QImage::Format_ARGB32_Premultiplied);
        Render(*ctrl, image);
        bytes = HeapInUse() - before;
    }
    state.counters["heap_kib"] = static_cast<double>(bytes) / 1024.0;
    state.counters["bytes_per_lane"] = static_cast<double>(bytes) / laneCount;
}
BENCHMARK(BM_LaneMemory)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
