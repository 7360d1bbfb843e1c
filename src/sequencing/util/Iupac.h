#pragma once

// Helpers on nucleotide text in the IUPAC one-letter code: letter tests, reverse complement,
// pattern search with ambiguity letters on either strand, the next ambiguity letter, and the
// ambiguity letter of a set of bases. Letters are single bytes; only a to z are upper-cased.

#include <cstdint>
#include <string>
#include <string_view>

// The nucleotide alphabet, each letter standing for a set of bases.
inline constexpr std::string_view kNucleotideAlphabet = "ATGCRYMKSWHBVDN";
// The letters that stand for more than one base (U and X included).
inline constexpr std::string_view kAmbiguityLetters = "BDHKMNRSUVWXY";

// True when the letter (upper-cased first) is one of "ATGCRYMKSWHBVDN".
bool IsValidBase(char letter);
// True when the letter (upper-cased first) is one of "BDHKMNRSUVWXY"; the gap is not.
bool IsAmbiguousBase(char letter);
// True when every character passes IsValidBase; true for an empty text.
bool IsValidNucleotideString(std::string_view text);
// Makes every character that does not pass IsValidBase (a gap, a digit, a control or NUL
// byte) an "N": the bases a trace file calls, kept only as letters the program knows.
void ReplaceUnknownBases(std::string& bases);

// The complement of an upper-case IUPAC letter (A-T, C-G, R-Y, K-M, B-V, D-H exchange; S, W, N
// and "-" stay); NUL for any other character.
char IupacComplement(char c);

// The reverse complement, of the same length: A-T, C-G, R-Y, K-M, B-V and D-H exchange; S, W, N
// and "-" stay; every other character (lower-case letters included) becomes N.
std::string ReverseComplementIupac(std::string_view text);
void ReverseComplementInPlace(std::string& text);

// Searches `text` from `start` up to, not including, `end` (an end of 0 means the whole
// length) for `pattern`. Gaps "-" in the text are passed over inside a hit and lengthen it.
// Backward searches find the last hit; `complement` searches for the pattern's reverse
// complement; `iupac` lets letters match when their base sets share a base, and
// `ambiguitiesExact` then lets an ambiguity letter of the text match only itself.
// Found: true, with start and end set to the first and last position of the hit. Not found:
// false, with start unchanged and an end of 0 turned into the text's length.
bool FindSequencePattern(std::string_view text, std::string_view pattern, std::int32_t& start,
                         std::int32_t& end, bool forward, bool complement, bool iupac,
                         bool ambiguitiesExact);

// Moves the position to the next ambiguity letter: forward, the first at or after it; backward,
// the last before it. False, with the position unchanged, when there is none or the position
// does not lie within the text.
bool FindNextAmbiguity(std::string_view text, std::int32_t& position, bool forward);

// The IUPAC letter of the union of the base sets of the letters. R, Y, M, K, S, W, H, B, V and
// D stand for their bases and A, C, G, T for themselves; N and "-" are passed over and any other
// character counts as itself. "N" when nothing is collected or no letter has that set.
char AmbiguityCodeForBases(std::string_view bases);
