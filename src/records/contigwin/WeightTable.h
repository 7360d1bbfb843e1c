#pragma once

// The pair-weight table of the contig viewer: how strongly each pair of nucleotide symbols
// agrees when the consensus weight strip scores an alignment column.

#include <array>
#include <cstdint>
#include <string>

class CWeightTable {
public:
    // The 18 symbols the table knows, in storage order.
    static constexpr char kWeightAlphabet[] = "ABCDGHKMNRSTUVWXY-";
    // The same symbols in the order of the editor's rows and columns, of the archive record and
    // of the registry values.
    static constexpr char kDisplayAlphabet[] = "ACTGBDHKMNRSUVWXY-";
    static constexpr int kSymbolCount = 18;
    static constexpr int kPairCount = kSymbolCount * (kSymbolCount + 1) / 2;  // 171

    // The default weights: +10 for two symbols whose IUPAC base sets share a base, -9 for
    // disjoint sets, 0 for any pair with the gap "-".
    CWeightTable();

    // The weight of the pair (both orders share it); 0 when a symbol is not in the table
    // (lower-case letters are not).
    std::int32_t GetWeight(char a, char b) const;
    // Stores the weight of the pair; nothing when a symbol is not in the table.
    void SetWeight(char a, char b, std::int32_t weight);
    // 0 when both tables hold the same weights; otherwise the sign of the first differing byte,
    // as a byte comparison of the stored values gives it.
    int Compare(const CWeightTable& other) const;

    bool operator==(const CWeightTable& other) const { return weights_ == other.weights_; }

private:
    // Position of the pair in the lower triangle, -1 when a symbol is not in the table.
    static int PairIndex(char a, char b);

    std::array<std::int32_t, kPairCount> weights_;
};

// A copy of the display order "ACTGBDHKMNRSUVWXY-".
std::string GetIupacDisplayAlphabet();
