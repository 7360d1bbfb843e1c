// The contig working copy on a simulated contig of 1 000 reads of 800 bases (about 40 reads
// over each of 20 000 columns): making the working copy with its rows, one consensus edit
// carried into the reads that cover it, and one read edit with the consensus rebuilt.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "ContigBenchSupport.h"
#include "contigwin/model/ContigWorkingCopy.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"

namespace {

using contig_bench::kColumns;
using contig_bench::kReadBases;
using contig_bench::kReads;
using contig_bench::SimulatedContig;

void BM_MakeWorkingCopy(benchmark::State& state) {
    const CKyContig& contig = SimulatedContig();
    contig_test::FakeEditHost host;
    for (auto _ : state) {
        contigwin::ContigWorkingCopy copy(host);
        copy.Load(contig);
        benchmark::DoNotOptimize(copy.FragmentRows().data());
    }
}
BENCHMARK(BM_MakeWorkingCopy)->Unit(benchmark::kMillisecond);

// One consensus replacement in the middle of the contig, alternating its letter.
void BM_ConsensusEdit(benchmark::State& state) {
    contig_test::FakeEditHost host;
    contigwin::ContigWorkingCopy copy(host);
    copy.Load(SimulatedContig());
    const std::int32_t column = kColumns / 2;
    std::int32_t i = 0;
    for (auto _ : state) {
        const char letter = ++i % 2 == 0 ? 'A' : 'C';
        copy.EditRow(contig_test::kContigId, [column, letter](baserow::RowEditor& e) {
            e.ReplaceRange(column, column, letter, contig_test::kUserEdit);
        });
    }
}
BENCHMARK(BM_ConsensusEdit)->Unit(benchmark::kMillisecond);

// One base deleted from a read and put back, each carried through the contig.
void BM_ReadEdit(benchmark::State& state) {
    contig_test::FakeEditHost host;
    contigwin::ContigWorkingCopy copy(host);
    copy.Load(SimulatedContig());
    const notices::FragmentKey read = copy.FragmentRows()[kReads / 2]->Key();
    const std::int32_t at = kReadBases / 2;
    for (auto _ : state) {
        copy.EditRow(
            read, [at](baserow::RowEditor& e) { e.DeleteRange(at, at, contig_test::kUserEdit); });
        copy.EditRow(read, [at](baserow::RowEditor& e) {
            static_cast<void>(e.PasteText({0, "A", at}, true));
        });
    }
    state.counters["per_edit"] = benchmark::Counter(
        2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadEdit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
