/*
 * Translates codons by turning each letter into a four-bit set of bases and running the
 * combinations of the three sets through one 64-entry table of amino-acid indexes.
 * TranslateCodonIndex does that work; TranslateCodon, FormatCodon and TranslateIntoText turn its
 * index into letters or three-character cells, and BackTranslateAminoAcid searches the same table
 * in the other direction. The index ties the table to the name strings, so both alphabets and the
 * three-letter names must keep one common order.
 */
#include "moldata/genetics/GeneticCode.h"

#include <array>

#include "moldata/stream/SeqTextTokens.h"

namespace {

using genetic_code::kAminoAcids;
using genetic_code::kAminoAcidsLower;
using genetic_code::kBaseSetLetters;
using genetic_code::kComplementSetLetters;
using genetic_code::kThreeLetterNames;
using seq_text::ToLowerAscii;
using seq_text::ToUpperAscii;

// The standard genetic code in table order (bases numbered a 0, c 1, g 2, t 3; first base
// slowest), as one-letter codes.
constexpr std::string_view kCodonLetters =
    "KNKNTTTTRSRSIIMIQHQHPPPPRRRRLLLLEDEDAAAAGGGGVVVV*Y*YSSSS*CWCLFLF";

constexpr std::array<int, 64> MakeCodonTable() {
    std::array<int, 64> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<int>(kAminoAcids.find(kCodonLetters[i]));
    }
    return table;
}

constexpr std::array<int, 64> kCodonTable = MakeCodonTable();
// Pins aaa to K and taa to stop, so a change to the alphabet that moves either one fails to
// compile.
static_assert(kCodonTable[0] == 10 && kCodonTable[48] == genetic_code::kStopIndex);

}  // namespace

int IupacBaseSet(char letter) {
    char lower = ToLowerAscii(letter);
    if (lower == 'u') {
        lower = 't';
    }
    if (lower == '?' || lower == '\0') {
        return 0;
    }
    // The position found is itself the bit set: r stands at 5, which is a (1) plus g (4).
    const std::size_t at = kBaseSetLetters.find(lower);
    return at == std::string_view::npos ? 0 : static_cast<int>(at);
}

int ComplementBaseSet(int set) {
    // a (1) pairs with t (8), c (2) with g (4): the bit order reversed.
    return ((set & 1) << 3) | ((set & 2) << 1) | ((set & 4) >> 1) | ((set & 8) >> 3);
}

int TranslateCodonIndex(char first, char second, char third, bool direct) {
    std::array<int, 3> sets{IupacBaseSet(first), IupacBaseSet(second), IupacBaseSet(third)};
    if (!direct) {
        // The order is reversed as well as each set complemented: cat becomes a, t, g and
        // translates to M.
        sets = {ComplementBaseSet(sets[2]), ComplementBaseSet(sets[1]), ComplementBaseSet(sets[0])};
    }
    // An empty set allows no codon. Past this check each loop meets at least one base, so result
    // cannot stay -1 and reach the callers as a table index.
    if (sets[0] == 0 || sets[1] == 0 || sets[2] == 0) {
        return genetic_code::kUnknownAminoAcid;
    }
    int result = -1;
    for (int b1 = 0; b1 < 4; ++b1) {
        if ((sets[0] & (1 << b1)) == 0) {
            continue;
        }
        for (int b2 = 0; b2 < 4; ++b2) {
            if ((sets[1] & (1 << b2)) == 0) {
                continue;
            }
            for (int b3 = 0; b3 < 4; ++b3) {
                if ((sets[2] & (1 << b3)) == 0) {
                    continue;
                }
                // Set bits a 1, c 2, g 4, t 8 are the table's bases 0 to 3.
                const int amino = kCodonTable[static_cast<std::size_t>(16 * b1 + 4 * b2 + b3)];
                // aar covers aaa and aag, both K, and gives 10; aan meets aac (N) after aaa and
                // gives 0 at once.
                if (result == -1) {
                    result = amino;
                } else if (amino != result) {
                    return genetic_code::kUnknownAminoAcid;
                }
            }
        }
    }
    return result;
}

char TranslateCodon(std::string_view codon) {
    if (codon.size() < 3) {
        return 'x';
    }
    return kAminoAcidsLower[static_cast<std::size_t>(
        TranslateCodonIndex(codon[0], codon[1], codon[2], true))];
}

// Either style yields exactly three characters, which TranslateIntoText relies on. K has index 10,
// so its name starts at 30.
std::string FormatCodon(char first, char second, char third, bool direct, int style) {
    const auto index = static_cast<std::size_t>(TranslateCodonIndex(first, second, third, direct));
    if (style == 1) {
        return std::string{' ', kAminoAcids[index], ' '};
    }
    return std::string(kThreeLetterNames.substr(3 * index, 3));
}

void TranslateIntoText(std::string& text, std::int64_t firstColumn, std::int64_t windowStart,
                       std::string_view codons, int count, bool direct, int style) {
    const auto textSize = static_cast<std::int64_t>(text.size());
    std::int64_t column = firstColumn;
    for (std::size_t at = 0; count > 0 && at + 3 <= codons.size(); at += 3, --count) {
        const std::string amino =
            FormatCodon(codons[at], codons[at + 1], codons[at + 2], direct, style);
        for (std::int64_t k = 0; k < 3; ++k, ++column) {
            if (column >= textSize) {
                return;
            }
            // The column advances even when nothing is written, which keeps the cells aligned:
            // with firstColumn -1 and windowStart 0, "Lys" leaves "ys" in columns 0 and 1.
            if (column >= windowStart && column >= 0) {
                text[static_cast<std::size_t>(column)] = amino[static_cast<std::size_t>(k)];
            }
        }
    }
}

std::string BackTranslateAminoAcid(char aminoAcid) {
    static constexpr std::string_view kBases = "acgt";
    const std::size_t index = kAminoAcids.find(ToUpperAscii(aminoAcid));
    std::string codons;
    if (index == std::string_view::npos || aminoAcid == '\0') {
        return codons;
    }
    // Undoes the index 16 * b1 + 4 * b2 + b3: entry 14 gives 0, 3, 2, or atg. A '*' yields the
    // stops, taatagtga.
    for (std::size_t entry = 0; entry < kCodonTable.size(); ++entry) {
        if (kCodonTable[entry] == static_cast<int>(index)) {
            codons += kBases[entry / 16];
            codons += kBases[(entry / 4) % 4];
            codons += kBases[entry % 4];
        }
    }
    return codons;
}

std::int32_t ComplementSequence(std::string& sequence) {
    for (char& c : sequence) {
        // u has no place in the set letters, so it is handled here; a second pass turns the
        // resulting a into t, not back into u.
        if (c < 'a' || c > 'z' || c == 'u') {
            if (c == 'u') {
                c = 'a';
            }
            continue;
        }
        const std::size_t set = kBaseSetLetters.find(c);
        if (set != std::string_view::npos && set != 0) {
            c = kComplementSetLetters[set];
        }
    }
    return static_cast<std::int32_t>(sequence.size());
}
