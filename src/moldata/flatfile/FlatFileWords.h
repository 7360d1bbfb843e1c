#pragma once

// Word, date and text tests shared by the flat-file readers and writers and the format detector.

#include <string>
#include <string_view>
#include <vector>

// Whether `word` names a molecule kind on a header line: for kind 1 (nucleotide) a word holding
// "RNA" or "DNA" as written, or "circular" or "bp" in any case; for kind 2 (protein) "aa" or
// "prt" in any case. Any other kind: false.
bool IsMoleculeKindWord(int kind, std::string_view word);

// Whether the word occurs in "FUN|HUM|ORG|PRO|UNC|PRI|ROD|MAM|VRT|INV|PLN|BCT|RNA|VRL|PHG|SYN|
// UNA|EST|PAT|STS|GSS|HTG" (case-sensitive): every division code passes, and so does any other
// piece of that text. The empty word does not.
bool IsDivisionCode(std::string_view word);
// Whether the word, lower-cased, is an EMBL data class: standard, preliminary, unreviewed,
// unannotated or backbone.
bool IsEmblDataClass(std::string_view word);
// Whether the word reads as a date of the flat files: digits, "-", an upper-case month
// abbreviation, "-", digits (such as 12-MAR-1999).
bool IsFlatFileDate(std::string_view word);
// 0 for JAN up to 11 for DEC (any case); 0 for a month that is not one.
int MonthIndex(std::string_view month);
// Whether date a lies after date b (year, then month, then day); false when either lacks a part.
bool IsLaterFlatFileDate(std::string_view a, std::string_view b);
// The organism class of a lineage text: 1 eukaryote, 2 prokaryote or phage, 0 neither.
int ClassifyLineage(std::string_view lineage);
// Appends the pieces of the text cut at ".", ";", form feed, CR and LF (runs count as one cut),
// each with its blanks removed at both ends.
void SplitListText(std::string_view text, std::vector<std::string>& list);
// Appends the keywords of a KEYWORDS or KW text: the text without its final full stop, cut
// where "; " (or a ";" that ends it) separates two keywords, each with its blanks removed at
// both ends; a full stop inside a keyword ("cor6.6 gene") stays. Empty pieces are no keywords.
void SplitKeywordText(std::string_view text, std::vector<std::string>& list);
// The format of kept reference lines: 1 GenBank (REFERENCE, AUTHORS ...), 2 EMBL (RN, RA ...),
// 0 when no line tells.
int ReferenceLineStyle(const std::vector<std::string>& lines);
