#pragma once

// The chromatogram of one fragment: the four dye traces, the peak of every base (as edited and
// as originally read), the average peak spacing and one flag per sample. The fragment's edit
// operations keep it in step with the bases; the contig window resamples it to a regular grid
// (ChromGrid.h), at once or when its samples are first read.
//
// Its members are defined in:
// - KyChromData.cpp: construction, copies, the archive, the queries, the resampling and the
//   edit support one base or gap at a time;
// - ChromGapRuns.cpp: the peaks and samples of a run of gaps inserted in one step.

#include <cstdint>
#include <memory>
#include <vector>

#include "moldata/archive/RhObject.h"
#include "platform/ByteStream.h"
#include "sequencing/chrom/ChromSamples.h"
#include "sequencing/chrom/ChromatogramOwner.h"
#include "sequencing/chrom/EditModeFlags.h"
#include "sequencing/util/CopyOnWrite.h"

class ChromGrid;
class ObjectIdSource;
class CRhArchive;

// The base-map entry of a base the user inserted: it has no counterpart in the read.
inline constexpr std::int32_t BASE_INSERTED = static_cast<std::int32_t>(0x80000000u);

class CKyChromData : public CObject {
    RH_OBJECT(CKyChromData, CObject)

public:
    using Trace = ChromTraces::Trace;
    using Peaks = std::vector<std::int32_t>;

    // Every member at its default (spacing 9, edit flags 5); the creator assigns the id.
    CKyChromData() = default;
    // A copy without owner.
    CKyChromData(const CKyChromData& other);
    CKyChromData& operator=(const CKyChromData& other);

    // Everything but the owner, which the new owner sets.
    void CopyFrom(const CKyChromData& other);
    // The same, taking the other record's arrays.
    void MoveFrom(CKyChromData&& other);
    // The id becomes the next id of the source.
    void AssignNewId(ObjectIdSource& ids);

    // The archive record "Chromotogram". Loading rejects traces of different lengths, rebuilds
    // the blank traces of a synthetic chromatogram, and gives the sample flags the traces'
    // length.
    void Exchange(CRhArchive& ar);

    // --- Filling (trace readers) -----------------------------------------------------------

    // Replaces the four traces and sets every sample flag to 0. False, with nothing changed,
    // when the traces differ in length.
    bool SetTraces(Trace a, Trace c, Trace g, Trace t);
    void SetPeaks(Peaks edited, Peaks original);
    void SetSpacing(float spacing) { m_spacing = spacing; }
    // Sizes the sample flags to the samples and sets every one to 0.
    void ClearSampleFlags();

    // --- Queries ---------------------------------------------------------------------------
    // The peak array of a selector is the edited peaks when its low 16 bits are not 0, else
    // the original peaks. Sample positions outside the traces read as blank samples.

    std::int32_t GetPeakCount(std::int32_t selector) const;
    // The first peak at or after the sample (a negative sample counts as 0); the last index
    // (-1 for none) when every peak lies before it.
    std::int32_t FindPeakAtOrAfter(std::int32_t selector, std::int32_t sample) const;
    // The original peak at the position of edited peak i, and the reverse; -1 when none.
    std::int32_t FindOriginalPeakOfEdited(std::int32_t i) const;
    std::int32_t FindEditedPeakOfOriginal(std::int32_t i) const;
    // SAMPLE_NO_SIGNAL at a blank sample, else the largest of the four samples.
    std::uint16_t GetPeakHeight(std::int32_t sample) const;
    // The sample of the trace of the letter (either case); SAMPLE_NO_SIGNAL for other letters.
    std::uint16_t GetSignal(std::int32_t sample, char letter) const;
    // The largest sample of the four traces that is not blank.
    std::uint16_t GetMaxSignal() const;
    // Whether the letter's sample is not blank and at least the threshold; a threshold of
    // SAMPLE_NO_SIGNAL stands for GetMaxSignal.
    bool IsSignalAbove(std::int32_t sample, char letter, std::uint16_t threshold) const;
    // In gap mode with applied-state editing every sample counts as blank and every base as
    // inserted.
    bool IsBlankSample(std::int32_t sample) const;
    bool IsInsertedBase(std::int32_t i) const;
    // Whether base i with its peak at the sample has a blank peak of a user-inserted base.
    bool HasBlankPeak(std::int32_t i, std::int32_t sample) const;

    const Trace& GetTraceA() const { return Samples().a; }
    const Trace& GetTraceC() const { return Samples().c; }
    const Trace& GetTraceG() const { return Samples().g; }
    const Trace& GetTraceT() const { return Samples().t; }
    const platform::ByteArray& GetSampleFlags() const { return Flags(); }
    // The flag byte of a sample; 0 outside the traces.
    std::uint8_t GetSampleFlag(std::int32_t sample) const;
    std::uint8_t GetBaseFlag(std::int32_t sample) const { return GetSampleFlag(sample); }
    // The number of samples.
    std::int32_t GetPointCount() const;
    const Peaks& GetPeaks() const { return *m_peaks; }
    const Peaks& GetOrigPeaks() const { return *m_orig_peaks; }
    float GetSpacing() const { return m_spacing; }
    bool IsSynthetic() const { return m_synthetic != 0; }
    bool IsGapMode() const { return m_gap_mode != 0; }
    std::uint32_t GetEditFlags() const { return m_edit_flags; }
    void SetEditFlags(std::uint32_t flags) { m_edit_flags = flags; }
    ChromatogramOwner* GetOwner() const { return m_fragment; }
    void SetOwner(ChromatogramOwner* owner) { m_fragment = owner; }
    std::int32_t GetChromId() const { return m_chrom_id; }
    void SetChromId(std::int32_t id) { m_chrom_id = id; }
    std::int32_t GetExchangeId() const { return m_exchange_id; }
    void SetExchangeId(std::int32_t id) { m_exchange_id = id; }

    // --- Building --------------------------------------------------------------------------

    // The traces and flags sized to nine samples per base, every sample blank, every flag 0.
    void MakeBlankTraces(std::int32_t n);
    // A chromatogram without trace file: blank traces and peak i at sample 9i + 4 in both
    // arrays.
    void MakeSynthetic(std::int32_t n);
    // Reverse-complements the traces and flags; the peaks are mirrored too, unless the
    // chromatogram is in gap mode and `mirrorPeaksInGapMode` is false.
    void ReverseComplement(bool mirrorPeaksInGapMode);
    // Resamples the traces to a regular grid of `spacing` samples per base (gap mode). The
    // peaks, spacing and sample count change at once; with `Resampling::kWhenRead` the new
    // samples are worked out when they are first read or changed, so that a chromatogram
    // nobody shows costs no resampling. Samples resampled to that grid already keep their
    // values (and wait, if they wait); only the original peaks are placed again.
    enum class Resampling { kNow, kWhenRead };
    void MapToPeaks(std::int32_t spacing, const std::vector<std::int32_t>& baseMap,
                    Resampling when = Resampling::kNow);
    // A copy of `source` resampled as MapToPeaks resamples, made without copying the samples
    // that the resampling replaces, with room for the samples and peaks of `spareGaps` gaps
    // (see ReserveForGaps).
    static std::unique_ptr<CKyChromData> MakeMappedCopy(const CKyChromData& source,
                                                        std::int32_t spacing,
                                                        const std::vector<std::int32_t>& baseMap,
                                                        std::size_t spareGaps = 0);
    // Makes room for the samples and peaks of `gaps` gaps about to be inserted, so that the
    // insertions do not reallocate.
    void ReserveForGaps(std::size_t gaps);

    // --- Edit support ----------------------------------------------------------------------
    // i, a and b are base indices; p is the peak of the base after which samples go in.

    void InsertBlankSamples(std::int32_t p);
    void InsertGapSamples(std::int32_t p);
    void InsertPeakForBase(std::int32_t a, std::int32_t b, std::int32_t first);
    void InsertPeakForGap(std::int32_t a, std::int32_t b);
    // The peaks and samples of `count` gaps inserted one after another after base b, in one
    // step: as InsertPeakForGap(aFirst, b) followed by InsertPeakForGap(aRest, b + k) for k = 1
    // to count - 1, with the samples and peaks after the run moved once.
    void InsertPeaksForGapRun(std::int32_t aFirst, std::int32_t aRest, std::int32_t b,
                              std::int32_t count);
    void RemoveBaseSamples(std::int32_t i);
    void RemovePeaks(std::int32_t first, std::int32_t last);
    void RemovePeaksAtStart(std::int32_t n);
    void RemovePeaksAtEnd(std::int32_t n);
    void RemovePeaksInRange(std::int32_t a, std::int32_t b);
    void ClearInsertedSamples();
    void PrependPeaks(const Peaks& peaks);
    void InsertPeaks(const Peaks& peaks, std::int32_t after);
    void MoveSamples(std::int32_t a, std::int32_t b, std::int32_t n);
    void BridgeFlaggedSamples(std::int32_t i, std::int32_t direction);

    // --- Sample ranges (the fragment's recorded deletions keep the samples they remove) -----

    // Copies the `count` samples from `first` on, as far as they exist, out of the four traces
    // and the flags.
    void CopySampleRange(std::int32_t first, std::int32_t count, Trace& a, Trace& c, Trace& g,
                         Trace& t, platform::ByteArray& flags) const;
    // Removes the `count` samples from `first` on that exist; returns how many went.
    std::int32_t RemoveSampleRange(std::int32_t first, std::int32_t count);
    // Inserts one sample per value of `a` at `at` (clamped to the traces). The other traces and
    // the flags give their values for the same samples; where they are short, the samples are
    // blank and the flags 0, so the four traces and the flags keep one length.
    void InsertSampleRange(std::int32_t at, const Trace& a, const Trace& c, const Trace& g,
                           const Trace& t, const platform::ByteArray& flags);

private:
    void CopySamples(const CKyChromData& other);
    void CopyAllButSamples(const CKyChromData& other);
    // Resamples the samples of `source` (this chromatogram itself or the one it copies) onto
    // this one's grid; false when nothing is resampled and the samples stay as they were.
    bool MapSamplesToPeaks(const CKyChromData& source, std::int32_t spacing,
                           const std::vector<std::int32_t>& baseMap, Resampling when,
                           std::size_t spareGaps = 0);
    // The four traces; copies of a chromatogram share them until one changes them.
    using Traces = ChromTraces;
    using Sample = ChromSample;
    Sample GetSample(std::size_t s) const { return Samples().At(s); }
    void SetSample(std::size_t s, const Sample& v) { MutableSamples().Set(s, v); }
    bool IsBlankAt(std::size_t s) const { return Samples().IsBlankAt(s); }
    // Inserts `count` copies of one sample with one flag at s (s <= sample count).
    void InsertSamples(std::size_t s, std::size_t count, const Sample& v, std::uint8_t flag);
    // Removes the samples [s, s + count) that exist; returns how many.
    std::size_t EraseSamples(std::size_t s, std::size_t count);
    // The insertion point of samples going in after a peak (see InsertBlankSamples).
    std::size_t InsertionPoint(std::int32_t p, bool growToPoint);
    // Removes the peaks of the user-inserted bases first to last, with the samples inserted for
    // them; returns whether base `first` lost its peak.
    bool RemovePeaksOf(std::int32_t first, std::int32_t last);
    // Removes the peaks of bases first to last but leaves one for the base that replaces them.
    void RemovePeaksKeepingOne(std::int32_t first, std::int32_t last);
    // The samples of a run of gaps after the peak p, or of one gap (see InsertChromGapRun).
    void InsertGapRunSamples(std::int32_t p, std::int32_t count);
    // The common part of InsertPeakForBase and InsertPeakForGap.
    void InsertPeak(std::int32_t a, std::int32_t b, bool gap, std::int32_t first);
    // The peak array of a selector.
    const Peaks& PeakArray(std::int32_t selector) const;

    // Whether the samples lie on the grid of `spacing` samples per base already: resampled to
    // it, each peak in the middle of its own stretch of samples.
    bool LiesOnGrid(std::int32_t spacing) const;
    // The pending resampling for adding a change to it, copied first when shared.
    ChromGrid& MutablePending();

    // The samples and flags as they stand, the pending resampling carried out first.
    const Traces& Samples() const;
    const platform::ByteArray& Flags() const;
    Traces& MutableSamples();
    platform::ByteArray& MutableFlags();
    // Carries out the pending resampling, if any.
    void Settle() const;
    // Replaces the samples and flags (and any pending resampling).
    void ReplaceSamples(Traces traces, platform::ByteArray flags);

    ChromatogramOwner* m_fragment = nullptr;  // the owning fragment, not owned
    // The samples and flags are worked out when first read after a resampling that waits;
    // reading them changes nothing else.
    mutable std::shared_ptr<ChromGrid> m_pending;
    mutable CopyOnWrite<Traces> m_traces;
    // The sample of the peak of each working base, and of each base of the original read, each
    // ascending; shared like the traces.
    CopyOnWrite<Peaks> m_peaks;
    CopyOnWrite<Peaks> m_orig_peaks;
    float m_spacing = 9.0f;
    // 1 for a sample inserted for a user-inserted gap; shared like the traces.
    mutable CopyOnWrite<platform::ByteArray> m_flags;
    std::int32_t m_gap_mode = 0;   // 1 once resampled to a regular grid
    std::int32_t m_synthetic = 0;  // 1 when made without a trace file
    std::uint32_t m_edit_flags = kDefaultEditFlags;
    std::int32_t m_chrom_id = 0;
    std::int32_t m_exchange_id = 0;
};

// On an ascending array, the first (last) index whose value lies in [low, high]; -1 for none.
std::int32_t FindFirstInRange(const std::vector<std::int32_t>& values, std::int32_t low,
                              std::int32_t high);
std::int32_t FindLastInRange(const std::vector<std::int32_t>& values, std::int32_t low,
                             std::int32_t high);
// The largest sample of a trace that is not blank; 0 for an empty trace.
std::uint16_t MaxTraceSample(const std::vector<std::uint16_t>& trace);

// Moves elements a to b (a <= b after ordering) by n places, the elements passed over taking
// the places the block left. Nothing happens, and the result is false, when n is 0, a or b lies
// outside the array, or the block would leave it.
bool MoveWordBlock(std::vector<std::uint16_t>& array, std::int32_t a, std::int32_t b,
                   std::int32_t n);
bool MoveByteBlock(platform::ByteArray& array, std::int32_t a, std::int32_t b, std::int32_t n);
bool MoveIntBlock(std::vector<std::int32_t>& array, std::int32_t a, std::int32_t b, std::int32_t n);
