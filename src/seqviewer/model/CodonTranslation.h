#pragma once

// The sequence viewer's codon helpers: reading-frame arithmetic, IUPAC letters as sets of bases,
// translation of codons (ambiguity letters resolved through the standard genetic code) into one-
// or three-letter text, and back-translation of an amino acid into its codons. No state.

#include <cstdint>
#include <string>
#include <string_view>

// The reading frames by index 0 to 5: -3, -2, -1, 1, 2, 3.
inline constexpr int kReadingFrames[6] = {-3, -2, -1, 1, 2, 3};

// The frame of a translation starting at 0-based `position`: forward 1, 2 or 3 by the position
// modulo 3; on the reverse strand -1, -2 or -3 by the distance to the sequence's end modulo 3.
int FrameOffsetFromPosition(int sequenceLength, int position, bool reverse);
// The frame's index in kReadingFrames; 0 when it is none of them.
int FrameIndex(int frame);
inline bool IsReverseFrame(int frame) {
    return frame < 0;
}

// The set of bases of a nucleotide letter (a 1, c 2, g 4, t 8; u read as t), or of its
// complement; 0 for a letter that stands for no base.
int iupac_to_bit_set(char letter, bool complement);
// The amino-acid index ("XABCDEFGHIKLMNPQRSTVWYZ*") of the codon, read as written (direct) or
// from the opposite strand; 0 (X) when its readings disagree.
int codon_to_aa_index(char b1, char b2, char b3, bool direct);
// The amino acid as three characters: mode 1 " K ", any other mode "Lys".
std::string TranslateCodonText(char b1, char b2, char b3, bool direct, int mode);
// Writes the texts of up to `count` codons of `in` over `text` from column `out` on; columns
// before `limit` are not written, and writing stops at the text's end.
void translate_codons(std::string& text, std::int64_t limit, std::int64_t out, std::string_view in,
                      int count, bool direct, int mode);
// The lower-case one-letter code of a codon read directly.
char codon_to_aa1(std::string_view codon);
// The index of the upper-cased letter in the amino-acid alphabet; 0 (X) for another character.
int amino_iupac1_to_aa(char letter);
// Puts the codons of the amino acid into `out`, three lower-case letters each, in table order,
// and returns their number (6 for L, none for X, B and Z).
int aa_to_codons(char letter, std::string& out);
// The n-th codon of back-translated codons; empty when there is none.
std::string_view back_translation_codon(int n, std::string_view codons);
