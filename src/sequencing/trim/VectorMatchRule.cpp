#include "sequencing/trim/VectorMatchRule.h"

#include <algorithm>
#include <limits>

#include "sequencing/util/Iupac.h"

namespace {

constexpr std::int64_t kWhole = 100;  // per cent
// A cell of the band that no alignment reaches; far enough from the limit that adding the
// losses of a few positions cannot wrap it.
constexpr std::int64_t kUnreached = std::numeric_limits<std::int64_t>::min() / 4;

bool Reached(std::int64_t score) {
    return score > kUnreached / 2;
}

// The kinds of letter, as bits: each base letter, and anything else. An ambiguity letter has
// every bit, being good against any letter; only it has the bit that marks it.
constexpr std::uint8_t kOtherKind = 16;
constexpr std::uint8_t kAmbiguityMark = 32;
constexpr std::uint8_t kAmbiguityKind = 0xFF;

std::uint8_t LetterKind(char letter) {
    switch (letter) {
        case 'A':
            return 1;
        case 'C':
            return 2;
        case 'G':
            return 4;
        case 'T':
            return 8;
        default:
            return IsAmbiguousBase(letter) ? kAmbiguityKind : kOtherKind;
    }
}

}  // namespace

VectorMatchRule::VectorMatchRule(std::int32_t percent, std::int32_t minLengthWithAmbiguities)
    : m_percent(percent),
      m_minLengthWithAmbiguities(minLengthWithAmbiguities),
      m_goodGain(kWhole - (std::int64_t{percent} + 1)),
      m_otherLoss(std::int64_t{percent} + 1) {}

VectorMatchRule::Text::Text(std::string_view text)
    : m_text(text), m_own(text.size()), m_near(text.size() + mostGainedOrLost, 0) {
    // Base j may face vector rows j - reach to j + reach.
    for (std::size_t j = 0; j < text.size(); ++j) {
        m_own[j] = LetterKind(text[j]);
        const std::size_t first = j >= mostGainedOrLost ? j - mostGainedOrLost : 0;
        for (std::size_t r = first; r <= j + mostGainedOrLost; ++r)
            m_near[r] |= m_own[j];
    }
}

std::int64_t VectorMatchRule::MostMismatches(std::int64_t positions) const {
    // n positions match when good × 100 / n (integer division) exceeds the percentage, that is
    // when good × 100 >= (percentage + 1) × n.
    if (m_otherLoss <= 0)
        return positions;
    const std::int64_t leastGood = (m_otherLoss * positions + kWhole - 1) / kWhole;
    return positions - leastGood;
}

bool VectorMatchRule::MatchesInPlace(std::string_view vector, std::string_view fragment) const {
    const auto n = static_cast<std::int64_t>(vector.size());
    if (n == 0)
        return false;
    // Past this many mismatches neither count can exceed the percentage.
    const std::int64_t mostMismatches = MostMismatches(n);
    std::int64_t exact = 0;
    std::int64_t inexact = 0;
    std::int64_t mismatches = 0;
    for (std::size_t i = 0; i < vector.size(); ++i) {
        if (vector[i] == fragment[i]) {
            ++exact;
        } else if (IsAmbiguousBase(vector[i]) || IsAmbiguousBase(fragment[i])) {
            ++inexact;
        } else if (++mismatches > mostMismatches) {
            return false;
        }
    }
    return exact * kWhole / n > m_percent ||
           ((exact + inexact) * kWhole / n > m_percent && n > m_minLengthWithAmbiguities);
}

std::size_t VectorMatchRule::AlignedLength(const Text& vectorText, std::size_t vectorFrom,
                                           const Text& fragmentText,
                                           std::size_t fragmentFrom) const {
    constexpr std::int64_t reach = mostGainedOrLost;
    constexpr auto cells = static_cast<std::int64_t>(bandCells);
    const std::size_t vectorStart = std::min(vectorFrom, vectorText.m_text.size());
    const std::size_t fragmentStart = std::min(fragmentFrom, fragmentText.m_text.size());
    const std::string_view vector = vectorText.m_text.substr(vectorStart);
    const std::string_view fragment = fragmentText.m_text.substr(fragmentStart);
    const auto m = static_cast<std::int64_t>(vector.size());
    const auto available = static_cast<std::int64_t>(fragment.size());
    if (m - reach <= m_minLengthWithAmbiguities || available == 0)
        return 0;
    const std::uint8_t* vectorKinds = vectorText.m_own.data() + vectorStart;
    const std::uint8_t* fragmentKinds = fragmentText.m_own.data() + fragmentStart;
    const auto pair = [&](std::int64_t i, std::int64_t j) {
        const bool good =
            vector[i] == fragment[j] || ((vectorKinds[i] | fragmentKinds[j]) & kAmbiguityMark) != 0;
        return good ? m_goodGain : -m_otherLoss;
    };

    // Rows whose vector base may face a good partner within the band; every other row takes
    // away from any alignment. When even these cannot make a match, nothing can.
    const std::uint8_t* near = fragmentText.m_near.data() + fragmentStart;
    const std::int64_t rowsWithPartners = std::min<std::int64_t>(
        m, static_cast<std::int64_t>(fragmentText.m_near.size() - fragmentStart));
    const auto mayBeGood = [&](std::int64_t row) {
        return row < rowsWithPartners && (vectorKinds[row] & near[row]) != 0;
    };
    std::int64_t goodRowsLeft = 0;
    for (std::int64_t r = 0; r < rowsWithPartners; ++r)
        goodRowsLeft += (vectorKinds[r] & near[r]) != 0 ? 1 : 0;
    // With a percentage below 0 every position gains and nothing bounds an alignment.
    const bool bounded = m_otherLoss > 0;
    const auto mostStillToCome = [&](std::int64_t rowsLeft) {
        return m_goodGain * goodRowsLeft - m_otherLoss * (rowsLeft - goodRowsLeft);
    };
    if (bounded && mostStillToCome(m) < 0)
        return 0;

    const Standing unreached{kUnreached, kUnreached};
    // A base gained or lost after `previous`: allowed when the run it ends matches on its own.
    const auto afterGap = [this, unreached](const Standing& previous) {
        if (!Reached(previous.score) || !previous.RunMatches())
            return unreached;
        const std::int64_t score = previous.score - m_otherLoss;
        return Standing{score, score};
    };
    const auto better = [](const Standing& a, const Standing& b) {
        return b.score > a.score ? b : a;
    };

    // Cell [g][c] of row i: vector base i facing or followed by fragment base
    // j = i + c - reach, with g bases gained or lost so far. The first bases always face each
    // other, and so do the vector's last base and the last base of the stretch.
    Row previous;
    Row current;
    for (auto& byDiagonal : current)
        byDiagonal.fill(unreached);
    for (std::int64_t i = 0; i < m; ++i) {
        previous = current;
        const bool last = i == m - 1;
        for (std::int64_t g = 0; g <= reach; ++g) {
            for (std::int64_t c = 0; c < cells; ++c) {
                const std::int64_t j = i + c - reach;
                Standing cell = unreached;
                if (j < 0 || j >= available) {
                    current[g][c] = cell;
                    continue;
                }
                if (i == 0 && g == 0 && c == reach)
                    cell = {pair(i, j), 0};
                else if (Reached(previous[g][c].score))
                    cell = {previous[g][c].score + pair(i, j), previous[g][c].runStart};
                if (!last && g > 0) {
                    if (c + 1 < cells)  // vector base i lost from the fragment
                        cell = better(cell, afterGap(previous[g - 1][c + 1]));
                    if (c > 0)  // fragment base j gained after vector base i
                        cell = better(cell, afterGap(current[g - 1][c - 1]));
                }
                current[g][c] = cell;
            }
        }
        if (last)
            break;
        goodRowsLeft -= mayBeGood(i) ? 1 : 0;
        std::int64_t rowBest = kUnreached;
        for (const auto& byDiagonal : current) {
            for (const Standing& cell : byDiagonal)
                rowBest = std::max(rowBest, cell.score);
        }
        if (bounded && rowBest + mostStillToCome(m - 1 - i) < 0)
            return 0;
    }

    // The best end that matches with its last run; of equals, the one with the fewest bases
    // gained or lost, then the nearest to the diagonal.
    std::int64_t bestScore = -1;
    std::int64_t bestLength = 0;
    for (std::int64_t g = 0; g <= reach; ++g) {
        for (std::int64_t away = 0; away <= reach; ++away) {
            for (const std::int64_t c : {reach - away, reach + away}) {
                const Standing& end = current[g][c];
                if (Reached(end.score) && end.RunMatches() && end.score > bestScore) {
                    bestScore = end.score;
                    bestLength = m + c - reach;
                }
            }
        }
    }
    return bestScore >= 0 ? static_cast<std::size_t>(bestLength) : 0;
}
