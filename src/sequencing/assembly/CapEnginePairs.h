#pragma once

// Inside the assembly engine: what comparing one pair of reads gives, and the pairs of one
// comparison step as the loops over them see them.

#include <cstdint>
#include <iostream>

#include "sequencing/assembly/CapEngine.h"

struct CapEngine::PairOutcome {
    enum Kind : std::uint8_t { skipped, accepted, alignmentFailed };
    Kind kind = skipped;
    CapOverlap record;
    std::int32_t yEntry = 0;  // Step 2: the end entry whose list takes the record
};

// The pairs of one comparison step: items 0 ... Count() - 1, each in orientation 1 and then 0
// against every later item forward. Compare runs on any thread and only reads the engine;
// Report and Keep run on the engine's thread, in pair order.
class CapEngine::PairSource {
public:
    virtual ~PairSource() = default;
    virtual std::int32_t Count() const = 0;
    virtual void Compare(CapWorkspace& ws, std::int32_t e, int o, std::int32_t e2,
                         PairOutcome& out) const = 0;
    // Reports the pair; false when the run was cancelled.
    virtual bool Report(std::int32_t e, std::int32_t e2) = 0;
    // Keeps the pair's outcome; false when its alignment failed.
    virtual bool Keep(const PairOutcome& outcome) = 0;
};

namespace cap_detail {

// The percentage of a progress report for item f of n, truncated.
inline std::int32_t Percent(std::int32_t f, std::int32_t n) {
    return static_cast<std::int32_t>(static_cast<double>(f) / static_cast<double>(n) * 100.0);
}

inline void ReportPositionError() {
    std::cerr << "The value for POS5 must be less than the value for POS3" << std::endl;
}

}  // namespace cap_detail
