#pragma once

// Vector kernels of the assembly engine's alignments. They compute the cells of the dynamic
// programme along anti-diagonals, eight at a time, with exactly the operations and tie rules of
// the row-by-row code, so their results are the same to the last bit. Internal to the engine.

#include <cstdint>

// True when the processor runs the kernels.
bool CapVectorKernelsAvailable();

// The inputs of one anti-diagonal sweep, in 32-bit (CapWaveInput) or 16-bit (CapWaveInput16)
// lanes. Arrays are 1-based, with at least kCapWavePad (kCapWavePad16) zero elements after the
// last one. A part holds a character with its light and special bits: in 32-bit lanes the rows'
// character << 8, the columns' character, with kCapLightBit and kCapSpecialBit; in 16-bit lanes
// the character with kCapLightBit16 and kCapSpecialBit16.
template <class Lane>
struct CapWaveInputOf {
    const std::int32_t* table = nullptr;    // the normal matrix, the light one right after it
    const Lane* rowPart = nullptr;          // rows 1 ... m
    const Lane* colPartReversed = nullptr;  // t = 1 ... n: column n + 1 - t, the same way
    std::int32_t m = 0;
    std::int32_t n = 0;
    std::int32_t q = 0;
    std::int32_t rNormal = 0;
    std::int32_t rLight = 0;
    // Work space: 14 arrays of `stride` elements, stride >= m + pad + 1.
    Lane* work = nullptr;
    std::int32_t stride = 0;
};
using CapWaveInput = CapWaveInputOf<std::int32_t>;
using CapWaveInput16 = CapWaveInputOf<std::int16_t>;

inline constexpr std::int32_t kCapWavePad = 16;
inline constexpr std::int32_t kCapLightBit = 1 << 16;
inline constexpr std::int32_t kCapSpecialBit = 1 << 17;

// Characters whose scores are not decided by equality alone: N and the ambiguity letters. Any
// two other characters score the match score when equal and the (light) mismatch score else.
bool CapIsSpecialCharacter(unsigned char c);

// The overlap alignment (free end gaps, starts tracked). Fills lastColumn[1 ... m] and
// lastColumnStart with the cells (i, n), lastRow[1 ... n] and lastRowStart with (m, j), also
// when m or n is 0 (the borders' cells).
void CapScoreWaveAvx2(const CapWaveInput& in, std::int32_t* lastColumn,
                      std::int32_t* lastColumnStart, std::int32_t* lastRow,
                      std::int32_t* lastRowStart);

inline constexpr std::int32_t kCapWavePad16 = 16;
inline constexpr std::int16_t kCapLightBit16 = 0x100;
inline constexpr std::int16_t kCapSpecialBit16 = 0x200;

// CapScoreWaveAvx2 sixteen cells at a time in 16-bit lanes. Its results are those of the 32-bit
// sweep as long as no score of the sweep leaves the 16-bit range; the caller makes sure of it
// (CapAlignContext::narrowSpan).
void CapScoreWave16Avx2(const CapWaveInput16& in, std::int32_t* lastColumn,
                        std::int32_t* lastColumnStart, std::int32_t* lastRow,
                        std::int32_t* lastRowStart);

// The inputs of an upper bound of the overlap score in 8-bit lanes with saturating arithmetic.
// Characters and flags (kCapBound... bits) in separate arrays, 1-based, with at least
// kCapBoundPad zero elements after the last one.
struct CapBoundInput {
    const std::uint8_t* rowChars = nullptr;  // rows 1 ... m
    const std::uint8_t* rowFlags = nullptr;
    const std::uint8_t* colCharsReversed = nullptr;  // t = 1 ... n: column n + 1 - t
    const std::uint8_t* colFlagsReversed = nullptr;
    std::int32_t m = 0;
    std::int32_t n = 0;
    // The costs and cell scores, all within -127 ... 127: the gap open and extension costs, the
    // cells of two equal or two different characters where neither is special, and for a cell
    // with a special character the largest cell of its kind (any special one, N) in the normal
    // and the light matrix.
    std::int8_t q = 0;
    std::int8_t rNormal = 0;
    std::int8_t rLight = 0;
    std::int8_t qrNormal = 0;
    std::int8_t qrLight = 0;
    std::int8_t match = 0;
    std::int8_t mismatch = 0;
    std::int8_t lightMismatch = 0;
    std::int8_t special[2] = {0, 0};  // normal, light
    std::int8_t withN[2] = {0, 0};
    // Work space: 7 arrays of `stride` elements, stride >= m + kCapBoundPad + 1.
    std::int8_t* work = nullptr;
    std::int32_t stride = 0;
};

inline constexpr std::int32_t kCapBoundPad = 32;
inline constexpr std::uint8_t kCapBoundLight = 1;
inline constexpr std::uint8_t kCapBoundSpecial = 2;
inline constexpr std::uint8_t kCapBoundN = 4;
inline constexpr std::int32_t kCapNoBound = -1;

// At least the largest score of a cell of the last row or the last column of the overlap
// alignment (0 when none is positive), or kCapNoBound when a score reached the top of the
// 8-bit range (the bound may then be too low).
std::int32_t CapScoreBoundAvx2(const CapBoundInput& in);

// One pass of the global alignment (gaps at the top cost q + r k, down the left tb + r k; only
// the normal matrix and rNormal): C and D of row m into c[0 ... n] and d[0 ... n], d[0] = c[0].
void CapPassWaveAvx2(const CapWaveInput& in, std::int32_t tb, std::int32_t* c, std::int32_t* d);
// The same pass in 16-bit lanes (the light bits unused), exact while no value leaves their range
// (CapAlignContext::pathNarrowSpan).
void CapPassWave16Avx2(const CapWaveInput16& in, std::int32_t tb, std::int32_t* c, std::int32_t* d);
