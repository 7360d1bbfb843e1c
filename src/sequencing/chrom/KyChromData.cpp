/*
 * Holds a chromatogram as four parallel sample traces with one flag per sample, plus two peak
 * arrays: the working peaks, which follow the edited bases, and the original peaks of the read. An
 * edit that adds or removes samples must shift the later peaks of both arrays by the same amount,
 * or bases and trace drift apart. Resampling to an even grid can be left pending; Samples(),
 * Flags() and their mutable forms work it out through Settle() before handing anything out. Data
 * shared with copies is split off only on a change. Which bases were inserted comes from the
 * owner's base map, so removals must run while that map still describes the bases before the edit.
 */
#include "sequencing/chrom/KyChromData.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "moldata/archive/RhArchive.h"
#include "sequencing/chrom/ChromGrid.h"
#include "sequencing/chrom/PeakShift.h"
#include "sequencing/util/BlockMove.h"
#include "sequencing/util/ObjectIds.h"
#include "sequencing/util/Utilities.h"

using chrom_peaks::Saturate;
using chrom_peaks::ShiftFrom;

// --- Construction, copy, identity -----------------------------------------------------------

CKyChromData::CKyChromData(const CKyChromData& other) : CObject() {
    CopyFrom(other);
}

CKyChromData& CKyChromData::operator=(const CKyChromData& other) {
    if (this != &other) {
        CopyFrom(other);
    }
    return *this;
}

void CKyChromData::CopyFrom(const CKyChromData& other) {
    CopySamples(other);
    CopyAllButSamples(other);
}

void CKyChromData::CopySamples(const CKyChromData& other) {
    // The samples, and a resampling still to come, are shared until one of the two changes
    // them.
    m_pending = other.m_pending;
    m_traces = other.m_traces;
    m_flags = other.m_flags;
}

// Leaves m_traces, m_flags and m_pending alone, so MakeMappedCopy can give the copy newly
// resampled samples without first taking over the source's.
void CKyChromData::CopyAllButSamples(const CKyChromData& other) {
    m_peaks = other.m_peaks;
    m_orig_peaks = other.m_orig_peaks;
    m_spacing = other.m_spacing;
    m_gap_mode = other.m_gap_mode;
    m_synthetic = other.m_synthetic;
    m_edit_flags = other.m_edit_flags;
    m_exchange_id = other.m_exchange_id;
    m_chrom_id = other.m_chrom_id;
    // The owner is not copied, and assigning to an owned chromatogram clears its owner too. Until
    // an owner is set, IsInsertedBase can answer true only through the gap-mode shortcut, so
    // RemovePeaksOf otherwise finds nothing to remove.
    m_fragment = nullptr;
}

// Takes the pending resampling together with the samples, since the samples are not valid without
// it. It clears m_fragment as well, so a caller that wants to keep its owner has to put it back,
// as Exchange does.
void CKyChromData::MoveFrom(CKyChromData&& other) {
    m_pending = std::move(other.m_pending);
    m_traces = std::move(other.m_traces);
    m_flags = std::move(other.m_flags);
    m_peaks = std::move(other.m_peaks);
    m_orig_peaks = std::move(other.m_orig_peaks);
    m_spacing = other.m_spacing;
    m_gap_mode = other.m_gap_mode;
    m_synthetic = other.m_synthetic;
    m_edit_flags = other.m_edit_flags;
    m_exchange_id = other.m_exchange_id;
    m_chrom_id = other.m_chrom_id;
    m_fragment = nullptr;
}

void CKyChromData::AssignNewId(ObjectIdSource& ids) {
    m_chrom_id = ids.NextObjectId();
}

// --- Archive -----------------------------------------------------------------------------------

void CKyChromData::Exchange(CRhArchive& ar) {
    if (ar.IsStoring()) {
        // The peak arrays are stored as unsigned 32-bit collections.
        ar.StoreSignedDWordArray(*m_peaks).StoreSignedDWordArray(*m_orig_peaks);
        ar.XMember(m_spacing).XMember(m_gap_mode).XMember(m_synthetic);
        // A synthetic chromatogram has blank traces only, so they are left out; reading rebuilds
        // them from the number of peaks.
        if (m_synthetic == 0) {
            // Samples() works out a pending resampling here, so the record holds finished samples
            // and nothing of the grid they came from.
            ar.StoreWordArray(Samples().a).StoreWordArray(Samples().c);
            ar.StoreWordArray(Samples().g).StoreWordArray(Samples().t);
        }
        // These three come last because reading treats them as optional, one after another, and
        // stops at the end of the object. Changing their order breaks the reading of existing
        // records.
        ar.XMember(m_exchange_id).XMember(m_chrom_id).StoreByteArray(Flags());
        return;
    }

    // Everything is read into a new record first, so that a broken record changes nothing.
    CKyChromData read;
    // The owner and the edit flags are not part of the record, so the object being read into
    // passes on its own.
    read.m_fragment = m_fragment;
    read.m_edit_flags = m_edit_flags;
    ar.XSignedDWordArray(read.m_peaks.Mutable()).XSignedDWordArray(read.m_orig_peaks.Mutable());
    ar.XMember(read.m_spacing).XMember(read.m_gap_mode).XMember(read.m_synthetic);
    if (read.m_synthetic != 0) {
        // Gives nine blank samples for each working peak, as MakeSynthetic does; 20 peaks make 180
        // samples.
        read.MakeBlankTraces(static_cast<std::int32_t>(read.m_peaks->size()));
    } else {
        Traces& traces = read.MutableSamples();
        ar.XWordArray(traces.a).XWordArray(traces.c);
        ar.XWordArray(traces.g).XWordArray(traces.t);
        // The length of trace a stands for the sample count throughout the class, and the other
        // traces are indexed by it, so all four have to agree.
        const std::size_t samples = traces.a.size();
        if (traces.c.size() != samples || traces.g.size() != samples ||
            traces.t.size() != samples) {
            ar.Fail(CRhArchiveException::badArchive,
                    "The four traces of a chromatogram differ in length");
        }
    }
    bool hasId = false;
    if (!ar.IsEndOfObject()) {
        ar.XMember(read.m_exchange_id);
        if (!ar.IsEndOfObject()) {
            ar.XMember(read.m_chrom_id);
            hasId = true;
        }
    }
    platform::ByteArray& flags = read.MutableFlags();
    if (!ar.IsEndOfObject()) {
        ar.XByteArray(flags);
    }
    // One flag per sample: flags written before a synthetic chromatogram's blank traces were
    // rebuilt, or missing, are made to fit (missing flags are 0).
    flags.resize(read.Samples().a.size(), 0);
    // Older records have no id: one is drawn from the project being read, when there is one.
    if (ObjectIdSource* ids = ar.GetContextAs<ObjectIdSource>(); !hasId && ids != nullptr) {
        read.AssignNewId(*ids);
    }
    // MoveFrom clears m_fragment, so the owner is held aside and set again afterwards.
    ChromatogramOwner* const owner = read.m_fragment;
    MoveFrom(std::move(read));
    m_fragment = owner;
}

// --- Filling -----------------------------------------------------------------------------------

bool CKyChromData::SetTraces(Trace a, Trace c, Trace g, Trace t) {
    // The check comes before anything is moved, so on false the samples held so far are unchanged.
    if (c.size() != a.size() || g.size() != a.size() || t.size() != a.size()) {
        return false;
    }
    // The length has to be taken before a is moved from in the next statement.
    const std::size_t samples = a.size();
    ReplaceSamples({std::move(a), std::move(c), std::move(g), std::move(t)},
                   platform::ByteArray(samples, 0));
    return true;
}

// Stores both arrays as given, without checking them against the samples. Both must be in
// ascending order, because the peak lookups are binary searches.
void CKyChromData::SetPeaks(Peaks edited, Peaks original) {
    m_peaks.Assign(std::move(edited));
    m_orig_peaks.Assign(std::move(original));
}

void CKyChromData::ClearSampleFlags() {
    // Samples() runs before the assignment and works out a pending resampling; otherwise that
    // resampling would later put its own flags over these zeros.
    m_flags.Assign(platform::ByteArray(Samples().a.size(), 0));
}

// --- Queries -----------------------------------------------------------------------------------

const CKyChromData::Peaks& CKyChromData::PeakArray(std::int32_t selector) const {
    // Only the low 16 bits of the selector count: 1 gives the working peaks, while 0 and 0x10000
    // both give the original ones.
    return (selector & 0xFFFF) != 0 ? *m_peaks : *m_orig_peaks;
}

std::int32_t CKyChromData::GetPeakCount(std::int32_t selector) const {
    return static_cast<std::int32_t>(PeakArray(selector).size());
}

// A negative sample counts as 0, and one past the last peak gives the last index instead of a
// failure. With peaks 4, 13 and 22, sample 5 gives 1 and sample 30 gives 2. An empty array gives
// -1, which callers have to expect.
std::int32_t CKyChromData::FindPeakAtOrAfter(std::int32_t selector, std::int32_t sample) const {
    const Peaks& peaks = PeakArray(selector);
    const auto at = std::lower_bound(peaks.begin(), peaks.end(), std::max(sample, 0));
    if (at == peaks.end()) {
        return static_cast<std::int32_t>(peaks.size()) - 1;
    }
    return static_cast<std::int32_t>(at - peaks.begin());
}

namespace {

// Matches by exact sample position, not by index, because inserted bases make the indices of the
// two arrays diverge. With from = 4, 13, 22 and in = 4, 22, index 2 gives 1 and index 1 gives -1.
// An index outside from also gives -1.
std::int32_t FindPeakAt(const std::vector<std::int32_t>& from, std::int32_t i,
                        const std::vector<std::int32_t>& in) {
    if (i < 0 || static_cast<std::size_t>(i) >= from.size()) {
        return -1;
    }
    const std::int32_t position = from[static_cast<std::size_t>(i)];
    const auto at = std::lower_bound(in.begin(), in.end(), position);
    return (at != in.end() && *at == position) ? static_cast<std::int32_t>(at - in.begin()) : -1;
}

}  // namespace

// This works only as long as edits shift both arrays alike: a peak moved in one array alone no
// longer finds its partner.
std::int32_t CKyChromData::FindOriginalPeakOfEdited(std::int32_t i) const {
    return FindPeakAt(*m_peaks, i, *m_orig_peaks);
}

std::int32_t CKyChromData::FindEditedPeakOfOriginal(std::int32_t i) const {
    return FindPeakAt(*m_orig_peaks, i, *m_peaks);
}

// Gives the highest of the four traces at this sample. The range test stands first because
// IsBlankAt and GetSample take an index that must lie on the trace.
std::uint16_t CKyChromData::GetPeakHeight(std::int32_t sample) const {
    if (sample < 0 || sample >= GetPointCount() || IsBlankAt(static_cast<std::size_t>(sample))) {
        return SAMPLE_NO_SIGNAL;
    }
    const Sample v = GetSample(static_cast<std::size_t>(sample));
    return std::max({v.a, v.c, v.g, v.t});
}

std::uint16_t CKyChromData::GetSignal(std::int32_t sample, char letter) const {
    if (sample < 0 || sample >= GetPointCount()) {
        return SAMPLE_NO_SIGNAL;
    }
    const auto s = static_cast<std::size_t>(sample);
    // Upper and lower case are treated alike. The cast to unsigned char is needed because
    // std::toupper is undefined for negative char values. Letters other than A, C, G and T, such
    // as N or "-", have no trace and give SAMPLE_NO_SIGNAL.
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'A':
            return Samples().a[s];
        case 'C':
            return Samples().c[s];
        case 'G':
            return Samples().g[s];
        case 'T':
            return Samples().t[s];
        default:
            return SAMPLE_NO_SIGNAL;
    }
}

std::uint16_t CKyChromData::GetMaxSignal() const {
    return std::max({MaxTraceSample(Samples().a), MaxTraceSample(Samples().c),
                     MaxTraceSample(Samples().g), MaxTraceSample(Samples().t)});
}

// Passing SAMPLE_NO_SIGNAL as the threshold asks for the chromatogram's own maximum, so only a
// signal as high as the highest one passes. A signal equal to the threshold counts as above it,
// and a sample without signal is refused whatever the threshold.
bool CKyChromData::IsSignalAbove(std::int32_t sample, char letter, std::uint16_t threshold) const {
    if (threshold == SAMPLE_NO_SIGNAL) {
        threshold = GetMaxSignal();
    }
    const std::uint16_t signal = GetSignal(sample, letter);
    return signal != SAMPLE_NO_SIGNAL && signal >= threshold;
}

// In gap mode with applied-state editing the answer is true without a look at the traces, even for
// a sample off their ends. Otherwise a sample off the traces counts as blank too.
bool CKyChromData::IsBlankSample(std::int32_t sample) const {
    if (m_gap_mode != 0 && (m_edit_flags & kEditApplied) != 0) {
        return true;
    }
    return sample < 0 || sample >= GetPointCount() || IsBlankAt(static_cast<std::size_t>(sample));
}

// In gap mode with applied-state editing each position counts as inserted and the base map is not
// asked. Together with the same rule in IsBlankSample, this makes RemovePeaksOf take out the peak
// and the samples of each base in its range, read bases included.
bool CKyChromData::IsInsertedBase(std::int32_t i) const {
    if (m_gap_mode != 0 && (m_edit_flags & kEditApplied) != 0) {
        return true;
    }
    if (m_fragment == nullptr || i < 0) {
        return false;
    }
    const std::vector<std::int32_t>& map = m_fragment->GetBaseMap();
    // A base past the end of the map is not an inserted one. Other negative map values do not
    // count either, only BASE_INSERTED.
    return static_cast<std::size_t>(i) < map.size() &&
           map[static_cast<std::size_t>(i)] == BASE_INSERTED;
}

bool CKyChromData::HasBlankPeak(std::int32_t i, std::int32_t sample) const {
    if (m_gap_mode != 0 && (m_edit_flags & kEditApplied) != 0) {
        return true;
    }
    if (!IsBlankSample(sample)) {
        return false;
    }
    // With an owner, a blank sample is not enough: the base must also be an inserted one. Without
    // an owner, the blank sample alone decides.
    return m_fragment == nullptr || IsInsertedBase(i);
}

std::uint8_t CKyChromData::GetSampleFlag(std::int32_t sample) const {
    if (sample < 0 || static_cast<std::size_t>(sample) >= Flags().size()) {
        return 0;
    }
    return Flags()[static_cast<std::size_t>(sample)];
}

// --- Samples -----------------------------------------------------------------------------------

void CKyChromData::InsertSamples(std::size_t s, std::size_t count, const Sample& v,
                                 std::uint8_t flag) {
    // This call settles a pending resampling, so the MutableFlags() call below cannot replace the
    // traces under this reference.
    Traces& traces = MutableSamples();
    InsertChromSamples(traces, MutableFlags(), s, count, v, flag);
}

// Returns how many samples really went, which can be fewer than asked: with 100 samples, s = 95
// and count = 9 remove 5. Callers shift their peaks by this result, not by count. The peaks
// themselves are not touched here.
std::size_t CKyChromData::EraseSamples(std::size_t s, std::size_t count) {
    const std::size_t size = Samples().a.size();
    if (s >= size) {
        return 0;
    }
    // s is below size here, so the unsigned subtraction cannot wrap round.
    count = std::min(count, size - s);
    const auto first = static_cast<std::ptrdiff_t>(s);
    const auto last = static_cast<std::ptrdiff_t>(s + count);
    Traces& traces = MutableSamples();
    for (Trace* trace : {&traces.a, &traces.c, &traces.g, &traces.t}) {
        trace->erase(trace->begin() + first, trace->begin() + last);
    }
    platform::ByteArray& flags = MutableFlags();
    flags.erase(flags.begin() + first, flags.begin() + last);
    return count;
}

// --- Building ----------------------------------------------------------------------------------

void CKyChromData::MakeBlankTraces(std::int32_t n) {
    // A negative n counts as 0 and leaves empty traces.
    const std::size_t samples = static_cast<std::size_t>(std::max(n, 0)) * kSamplesPerBase;
    const Trace blank(samples, SAMPLE_NO_SIGNAL);
    ReplaceSamples({blank, blank, blank, blank}, platform::ByteArray(samples, 0));
}

void CKyChromData::MakeSynthetic(std::int32_t n) {
    m_synthetic = 1;
    MakeBlankTraces(n);
    Peaks& peaks = m_peaks.Mutable();
    peaks.resize(static_cast<std::size_t>(std::max(n, 0)));
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        // Puts each peak in the middle of its nine samples: 4, 13, 22 and so on. The product is
        // formed in 64 bits and then limited to the range of a peak.
        peaks[i] = Saturate(std::int64_t{kSamplesPerBase} * static_cast<std::int64_t>(i) + 4);
    }
    m_orig_peaks = m_peaks;
}

void CKyChromData::ReverseComplement(bool mirrorPeaksInGapMode) {
    // On an even grid the mirrored peaks are the same peaks. With peaks 4, 13, 22 on 27 samples,
    // mirroring gives 26 - 22 = 4, 26 - 13 = 13 and 26 - 4 = 22. Both peak arrays are left alone
    // in that case.
    const bool peaksStay = m_gap_mode != 0 && !mirrorPeaksInGapMode;
    if (m_pending != nullptr && peaksStay && !m_pending->HasGaps()) {
        // Only the samples change: the swap waits with the resampling.
        MutablePending().Reverse();
        return;
    }
    ReverseChromStrands(MutableSamples(), MutableFlags());
    if (peaksStay) {
        return;
    }
    // Sample x moves to last - x. With 100 samples, peaks 10 and 40 become 89 and 59; reversing
    // the array first gives 59, 89, so it stays in ascending order for the binary searches.
    const auto last = static_cast<std::int64_t>(Flags().size()) - 1;
    for (Peaks* peaks : {&m_peaks.Mutable(), &m_orig_peaks.Mutable()}) {
        std::reverse(peaks->begin(), peaks->end());
        for (std::int32_t& peak : *peaks) {
            peak = Saturate(last - peak);
        }
    }
}

void CKyChromData::MapToPeaks(std::int32_t spacing, const std::vector<std::int32_t>& baseMap,
                              Resampling when) {
    // The result can be ignored: false means the samples were not replaced, and here they already
    // belong to this object.
    MapSamplesToPeaks(*this, spacing, baseMap, when);
}

std::unique_ptr<CKyChromData> CKyChromData::MakeMappedCopy(const CKyChromData& source,
                                                           std::int32_t spacing,
                                                           const std::vector<std::int32_t>& baseMap,
                                                           std::size_t spareGaps) {
    auto copy = std::make_unique<CKyChromData>();
    copy->CopyAllButSamples(source);
    // The copy already has the source's peaks, which the mapping needs as the sample positions to
    // resample from. On false it still has no samples, so it shares the source's.
    if (!copy->MapSamplesToPeaks(source, spacing, baseMap, Resampling::kWhenRead, spareGaps)) {
        copy->CopySamples(source);
        // Reserving splits the samples off from the source, so it is skipped when no room is asked
        // for and the sharing lasts.
        if (spareGaps > 0) {
            copy->ReserveForGaps(spareGaps);
        }
    }
    return copy;
}

bool CKyChromData::MapSamplesToPeaks(const CKyChromData& source, std::int32_t spacing,
                                     const std::vector<std::int32_t>& baseMap, Resampling when,
                                     std::size_t spareGaps) {
    // Nothing has been changed at this point. The later returns of false come after gap mode and
    // spacing are set, so false tells the caller only that the samples were not replaced.
    if (spacing <= 0 || !GridFits(spacing, m_peaks->size(), m_orig_peaks->size(), baseMap.size())) {
        return false;  // no grid to map to, or one beyond the sample range
    }
    // Samples that lie on the grid already stay as they are: resampling them again would give
    // back every sample but those beside a blank one, which it would blank, and it would work
    // out samples that wait to be read.
    const bool onGrid = source.LiesOnGrid(spacing);
    // onGrid had to be worked out before these two assignments: MapToPeaks passes this object as
    // its own source, and LiesOnGrid reads both fields.
    m_gap_mode = 1;
    m_spacing = static_cast<float>(spacing);
    // Blank traces hold nothing to resample, so a synthetic chromatogram only takes on the mode
    // and the spacing; its peaks and samples stay.
    if (m_synthetic != 0) {
        return false;
    }
    if (onGrid) {
        // Its edited peaks stand on the grid; the original ones are placed again where they
        // moved, so that peaks shared with a copy stay shared.
        if (!OriginalPeaksOnGrid(spacing, baseMap, *m_orig_peaks)) {
            PlacePeaksOnGrid(spacing, baseMap, m_peaks.Mutable(), m_orig_peaks.Mutable());
        }
        return false;
    }
    // Room is counted in nine samples a gap whatever the grid spacing is, since an inserted gap
    // brings kSamplesPerBase samples.
    const std::size_t spareSamples = spareGaps * static_cast<std::size_t>(kSamplesPerBase);
    // The resampling takes the peaks the samples have, still shared with any copy; the grid's
    // peaks, placed below, take their place, with room for the peaks of the gaps.
    CopyOnWrite<Peaks> samplePeaks = std::move(m_peaks);
    m_peaks = CopyOnWrite<Peaks>();
    // This reference stays valid down to PlacePeaksOnGrid because Settle() replaces the traces and
    // flags but not m_peaks. The values are zeros until they are placed there.
    Peaks& gridPeaks = m_peaks.Mutable();
    gridPeaks.reserve(samplePeaks->size() + spareGaps);
    gridPeaks.resize(samplePeaks->size());
    // Samples still to be worked out are worked out with this resampling; one level only, so
    // that no chain of resamplings builds up.
    if (source.m_pending != nullptr && !source.m_pending->StartsFromGrid()) {
        m_pending = std::make_shared<ChromGrid>(std::shared_ptr<const ChromGrid>(source.m_pending),
                                                std::move(samplePeaks), spacing, spareSamples);
    } else {
        // When the source is this object, Settle() also empties m_pending before the new grid is
        // stored in it.
        source.Settle();
        m_pending = std::make_shared<ChromGrid>(source.m_traces, std::move(samplePeaks), spacing,
                                                spareSamples);
    }
    if (when == Resampling::kNow) {
        Settle();
    }
    PlacePeaksOnGrid(spacing, baseMap, gridPeaks, m_orig_peaks.Mutable());
    return true;
}

// True when each working peak i stands at i * spacing + spacing / 2 and the traces end with the
// last block. For spacing 9 and three peaks that means 4, 13, 22 and exactly 27 samples. Original
// peaks are not tested; MapSamplesToPeaks checks them itself.
bool CKyChromData::LiesOnGrid(std::int32_t spacing) const {
    if (m_gap_mode == 0 || m_synthetic != 0 || m_spacing != static_cast<float>(spacing)) {
        return false;
    }
    const std::int64_t half = spacing / 2;
    const Peaks& peaks = *m_peaks;
    for (std::size_t i = 0; i < peaks.size(); ++i) {
        if (peaks[i] != static_cast<std::int64_t>(i) * spacing + half) {
            return false;
        }
    }
    // GetPointCount() answers from the pending grid when there is one, so this test does not work
    // out any samples.
    return GetPointCount() == static_cast<std::int64_t>(peaks.size()) * spacing;
}

// A pending grid can be shared with copies of this chromatogram or serve as the start of another
// grid. It is cloned unless this object is the sole holder, so that a change stays here. m_pending
// must not be null.
ChromGrid& CKyChromData::MutablePending() {
    if (m_pending.use_count() != 1) {
        m_pending = std::make_shared<ChromGrid>(*m_pending);
    }
    return *m_pending;
}

// --- Samples as they stand -----------------------------------------------------------------

void CKyChromData::Settle() const {
    // Although const, this replaces m_traces and m_flags when a resampling is pending. Once it has
    // run, further calls do nothing until a new resampling is set up, so references taken after it
    // stay valid across more reads.
    if (m_pending == nullptr) {
        return;
    }
    // The local pointer keeps the grid alive while it works out the samples, after m_pending has
    // let go of it.
    const std::shared_ptr<const ChromGrid> grid = std::move(m_pending);
    m_pending.reset();
    ChromSampleSet set = grid->WorkOut();
    m_traces.Assign(std::move(set.traces));
    m_flags.Assign(std::move(set.flags));
}

const CKyChromData::Traces& CKyChromData::Samples() const {
    Settle();
    return *m_traces;
}

const platform::ByteArray& CKyChromData::Flags() const {
    Settle();
    return *m_flags;
}

CKyChromData::Traces& CKyChromData::MutableSamples() {
    // Settling has to come before the change; a resampling left pending would overwrite the change
    // at the next read. Mutable() then splits the traces off from any copy that shares them.
    Settle();
    return m_traces.Mutable();
}

platform::ByteArray& CKyChromData::MutableFlags() {
    Settle();
    return m_flags.Mutable();
}

// Drops a pending resampling without working it out, since it would otherwise replace the new
// samples at the next read. The traces and the flags passed in must have the same length.
void CKyChromData::ReplaceSamples(Traces traces, platform::ByteArray flags) {
    m_pending.reset();
    m_traces.Assign(std::move(traces));
    m_flags.Assign(std::move(flags));
}

std::int32_t CKyChromData::GetPointCount() const {
    // A pending resampling gives every peak its spacing of samples.
    if (m_pending != nullptr) {
        return m_pending->SampleCount();
    }
    return static_cast<std::int32_t>(m_traces->a.size());
}

// Adds capacity only: sizes and values stay the same. Each gap needs room for nine samples and one
// working peak; the original peaks get no new entries from a gap.
void CKyChromData::ReserveForGaps(std::size_t gaps) {
    if (m_pending != nullptr) {
        // The room is made when the samples are worked out.
        MutablePending().ReserveForGaps(gaps);
        Peaks& peaks = m_peaks.Mutable();
        peaks.reserve(peaks.size() + gaps);
        return;
    }
    const std::size_t samples =
        Samples().a.size() + gaps * static_cast<std::size_t>(kSamplesPerBase);
    Traces& traces = MutableSamples();
    for (Trace* trace : {&traces.a, &traces.c, &traces.g, &traces.t}) {
        trace->reserve(samples);
    }
    MutableFlags().reserve(samples);
    Peaks& peaks = m_peaks.Mutable();
    peaks.reserve(peaks.size() + gaps);
}

// --- Edit support ------------------------------------------------------------------------------

std::size_t CKyChromData::InsertionPoint(std::int32_t p, bool growToPoint) {
    // A negative p stands for the place before the first base, so the samples go to the very
    // start.
    if (p < 0) {
        return 0;
    }
    const auto count = static_cast<std::int64_t>(Samples().a.size());
    // The sum is formed in 64 bits because p may be close to the largest 32-bit value.
    const std::int64_t q = std::int64_t{p} + kPointPastPeak;
    if (q <= count) {
        return static_cast<std::size_t>(q);
    }
    // Past the end. After a peak that lies on the traces, they first grow with samples of value
    // 0 up to the point; a peak beyond the traces puts the samples at their end.
    if (growToPoint && p < count) {
        InsertSamples(static_cast<std::size_t>(count), static_cast<std::size_t>(q - count),
                      Sample{0, 0, 0, 0}, 0);
        return static_cast<std::size_t>(q);
    }
    return static_cast<std::size_t>(count);
}

// The new samples are blank and carry flag 0. That lets RemovePeaksOf recognise them as samples
// inserted with a letter, and keeps BridgeFlaggedSamples from filling them with a slope.
void CKyChromData::InsertBlankSamples(std::int32_t p) {
    const std::size_t q = InsertionPoint(p, true);
    InsertSamples(q, kSamplesPerBase, kBlankSample, 0);
}

void CKyChromData::InsertGapSamples(std::int32_t p) {
    InsertGapRunSamples(p, 1);
}

// Puts a new working peak after working base b and makes room after original base a; -1 means
// before the first in both. With peaks 4, 13, 22 and b = 0, the new peak is 4 + 9 = 13 and the
// later ones move on, giving 4, 13, 22, 31. Original peaks from a + 1 on move by nine too, which
// keeps them on the same samples as their working partners.
void CKyChromData::InsertPeak(std::int32_t a, std::int32_t b, bool gap, std::int32_t first) {
    Peaks& peaks = m_peaks.Mutable();
    const auto size = static_cast<std::int32_t>(peaks.size());
    // A base index past the peaks counts as the last base.
    b = std::clamp(b, -1, size - 1);
    // With no peaks at all the clamp turns b into -1, so the new peak becomes the first.
    const auto at = static_cast<std::ptrdiff_t>(b + 1);
    // Between two bases, without kEditSamplesForInserts, no samples are added and nothing shifts:
    // between peaks 10 and 21 the new one stands at 15. This holds for gaps as well as letters. At
    // either end there is no second neighbour, so samples are inserted after all.
    if ((m_edit_flags & kEditSamplesForInserts) == 0 && b >= 0 && b < size - 1) {
        const std::int64_t mid = (std::int64_t{peaks[static_cast<std::size_t>(b)]} +
                                  peaks[static_cast<std::size_t>(b + 1)]) >>
                                 1;
        peaks.insert(peaks.begin() + at, static_cast<std::int32_t>(mid));
        return;
    }
    // -1 stands for "no base before", which InsertionPoint turns into sample 0.
    const std::int32_t d = b >= 0 ? peaks[static_cast<std::size_t>(b)] : -1;
    if (gap) {
        InsertGapSamples(d);
    } else {
        InsertBlankSamples(d);
    }
    // At the start a gap, or a letter with first equal to 1, gets its peak at 4, the middle of the
    // nine new samples. A letter with another value of first gets -1 + 9 = 8.
    const bool atStart = d < 0 && (gap || first == 1);
    const std::int32_t peak = atStart ? 4 : Saturate(std::int64_t{d} + kSamplesPerBase);
    peaks.insert(peaks.begin() + at, peak);
    // Index b + 2 is the first peak after the new one, which has just taken b + 1; shifting before
    // the insertion would need b + 1 instead.
    ShiftFrom(peaks, std::int64_t{b} + 2, kSamplesPerBase);
    ShiftFrom(m_orig_peaks.Mutable(), std::int64_t{a} + 1, kSamplesPerBase);
    // The new letter may stand next to flagged gap samples whose slope ran to the old neighbour,
    // so the runs on both sides of it are worked out again.
    if (!gap) {
        BridgeFlaggedSamples(b + 1, -1);
        BridgeFlaggedSamples(b + 1, +1);
    }
}

void CKyChromData::InsertPeakForBase(std::int32_t a, std::int32_t b, std::int32_t first) {
    InsertPeak(a, b, false, first);
}

void CKyChromData::InsertPeakForGap(std::int32_t a, std::int32_t b) {
    InsertPeak(a, b, true, 0);
}

// Takes out the nine samples around the peak of base i and moves what follows back. For a peak at
// 13 samples 9 to 17 go, and a following peak at 22 moves to 13. The peak of base i itself stays
// in the array; RemovePeaksOf erases it afterwards.
void CKyChromData::RemoveBaseSamples(std::int32_t i) {
    if (i < 0 || static_cast<std::size_t>(i) >= m_peaks->size()) {
        return;
    }
    const std::int32_t peak = (*m_peaks)[static_cast<std::size_t>(i)];
    // A peak closer than 4 to the start has no full half block before it, so the removal starts at
    // sample 0.
    const std::int64_t s = std::max(peak, 4);
    const auto removed =
        static_cast<std::int64_t>(EraseSamples(static_cast<std::size_t>(s - 4), kSamplesPerBase));
    ShiftFrom(m_peaks.Mutable(), std::int64_t{i} + 1, -removed);
    // Original peaks are touched only when one lies at or past this peak; otherwise the array
    // stays shared with any copies. Those from the last removed sample on are shifted.
    if (!m_orig_peaks->empty() && peak <= m_orig_peaks->back()) {
        Peaks& orig = m_orig_peaks.Mutable();
        const auto from = std::lower_bound(orig.begin(), orig.end(), Saturate(s + 4));
        ShiftFrom(orig, from - orig.begin(), -removed);
    }
}

// Removes the peaks of the inserted bases among first to last and tells whether base first was one
// of them. Read bases keep their working peaks unless IsInsertedBase reports them as inserted.
// Both ends are positions before the edit, so the owner's base map must not have been changed yet.
bool CKyChromData::RemovePeaksOf(std::int32_t first, std::int32_t last) {
    bool firstRemoved = false;
    std::int64_t removed = 0;
    for (std::int64_t i = std::max(first, 0); i <= last; ++i) {
        // i counts positions before the edit, while the peak array shrinks as the loop runs. If
        // bases 2, 3 and 4 are all inserted, each one is found at index 2 in turn.
        const std::int64_t index = i - removed;
        if (index >= static_cast<std::int64_t>(m_peaks->size())) {
            break;
        }
        const auto at = static_cast<std::size_t>(index);
        // A user-inserted base leaves the bases, so its peak goes. The samples inserted with it
        // go too: blank ones for a letter, flagged ones for a gap; a letter put between two
        // bases without samples of its own leaves the trace as it is.
        if (IsInsertedBase(static_cast<std::int32_t>(i))) {
            const std::int32_t peak = (*m_peaks)[at];
            if (IsBlankSample(peak) || GetSampleFlag(peak) != 0) {
                RemoveBaseSamples(static_cast<std::int32_t>(index));
            }
            Peaks& peaks = m_peaks.Mutable();
            // The peak is erased only after its samples, because RemoveBaseSamples reads the
            // position from this entry.
            peaks.erase(peaks.begin() + static_cast<std::ptrdiff_t>(at));
            ++removed;
            firstRemoved = firstRemoved || i == first;
        }
    }
    if ((m_edit_flags & kEditApplied) != 0 && m_fragment != nullptr) {
        // The original peaks of the read bases removed go too.
        const std::vector<std::int32_t>& map = m_fragment->GetBaseMap();
        std::int64_t readMet = 0;
        for (std::int64_t i = std::max(first, 0);
             i <= last && i < static_cast<std::int64_t>(map.size()); ++i) {
            const std::int32_t v = map[static_cast<std::size_t>(i)];
            if (v < 0) {
                continue;
            }
            // The map value is an index into the original read, and each peak already erased moves
            // the rest down by one. For map values 5, 6, 7 the entry at 5 is erased three times.
            // This relies on the values rising through the range.
            const std::int64_t index = v - readMet;
            if (index >= 0 && index < static_cast<std::int64_t>(m_orig_peaks->size())) {
                Peaks& orig = m_orig_peaks.Mutable();
                orig.erase(orig.begin() + static_cast<std::ptrdiff_t>(index));
            }
            ++readMet;
        }
    }
    // The base now at first has a new neighbour, so the flagged runs on both sides of it are
    // filled again. If no base is left there, the calls do nothing.
    BridgeFlaggedSamples(first, -1);
    BridgeFlaggedSamples(first, +1);
    return firstRemoved;
}

void CKyChromData::RemovePeaks(std::int32_t first, std::int32_t last) {
    RemovePeaksOf(first, last);
}

void CKyChromData::RemovePeaksKeepingOne(std::int32_t first, std::int32_t last) {
    // In the applied state the first base of the range stays and stands for all of it, so removal
    // starts one further on.
    if ((m_edit_flags & kEditApplied) != 0) {
        RemovePeaksOf(Saturate(std::int64_t{first} + 1), last);
        return;
    }
    // The base that replaces the range keeps the peak of its first base.
    const bool hasPeak = first >= 0 && static_cast<std::size_t>(first) < m_peaks->size();
    // The position is read before the removal, which may erase this entry.
    const std::int32_t peak = hasPeak ? (*m_peaks)[static_cast<std::size_t>(first)] : 0;
    // If base first was not removed, its peak is still in place, and putting it back would leave
    // one peak too many.
    if (RemovePeaksOf(first, last) && hasPeak) {
        Peaks& peaks = m_peaks.Mutable();
        const auto at = std::min(static_cast<std::size_t>(first), peaks.size());
        peaks.insert(peaks.begin() + static_cast<std::ptrdiff_t>(at), peak);
    }
}

void CKyChromData::RemovePeaksAtStart(std::int32_t n) {
    RemovePeaksKeepingOne(0, Saturate(std::int64_t{n} - 1));
}

void CKyChromData::RemovePeaksAtEnd(std::int32_t n) {
    const auto count = static_cast<std::int64_t>(m_peaks->size());
    // With 10 peaks and n = 3 the range is 7 to 9. An n above the count makes the first index
    // negative; no peak is then kept for the range, and the removal begins at base 0.
    RemovePeaksKeepingOne(Saturate(count - n), Saturate(count - 1));
}

// The two ends may come in either order.
void CKyChromData::RemovePeaksInRange(std::int32_t a, std::int32_t b) {
    RemovePeaksKeepingOne(std::min(a, b), std::max(a, b));
}

void CKyChromData::ClearInsertedSamples() {
    // Goes over all the working peaks; outside applied-state editing only inserted bases lose
    // theirs. With no peaks the range ends at -1 and nothing is removed.
    RemovePeaksOf(0, static_cast<std::int32_t>(m_peaks->size()) - 1);
}

// Adds the positions as they are, without adding samples or shifting the peaks already held. The
// caller has to see to both, and to the ascending order the lookups need.
void CKyChromData::PrependPeaks(const Peaks& peaks) {
    Peaks& held = m_peaks.Mutable();
    held.insert(held.begin(), peaks.begin(), peaks.end());
}

void CKyChromData::InsertPeaks(const Peaks& peaks, std::int32_t after) {
    Peaks& held = m_peaks.Mutable();
    // An after of -1 or less puts the peaks at the front, and one past the end appends them. As in
    // PrependPeaks, no samples or other peaks move.
    const std::int64_t at = std::clamp<std::int64_t>(std::int64_t{after} + 1, 0,
                                                     static_cast<std::int64_t>(held.size()));
    held.insert(held.begin() + static_cast<std::ptrdiff_t>(at), peaks.begin(), peaks.end());
}

// Moves the samples of bases a to b by n bases, to the left when n is negative, without changing
// the number of samples. The working peaks stay, as they mark the places of the grid; the original
// peaks inside the block travel with their samples.
void CKyChromData::MoveSamples(std::int32_t a, std::int32_t b, std::int32_t n) {
    if (n == 0 || m_gap_mode == 0) {
        return;
    }
    if (a > b) {
        std::swap(a, b);
    }
    const Peaks& peaks = *m_peaks;
    if (a < 0 || static_cast<std::size_t>(b) >= peaks.size()) {
        return;
    }
    // The block runs from 4 before the first peak to 4 after the last. For peaks 22 and 31 and n =
    // 1 it is samples 18 to 35, which move to 27 to 44.
    const std::int64_t low = std::int64_t{peaks[static_cast<std::size_t>(a)]} - 4;
    const std::int64_t high = std::int64_t{peaks[static_cast<std::size_t>(b)]} + 4;
    const std::int64_t shift = std::int64_t{kSamplesPerBase} * n;
    const auto count = static_cast<std::int64_t>(Samples().a.size());
    // The samples move only as a whole block that stays on the traces.
    if (low < 0 || high >= count || low + shift < 0 || high + shift >= count) {
        return;
    }
    const auto lo = static_cast<std::int32_t>(low);
    const auto hi = static_cast<std::int32_t>(high);
    const auto by = static_cast<std::int32_t>(shift);
    Traces& traces = MutableSamples();
    for (Trace* trace : {&traces.a, &traces.c, &traces.g, &traces.t}) {
        MoveWordBlock(*trace, lo, hi, by);
    }
    MoveByteBlock(MutableFlags(), lo, hi, by);
    // Both ends of the range are included. When no original peak lies in the block, firstPeak is
    // -1 and the array is not split off from its copies.
    const std::int32_t firstPeak = FindFirstInRange(*m_orig_peaks, lo, hi);
    const std::int32_t lastPeak = FindLastInRange(*m_orig_peaks, lo, hi);
    if (firstPeak >= 0) {
        Peaks& orig = m_orig_peaks.Mutable();
        for (std::int32_t j = firstPeak; j <= lastPeak; ++j) {
            orig[static_cast<std::size_t>(j)] += by;
        }
    }
    // The block now stands at bases a + n to b + n, so the flagged runs just outside those two
    // bases have a new sample to connect to.
    BridgeFlaggedSamples(Saturate(std::max<std::int64_t>(std::int64_t{a} + n, 0)), -1);
    BridgeFlaggedSamples(Saturate(std::max<std::int64_t>(std::int64_t{b} + n, 0)), +1);
}

// Fills the run of flagged samples beside base i, before it for a negative direction and after it
// otherwise, from the samples at the two ends of the run. A base index outside the peaks changes
// nothing, so callers need not check for one.
void CKyChromData::BridgeFlaggedSamples(std::int32_t i, std::int32_t direction) {
    if (i < 0 || static_cast<std::size_t>(i) >= m_peaks->size()) {
        return;
    }
    const auto count = static_cast<std::int64_t>(Samples().a.size());
    const std::int64_t step = direction < 0 ? -1 : 1;
    // s is the edge sample of the base's nine. For a peak at 13 and direction +1 it is 17, and a
    // gap after it takes up samples 18 to 26.
    const std::int64_t s = std::int64_t{(*m_peaks)[static_cast<std::size_t>(i)]} + 4 * step;
    if (s < 0 || s >= count) {
        return;
    }
    auto flagged = [this](std::int64_t x) { return Flags()[static_cast<std::size_t>(x)] != 0; };
    std::int64_t t = s;
    while (t + step >= 0 && t + step < count && flagged(t + step)) {
        t += step;
    }
    // The sample next to the edge is not flagged, so there is no run to fill.
    if (t == s) {
        return;
    }
    const auto su = static_cast<std::size_t>(s);
    // The run reaches the start of the traces, so there is no second sample to slope to, and the
    // value at s is carried all the way out. The next branch does the same at the end.
    if (step < 0 && t == 0) {
        for (std::size_t x = 0; x < su; ++x) {
            SetSample(x, GetSample(su));
        }
        return;
    }
    if (step > 0 && t == count - 1) {
        for (auto x = su + 1; x < static_cast<std::size_t>(count); ++x) {
            SetSample(x, GetSample(su));
        }
        return;
    }
    const std::int64_t n = t + step;  // the first unflagged sample beyond the run
    // Ordering the two ends lets the rest work the same way for both directions.
    const auto lo = static_cast<std::size_t>(std::min(s, n));
    const auto hi = static_cast<std::size_t>(std::max(s, n));
    const bool blankLo = IsBlankAt(lo);
    const bool blankHi = IsBlankAt(hi);
    // With no signal on either side there is nothing to fill in from, so the run keeps its values.
    if (blankLo && blankHi) {
        return;
    }
    if (blankLo != blankHi) {
        // Next to a blank region the flagged samples take the value of the sample with signal.
        const Sample v = GetSample(blankLo ? hi : lo);
        for (std::size_t x = lo + 1; x <= hi; ++x) {
            if (Flags()[x] != 0) {
                SetSample(x, v);
            }
        }
        return;
    }
    // Between two samples with signal the flagged samples become a straight line from one to
    // the other; the two end samples keep their values.
    const Sample from = GetSample(lo);
    const Sample to = GetSample(hi);
    const double span = static_cast<double>(hi - lo);
    for (std::size_t x = lo + 1; x < hi; ++x) {
        if (Flags()[x] == 0) {
            continue;
        }
        const double k = static_cast<double>(x - lo);
        auto ramp = [k, span](std::uint16_t v0, std::uint16_t v1) {
            // For samples 17 and 27 with values 100 and 200, span is 10, so sample 18 becomes 110
            // and sample 26 becomes 190. The difference is taken in double because v1 may be below
            // v0.
            return ToSample(v0 + RoundToInt(k * (static_cast<double>(v1) - v0) / span));
        };
        SetSample(x,
                  {ramp(from.a, to.a), ramp(from.c, to.c), ramp(from.g, to.g), ramp(from.t, to.t)});
    }
}

// --- Sample ranges -----------------------------------------------------------------------------

void CKyChromData::CopySampleRange(std::int32_t first, std::int32_t count, Trace& a, Trace& c,
                                   Trace& g, Trace& t, platform::ByteArray& flags) const {
    const auto size = static_cast<std::int64_t>(Samples().a.size());
    const std::int64_t from = std::clamp<std::int64_t>(first, 0, size);
    // The end is counted from the uncut first, so a range that begins before the traces loses its
    // front part: first = -3 with count = 5 gives samples 0 and 1. With 100 samples, first = 95
    // and count = 10 give the last 5. A negative count gives empty arrays.
    const std::int64_t to =
        std::clamp<std::int64_t>(std::int64_t{first} + std::max(count, 0), from, size);
    const auto copy = [from, to](const auto& source, auto& target) {
        target.assign(source.begin() + from, source.begin() + to);
    };
    const Traces& traces = Samples();
    copy(traces.a, a);
    copy(traces.c, c);
    copy(traces.g, g);
    copy(traces.t, t);
    copy(Flags(), flags);
}

std::int32_t CKyChromData::RemoveSampleRange(std::int32_t first, std::int32_t count) {
    // A negative first is refused here, not cut as in CopySampleRange. The peaks are not shifted;
    // the caller does that from the number returned.
    if (first < 0 || count <= 0) {
        return 0;
    }
    return static_cast<std::int32_t>(
        EraseSamples(static_cast<std::size_t>(first), static_cast<std::size_t>(count)));
}

void CKyChromData::InsertSampleRange(std::int32_t at, const Trace& a, const Trace& c,
                                     const Trace& g, const Trace& t,
                                     const platform::ByteArray& flags) {
    const std::size_t s = std::min(static_cast<std::size_t>(std::max(at, 0)), Samples().a.size());
    // The length of a decides how many samples go in. The other traces are cut or filled up with
    // SAMPLE_NO_SIGNAL to that length and the flags with 0, so that the five arrays stay equally
    // long. Peaks are not shifted.
    const std::size_t n = a.size();
    const auto fitted = [n](const auto& values, auto fill) {
        auto out = values;
        out.resize(n, fill);
        return out;
    };
    const auto offset = static_cast<std::ptrdiff_t>(s);
    Traces& traces = MutableSamples();
    // a has to be a separate vector, since std::vector::insert does not accept a range from the
    // vector it inserts into.
    traces.a.insert(traces.a.begin() + offset, a.begin(), a.end());
    const Trace cc = fitted(c, SAMPLE_NO_SIGNAL);
    const Trace gg = fitted(g, SAMPLE_NO_SIGNAL);
    const Trace tt = fitted(t, SAMPLE_NO_SIGNAL);
    const platform::ByteArray ff = fitted(flags, std::uint8_t{0});
    traces.c.insert(traces.c.begin() + offset, cc.begin(), cc.end());
    traces.g.insert(traces.g.begin() + offset, gg.begin(), gg.end());
    traces.t.insert(traces.t.begin() + offset, tt.begin(), tt.end());
    platform::ByteArray& sampleFlags = MutableFlags();
    sampleFlags.insert(sampleFlags.begin() + offset, ff.begin(), ff.end());
}

// --- Free functions ----------------------------------------------------------------------------

std::int32_t FindFirstInRange(const std::vector<std::int32_t>& values, std::int32_t low,
                              std::int32_t high) {
    // The values must be ascending, and both low and high belong to the range. For 4, 13, 22, 31
    // and the range 10 to 25 the result is 1; a range that falls between two values gives -1.
    const auto at = std::lower_bound(values.begin(), values.end(), low);
    if (at == values.end() || *at > high) {
        return -1;
    }
    return static_cast<std::int32_t>(at - values.begin());
}

// The counterpart of FindFirstInRange: for 4, 13, 22, 31 and the range 10 to 25 it gives 2. Both
// give -1 for the same inputs, so testing one of the two results is enough.
std::int32_t FindLastInRange(const std::vector<std::int32_t>& values, std::int32_t low,
                             std::int32_t high) {
    const auto after = std::upper_bound(values.begin(), values.end(), high);
    if (after == values.begin() || *(after - 1) < low) {
        return -1;
    }
    return static_cast<std::int32_t>(after - values.begin()) - 1;
}

// Skips samples without signal, so the marker value is never taken for a height. An empty or
// wholly blank trace gives 0.
std::uint16_t MaxTraceSample(const std::vector<std::uint16_t>& trace) {
    std::uint16_t best = 0;
    for (const std::uint16_t v : trace) {
        if (v != SAMPLE_NO_SIGNAL && v > best) {
            best = v;
        }
    }
    return best;
}

bool MoveWordBlock(std::vector<std::uint16_t>& array, std::int32_t a, std::int32_t b,
                   std::int32_t n) {
    return MoveBlock(array, a, b, n);
}

bool MoveByteBlock(platform::ByteArray& array, std::int32_t a, std::int32_t b, std::int32_t n) {
    return MoveBlock(array, a, b, n);
}

bool MoveIntBlock(std::vector<std::int32_t>& array, std::int32_t a, std::int32_t b,
                  std::int32_t n) {
    return MoveBlock(array, a, b, n);
}
