#pragma once

// The feature-location string of a flat file (such as join(1..100,200..300) or
// complement(<1..>888)): parsed into ranges, checked against a molecule, turned into segments,
// compared with a feature's segments, and written back from a feature.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "moldata/model/LocSeg.h"

class CKyFeature;

// One range of a parsed location, as written.
struct COrigLocPair {
    int operators = 0;  // the operator bits in force where the range stood
    std::int32_t start = 0;
    std::int32_t end = 0;
    bool start_exact = true;  // false when "<", ">" or "?" stood before the start
    bool end_exact = true;    // false when "<", ">" or "?" stood before the end
};

class COrigLocStr {
public:
    // Operator bits.
    static constexpr int opJoin = 1;
    static constexpr int opColon = 2;
    static constexpr int opOrder = 4;
    static constexpr int opGroup = 8;
    static constexpr int opReplace = 16;
    static constexpr int opComplement = 32;
    static constexpr int opBond = 64;

    // Operators nest at most this deep; a deeper text is an error where it goes deeper.
    static constexpr int maxDepth = 64;

    // A parser for one molecule of the given length; `circular` is true for a molecule that is
    // not linear.
    COrigLocStr(std::int32_t sequenceLength, bool circular)
        : m_circular(circular), m_length(sequenceLength) {}
    virtual ~COrigLocStr() = default;

    // Forgets the previous result and parses the text. True when at least one range was stored,
    // even when the text went wrong after it. Any text ends in a result: numbers too large for a
    // position and nesting deeper than maxDepth are errors of the text.
    bool Parse(std::string_view text);
    // True when the stored ranges form a possible location on the molecule.
    bool IsConsistent() const;
    // The start of the first range and its exactness; -1 without ranges.
    std::int32_t GetFirstStart(bool* startExact) const;
    // The end of the last range and its exactness; -1 without ranges.
    std::int32_t GetLastEnd(bool* endExact) const;
    bool IsComplement() const { return m_complement; }
    // True when there are ranges, the first starts at `start` and the last ends at `end`.
    bool SpansExactly(std::int32_t start, std::int32_t end) const;
    // Replaces the segments by one per range (start relative to `featureStart`, length the
    // forward span of the range) when there are two ranges or more; one range gives none.
    void ToSegments(std::vector<std::unique_ptr<CLocSeg>>& segments,
                    std::int32_t featureStart) const;
    // True when the segments, placed at `featureStart`, are exactly the ranges.
    bool MatchesSegments(const std::vector<std::unique_ptr<CLocSeg>>& segments,
                         std::int32_t featureStart) const;
    // The location text made from the feature's segments, start, end, strand and exactness.
    std::string FormatLocation(const CKyFeature& feature) const;

    const std::vector<COrigLocPair>& Ranges() const { return m_ranges; }

private:
    struct Token;
    Token ReadToken();
    Token ParseLevel(int op, int depth);
    // Where a segment that begins at `start` with the given length ends; 0 when it cannot.
    std::int32_t SegmentEnd(std::int64_t start, std::int32_t length) const;

    bool m_circular = false;
    std::int32_t m_length = 0;
    int m_operators = 0;
    std::string m_text;
    std::size_t m_position = 0;
    bool m_complement = false;
    std::vector<COrigLocPair> m_ranges;
};
