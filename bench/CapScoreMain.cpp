// Assembles simulated and real read sets through the engine with the default settings and
// scores the contigs, so that figures of the assembly can be reproduced:
//   cap_score [--threads N] [--list] [--why] [--errors] SET...
// SET is one of
//   deep:COVERAGE:SEED          reads of 600 to 800 bases over a genome of 20 800 bases at
//                               COVERAGE times (as many reads as that takes)
//   scale:READS:SEED[:PERCENT]  READS reads at 8x coverage (the genome as long as that takes),
//                               PERCENT % of them unrelated (then scored by the digest alone)
//   real:FOLDER                 the traces of a folder of the test data (mutations, scf, abi)
// For each set it prints the reads, the contigs of two reads or more, the reads in them, the
// total length of their consensus (gap columns left out), and for simulated sets the errors per
// kb against the genome (substitutions, extra and missing bases and N, one error each), the
// misjoins and the share of the genome covered; then the seconds of the run and a digest of the
// contigs (equal digests: the same consensus and placements). --threads sets the engine's
// threads (3 unless given); --list adds a line per contig; --why (simulated sets) what the engine
// decided about the reads, set against where they truly lie; --errors each error of the contigs
// of 50 reads or more with the letters of its column.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "bench/CapBenchSupport.h"
#include "bench/CapGenomeScore.h"
#include "bench/CapScoreDecisions.h"
#include "sequencing/assembly/CapEngine.h"
#include "sequencing/project/AssemblySettings.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace {

constexpr double kDeepGenome = 20000;  // the deep sets' genome, less the simulator's margin
constexpr double kReadMean = 700;      // the simulator's mean read length
constexpr double kScaleCoverage = 8.0;
constexpr int kDefaultThreads = 3;
constexpr std::size_t kErrorListReads = 50;

struct Options {
    int threads = kDefaultThreads;
    bool list = false;
    bool why = false;
    bool errors = false;
};

struct ReadSet {
    std::string label;
    cap_test::SimulatedReads sim;  // the reads; the genome and origins of simulated sets
    bool simulated = false;
};

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = s.find(':'); at != std::string::npos; at = s.find(':', from)) {
        parts.push_back(s.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(s.substr(from));
    return parts;
}

std::vector<cap_test::TestRead> FolderReads(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".scf" || ext == ".ab1") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<cap_test::TestRead> reads;
    for (const auto& file : files) {
        if (auto bases = cap_test::ReadTraceBases(file.string()); bases && !bases->empty()) {
            reads.push_back(cap_test::MakeRead(file.filename().string(), *bases));
        }
    }
    return reads;
}

std::optional<ReadSet> MakeSet(const std::string& spec) {
    const std::vector<std::string> p = Split(spec);
    ReadSet set;
    set.label = spec;
    if (p[0] == "deep" && p.size() == 3) {
        const double coverage = std::atof(p[1].c_str());
        if (coverage <= 0) {
            return std::nullopt;
        }
        const int reads = static_cast<int>(coverage * kDeepGenome / kReadMean + 0.5);
        set.sim = cap_test::SimulatedProjectWithOrigins(
            reads, static_cast<std::uint32_t>(std::atol(p[2].c_str())), coverage);
        set.simulated = true;
        return set;
    }
    if (p[0] == "scale" && (p.size() == 3 || p.size() == 4)) {
        const int reads = std::atoi(p[1].c_str());
        const auto seed = static_cast<std::uint32_t>(std::atol(p[2].c_str()));
        const int unrelated = p.size() == 4 ? std::atoi(p[3].c_str()) : 0;
        if (reads <= 0) {
            return std::nullopt;
        }
        if (unrelated > 0) {
            set.sim.reads = cap_test::SimulatedProjectWithUnrelated(reads, seed, unrelated);
            return set;
        }
        set.sim = cap_test::SimulatedProjectWithOrigins(reads, seed, kScaleCoverage);
        set.simulated = true;
        return set;
    }
    if (p[0] == "real" && p.size() == 2) {
        set.sim.reads = FolderReads(std::string(QV_TESTDATA_DIR) + "/" + p[1]);
        return set;
    }
    return std::nullopt;
}

double Digest(const std::vector<CapContigLayout>& contigs) {
    cap_bench::Digest digest;
    for (const CapContigLayout& c : contigs) {
        if (c.placements.size() < 2) {
            continue;
        }
        for (const char ch : c.consensus) {
            digest.Mix(ch);
        }
        for (const CapPlacement& p : c.placements) {
            digest.Mix(
                {p.fragment, p.start, p.end, p.reversed, static_cast<std::int64_t>(p.gaps.size())});
            for (const std::int32_t g : p.gaps) {
                digest.Mix(g);
            }
        }
    }
    return digest.Value();
}

// The genome span the reads of a contig come from, 0-based, end exclusive.
std::pair<std::int64_t, std::int64_t> ReadSpan(const CapContigLayout& c, const ReadSet& set) {
    std::int64_t lo = std::numeric_limits<std::int64_t>::max();
    std::int64_t hi = 0;
    for (const CapPlacement& p : c.placements) {
        const cap_test::ReadOrigin& o = set.sim.origins[static_cast<std::size_t>(p.fragment)];
        lo = std::min<std::int64_t>(lo, o.start);
        hi = std::max<std::int64_t>(hi, std::int64_t{o.start} + o.length);
    }
    return {lo, hi};
}

void PrintErrors(const CapContigLayout& c, const ReadSet& set, const cap_bench::ContigScore& s) {
    const auto counts = cap_test::ColumnCounts(c, set.sim.reads);
    std::vector<std::size_t> columnOf;  // of each base of the consensus
    for (std::size_t k = 0; k < c.consensus.size(); ++k) {
        if (c.consensus[k] != '-') {
            columnOf.push_back(k);
        }
    }
    std::vector<std::int64_t> at = s.errorsAt;
    std::sort(at.begin(), at.end());
    for (const std::int64_t p : at) {
        const std::size_t col = columnOf[static_cast<std::size_t>(p)];
        const auto& n = counts[col];
        std::printf(
            "    error at base %lld, column %zu '%c': A %d C %d G %d T %d other %d gap %d\n",
            static_cast<long long>(p), col, c.consensus[col], n[0], n[1], n[2], n[3], n[4], n[5]);
    }
}

bool Run(const ReadSet& set, const Options& options) {
    const CAssemblySettings settings = cap_test::Defaults();
    CapProgress progress;
    CapCancelEvent cancel;
    CapEngine engine(progress, cancel, nullptr);
    engine.SetThreadCount(options.threads);
    cap_test::DecisionLog log;
    const bool why = options.why && set.simulated;
    if (why) {
        engine.SetDiagnostics(&log);
    }
    std::vector<CapContigLayout> contigs;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = engine.CapRunContigs(cap_test::Views(set.sim.reads), settings, contigs);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::printf("%-24s run failed\n", set.label.c_str());
        return false;
    }
    std::optional<cap_bench::GenomeScorer> scorer;
    if (set.simulated) {
        scorer.emplace(set.sim.genome);
    }
    std::size_t assembled = 0;
    std::size_t placed = 0;
    std::int64_t length = 0;
    std::int64_t errors = 0;
    std::int32_t misjoins = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> covered;
    std::vector<std::string> lines;
    for (const CapContigLayout& c : contigs) {
        if (c.placements.size() < 2) {
            continue;
        }
        ++assembled;
        placed += c.placements.size();
        const auto bases = static_cast<std::int64_t>(
            c.consensus.size() -
            static_cast<std::size_t>(std::count(c.consensus.begin(), c.consensus.end(), '-')));
        length += bases;
        char line[200];
        std::snprintf(line, sizeof line, "  contig %zu: %zu reads, %lld bases", assembled,
                      c.placements.size(), static_cast<long long>(bases));
        std::string text = line;
        if (scorer) {
            const cap_bench::ContigScore s = scorer->Score(c.consensus);
            errors += s.errors;
            misjoins += s.misjoins;
            covered.insert(covered.end(), s.covered.begin(), s.covered.end());
            const auto span = ReadSpan(c, set);
            std::snprintf(line, sizeof line,
                          ", %lld errors (%.2f %% identity), %d misjoins, reads from %lld to %lld",
                          static_cast<long long>(s.errors),
                          bases > 0 ? 100.0 - 100.0 * static_cast<double>(s.errors) /
                                                  static_cast<double>(bases)
                                    : 0.0,
                          s.misjoins, static_cast<long long>(span.first),
                          static_cast<long long>(span.second));
            text += line;
            if (options.errors && c.placements.size() >= kErrorListReads) {
                PrintErrors(c, set, s);
            }
        }
        lines.push_back(text);
    }
    std::printf("%-24s reads %5zu  contigs %3zu  placed %5zu  length %7lld", set.label.c_str(),
                set.sim.reads.size(), assembled, placed, static_cast<long long>(length));
    if (scorer) {
        std::printf(
            "  errors/kb %6.2f  misjoins %d  genome %lld covered %.1f %%",
            length > 0 ? 1000.0 * static_cast<double>(errors) / static_cast<double>(length) : 0.0,
            misjoins, static_cast<long long>(scorer->Length()),
            100.0 * static_cast<double>(cap_bench::GenomeScorer::CoveredBases(covered)) /
                static_cast<double>(scorer->Length()));
    }
    std::printf("  %.1f s  digest %06.0f\n", seconds, Digest(contigs));
    if (options.list) {
        for (const std::string& l : lines) {
            std::printf("%s\n", l.c_str());
        }
    }
    if (why) {
        cap_bench::DecisionReport(set.sim, contigs, log).Print();
    }
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> specs;
    for (int k = 1; k < argc; ++k) {
        const std::string arg = argv[k];
        if (arg == "--threads" && k + 1 < argc) {
            options.threads = std::atoi(argv[++k]);
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg == "--why") {
            options.why = true;
        } else if (arg == "--errors") {
            options.errors = true;
        } else {
            specs.push_back(arg);
        }
    }
    if (specs.empty()) {
        std::fprintf(stderr,
                     "usage: cap_score [--threads N] [--list] [--why] [--errors] SET...\n"
                     "SET: deep:COVERAGE:SEED, scale:READS:SEED[:PERCENT] or real:FOLDER "
                     "(mutations, scf, abi)\n");
        return 2;
    }
    bool ok = true;
    for (const std::string& spec : specs) {
        const std::optional<ReadSet> set = MakeSet(spec);
        if (!set) {
            std::fprintf(stderr, "unknown set or option '%s'\n", spec.c_str());
            return 2;
        }
        ok = Run(*set, options) && ok;
    }
    return ok ? 0 : 1;
}
