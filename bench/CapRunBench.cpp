// The whole assembly run (Step 1, hosts and chains, Step 2 over the chain ends, the layout and
// the contigs) through the engine's entry, on simulated projects of 50 to 6 400 reads at 8x
// coverage, also with 20 % unrelated reads that overlap nothing (each a chain end for Step 2),
// and on the 20 real reads of the mutations test data, with the default settings. Figures:
// seconds per run (real time), the seconds of each step, the chain ends compared in Step 2,
// the contigs made and the reads in them, a digest of the contigs (equal digests: the same
// consensus and placements) and the peak memory of one run in a child process (peak_MB).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "bench/CapBenchSupport.h"
#include "sequencing/assembly/CapEngine.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "sequencing/project/AssemblySettings.h"
#include "sequencing/util/ObjectIds.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace {

using FragmentList = std::vector<std::unique_ptr<CKySeqFrag>>;

const FragmentList& RunProject(int reads, int unrelated) {
    static std::map<std::pair<int, int>, FragmentList> projects;
    const auto key = std::make_pair(reads, unrelated);
    auto it = projects.find(key);
    if (it == projects.end()) {
        const std::vector<cap_test::TestRead> source =
            reads == 0 ? cap_test::MutationReads(QV_TESTDATA_DIR)
                       : cap_test::SimulatedProjectWithUnrelated(reads, 20240611u, unrelated);
        FragmentList fragments;
        for (const cap_test::TestRead& read : source) {
            auto frag = std::make_unique<CKySeqFrag>(1, read.sequence, "", read.name);
            frag->RebuildComplement();
            fragments.push_back(std::move(frag));
        }
        it = projects.emplace(key, std::move(fragments)).first;
    }
    return it->second;
}

// A digest of the contigs: names, consensus, and every placement with its gaps.
double ContigDigest(const std::vector<std::unique_ptr<CKyContig>>& contigs) {
    cap_bench::Digest digest;
    for (const auto& c : contigs) {
        for (const char ch : c->m_name) {
            digest.Mix(ch);
        }
        for (const char ch : c->m_consensus) {
            digest.Mix(ch);
        }
        for (const auto& p : c->m_placements) {
            for (const char ch : p->m_id) {
                digest.Mix(ch);
            }
            digest.Mix(
                {p->m_start, p->m_end, p->m_reversed, static_cast<std::int64_t>(p->m_gaps.size())});
            for (const CSymbolOffset& g : p->m_gaps) {
                digest.Mix(g.m_offset);
            }
        }
    }
    return digest.Value();
}

// One run; false when it failed.
bool AssembleOnce(const FragmentList& fragments, const CAssemblySettings& settings, int threads,
                  std::vector<std::unique_ptr<CKyContig>>& result, CapRunFigures* figures) {
    CapProgress progress;
    CapCancelEvent cancel;
    CapEngine engine(progress, cancel, nullptr);
    engine.SetThreadCount(threads);
    ObjectIdCounter ids;
    if (!engine.CapAssemble(fragments, settings, result, ids)) {
        return false;
    }
    if (figures != nullptr) {
        *figures = engine.RunFigures();
    }
    return true;
}

// range(0): reads (0 for the real reads); range(1): unrelated reads in %; range(2): threads
// (0 one per processor).
void BM_WholeRun(benchmark::State& state) {
    const FragmentList& fragments =
        RunProject(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CAssemblySettings settings;
    settings.SetDefaults();
    const int threads = static_cast<int>(state.range(2));
    CapRunFigures total;
    std::size_t contigs = 0;
    std::size_t placed = 0;
    double digest = 0;
    // Measured first, while the benchmark holds nothing but the reads: a child forked after a
    // run would start with the memory the run left to the allocator.
    const double peak = cap_bench::PeakMegabytesInChild([&] {
        std::vector<std::unique_ptr<CKyContig>> result;
        return AssembleOnce(fragments, settings, threads, result, nullptr);
    });
    for (auto _ : state) {
        std::vector<std::unique_ptr<CKyContig>> result;
        CapRunFigures f;
        if (!AssembleOnce(fragments, settings, threads, result, &f)) {
            state.SkipWithError("the run failed");
            break;
        }
        total.step1 += f.step1;
        total.construct += f.construct;
        total.step2 += f.step2;
        total.layout += f.layout;
        total.output += f.output;
        total.ends = f.ends;
        contigs = result.size();
        placed = 0;
        for (const auto& c : result) {
            placed += c->m_placements.size();
        }
        digest = ContigDigest(result);
    }
    const auto per = [&state](double seconds) {
        return benchmark::Counter(seconds / static_cast<double>(state.iterations()));
    };
    state.counters["s_step1"] = per(total.step1);
    state.counters["s_chains"] = per(total.construct);
    state.counters["s_step2"] = per(total.step2);
    state.counters["s_layout"] = per(total.layout);
    state.counters["s_output"] = per(total.output);
    state.counters["ends"] = total.ends;
    state.counters["contigs"] = static_cast<double>(contigs);
    state.counters["placed"] = static_cast<double>(placed);
    state.counters["digest"] = digest;
    state.counters["peak_MB"] = peak;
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
    ->Args({1600, 0, 0})
    ->Args({1600, 20, 0})
    ->Args({3200, 0, 0})
    ->Args({3200, 20, 0})
    ->Args({6400, 0, 0})
    ->Args({6400, 20, 0})
    ->Args({200, 0, 1})
    ->Args({200, 20, 1})
    ->Args({1600, 0, 1})
    ->Args({1600, 20, 1})
    ->Args({3200, 0, 1})
    ->Args({3200, 20, 1})
    ->Args({6400, 0, 1})
    ->Args({6400, 20, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
