// The chromatogram's side of a run of gaps that goes into its fragment at once (a column of gaps
// that a paste opens across a read, or a pasted run of "-"): the samples and peaks of all its
// gaps inserted in one step, with the samples and peaks after the run moved once, where gap by
// gap they would move once a gap.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sequencing/chrom/ChromGrid.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/chrom/PeakShift.h"

using chrom_peaks::Saturate;
using chrom_peaks::ShiftFrom;

void CKyChromData::InsertGapRunSamples(std::int32_t p, std::int32_t count) {
    if (count <= 0) {
        return;
    }
    const auto gaps = static_cast<std::size_t>(count);
    if (m_pending != nullptr) {
        // The samples of the gaps go in when the resampling before them is carried out.
        MutablePending().AddGapRun(p, gaps);
        return;
    }
    Traces& traces = MutableSamples();
    InsertChromGapRun(traces, MutableFlags(), p, gaps);
}

void CKyChromData::InsertPeaksForGapRun(std::int32_t aFirst, std::int32_t aRest, std::int32_t b,
                                        std::int32_t count) {
    if (count <= 0) {
        return;
    }
    if ((m_edit_flags & kEditSamplesForInserts) == 0) {
        // A gap between two bases then takes only a peak, and one at either end samples too:
        // the gaps go in one by one.
        InsertPeakForGap(aFirst, b);
        for (std::int32_t k = 1; k < count; ++k) {
            InsertPeakForGap(aRest, Saturate(std::int64_t{b} + k));
        }
        return;
    }
    Peaks& peaks = m_peaks.Mutable();
    const auto size = static_cast<std::int32_t>(peaks.size());
    // A base index past the peaks counts as the last base.
    b = std::clamp(b, -1, size - 1);
    const std::int32_t d = b >= 0 ? peaks[static_cast<std::size_t>(b)] : -1;
    InsertGapRunSamples(d, count);
    // Each gap peaks a gap's samples after the one before it; the first one after the base
    // before the run, or in the middle of its samples at the start.
    std::vector<std::int32_t> run(static_cast<std::size_t>(count));
    std::int32_t peak = d < 0 ? 4 : Saturate(std::int64_t{d} + kSamplesPerBase);
    for (std::int32_t& gap : run) {
        gap = peak;
        peak = Saturate(std::int64_t{peak} + kSamplesPerBase);
    }
    const auto at = static_cast<std::ptrdiff_t>(b + 1);
    peaks.insert(peaks.begin() + at, run.begin(), run.end());
    const std::int64_t moved = std::int64_t{kSamplesPerBase} * count;
    ShiftFrom(peaks, std::int64_t{b} + 1 + count, moved);
    Peaks& orig = m_orig_peaks.Mutable();
    ShiftFrom(orig, std::int64_t{aFirst} + 1, kSamplesPerBase);
    if (count > 1) {
        ShiftFrom(orig, std::int64_t{aRest} + 1, moved - kSamplesPerBase);
    }
}
