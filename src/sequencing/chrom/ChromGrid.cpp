/*
 * Lays a read's peaks and traces out at a fixed number of samples per base, either at once or
 * later, when WorkOut is called. GridFits has to hold before PlacePeaksOnGrid, whose narrowing to
 * 32 bits relies on it, and ResampleOntoGrid needs the peaks from before the placing, since they
 * index the old samples. A ChromGrid keeps those peaks together with the strand swap and gap runs
 * asked for since. WorkOut replays them in a fixed order (resampling, swap, gaps) and stores
 * nothing, so each call does the whole work again.
 */
#include "sequencing/chrom/ChromGrid.h"

#include <algorithm>
#include <limits>
#include <utility>

// Counts every entry of the base map as an inserted base, an upper bound on the shift of the last
// original peak, so no walk through the map is needed.
bool GridFits(std::int64_t spacing, std::size_t edited, std::size_t original,
              std::size_t mappedBases) {
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    const auto n = static_cast<std::int64_t>(edited);
    const auto m = static_cast<std::int64_t>(original);
    return spacing * n <= limit &&
           spacing * (m + static_cast<std::int64_t>(mappedBases)) + spacing / 2 <= limit;
}

void PlacePeaksOnGrid(std::int64_t spacing, const std::vector<std::int32_t>& baseMap,
                      std::vector<std::int32_t>& edited, std::vector<std::int32_t>& original) {
    const std::int64_t a = spacing;
    const std::int64_t h = a / 2;
    const auto n = static_cast<std::int64_t>(edited.size());
    const auto m = static_cast<std::int64_t>(original.size());
    for (std::int64_t i = 0; i < n; ++i) {
        edited[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(a * i + h);
    }
    // A run of inserted bases before the read's base v moves v's peak and every later one. The
    // runs are gathered in one pass into the original peaks themselves, which then take their
    // places: GridFits keeps the whole shift, and so every run, within their range.
    std::fill(original.begin(), original.end(), 0);
    // With a spacing of 10, two original peaks and the map 0, -1, -1, 1, the run adds 20 to entry
    // 1, and the peaks come out at 5 and 10 + 5 + 20 = 35, where edited peak 3 stands. A run at
    // the end of the map moves nothing.
    std::int64_t notRead = 0;
    for (const std::int32_t v : baseMap) {
        if (v < 0) {
            ++notRead;
            continue;
        }
        if (notRead > 0 && v < m) {
            original[static_cast<std::size_t>(v)] += static_cast<std::int32_t>(a * notRead);
        }
        notRead = 0;
    }
    std::int64_t shift = 0;
    for (std::int64_t j = 0; j < m; ++j) {
        // Entry j still holds its run here and must be read before the next line overwrites it
        // with the peak.
        shift += original[static_cast<std::size_t>(j)];
        original[static_cast<std::size_t>(j)] = static_cast<std::int32_t>(a * j + h + shift);
    }
}

bool OriginalPeaksOnGrid(std::int64_t spacing, const std::vector<std::int32_t>& baseMap,
                         const std::vector<std::int32_t>& original) {
    const std::int64_t a = spacing;
    const std::int64_t h = a / 2;
    const auto m = static_cast<std::int64_t>(original.size());
    // With the read's bases in ascending order, the shift of peak j is that of the last base
    // at or before it, so one pass meets every peak with its shift.
    std::int64_t j = 0;
    std::int64_t shift = 0;
    const auto placedUpTo = [&](std::int64_t end) {
        for (; j < end; ++j) {
            if (original[static_cast<std::size_t>(j)] != a * j + h + shift) {
                return false;
            }
        }
        return true;
    };
    std::int64_t notRead = 0;
    std::int64_t last = -1;
    for (const std::int32_t v : baseMap) {
        if (v < 0) {
            ++notRead;
            continue;
        }
        if (v < m) {
            // The peaks before v are checked while the shift still lacks the run in front of v,
            // which moves only v and later ones. A repeated or descending v ends the check, as j
            // never goes back.
            if (v <= last || !placedUpTo(v)) {
                return false;
            }
            last = v;
            shift += a * notRead;
        }
        notRead = 0;
    }
    // Peaks from the last mapped base on all carry the final shift.
    return placedUpTo(m);
}

ChromTraces ResampleOntoGrid(const ChromTraces& old, const std::vector<std::int32_t>& peaks,
                             std::int64_t spacing, std::size_t spareSamples) {
    const std::int64_t a = spacing;
    const std::int64_t h = a / 2;
    const auto n = static_cast<std::int64_t>(peaks.size());
    // Samples that no old sample feeds (before the first and after the last peak) are blank.
    const auto total = static_cast<std::size_t>(a * n);
    const auto oldCount = static_cast<std::int64_t>(old.a.size());
    ChromTraces out;
    for (ChromTraces::Trace* trace : {&out.a, &out.c, &out.g, &out.t}) {
        trace->reserve(total + spareSamples);
        trace->assign(total, SAMPLE_NO_SIGNAL);
    }
    for (std::int64_t i = 0; i < n; ++i) {
        const std::int64_t peak = peaks[static_cast<std::size_t>(i)];
        if (peak >= 0 && peak < oldCount) {
            out.Set(static_cast<std::size_t>(a * i + h), old.At(static_cast<std::size_t>(peak)));
        }
    }
    for (std::int64_t k = 1; k < n; ++k) {
        const double p = peaks[static_cast<std::size_t>(k - 1)];
        const double r = peaks[static_cast<std::size_t>(k)];
        // Starting at h, the pass writes the sample of peak k - 1 again, so only the last peak
        // keeps its value from the loop above.
        for (std::int64_t l = h; l < a + h; ++l) {
            const auto target = static_cast<std::size_t>((k - 1) * a + l);
            // For old peaks 20 and 32 and a spacing of 10, the fourth sample past the peak reads
            // at 20 + 4 * 12 / 10 = 24.8; values 100 at 24 and 200 at 25 then mix to 180.
            const double u = p + static_cast<double>(l - h) * (r - p) / static_cast<double>(a);
            // Both neighbours, at u and u + 1, must exist in the old samples.
            if (u < 0 || u + 1.0 >= static_cast<double>(oldCount)) {
                out.Set(target, kBlankSample);
                continue;
            }
            const auto lower = static_cast<std::size_t>(u);
            const auto upper = static_cast<std::size_t>(u + 1.0);
            // The blank mark is an ordinary number in the traces and would be mixed in as signal.
            if (upper <= lower || old.IsBlankAt(lower) || old.IsBlankAt(upper)) {
                out.Set(target, kBlankSample);
                continue;
            }
            const ChromSample vb = old.At(lower);
            const ChromSample vw = old.At(upper);
            const double fraction =
                (u - static_cast<double>(lower)) / static_cast<double>(upper - lower);
            // A value between two samples, never negative: adding a half and truncating rounds
            // it as RoundToInt does, without its checks for the signs and ends.
            auto mix = [fraction](std::uint16_t from, std::uint16_t to) {
                const double between = from + (static_cast<double>(to) - from) * fraction;
                return ToSample(static_cast<std::int32_t>(between + 0.5));
            };
            out.Set(target, {mix(vb.a, vw.a), mix(vb.c, vw.c), mix(vb.g, vw.g), mix(vb.t, vw.t)});
        }
    }
    return out;
}

// --- A resampling that waits -------------------------------------------------------------------

ChromGrid::ChromGrid(CopyOnWrite<ChromTraces> source, Peaks peaks, std::int64_t spacing,
                     std::size_t spareSamples)
    : source_(std::move(source)),
      peaks_(std::move(peaks)),
      spacing_(spacing),
      spareSamples_(spareSamples) {}

ChromGrid::ChromGrid(std::shared_ptr<const ChromGrid> from, Peaks peaks, std::int64_t spacing,
                     std::size_t spareSamples)
    : from_(std::move(from)),
      peaks_(std::move(peaks)),
      spacing_(spacing),
      spareSamples_(spareSamples) {}

// Follows from the peaks and gaps alone, without resampling: 4 peaks at a spacing of 10 and 2 gaps
// give 40 + 18 = 58.
std::int32_t ChromGrid::SampleCount() const {
    return static_cast<std::int32_t>(spacing_ * static_cast<std::int64_t>(peaks_->size()) +
                                     std::int64_t{kSamplesPerBase} *
                                         static_cast<std::int64_t>(gaps_));
}

void ChromGrid::AddGapRun(std::int32_t p, std::size_t gaps) {
    if (gaps == 0) {
        return;
    }
    gapRuns_.push_back({p, gaps});
    gaps_ += gaps;
}

void ChromGrid::ReserveForGaps(std::size_t gaps) {
    // Gaps already waiting count too, since their samples use the same room.
    spareSamples_ =
        std::max(spareSamples_, (gaps_ + gaps) * static_cast<std::size_t>(kSamplesPerBase));
}

ChromSampleSet ChromGrid::WorkOut() const {
    ChromSampleSet set;
    // The inner grid's swap and gaps are already in its traces, so the peaks here must index that
    // result; its flags are dropped.
    if (from_ != nullptr) {
        set.traces = ResampleOntoGrid(from_->WorkOut().traces, *peaks_, spacing_, spareSamples_);
    } else {
        set.traces = ResampleOntoGrid(*source_, *peaks_, spacing_, spareSamples_);
    }
    const auto total = static_cast<std::size_t>(spacing_) * peaks_->size();
    set.flags.reserve(total + spareSamples_);
    set.flags.assign(total, 0);
    // The swap comes before the gaps whatever the order of the calls, so the point of a run counts
    // in the swapped samples.
    if (reversed_) {
        ReverseChromStrands(set.traces, set.flags);
    }
    // Each run shifts the samples behind it, so a later run's point counts the gaps inserted
    // before it.
    for (const GapRun& run : gapRuns_) {
        InsertChromGapRun(set.traces, set.flags, run.point, run.gaps);
    }
    return set;
}
