// Opening a fragment window on a read of a 3730 sequencer until it is ready to paint: the
// document takes the project's read into its working copy, the frame builds all three panes
// (Info, Sequence, Chromatogram with its traces and base row) and lays them out, and the window
// is painted once into an image.

#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>

#include "app/api/TopFrames.h"
#include "fragwin/frame/FragmentFrame.h"
#include "fragwin/model/FragmentDoc.h"
#include "fragwin/panes/StandardFragmentPanes.h"
#include "platform/Profile.h"
#include "tests/support/LooseFragmentHost.h"
#include "tests/support/TraceRead.h"

namespace {

constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 800;

class NoOtherFrame final : public app::TopFrames {
public:
    QWidget* OtherTopFrame() const override { return nullptr; }
};

void BM_OpenFragmentWindow(benchmark::State& state) {
    const std::unique_ptr<CKySeqFrag> read = test_support::LoadTraceRead("abi/3730.ab1");
    read->m_view_settings = FragViewSettings::Defaults();
    NoOtherFrame frames;
    platform::MemoryProfile profile;
    fragwin_test::LooseHost host;
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        fragwin::CFragmentDoc document(host);
        document.SetFragment(read.get());
        fragwin::FragmentFrameContext context;
        context.frames = &frames;
        context.profile = &profile;
        context.panes = fragwin::StandardFragmentPanes();
        fragwin::CFragmentFrame frame(document, std::move(context));
        frame.resize(kWindowWidth, kWindowHeight);
        frame.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["bases"] = static_cast<double>(read->m_sequence.size());
}
BENCHMARK(BM_OpenFragmentWindow)->Unit(benchmark::kMillisecond);

}  // namespace
