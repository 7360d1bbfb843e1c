#pragma once

// The physical properties of a protein computed from its one-letter sequence: molecular weight,
// picomoles per microgram, the molar extinction coefficient at 280 nm and the absorbance
// relations, the isoelectric point and the net charge at pH 7, and the amino-acid composition
// by count, weight and frequency. Plain functions without state over a text and its length;
// ProteinProperties hands them to the molecule description.

#include <cstdint>
#include <string_view>

#include "textview/model/MoleculeDescription.h"

namespace textview {

// The position of the letter (upper-cased) in aminoAcidAlphabet, or -1.
int FindAminoAcidIndex(char letter);
// g/mol of the free amino acid of the letter (upper-cased); 129.0 for any other character.
double GetAminoAcidMass(char letter);
// The letter's share of the molar extinction at 280 nm: W, Y and every single C.
std::uint32_t GetResidueExtinction(char letter);
// The pK of the terminal amino group by the first residue, and of the terminal carboxyl group
// by the last; compared case-sensitively, so a lower-case residue takes the default.
double GetNTerminalPK(char residue);
double GetCTerminalPK(char residue);

// The residues whose side chains carry a charge.
struct ChargedResidueCounts {
    std::uint32_t d = 0;
    std::uint32_t e = 0;
    std::uint32_t k = 0;
    std::uint32_t r = 0;
    std::uint32_t c = 0;
    std::uint32_t y = 0;
    std::uint32_t h = 0;
};

// The net charge at the pH of a chain with those terminal residues and side chains.
double CalcProteinCharge(char nTerminal, char cTerminal, const ChargedResidueCounts& counts,
                         double pH);
// Where the search for the isoelectric point starts.
double EstimateIsoelectricPoint(const ChargedResidueCounts& counts);
// The pH of zero net charge on the 0.01 grid through the estimate, searched between 0 and 12;
// 0 when the charge keeps its sign over that range.
double CalcIsoelectricPoint(char nTerminal, char cTerminal, const ChargedResidueCounts& counts);

// Fills the record from the first `length` characters; leaves it as it is when the length is 0
// or not the text's length.
void CalcProteinParameters(std::string_view sequence, std::uint32_t length, CProtPar& parameters);
// Fills the composition of the first `length` characters (a character outside the alphabet
// counts as X). B also counts every D and N and weighs their mass; Z the same for E and Q.
void CalcAminoAcidComposition(std::string_view sequence, std::uint32_t length,
                              CProtComp& composition);

// The calculations above behind the description's interface.
class ProteinProperties final : public ProteinCalculations {
public:
    void CalcProteinParameters(std::string_view sequence, std::uint32_t length,
                               CProtPar& parameters) const override {
        textview::CalcProteinParameters(sequence, length, parameters);
    }
    void CalcAminoAcidComposition(std::string_view sequence, std::uint32_t length,
                                  CProtComp& composition) const override {
        textview::CalcAminoAcidComposition(sequence, length, composition);
    }
};

}  // namespace textview
