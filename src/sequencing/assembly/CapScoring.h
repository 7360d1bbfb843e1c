#pragma once

// The assembly engine's scoring: the base codes, the class table of the IUPAC letters, the
// normal and light score matrices and the rows and columns scored with the normal ones.

#include <array>
#include <cstddef>
#include <cstdint>

struct CapParams;

// Code of a character: A/a 0, C/c 1, G/g 2, T/t 3, anything else 4 (not a base).
extern const std::array<std::uint8_t, 256> kCapBaseCode;
// Code of the complementary base: A/a 3, T/t 0, C/c 2, G/g 1, anything else 4.
extern const std::array<std::uint8_t, 256> kCapComplementCode;

// The letters of the class table, in its order.
inline constexpr char kCapClassLetters[] = "ATGCRYMKSWHBVD";
// Class of a letter pair: 1 the same one of A, C, G, T; 2 other letters whose base sets
// intersect; 0 disjoint sets. Indexed in the order of kCapClassLetters.
extern const std::int8_t kCapClassTable[14][14];

// A score matrix indexed by the codes of two characters. Every byte value has a row, so text
// of any kind scores safely; characters outside the class table score by equality alone.
struct CapScoreMatrix {
    std::array<std::int32_t, 256 * 256> cells{};

    const std::int32_t* Row(unsigned char a) const { return cells.data() + 256 * a; }
    std::int32_t operator()(unsigned char a, unsigned char b) const { return cells[256 * a + b]; }
    std::int32_t& At(unsigned char a, unsigned char b) { return cells[256 * a + b]; }
};

// The light matrix follows the normal one directly: the vector kernels index both as one table.
struct CapScoreMatrices {
    CapScoreMatrix normal;
    CapScoreMatrix light;
};
static_assert(sizeof(CapScoreMatrix) == 256 * 256 * sizeof(std::int32_t));
static_assert(offsetof(CapScoreMatrices, light) == sizeof(CapScoreMatrix));

// Fills both matrices from the match, ambiguous match, mismatch and light mismatch scores.
void CapBuildScoreMatrices(const CapParams& params, CapScoreMatrices& matrices);

// The rows (or columns) of a read scored with the normal matrix and gap penalty: low <= i < high.
struct CapNormalRange {
    std::int32_t low = 1;
    std::int32_t high = 1;
    bool Contains(std::int32_t i) const { return low <= i && i < high; }
};
// For a read of `length` bases in `orientation` (1 forward, 0 reverse complement).
CapNormalRange CapGetNormalRange(std::int32_t length, int orientation, std::int32_t pos5,
                                 std::int32_t pos3);
