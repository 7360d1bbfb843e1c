#pragma once

// What the assembly engine decides on its way, for the developer who asks why two reads ended
// in different contigs: every pair of reads it aligned and what became of their overlap, every
// host it gave a contained read or refused, and every join of the greedy chaining with the
// reason it was made or passed over. An observer set on the engine hears of them on the
// engine's thread, in the order the engine takes them, whatever the thread count; it changes
// nothing of the run.

#include <cstdint>

#include "sequencing/assembly/CapTypes.h"

// What became of a pair of reads that was aligned.
enum class CapPairVerdict : std::uint8_t {
    accepted,         // recorded as an overlap
    noPositiveScore,  // no cell of the alignment scored above 0
    identityTooLow,   // the identical pairs of the path fall short of the minimum identity
    tooShort,         // the path is shorter than the minimum overlap length, and neither read lies
                      // entirely in the other
    notAboveCutoff,   // Step 2: the score is not above the cut-off score
    notRealOverlap,   // Step 2: above the cut-off, but not over the bases that tell
};

// What became of a read's containment record when its host was settled.
enum class CapHostVerdict : std::uint8_t {
    hosted,            // the record's container is the read's host
    wouldCloseCycle,   // the container hangs on the read already: the record is dropped
    containerTaken,    // Step 2: the container is itself contained, or its end next to the
                       // read's neighbour is joined already: the record is dropped
    singleRead,        // Step 2: the read has no neighbour to give its container: dropped
    neighbourRefused,  // Step 2: the container does not overlap the read's neighbour well
                       // enough to take the read's place: dropped
};

// What became of a dovetail record in the greedy joining, best score first.
enum class CapJoinVerdict : std::uint8_t {
    joined,
    leftEndTaken,    // the left read's 3' end has a neighbour already
    rightEndTaken,   // the right read's 5' end has a neighbour already
    wouldCloseRing,  // the two reads are the ends of one chain
};

// The figures of a pair's alignment: its best score (for a pair of Step 2 settled without the
// full alignment, a bound that is no less) and, where its path was computed, the path's columns
// and identical pairs (0 otherwise).
struct CapPairFigures {
    std::int64_t score = 0;
    std::int32_t columns = 0;
    std::int32_t matches = 0;

    bool operator==(const CapPairFigures&) const = default;
};

class CapDiagnostics {
public:
    virtual ~CapDiagnostics() = default;
    // A pair of step 1 or 2: read f in orientation o (1 forward, 0 reverse complement) against
    // read j forward. Step 1 tells only of the pairs that passed the quick test: a pair it does
    // not tell of failed it. `record` is the overlap recorded (accepted pairs only).
    virtual void OnPair(int step, std::int32_t f, int o, std::int32_t j, CapPairVerdict verdict,
                        const CapPairFigures& figures, const CapOverlap& record) = 0;
    // A containment record (Y contained in X) of step 1 or 2 when Y's host is settled.
    virtual void OnHost(int step, const CapOverlap& record, CapHostVerdict verdict) = 0;
    // A dovetail record of step 1 or 2 in the greedy joining.
    virtual void OnJoin(int step, const CapOverlap& record, CapJoinVerdict verdict) = 0;
};
