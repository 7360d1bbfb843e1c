/*
 * Computes how many letters to cut from each end of a fragment by running a fixed sequence of
 * rules over an upper-case copy of its sequence. The order matters: the first rules look for poor
 * stretches, the length limit then works on what they leave, and the last rules walk inward from
 * the ends reached so far. Rules based on signals are skipped when the fragment has no trace data.
 * SetFragment and SetSettings come before Trim, whose counts are kept in m_left and m_right for
 * the getters.
 */
#include "sequencing/trim/FragEndTrimmer.h"

#include <algorithm>
#include <string>

#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/util/Iupac.h"

std::int32_t CFragTrimmer::GetRemainingLength(std::int32_t right, std::int32_t left) const {
    if (m_fragment == nullptr) {
        return 0;
    }
    // The counts are not limited here: 10 letters with counts of 8 and 5 give -3.
    return static_cast<std::int32_t>(m_fragment->m_sequence.size()) - right - left;
}

void CFragEndTrimmer::SetSettings(const CFragTrimSettings* settings) {
    // The cast yields null both for a null pointer and for settings of another trimmer; the
    // current values then stay.
    if (const auto* end = dynamic_cast<const CFragEndTimSettings*>(settings)) {
        m_settings.CopyFrom(*end);
    }
}

namespace {

// The ambiguous letters among the `width` letters from `start` (fewer at the end).
std::int32_t CountAmbiguities(const std::string& s, std::int32_t start, std::int32_t width) {
    std::int32_t count = 0;
    // The sum is made in 64 bits so that a large start or width cannot overflow. With 100 letters,
    // start 95 and width 25, only the 5 letters from 95 to 99 are counted.
    const auto end = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{start} + std::max(width, 0), std::int64_t(s.size())));
    for (std::int32_t i = std::max(start, 0); i < end; ++i) {
        if (IsAmbiguousBase(s[static_cast<std::size_t>(i)])) {
            ++count;
        }
    }
    return count;
}

bool IsAOrT(char c) {
    return c == 'A' || c == 'T';
}

}  // namespace

int CFragEndTrimmer::Trim(CFragTrimJob* /*job*/, double /*share*/) {
    // Clearing both counts first keeps those of an earlier fragment from surviving the early
    // return.
    m_left = 0;
    m_right = 0;
    if (m_fragment == nullptr) {
        return resultNone;
    }
    const CFragEndTimSettings& st = m_settings;
    std::string s = m_fragment->m_sequence;
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    const auto n = static_cast<std::int32_t>(s.size());
    const CKyChromData* chrom = m_fragment->GetChromData();
    std::int32_t left = 0;
    std::int32_t right = 0;

    // 1. A leading run of off-scale bases.
    if (st.m_is5TrimBlobs != 0 && chrom != nullptr) {
        const std::uint16_t highest = chrom->GetMaxSignal();
        std::int32_t count = 0;
        while (count < n && m_fragment->IsStrongPeak(count, highest)) {
            ++count;
        }
        // A shorter run is ignored altogether: with a threshold of 3, two off-scale bases cut
        // nothing and five cut all five.
        if (count >= st.m_n5TrimBlobsBasesOffScale) {
            left = count;
        }
    }
    // 2. Up to the first 5' window with few ambiguities, within the first quarter.
    if (st.m_is5AmbigTrim != 0) {
        // For 200 letters the window starts at 0 to 49. If none of these windows passes, this rule
        // leaves the left count alone.
        for (std::int32_t j = 0; j < n / 4; ++j) {
            if (CountAmbiguities(s, j, st.m_n5AmbigTrimBases) < st.m_n5AmbigTrimAmbigs) {
                left = std::max(left, j);
                break;
            }
        }
    }
    // 3. A fixed 5' trim.
    if (st.m_is5AlwaysTrim != 0) {
        // The fixed trim is a minimum, not an addition: 12 already found and a fixed 20 give 20.
        left = std::max(left, st.m_n5AlwaysTrim);
    }
    left = std::min(left, n);
    // 5. From the first run of weak peaks, counted from base 0.
    if (st.m_is3TrimPeaks != 0 && chrom != nullptr && st.m_n3TrimPeaks != 0 &&
        st.m_n3TrimPeaksPercentOfHighestVal != 0) {
        // With a highest signal of 1000 and 25 percent, signals below 250 are weak.
        const std::int64_t threshold =
            std::int64_t{chrom->GetMaxSignal()} * st.m_n3TrimPeaksPercentOfHighestVal / 100;
        const auto& peaks = chrom->GetPeaks();
        std::int32_t run = 0;
        for (std::int32_t m = 0; m < n; ++m) {
            const std::uint16_t signal = static_cast<std::size_t>(m) < peaks.size()
                                             ? chrom->GetSignal(peaks[static_cast<std::size_t>(m)],
                                                                s[static_cast<std::size_t>(m)])
                                             : SAMPLE_NO_SIGNAL;
            // A base without a signal is not weak, so it breaks the run just as a strong peak
            // does.
            const bool weak = signal != SAMPLE_NO_SIGNAL && signal < threshold;
            run = weak ? run + 1 : 0;
            if (run == st.m_n3TrimPeaks) {
                // Cuts from the first base of the run: a run of 20 completed at m = 119 began at
                // 100, so 150 letters give a right count of 50.
                right = n - (m - st.m_n3TrimPeaks + 1);
                break;
            }
        }
    }
    // 6. After the first window with too many ambiguities, from a start past the left trim.
    if (st.m_is3TrimFirstWithAmbigs != 0) {
        const std::int64_t from = std::int64_t{left} + st.m_n3TrimFirstWithAmbigsStartPos;
        for (std::int64_t start = std::max<std::int64_t>(from, 0); start < n; ++start) {
            const auto at = static_cast<std::int32_t>(start);
            if (CountAmbiguities(s, at, st.m_n3TrimFirstWithAmbigsBases) >=
                st.m_n3TrimFirstWithAmbigsAmbigs) {
                // The first letter of the window is kept: with 500 letters and a window at 300 the
                // count is 199. The maximum keeps a larger cut made by the weak-peak rule.
                right = std::max(right, n - at - 1);
                break;
            }
        }
    }
    // 7. After the last clean 3' window.
    if (st.m_is3TrimLastWithAmbigs != 0) {
        const std::int32_t width = st.m_n3TrimLastWithAmbigsBases;
        // The search goes from the 3' end towards the start, so the first window that passes is
        // the last one in the sequence. A sequence shorter than the window gives a negative start
        // and no cut.
        for (std::int64_t start = std::int64_t{n} - width; start >= 0; --start) {
            const auto at = static_cast<std::int32_t>(start);
            if (CountAmbiguities(s, at, width) < st.m_n3TrimLastWithAmbigsAmbigs) {
                right = std::max(right, n - (at + width));
                break;
            }
        }
    }
    right = std::min(right, n);
    left = std::min(left, n);
    // 9. The longest length that may remain.
    if (st.m_isMaxLengthTrim != 0 && st.m_nMaxLength > 0 && n - left - right > st.m_nMaxLength) {
        // The excess comes off the 3' end only: 800 letters with 50 cut on the left and a limit of
        // 600 get a right count of 150.
        right = n - left - st.m_nMaxLength;
    }
    // 10. Ambiguities at both new ends.
    if (st.m_isTrimAmbigs != 0) {
        // Running after the length limit, this can leave fewer letters than the limit allows.
        while (left < n && IsAmbiguousBase(s[static_cast<std::size_t>(left)])) {
            ++left;
        }
        for (std::int32_t i = n - right - 1;
             i >= 0 && IsAmbiguousBase(s[static_cast<std::size_t>(i)]); --i) {
            ++right;
        }
    }
    // 11. Runs of A or of T at both new ends.
    if (st.m_isTrimPolyAT != 0) {
        if (left < n && IsAOrT(s[static_cast<std::size_t>(left)])) {
            const char base = s[static_cast<std::size_t>(left)];
            std::int32_t end = left;
            // The run must repeat one letter; a mixed stretch such as ATAT counts as a run of 1.
            while (end < n && s[static_cast<std::size_t>(end)] == base) {
                ++end;
            }
            if (end - left >= st.m_nTrimPolyAT) {
                left = end;
            }
        }
        const std::int32_t last = n - right - 1;
        if (last >= 0 && IsAOrT(s[static_cast<std::size_t>(last)])) {
            const char base = s[static_cast<std::size_t>(last)];
            std::int32_t begin = last;
            while (begin >= 0 && s[static_cast<std::size_t>(begin)] == base) {
                --begin;
            }
            // The loop stops one before the run, so the difference is its length: last 99 and
            // begin 87 mean 12 letters, 88 to 99.
            if (last - begin >= st.m_nTrimPolyAT) {
                right += last - begin;
            }
        }
    }
    // 12. Nothing remains: the left count stands.
    if (n - left - right <= 0) {
        // The two cuts may overlap, as each end is handled by itself. For 100 letters, 60 and 50
        // become 60 and 40, so the counts never add up to more than the length.
        right = n - left;
    }
    m_left = left;
    m_right = right;
    return (left > 0 || right > 0) ? resultTrimmed : resultNone;
}
