#pragma once

// The simulated contig of the contig window's benchmarks: 1 000 reads of 800 bases cut from one
// random reference at random places, about 40 reads over each of 20 000 columns.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sequencing/contig/KyContig.h"
#include "tests/contigwin_model/ContigModelTestSupport.h"

namespace contig_bench {

inline constexpr std::int32_t kReads = 1000;
inline constexpr std::int32_t kReadBases = 800;
inline constexpr std::int32_t kColumns = 20000;
inline constexpr std::uint32_t kSeed = 54;

// Each read its text over the columns; the first starts at column 0.
inline std::vector<std::string> SimulatedRows() {
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> base(0, 3);
    std::string reference;
    for (std::int32_t i = 0; i < kColumns; ++i) {
        reference += "ACGT"[base(random)];
    }
    std::uniform_int_distribution<std::int32_t> start(0, kColumns - kReadBases);
    std::vector<std::string> rows;
    rows.push_back(reference.substr(0, kReadBases));
    for (std::int32_t i = 1; i < kReads; ++i) {
        const std::int32_t s = start(random);
        rows.push_back(std::string(static_cast<std::size_t>(s), ' ') +
                       reference.substr(static_cast<std::size_t>(s), kReadBases));
    }
    return rows;
}

inline const CKyContig& SimulatedContig() {
    static const std::unique_ptr<CKyContig> contig = contig_test::HandContig(SimulatedRows());
    return *contig;
}

}  // namespace contig_bench
