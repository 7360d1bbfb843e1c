#pragma once

// The assembly engine's alignments: the overlap score of two reads (free leading and trailing
// gaps, light scoring near the read ends) and the optimal alignment path of the region it finds,
// in linear space, with its edit script.

#include <cstdint>
#include <vector>

#include "sequencing/assembly/CapScoring.h"

struct CapParams;

// The fixed inputs of the alignments of one run, shared read-only by every thread.
struct CapAlignContext {
    const CapScoreMatrices* matrices = nullptr;
    std::int32_t gapOpen = 0;
    std::int32_t gapExtension = 0;
    std::int32_t lightGapExtension = 0;
    std::int32_t pos5 = 0;
    std::int32_t pos3 = 0;
    // Scores are kept in 64 bits when the settings and the longest read could carry 32-bit
    // scores past their range.
    bool wide = false;
    // The vector kernels are used where the processor has them (32-bit scores only); they give
    // the same results as the portable code.
    bool vector = false;
    // The overlap score runs in 16-bit lanes, twice as many at once, for a pair of reads whose
    // lengths add up to at most this many bases: no score of such a pair can leave the 16-bit
    // range (see Make). 0 when the vector kernels are not used.
    std::int32_t narrowSpan = 0;
    // The same for the passes of the alignment path (whose borders add a gap open cost).
    std::int32_t pathNarrowSpan = 0;
    // The values of the 8-bit upper bound of the overlap score (CapAlignScoreBound); `bound`
    // is false when the vector kernels are not used or a value does not fit.
    bool bound = false;
    std::int8_t boundMatch = 0;
    std::int8_t boundMismatch = 0;
    std::int8_t boundLightMismatch = 0;
    std::int8_t boundSpecial[2] = {0, 0};
    std::int8_t boundWithN[2] = {0, 0};

    static CapAlignContext Make(const CapParams& params, const CapScoreMatrices& matrices,
                                std::int32_t longest);
};

// The best cell of an overlap alignment and where its path starts.
struct CapScoreResult {
    std::int64_t score = 0;  // 0 when no cell scored above 0
    std::int32_t endA = 0;   // the best cell: row (in a) and column (in b)
    std::int32_t endB = 0;
    // The path's start: i - 1 >= 0 for a path that begins at row i - 1, column 0; -j for one
    // that begins at row 0, column j.
    std::int64_t start = 0;
};

// The aligned region of both sequences, 1-based and inclusive.
struct CapRegion {
    std::int32_t aStart = 0;
    std::int32_t aEnd = 0;
    std::int32_t bStart = 0;
    std::int32_t bEnd = 0;
};
// The region of a result with a positive score.
CapRegion CapScoreRegion(const CapScoreResult& result);

// The work arrays of one thread's alignments and the results of its latest alignment.
class CapWorkspace {
public:
    // Sizes every array for reads of up to `longest` bases, for the alignments of `ctx`. False
    // when memory is short.
    bool Allocate(std::int32_t longest, const CapAlignContext& ctx);
    void Release();
    std::int32_t Capacity() const { return m_capacity; }

    std::int32_t* Jumps1() { return m_jumps1.data(); }
    std::int32_t* Jumps2() { return m_jumps2.data(); }
    template <class T>
    T* Row(int k);
    // The vector kernels' arrays: `WaveStride()` elements each.
    std::int32_t WaveStride() const { return m_waveStride; }
    std::int32_t* WaveWork() { return m_wave.data(); }  // 14 arrays
    std::int32_t* WaveArray(int k) { return m_wave.data() + (14 + k) * std::size_t(m_waveStride); }
    // The 8-bit bound: 7 work arrays, then the row characters and flags and the reversed column
    // characters and flags, `BoundStride()` elements each.
    std::int32_t BoundStride() const { return m_boundStride; }
    std::int8_t* BoundWork() { return m_bound.data(); }
    std::uint8_t* BoundArray(int k) {
        return reinterpret_cast<std::uint8_t*>(m_bound.data()) +
               (7 + k) * std::size_t(m_boundStride);
    }
    // The same for the 16-bit kernel: 14 work arrays, then the row and column parts.
    std::int16_t* WaveWork16() { return m_wave16.data(); }
    std::int16_t* WaveArray16(int k) {
        return m_wave16.data() + (14 + k) * std::size_t(m_waveStride);
    }

    // Empties the edit script and the path counts before a new path.
    void ResetPath();

    CapScoreResult score;
    // The edit script of the latest path: 0 two characters aligned, k > 0 k characters of b
    // against gaps, k < 0 -k characters of a against gaps.
    std::vector<std::int32_t> script;
    std::int32_t scriptLength = 0;
    std::int32_t lastOp = 0;
    std::int32_t matches = 0;
    std::int32_t mismatches = 0;
    std::int32_t length = 0;  // columns of the path
    std::uint64_t cells = 0;  // dynamic-programming cells computed, for measurement

private:
    std::int32_t m_capacity = -1;
    std::vector<std::int32_t> m_jumps1;
    std::vector<std::int32_t> m_jumps2;
    std::vector<std::int32_t> m_rows32[4];
    std::vector<std::int64_t> m_rows64[4];
    std::int32_t m_waveStride = 0;
    std::vector<std::int32_t> m_wave;
    std::vector<std::int16_t> m_wave16;
    std::int32_t m_boundStride = 0;
    std::vector<std::int8_t> m_bound;
};

template <>
inline std::int32_t* CapWorkspace::Row<std::int32_t>(int k) {
    return m_rows32[k].data();
}
template <>
inline std::int64_t* CapWorkspace::Row<std::int64_t>(int k) {
    return m_rows64[k].data();
}

// The overlap alignment of a[1 ... lengthA] (rows) against b[1 ... lengthB] (columns), each
// read in the given orientation for its light ends. Leaves the best score, its cell and its
// start in ws.score. False only when POS5 is not less than POS3.
bool CapAlignScore(const CapAlignContext& ctx, CapWorkspace& ws, const unsigned char* a,
                   const unsigned char* b, std::int32_t lengthA, std::int32_t lengthB,
                   int orientationA, int orientationB);

// At least the score that CapAlignScore would leave for the same arguments, computed at a
// fraction of its cost; -1 when it cannot tell (no vector kernels, values too large for its
// 8-bit lanes, or scores that reach their top). POS5 must be less than POS3.
std::int32_t CapAlignScoreBound(const CapAlignContext& ctx, CapWorkspace& ws,
                                const unsigned char* a, const unsigned char* b,
                                std::int32_t lengthA, std::int32_t lengthB, int orientationA,
                                int orientationB);

// The optimal global alignment of a[1 ... m] and b[1 ... n] with the normal matrix and gap
// penalties, a gap at the start costing costBefore to open and one at the end costAfter. Appends
// its edit script to ws.script and adds to ws.length, ws.matches and ws.mismatches; returns the
// score.
std::int64_t CapAlignPath(const CapAlignContext& ctx, CapWorkspace& ws, const unsigned char* a,
                          const unsigned char* b, std::int32_t m, std::int32_t n,
                          std::int64_t costBefore, std::int64_t costAfter);

// Columns of an alignment path and the identical pairs among them.
struct CapPathCounts {
    std::int32_t columns = 0;
    std::int32_t matches = 0;
};

// The columns of the latest path in ws (of a[region.aStart ... region.aEnd] against
// b[region.bStart ... region.bEnd], a and b 1-based) whose cells lie in the rectangle of rows
// in ra and columns in rb, and which hold called bases only: a column with N or another letter
// that is not A, C, G or T (on either side, or against a gap) is left out. A gap column's cell
// is the one it ends at. The path is monotone, so the columns in the rectangle are one run of
// it.
CapPathCounts CapCountCalledColumns(const CapWorkspace& ws, const unsigned char* a,
                                    const unsigned char* b, const CapRegion& region,
                                    CapNormalRange ra, CapNormalRange rb);
