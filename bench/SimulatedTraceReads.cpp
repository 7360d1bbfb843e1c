#include "bench/SimulatedTraceReads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace bench_support {

namespace {

// The simulated reads reach about this many columns whatever their number.
constexpr double kGenomeBases = 21000.0;
constexpr double kMeanReadBases = 700.0;
// The share of the simulated errors the reads carry: enough for gaps in the alignment, few
// enough that every read joins the one contig.
constexpr double kNoise = 0.1;
// The height of a called peak, its width in samples and the signal between peaks.
constexpr double kPeakHeight = 1200.0;
constexpr double kPeakWidth = 2.2;
constexpr int kBaseline = 20;
constexpr std::string_view kLetters = "ACGT";

}  // namespace

cap_test::SimulatedReads SimulatedContigReads(int reads) {
    const double coverage = reads * kMeanReadBases / kGenomeBases;
    return cap_test::SimulatedProjectWithOrigins(reads, kSimulatedSeed, coverage, kNoise);
}

ScfRead SimulatedTraces(const std::string& bases, std::mt19937& rng) {
    constexpr int kSpb = kSimulatedSamplesPerBase;
    ScfRead read;
    read.bases = bases;
    const int n = static_cast<int>(bases.size());
    const auto samples = static_cast<std::size_t>(n * kSpb + kSpb);
    std::uniform_int_distribution<int> noise(0, kBaseline);
    for (auto& t : read.traces) {
        t.resize(samples);
        for (auto& v : t) {
            v = static_cast<std::uint16_t>(noise(rng));
        }
    }
    std::uniform_real_distribution<double> height(0.5, 1.0);
    for (int i = 0; i < n; ++i) {
        const int peak = i * kSpb + kSpb / 2;
        read.peaks.push_back(peak);
        const std::size_t trace = kLetters.find(bases[static_cast<std::size_t>(i)]);
        const bool called = trace != std::string_view::npos;
        auto& samplesOfPeak = read.traces[called ? trace : static_cast<std::size_t>(i % 4)];
        const double top = kPeakHeight * height(rng);
        for (int d = -kSpb / 2; d < kSpb / 2; ++d) {
            const double v = top * std::exp(-(d * d) / (2.0 * kPeakWidth * kPeakWidth));
            auto& sample = samplesOfPeak[static_cast<std::size_t>(peak + d)];
            sample = static_cast<std::uint16_t>(std::max<double>(sample, called ? v : v / 3));
        }
    }
    return read;
}

std::vector<std::string> WriteSimulatedTraceFiles(const std::string& folder, int reads) {
    std::mt19937 rng(kSimulatedSeed);
    std::vector<std::string> paths;
    for (const cap_test::TestRead& r : SimulatedContigReads(reads).reads) {
        const std::string path = std::filesystem::path(folder) / (r.name + ".scf");
        if (!WriteScfFile(path, SimulatedTraces(r.sequence, rng))) {
            throw std::runtime_error("the trace file " + path + " cannot be written");
        }
        paths.push_back(path);
    }
    return paths;
}

}  // namespace bench_support
