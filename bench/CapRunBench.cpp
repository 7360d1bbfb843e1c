// The whole assembly run (Step 1, hosts and chains, Step 2 over the chain ends, the layout and
// the rendering) on simulated projects of 50, 200 and 800 reads at 8x coverage, also with 20 %
// unrelated reads that overlap nothing (each a chain end for Step 2), and on the 20 real reads of
// the mutations test data, with the default settings. Figures: seconds per run (real time), the
// seconds of each step, chain ends compared in Step 2, contigs of two reads or more and the
// reads in them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "sequencing/AssemblySettings.h"
#include "sequencing/assembly/CapEngine.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace {

const std::vector<cap_test::TestRead>& RunProject(int reads, int unrelated) {
    static std::map<std::pair<int, int>, std::vector<cap_test::TestRead>> projects;
    const auto key = std::make_pair(reads, unrelated);
    auto it = projects.find(key);
    if (it == projects.end()) {
        it = projects
                 .emplace(key, reads == 0 ? cap_test::MutationReads(QV_TESTDATA_DIR)
                                          : cap_test::SimulatedProjectWithUnrelated(
                                                reads, 20240611u, unrelated))
                 .first;
    }
    return it->second;
}

// range(0): reads (0 for the real reads); range(1): unrelated reads in %; range(2): threads
// (0 one per processor).
void BM_WholeRun(benchmark::State& state) {
    const auto& reads =
        RunProject(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::vector<CapFragmentView> views = cap_test::Views(reads);
    CAssemblySettings settings;
    settings.SetDefaults();
    CapProgress progress;
    CapCancelEvent cancel;
    CapStepTimes total;
    std::size_t ends = 0;
    std::size_t contigs = 0;
    std::size_t placed = 0;
    for (auto _ : state) {
        CapEngine engine(progress, cancel, nullptr);
        engine.SetThreadCount(static_cast<int>(state.range(2)));
        std::vector<CapContigLayout> result;
        if (!engine.CapRunContigs(views, settings, result)) {
            state.SkipWithError("the run failed");
            break;
        }
        const CapStepTimes& t = engine.StepTimes();
        total.step1 += t.step1;
        total.construct += t.construct;
        total.step2 += t.step2;
        total.layout += t.layout;
        total.output += t.output;
        ends = engine.Ends().size();
        contigs = 0;
        placed = 0;
        for (const CapContigLayout& c : result) {
            if (c.placements.size() >= 2) {
                ++contigs;
                placed += c.placements.size();
            }
        }
    }
    const auto per = [&state](double seconds) {
        return benchmark::Counter(seconds / static_cast<double>(state.iterations()));
    };
    state.counters["s_step1"] = per(total.step1);
    state.counters["s_chains"] = per(total.construct);
    state.counters["s_step2"] = per(total.step2);
    state.counters["s_layout"] = per(total.layout);
    state.counters["s_output"] = per(total.output);
    state.counters["ends"] = static_cast<double>(ends);
    state.counters["contigs"] = static_cast<double>(contigs);
    state.counters["placed"] = static_cast<double>(placed);
}

BENCHMARK(BM_WholeRun)
    ->ArgNames({"reads", "unrelated", "threads"})
    ->Args({0, 0, 0})
    ->Args({50, 0, 0})
    ->Args({200, 0, 0})
    ->Args({800, 0, 0})
    ->Args({50, 20, 0})
    ->Args({200, 20, 0})
    ->Args({800, 20, 0})
    ->Args({200, 0, 1})
    ->Args({200, 20, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
