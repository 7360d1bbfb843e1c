/*
 * Builds the lookup data for scoring alignments: character code tables, a class table of letter
 * pairs, and the normal and light matrices. The matrices are filled in three passes, and the later
 * two overwrite cells of the first, so equality scoring has to come first. A separate function
 * works out which rows or columns of a read count as normal, in either orientation.
 */
#include "sequencing/assembly/CapScoring.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "sequencing/assembly/CapTypes.h"

namespace {

constexpr std::array<std::uint8_t, 256> MakeCodes(const char* letters, const std::uint8_t* codes) {
    std::array<std::uint8_t, 256> table{};
    // The fill comes first because a zeroed entry would read as the code of A.
    for (auto& code : table) {
        code = 4;
    }
    for (int k = 0; letters[k] != '\0'; ++k) {
        table[static_cast<unsigned char>(letters[k])] = codes[k];
    }
    return table;
}

constexpr std::uint8_t kBaseCodes[] = {0, 0, 1, 1, 2, 2, 3, 3};
// Each entry is 3 minus the base code, so A (0) pairs with T (3) and C (1) with G (2).
constexpr std::uint8_t kComplementCodes[] = {3, 3, 2, 2, 1, 1, 0, 0};

}  // namespace

const std::array<std::uint8_t, 256> kCapBaseCode = MakeCodes("AaCcGgTt", kBaseCodes);
const std::array<std::uint8_t, 256> kCapComplementCode = MakeCodes("AaCcGgTt", kComplementCodes);

// clang-format off
const std::int8_t kCapClassTable[14][14] = {
    //A  T  G  C  R  Y  M  K  S  W  H  B  V  D
    { 1, 0, 0, 0, 2, 0, 2, 0, 0, 2, 2, 0, 2, 2 },  // A
    { 0, 1, 0, 0, 0, 2, 0, 2, 0, 2, 2, 2, 0, 2 },  // T
    { 0, 0, 1, 0, 2, 0, 0, 2, 2, 0, 0, 2, 2, 2 },  // G
    { 0, 0, 0, 1, 0, 2, 2, 0, 2, 0, 2, 2, 2, 0 },  // C
    { 2, 0, 2, 0, 2, 0, 2, 2, 2, 2, 2, 2, 2, 2 },  // R
    { 0, 2, 0, 2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2 },  // Y
    { 2, 0, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2, 2 },  // M
    { 0, 2, 2, 0, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2 },  // K
    { 0, 0, 2, 2, 2, 2, 2, 2, 2, 0, 2, 2, 2, 2 },  // S
    { 2, 2, 0, 0, 2, 2, 2, 2, 0, 2, 2, 2, 2, 2 },  // W
    { 2, 2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 },  // H
    { 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 },  // B
    { 2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 },  // V
    { 2, 2, 2, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 },  // D
};
// clang-format on

void CapBuildScoreMatrices(const CapParams& params, CapScoreMatrices& matrices) {
    // Equal codes match, different codes mismatch.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const bool same = a == b;
            matrices.normal.cells[256 * a + b] = same ? params.matchScore : params.mismatchScore;
            matrices.light.cells[256 * a + b] =
                same ? params.matchScore : params.lightMismatchScore;
        }
    }
    // N scores a little better than a mismatch against anything in the normal matrix; in the
    // light one only against itself.
    const std::int32_t nScore = params.mismatchScore == std::numeric_limits<std::int32_t>::max()
                                    ? params.mismatchScore
                                    : params.mismatchScore + 1;
    const unsigned char n = 'N';
    // This replaces the whole row and column, including N against N, which the equality pass had
    // scored as a match. With the default mismatch of -6 these cells become -5.
    for (int k = 0; k < 256; ++k) {
        matrices.normal.At(n, static_cast<unsigned char>(k)) = nScore;
        matrices.normal.At(static_cast<unsigned char>(k), n) = nScore;
    }
    matrices.light.At(n, n) = nScore;
    // The IUPAC letters.
    for (int r = 0; r < 14; ++r) {
        for (int c = 0; c < 14; ++c) {
            const auto a = static_cast<unsigned char>(kCapClassLetters[r]);
            const auto b = static_cast<unsigned char>(kCapClassLetters[c]);
            switch (kCapClassTable[r][c]) {
                case 1:
                    matrices.normal.At(a, b) = params.matchScore;
                    matrices.light.At(a, b) = params.matchScore;
                    break;
                // Class 2 also covers an ambiguous letter against itself: R with R loses its match
                // score and by default gets 0 here and -3 in the light matrix.
                case 2:
                    matrices.normal.At(a, b) = params.ambiguousMatchScore;
                    matrices.light.At(a, b) = params.lightMismatchScore;
                    break;
                default:
                    matrices.normal.At(a, b) = params.mismatchScore;
                    matrices.light.At(a, b) = params.lightMismatchScore;
                    break;
            }
        }
    }
}

CapNormalRange CapGetNormalRange(std::int32_t length, int orientation, std::int32_t pos5,
                                 std::int32_t pos3) {
    const std::int64_t len = length;
    std::int64_t low = 0;
    std::int64_t high = 0;
    if (orientation != 0) {
        low = pos5 < length ? pos5 : 1;
        high = pos3 < length ? pos3 : len;
    } else {
        // Base p of the forward read is base length - p + 1 of the complement, so the two limits
        // swap roles. With length 600, pos5 20 and pos3 450, forward rows 21 to 449 and reverse
        // rows 152 to 580 are the same bases.
        low = pos3 < length ? len - pos3 + 1 : 1;
        high = pos5 < length ? len - pos5 + 1 : len;
    }
    // Moves the start past the limit base itself; a range that is already empty stays as it is.
    if (low + 1 <= high) {
        ++low;
    }
    // Only rows 1 ... length exist; keeping the bounds within 1 ... length + 1 changes none.
    const std::int64_t top = len + 1;
    CapNormalRange range;
    range.low =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(low, 1, std::max<std::int64_t>(top, 1)));
    range.high = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(high, 1, std::max<std::int64_t>(top, 1)));
    return range;
}
