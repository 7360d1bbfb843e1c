// Step 1 of the assembly engine (every read against every other, both orientations) on
// simulated projects of 50 to 6 400 reads at 8x coverage and on the 20 real reads of the
// mutations test data, with the default settings. Figures: seconds per run (real time), DP cells
// per second of the alignments, pairs compared and overlaps accepted.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sequencing/assembly/CapEngine.h"
#include "sequencing/project/AssemblySettings.h"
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

// A digest of the accepted overlaps, to see that a change kept every result.
double Digest(const std::vector<CapOverlap>& overlaps) {
    std::uint32_t h = 2166136261u;
    const auto mix = [&h](std::int64_t v) {
        for (int k = 0; k < 8; ++k) {
            h = (h ^ static_cast<std::uint32_t>((v >> (8 * k)) & 0xFF)) * 16777619u;
        }
    };
    for (const CapOverlap& o : overlaps) {
        for (std::int64_t v :
             {std::int64_t{o.x}, std::int64_t{o.y}, std::int64_t{o.yStart}, std::int64_t{o.yEnd},
              std::int64_t{o.xStart}, std::int64_t{o.xEnd}, std::int64_t{o.yOrientation},
              std::int64_t{o.xOrientation}, std::int64_t{o.score}, std::int64_t{o.length},
              std::int64_t{o.matches}, std::int64_t{o.kind}, std::int64_t{o.next}}) {
            mix(v);
        }
    }
    return static_cast<double>(h % 1000000u);  // six digits, shown exactly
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
    double digest = 0;
    for (auto _ : state) {
        CapEngine engine(progress, cancel, nullptr);
        engine.SetThreadCount(static_cast<int>(state.range(1)));
        if (!engine.CapRunStep1(views, settings)) {
            state.SkipWithError("Step 1 failed");
            break;
        }
        cells += engine.CellCount();
        overlaps = engine.Overlaps().size();
        digest = Digest(engine.Overlaps());
    }
    const auto n = static_cast<double>(reads.size());
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(cells), benchmark::Counter::kIsRate);
    state.counters["pairs"] = n * (n - 1);
    state.counters["overlaps"] = static_cast<double>(overlaps);
    state.counters["digest"] = digest;
}

BENCHMARK(BM_Step1)
    ->ArgNames({"reads", "threads"})
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({800, 0})
    ->Args({1600, 0})
    ->Args({3200, 0})
    ->Args({6400, 0})
    ->Args({0, 1})
    ->Args({50, 1})
    ->Args({200, 1})
    ->Args({800, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// One alignment of two overlapping simulated reads of about 700 bases, on one thread:
// range(0) 0 the overlap score, 1 the path of its region; range(1) 1 vector kernels, 0 portable.
void BM_Align(benchmark::State& state) {
    const auto& reads = Project(50);
    CAssemblySettings settings;
    settings.SetDefaults();
    CapProgress progress;
    CapCancelEvent cancel;
    CapEngine engine(progress, cancel, nullptr);
    engine.SetThreadCount(1);
    engine.SetVectorKernels(state.range(1) != 0);
    if (!engine.CapRunStep1(cap_test::Views(reads), settings) || engine.Overlaps().empty()) {
        state.SkipWithError("no overlap");
        return;
    }
    const CapOverlap& o = engine.Overlaps().front();
    const CapFragment& y = engine.Fragments()[static_cast<std::size_t>(o.y)];
    const CapFragment& x = engine.Fragments()[static_cast<std::size_t>(o.x)];
    CapWorkspace& ws = engine.Workspace();
    const CapAlignContext& ctx = engine.AlignContext();
    const std::uint64_t before = ws.cells;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            CapAlignScore(ctx, ws, y.Sequence(o.yOrientation), x.Sequence(o.xOrientation), y.length,
                          x.length, o.yOrientation, o.xOrientation);
        } else {
            ws.ResetPath();
            CapAlignPath(ctx, ws, y.Sequence(o.yOrientation) + o.yStart - 1,
                         x.Sequence(o.xOrientation) + o.xStart - 1, o.yEnd - o.yStart + 1,
                         o.xEnd - o.xStart + 1, ctx.gapOpen, ctx.gapOpen);
        }
        benchmark::DoNotOptimize(ws.score);
    }
    state.counters["cells/s"] =
        benchmark::Counter(static_cast<double>(ws.cells - before), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_Align)
    ->ArgNames({"path", "vector"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
