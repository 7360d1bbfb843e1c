/*
 * Fills affine-gap alignment matrices with AVX2, one antidiagonal at a time, because the cells of
 * a diagonal k = i + j do not depend on each other. Arrays are indexed by row i, so the left
 * neighbour is element i and the upper one element i - 1 of diagonal k - 1, and the diagonal
 * neighbour is element i - 1 of diagonal k - 2. Three rolling arrays therefore serve C and two
 * each serve the gap states D and E. Variants differ in lane width, in whether path starts travel
 * with the scores, and in border costs. Builds for other processors get stubs.
 */
#include "sequencing/assembly/CapAlignKernels.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <algorithm>

// Enables AVX2 for single functions, so the rest of the program can be built for older processors.
// The small helpers need it too, since the intrinsics can only be inlined into code with the same
// target.
#define CAP_AVX2 __attribute__((target("avx2")))

// Asks the running processor, not the build settings. A kernel called where this is false would
// execute instructions the processor does not have.
bool CapVectorKernelsAvailable() {
    return __builtin_cpu_supports("avx2");
}

namespace {

// Cuts the caller's work buffer into 14 arrays of `stride` elements: three each for C and its path
// starts, two each for D, E and their starts. Nothing is owned or cleared here. A vector store
// that begins at row m reaches element m + 7, so a stride below m + 8 would spill into the next
// array.
struct WaveArrays {
    std::int32_t* c[3];
    std::int32_t* cs[3];
    std::int32_t* d[2];
    std::int32_t* ds[2];
    std::int32_t* e[2];
    std::int32_t* es[2];

    explicit WaveArrays(const CapWaveInput& in) {
        std::int32_t* p = in.work;
        for (auto* group : {c, cs}) {
            for (int k = 0; k < 3; ++k) {
                group[k] = p;
                p += in.stride;
            }
        }
        for (auto* group : {d, ds, e, es}) {
            for (int k = 0; k < 2; ++k) {
                group[k] = p;
                p += in.stride;
            }
        }
    }
};

// Unaligned access is required: the first row of a diagonal moves with k, and the same arrays are
// also read at i - 1.
CAP_AVX2 inline __m256i Load(const std::int32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
CAP_AVX2 inline void Store(std::int32_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}
// Takes `yes` where the mask is set. It blends by byte, so with the all-ones masks of the compare
// instructions it works for 8, 16 and 32-bit lanes alike.
CAP_AVX2 inline __m256i Select(__m256i no, __m256i yes, __m256i mask) {
    return _mm256_blendv_epi8(no, yes, mask);
}

// The matrix cells of eight lanes: by equality where no lane holds a special character, else
// from the table.
struct CellScores {
    __m256i match;
    __m256i mismatch;
    __m256i lightMismatch;

    // Three sample cells stand for the whole table on the fast path, which is right only while
    // equal ordinary characters all score like A/A, in the light half too, and unequal ones like
    // A/C. Characters that break this must carry the special bit.
    CAP_AVX2 explicit CellScores(const std::int32_t* table)
        : match(_mm256_set1_epi32(table[256 * 'A' + 'A'])),
          mismatch(_mm256_set1_epi32(table[256 * 'A' + 'C'])),
          lightMismatch(_mm256_set1_epi32(table[65536 + 256 * 'A' + 'C'])) {}

    // An index holds the column character in bits 0 to 7, the row character in bits 8 to 15, and
    // flags above them. Row A (65) against column C (67) gives 256 * 65 + 67 = 16707, or 82243 in
    // the light half, which starts at 65536.
    CAP_AVX2 __m256i Get(const std::int32_t* table, __m256i index, __m256i light) const {
        const __m256i special = _mm256_set1_epi32(kCapSpecialBit);
        // A single flagged lane sends all eight through the slower gather.
        if (_mm256_testz_si256(index, special)) {
            const __m256i byte = _mm256_set1_epi32(0xFF);
            const __m256i a = _mm256_and_si256(_mm256_srli_epi32(index, 8), byte);
            const __m256i b = _mm256_and_si256(index, byte);
            return Select(Select(mismatch, lightMismatch, light), match, _mm256_cmpeq_epi32(a, b));
        }
        // Only the special bit is removed; the light bit stays and picks the half of the table, so
        // the gather ignores the `light` argument. Lanes past the end of a diagonal are gathered
        // as well, so the padding after the row and column parts must also form indexes inside the
        // table.
        const __m256i cell = _mm256_andnot_si256(special, index);
        return _mm256_i32gather_epi32(table, cell, 4);
    }
};

}  // namespace

// Scores the overlap alignment with free leading gaps: border cells score 0 and record themselves
// as the start, i for (i, 0) and -j for (0, j). Every inner cell inherits the start of the
// predecessor it takes. The results are C and its start for rows 1 to m of the last column and
// columns 1 to n of the last row; choosing the best among them is left to the caller.
CAP_AVX2 void CapScoreWaveAvx2(const CapWaveInput& in, std::int32_t* lastColumn,
                               std::int32_t* lastColumnStart, std::int32_t* lastRow,
                               std::int32_t* lastRowStart) {
    const std::int32_t m = in.m;
    const std::int32_t n = in.n;
    if (m <= 0 || n <= 0) {
        // No inner cells: the last column is column 0 and the last row is row 0, whose cells
        // score 0 and start where they are.
        for (std::int32_t i = 1; i <= m; ++i) {
            lastColumn[i] = 0;
            lastColumnStart[i] = i;
        }
        for (std::int32_t j = 1; j <= n; ++j) {
            lastRow[j] = 0;
            lastRowStart[j] = -j;
        }
        return;
    }
    WaveArrays w(in);
    const std::int32_t q = in.q;
    // Diagonal 0: cell (0, 0). Diagonal 1: cells (0, 1) and (1, 0).
    w.c[0][0] = 0;
    w.cs[0][0] = 0;
    w.c[1][0] = 0;
    w.cs[1][0] = -1;
    // D on the top border is C - q, so extending it by r costs the same q + r as opening a gap
    // from the border. The border thus never offers a cheaper gap. E on the left border follows
    // the same rule.
    w.d[1][0] = -q;
    w.ds[1][0] = -1;
    w.c[1][1] = 0;
    w.cs[1][1] = 1;
    w.e[1][1] = -q;
    w.es[1][1] = 1;

    const __m256i rN = _mm256_set1_epi32(in.rNormal);
    const __m256i rL = _mm256_set1_epi32(in.rLight);
    // Opening includes the first extension, so a gap of length L costs q + r * L when its cells
    // share one extension rate.
    const __m256i qrN = _mm256_set1_epi32(q + in.rNormal);
    const __m256i qrL = _mm256_set1_epi32(q + in.rLight);
    const __m256i lightBit = _mm256_set1_epi32(kCapLightBit);
    const CellScores scores(in.table);
    for (std::int32_t k = 2; k <= m + n; ++k) {
        // The array for diagonal k reuses the one of k - 3 for C and of k - 2 for D and E, values
        // that no later step needs.
        const std::int32_t* cPrev2 = w.c[(k - 2) % 3];
        const std::int32_t* csPrev2 = w.cs[(k - 2) % 3];
        const std::int32_t* cPrev = w.c[(k - 1) % 3];
        const std::int32_t* csPrev = w.cs[(k - 1) % 3];
        const std::int32_t* dPrev = w.d[(k - 1) % 2];
        const std::int32_t* dsPrev = w.ds[(k - 1) % 2];
        const std::int32_t* ePrev = w.e[(k - 1) % 2];
        const std::int32_t* esPrev = w.es[(k - 1) % 2];
        std::int32_t* cCur = w.c[k % 3];
        std::int32_t* csCur = w.cs[k % 3];
        std::int32_t* dCur = w.d[k % 2];
        std::int32_t* dsCur = w.ds[k % 2];
        std::int32_t* eCur = w.e[k % 2];
        std::int32_t* esCur = w.es[k % 2];
        // Rows of this diagonal whose column k - i lies within 1 to n. With m = 3, n = 5 and k = 6
        // they are 1 to 3, the cells (1, 5), (2, 4) and (3, 3).
        const std::int32_t lo = std::max(1, k - n);
        const std::int32_t hi = std::min(m, k - 1);
        // Column j is stored at n + 1 - j, so columns that fall as i rises can be read forwards.
        // In the example above cols[1] is column 5 and cols[3] is column 3.
        const std::int32_t* cols = in.colPartReversed + (n + 1 - k);
        // The last step may compute up to seven lanes past hi. Their values never reach a real
        // cell, but the inputs must be readable that far: up to element m + 7 of the row part and
        // n + 7 of the column part.
        for (std::int32_t i = lo; i <= hi; i += 8) {
            // The two parts occupy separate character bits, so OR joins them into one table index,
            // and a flag set on either side holds for the cell.
            const __m256i index = _mm256_or_si256(Load(in.rowPart + i), Load(cols + i));
            const __m256i light = _mm256_cmpeq_epi32(_mm256_and_si256(index, lightBit), lightBit);
            const __m256i score = scores.Get(in.table, index, light);
            const __m256i r = Select(rN, rL, light);
            const __m256i qr = Select(qrN, qrL, light);
            // E from the cell to the left (i, j - 1): same index on the previous diagonal.
            const __m256i cLeft = Load(cPrev + i);
            const __m256i eExt = _mm256_sub_epi32(Load(ePrev + i), r);
            const __m256i eOpen = _mm256_sub_epi32(cLeft, qr);
            // Strictly greater, so on a tie the existing gap is extended and its start is kept. A
            // different tie rule would leave the scores alone but could change the reported
            // starts.
            const __m256i eTake = _mm256_cmpgt_epi32(eOpen, eExt);
            const __m256i e = Select(eExt, eOpen, eTake);
            const __m256i es = Select(Load(esPrev + i), Load(csPrev + i), eTake);
            // D from the cell above (i - 1, j).
            const __m256i dExt = _mm256_sub_epi32(Load(dPrev + i - 1), r);
            const __m256i dOpen = _mm256_sub_epi32(Load(cPrev + i - 1), qr);
            const __m256i dTake = _mm256_cmpgt_epi32(dOpen, dExt);
            const __m256i d = Select(dExt, dOpen, dTake);
            const __m256i ds = Select(Load(dsPrev + i - 1), Load(csPrev + i - 1), dTake);
            // C: diagonal, then D, then E.
            __m256i c = _mm256_add_epi32(Load(cPrev2 + i - 1), score);
            __m256i cs = Load(csPrev2 + i - 1);
            // The same strict comparison makes the diagonal win ties against D and E, and D win
            // ties against E.
            const __m256i dWins = _mm256_cmpgt_epi32(d, c);
            c = Select(c, d, dWins);
            cs = Select(cs, ds, dWins);
            const __m256i eWins = _mm256_cmpgt_epi32(e, c);
            c = Select(c, e, eWins);
            cs = Select(cs, es, eWins);
            Store(cCur + i, c);
            Store(csCur + i, cs);
            Store(dCur + i, d);
            Store(dsCur + i, ds);
            Store(eCur + i, e);
            Store(esCur + i, es);
        }
        // The borders: (0, k) and (k, 0).
        if (k <= n) {
            cCur[0] = 0;
            csCur[0] = -k;
            dCur[0] = -q;
            dsCur[0] = -k;
        }
        if (k <= m) {
            cCur[k] = 0;
            csCur[k] = k;
            eCur[k] = -q;
            esCur[k] = k;
        }
        // The end candidates that lie on this diagonal.
        const std::int32_t iLast = k - n;
        // Cell (k - n, n) lies in the last column and cell (m, k - m) in the last row. They are
        // copied out now because the array is reused three diagonals later. At k = m + n both are
        // the corner (m, n), which is reported in both outputs.
        if (iLast >= 1 && iLast <= m) {
            lastColumn[iLast] = cCur[iLast];
            lastColumnStart[iLast] = csCur[iLast];
        }
        const std::int32_t jLast = k - m;
        if (jLast >= 1 && jLast <= n) {
            lastRow[jLast] = cCur[m];
            lastRowStart[jLast] = csCur[m];
        }
    }
}

namespace {

// The same 14-array layout in 16-bit elements. A store covers sixteen rows, so the stride must be
// at least m + 16.
struct WaveArrays16 {
    std::int16_t* c[3];
    std::int16_t* cs[3];
    std::int16_t* d[2];
    std::int16_t* ds[2];
    std::int16_t* e[2];
    std::int16_t* es[2];

    explicit WaveArrays16(const CapWaveInput16& in) {
        std::int16_t* p = in.work;
        for (auto* group : {c, cs}) {
            for (int k = 0; k < 3; ++k) {
                group[k] = p;
                p += in.stride;
            }
        }
        for (auto* group : {d, ds, e, es}) {
            for (int k = 0; k < 2; ++k) {
                group[k] = p;
                p += in.stride;
            }
        }
    }
};

CAP_AVX2 inline __m256i Load16(const std::int16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
CAP_AVX2 inline void Store16(std::int16_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// The table cells of eight 16-bit lanes of row and column parts: the index of the 32-bit
// kernels' table (the light half, the row character, the column character).
CAP_AVX2 inline __m256i GatherCells(const std::int32_t* table, __m128i rows, __m128i cols) {
    const __m256i r32 = _mm256_cvtepi16_epi32(rows);
    const __m256i c32 = _mm256_cvtepi16_epi32(cols);
    const __m256i byte = _mm256_set1_epi32(0xFF);
    const __m256i light =
        _mm256_and_si256(_mm256_or_si256(r32, c32), _mm256_set1_epi32(kCapLightBit16));
    // Masking each part to its low byte drops the flags, including the special one and any bits
    // from sign extension. Only the light flag is put back, moved up to select the light half.
    const __m256i index =
        _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi32(_mm256_and_si256(r32, byte), 8),
                                        _mm256_and_si256(c32, byte)),
                        _mm256_slli_epi32(light, 8));  // bit 8 to bit 16: the light matrix
    return _mm256_i32gather_epi32(table, index, 4);
}

// The matrix cells of sixteen lanes: by equality where no lane holds a special character, else
// from the table.
struct CellScores16 {
    __m256i match;
    __m256i mismatch;
    __m256i lightMismatch;

    // The casts keep the low 16 bits, so these table values must fit in 16 bits.
    CAP_AVX2 explicit CellScores16(const std::int32_t* table)
        : match(_mm256_set1_epi16(static_cast<std::int16_t>(table[256 * 'A' + 'A']))),
          mismatch(_mm256_set1_epi16(static_cast<std::int16_t>(table[256 * 'A' + 'C']))),
          lightMismatch(
              _mm256_set1_epi16(static_cast<std::int16_t>(table[65536 + 256 * 'A' + 'C']))) {}

    CAP_AVX2 __m256i Get(const std::int32_t* table, __m256i rows, __m256i cols,
                         __m256i light) const {
        const __m256i flags = _mm256_or_si256(rows, cols);
        if (_mm256_testz_si256(flags, _mm256_set1_epi16(kCapSpecialBit16))) {
            // Only the character bytes are compared. The light flag may be set on one side alone,
            // and comparing whole lanes would then report equal characters as different.
            const __m256i differ =
                _mm256_and_si256(_mm256_xor_si256(rows, cols), _mm256_set1_epi16(0xFF));
            const __m256i equal = _mm256_cmpeq_epi16(differ, _mm256_setzero_si256());
            return Select(Select(mismatch, lightMismatch, light), match, equal);
        }
        // Two gathers of eight cells, narrowed back in lane order.
        const __m256i low =
            GatherCells(table, _mm256_castsi256_si128(rows), _mm256_castsi256_si128(cols));
        const __m256i high = GatherCells(table, _mm256_extracti128_si256(rows, 1),
                                         _mm256_extracti128_si256(cols, 1));
        // The pack works within each 128-bit half and leaves the quarters in the order low 0-3,
        // high 0-3, low 4-7, high 4-7. The permutation swaps the middle two to restore rows 0 to
        // 15.
        return _mm256_permute4x64_epi64(_mm256_packs_epi32(low, high), 0xD8);
    }
};

}  // namespace

// The recurrence, tie rules and outputs of the 32-bit score kernel, with sixteen cells per step.
// Additions and subtractions wrap instead of saturating, so the caller must choose it only when
// all scores, and starts from -n to m, stay within 16 bits. Results are widened to 32 bits on
// output.
CAP_AVX2 void CapScoreWave16Avx2(const CapWaveInput16& in, std::int32_t* lastColumn,
                                 std::int32_t* lastColumnStart, std::int32_t* lastRow,
                                 std::int32_t* lastRowStart) {
    const std::int32_t m = in.m;
    const std::int32_t n = in.n;
    if (m <= 0 || n <= 0) {
        for (std::int32_t i = 1; i <= m; ++i) {
            lastColumn[i] = 0;
            lastColumnStart[i] = i;
        }
        for (std::int32_t j = 1; j <= n; ++j) {
            lastRow[j] = 0;
            lastRowStart[j] = -j;
        }
        return;
    }
    WaveArrays16 w(in);
    const auto q = static_cast<std::int16_t>(in.q);
    const auto at = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
    w.c[0][0] = 0;
    w.cs[0][0] = 0;
    w.c[1][0] = 0;
    w.cs[1][0] = -1;
    w.d[1][0] = at(-q);
    w.ds[1][0] = -1;
    w.c[1][1] = 0;
    w.cs[1][1] = 1;
    w.e[1][1] = at(-q);
    w.es[1][1] = 1;

    const __m256i rN = _mm256_set1_epi16(at(in.rNormal));
    const __m256i rL = _mm256_set1_epi16(at(in.rLight));
    const __m256i qrN = _mm256_set1_epi16(at(in.q + in.rNormal));
    const __m256i qrL = _mm256_set1_epi16(at(in.q + in.rLight));
    const __m256i lightBit = _mm256_set1_epi16(kCapLightBit16);
    const CellScores16 scores(in.table);
    for (std::int32_t k = 2; k <= m + n; ++k) {
        const std::int16_t* cPrev2 = w.c[(k - 2) % 3];
        const std::int16_t* csPrev2 = w.cs[(k - 2) % 3];
        const std::int16_t* cPrev = w.c[(k - 1) % 3];
        const std::int16_t* csPrev = w.cs[(k - 1) % 3];
        const std::int16_t* dPrev = w.d[(k - 1) % 2];
        const std::int16_t* dsPrev = w.ds[(k - 1) % 2];
        const std::int16_t* ePrev = w.e[(k - 1) % 2];
        const std::int16_t* esPrev = w.es[(k - 1) % 2];
        std::int16_t* cCur = w.c[k % 3];
        std::int16_t* csCur = w.cs[k % 3];
        std::int16_t* dCur = w.d[k % 2];
        std::int16_t* dsCur = w.ds[k % 2];
        std::int16_t* eCur = w.e[k % 2];
        std::int16_t* esCur = w.es[k % 2];
        const std::int32_t lo = std::max(1, k - n);
        const std::int32_t hi = std::min(m, k - 1);
        const std::int16_t* cols = in.colPartReversed + (n + 1 - k);
        // Up to fifteen lanes past hi are computed here, so the parts need that much readable
        // padding. Such lanes may wrap around without effect, as no real cell reads them.
        for (std::int32_t i = lo; i <= hi; i += 16) {
            const __m256i rowParts = Load16(in.rowPart + i);
            const __m256i colParts = Load16(cols + i);
            // A cell is light when its row or its column is, and the flag then selects both the
            // mismatch score and the gap extension.
            const __m256i light = _mm256_cmpeq_epi16(
                _mm256_and_si256(_mm256_or_si256(rowParts, colParts), lightBit), lightBit);
            const __m256i score = scores.Get(in.table, rowParts, colParts, light);
            const __m256i r = Select(rN, rL, light);
            const __m256i qr = Select(qrN, qrL, light);
            // E from the cell to the left (i, j - 1): same index on the previous diagonal.
            const __m256i cLeft = Load16(cPrev + i);
            const __m256i eExt = _mm256_sub_epi16(Load16(ePrev + i), r);
            const __m256i eOpen = _mm256_sub_epi16(cLeft, qr);
            const __m256i eTake = _mm256_cmpgt_epi16(eOpen, eExt);
            const __m256i e = Select(eExt, eOpen, eTake);
            const __m256i es = Select(Load16(esPrev + i), Load16(csPrev + i), eTake);
            // D from the cell above (i - 1, j).
            const __m256i dExt = _mm256_sub_epi16(Load16(dPrev + i - 1), r);
            const __m256i dOpen = _mm256_sub_epi16(Load16(cPrev + i - 1), qr);
            const __m256i dTake = _mm256_cmpgt_epi16(dOpen, dExt);
            const __m256i d = Select(dExt, dOpen, dTake);
            const __m256i ds = Select(Load16(dsPrev + i - 1), Load16(csPrev + i - 1), dTake);
            // C: diagonal, then D, then E.
            __m256i c = _mm256_add_epi16(Load16(cPrev2 + i - 1), score);
            __m256i cs = Load16(csPrev2 + i - 1);
            const __m256i dWins = _mm256_cmpgt_epi16(d, c);
            c = Select(c, d, dWins);
            cs = Select(cs, ds, dWins);
            const __m256i eWins = _mm256_cmpgt_epi16(e, c);
            c = Select(c, e, eWins);
            cs = Select(cs, es, eWins);
            Store16(cCur + i, c);
            Store16(csCur + i, cs);
            Store16(dCur + i, d);
            Store16(dsCur + i, ds);
            Store16(eCur + i, e);
            Store16(esCur + i, es);
        }
        // The borders: (0, k) and (k, 0).
        if (k <= n) {
            cCur[0] = 0;
            csCur[0] = at(-k);
            dCur[0] = at(-q);
            dsCur[0] = at(-k);
        }
        if (k <= m) {
            cCur[k] = 0;
            csCur[k] = at(k);
            eCur[k] = at(-q);
            esCur[k] = at(k);
        }
        // The end candidates that lie on this diagonal.
        const std::int32_t iLast = k - n;
        if (iLast >= 1 && iLast <= m) {
            lastColumn[iLast] = cCur[iLast];
            lastColumnStart[iLast] = csCur[iLast];
        }
        const std::int32_t jLast = k - m;
        if (jLast >= 1 && jLast <= n) {
            lastRow[jLast] = cCur[m];
            lastRowStart[jLast] = csCur[m];
        }
    }
}

namespace {

// Leaves the element type open, so one helper reads the scores, characters and flags of the 8-bit
// kernel.
template <class T>
CAP_AVX2 inline __m256i load(const T* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

}  // namespace

// Runs the same recurrence in saturating 8-bit lanes, 32 cells per step, without path starts.
// Clamping at -128 can only raise a value, so the result stays an upper bound; clamping at 127
// could lower one, so that case yields kCapNoBound. Otherwise it returns the best C of the last
// column and last row, at least 0.
CAP_AVX2 std::int32_t CapScoreBoundAvx2(const CapBoundInput& in) {
    const std::int32_t m = in.m;
    const std::int32_t n = in.n;
    if (m <= 0 || n <= 0) {
        return 0;
    }
    // Three arrays for C and two each for D and E. A store reaches 31 elements beyond its first
    // row, so the stride must be at least m + 32.
    std::int8_t* arrays[7];
    for (int k = 0; k < 7; ++k) {
        arrays[k] = in.work + std::size_t(k) * std::size_t(in.stride);
    }
    std::int8_t* const* c = arrays;                  // three diagonals
    std::int8_t* const* d = arrays + 3;              // two
    std::int8_t* const* e = arrays + 5;              // two
    const auto q = static_cast<std::int8_t>(-in.q);  // the value of a gap that has just opened
    c[0][0] = 0;
    c[1][0] = 0;
    d[1][0] = q;
    c[1][1] = 0;
    e[1][1] = q;

    const __m256i one = _mm256_set1_epi8(static_cast<char>(kCapBoundLight));
    const __m256i specialBit = _mm256_set1_epi8(static_cast<char>(kCapBoundSpecial));
    const __m256i nBit = _mm256_set1_epi8(static_cast<char>(kCapBoundN));
    const __m256i anySpecial = _mm256_set1_epi8(static_cast<char>(kCapBoundSpecial | kCapBoundN));
    const __m256i rN = _mm256_set1_epi8(in.rNormal);
    const __m256i rL = _mm256_set1_epi8(in.rLight);
    const __m256i qrN = _mm256_set1_epi8(in.qrNormal);
    const __m256i qrL = _mm256_set1_epi8(in.qrLight);
    const __m256i match = _mm256_set1_epi8(in.match);
    const __m256i mismatch = _mm256_set1_epi8(in.mismatch);
    const __m256i lightMismatch = _mm256_set1_epi8(in.lightMismatch);
    const __m256i specialN = _mm256_set1_epi8(in.special[0]);
    const __m256i specialL = _mm256_set1_epi8(in.special[1]);
    const __m256i withNN = _mm256_set1_epi8(in.withN[0]);
    const __m256i withNL = _mm256_set1_epi8(in.withN[1]);
    const __m256i lanes =
        _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                         21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    // Follows the highest C of the whole matrix, not only of the end cells: a path may touch the
    // 8-bit limit in the middle and fall below it again before its end.
    __m256i top = _mm256_setzero_si256();
    std::int32_t best = 0;
    for (std::int32_t k = 2; k <= m + n; ++k) {
        const std::int8_t* cPrev2 = c[(k - 2) % 3];
        const std::int8_t* cPrev = c[(k - 1) % 3];
        const std::int8_t* dPrev = d[(k - 1) % 2];
        const std::int8_t* ePrev = e[(k - 1) % 2];
        std::int8_t* cCur = c[k % 3];
        std::int8_t* dCur = d[k % 2];
        std::int8_t* eCur = e[k % 2];
        const std::int32_t lo = std::max(1, k - n);
        const std::int32_t hi = std::min(m, k - 1);
        const std::int32_t offset = n + 1 - k;
        for (std::int32_t i = lo; i <= hi; i += 32) {
            const __m256i flags =
                _mm256_or_si256(load(in.rowFlags + i), load(in.colFlagsReversed + offset + i));
            const __m256i light = _mm256_cmpeq_epi8(_mm256_and_si256(flags, one), one);
            const __m256i equal =
                _mm256_cmpeq_epi8(load(in.rowChars + i), load(in.colCharsReversed + offset + i));
            __m256i score = Select(Select(mismatch, lightMismatch, light), match, equal);
            // Replaces the table lookup: flagged cells get one fixed value per class, normal or
            // light. The blend for N comes last, so it overrides the other class when a cell
            // carries both flags.
            if (!_mm256_testz_si256(flags, anySpecial)) {
                const __m256i special =
                    _mm256_cmpeq_epi8(_mm256_and_si256(flags, specialBit), specialBit);
                const __m256i withN = _mm256_cmpeq_epi8(_mm256_and_si256(flags, nBit), nBit);
                score = Select(score, Select(specialN, specialL, light), special);
                score = Select(score, Select(withNN, withNL, light), withN);
            }
            const __m256i r = Select(rN, rL, light);
            const __m256i qr = Select(qrN, qrL, light);
            // A plain maximum is enough, since there is no start to carry and ties need no rule.
            // The subtractions saturate, so a very low value stays at -128 instead of wrapping to
            // a high one.
            const __m256i ev = _mm256_max_epi8(_mm256_subs_epi8(load(ePrev + i), r),
                                               _mm256_subs_epi8(load(cPrev + i), qr));
            const __m256i dv = _mm256_max_epi8(_mm256_subs_epi8(load(dPrev + i - 1), r),
                                               _mm256_subs_epi8(load(cPrev + i - 1), qr));
            const __m256i cv = _mm256_max_epi8(
                _mm256_max_epi8(_mm256_adds_epi8(load(cPrev2 + i - 1), score), dv), ev);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(cCur + i), cv);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dCur + i), dv);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(eCur + i), ev);
            // The highest C of the diagonal's cells (lanes past hi hold no cell).
            const __m256i valid =
                i + 31 <= hi
                    ? _mm256_set1_epi8(-1)
                    : _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(hi - i + 1)), lanes);
            top = _mm256_max_epi8(top, _mm256_and_si256(cv, valid));
        }
        if (k <= n) {
            cCur[0] = 0;
            dCur[0] = q;
        }
        if (k <= m) {
            cCur[k] = 0;
            eCur[k] = q;
        }
        const std::int32_t iLast = k - n;
        if (iLast >= 1 && iLast <= m) {
            best = std::max<std::int32_t>(best, cCur[iLast]);
        }
        const std::int32_t jLast = k - m;
        if (jLast >= 1 && jLast <= n) {
            best = std::max<std::int32_t>(best, cCur[m]);
        }
    }
    alignas(32) std::int8_t tops[32];
    _mm256_store_si256(reinterpret_cast<__m256i*>(tops), top);
    for (const std::int8_t t : tops) {
        // A true score of exactly 127 cannot be told from a clamped one, so it is given up as
        // well.
        if (t == 127) {
            return kCapNoBound;
        }
    }
    return best;
}

// Global alignment pass with the normal matrix only: leaves C and D of the last row m for columns
// 0 to n in cOut and dOut, which need n + 1 elements each. The border gap down column 0 opens at
// cost tb, all other gaps at q. The arithmetic wraps, so the caller must ensure that border and
// inner values fit in 16 bits.
CAP_AVX2 void CapPassWave16Avx2(const CapWaveInput16& in, std::int32_t tb, std::int32_t* cOut,
                                std::int32_t* dOut) {
    const std::int32_t m = in.m;
    const std::int32_t n = in.n;
    const std::int32_t q = in.q;
    const std::int32_t r = in.rNormal;
    // With q = 10 and r = 2, top(3) is -(10 + 6) = -16. The origin is the exception at 0, since no
    // gap has opened there.
    const auto top = [&](std::int32_t j) { return j == 0 ? 0 : -(q + r * j); };
    // With tb = 0 and r = 2, left(2) is -4: the gap pays only for its extensions, as if it were
    // already open.
    const auto left = [&](std::int32_t i) { return -(tb + r * i); };
    if (m <= 0) {
        for (std::int32_t j = 0; j <= n; ++j) {
            cOut[j] = top(j);
            dOut[j] = top(j) - q;
        }
        // Replaces the value the loop gave for column 0, so that D equals C there, as in the other
        // cases of this function.
        dOut[0] = cOut[0];
        return;
    }
    if (n <= 0) {
        cOut[0] = left(m);
        dOut[0] = cOut[0];
        return;
    }
    WaveArrays16 w(in);
    const auto at = [](std::int32_t v) { return static_cast<std::int16_t>(v); };
    w.c[0][0] = 0;
    w.c[1][0] = at(top(1));
    // Inner cells below the top border gain nothing by extending from it: top(1) - q - r is what
    // opening from C(0, 1) costs.
    w.d[1][0] = at(top(1) - q);
    w.c[1][1] = at(left(1));
    w.e[1][1] = at(left(1) - q);
    const __m256i rv = _mm256_set1_epi16(at(r));
    const __m256i qr = _mm256_set1_epi16(at(q + r));
    const CellScores16 scores(in.table);
    // No lane is treated as light on the fast path. The gather path reads the light flag from the
    // parts themselves, so the parts passed to this kernel must not carry it.
    const __m256i normal = _mm256_setzero_si256();
    for (std::int32_t k = 2; k <= m + n; ++k) {
        const std::int16_t* cPrev2 = w.c[(k - 2) % 3];
        const std::int16_t* cPrev = w.c[(k - 1) % 3];
        const std::int16_t* dPrev = w.d[(k - 1) % 2];
        const std::int16_t* ePrev = w.e[(k - 1) % 2];
        std::int16_t* cCur = w.c[k % 3];
        std::int16_t* dCur = w.d[k % 2];
        std::int16_t* eCur = w.e[k % 2];
        const std::int32_t lo = std::max(1, k - n);
        const std::int32_t hi = std::min(m, k - 1);
        const std::int16_t* cols = in.colPartReversed + (n + 1 - k);
        for (std::int32_t i = lo; i <= hi; i += 16) {
            const __m256i score =
                scores.Get(in.table, Load16(in.rowPart + i), Load16(cols + i), normal);
            const __m256i e = _mm256_max_epi16(_mm256_sub_epi16(Load16(ePrev + i), rv),
                                               _mm256_sub_epi16(Load16(cPrev + i), qr));
            const __m256i d = _mm256_max_epi16(_mm256_sub_epi16(Load16(dPrev + i - 1), rv),
                                               _mm256_sub_epi16(Load16(cPrev + i - 1), qr));
            // The order of the maxima does not matter here, because only values are kept and no
            // path is recorded.
            const __m256i c = _mm256_max_epi16(
                _mm256_max_epi16(_mm256_add_epi16(Load16(cPrev2 + i - 1), score), e), d);
            Store16(cCur + i, c);
            Store16(dCur + i, d);
            Store16(eCur + i, e);
        }
        if (k <= n) {
            cCur[0] = at(top(k));
            dCur[0] = at(top(k) - q);
        }
        if (k <= m) {
            cCur[k] = at(left(k));
            eCur[k] = at(left(k) - q);
        }
        // Starts at column 1, when k = m + 1. D is kept beside C so that a gap running down
        // through row m can be continued without paying to open it again.
        const std::int32_t jLast = k - m;
        if (jLast >= 1 && jLast <= n) {
            cOut[jLast] = cCur[m];
            dOut[jLast] = dCur[m];
        }
    }
    // Column 0 of row m is reached only by the gap down the left border, so its best score already
    // ends in that gap and D equals C.
    cOut[0] = left(m);
    dOut[0] = cOut[0];
}

// The 32-bit form of the pass, with the same outputs and border rules, for values that may leave
// the 16-bit range. It steps eight rows at a time and needs the padding and stride of the 32-bit
// score kernel.
CAP_AVX2 void CapPassWaveAvx2(const CapWaveInput& in, std::int32_t tb, std::int32_t* cOut,
                              std::int32_t* dOut) {
    const std::int32_t m = in.m;
    const std::int32_t n = in.n;
    const std::int32_t q = in.q;
    const std::int32_t r = in.rNormal;
    // The borders: C(0, j) = -(q + r j), D(0, j) = C(0, j) - q; C(i, 0) = -(tb + r i),
    // E(i, 0) = C(i, 0) - q.
    const auto top = [&](std::int32_t j) { return j == 0 ? 0 : -(q + r * j); };
    const auto left = [&](std::int32_t i) { return -(tb + r * i); };
    if (m <= 0) {
        for (std::int32_t j = 0; j <= n; ++j) {
            cOut[j] = top(j);
            dOut[j] = top(j) - q;
        }
        dOut[0] = cOut[0];
        return;
    }
    // The first diagonals are seeded before n is tested, so the work buffer must be valid even
    // when n is 0.
    WaveArrays w(in);
    w.c[0][0] = 0;
    w.c[1][0] = top(1);
    w.d[1][0] = top(1) - q;
    w.c[1][1] = left(1);
    w.e[1][1] = left(1) - q;
    if (n <= 0) {
        cOut[0] = left(m);
        dOut[0] = cOut[0];
        return;
    }
    const __m256i rv = _mm256_set1_epi32(r);
    const __m256i qr = _mm256_set1_epi32(q + r);
    const CellScores scores(in.table);
    const __m256i normal = _mm256_setzero_si256();
    for (std::int32_t k = 2; k <= m + n; ++k) {
        const std::int32_t* cPrev2 = w.c[(k - 2) % 3];
        const std::int32_t* cPrev = w.c[(k - 1) % 3];
        const std::int32_t* dPrev = w.d[(k - 1) % 2];
        const std::int32_t* ePrev = w.e[(k - 1) % 2];
        std::int32_t* cCur = w.c[k % 3];
        std::int32_t* dCur = w.d[k % 2];
        std::int32_t* eCur = w.e[k % 2];
        const std::int32_t lo = std::max(1, k - n);
        const std::int32_t hi = std::min(m, k - 1);
        const std::int32_t* cols = in.colPartReversed + (n + 1 - k);
        for (std::int32_t i = lo; i <= hi; i += 8) {
            const __m256i index = _mm256_or_si256(Load(in.rowPart + i), Load(cols + i));
            // The zero mask affects only the equality path; as in the 16-bit pass, the parts must
            // come without the light flag.
            const __m256i score = scores.Get(in.table, index, normal);
            const __m256i e = _mm256_max_epi32(_mm256_sub_epi32(Load(ePrev + i), rv),
                                               _mm256_sub_epi32(Load(cPrev + i), qr));
            const __m256i d = _mm256_max_epi32(_mm256_sub_epi32(Load(dPrev + i - 1), rv),
                                               _mm256_sub_epi32(Load(cPrev + i - 1), qr));
            const __m256i c = _mm256_max_epi32(
                _mm256_max_epi32(_mm256_add_epi32(Load(cPrev2 + i - 1), score), e), d);
            Store(cCur + i, c);
            Store(dCur + i, d);
            Store(eCur + i, e);
        }
        // Borders go in after the vector stores, which may have overwritten element k.
        if (k <= n) {
            cCur[0] = top(k);
            dCur[0] = top(k) - q;
        }
        if (k <= m) {
            cCur[k] = left(k);
            eCur[k] = left(k) - q;
        }
        const std::int32_t jLast = k - m;
        if (jLast >= 1 && jLast <= n) {
            cOut[jLast] = cCur[m];
            dOut[jLast] = dCur[m];
        }
    }
    cOut[0] = left(m);
    dOut[0] = cOut[0];
}

#else

// Reports no vector support, so a caller that asks first stays with the portable code. The empty
// kernels below exist so that the same calls still link; they leave their output arrays untouched.
bool CapVectorKernelsAvailable() {
    return false;
}
void CapScoreWaveAvx2(const CapWaveInput&, std::int32_t*, std::int32_t*, std::int32_t*,
                      std::int32_t*) {}
void CapPassWaveAvx2(const CapWaveInput&, std::int32_t, std::int32_t*, std::int32_t*) {}
void CapScoreWave16Avx2(const CapWaveInput16&, std::int32_t*, std::int32_t*, std::int32_t*,
                        std::int32_t*) {}
std::int32_t CapScoreBoundAvx2(const CapBoundInput&) {
    // Means that nothing is known about the score, the same answer the real kernel gives when its
    // lanes reach their top.
    return kCapNoBound;
}
void CapPassWave16Avx2(const CapWaveInput16&, std::int32_t, std::int32_t*, std::int32_t*) {}

#endif
