#pragma once

// The records of the assembly engine: the engine's values taken from the settings, one read as
// the engine sees it, and one accepted overlap of two reads.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CAssemblySettings;

// The engine's values, copied from the run's settings at entry.
struct CapParams {
    std::int32_t matchScore = 2;
    std::int32_t ambiguousMatchScore = 0;
    std::int32_t mismatchScore = -6;
    std::int32_t lightMismatchScore = -3;
    std::int32_t gapOpen = 0;
    std::int32_t gapExtension = 4;
    std::int32_t lightGapExtension = 2;
    std::int32_t minOverlapLength = 20;
    float minIdentity = 0.85f;  // a fraction
    std::int32_t cutoffScore = 40;
    float jumpIncrement = 8.5f;
    std::int32_t pos5 = 20;   // bases before it are scored lightly
    std::int32_t pos3 = 450;  // bases from it on are scored lightly

    static CapParams FromSettings(const CAssemblySettings& settings);
};

// What the engine reads of one input read. The views must stay valid while the run uses them.
struct CapFragmentView {
    std::string_view name;
    std::string_view sequence;    // the working sequence
    std::string_view complement;  // its reverse complement, as long as the sequence
};

// One read inside the engine.
struct CapFragment {
    std::string name;
    // The working sequence and its reverse complement, 1-based: index 0 holds ">", the bases
    // follow, then at least one zero byte (length + 20 bytes in all).
    std::vector<unsigned char> forward;
    std::vector<unsigned char> reverse;
    std::int32_t length = 0;
    std::int16_t notContained = 1;
    // The word index of the forward sequence: which of the 340 words of 1 to 4 bases it holds
    // (1 present, 0 not; CapWordTable and CapWordChain give the index in its full form).
    std::vector<std::uint8_t> wordPresent;
    // Copies for the jump scans, made with the word index: the forward and reverse sequences with
    // every character that is not a base as 0xFF, and the same two read from their ends (index 1
    // holds the last base). 1-based, with 32 bytes after the last base.
    std::vector<unsigned char> scanForward;
    std::vector<unsigned char> scanReverse;
    std::vector<unsigned char> scanForwardMirror;
    std::vector<unsigned char> scanReverseMirror;
    // The chain laid out flat for the scans: the starts of the 4-base word w, latest first, are
    // wordStarts[wordFirst[w]] ... wordStarts[wordFirst[w + 1] - 1].
    std::vector<std::int32_t> wordFirst;
    std::vector<std::int32_t> wordStarts;
    // For each of the four scans over this read (forward, forward reverse-complement, backward,
    // backward reverse-complement) and each 4-base word w: bit w * 4 + c of wordNext5 when some
    // occurrence of w is followed by a character that agrees with base c (A, C, G, T = 0 ... 3);
    // bit (w * 4 + c) * 4 + e of wordNext6 when the next two agree with c and e. 16 and 64
    // words per scan.
    std::vector<std::uint64_t> wordNext5;
    std::vector<std::uint64_t> wordNext6;
    // The first of the overlaps in which this read is the left one (Y), newest first; an index
    // into the engine's overlap records, -1 for none.
    std::int32_t overlaps = -1;

    // The sequence in an orientation: 1 forward, 0 reverse complement.
    const unsigned char* Sequence(int orientation) const {
        return orientation != 0 ? forward.data() : reverse.data();
    }
};

// One accepted alignment of two reads. In a dovetail, Y is the left read (its 3' end lies in the
// overlap) and X the right one; in a containment Y is the contained read and X the container.
struct CapOverlap {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t xEndEntry = 0;  // the end entry of X (joining the contig ends); 0 before
    std::int32_t yStart = 0;     // the aligned regions, 1-based and inclusive, in each read's
    std::int32_t yEnd = 0;       // oriented sequence
    std::int32_t xStart = 0;
    std::int32_t xEnd = 0;
    std::int16_t yOrientation = 0;  // 1 forward, 0 reverse complement
    std::int16_t xOrientation = 0;
    std::int32_t score = 0;    // the best overlap score
    std::int32_t length = 0;   // columns of the alignment path
    std::int32_t matches = 0;  // columns with identical characters
    std::int16_t kind = 0;     // 1 dovetail, 0 containment
    std::int32_t next = -1;    // the next record of the owner's list, -1 at its end

    bool operator==(const CapOverlap&) const = default;
};
