#pragma once

// The vector trimmer's test of whether a piece of vector matches a stretch of a fragment. A
// comparison of n positions matches when more than the percentage of them are exact, or when
// more than the percentage are exact or hold an ambiguity letter and n is more than the least
// length for such matches. The piece is compared either position by position or aligned within
// a narrow band, so that the fragment may have gained or lost a few bases; each base gained or
// lost is one more position, and a mismatch.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class VectorMatchRule {
public:
    // The most bases an alignment may take as gained or lost in the fragment's stretch; it also
    // bounds how far the alignment strays from the diagonal, so the band is twice this plus one
    // diagonal wide.
    static constexpr std::int64_t mostGainedOrLost = 2;

    // `percent` is the percentage that must be exceeded; `minLengthWithAmbiguities` the length
    // that a match counting ambiguity letters must exceed.
    VectorMatchRule(std::int32_t percent, std::int32_t minLengthWithAmbiguities);

    // Whether `fragment`, at least as long as `vector`, matches it position by position over the
    // vector's length.
    bool MatchesInPlace(std::string_view vector, std::string_view fragment) const;

    // Bases made ready for aligned comparisons: for each base the kind of letter it is and the
    // kinds within the band's reach of it, which bound how well any alignment can still do. It
    // refers to the text, which must outlive it.
    class Text {
    public:
        explicit Text(std::string_view text);

    private:
        friend class VectorMatchRule;
        std::string_view m_text;
        // Kinds as bits; an ambiguity letter has every bit, as it is good against any letter.
        std::vector<std::uint8_t> m_own;
        std::vector<std::uint8_t> m_near;
    };

    // Aligns the vector's bases from `vectorFrom` on, all of them, with the fragment's from
    // `fragmentFrom` on: the first bases of both face each other, and so do the vector's last
    // base and the fragment base where the stretch ends. A base is taken as gained or lost only
    // between two runs of facing bases that each match on their own, so that a stretch which
    // matches only in part never stretches over the rest. Only a vector piece long enough that
    // the stretch stays longer than the least length for matches with ambiguity letters,
    // whatever it gained or lost, is aligned (shorter ones would match by chance too often),
    // and ambiguity letters then count as good. The number of fragment bases that the best
    // matching alignment covers; 0 when none matches.
    std::size_t AlignedLength(const Text& vector, std::size_t vectorFrom, const Text& fragment,
                              std::size_t fragmentFrom) const;

private:
    // An alignment's standing: 100 × good positions − (percentage + 1) × positions, at least 0
    // exactly when the good ones make up more than the percentage; and that standing where its
    // current run of facing bases began.
    struct Standing {
        std::int64_t score;
        std::int64_t runStart;
        bool RunMatches() const { return score - runStart >= 0; }
    };
    static constexpr std::size_t bandCells = 2 * mostGainedOrLost + 1;
    // The alignments of one vector base, by bases gained or lost so far and by diagonal.
    using Row = std::array<std::array<Standing, bandCells>, mostGainedOrLost + 1>;

    // The most mismatches that still let n positions match; negative when none can match.
    std::int64_t MostMismatches(std::int64_t positions) const;

    std::int64_t m_percent;
    std::int64_t m_minLengthWithAmbiguities;
    // What a good position adds to a standing, and what every other position takes away.
    std::int64_t m_goodGain;
    std::int64_t m_otherLoss;
};
