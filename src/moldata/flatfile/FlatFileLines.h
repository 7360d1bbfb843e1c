#pragma once

// Line helpers shared by the GenBank and EMBL readers and writers: the symbols of a sequence
// line, the groups of ten that sequence lines are written in, the base counts of the sequence
// header and the organism text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "moldata/model/SeqReadResult.h"

class CKyMol;
class CLineTokenizer;

// Appends the sequence symbols of one line: a first word that reads as a number other than 0 is
// skipped, then every word is appended in lower case up to the first word that reads as a
// number other than 0.
void AppendSequenceWords(std::string_view line, std::string& sequence);

// The symbols from `start` on (at most 60) in groups of ten, each group followed by a blank.
std::string SequenceGroups(std::string_view sequence, std::size_t start);

// The counts the writers give before a nucleotide sequence: a, c, g and t in either case, and
// every other symbol.
struct BaseCounts {
    std::int64_t a = 0;
    std::int64_t c = 0;
    std::int64_t g = 0;
    std::int64_t t = 0;
    std::int64_t others = 0;
};
BaseCounts CountBases(std::string_view sequence);

// Reads the words of a LOCUS or ID line after its key into the molecule: the name (backslashes
// become blanks), then the kind words (also with the line's final full stop, as in "AA."),
// which refuse an entry of the other kind, and for a nucleotide entry the circular, RNA and
// division words; every word also goes to `other`.
// seqReadMolecule, or the result that refuses the entry.
SeqReadResult ReadHeaderWords(CKyMol& molecule, CLineTokenizer& words, std::string_view delimiters,
                              bool protein, const std::function<void(std::string_view)>& other);

// The organisms and their common names of an OS text: pieces cut at ".", ",", ";", form feeds
// and line ends, each split at "AND" into parts ("name (common name)"); both lists keep the same
// positions.
void SplitOrganismText(std::string_view text, std::vector<std::string>& organisms,
                       std::vector<std::string>& commonNames);
// The organism text the writers give: the OS text as it was read while the molecule's organisms
// are still the ones it names (the pieces it was cut into do not say whether a "." or a ","
// stood between them: "subsp. japonica" and "str. 91001" stay as they are); otherwise the
// organisms, each with its common name in parentheses, separated by ", ".
std::string OrganismText(const CKyMol& mol);
