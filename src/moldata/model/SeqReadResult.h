#pragma once

// What the molecule readers answer, and the formats the sequence-file detector tells apart.

// The answer of every molecule reader (one molecule per call; callers call again until the
// answer is not moleculeRead).
enum SeqReadResult : int {
    seqReadNoName = 1,             // the entry has no molecule name
    seqReadProteinForNucleic = 2,  // a protein entry where a nucleotide molecule was expected
    seqReadNucleicForProtein = 3,  // a nucleotide entry where a protein was expected
    seqReadNoSequence = 4,         // the entry has no sequence
    seqReadNoMore = 5,             // no (further) molecule in the stream
    seqReadNotSupported = 6,       // format not supported
    seqReadDisplayDataFailed = 7,  // the display data that rides in the comments was not read
    seqReadIllegalCharacter = 8,   // a character outside the alphabet
    seqReadMolecule = 100,         // one molecule read
};

// The detector's answer for the format of a sequence file.
enum SeqFileFormat : int {
    seqFormatNone = 0,
    seqFormatGenBank = 1,  // GenBank or GenPept
    seqFormatEmbl = 2,     // EMBL or SWISS-PROT
    seqFormatFasta = 3,
    seqFormatCoded = 6,  // the line-coded molecule text
};

// The molecule kind the detector answers with the format.
enum SeqMoleculeKind : int {
    seqKindUnknown = 0,
    seqKindNucleotide = 1,
    seqKindProtein = 2,
};
