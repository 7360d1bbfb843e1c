#pragma once

// Reads for the assembly engine's tests and benchmark: the bases of real trace files, and
// simulated projects (a random genome sampled by reads from both strands with errors and poor
// ends); and a listener that records what a run reports.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sequencing/assembly/CapContigTypes.h"
#include "sequencing/assembly/CapDiagnostics.h"
#include "sequencing/assembly/CapRunSignals.h"
#include "sequencing/assembly/CapTypes.h"
#include "sequencing/project/AssemblySettings.h"

namespace cap_test {

// The built-in assembly settings.
CAssemblySettings Defaults();

// n random bases.
std::string Random(std::mt19937& rng, std::size_t n);

struct TestRead {
    std::string name;
    std::string sequence;
    std::string complement;
};

char ComplementLetter(char c);

std::string ReverseComplement(const std::string& s);

TestRead MakeRead(std::string name, std::string sequence);

std::vector<CapFragmentView> Views(const std::vector<TestRead>& reads);

// The read as the assembly engine holds it, with its word index built.
CapFragment IndexedFragment(const TestRead& read);

// The called bases of a trace file, upper case; nothing when the file cannot be read.
std::optional<std::string> ReadTraceBases(const std::string& path);

// The 20 reads of the mutations folder, in file name order; none when the folder is missing.
std::vector<TestRead> MutationReads(const std::string& testdata);

// Where a simulated read came from: its piece of the genome and its strand.
struct ReadOrigin {
    std::uint32_t start = 0;  // 0-based in the genome
    std::uint32_t length = 0;
    bool reversed = false;
};

struct SimulatedReads {
    std::string genome;
    std::vector<TestRead> reads;
    std::vector<ReadOrigin> origins;
};

// A simulated project: a random genome covered `coverage` times by reads of 600 to 800 bases
// from both strands, each with 1 to 3 % substitutions, insertions and deletions and with
// N-rich ends. The same seed gives the same reads. With `noise` 0 the reads are exact copies of
// the genome's pieces.
SimulatedReads SimulatedProjectWithOrigins(int readCount, std::uint32_t seed, double coverage = 8.0,
                                           double noise = 1.0);

std::vector<TestRead> SimulatedProject(int readCount, std::uint32_t seed, double coverage = 8.0);

// A simulated project with a share of unrelated reads: `readCount` reads of which
// `unrelatedPercent` % are random sequences of the same lengths that overlap nothing, spread
// evenly through the list.
std::vector<TestRead> SimulatedProjectWithUnrelated(int readCount, std::uint32_t seed,
                                                    int unrelatedPercent);

// The symbols of each column of a contig: A, C, G, T, any other letter, gap.
std::vector<std::array<std::int32_t, 6>> ColumnCounts(const CapContigLayout& contig,
                                                      const std::vector<TestRead>& reads);

// Records what the engine sends: each report's text and percentage, and the ends of runs; can
// ask for a cancel at a given report (counted from 1).
class Recorder : public CapListener {
public:
    explicit Recorder(CapCancelEvent& cancel) : m_cancel(cancel) {}

    void OnCapInProgress(const CapProgress& progress) override {
        progress.Read([this](const std::string& text, std::int32_t percent) {
            texts.push_back(text);
            percents.push_back(percent);
        });
        if (static_cast<int>(texts.size()) == cancelAt) {
            m_cancel.Set();
        }
    }
    void OnCapSuccess() override { ++successes; }
    void OnCapFailure() override { ++failures; }

    std::vector<std::string> texts;
    std::vector<std::int32_t> percents;
    int successes = 0;
    int failures = 0;
    int cancelAt = -1;

private:
    CapCancelEvent& m_cancel;
};

// Keeps every decision the engine tells of, in its order.
class DecisionLog : public CapDiagnostics {
public:
    struct Pair {
        int step = 0;
        std::int32_t f = 0;
        int o = 0;
        std::int32_t j = 0;
        CapPairVerdict verdict = CapPairVerdict::accepted;
        CapPairFigures figures;
        CapOverlap record;  // accepted pairs only
        bool operator==(const Pair&) const = default;
    };
    template <class Verdict>
    struct Decision {
        int step = 0;
        CapOverlap record;
        Verdict verdict{};
        bool operator==(const Decision&) const = default;
    };

    void OnPair(int step, std::int32_t f, int o, std::int32_t j, CapPairVerdict verdict,
                const CapPairFigures& figures, const CapOverlap& record) override {
        pairs.push_back({step, f, o, j, verdict, figures,
                         verdict == CapPairVerdict::accepted ? record : CapOverlap()});
    }
    void OnHost(int step, const CapOverlap& record, CapHostVerdict verdict) override {
        hosts.push_back({step, record, verdict});
    }
    void OnJoin(int step, const CapOverlap& record, CapJoinVerdict verdict) override {
        joins.push_back({step, record, verdict});
    }

    std::vector<Pair> pairs;
    std::vector<Decision<CapHostVerdict>> hosts;
    std::vector<Decision<CapJoinVerdict>> joins;
};

}  // namespace cap_test
