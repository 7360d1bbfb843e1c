// The base row's edits on a 1 000-base read of a 3730 sequencer: 10 000 single-base edits
// (replacements, and typed insertions deleted again), their undo, and a paste of 5 000 bases.
// The counter "per_edit" is the time of one edit or one undo.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "tests/baserow_model/RowModelTestSupport.h"

namespace {

constexpr std::int32_t kReadBases = 1000;
constexpr std::int32_t kEdits = 10000;
constexpr std::int32_t kPastedBases = 5000;
// Spreads the edits over the read.
constexpr std::int32_t kPositionStride = 37;
constexpr const char* kRead = "abi/3730.ab1";

// A row on the read cut to 1 000 bases, with no bound on its undo list.
std::unique_ptr<row_test::Row> MakeRow() {
    auto row = std::make_unique<row_test::Row>(kRead);
    CKySeqFrag& fragment = row->Fragment();
    const auto length = static_cast<std::int32_t>(fragment.m_sequence.size());
    if (length > kReadBases) {
        fragment.TrimRight(length - kReadBases, 1, 1);
    }
    row->host.undoLevel = 0;
    return row;
}

std::int32_t EditPosition(std::int32_t i) {
    return (i * kPositionStride) % (kReadBases - 2) + 1;
}

void SetPerEdit(benchmark::State& state, std::int64_t editsPerIteration) {
    state.counters["per_edit"] = benchmark::Counter(
        static_cast<double>(editsPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReplaceBases(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto row = MakeRow();
        state.ResumeTiming();
        for (std::int32_t i = 0; i < kEdits; ++i) {
            const std::int32_t p = EditPosition(i);
            const char letter = row->Bases()[static_cast<std::size_t>(p)] == 'A' ? 'C' : 'A';
            row->editor.ReplaceRange(p, p, letter, baserow::EditEffects{});
        }
        benchmark::DoNotOptimize(row->Bases().data());
    }
    SetPerEdit(state, kEdits);
}
BENCHMARK(BM_ReplaceBases)->Unit(benchmark::kMillisecond);

void BM_UndoReplacedBases(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto row = MakeRow();
        for (std::int32_t i = 0; i < kEdits; ++i) {
            const std::int32_t p = EditPosition(i);
            const char letter = row->Bases()[static_cast<std::size_t>(p)] == 'A' ? 'C' : 'A';
            row->editor.ReplaceRange(p, p, letter, baserow::EditEffects{});
        }
        state.ResumeTiming();
        for (std::int32_t i = 0; i < kEdits; ++i) {
            row->editor.Undo(true);
        }
        benchmark::DoNotOptimize(row->Bases().data());
    }
    SetPerEdit(state, kEdits);
}
BENCHMARK(BM_UndoReplacedBases)->Unit(benchmark::kMillisecond);

// A typed letter and Backspace at the same caret: two single-base edits, then both undone.
void BM_TypeDeleteAndUndo(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto row = MakeRow();
        state.ResumeTiming();
        for (std::int32_t i = 0; i < kEdits / 2; ++i) {
            row->view.caret = EditPosition(i);
            row->editor.HandleKey('G', {});
            row->editor.HandleKey(baserow::kVkBack, {});
        }
        for (std::int32_t i = 0; i < kEdits; ++i) {
            row->editor.Undo(true);
        }
        benchmark::DoNotOptimize(row->Bases().data());
    }
    SetPerEdit(state, 2 * kEdits);
}
BENCHMARK(BM_TypeDeleteAndUndo)->Unit(benchmark::kMillisecond);

void BM_Paste5000Bases(benchmark::State& state) {
    const std::string bases = [] {
        std::string text(kPastedBases, 'A');
        for (std::int32_t i = 0; i < kPastedBases; ++i) {
            text[static_cast<std::size_t>(i)] = "ACGT"[(i * 7 + i / 11) % 4];
        }
        return text;
    }();
    for (auto _ : state) {
        state.PauseTiming();
        auto row = MakeRow();
        state.ResumeTiming();
        const platform::Status pasted = row->editor.PasteText({0, bases, kReadBases / 2}, true);
        benchmark::DoNotOptimize(pasted.ok());
    }
    SetPerEdit(state, kPastedBases);
}
BENCHMARK(BM_Paste5000Bases)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
