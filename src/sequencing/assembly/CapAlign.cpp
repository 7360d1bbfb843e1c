#include "sequencing/assembly/CapAlign.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <new>
#include <type_traits>

#include "sequencing/assembly/CapAlignKernels.h"
#include "sequencing/assembly/CapTypes.h"

bool CapIsSpecialCharacter(unsigned char c) {
    switch (c) {
        case 'N':
        case 'R':
        case 'Y':
        case 'M':
        case 'K':
        case 'S':
        case 'W':
        case 'H':
        case 'B':
        case 'V':
        case 'D':
            return true;
        default:
            return false;
    }
}

namespace {

// The longest pair (the sum of both lengths) whose overlap scores all fit in 16 bits. Let S be
// the largest absolute value of a matrix cell or of a gap character's cost (|q| + |r|, either
// r), and g = |q| + |r| with the larger |r|. The borders hold 0 and -q, within g. A cell's C, D
// and E each take the best of a neighbour's value changed by one cell score or one gap step
// (at most S), so by induction every value at cell (i, j), and every sum formed on the way to
// it, lies within (i + j) S + g. With m + n at most (32767 - g) / S nothing leaves the 16-bit
// range, so the 16-bit sweep computes every value, every comparison and every tie exactly as
// the 32-bit one. Path starts lie between -n and m; the span keeps them in range too.
//
// The passes of the alignment path start from borders of -(q + r j) and -(t + r i), where t is
// q or 0: one more g at most, so their span is (32767 - 2 g) / S.
std::int32_t NarrowSpan(const CapParams& params, const CapScoreMatrices& matrices,
                        int borderCosts) {
    const auto abs64 = [](std::int64_t v) { return v < 0 ? -v : v; };
    std::int64_t cell = 0;
    for (const CapScoreMatrix* mx : {&matrices.normal, &matrices.light}) {
        for (const std::int32_t v : mx->cells) {
            cell = std::max(cell, abs64(v));
        }
    }
    const std::int64_t g = abs64(params.gapOpen) +
                           std::max(abs64(params.gapExtension), abs64(params.lightGapExtension));
    const std::int64_t step = std::max(cell, g);
    constexpr std::int64_t kLimit = std::numeric_limits<std::int16_t>::max();
    if (borderCosts * g >= kLimit) {
        return 0;
    }
    const std::int64_t span = step == 0 ? kLimit : (kLimit - borderCosts * g) / step;
    return static_cast<std::int32_t>(std::min(span, kLimit));
}

// The values of the 8-bit bound: the cells of characters that are not special (equal ones score
// the match score, different ones the mismatch or the light mismatch score, as in the vector
// kernels), and for the cells with a special character the largest such cell of each matrix,
// over all characters and over those with N. False when a value lies outside -100 ... 100.
bool SetBoundValues(const CapParams& params, const CapScoreMatrices& matrices,
                    CapAlignContext& ctx) {
    std::int32_t special[2] = {std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::min()};
    std::int32_t withN[2] = {special[0], special[1]};
    const CapScoreMatrix* mx[2] = {&matrices.normal, &matrices.light};
    for (int light = 0; light < 2; ++light) {
        for (int x = 0; x < 256; ++x) {
            for (int y = 0; y < 256; ++y) {
                const auto cx = static_cast<unsigned char>(x);
                const auto cy = static_cast<unsigned char>(y);
                if (!CapIsSpecialCharacter(cx) && !CapIsSpecialCharacter(cy)) {
                    continue;
                }
                const std::int32_t v = (*mx[light])(cx, cy);
                special[light] = std::max(special[light], v);
                if (cx == 'N' || cy == 'N') {
                    withN[light] = std::max(withN[light], v);
                }
            }
        }
    }
    const std::int64_t values[] = {params.gapOpen,
                                   params.gapExtension,
                                   params.lightGapExtension,
                                   std::int64_t{params.gapOpen} + params.gapExtension,
                                   std::int64_t{params.gapOpen} + params.lightGapExtension,
                                   matrices.normal('A', 'A'),
                                   matrices.normal('A', 'C'),
                                   matrices.light('A', 'C'),
                                   special[0],
                                   special[1],
                                   withN[0],
                                   withN[1]};
    for (const std::int64_t v : values) {
        if (v < -100 || v > 100) {
            return false;
        }
    }
    ctx.boundMatch = static_cast<std::int8_t>(matrices.normal('A', 'A'));
    ctx.boundMismatch = static_cast<std::int8_t>(matrices.normal('A', 'C'));
    ctx.boundLightMismatch = static_cast<std::int8_t>(matrices.light('A', 'C'));
    for (int light = 0; light < 2; ++light) {
        ctx.boundSpecial[light] = static_cast<std::int8_t>(special[light]);
        ctx.boundWithN[light] = static_cast<std::int8_t>(withN[light]);
    }
    return true;
}

}  // namespace

CapAlignContext CapAlignContext::Make(const CapParams& params, const CapScoreMatrices& matrices,
                                      std::int32_t longest) {
    CapAlignContext ctx;
    ctx.matrices = &matrices;
    ctx.gapOpen = params.gapOpen;
    ctx.gapExtension = params.gapExtension;
    ctx.lightGapExtension = params.lightGapExtension;
    ctx.pos5 = params.pos5;
    ctx.pos3 = params.pos3;
    // Every score is a sum of at most 2 (longest + 2) steps of one cell score and one gap cost,
    // and at most three such sums are added.
    const auto abs64 = [](std::int64_t v) { return v < 0 ? -v : v; };
    std::int64_t cell = 0;
    for (const std::int64_t v :
         {std::int64_t{params.matchScore}, std::int64_t{params.ambiguousMatchScore},
          std::int64_t{params.mismatchScore} + 1, std::int64_t{params.mismatchScore},
          std::int64_t{params.lightMismatchScore}}) {
        cell = std::max(cell, abs64(v));
    }
    const std::int64_t step = cell + abs64(params.gapOpen) +
                              std::max(abs64(params.gapExtension), abs64(params.lightGapExtension));
    const std::int64_t bound = 3 * (2 * (std::int64_t{std::max(longest, 0)} + 4)) * step;
    ctx.wide = bound >= std::numeric_limits<std::int32_t>::max() / 2;
    ctx.vector = !ctx.wide && CapVectorKernelsAvailable();
    ctx.narrowSpan = ctx.vector ? NarrowSpan(params, matrices, 1) : 0;
    ctx.pathNarrowSpan = ctx.vector ? NarrowSpan(params, matrices, 2) : 0;
    ctx.bound = ctx.vector && SetBoundValues(params, matrices, ctx);
    return ctx;
}

CapRegion CapScoreRegion(const CapScoreResult& result) {
    CapRegion region;
    if (result.start < 0) {
        region.aStart = 1;
        region.bStart = static_cast<std::int32_t>(-result.start + 1);
    } else {
        region.aStart = static_cast<std::int32_t>(result.start + 1);
        region.bStart = 1;
    }
    region.aEnd = result.endA;
    region.bEnd = result.endB;
    return region;
}

// --- Work arrays ------------------------------------------------------------------------------

bool CapWorkspace::Allocate(std::int32_t longest, const CapAlignContext& ctx) {
    const bool wide = ctx.wide;
    try {
        const std::size_t size = static_cast<std::size_t>(std::max(longest, 0)) + 1;
        m_jumps1.assign(size, 0);
        m_jumps2.assign(size, 0);
        for (int k = 0; k < 4; ++k) {
            if (wide) {
                m_rows64[k].assign(size, 0);
                m_rows32[k].clear();
            } else {
                m_rows32[k].assign(size, 0);
                m_rows64[k].clear();
            }
        }
        script.assign(2 * size, 0);
        if (ctx.vector) {
            // 14 diagonal arrays, then: row parts, reversed column parts, the last column and
            // its starts, the last row and its starts, two more for reversed passes.
            m_waveStride = static_cast<std::int32_t>(size) + 2 * kCapWavePad + 2;
            m_wave.assign(static_cast<std::size_t>(m_waveStride) * 22, 0);
            // The 16-bit kernel: 14 arrays, the row parts and the reversed column parts.
            m_wave16.assign(static_cast<std::size_t>(m_waveStride) * 16, 0);
            m_boundStride = static_cast<std::int32_t>(size) + 2 * kCapBoundPad + 2;
            m_bound.assign(static_cast<std::size_t>(m_boundStride) * 11, 0);
        } else {
            m_boundStride = 0;
            m_bound.clear();
            m_waveStride = 0;
            m_wave.clear();
            m_wave16.clear();
        }
        m_capacity = std::max(longest, 0);
    } catch (const std::bad_alloc&) {
        Release();
        return false;
    }
    return true;
}

void CapWorkspace::Release() {
    for (auto* v : {&m_jumps1, &m_jumps2, &script}) {
        std::vector<std::int32_t>().swap(*v);
    }
    for (int k = 0; k < 4; ++k) {
        std::vector<std::int32_t>().swap(m_rows32[k]);
        std::vector<std::int64_t>().swap(m_rows64[k]);
    }
    std::vector<std::int32_t>().swap(m_wave);
    std::vector<std::int16_t>().swap(m_wave16);
    std::vector<std::int8_t>().swap(m_bound);
    m_boundStride = 0;
    m_waveStride = 0;
    m_capacity = -1;
    ResetPath();
}

void CapWorkspace::ResetPath() {
    scriptLength = 0;
    lastOp = 0;
    matches = 0;
    mismatches = 0;
    length = 0;
}

// --- Overlap score ----------------------------------------------------------------------------

namespace {

// The state carried along one row of the overlap alignment.
template <class T>
struct ScoreRowState {
    T diag;  // C(i - 1, j - 1)
    T diagStart;
    T left;  // C(i, j - 1)
    T leftStart;
    T e;  // E(i, j - 1): best path ending in a horizontal gap
    T eStart;
};

// Columns j0 ... j1 of one row with one matrix row and one gap extension penalty.
template <class T>
inline void ScoreSegment(ScoreRowState<T>& st, T* __restrict c, T* __restrict d, T* __restrict cs,
                         T* __restrict ds, const unsigned char* __restrict b,
                         const std::int32_t* __restrict va, std::int32_t j0, std::int32_t j1, T r,
                         T qr) {
    T diag = st.diag;
    T diagStart = st.diagStart;
    T left = st.left;
    T leftStart = st.leftStart;
    T e = st.e;
    T eStart = st.eStart;
    for (std::int32_t j = j0; j <= j1; ++j) {
        // E: extend the gap, or open one after C(i, j - 1); extension on equality.
        const T eExt = e - r;
        const T eOpen = left - qr;
        if (eOpen > eExt) {
            e = eOpen;
            eStart = leftStart;
        } else {
            e = eExt;
        }
        // D: the same from the row above.
        const T up = c[j];
        const T upStart = cs[j];
        T dv = d[j] - r;
        T dStart = ds[j];
        const T dOpen = up - qr;
        if (dOpen > dv) {
            dv = dOpen;
            dStart = upStart;
        }
        // C: diagonal, then D, then E on equality.
        T cv = diag + static_cast<T>(va[b[j]]);
        T cStart = diagStart;
        if (dv > cv) {
            cv = dv;
            cStart = dStart;
        }
        if (e > cv) {
            cv = e;
            cStart = eStart;
        }
        diag = up;
        diagStart = upStart;
        c[j] = cv;
        cs[j] = cStart;
        d[j] = dv;
        ds[j] = dStart;
        left = cv;
        leftStart = cStart;
    }
    st.diag = diag;
    st.diagStart = diagStart;
    st.left = left;
    st.leftStart = leftStart;
    st.e = e;
    st.eStart = eStart;
}

// The row and column parts of the vector kernels' matrix index: the character (shifted), the
// light bit for a light row or column (a cell is light when its row or its column is), and the
// special bit.
void FillParts(std::int32_t* parts, const unsigned char* seq, std::int32_t count, bool reversed,
               int shift, CapNormalRange normal) {
    for (std::int32_t t = 1; t <= count; ++t) {
        const std::int32_t k = reversed ? count + 1 - t : t;
        const unsigned char c = seq[k];
        parts[t] = (std::int32_t{c} << shift) | (normal.Contains(k) ? 0 : kCapLightBit) |
                   (CapIsSpecialCharacter(c) ? kCapSpecialBit : 0);
    }
    std::fill(parts + count + 1, parts + count + 1 + kCapWavePad, 0);
}

// The same for the 16-bit kernel: the character in the low byte, then the light and special
// bits.
void FillParts16(std::int16_t* parts, const unsigned char* seq, std::int32_t count, bool reversed,
                 CapNormalRange normal) {
    for (std::int32_t t = 1; t <= count; ++t) {
        const std::int32_t k = reversed ? count + 1 - t : t;
        const unsigned char c = seq[k];
        parts[t] =
            static_cast<std::int16_t>(std::int32_t{c} | (normal.Contains(k) ? 0 : kCapLightBit16) |
                                      (CapIsSpecialCharacter(c) ? kCapSpecialBit16 : 0));
    }
    std::fill(parts + count + 1, parts + count + 1 + kCapWavePad16, std::int16_t{0});
}

// The inputs of a sweep over the workspace's part arrays 0 (rows) and 1 (reversed columns) and
// its work arrays, in 32-bit or 16-bit lanes.
template <class Lane>
CapWaveInputOf<Lane> WaveInput(CapWorkspace& ws, const CapScoreMatrix& matrix, std::int32_t m,
                               std::int32_t n, std::int32_t q, std::int32_t rNormal,
                               std::int32_t rLight) {
    CapWaveInputOf<Lane> in;
    in.table = matrix.cells.data();
    if constexpr (std::is_same_v<Lane, std::int16_t>) {
        in.rowPart = ws.WaveArray16(0);
        in.colPartReversed = ws.WaveArray16(1);
        in.work = ws.WaveWork16();
    } else {
        in.rowPart = ws.WaveArray(0);
        in.colPartReversed = ws.WaveArray(1);
        in.work = ws.WaveWork();
    }
    in.m = m;
    in.n = n;
    in.q = q;
    in.rNormal = rNormal;
    in.rLight = rLight;
    in.stride = ws.WaveStride();
    return in;
}

void AlignScoreVector(const CapAlignContext& ctx, CapWorkspace& ws, const unsigned char* a,
                      const unsigned char* b, std::int32_t m, std::int32_t n, CapNormalRange ra,
                      CapNormalRange rb) {
    std::int32_t* lastColumn = ws.WaveArray(2);
    std::int32_t* lastColumnStart = ws.WaveArray(3);
    std::int32_t* lastRow = ws.WaveArray(4);
    std::int32_t* lastRowStart = ws.WaveArray(5);
    if (std::int64_t{m} + std::int64_t{n} <= ctx.narrowSpan) {
        FillParts16(ws.WaveArray16(0), a, m, false, ra);
        FillParts16(ws.WaveArray16(1), b, n, true, rb);
        CapScoreWave16Avx2(WaveInput<std::int16_t>(ws, ctx.matrices->normal, m, n, ctx.gapOpen,
                                                   ctx.gapExtension, ctx.lightGapExtension),
                           lastColumn, lastColumnStart, lastRow, lastRowStart);
    } else {
        FillParts(ws.WaveArray(0), a, m, false, 8, ra);
        FillParts(ws.WaveArray(1), b, n, true, 0, rb);
        CapScoreWaveAvx2(WaveInput<std::int32_t>(ws, ctx.matrices->normal, m, n, ctx.gapOpen,
                                                 ctx.gapExtension, ctx.lightGapExtension),
                         lastColumn, lastColumnStart, lastRow, lastRowStart);
    }
    // The candidates in the order of the rows: the last column, then the last row; an empty
    // read has none.
    CapScoreResult best;
    for (std::int32_t i = 1; i < m && n >= 1; ++i) {
        if (lastColumn[i] > best.score) {
            best.score = lastColumn[i];
            best.endA = i;
            best.endB = n;
            best.start = lastColumnStart[i];
        }
    }
    for (std::int32_t j = 1; j <= n && m >= 1; ++j) {
        if (lastRow[j] > best.score) {
            best.score = lastRow[j];
            best.endA = m;
            best.endB = j;
            best.start = lastRowStart[j];
        }
    }
    ws.cells +=
        static_cast<std::uint64_t>(std::max(m, 0)) * static_cast<std::uint64_t>(std::max(n, 0));
    ws.score = best;
}

template <class T>
void AlignScore(const CapAlignContext& ctx, CapWorkspace& ws, const unsigned char* a,
                const unsigned char* b, std::int32_t m, std::int32_t n, CapNormalRange ra,
                CapNormalRange rb) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        if (ctx.vector && ws.WaveStride() > 0) {
            AlignScoreVector(ctx, ws, a, b, m, n, ra, rb);
            return;
        }
    }
    T* c = ws.Row<T>(0);
    T* d = ws.Row<T>(1);
    T* cs = ws.Row<T>(2);
    T* ds = ws.Row<T>(3);
    const T q = ctx.gapOpen;
    const T rNormal = ctx.gapExtension;
    const T rLight = ctx.lightGapExtension;
    const T qrNormal = q + rNormal;
    const T qrLight = q + rLight;
    for (std::int32_t j = 0; j <= n; ++j) {
        c[j] = 0;
        cs[j] = -static_cast<T>(j);
        d[j] = -q;
        ds[j] = -static_cast<T>(j);
    }
    CapScoreResult best;
    // The normal columns, within 1 ... n.
    const std::int32_t lowB = std::min(rb.low, n + 1);
    const std::int32_t highB = std::clamp(rb.high, lowB, n + 1);
    for (std::int32_t i = 1; i <= m; ++i) {
        ScoreRowState<T> st{c[0], cs[0], 0, static_cast<T>(i), -q, static_cast<T>(i)};
        c[0] = 0;
        cs[0] = i;
        const unsigned char ai = a[i];
        const std::int32_t* light = ctx.matrices->light.Row(ai);
        if (ra.Contains(i)) {
            const std::int32_t* normal = ctx.matrices->normal.Row(ai);
            ScoreSegment<T>(st, c, d, cs, ds, b, light, 1, lowB - 1, rLight, qrLight);
            ScoreSegment<T>(st, c, d, cs, ds, b, normal, lowB, highB - 1, rNormal, qrNormal);
            ScoreSegment<T>(st, c, d, cs, ds, b, light, highB, n, rLight, qrLight);
        } else {
            ScoreSegment<T>(st, c, d, cs, ds, b, light, 1, n, rLight, qrLight);
        }
        // Candidates for the end: the last column, and every cell of the last row.
        if (i < m) {
            if (n >= 1 && c[n] > best.score) {
                best.score = c[n];
                best.endA = i;
                best.endB = n;
                best.start = cs[n];
            }
        } else {
            for (std::int32_t j = 1; j <= n; ++j) {
                if (c[j] > best.score) {
                    best.score = c[j];
                    best.endA = i;
                    best.endB = j;
                    best.start = cs[j];
                }
            }
        }
    }
    ws.cells +=
        static_cast<std::uint64_t>(std::max(m, 0)) * static_cast<std::uint64_t>(std::max(n, 0));
    ws.score = best;
}

}  // namespace

bool CapAlignScore(const CapAlignContext& ctx, CapWorkspace& ws, const unsigned char* a,
                   const unsigned char* b, std::int32_t lengthA, std::int32_t lengthB,
                   int orientationA, int orientationB) {
    if (ctx.pos5 >= ctx.pos3) {
        std::cerr << "The value for POS5 must be less than the value for POS3" << std::endl;
        return false;
    }
    const CapNormalRange ra = CapGetNormalRange(lengthA, orientationA, ctx.pos5, ctx.pos3);
    const CapNormalRange rb = CapGetNormalRange(lengthB, orientationB, ctx.pos5, ctx.pos3);
    if (ctx.wide) {
        AlignScore<std::int64_t>(ctx, ws, a, b, lengthA, lengthB, ra, rb);
    } else {
        AlignScore<std::int32_t>(ctx, ws, a, b, lengthA, lengthB, ra, rb);
    }
    return true;
}

namespace {

// The characters and flags of the 8-bit bound.
void FillBoundParts(std::uint8_t* chars, std::uint8_t* flags, const unsigned char* seq,
                    std::int32_t count, bool reversed, CapNormalRange normal) {
    for (std::int32_t t = 1; t <= count; ++t) {
        const std::int32_t k = reversed ? count + 1 - t : t;
        const unsigned char c = seq[k];
        chars[t] = c;
        flags[t] = static_cast<std::uint8_t>((normal.Contains(k) ? 0 : kCapBoundLight) |
                                             (CapIsSpecialCharacter(c) ? kCapBoundSpecial : 0) |
                                             (c == 'N' ? kCapBoundN : 0));
    }
    std::fill(chars + count + 1, chars + count + 1 + kCapBoundPad, std::uint8_t{0});
    std::fill(flags + count + 1, flags + count + 1 + kCapBoundPad, std::uint8_t{0});
}

}  // namespace

// The bound is the overlap score computed in 8-bit lanes with saturating arithmetic, where a
// cell with a special character scores the largest cell of its kind. Every operation of the
// dynamic programme (a maximum, adding a cell score, subtracting a gap cost) gives at least as
// much when its inputs are at least as large, and a saturating one gives the exact result
// clamped to -128 ... 127. A clamp at the bottom only raises a value, and the cell scores are at
// least the true ones, so by induction over the cells every value is at least the true one, as
// long as no result was clamped at the top. Such a clamp gives 127, which reaches C of its cell
// (C is the largest of the diagonal, D and E there): the kernel reports it and there is no
// bound. Otherwise the best of the last row and column is at least the true best score.
std::int32_t CapAlignScoreBound(const CapAlignContext& ctx, CapWorkspace& ws,
                                const unsigned char* a, const unsigned char* b,
                                std::int32_t lengthA, std::int32_t lengthB, int orientationA,
                                int orientationB) {
    if (!ctx.bound || ws.BoundStride() <= 0 || lengthA > ws.Capacity() || lengthB > ws.Capacity()) {
        return kCapNoBound;
    }
    const CapNormalRange ra = CapGetNormalRange(lengthA, orientationA, ctx.pos5, ctx.pos3);
    const CapNormalRange rb = CapGetNormalRange(lengthB, orientationB, ctx.pos5, ctx.pos3);
    FillBoundParts(ws.BoundArray(0), ws.BoundArray(1), a, lengthA, false, ra);
    FillBoundParts(ws.BoundArray(2), ws.BoundArray(3), b, lengthB, true, rb);
    CapBoundInput in;
    in.rowChars = ws.BoundArray(0);
    in.rowFlags = ws.BoundArray(1);
    in.colCharsReversed = ws.BoundArray(2);
    in.colFlagsReversed = ws.BoundArray(3);
    in.m = lengthA;
    in.n = lengthB;
    in.q = static_cast<std::int8_t>(ctx.gapOpen);
    in.rNormal = static_cast<std::int8_t>(ctx.gapExtension);
    in.rLight = static_cast<std::int8_t>(ctx.lightGapExtension);
    in.qrNormal = static_cast<std::int8_t>(ctx.gapOpen + ctx.gapExtension);
    in.qrLight = static_cast<std::int8_t>(ctx.gapOpen + ctx.lightGapExtension);
    in.match = ctx.boundMatch;
    in.mismatch = ctx.boundMismatch;
    in.lightMismatch = ctx.boundLightMismatch;
    for (int light = 0; light < 2; ++light) {
        in.special[light] = ctx.boundSpecial[light];
        in.withN[light] = ctx.boundWithN[light];
    }
    in.work = ws.BoundWork();
    in.stride = ws.BoundStride();
    return CapScoreBoundAvx2(in);
}

// --- Alignment path ---------------------------------------------------------------------------

namespace {

// The linear-space divide and conquer for an optimal global alignment with affine gaps.
template <class T>
class PathFinder {
public:
    PathFinder(const CapAlignContext& ctx, CapWorkspace& ws)
        : m_matrix(ctx.matrices->normal),
          m_q(ctx.gapOpen),
          m_r(ctx.gapExtension),
          m_qr(m_q + m_r),
          m_ws(ws),
          m_vector(ctx.vector && ws.WaveStride() > 0),
          m_narrowSpan(ctx.pathNarrowSpan),
          m_cc(ws.Row<T>(0)),
          m_dd(ws.Row<T>(1)),
          m_rr(ws.Row<T>(2)),
          m_ss(ws.Row<T>(3)) {}

    T Diff(const unsigned char* a, const unsigned char* b, std::int32_t m, std::int32_t n, T tb,
           T te);

private:
    T Gap(std::int32_t k) const { return k <= 0 ? 0 : m_q + m_r * k; }

    // The vector kernels pay off from this many rows and columns.
    bool UseVector(std::int32_t rows, std::int32_t n) const {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            return m_vector && rows >= 4 && n >= 16;
        } else {
            return false;
        }
    }
    // C and D of row midi, from the top left corner, into cc and dd.
    void ForwardPass(const unsigned char* a, const unsigned char* b, std::int32_t midi,
                     std::int32_t n, T tb);
    // C and D of row midi, from the bottom right corner, into rr and ss.
    void ReversePass(const unsigned char* a, const unsigned char* b, std::int32_t m,
                     std::int32_t midi, std::int32_t n, T te);
    void VectorPass(std::int32_t rows, std::int32_t n, T tb, std::int32_t* c, std::int32_t* d);
    // Whether a pass of rows x n cells with a left border of tb runs in 16-bit lanes: the span
    // allows for a border cost up to |q|.
    bool Narrow(std::int32_t rows, std::int32_t n, T tb) const {
        const auto absolute = [](std::int64_t v) { return v < 0 ? -v : v; };
        return std::int64_t{rows} + n <= m_narrowSpan && absolute(tb) <= absolute(m_q);
    }
    // One vector pass over a[1 ... rows] (read backwards when reversedA) and b[1 ... n] (read
    // backwards when reversedB) into c and d.
    void FilledPass(const unsigned char* a, std::int32_t rows, bool reversedA,
                    const unsigned char* b, std::int32_t n, bool reversedB, T tb, std::int32_t* c,
                    std::int32_t* d);

    void Push(std::int32_t op) {
        m_ws.script[static_cast<std::size_t>(m_ws.scriptLength++)] = op;
        m_ws.lastOp = op;
    }
    // k characters of a against gaps.
    void Del(std::int32_t k) {
        m_ws.length += k;
        if (m_ws.lastOp < 0) {
            m_ws.lastOp = m_ws.script[static_cast<std::size_t>(m_ws.scriptLength - 1)] -= k;
        } else {
            Push(-k);
        }
    }
    // k characters of b against gaps.
    void Ins(std::int32_t k) {
        m_ws.length += k;
        if (m_ws.lastOp > 0) {
            m_ws.lastOp = m_ws.script[static_cast<std::size_t>(m_ws.scriptLength - 1)] += k;
        } else {
            Push(k);
        }
    }
    void Rep(unsigned char x, unsigned char y) {
        Push(0);
        m_ws.length += 1;
        if (x == y) {
            ++m_ws.matches;
        } else {
            ++m_ws.mismatches;
        }
    }

    const CapScoreMatrix& m_matrix;
    const T m_q;
    const T m_r;
    const T m_qr;
    CapWorkspace& m_ws;
    const bool m_vector;
    const std::int32_t m_narrowSpan;
    T* m_cc;
    T* m_dd;
    T* m_rr;
    T* m_ss;
};

template <class T>
void PathFinder<T>::VectorPass(std::int32_t rows, std::int32_t n, T tb, std::int32_t* c,
                               std::int32_t* d) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        CapPassWaveAvx2(WaveInput<std::int32_t>(m_ws, m_matrix, rows, n, m_q, m_r, m_r), tb, c, d);
    }
}

template <class T>
void PathFinder<T>::FilledPass(const unsigned char* a, std::int32_t rows, bool reversedA,
                               const unsigned char* b, std::int32_t n, bool reversedB, T tb,
                               std::int32_t* c, std::int32_t* d) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        const CapNormalRange all{0, std::numeric_limits<std::int32_t>::max()};
        if (Narrow(rows, n, tb)) {
            // The parts in the 16-bit form; the pass sees b's columns reversed, as below.
            FillParts16(m_ws.WaveArray16(0), a, rows, reversedA, all);
            FillParts16(m_ws.WaveArray16(1), b, n, !reversedB, all);
            CapPassWave16Avx2(WaveInput<std::int16_t>(m_ws, m_matrix, rows, n, m_q, m_r, m_r), tb,
                              c, d);
            return;
        }
        FillParts(m_ws.WaveArray(0), a, rows, reversedA, 8, all);
        FillParts(m_ws.WaveArray(1), b, n, !reversedB, 0, all);
        VectorPass(rows, n, tb, c, d);
    }
}

template <class T>
void PathFinder<T>::ForwardPass(const unsigned char* a, const unsigned char* b, std::int32_t midi,
                                std::int32_t n, T tb) {
    T* const cc = m_cc;
    T* const dd = m_dd;
    const T q = m_q;
    const T r = m_r;
    const T qr = m_qr;
    if (UseVector(midi, n)) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            FilledPass(a, midi, false, b, n, false, tb, cc, dd);
        }
        return;
    }
    cc[0] = 0;
    T t = -q;
    for (std::int32_t j = 1; j <= n; ++j) {
        cc[j] = t = t - r;
        dd[j] = t - q;
    }
    t = -tb;
    for (std::int32_t i = 1; i <= midi; ++i) {
        T s = cc[0];
        T c = t = t - r;
        cc[0] = c;
        T e = t - q;
        const std::int32_t* va = m_matrix.Row(a[i]);
        for (std::int32_t j = 1; j <= n; ++j) {
            c = c - qr;
            e = e - r;
            if (c > e) {
                e = c;
            }
            T dv = dd[j] - r;
            const T up = cc[j];
            if (up - qr > dv) {
                dv = up - qr;
            }
            c = s + static_cast<T>(va[b[j]]);
            if (e > c) {
                c = e;
            }
            if (dv > c) {
                c = dv;
            }
            s = up;
            cc[j] = c;
            dd[j] = dv;
        }
    }
    dd[0] = cc[0];
}

template <class T>
void PathFinder<T>::ReversePass(const unsigned char* a, const unsigned char* b, std::int32_t m,
                                std::int32_t midi, std::int32_t n, T te) {
    T* const rr = m_rr;
    T* const ss = m_ss;
    const T q = m_q;
    const T r = m_r;
    const T qr = m_qr;
    if (UseVector(m - midi, n)) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            // The same pass over both sequences reversed; its row read backwards is this one.
            std::int32_t* c = m_ws.WaveArray(6);
            std::int32_t* d = m_ws.WaveArray(7);
            FilledPass(a + midi, m - midi, true, b, n, true, te, c, d);
            for (std::int32_t j = 0; j <= n; ++j) {
                rr[j] = c[n - j];
                ss[j] = d[n - j];
            }
        }
        return;
    }
    rr[n] = 0;
    T t = -q;
    for (std::int32_t j = n - 1; j >= 0; --j) {
        rr[j] = t = t - r;
        ss[j] = t - q;
    }
    t = -te;
    for (std::int32_t i = m - 1; i >= midi; --i) {
        T s = rr[n];
        T c = t = t - r;
        rr[n] = c;
        T e = t - q;
        const std::int32_t* va = m_matrix.Row(a[i + 1]);
        for (std::int32_t j = n - 1; j >= 0; --j) {
            c = c - qr;
            e = e - r;
            if (c > e) {
                e = c;
            }
            T dv = ss[j] - r;
            const T up = rr[j];
            if (up - qr > dv) {
                dv = up - qr;
            }
            c = s + static_cast<T>(va[b[j + 1]]);
            if (e > c) {
                c = e;
            }
            if (dv > c) {
                c = dv;
            }
            s = up;
            rr[j] = c;
            ss[j] = dv;
        }
    }
    ss[n] = rr[n];
}

template <class T>
T PathFinder<T>::Diff(const unsigned char* a, const unsigned char* b, std::int32_t m,
                      std::int32_t n, T tb, T te) {
    // Boundary cases: nothing of b, nothing of a, one character of a.
    if (n <= 0) {
        if (m > 0) {
            Del(m);
        }
        return -Gap(m);
    }
    if (m <= 1) {
        if (m <= 0) {
            Ins(n);
            return -Gap(n);
        }
        if (tb > te) {
            tb = te;
        }
        T midc = -(tb + m_r + Gap(n));
        std::int32_t midj = 0;
        const std::int32_t* va = m_matrix.Row(a[1]);
        for (std::int32_t j = 1; j <= n; ++j) {
            const T c = static_cast<T>(va[b[j]]) - (Gap(j - 1) + Gap(n - j));
            if (c > midc) {
                midc = c;
                midj = j;
            }
        }
        m_ws.cells += static_cast<std::uint64_t>(n);
        if (midj == 0) {
            Ins(n);
            Del(1);
        } else {
            if (midj > 1) {
                Ins(midj - 1);
            }
            Rep(a[1], b[midj]);
            if (midj < n) {
                Ins(n - midj);
            }
        }
        return midc;
    }

    // Divide: the best midpoint of the middle row.
    const std::int32_t midi = m / 2;
    T* const cc = m_cc;
    T* const dd = m_dd;
    T* const rr = m_rr;
    T* const ss = m_ss;
    const T q = m_q;

    ForwardPass(a, b, midi, n, tb);
    ReversePass(a, b, m, midi, n, te);
    m_ws.cells += static_cast<std::uint64_t>(m) * static_cast<std::uint64_t>(n);

    // The first column with the largest sum; a later equal one only when the forward score
    // there does not end in a vertical gap and the reverse score does.
    T midc = cc[0] + rr[0];
    std::int32_t midj = 0;
    bool joinsGaps = false;
    for (std::int32_t j = 0; j <= n; ++j) {
        const T c = cc[j] + rr[j];
        if (c >= midc && (c > midc || (cc[j] != dd[j] && rr[j] == ss[j]))) {
            midc = c;
            midj = j;
        }
    }
    // A better score that joins two vertical gaps across the middle row.
    for (std::int32_t j = n; j >= 0; --j) {
        const T c = dd[j] + ss[j] + q;
        if (c > midc) {
            midc = c;
            midj = j;
            joinsGaps = true;
        }
    }

    // Conquer.
    if (!joinsGaps) {
        Diff(a, b, midi, midj, tb, q);
        Diff(a + midi, b + midj, m - midi, n - midj, q, te);
    } else {
        Diff(a, b, midi - 1, midj, tb, 0);
        Del(2);
        Diff(a + midi + 1, b + midj, m - midi - 1, n - midj, 0, te);
    }
    return midc;
}

}  // namespace

std::int64_t CapAlignPath(const CapAlignContext& ctx, CapWorkspace& ws, const unsigned char* a,
                          const unsigned char* b, std::int32_t m, std::int32_t n,
                          std::int64_t costBefore, std::int64_t costAfter) {
    if (ctx.wide) {
        PathFinder<std::int64_t> finder(ctx, ws);
        return finder.Diff(a, b, m, n, costBefore, costAfter);
    }
    PathFinder<std::int32_t> finder(ctx, ws);
    return finder.Diff(a, b, m, n, static_cast<std::int32_t>(costBefore),
                       static_cast<std::int32_t>(costAfter));
}

CapPathCounts CapCountCalledColumns(const CapWorkspace& ws, const unsigned char* a,
                                    const unsigned char* b, const CapRegion& region,
                                    CapNormalRange ra, CapNormalRange rb) {
    CapPathCounts counts;
    const auto called = [](unsigned char c) { return kCapBaseCode[c] < 4; };
    // The last character of each read taken so far.
    std::int32_t i = region.aStart - 1;
    std::int32_t j = region.bStart - 1;
    const auto take = [&](bool fromA, bool fromB) {
        if (!ra.Contains(i) || !rb.Contains(j) || (fromA && !called(a[i])) ||
            (fromB && !called(b[j]))) {
            return;
        }
        ++counts.columns;
        if (fromA && fromB && a[i] == b[j]) {
            ++counts.matches;
        }
    };
    for (std::int32_t k = 0; k < ws.scriptLength; ++k) {
        const std::int32_t op = ws.script[static_cast<std::size_t>(k)];
        if (op == 0) {
            ++i;
            ++j;
            take(true, true);
        }
        for (std::int32_t t = 0; t < op; ++t) {
            ++j;
            take(false, true);
        }
        for (std::int32_t t = 0; t < -op; ++t) {
            ++i;
            take(true, false);
        }
    }
    return counts;
}
