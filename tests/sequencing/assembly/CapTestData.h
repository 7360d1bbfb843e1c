#pragma once

// Reads for the assembly engine's tests and benchmark: the bases of real trace files, and
// simulated projects (a random genome sampled by reads from both strands with errors and poor
// ends).

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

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

}  // namespace cap_test
