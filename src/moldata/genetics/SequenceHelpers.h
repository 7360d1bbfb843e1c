#pragma once

// Helpers over sequence text and small lists: circular subsequences, translation and complement
// of whole texts, IUPAC pattern search, and the comparisons of string lists and creator records.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CCreatorData;
class CKyBioObj;

// Letters `from` to `to` (1-based, inclusive) of the text; when from > to the text runs across
// its end: from to the last letter, then the first letter up to to. Empty when from or to is
// below 1 or beyond the text.
std::string CircularSubsequence(std::string_view text, std::int64_t from, std::int64_t to);
// The translation of the text's whole codons (a trailing partial codon is ignored), one
// lower-case letter each.
std::string TranslateSequence(std::string_view text);
// A lower-case copy with every base letter complemented (not reversed).
std::string ComplementedCopy(std::string_view text);
// Every base letter complemented, case kept.
void ComplementInPlace(std::string& text);
// t becomes u (T becomes U), or the reverse.
void ToRnaText(std::string& text);
void ToDnaText(std::string& text);
// Every character `from` becomes `to`.
void ReplaceCharacter(std::string& text, char from, char to);

// Whether the sequence letter matches the IUPAC pattern letter, ignoring case (n matches
// anything; a letter that is no IUPAC letter matches nothing).
bool IsIupacMatch(char pattern, char letter);
// The first 0-based position at or after `start` where the pattern (its text up to the first
// "|") matches letter by letter; -1 when there is none, the pattern is empty, or `start` lies
// outside the text.
std::int64_t FindIupacPattern(std::string_view text, std::string_view pattern, std::int64_t start);

// Every string of each list occurs in the other (order and repetition ignored).
bool HaveSameStrings(const std::vector<std::string>& a, const std::vector<std::string>& b);
// The same count and equal strings at every index.
bool AreEqualStringLists(const std::vector<std::string>& a, const std::vector<std::string>& b);
// Every character of the text is one of `characters`.
bool ContainsOnly(std::string_view text, std::string_view characters);
// Whether a flat-file line starts the sequence block: GenBank (format 1) an ORIGIN key while
// `flag` is clear, or a GCG header line (holding "Length", "Check" and "Type"); EMBL (format 2)
// the key "SQ".
bool IsSequenceStartLine(int format, std::string_view key, bool flag, std::string_view line);
// The pieces of `rest` (cut at commas, form feeds, CR and LF), blanks trimmed, that hold "ATCC "
// are appended to `atcc` (", " between entries), and the keyword "ATCC" is added once to the
// object's keywords.
void CollectAtccTokens(std::string_view rest, std::string& atcc, CKyBioObj& object);
// All ten members of the two records are equal.
bool IsSameCreator(const CCreatorData& a, const CCreatorData& b);
