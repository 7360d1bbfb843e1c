// Step 1 of the assembly engine (every read against every other, both orientations) on
// simulated projects of 50, 200 and 800 reads at 8x coverage and on the 20 real reads of the
// mutations test data, with the default settings. Figures: seconds per run (real time), DP cells
// per second of the alignments, pairs compared and overlaps accepted.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sequencing/AssemblySettings.h"
#include "sequencing/assembly/CapEngine.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace {

const std::vector<cap_test::TestRead>& Project(int reads) {
    static std::map<int, std::vector<cap_test::TestRead>> projects;
    auto it = projects.find(reads);
    if (it == projects.end()) {
        it = projects
                 .emplace(reads, reads == 0 ? cap_test::MutationReads(QV_TESTDATA_DIR)
                                            : cap_test::SimulatedProject(reads, 20240611u))
                 .first;
    }
    return it->second;
}

// range(0): reads (0 for the real reads); range(1): threads (0 one per processor).
void BM_Step1(benchmark::State& state) {
    const auto& reads = Project(static_cast<int>(state.range(0)));
    const std::vector<CapFragmentView> views = cap_test::Views(reads);
    CAssemblySettings settings;
    settings.SetDefaults();
    CapProgress progress;
    CapCancelEvent cancel;
    std::uint64_t cells = 0;
    std::size_t overlaps = 0;
    for (auto _ : state) {
        CapEngine engine(progress, cancel, nullptr);
        engine.SetThreadCount(static_cast<int>(state.range(1)));
        if (!engine.CapRunStep1(views, settings)) {
            state.SkipWithError("Step 1 failed");
            break;
        }
        cells += engine.CellCount();
        overlaps = engine.Overlaps().size();
    }
    const auto n = static_cast<double>(reads.size());
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate);
    state.counters["pairs"] = n * (n - 1);
    state.counters["overlaps"] = static_cast<double>(overlaps);
}

BENCHMARK(BM_Step1)
    ->ArgNames({"reads", "threads"})
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({800, 0})
    ->Args({0, 1})
    ->Args({50, 1})
    ->Args({200, 1})
    ->Args({800, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
