/*
 * Keeps one weight for each unordered pair of symbols in a flat lower triangle. The default
 * weights and a byte-to-symbol lookup are built at compile time; a new table copies the defaults,
 * and reads and writes then reach a pair through the same index calculation. That calculation
 * gives -1 for an unknown symbol, which reads as 0 and is ignored on writing.
 */
#include "records/contigwin/WeightTable.h"

#include <cstring>

namespace {

// The IUPAC base set of a weight symbol: bit 0 A, 1 C, 2 G, 3 T; 0 for the gap.
constexpr unsigned BaseSet(char symbol) {
    switch (symbol) {
        case 'A':
            return 1;
        case 'C':
            return 2;
        case 'G':
            return 4;
        case 'T':
        case 'U':
            return 8;
        case 'R':
            return 1 | 4;
        case 'Y':
            return 2 | 8;
        case 'M':
            return 1 | 2;
        case 'K':
            return 4 | 8;
        case 'S':
            return 2 | 4;
        case 'W':
            return 1 | 8;
        case 'H':
            return 1 | 2 | 8;
        case 'B':
            return 2 | 4 | 8;
        case 'V':
            return 1 | 2 | 4;
        case 'D':
            return 1 | 4 | 8;
        case 'N':
        case 'X':
            return 1 | 2 | 4 | 8;
        default:
            return 0;
    }
}

constexpr std::array<std::int32_t, CWeightTable::kPairCount> MakeDefaultWeights() {
    std::array<std::int32_t, CWeightTable::kPairCount> weights{};
    // Running through hi, then lo up to hi, fills the triangle in the order PairIndex computes, so
    // the two must change together.
    int index = 0;
    for (int hi = 0; hi < CWeightTable::kSymbolCount; ++hi) {
        for (int lo = 0; lo <= hi; ++lo) {
            const unsigned a = BaseSet(CWeightTable::kWeightAlphabet[hi]);
            const unsigned b = BaseSet(CWeightTable::kWeightAlphabet[lo]);
            // A (1) and R (1 | 4) share a bit and get 10; A (1) and C (2) share none and get -9.
            weights[index++] = (a == 0 || b == 0) ? 0 : ((a & b) != 0 ? 10 : -9);
        }
    }
    return weights;
}

constexpr std::array<std::int32_t, CWeightTable::kPairCount> kDefaultWeights = MakeDefaultWeights();

// The place of every byte in the table's alphabet, -1 for a byte it does not hold: the weight
// strip looks up a pair for every base of every read.
constexpr int kByteValues = 256;
constexpr std::array<std::int8_t, kByteValues> MakeSymbolIndices() {
    std::array<std::int8_t, kByteValues> indices{};
    indices.fill(-1);
    for (int i = 0; i < CWeightTable::kSymbolCount; ++i) {
        indices[static_cast<unsigned char>(CWeightTable::kWeightAlphabet[i])] =
            static_cast<std::int8_t>(i);
    }
    return indices;
}

constexpr std::array<std::int8_t, kByteValues> kSymbolIndices = MakeSymbolIndices();

int SymbolIndex(char symbol) {
    // Without the cast a byte above 0x7F would be a negative index where char is signed.
    return kSymbolIndices[static_cast<unsigned char>(symbol)];
}

}  // namespace

CWeightTable::CWeightTable() : weights_(kDefaultWeights) {}

int CWeightTable::PairIndex(char a, char b) {
    const int i = SymbolIndex(a);
    const int j = SymbolIndex(b);
    if (i < 0 || j < 0) {
        return -1;
    }
    const int lo = i < j ? i : j;
    const int hi = i < j ? j : i;
    // The rows before hi hold hi * (hi + 1) / 2 entries: A (0) with C (2) gives 3 + 0 = 3, and the
    // gap with itself (17, 17) gives 153 + 17 = 170, the last place.
    return hi * (hi + 1) / 2 + lo;
}

std::int32_t CWeightTable::GetWeight(char a, char b) const {
    const int index = PairIndex(a, b);
    return index < 0 ? 0 : weights_[static_cast<std::size_t>(index)];
}

void CWeightTable::SetWeight(char a, char b, std::int32_t weight) {
    const int index = PairIndex(a, b);
    if (index >= 0) {
        weights_[static_cast<std::size_t>(index)] = weight;
    }
}

int CWeightTable::Compare(const CWeightTable& other) const {
    // Bytes are compared, not numbers, so on a little-endian machine the sign need not tell which
    // weight is larger.
    return std::memcmp(weights_.data(), other.weights_.data(), sizeof(weights_));
}

std::string GetIupacDisplayAlphabet() {
    return std::string(CWeightTable::kDisplayAlphabet, CWeightTable::kSymbolCount);
}
