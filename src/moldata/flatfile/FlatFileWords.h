#pragma once

// Word tests shared by the flat-file readers and the format detector.

#include <string_view>

// Whether `word` names a molecule kind on a header line: for kind 1 (nucleotide) a word holding
// "RNA" or "DNA" as written, or "circular" or "bp" in any case; for kind 2 (protein) "aa" or
// "prt" in any case. Any other kind: false.
bool IsMoleculeKindWord(int kind, std::string_view word);
