// The contig working copy on a simulated contig of 1 000 reads of 800 bases (about 40 reads
// over each of 20 000 columns): making the working copy with its rows, one consensus edit
// carried into the reads that cover it, and one read edit with the consensus rebuilt.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "contigwin/model/ContigWorkingCopy.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"

namespace {

constexpr std::int32_t kReads = 1000;
constexpr std::int32_t kReadBases = 800;
constexpr std::int32_t kColumns = 20000;
constexpr std::uint32_t kSeed = 54;

// Reads cut from one random reference at random places, each row its text over the columns.
std::vector<std::string> SimulatedRows() {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> base(0, 3);
    std::string reference;
    for (std::int32_t i = 0; i < kColumns; ++i) {
        reference += "ACGT"[base(random)];
    }
    std::uniform_int_distribution<std::int32_t> start(0, kColumns - kReadBases);
    std::vector<std::string> rows;
    rows.push_back(reference.substr(0, kReadBases));  // column 0 is covered
    for (std::int32_t i = 1; i < kReads; ++i) {
        const std::int32_t s = start(random);
        rows.push_back(std::string(static_cast<std::size_t>(s), ' ') +
                       reference.substr(static_cast<std::size_t>(s), kReadBases));
    }
    return rows;
}

const CKyContig& SimulatedContig() {
    static const std::unique_ptr<CKyContig> contig = contig_test::HandContig(SimulatedRows());
    return *contig;
}

void BM_MakeWorkingCopy(benchmark::State& state) {
    const CKyContig& contig = SimulatedContig();
    contig_test::FakeEditHost host;
    for (auto _ : state) {
        contigmodel::ContigWorkingCopy copy(host);
        copy.Load(contig);
        benchmark::DoNotOptimize(copy.FragmentRows().data());
    }
}
BENCHMARK(BM_MakeWorkingCopy)->Unit(benchmark::kMillisecond);

// One consensus replacement in the middle of the contig, alternating its letter.
void BM_ConsensusEdit(benchmark::State& state) {
    contig_test::FakeEditHost host;
    contigmodel::ContigWorkingCopy copy(host);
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
    contigmodel::ContigWorkingCopy copy(host);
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
