// What an idle explorer costs: every 100 ms its command update handlers run, and so do its
// status panes. One such tick over a list of 10 and of 10 000 reads, with one read selected and
// with all of them. Figures: the processor time of one tick (CPU) and the share of one core
// that an idle minute of such ticks takes (core_pct).

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "explorer/ExplorerFrame.h"
#include "explorer/ObjListBox.h"
#include "tests/explorer/ExplorerTestSupport.h"
#include "tests/sequencing/project/ProjectTestSupport.h"

namespace {

constexpr double kTicksPerSecond = 10.0;  // the idle update's interval is 100 ms
constexpr double kPercent = 100.0;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// An explorer over a project of `reads` plain reads, its list active.
class IdleExplorer {
public:
    explicit IdleExplorer(int reads) {
        CKySeqProject& project = app_.NewProjectWithReads(0);
        for (int i = 0; i < reads; ++i) {
            project_test::AddPlainRead(project, "read " + std::to_string(i),
                                       "ACGTTGCAACGTAGCTAGCTAGGATCCA");
        }
        auto services = std::make_unique<explorer::ExplorerServices>();
        services->fileDialogs = std::make_unique<explorer_test::ScriptedFileDialogs>();
        services->confirmRawText = [](const std::string&) { return false; };
        frame_ = std::make_unique<explorer::CExplorerFrame>(
            app_, app_, explorer::ExplorerCommandGroups{}, std::move(services));
        frame_->show();
        frame_->SetActivePane(explorer::CExplorerFrame::Pane::list);
    }
    // The first read, or all of them as Select All does.
    void Select(bool all) {
        frame_->List().UnselectAll();
        if (all) {
            frame_->List().SelectAll();
        } else {
            frame_->SelectListItems({frame_->List().Model().List().Items().front()});
        }
    }
    void Tick() {
        frame_->Actions().UpdateAll();
        frame_->UpdateStatusPanes();
    }
    int Selected() const { return frame_->List().GetSelectedCount(); }

private:
    explorer_test::FakeApplication app_;
    std::unique_ptr<explorer::CExplorerFrame> frame_;
};

IdleExplorer& Explorer(int reads) {
    static std::map<int, std::unique_ptr<IdleExplorer>> explorers;
    std::unique_ptr<IdleExplorer>& entry = explorers[reads];
    if (!entry) {
        entry = std::make_unique<IdleExplorer>(reads);
    }
    return *entry;
}

void BM_IdleTick(benchmark::State& state) {
    IdleExplorer& explorer = Explorer(static_cast<int>(state.range(0)));
    explorer.Select(state.range(1) != 0);
    const double start = ThreadSeconds();
    for (auto _ : state) {
        explorer.Tick();
    }
    const double perTick = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
    state.counters["selected"] = explorer.Selected();
    state.counters["core_pct"] = perTick * kTicksPerSecond * kPercent;
}
BENCHMARK(BM_IdleTick)
    ->ArgNames({"reads", "all"})
    ->Args({10, 0})
    ->Args({10000, 0})
    ->Args({10, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
