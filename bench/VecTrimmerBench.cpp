// The vector trimmer over 1 000 reads of 800 bases with one vector (pUC18 of the test data) and
// two insertion points (its EcoRI and HindIII sites). A quarter of the reads are plain; the others
// carry a vector stretch at one end, in the orientations a read of either strand shows, some with
// a base gained or lost inside it. Figures: time for all reads, and how many were cut at each end.

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "moldata/stream/KyStream.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/trim/FragVecTimSettings.h"
#include "sequencing/trim/FragVecTrimmer.h"
#include "sequencing/util/Iupac.h"

namespace {

constexpr std::size_t kReads = 1000;
constexpr std::size_t kReadLength = 800;
constexpr std::uint32_t kSeed = 20240611u;
constexpr std::size_t kShortestStretch = 30;
constexpr std::size_t kLongestStretch = 90;

// The settings with pUC18, used, its EcoRI and HindIII sites as insertion points.
std::unique_ptr<CFragVecTimSettings> Settings() {
    auto vector = std::make_unique<CContaminationDesc>();
    CKyStream stream;
    std::int32_t lines = 0;
    if (!stream.Open(std::string(QV_TESTDATA_DIR) + "/vectors/puc18.seq", CKyFile::modeRead) ||
        vector->ReadPlainSequence(stream, lines) != seqReadMolecule)
        return nullptr;
    for (char& c : vector->m_sequence)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    vector->m_name = "puc18";
    for (const char* site : {"GAATTC", "AAGCTT"}) {
        const auto at = static_cast<std::int32_t>(vector->m_sequence.find(site));
        vector->AddMark(at, 6, at + 1, site, true);
    }
    vector->RebuildPositions();
    vector->SetUsed(true);
    auto settings = std::make_unique<CFragVecTimSettings>();
    settings->AddContamination(std::move(vector));
    return settings;
}

// Reads of random inserts; three of every four carry a vector stretch at one end: the bases
// before a site at the 5' end, the reverse complement of those after it at the 5' end, or the
// bases after it at the 3' end. Every second stretch lost a base in its middle.
std::vector<std::string> Reads(const CFragVecTimSettings& settings) {
    const auto [before, after] = settings.GetContamination(0).GetInsertionSides(0);
    const std::string afterReverse = ReverseComplementIupac(after);
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> base(0, 3);
    std::uniform_int_distribution<std::size_t> stretchLength(kShortestStretch, kLongestStretch);
    std::vector<std::string> reads;
    for (std::size_t r = 0; r < kReads; ++r) {
        std::string insert;
        for (std::size_t i = 0; i < kReadLength; ++i)
            insert += "ACGT"[base(random)];
        const std::size_t length = stretchLength(random);
        std::string stretch;
        switch (r % 4) {
            case 1:
                stretch = before.substr(before.size() - length);
                break;
            case 2:
                stretch = afterReverse.substr(afterReverse.size() - length);
                break;
            case 3:
                stretch = after.substr(0, length);
                break;
            default:
                break;
        }
        if (!stretch.empty() && r % 8 >= 4)
            stretch.erase(stretch.size() / 2, 1);
        std::string read = r % 4 == 3 ? insert.substr(0, kReadLength - stretch.size()) + stretch
                                      : stretch + insert.substr(0, kReadLength - stretch.size());
        reads.push_back(std::move(read));
    }
    return reads;
}

void BM_VectorTrimmer(benchmark::State& state) {
    const std::unique_ptr<CFragVecTimSettings> settings = Settings();
    if (settings == nullptr) {
        state.SkipWithError("puc18.seq of the test data does not read");
        return;
    }
    std::vector<std::unique_ptr<CKySeqFrag>> fragments;
    for (const std::string& read : Reads(*settings))
        fragments.push_back(std::make_unique<CKySeqFrag>(1, read, "1", "read"));
    std::size_t left = 0;
    std::size_t right = 0;
    for (auto _ : state) {
        left = 0;
        right = 0;
        CFragVecTrimmer trimmer;
        trimmer.SetSettings(settings.get());
        for (const auto& fragment : fragments) {
            trimmer.SetFragment(fragment.get());
            benchmark::DoNotOptimize(trimmer.Trim(nullptr, 0));
            left += trimmer.GetLeftTrim() > 0 ? 1 : 0;
            right += trimmer.GetRightTrim() > 0 ? 1 : 0;
        }
    }
    state.counters["reads"] = static_cast<double>(fragments.size());
    state.counters["cut_5"] = static_cast<double>(left);
    state.counters["cut_3"] = static_cast<double>(right);
}
BENCHMARK(BM_VectorTrimmer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
