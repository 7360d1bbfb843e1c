#pragma once

// The sequence-file format detector: looks into an open file and says which flat-file format it
// is in (GenBank, EMBL, FASTA or the suite's line-coded text) and whether it holds nucleotides
// or amino acids. Files that are not text (trace files, other binary data) are recognised as
// nothing.

#include <initializer_list>
#include <string_view>

#include "moldata/model/SeqReadResult.h"

class CKyStream;

struct SeqFileDetection {
    SeqMoleculeKind kind = seqKindUnknown;
    SeqFileFormat format = seqFormatNone;
    bool marker = false;  // the suite's marker of line-coded text was found
};

// Reads lines from the stream's position until it can decide, and leaves the stream wherever it
// stopped: the caller rewinds it before reading the file. Data that is no text (a NUL byte, or
// control characters in more than one of a hundred of its first bytes) gives format none; so
// does a GenBank or EMBL header with no sequence block after it.
SeqFileDetection DetectSeqFileFormat(CKyStream& stream);

// The molecule kind of the sequence words of the lines that follow, up to a line holding one of
// the stop markers or the end: one protein word decides for protein, nucleotide words alone for
// nucleotides. Lines holding "Length", "Check" or "Type" and numbers other than 0 are passed over.
SeqMoleculeKind ScanMoleculeKind(CKyStream& stream, std::initializer_list<std::string_view> stops);

// A lower-case word of nucleotide letters ("nagctu", never both u and t).
bool IsNucleotideWord(std::string_view word);
// A lower-case word of amino-acid letters ("xflsy*cwphqrimtnkvadeg").
bool IsProteinWord(std::string_view word);
// Whether the symbols, in either case, hold a letter that only amino acids have (e, f, i, l, p,
// q or z: none is a nucleotide code), so that they are no nucleotide sequence.
bool HoldsAminoAcidOnlyLetters(std::string_view symbols);
