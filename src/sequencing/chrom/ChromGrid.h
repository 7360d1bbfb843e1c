#pragma once

// The resampling of a read's chromatogram onto a regular grid of samples per base, on which the
// contig window lays the traces under its columns (the chromatogram's gap mode):
// - the grid's peaks: base i peaks in the middle of its own stretch of samples, and each peak of
//   the original read moves past the bases inserted before it;
// - the grid's samples: the sample at each peak is the read's sample at the base's old peak, and
//   the samples between two peaks are read off the line between the samples of the old peaks;
// - a resampling that waits (ChromGrid): the samples are worked out when first read, with the
//   changes made to them meanwhile (strands swapped, gaps inserted), so that a read nobody shows
//   costs no resampling. A chromatogram holds one while its samples wait (KyChromData.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "sequencing/chrom/ChromSamples.h"
#include "sequencing/util/CopyOnWrite.h"

// Whether a grid of `spacing` samples per base keeps every sample index and moved original
// peak within the 32-bit range, for `edited` peaks, `original` peaks and a base map of
// `mappedBases` entries.
bool GridFits(std::int64_t spacing, std::size_t edited, std::size_t original,
              std::size_t mappedBases);

// Places the peaks on the grid: edited peak i at spacing * i + spacing / 2, and each original
// peak moved on by the runs of inserted bases (negative entries of the base map, which gives
// each base its base of the original read) before it. The grid must fit (GridFits).
void PlacePeaksOnGrid(std::int64_t spacing, const std::vector<std::int32_t>& baseMap,
                      std::vector<std::int32_t>& edited, std::vector<std::int32_t>& original);
// Whether the original peaks stand where PlacePeaksOnGrid places them, found without changing
// or copying them; false also when the base map does not list the read's bases in ascending
// order (as a map after edits of the applied state may), where only placing them tells.
bool OriginalPeaksOnGrid(std::int64_t spacing, const std::vector<std::int32_t>& baseMap,
                         const std::vector<std::int32_t>& original);

// The samples of a grid of `spacing` samples per base from the read's samples `old`, whose bases
// peaked at `peaks`: spacing samples per peak, blank where no old sample feeds them (before the
// first and after the last peak, beside a blank sample, beyond the old samples), with room for
// `spareSamples` more.
ChromTraces ResampleOntoGrid(const ChromTraces& old, const std::vector<std::int32_t>& peaks,
                             std::int64_t spacing, std::size_t spareSamples = 0);

// A resampling onto the grid not carried out yet: the samples it starts from and the peaks they
// had, and the changes made to its samples since, which wait with it.
class ChromGrid {
public:
    // The peaks the samples had, shared and never changed.
    using Peaks = CopyOnWrite<std::vector<std::int32_t>>;

    // Starts from samples as they stand (shared, never changed), or from the samples another
    // resampling that waits works out (which must start from samples as they stand, so that no
    // chain of resamplings builds up).
    ChromGrid(CopyOnWrite<ChromTraces> source, Peaks peaks, std::int64_t spacing,
              std::size_t spareSamples);
    ChromGrid(std::shared_ptr<const ChromGrid> from, Peaks peaks, std::int64_t spacing,
              std::size_t spareSamples);

    // Whether its samples start from another resampling's.
    bool StartsFromGrid() const { return from_ != nullptr; }
    // The samples it gives, gaps included.
    std::int32_t SampleCount() const;
    bool HasGaps() const { return gaps_ > 0; }

    // The strands swap after resampling (see ReverseChromStrands); a second swap undoes it.
    void Reverse() { reversed_ = !reversed_; }
    // The samples of a gap go in after the point p, after the gaps before it (see
    // InsertChromGapSamples).
    void AddGap(std::int32_t p) { AddGapRun(p, 1); }
    // The samples of a run of gaps go in after the point p in one step (see InsertChromGapRun).
    void AddGapRun(std::int32_t p, std::size_t gaps);
    // Keeps room for the samples of `gaps` gaps about to be added.
    void ReserveForGaps(std::size_t gaps);

    // The samples and flags (all clear but the gaps'), the changes carried out.
    ChromSampleSet WorkOut() const;

private:
    CopyOnWrite<ChromTraces> source_;
    std::shared_ptr<const ChromGrid> from_;  // when set, `source_` is unused
    Peaks peaks_;
    std::int64_t spacing_ = 0;
    // Room kept for the samples of gaps about to be inserted.
    std::size_t spareSamples_ = 0;
    bool reversed_ = false;
    // The runs of gaps, each after its point, in the order they were added.
    struct GapRun {
        std::int32_t point;
        std::size_t gaps;
    };
    std::vector<GapRun> gapRuns_;
    std::size_t gaps_ = 0;  // in all runs
};
