#pragma once

// A read written as an SCF trace file through the trace library, as a sequencer's software
// leaves it: its called bases, the sample of each base's peak and the four dye traces.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace bench_support {

struct ScfRead {
    std::string bases;
    // The sample of each base's peak, ascending.
    std::vector<std::int32_t> peaks;
    // The A, C, G and T traces, of one length.
    std::array<std::vector<std::uint16_t>, 4> traces;
};

// Writes the read to the file at `path`; false when the library cannot write it.
bool WriteScfFile(const std::string& path, const ScfRead& read);

}  // namespace bench_support
