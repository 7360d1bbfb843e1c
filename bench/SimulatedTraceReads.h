#pragma once

// The simulated trace reads of a large contig: reads of 600 to 800 bases sampled from both
// strands of a random genome of about 21 000 bases, with errors and poor ends, each given four
// traces with one peak per base, as the contig window's benchmark and a trial by hand use them.
// The same count gives the same reads and traces every time.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/ScfTraceFile.h"
#include "tests/sequencing/assembly/CapTestData.h"

namespace bench_support {

// Samples of a simulated trace per base.
inline constexpr int kSimulatedSamplesPerBase = 12;
// The seed of the simulated genome, reads and traces.
inline constexpr std::uint32_t kSimulatedSeed = 20240611u;

// The simulated reads of a set of `reads` reads, enough to cover the genome `reads` times its
// length over the mean read.
cap_test::SimulatedReads SimulatedContigReads(int reads);

// The traces of a simulated read: one peak per base in the base's trace, a little signal
// elsewhere.
ScfRead SimulatedTraces(const std::string& bases, std::mt19937& rng);

// Writes the simulated reads of a set of `reads` reads into the folder as SCF trace files named
// after the reads; returns their paths, or throws naming the file that cannot be written.
std::vector<std::string> WriteSimulatedTraceFiles(const std::string& folder, int reads);

}  // namespace bench_support
