#pragma once

// The standard genetic code: translation of codons (also codons written with IUPAC ambiguity
// letters) into amino acids, their one- and three-letter names, back-translation, and the
// complement of nucleotide letters. Free functions without state.

#include <cstdint>
#include <string>
#include <string_view>

namespace genetic_code {

// The one-letter amino-acid alphabet; an amino acid's index is its place here (0 X, 23 stop).
inline constexpr std::string_view kAminoAcids = "XABCDEFGHIKLMNPQRSTVWYZ*";
inline constexpr std::string_view kAminoAcidsLower = "xabcdefghiklmnpqrstvwyz*";
// Three characters per index of the one-letter alphabet.
inline constexpr std::string_view kThreeLetterNames =
    "XxxAlaAsxCysAspGluPheGlyHisIleLysLeuMetAsnProGlnArgSerThrValTrpTyrGlx***";
// The IUPAC nucleotide letter of each set of bases (a 1, c 2, g 4, t 8), and of its complement.
inline constexpr std::string_view kBaseSetLetters = "?acmgrsvtwyhkdbn";
inline constexpr std::string_view kComplementSetLetters = "?tgkcysbawrdmhvn";
inline constexpr int kUnknownAminoAcid = 0;
inline constexpr int kStopIndex = 23;

}  // namespace genetic_code

// The set of bases (a 1, c 2, g 4, t 8) that an IUPAC nucleotide letter stands for, in either
// case, "u" counting as "t"; 0 for "?" and for any character that is no nucleotide letter.
int IupacBaseSet(char letter);
// The set of bases of the complementary strand: the complement of each base of the letter's set.
int ComplementBaseSet(int set);

// The index in the one-letter alphabet of the codon's amino acid: the codon as written (direct)
// or the codon of the opposite strand, the reverse complement of the three letters. When the
// letters stand for codons of more than one amino acid (stop counting as one), or a letter is
// no nucleotide letter, 0 (X).
int TranslateCodonIndex(char first, char second, char third, bool direct);
// The lower-case one-letter code of the first three letters of `codon`: 'k' for "aaa", '*' for a
// stop, 'x' for a mixed ambiguity or a codon shorter than three letters.
char TranslateCodon(std::string_view codon);
// The amino acid as three characters: style 1 the one-letter code between two blanks (" K "),
// any other style the three-letter name ("Lys", "Xxx" for a mixed ambiguity, "***" for stop).
std::string FormatCodon(char first, char second, char third, bool direct, int style);
// Writes the FormatCodon text of up to `count` codons of `codons`, three characters each, over
// `text` from column `firstColumn` on (which may lie before the text's start). Columns before
// `windowStart` are passed over without writing; writing stops at the end of the codon letters
// (a partial codon writes nothing), after `count` codons, or at the end of the text.
void TranslateIntoText(std::string& text, std::int64_t firstColumn, std::int64_t windowStart,
                       std::string_view codons, int count, bool direct, int style);
// The codons of the amino acid (one-letter code, either case) as letters from "acgt", three per
// codon, in table order (first base slowest): "atg" for M; empty for X, B, Z and non-letters.
std::string BackTranslateAminoAcid(char aminoAcid);
// Replaces every lower-case IUPAC nucleotide letter by the letter of its complement (u gives a;
// s, w and n stay); every other character stays. Not reversed. Returns the length.
std::int32_t ComplementSequence(std::string& sequence);
