/*
 * Takes the deletions of a fragment out of its sequence, base map, peaks and samples, or puts them
 * back. The constructor gathers the deletions and copies the peaks; Apply and Revert change those
 * copies and move them into the chromatogram, so one object serves one switch. Apply saves the
 * parts first, because later steps destroy them, and compacts the map last, because the steps
 * between still look things up by the old positions. Revert restores the map first, since the
 * letters find their place through it. Without a chromatogram the peak lists stay empty and the
 * sample steps are skipped.
 */
#include "sequencing/fragment/RecordedDeletions.h"

#include <algorithm>
#include <string>
#include <utility>

#include "sequencing/fragment/EditArithmetic.h"
#include "sequencing/fragment/KySeqFrag.h"

using namespace edit_arithmetic;

namespace {

// The samples of a base of a synthetic chromatogram on either side of its peak: its nine
// samples are the peak's and the four before and after it.
constexpr std::int64_t kSyntheticMargin = 4;

}  // namespace

RecordedDeletions::RecordedDeletions(CKySeqFrag& fragment)
    : fragment_(fragment), chrom_(fragment.GetChromData()) {
    // These pointers do not own the deletions, which must stay in the fragment's list for as long
    // as this object is used.
    for (const auto& op : fragment_.m_operations) {
        if (op->m_kind == CFragmentOperation::kindDelete) {
            deletions_.push_back(op.get());
        }
    }
    if (chrom_ != nullptr) {
        peaks_ = chrom_->GetPeaks();
        orig_ = chrom_->GetOrigPeaks();
    }
}

// --- Applying --------------------------------------------------------------------------------

void RecordedDeletions::Apply() {
    positions_ = static_cast<std::int32_t>(fragment_.m_sequence.size());
    SaveDeletedParts();
    // Removing the samples, from the last deletion to the first.
    if (chrom_ != nullptr) {
        // The spans were measured in the full chromatogram, and going backwards keeps the earlier
        // ones true. Removing samples 16 to 24 first would move a later span from 40 to 31.
        for (std::size_t j = deletions_.size(); j-- > 0;) {
            chrom_->RemoveSampleRange(spans_[j].first, spans_[j].count);
        }
    }
    ShiftPeaksAfterDeletions();
    DropDeletedPositions();
    CompactMapAndPeaks();
    if (chrom_ != nullptr) {
        chrom_->SetPeaks(std::move(peaks_), std::move(orig_));
    }
}

// Saves what each deletion removes. The sample ranges of the deletions are kept apart, so that
// what one removes the next cannot remove again.
void RecordedDeletions::SaveDeletedParts() {
    const std::vector<std::int32_t>& map = fragment_.m_base_map;
    const std::string& original = fragment_.m_original;
    const bool synthetic = chrom_ != nullptr && chrom_->IsSynthetic();
    spans_.assign(deletions_.size(), {});
    std::int64_t nextFree = 0;
    for (std::size_t j = 0; j < deletions_.size(); ++j) {
        CFragmentOperation& del = *deletions_[j];
        del.m_peaks.clear();
        del.m_map_part.clear();
        del.m_orig_peaks.clear();
        del.m_orig_bases.clear();
        for (std::int32_t q = std::max(del.m_first, 0); q <= del.m_last && q < positions_; ++q) {
            if (Holds(peaks_, q)) {
                del.m_peaks.push_back(peaks_[static_cast<std::size_t>(q)]);
            }
            if (!Holds(map, q)) {
                continue;
            }
            const std::int32_t v = map[static_cast<std::size_t>(q)];
            del.m_map_part.push_back(v);
            if (IsReadEntry(v) && Holds(orig_, v)) {
                del.m_orig_peaks.push_back(orig_[static_cast<std::size_t>(v)]);
                if (Holds(original, v)) {
                    del.m_orig_bases += original[static_cast<std::size_t>(v)];
                }
            }
        }
        // The span keeps the count of zero it was given above, so this deletion removes no samples
        // and moves no peaks.
        if (chrom_ == nullptr || del.m_peaks.empty()) {
            del.m_samples_a.clear();
            del.m_samples_c.clear();
            del.m_samples_g.clear();
            del.m_samples_t.clear();
            del.m_sample_flags.clear();
            continue;
        }
        const std::int64_t margin = synthetic ? kSyntheticMargin : 0;
        // For one base with its peak at 20, a synthetic chromatogram gives samples 16 to 24, nine
        // in all, and any other gives sample 20 alone. If an earlier deletion already took the
        // samples up to 24, nextFree is 25, and a range that would begin at 23 begins at 25. Where
        // that leaves hi below lo, the count is zero.
        const std::int64_t lo = std::max<std::int64_t>(del.m_peaks.front() - margin, nextFree);
        const std::int64_t hi =
            std::min<std::int64_t>(del.m_peaks.back() + margin, chrom_->GetPointCount() - 1);
        Span& span = spans_[j];
        span.first = static_cast<std::int32_t>(lo);
        span.count = hi >= lo ? static_cast<std::int32_t>(hi - lo + 1) : 0;
        nextFree = std::max<std::int64_t>(nextFree, lo + span.count);
        chrom_->CopySampleRange(span.first, span.count, del.m_samples_a, del.m_samples_c,
                                del.m_samples_g, del.m_samples_t, del.m_sample_flags);
    }
}

// Moves the peaks of everything after each deletion back by the samples it removed.
void RecordedDeletions::ShiftPeaksAfterDeletions() {
    for (std::size_t j = 0; j < deletions_.size(); ++j) {
        const std::int32_t k = spans_[j].count;
        if (k == 0) {
            continue;
        }
        // Runs in the old numbering, as nothing has been compacted yet. The shifts add up: a base
        // behind deletions of 9 and 13 samples moves back by 22. An inserted base has no read
        // entry, so just its working peak moves.
        for (std::int32_t q = std::max(deletions_[j]->m_last + 1, 0); q < positions_; ++q) {
            if (Holds(peaks_, q)) {
                peaks_[static_cast<std::size_t>(q)] =
                    Shifted(peaks_[static_cast<std::size_t>(q)], -k);
            }
            const std::int32_t v = MapEntryAt(fragment_.m_base_map, q);
            if (IsReadEntry(v) && Holds(orig_, v)) {
                orig_[static_cast<std::size_t>(v)] =
                    Shifted(orig_[static_cast<std::size_t>(v)], -k);
            }
        }
    }
}

// The working sequence and the original read without the deleted positions.
void RecordedDeletions::DropDeletedPositions() {
    std::vector<bool> deleted(static_cast<std::size_t>(positions_), false);
    for (const CFragmentOperation* del : deletions_) {
        for (std::int32_t q = std::max(del->m_first, 0); q <= del->m_last && q < positions_; ++q) {
            deleted[static_cast<std::size_t>(q)] = true;
        }
    }
    std::string sequence;
    std::string original;
    for (std::int32_t q = 0; q < positions_; ++q) {
        if (deleted[static_cast<std::size_t>(q)]) {
            continue;
        }
        sequence += fragment_.m_sequence[static_cast<std::size_t>(q)];
        // The map still follows the old positions here, which is why this step runs before
        // CompactMapAndPeaks. The original read is rebuilt from the letters that the remaining
        // positions point to.
        const std::int32_t v = MapEntryAt(fragment_.m_base_map, q);
        if (IsReadEntry(v) && Holds(fragment_.m_original, v)) {
            original += fragment_.m_original[static_cast<std::size_t>(v)];
        }
    }
    fragment_.m_sequence = std::move(sequence);
    fragment_.m_original = std::move(original);
    fragment_.RebuildComplement();
}

// Compacts the map and the peaks, from the last deletion to the first.
void RecordedDeletions::CompactMapAndPeaks() {
    std::vector<std::int32_t>& map = fragment_.m_base_map;
    // Going backwards keeps the positions of the deletions still to be handled true.
    for (std::size_t j = deletions_.size(); j-- > 0;) {
        const CFragmentOperation& del = *deletions_[j];
        const std::int32_t size = static_cast<std::int32_t>(map.size());
        const std::int32_t first = std::max(del.m_first, 0);
        const std::int32_t last = std::min(del.m_last, size - 1);
        if (first > last) {
            continue;
        }
        // The positions that go are counted in c, the read bases among them in d; the two differ
        // when an inserted base was deleted. In a map of 0, 1, inserted, 2, 3, deleting positions
        // 1 to 2 gives c = 2 and d = 1: the entries 2 and 3 move two places down and become 1 and
        // 2, and their original peaks move down by one.
        const std::int32_t c = last - first + 1;
        const std::int32_t d = CountReadEntries(del.m_map_part);
        for (std::int32_t q = last + 1; q < size; ++q) {
            const auto to = static_cast<std::size_t>(q - c);
            if (Holds(peaks_, q) && Holds(peaks_, q - c)) {
                peaks_[to] = peaks_[static_cast<std::size_t>(q)];
            }
            std::int32_t v = map[static_cast<std::size_t>(q)];
            if (IsReadEntry(v)) {
                if (Holds(orig_, v) && Holds(orig_, v - d)) {
                    orig_[static_cast<std::size_t>(v - d)] = orig_[static_cast<std::size_t>(v)];
                }
                v -= d;
            }
            map[to] = v;
        }
        map.resize(static_cast<std::size_t>(size - c));
        if (static_cast<std::int32_t>(peaks_.size()) >= last + 1) {
            peaks_.resize(peaks_.size() - static_cast<std::size_t>(c));
        }
        orig_.resize(static_cast<std::size_t>(
            std::max<std::int64_t>(static_cast<std::int64_t>(orig_.size()) - d, 0)));
    }
}

// --- Reverting -------------------------------------------------------------------------------

void RecordedDeletions::Revert() {
    RestoreMapAndPeaks();
    RestoreLetters();
    if (chrom_ != nullptr) {
        chrom_->SetPeaks(std::move(peaks_), std::move(orig_));
        RestoreSamples();
    }
}

// The map entries and peaks of the deleted positions come back.
void RecordedDeletions::RestoreMapAndPeaks() {
    std::vector<std::int32_t>& map = fragment_.m_base_map;
    // Walks from first to last, against the order of removal: a saved position counts everything
    // that stood before it, so the earlier deletions have to be back already.
    for (const CFragmentOperation* del : deletions_) {
        const std::int32_t d = CountReadEntries(del->m_map_part);
        const std::int64_t at = InsertClamped(map, del->m_first, del->m_map_part);
        const std::int64_t after = at + static_cast<std::int64_t>(del->m_map_part.size());
        // Read entries behind the restored part make room for its read bases. Putting 1, inserted
        // back at position 1 of the map 0, 1, 2 gives 0, 1, inserted, 1, 2, and d = 1 turns the
        // last two into 2 and 3.
        for (std::int64_t q = after; q < static_cast<std::int64_t>(map.size()); ++q) {
            if (IsReadEntry(map[static_cast<std::size_t>(q)])) {
                map[static_cast<std::size_t>(q)] = Shifted(map[static_cast<std::size_t>(q)], d);
            }
        }
        if (chrom_ == nullptr) {
            continue;
        }
        const auto k = static_cast<std::int32_t>(del->m_samples_a.size());
        const std::int64_t peakAt = InsertClamped(peaks_, del->m_first, del->m_peaks);
        for (std::int64_t q = peakAt + static_cast<std::int64_t>(del->m_peaks.size());
             q < static_cast<std::int64_t>(peaks_.size()); ++q) {
            peaks_[static_cast<std::size_t>(q)] = Shifted(peaks_[static_cast<std::size_t>(q)], k);
        }
        // The saved original peaks have their own counter, as entries of inserted bases have none.
        // They go in before the loop below, which finds the later peaks through entries already
        // raised by d.
        std::size_t next = 0;
        for (const std::int32_t v : del->m_map_part) {
            if (IsReadEntry(v) && next < del->m_orig_peaks.size()) {
                InsertClamped(orig_, v, std::vector{del->m_orig_peaks[next++]});
            }
        }
        for (std::int64_t q = after; q < static_cast<std::int64_t>(map.size()); ++q) {
            const std::int32_t v = map[static_cast<std::size_t>(q)];
            if (IsReadEntry(v) && Holds(orig_, v)) {
                orig_[static_cast<std::size_t>(v)] = Shifted(orig_[static_cast<std::size_t>(v)], k);
            }
        }
    }
}

// The deleted positions come back as "-", with their letters of the original read.
void RecordedDeletions::RestoreLetters() {
    std::string& sequence = fragment_.m_sequence;
    std::string& original = fragment_.m_original;
    for (const CFragmentOperation* del : deletions_) {
        const std::int32_t c = del->GetLength();
        const auto at = static_cast<std::size_t>(
            std::clamp<std::int64_t>(del->m_first, 0, static_cast<std::int64_t>(sequence.size())));
        sequence.insert(at, static_cast<std::size_t>(std::max(c, 0)), '-');
        std::size_t next = 0;
        // The map already holds the deleted positions again, so q leads to the entry v where the
        // letter stood. With C deleted at entry 1 and AGT left, C goes in at 1 and gives ACGT. An
        // entry equal to the length appends the letter.
        for (std::int32_t q = del->m_first; q <= del->m_last; ++q) {
            const std::int32_t v = MapEntryAt(fragment_.m_base_map, q);
            if (!IsReadEntry(v) || next >= del->m_orig_bases.size()) {
                continue;
            }
            const char letter = del->m_orig_bases[next++];
            if (v <= static_cast<std::int32_t>(original.size())) {
                original.insert(static_cast<std::size_t>(v), 1, letter);
            }
        }
    }
    fragment_.RebuildComplement();
}

// Their samples come back.
void RecordedDeletions::RestoreSamples() {
    const bool synthetic = chrom_->IsSynthetic();
    for (const CFragmentOperation* del : deletions_) {
        if (del->m_peaks.empty()) {
            continue;
        }
        // Takes off the same margin as SaveDeletedParts, so a synthetic peak at 20 gives 16; a
        // result below zero becomes 0. The saved peaks count the samples of earlier deletions,
        // which therefore have to go back first.
        const std::int64_t at =
            std::int64_t{del->m_peaks.front()} - (synthetic ? kSyntheticMargin : 0);
        chrom_->InsertSampleRange(static_cast<std::int32_t>(std::max<std::int64_t>(at, 0)),
                                  del->m_samples_a, del->m_samples_c, del->m_samples_g,
                                  del->m_samples_t, del->m_sample_flags);
    }
}
