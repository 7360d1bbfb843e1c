// Throughput of reading and writing a large GenBank entry: a molecule of a few megabases built
// from the records of a real plasmid entry (its sequence repeated, its features placed again on
// every copy), written once and then read and written again and again.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "moldata/features/FeatureTypeTable.h"
#include "moldata/model/KyMol.h"
#include "moldata/stream/KyFile.h"
#include "moldata/stream/KyStream.h"

namespace {

constexpr int copies = 320;  // 320 x 9609 bp: about 3.1 megabases

// The large molecule, built once from seqfiles/genbank/NC_005816.gb.
const CKyMol& LargeMolecule() {
    static const std::unique_ptr<CKyMol> large = [] {
        InitFeatureKeyMaps();
        CKyStream stream(std::string(QV_TESTDATA_DIR) + "/seqfiles/genbank/NC_005816.gb",
                         CKyFile::modeRead);
        CKyMol source(1);
        int lines = 0;
        if (source.ReadGenBank(stream, lines) != seqReadMolecule) {
            return std::unique_ptr<CKyMol>();
        }
        auto mol = std::make_unique<CKyMol>(1);
        mol->CopyFrom(source);
        mol->m_linear = 1;
        mol->m_features.clear();
        mol->m_sequence.clear();
        const std::int32_t unit = source.m_length;
        for (int copy = 0; copy < copies; ++copy) {
            mol->m_sequence += source.m_sequence;
            for (const auto& feature : source.m_features) {
                auto placed = std::make_unique<CKyFeature>(*feature);
                placed->m_start += copy * unit;
                placed->m_end += copy * unit;
                placed->m_location.clear();  // written from the positions and segments
                mol->m_features.push_back(std::move(placed));
            }
        }
        mol->m_length = static_cast<std::int32_t>(mol->m_sequence.size());
        return mol;
    }();
    return *large;
}

std::string Write(CKyMol& mol) {
    CKyStream out(1 << 20);
    mol.WriteGenBank(out, 2, 2);
    return out.TakeBuffer().value_or("");
}

// The entry's text, written once.
const std::string& LargeEntry() {
    static const std::string text = [] {
        CKyMol copy(1);
        copy.CopyFrom(LargeMolecule());
        return Write(copy);
    }();
    return text;
}

void BM_ReadLargeGenBankEntry(benchmark::State& state) {
    const std::string& text = LargeEntry();
    for (auto _ : state) {
        CKyStream stream(std::make_unique<std::string>(text), 0);
        CKyMol mol(1);
        int lines = 0;
        const int result = mol.ReadGenBank(stream, lines);
        benchmark::DoNotOptimize(result);
        if (result != seqReadMolecule) {
            state.SkipWithError("the entry did not read");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["entry_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadLargeGenBankEntry)->Unit(benchmark::kMillisecond);

void BM_WriteLargeGenBankEntry(benchmark::State& state) {
    CKyMol mol(1);
    mol.CopyFrom(LargeMolecule());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = Write(mol);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteLargeGenBankEntry)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
