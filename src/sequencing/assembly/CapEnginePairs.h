#pragma once

// Inside the assembly engine: what comparing one pair of reads gives, and the pairs of one
// comparison step as the loops over them see them.

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "sequencing/assembly/CapEngine.h"

struct CapEngine::PairOutcome {
    enum Kind : std::uint8_t { skipped, accepted, alignmentFailed };
    Kind kind = skipped;
    bool aligned = false;  // the pair went on to an alignment (Step 1: it passed the quick test)
    CapPairVerdict verdict = CapPairVerdict::noPositiveScore;
    CapPairFigures figures;
    CapOverlap record;
    std::int32_t yEntry = 0;  // Step 2: the end entry whose list takes the record
};

// The pairs of one comparison step: items 0 ... Count() - 1, each in orientation 1 and then 0
// against every later item forward; a row is one item in one orientation against all later
// ones. Compare runs on any thread and only reads the engine; Report and Keep run on the
// engine's thread, in pair order, after the pair's Compare.
class CapEngine::PairSource {
public:
    virtual ~PairSource() = default;
    virtual std::int32_t Count() const = 0;
    virtual void Compare(CapWorkspace& ws, std::int32_t e, int o, std::int32_t e2,
                         PairOutcome& out) const = 0;
    // Reports the pair if the step reports it (rowStart: the first pair of its row); false when
    // the run was cancelled.
    virtual bool Report(std::int32_t e, int o, std::int32_t e2, const PairOutcome& outcome,
                        bool rowStart) = 0;
    // Keeps the pair's outcome; false when its alignment failed.
    virtual bool Keep(const PairOutcome& outcome) = 0;
};

namespace cap_detail {

// The percentage of a progress report for item f of n, truncated.
inline std::int32_t Percent(std::int32_t f, std::int32_t n) {
    return static_cast<std::int32_t>(static_cast<double>(f) / static_cast<double>(n) * 100.0);
}

// The share in percent, truncated, of the n (n - 1) pairs of n items that come before item f
// in orientation o against item j, in pair order.
inline std::int32_t PairPercent(std::int32_t f, int o, std::int32_t j, std::int32_t n) {
    const std::int64_t row = 2 * std::int64_t{f} + (o != 0 ? 0 : 1);
    const std::int64_t t = row / 2;
    // Rows r < row hold n - 1 - r / 2 pairs each.
    const std::int64_t halves = row % 2 == 0 ? t * (t - 1) : t * t;  // the sum of r / 2
    const std::int64_t before = row * (std::int64_t{n} - 1) - halves + (j - f - 1);
    const std::int64_t total = std::int64_t{n} * (std::int64_t{n} - 1);
    return total > 0 ? static_cast<std::int32_t>(before * 100 / total) : 0;
}

// Runs work(ws) once for each workspace, the first on the calling thread and the others on
// threads of their own, and waits for all of them. When a thread cannot be made, its workspace
// stays unused and the others take its share (work takes its items from a shared counter).
// What the calling thread's share throws is passed on once the other threads have ended.
template <class Work>
void RunOnWorkspaces(std::vector<CapWorkspace>& spaces, const Work& work) {
    if (spaces.empty()) {
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(spaces.size() - 1);
    try {
        for (std::size_t t = 1; t < spaces.size(); ++t) {
            workers.emplace_back([&work, &ws = spaces[t]] { work(ws); });
        }
    } catch (const std::system_error&) {
        // Fewer threads than asked: the ones running do the work.
    }
    const auto joinAll = [&workers] {
        for (std::thread& worker : workers) {
            worker.join();
        }
    };
    try {
        work(spaces[0]);
    } catch (...) {
        joinAll();
        throw;
    }
    joinAll();
}

// Whether fragment `a` of a pair (of length aLength) is the y of its overlap record over
// `region`: the region reaches a's end and fragment `b` (of length bLength) does not lie wholly
// inside it.
inline bool FirstIsY(const CapRegion& region, std::int32_t aLength, std::int32_t bLength) {
    const bool bWhole = region.bStart == 1 && region.bEnd == bLength;
    return region.aEnd == aLength && !bWhole;
}

// The overlap record of fragment `a`, in orientation `aOrientation`, against fragment `b`
// forward, over the region their alignment scored: y and x as FirstIsY says, a containment
// (either fragment wholly inside the region) of kind 0 and a dovetail of kind 1, the score
// capped to the record's range.
inline CapOverlap OverlapRecord(const CapRegion& region, std::int32_t a, std::int32_t aLength,
                                int aOrientation, std::int32_t b, std::int32_t bLength,
                                std::int64_t score) {
    const bool aWhole = region.aStart == 1 && region.aEnd == aLength;
    const bool bWhole = region.bStart == 1 && region.bEnd == bLength;
    CapOverlap rec;
    rec.kind = aWhole || bWhole ? 0 : 1;
    if (FirstIsY(region, aLength, bLength)) {
        rec.y = a;
        rec.yStart = region.aStart;
        rec.yEnd = region.aEnd;
        rec.yOrientation = static_cast<std::int16_t>(aOrientation);
        rec.x = b;
        rec.xStart = region.bStart;
        rec.xEnd = region.bEnd;
        rec.xOrientation = 1;
    } else {
        rec.y = b;
        rec.yStart = region.bStart;
        rec.yEnd = region.bEnd;
        rec.yOrientation = 1;
        rec.x = a;
        rec.xStart = region.aStart;
        rec.xEnd = region.aEnd;
        rec.xOrientation = static_cast<std::int16_t>(aOrientation);
    }
    rec.score = static_cast<std::int32_t>(
        std::min<std::int64_t>(score, std::numeric_limits<std::int32_t>::max()));
    return rec;
}

inline void ReportPositionError() {
    std::cerr << "The value for POS5 must be less than the value for POS3" << std::endl;
}

}  // namespace cap_detail
