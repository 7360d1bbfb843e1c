#pragma once

// Line helpers shared by the GenBank and EMBL readers and writers: the start and end of an
// entry's reading, the symbols of a sequence line, the groups of ten that sequence lines are
// written in, the base counts of the sequence header and the organism text.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "moldata/model/SeqReadResult.h"

class CKyMol;
class CKyStream;
class CLineTokenizer;

// The start of both readers: the molecule emptied (CKyMol::Clear) with its kept data, then read
// as a linear DNA molecule of nucleotides from the database `nucleotideDb`, or as a protein of
// amino acids in the division "PRT" from `proteinDb` when its type is a protein's. True for a
// protein.
bool StartFlatFileEntry(CKyMol& molecule, std::string_view nucleotideDb,
                        std::string_view proteinDb);
// The end of both readers once the entry's lines are read: the length taken from the sequence,
// then seqReadNoMore when no header line (`headerSeen`) started an entry, seqReadNoName and
// seqReadNoSequence for an entry without either, and otherwise the entry completed from the
// collected texts (CKyMol::CompleteFlatFileEntry) and seqReadMolecule.
// The next line of an entry into `line`: the line that `pending` says is still to be handled
// (the line that ended a feature table, which the table's reader left in `line`), or else the
// stream's next line, counted in `lineCount`. False at the stream's end.
bool NextEntryLine(CKyStream& stream, std::string& line, bool& pending, int& lineCount);
SeqReadResult FinishFlatFileEntry(CKyMol& molecule, bool headerSeen, std::string_view keywordText,
                                  std::string_view lineageText);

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
