#pragma once

// The records of the assembly engine after the pairwise comparisons: how the reads are joined
// into chains and hung on their hosts, the chain ends compared a second time, how each read is
// laid out against the read it hangs on, and the rendered alignment of one chain.

#include <cstdint>
#include <string>
#include <vector>

// One read in the chains. Orientation o is 1 forward, 0 reverse complement; joining Y's 3' end
// (orientation oY) to X's 5' end (orientation oX) is kept for both orientations at once, as the
// join of X's 3' end (1 - oX) to Y's 5' end (1 - oY).
struct CapNode {
    std::int16_t leftFree[2] = {1, 1};          // the 5' end in orientation o has no neighbour
    std::int16_t rightFree[2] = {1, 1};         // the 3' end in orientation o has no neighbour
    std::int16_t rightOrientation[2] = {0, 0};  // the right neighbour's orientation
    std::int32_t contig = -1;                   // the chain the read was laid out in
    std::int32_t right[2] = {-1, -1};           // the right neighbour in orientation o
    std::int32_t otherEnd = -1;       // for a chain end: the read at the chain's other end
    std::int32_t containedHead = -1;  // the first read hung on this one
    std::int32_t containedNext = -1;  // the next read with the same host
    std::int32_t host = -1;           // the read this one is contained in
    std::int32_t join[2] = {-1, -1};  // the overlap record of the right join in orientation o
    std::int32_t containment = -1;    // for a contained read: its containment record

    bool LeftFreeAnyway() const { return leftFree[0] != 0 || leftFree[1] != 0; }
};

// A chain end (or single read) in the second comparison of the chain ends.
struct CapEnd {
    std::int32_t fragment = 0;
    std::int16_t notContained = 1;
    std::int32_t overlaps = -1;  // the first record whose Y is this entry's read, newest first
};

// How one read is laid out against the read it hangs on (its chain predecessor or its host).
struct CapLayout {
    std::int16_t placed = 0;       // set on the first read of each chain
    std::int16_t orientation = 0;  // of the read in its contig
    // The 1-based position in the oriented sequence of the read it hangs on where its alignment
    // begins.
    std::int32_t offset = 0;
    // The edit script of that alignment, in the engine's script store: 0 an aligned pair, k > 0
    // k letters of this read against gaps, k < 0 -k letters of the other read against gaps.
    std::int32_t scriptStart = 0;
    std::int32_t scriptLength = 0;
    std::int32_t chainNext = -1;      // the next read of the chain
    std::int32_t containedHead = -1;  // the first contained read placed on it, by offset
    std::int32_t containedNext = -1;
};

// Where one read lies in a rendered chain.
struct CapPlacement {
    std::int32_t fragment = 0;  // the read's index
    std::int32_t start = 0;     // the first and last column covered, 0-based, inclusive
    std::int32_t end = 0;
    std::int16_t reversed = 0;  // placed as its reverse complement
    // The gaps of the placed text: indexes relative to the start, ascending.
    std::vector<std::int32_t> gaps;

    bool operator==(const CapPlacement&) const = default;
};

// One chain rendered as a gapped alignment: the consensus ("A", "C", "G", "T", "N" or "-" per
// column) and the placements in the order their reads first showed a symbol.
struct CapContigLayout {
    std::string consensus;
    std::vector<CapPlacement> placements;

    void Clear() {
        consensus.clear();
        placements.clear();
    }
};
