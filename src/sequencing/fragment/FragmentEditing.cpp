// The operations that change a fragment's bases: deleting and trimming, replacing, inserting
// letters and gaps, moving a block across inserted gaps, restoring a deleted block, going back
// to the original read and the queries the base-call editors use.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "records/fragwin/DeletedBlockRecord.h"
#include "sequencing/fragment/EditArithmetic.h"
#include "sequencing/fragment/EditPositions.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/OperationRecorder.h"
#include "sequencing/util/Utilities.h"

using namespace edit_arithmetic;

// --- Deleting --------------------------------------------------------------------------------

namespace {

// The common part of DeleteRange, TrimLeft and TrimRight: the peaks peakFirst to peakLast go
// with the bases a to b.
bool DeleteBases(CKySeqFrag& fragment, std::int32_t a, std::int32_t b, std::int32_t peakFirst,
                 std::int32_t peakLast, std::int32_t withSamples, std::int32_t compact) {
    // Peaks have their own range because their count can differ from the number of letters (see
    // TrimRight). Reversed ends are swapped in both ranges together, so each peak end stays with
    // its base end.
    const auto size = static_cast<std::int32_t>(fragment.m_sequence.size());
    if (a > b) {
        std::swap(a, b);
        std::swap(peakFirst, peakLast);
    }
    if (b < 0 || a >= size) {
        return false;
    }
    a = std::max(a, 0);
    b = std::min(b, size - 1);
    if (withSamples != 0 && fragment.GetChromData() != nullptr) {
        fragment.GetChromData()->RemovePeaks(peakFirst, peakLast);
    }
    // Recorded while the bases still stand in the sequence; after RemoveRange their letters are
    // gone.
    fragment.RecordOperation(CFragmentOperation::kindDelete, a, b);
    const bool changed = fragment.RemoveRange(a, b);
    // The map is compacted last, because RemoveRange decides by the map entries of a to b which
    // bases to erase.
    if (compact == 1) {
        fragment.CompactBaseMap(a, b);
    }
    return changed;
}

}  // namespace

bool CKySeqFrag::DeleteRange(std::int32_t a, std::int32_t b, std::int32_t withSamples,
                             std::int32_t compact) {
    return DeleteBases(*this, a, b, a, b, withSamples, compact);
}

bool CKySeqFrag::TrimLeft(std::int32_t n, std::int32_t withSamples, std::int32_t compact) {
    if (n <= 0) {
        return false;
    }
    return DeleteBases(*this, 0, n - 1, 0, n - 1, withSamples, compact);
}

bool CKySeqFrag::TrimRight(std::int32_t n, std::int32_t withSamples, std::int32_t compact) {
    if (n <= 0) {
        return false;
    }
    // The peaks are counted from their own end: with 10 letters, 8 peaks and n = 3, bases 7 to 9
    // go with peaks 5 to 7. An n larger than the sequence gives a negative start, which
    // DeleteBases raises to 0.
    const auto length = static_cast<std::int32_t>(m_sequence.size());
    const std::int32_t peaks = m_chrom != nullptr ? m_chrom->GetPeakCount(1) : length;
    return DeleteBases(*this, length - n, length - 1, peaks - n, peaks - 1, withSamples, compact);
}

bool CKySeqFrag::RemoveRange(std::int32_t a, std::int32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    // With kEditApplied set, the bases leave both the sequence and m_original. Without it, a base
    // of the read stays as "-" to hold its place, and only bases marked BASE_INSERTED are erased.
    // The map is left as it was in both cases, so until CompactBaseMap runs it can be longer than
    // the sequence.
    const auto size = static_cast<std::int32_t>(m_sequence.size());
    a = std::max(a, 0);
    b = std::min(b, size - 1);
    bool changed = false;
    if (a <= b) {
        if ((m_edit_flags & kEditApplied) != 0) {
            std::int32_t removedRead = 0;
            for (std::int32_t p = a; p <= b; ++p) {
                const std::int32_t v = MapEntryAt(m_base_map, p);
                if (IsReadEntry(v)) {
                    // Map entries are indexes into m_original as it was before this loop, so each
                    // is lowered by the number of read bases already passed: entries 4, 5 and 6
                    // are all erased at index 4.
                    const std::int32_t at = v - removedRead;
                    if (at >= 0 && at < static_cast<std::int32_t>(m_original.size())) {
                        m_original.erase(static_cast<std::size_t>(at), 1);
                    }
                    ++removedRead;
                }
            }
            m_sequence.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a + 1));
            changed = true;
        } else {
            // From the end, so that dropping a base does not move the ones still to come.
            for (std::int32_t p = b; p >= a; --p) {
                const auto at = static_cast<std::size_t>(p);
                // A position past the end of the map counts as a base of the read and is blanked,
                // not erased.
                if (p < static_cast<std::int32_t>(m_base_map.size()) &&
                    m_base_map[at] == BASE_INSERTED) {
                    m_sequence.erase(at, 1);
                    changed = true;
                } else if (m_sequence[at] != '-') {
                    m_sequence[at] = '-';
                    changed = true;
                }
            }
        }
    }
    RebuildComplement();
    return changed;
}

void CKySeqFrag::CompactBaseMap(std::int32_t a, std::int32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    // Entries are removed for the positions whose letters RemoveRange erased. It must be given the
    // same range and run under the same kEditApplied setting as that call, or map and sequence no
    // longer line up.
    const auto size = static_cast<std::int32_t>(m_base_map.size());
    a = std::max(a, 0);
    b = std::min(b, size - 1);
    if (a > b) {
        return;
    }
    if ((m_edit_flags & kEditApplied) != 0) {
        // The count is negative to ask for removal: a = 3 and b = 5 give -3, which takes out
        // entries 3 to 5.
        AdjustBaseMap(a, a - b - 1);
        return;
    }
    // Entries of read bases stay, since their "-" is still in the sequence. Going from the end
    // keeps the positions still to be visited unchanged.
    for (std::int32_t p = b; p >= a; --p) {
        if (m_base_map[static_cast<std::size_t>(p)] == BASE_INSERTED) {
            AdjustBaseMap(p, -1);
        }
    }
}

void CKySeqFrag::AdjustBaseMap(std::int32_t at, std::int32_t n, std::int32_t markInserted) {
    // A negative n removes -n entries from `at`, a positive n opens n entries there. Removal
    // ignores a start outside the map and stops at its end, while opening clamps the start into
    // the map.
    const auto size = static_cast<std::int32_t>(m_base_map.size());
    if (n < 0) {
        if (at < 0 || at >= size) {
            return;
        }
        // The end is worked out in 64 bits, so that a large count cannot overflow before it is cut
        // to the map's size.
        const std::int32_t end = std::min<std::int64_t>(std::int64_t{at} - n, size);
        const auto first = m_base_map.begin() + at;
        const auto last = m_base_map.begin() + end;
        const auto readRemoved = static_cast<std::int32_t>(std::count_if(first, last, IsReadEntry));
        m_base_map.erase(first, last);
        // In the applied state m_original has lost the same bases, so later entries are renumbered
        // to match it. Removing 2 entries at index 1 from 0 1 2 3 4 leaves 0 3 4, which becomes 0
        // 1 2.
        if ((m_edit_flags & kEditApplied) != 0 && readRemoved > 0) {
            for (auto q = static_cast<std::size_t>(at); q < m_base_map.size(); ++q) {
                if (IsReadEntry(m_base_map[q])) {
                    m_base_map[q] -= readRemoved;
                }
            }
        }
        return;
    }
    if (n == 0) {
        return;
    }
    at = std::clamp(at, 0, size);
    std::vector<std::int32_t> opened(static_cast<std::size_t>(n), BASE_INSERTED);
    // Unless the caller marks the entries as inserted, they are numbered as read bases. The first
    // number comes from the original peak that belongs to `at`, else it is 0 at the start of the
    // map, else one more than the entry before.
    if (markInserted != 1) {
        std::int32_t first = -1;
        const std::int32_t peak = m_chrom != nullptr ? m_chrom->FindOriginalPeakOfEdited(at) : -1;
        if (peak >= 0) {
            first = peak;
        } else if (at == 0) {
            first = 0;
        } else {
            const std::int32_t previous = m_base_map[static_cast<std::size_t>(at - 1)];
            first = previous < 0 ? BASE_INSERTED : previous + 1;
        }
        opened[0] = first;
        // The rest count up from the first: a first entry of 5 with n = 3 opens 5, 6, 7.
        for (std::size_t i = 1; i < opened.size(); ++i) {
            opened[i] = opened[i - 1] + 1;
        }
    }
    m_base_map.insert(m_base_map.begin() + at, opened.begin(), opened.end());
}

// --- Replacing -------------------------------------------------------------------------------

bool CKySeqFrag::ReplaceBase(std::int32_t p, char letter) {
    // Writing the letter that is already there counts as no change, so no operation is recorded
    // for it.
    if (p < 0 || p >= static_cast<std::int32_t>(m_sequence.size()) ||
        m_sequence[static_cast<std::size_t>(p)] == letter) {
        return false;
    }
    // The replacement keeps the letter the base had before its first edit.
    if (IsEditedBase(p)) {
        // A base edited before gets its letter first and is recorded second; an unedited base goes
        // the other way round. The order decides which letter stands in the sequence while the
        // operation is recorded.
        m_sequence[static_cast<std::size_t>(p)] = letter;
        RecordOperation(CFragmentOperation::kindReplace, p, p);
    } else {
        RecordOperation(CFragmentOperation::kindReplace, p, p);
        m_sequence[static_cast<std::size_t>(p)] = letter;
    }
    m_length = static_cast<std::int32_t>(m_sequence.size());
    if (m_complement.size() != m_sequence.size()) {
        RebuildComplement();
    } else {
        // The complement runs backwards, so position p is found from the far end: in 10 letters,
        // position 2 is complement position 7. One letter is patched here instead of rebuilding
        // the whole strand.
        m_complement[m_sequence.size() - 1 - static_cast<std::size_t>(p)] = ComplementBase(letter);
    }
    return true;
}

bool CKySeqFrag::ReplaceRangeAtStart(std::int32_t n, char letter) {
    // The first n bases collapse into the single letter. What is left to write to depends on the
    // editing state: the applied state keeps base 0 and drops the others, while the other state
    // deletes all n and then refills position 0. The result is true even when ReplaceBase found
    // nothing to change.
    const bool applied = (m_edit_flags & kEditApplied) != 0;
    if (n <= 1) {
        ReplaceBase(0, letter);
        return true;
    }
    if (m_chrom != nullptr && CountInsertedBases(0, n - 1) > 0) {
        const CKyChromData::Peaks& peaks = m_chrom->GetPeaks();
        const CKyChromData::Peaks& orig = m_chrom->GetOrigPeaks();
        // Whether the first peak lies before the read's first original peak, and the map entry of
        // base 0, are both taken now, because the removals below change the peaks and the map.
        const bool beforeRead = !peaks.empty() && !orig.empty() && peaks.front() < orig.front();
        const std::int32_t e0 = MapEntryAt(m_base_map, 0);
        if (applied) {
            // The peaks are removed directly, so the deletion after it passes 0 for withSamples;
            // otherwise it would remove a second set of peaks.
            m_chrom->RemovePeaks(1, n - 1);
            DeleteRange(1, n - 1, 0, 1);
            ReplaceBase(0, letter);
        } else {
            m_chrom->RemovePeaks(0, n - 1);
            TrimLeft(n, 0, 1);
            // An inserted base 0 was erased by the trim and has to be inserted anew: in front of
            // the sequence when its peak lay before the read, else after position 0. A base of the
            // read left a "-" at position 0 that can simply be overwritten.
            if (e0 == BASE_INSERTED) {
                if (beforeRead) {
                    InsertBases(-1, -1, letter, 1);
                } else {
                    InsertBases(0, 0, letter, 1);
                }
            } else {
                ReplaceBase(0, letter);
            }
        }
        return true;
    }
    if (m_chrom != nullptr) {
        m_chrom->RemovePeaksAtStart(n);
    }
    // Without inserted bases in the range, the unapplied trim only blanks letters, so position 0
    // is still the start of the range when the letter is written.
    if (applied) {
        DeleteRange(1, n - 1, 0, 1);
    } else {
        TrimLeft(n, 0, 1);
    }
    ReplaceBase(0, letter);
    return true;
}

bool CKySeqFrag::ReplaceRangeAtEnd(std::int32_t n, char letter) {
    const bool applied = (m_edit_flags & kEditApplied) != 0;
    const auto length = static_cast<std::int32_t>(m_sequence.size());
    if (n <= 1) {
        ReplaceBase(length - 1, letter);
        return true;
    }
    if (m_chrom != nullptr && CountInsertedBases(length - n, length - 1) > 0) {
        // Read before trimming, since it tells whether the first base of the range will be erased
        // or left as "-".
        const std::int32_t e = MapEntryAt(m_base_map, length - n);
        const std::int32_t peakCount = m_chrom->GetPeakCount(1);
        if (applied) {
            ReplaceBase(peakCount - n, letter);
            m_chrom->RemovePeaks(peakCount - n + 1, peakCount - 1);
            TrimRight(n - 1, 0, 1);
        } else {
            m_chrom->RemovePeaks(peakCount - n, peakCount - 1);
            TrimRight(n, 0, 1);
            // Positions before the range do not move, so the letter lands on the same index either
            // way. With 20 letters and n = 3, an inserted base is put in after position 16 and
            // becomes 17, while a read base is overwritten at 17.
            if (e == BASE_INSERTED) {
                InsertBases(length - n - 1, length - n - 1, letter, 1);
            } else {
                ReplaceBase(length - n, letter);
            }
        }
        return true;
    }
    if (m_chrom != nullptr) {
        m_chrom->RemovePeaksAtEnd(n);
    }
    // The applied state writes the letter first and then trims the n - 1 bases behind it, because
    // trimming shortens the sequence and would change what size - n points to. In the other state
    // read bases keep their places as "-", so the letter can be written afterwards.
    if (applied) {
        ReplaceBase(static_cast<std::int32_t>(m_sequence.size()) - n, letter);
        TrimRight(n - 1, 0, 1);
    } else {
        TrimRight(n, 0, 1);
        ReplaceBase(static_cast<std::int32_t>(m_sequence.size()) - n, letter);
    }
    return true;
}

bool CKySeqFrag::ReplaceRange(std::int32_t a, std::int32_t b, char letter) {
    // Works as ReplaceRangeAtStart does, for a range anywhere in the sequence: the bases a to b
    // become one letter at a. A range of one base goes straight to ReplaceBase, and the result is
    // true whether or not the letter changed.
    if (a > b) {
        std::swap(a, b);
    }
    if (a == b) {
        ReplaceBase(a, letter);
        return true;
    }
    const bool applied = (m_edit_flags & kEditApplied) != 0;
    if (m_chrom != nullptr && CountInsertedBases(a, b) > 0) {
        // Taken before the deletion, which removes the entry if base a was inserted.
        const std::int32_t e = MapEntryAt(m_base_map, a);
        if (applied) {
            m_chrom->RemovePeaks(a + 1, b);
            DeleteRange(a + 1, b, 0, 1);
            ReplaceBase(a, letter);
        } else {
            m_chrom->RemovePeaks(a, b);
            DeleteRange(a, b, 0, 1);
            if (e == BASE_INSERTED) {
                // The erased base is put back at its old index: for a = 4 the new letter goes in
                // after position 3. If a is 0, the position before it is -1, which InsertBases
                // takes as the front of the sequence.
                InsertBases(a - 1, a - 1, letter, 1);
            } else {
                ReplaceBase(a, letter);
            }
        }
        return true;
    }
    if (m_chrom != nullptr) {
        m_chrom->RemovePeaksInRange(a, b);
    }
    if (applied) {
        // Base a survives here and is overwritten below, so only the bases after it are deleted.
        DeleteRange(a + 1, b, 0, 1);
    } else {
        DeleteRange(a, b, 0, 1);
    }
    ReplaceBase(a, letter);
    return true;
}

// --- Inserting -------------------------------------------------------------------------------

void CKySeqFrag::InsertBases(std::int32_t anchor, std::int32_t after, char letter,
                             std::int32_t firstOfBlock) {
    // A gap takes its own path, which works out its own read base; the anchor and the block flag
    // are not used for it.
    if (letter == '-') {
        InsertGap(after);
        return;
    }
    // The letter goes in behind position `after`, and -1 means in front of the first base. A value
    // past the end appends.
    after = std::clamp(after, -1, static_cast<std::int32_t>(m_sequence.size()) - 1);
    // The map entry opens before the peak is inserted, so the read base for the peak is looked up
    // with the new base already marked as inserted.
    AdjustBaseMap(after + 1, 1, 1);
    if (m_chrom != nullptr) {
        // Near the start of the sequence the anchor gives way to the insertion position, unless
        // the caller passed a negative one to ask for a place before the read.
        if (after < 1 && anchor >= 0) {
            anchor = after;
        }
        m_chrom->InsertPeakForBase(LastReadIndexAtOrBefore(anchor), after, firstOfBlock);
    }
    m_sequence.insert(static_cast<std::size_t>(after + 1), 1, letter);
    RebuildComplement();
    // Recorded once the letter is in the sequence, at the index it now has.
    RecordOperation(CFragmentOperation::kindInsert, after + 1, after + 1);
}

void CKySeqFrag::InsertBaseRun(std::int32_t anchor, std::int32_t after,
                               const std::string& letters) {
    if (letters.empty()) {
        return;
    }
    // Gives the fragment the bases that inserting the letters one by one would, but with one
    // insertion into the sequence, one rebuild of the complement and one recorded run. The map and
    // the chromatogram still grow step by step, since each step depends on the positions opened
    // before it.
    after = std::clamp(after, -1, static_cast<std::int32_t>(m_sequence.size()) - 1);
    const std::int32_t first = after + 1;
    // The read base at or before a position of the run is the one before the run, however many
    // of its letters are in (each is an inserted base), and the read base at or before a
    // position before the run does not change while the run goes in: each is looked up once,
    // not once a letter, which would cost the square of the run's length.
    std::optional<std::int32_t> readInRun;
    std::optional<std::pair<std::int32_t, std::int32_t>> readBeforeRun;
    const auto readAtOrBefore = [&](std::int32_t position) {
        if (position >= first) {
            if (!readInRun) {
                readInRun = LastReadIndexAtOrBefore(position);
            }
            return *readInRun;
        }
        if (!readBeforeRun || readBeforeRun->first != position) {
            readBeforeRun = std::pair{position, LastReadIndexAtOrBefore(position)};
        }
        return readBeforeRun->second;
    };
    // The read base of a gap after the position `before`.
    const auto gapAnchor = [&](std::int32_t before) {
        // The same choice of position as InsertGapLeavingComplement makes for a single gap; the
        // two must agree.
        return readAtOrBefore(before > 0 ? before + 1 : before);
    };
    for (std::size_t i = 0; i < letters.size();) {
        // The position of the base in front of the current letter: a run starting at 5 gives 4 for
        // its first letter and 5 for its second.
        const std::int32_t before = first + static_cast<std::int32_t>(i) - 1;
        if (letters[i] == '-') {
            // A run of gaps goes into the chromatogram in one step, which moves the samples
            // after it once, not once a gap.
            const std::size_t end = std::min(letters.find_first_not_of('-', i), letters.size());
            const auto gaps = static_cast<std::int32_t>(end - i);
            AdjustBaseMap(before + 1, gaps, 1);
            if (m_chrom != nullptr) {
                const std::int32_t aFirst = gapAnchor(before);
                // The first gap can have another read base than the rest. For a run after position
                // 0, the first gap looks at position 0, but the second has position 1 before it
                // and looks at 2, inside the run.
                const std::int32_t aRest = gaps > 1 ? gapAnchor(before + 1) : aFirst;
                m_chrom->InsertPeaksForGapRun(aFirst, aRest, before, gaps);
            }
            i = end;
            continue;
        }
        AdjustBaseMap(before + 1, 1, 1);
        if (m_chrom != nullptr) {
            // The same rule near the start as in InsertBases.
            const std::int32_t from = before < 1 && anchor >= 0 ? before : anchor;
            // Only a letter at the very start of the run opens a block. If the run begins with a
            // gap, no letter in it does.
            m_chrom->InsertPeakForBase(readAtOrBefore(from), before, i == 0 ? 1 : 0);
        }
        ++i;
    }
    // The letters go in together after the loop, so the rest of the sequence moves once.
    m_sequence.insert(static_cast<std::size_t>(first), letters);
    RebuildComplement();
    if (m_keeps_edit_log) {
        OperationRecorder(*this).RecordInsertedRun(first,
                                                   static_cast<std::int32_t>(letters.size()));
    }
}

void CKySeqFrag::InsertGap(std::int32_t after) {
    // The split lets a caller insert several gaps and rebuild the complement once at the end.
    InsertGapLeavingComplement(after);
    RebuildComplement();
}

void CKySeqFrag::InsertGapLeavingComplement(std::int32_t after) {
    // The complement is out of date when this returns, so the caller has to call RebuildComplement
    // before anything reads it.
    after = std::clamp(after, -1, static_cast<std::int32_t>(m_sequence.size()) - 1);
    AdjustBaseMap(after + 1, 1, 1);
    if (m_chrom != nullptr) {
        m_chrom->InsertPeakForGap(LastReadIndexAtOrBefore(after > 0 ? after + 1 : after), after);
    }
    m_sequence.insert(static_cast<std::size_t>(after + 1), 1, '-');
    // Set here because the length must be right even while the complement still has the old one.
    m_length = static_cast<std::int32_t>(m_sequence.size());
    RecordOperation(CFragmentOperation::kindInsert, after + 1, after + 1);
}

// --- Moving ----------------------------------------------------------------------------------

bool CKySeqFrag::MoveRange(std::int32_t a, std::int32_t b, std::int32_t n) {
    if (a > b) {
        std::swap(a, b);
    }
    if (n == 0) {
        return false;
    }
    // The positions the block passes over, which must all be removable inserted gaps. For the
    // block 5 to 7, n = 2 checks 8 and 9, and n = -2 checks 3 and 4. One other base among them
    // refuses the move before anything has changed. Without a chromatogram no gap qualifies, so
    // such a fragment is not moved.
    const std::int32_t from = n < 0 ? a + n : b + 1;
    const std::int32_t to = n < 0 ? a - 1 : b + n;
    for (std::int32_t p = from; p <= to; ++p) {
        if (!IsRemovableInsertedGap(p)) {
            return false;
        }
    }
    if (a < 0 || b >= static_cast<std::int32_t>(m_sequence.size())) {
        return false;
    }
    if (m_chrom != nullptr) {
        m_chrom->MoveSamples(a, b, n);
    }
    // The samples, letters, map entries and recorded gap operations all move by the same block and
    // distance. Leaving one out would pair bases with the wrong peaks or edits.
    RotateSubstring(m_sequence, a, b, n);
    MoveIntBlock(m_base_map, a, b, n);
    MoveInsertedGapOps(a, b, n);
    RebuildComplement();
    return true;
}

void CKySeqFrag::MoveInsertedGapOps(std::int32_t a, std::int32_t b, std::int32_t n) {
    if (n == 0) {
        return;
    }
    if (a > b) {
        std::swap(a, b);
    }
    // The inserted gaps the block passes over, by their working positions.
    const std::int32_t passedFirst = n < 0 ? a + n : b + 1;
    const std::int32_t passedLast = n < 0 ? a - 1 : b + n;
    // The gaps are listed before the operations are sorted.
    std::vector<CFragmentOperation*> gaps;
    // Plain pointers to the operations stay good through the sorting and appending below, because
    // the list owns each operation separately and only the owning pointers move.
    for (const auto& op : m_operations) {
        if (op->m_kind == CFragmentOperation::kindInsert && op->GetLength() == 1 &&
            op->m_bases == "-") {
            gaps.push_back(op.get());
        }
    }
    if (gaps.empty()) {
        return;
    }
    // With applied-state editing the operations count the deleted bases among their positions;
    // otherwise the two counts are one. The positions are worked out once for every gap.
    const bool applied = (m_edit_flags & kEditApplied) != 0;
    // EditPositions adds up deletions in list order, so the list has to be sorted before it is
    // made.
    if (applied) {
        SortOperations();
    }
    const EditPositions positions(m_operations);
    const auto working = [&positions, applied](std::int32_t p) {
        return applied ? positions.FromEdit(p) : p;
    };
    const auto counted = [&positions, applied](std::int32_t p) {
        return applied ? positions.ToEdit(p) : p;
    };
    std::vector<CFragmentOperation*> passed;
    for (CFragmentOperation* gap : gaps) {
        const std::int32_t p = working(gap->m_first);
        if (passedFirst <= p && p <= passedLast) {
            passed.push_back(gap);
        }
    }
    if (passed.empty()) {
        return;
    }
    // The stretch of counted positions from the block to the gaps passed: besides them it holds
    // the block's bases and the deleted bases among them or between them and the gaps, all bases
    // of the read in the read's order, which they keep. The gaps go to the far side of the
    // stretch; everything else in it moves with the block.
    std::int32_t first = counted(a);
    // The stretch starts as the block itself and then widens to take in each gap passed, on
    // whichever side it lies.
    std::int32_t last = counted(b);
    for (const CFragmentOperation* gap : passed) {
        first = std::min(first, gap->m_first);
        last = std::max(last, gap->m_first);
    }
    // An operation that reaches over an end of the stretch is cut there.
    const auto cutAfter = [this](std::int32_t p) {
        // The pieces cut off are collected apart, because appending to the list while looping over
        // it would invalidate the loop.
        COperationObList cut;
        for (const auto& op : m_operations) {
            if (auto after = SplitOperationAfter(*op, p)) {
                cut.push_back(std::move(after));
            }
        }
        for (auto& op : cut) {
            m_operations.push_back(std::move(op));
        }
    };
    // Cut at both ends, each operation lies wholly inside or wholly outside the stretch, so the
    // test below can move it as a whole.
    cutAfter(first - 1);
    cutAfter(last);
    const auto count = static_cast<std::int32_t>(passed.size());
    // A worked case: the block 5 to 7 moves by n = 2 over gaps at 8 and 9. The stretch is 5 to 9,
    // an operation on base 5 goes to 7, and the gaps go to 5 and 6. For n = -2 over gaps at 3 and
    // 4, the stretch is 3 to 7, base 5 goes to 3, and the gaps go to 6 and 7.
    const std::int32_t shift = n < 0 ? -count : count;
    for (const auto& op : m_operations) {
        const bool gap = std::find(passed.begin(), passed.end(), op.get()) != passed.end();
        if (!gap && first <= op->m_first && op->m_last <= last) {
            op->m_first += shift;
            op->m_last += shift;
        }
    }
    // Sorted by position, so the gaps keep their order among themselves when they are numbered
    // again.
    std::sort(passed.begin(), passed.end(),
              [](const auto* x, const auto* y) { return x->m_first < y->m_first; });
    const std::int32_t gapsFrom = n < 0 ? last - count + 1 : first;
    for (std::int32_t i = 0; i < count; ++i) {
        passed[static_cast<std::size_t>(i)]->m_first = gapsFrom + i;
        passed[static_cast<std::size_t>(i)]->m_last = gapsFrom + i;
    }
    // The new positions can break the order of the list, and the pieces cut off were appended at
    // its end.
    SortOperations();
}

// --- Restoring a deleted block ---------------------------------------------------------------

void CKySeqFrag::RestoreBlock(const DeletedBlockRecord* block) {
    if (block == nullptr) {
        return;
    }
    // In the applied state the whole block is missing and is put back as one piece. Otherwise the
    // read bases are still there as "-", and only the inserted ones have to go in again.
    if ((m_edit_flags & kEditApplied) != 0) {
        RestoreBlockApplied(*block);
        return;
    }
    if (m_chrom == nullptr) {
        return;
    }
    // Every inserted base of the block uses the anchor of the first one, so they are placed as one
    // group, and only the first is flagged as opening it.
    std::int32_t anchor = -1;
    bool first = true;
    for (std::size_t i = 0; i < block->m_bases.size(); ++i) {
        const char letter = block->m_bases[i];
        // Going upwards matters: when base i is handled, the earlier bases of the block are
        // already back, so m_first + i is its final position.
        const std::int32_t p = block->m_first + static_cast<std::int32_t>(i);
        const bool inserted = Holds(block->m_map_part, static_cast<std::int64_t>(i)) &&
                              block->m_map_part[i] == BASE_INSERTED;
        if (inserted) {
            if (first) {
                anchor = p - 1;
            }
            InsertBases(anchor, p - 1, letter, first ? 1 : 0);
            first = false;
        } else if (letter != '-') {
            ReplaceBase(p, letter);
        }
    }
    RebuildComplement();
}

void CKySeqFrag::RestoreBlockApplied(const DeletedBlockRecord& block) {
    // Puts back what the applied deletion took out: map entries, peaks, letters, original letters
    // and samples. The steps depend on each other: the original peaks are shifted through the
    // renumbered map, and the samples are placed by the restored peaks.
    const std::int32_t d = CountReadEntries(block.m_map_part);
    const std::int64_t mapAt = InsertClamped(m_base_map, block.m_first, block.m_map_part);
    const std::int64_t mapAfter = mapAt + static_cast<std::int64_t>(block.m_map_part.size());
    // Read entries behind the block move up by the read bases restored, the reverse of
    // AdjustBaseMap's renumbering. With the map 0 1 2 and a block 1 2 put in at index 1, the
    // entries behind it go from 1 2 to 3 4, giving 0 1 2 3 4.
    for (std::int64_t q = mapAfter; q < static_cast<std::int64_t>(m_base_map.size()); ++q) {
        if (IsReadEntry(m_base_map[static_cast<std::size_t>(q)])) {
            m_base_map[static_cast<std::size_t>(q)] =
                Shifted(m_base_map[static_cast<std::size_t>(q)], d);
        }
    }
    if (m_chrom != nullptr) {
        // Both lists are changed as copies and handed back together by SetPeaks, so the
        // chromatogram does not hold one new and one old list in between.
        CKyChromData::Peaks peaks = m_chrom->GetPeaks();
        CKyChromData::Peaks orig = m_chrom->GetOrigPeaks();
        const std::int64_t peakAt = InsertClamped(peaks, block.m_first, block.m_peaks);
        std::int64_t k = 0;
        if (!peaks.empty()) {
            const auto lastIndex = static_cast<std::int64_t>(peaks.size()) - 1;
            const std::int64_t f = std::clamp<std::int64_t>(block.m_first, 0, lastIndex);
            const std::int64_t l = std::clamp<std::int64_t>(block.m_last, 0, lastIndex);
            if (f == 0) {
                k = std::int64_t{peaks[static_cast<std::size_t>(l)]} + 1;
                if (l < lastIndex) {
                    k += peaks[static_cast<std::size_t>(l + 1)];
                }
            } else {
                // k is how far the peaks behind the block move right: the distance from the peak
                // before the block to the block's last one. With those at 20 and 50, k is 30, and
                // a following peak at 28 goes to 58.
                k = std::int64_t{peaks[static_cast<std::size_t>(l)]} -
                    peaks[static_cast<std::size_t>(f - 1)];
            }
        }
        for (std::int64_t q = peakAt + static_cast<std::int64_t>(block.m_peaks.size());
             q < static_cast<std::int64_t>(peaks.size()); ++q) {
            peaks[static_cast<std::size_t>(q)] = Shifted(peaks[static_cast<std::size_t>(q)], k);
        }
        // The block stores original peaks for its read bases only, so they are counted separately
        // from the map entries.
        std::size_t next = 0;
        for (const std::int32_t v : block.m_map_part) {
            if (IsReadEntry(v) && next < block.m_orig_peaks.size()) {
                InsertClamped(orig, v, std::vector{block.m_orig_peaks[next++]});
            }
        }
        // Original peaks are shifted for the read bases behind the block. This relies on the
        // entries having been renumbered and the block's own peaks inserted; before that, v would
        // point at another base.
        for (std::int64_t q = mapAfter; q < static_cast<std::int64_t>(m_base_map.size()); ++q) {
            const std::int32_t v = m_base_map[static_cast<std::size_t>(q)];
            if (IsReadEntry(v) && Holds(orig, v)) {
                orig[static_cast<std::size_t>(v)] = Shifted(orig[static_cast<std::size_t>(v)], k);
            }
        }
        m_chrom->SetPeaks(std::move(peaks), std::move(orig));
    }
    // The start is clamped into the sequence, so a block recorded past the current end is
    // appended.
    m_sequence.insert(static_cast<std::size_t>(std::clamp<std::int64_t>(
                          block.m_first, 0, static_cast<std::int64_t>(m_sequence.size()))),
                      block.m_bases);
    // Each letter goes in at its own map entry. For entries that rise through the block, the
    // earlier letters are already in when a later index is used.
    std::size_t next = 0;
    for (const std::int32_t v : block.m_map_part) {
        if (IsReadEntry(v) && next < block.m_orig_bases.size()) {
            // The letter is used up even when its index lies past the end and it is skipped, so
            // the letters after it still match their entries.
            const char letter = block.m_orig_bases[next++];
            if (v <= static_cast<std::int32_t>(m_original.size())) {
                m_original.insert(static_cast<std::size_t>(v), 1, letter);
            }
        }
    }
    RebuildComplement();
    if (m_chrom != nullptr) {
        const CKyChromData::Peaks& peaks = m_chrom->GetPeaks();
        // Read from the peaks just set. The samples go in 4 before the block's first peak, but not
        // before 0: a peak at 30 gives 26, one at 2 gives 0.
        const std::int64_t at =
            Holds(peaks, block.m_first)
                ? std::int64_t{peaks[static_cast<std::size_t>(block.m_first)]} - 4
                : 0;
        m_chrom->InsertSampleRange(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                                       at, 0, std::numeric_limits<std::int32_t>::max())),
                                   block.m_samples_a, block.m_samples_c, block.m_samples_g,
                                   block.m_samples_t, block.m_sample_flags);
    }
}

// --- Queries ---------------------------------------------------------------------------------

bool CKySeqFrag::IsInsertedBlank(std::int32_t p) const {
    // The Holds test is needed as well, because MapEntryAt also answers BASE_INSERTED for a
    // position outside the map.
    if (m_chrom == nullptr || MapEntryAt(m_base_map, p) != BASE_INSERTED || !Holds(m_base_map, p)) {
        return false;
    }
    const CKyChromData::Peaks& peaks = m_chrom->GetPeaks();
    // An inserted base counts only if the sample at its peak carries a flag.
    return Holds(peaks, p) && m_chrom->GetSampleFlag(peaks[static_cast<std::size_t>(p)]) != 0;
}

bool CKySeqFrag::IsRemovableInsertedGap(std::int32_t p) const {
    // Positions outside the sequence answer false, so the run searches below can step past either
    // end without a test of their own.
    return p >= 0 && p < static_cast<std::int32_t>(m_sequence.size()) &&
           m_sequence[static_cast<std::size_t>(p)] == '-' && IsInsertedBlank(p);
}

std::int32_t CKySeqFrag::FirstOfInsertedRun(std::int32_t p) const {
    // Looks at the run of removable gaps that ends right before p and gives its first position, or
    // -1 if p - 1 is not such a gap. With gaps at 3, 4 and 5, p = 6 gives 3.
    if (p < 0 || p >= static_cast<std::int32_t>(m_sequence.size()) ||
        !IsRemovableInsertedGap(p - 1)) {
        return -1;
    }
    std::int32_t first = p - 1;
    while (IsRemovableInsertedGap(first - 1)) {
        --first;
    }
    return first;
}

std::int32_t CKySeqFrag::LastOfInsertedRun(std::int32_t p) const {
    // The mirror image to the right: with gaps at 7 and 8, p = 6 gives 8.
    if (p < 0 || p >= static_cast<std::int32_t>(m_sequence.size()) ||
        !IsRemovableInsertedGap(p + 1)) {
        return -1;
    }
    std::int32_t last = p + 1;
    while (IsRemovableInsertedGap(last + 1)) {
        ++last;
    }
    return last;
}

std::int32_t CKySeqFrag::FindInsertedGapBefore(std::int32_t p) const {
    // The result is the position just behind the nearest removable gap to the left, not the gap
    // itself: a gap at 3 and p = 6 give 4. Without a gap it is 0, so p can be anywhere in the
    // sequence and still get a valid left end.
    if (p < 0 || p >= static_cast<std::int32_t>(m_sequence.size())) {
        return -1;
    }
    for (std::int32_t q = p; q > 0; --q) {
        if (IsRemovableInsertedGap(q - 1)) {
            return q;
        }
    }
    return 0;
}

std::int32_t CKySeqFrag::FindInsertedGapAfter(std::int32_t p) const {
    // The position just before the nearest removable gap to the right: a gap at 9 and p = 6 give
    // 8. Without a gap it is the last base, and -1 is kept for a p outside the sequence.
    const auto size = static_cast<std::int32_t>(m_sequence.size());
    if (p < 0 || p >= size) {
        return -1;
    }
    for (std::int32_t q = p; q < size - 1; ++q) {
        if (IsRemovableInsertedGap(q + 1)) {
            return q;
        }
    }
    return size - 1;
}

std::int32_t CKySeqFrag::CountInsertedBases(std::int32_t a, std::int32_t b) const {
    if (a > b) {
        std::swap(a, b);
    }
    std::int32_t count = 0;
    // Positions outside the map are not counted, although MapEntryAt would call them inserted.
    for (std::int32_t p = std::max(a, 0); p <= b && Holds(m_base_map, p); ++p) {
        if (m_base_map[static_cast<std::size_t>(p)] == BASE_INSERTED) {
            ++count;
        }
    }
    return count;
}

bool CKySeqFrag::HasOriginalBaseBefore(std::int32_t n) const {
    // Looks at entries 0 to n - 1; a negative n looks at none, and a large one stops at the end of
    // the map.
    const auto end = std::min(static_cast<std::size_t>(std::max(n, 0)), m_base_map.size());
    return std::any_of(m_base_map.begin(), m_base_map.begin() + static_cast<std::ptrdiff_t>(end),
                       IsReadEntry);
}

std::int32_t CKySeqFrag::GetSampleCountForRange(std::int32_t a, std::int32_t b) const {
    // In the applied state each base of the range counts for kSamplesPerBase samples. Otherwise
    // only bases whose peak the chromatogram reports as blank count. The ends are not swapped
    // here, so a range given backwards yields 0.
    if ((m_edit_flags & kEditApplied) != 0) {
        if (m_base_map.empty()) {
            return 0;
        }
        const auto last = static_cast<std::int32_t>(m_base_map.size()) - 1;
        a = std::clamp(a, 0, last);
        b = std::clamp(b, 0, last);
        return kSamplesPerBase * std::max(b - a + 1, 0);
    }
    if (m_chrom == nullptr) {
        return 0;
    }
    const CKyChromData::Peaks& peaks = m_chrom->GetPeaks();
    std::int32_t count = 0;
    for (std::int32_t i = std::max(a, 0); i <= b && Holds(peaks, i); ++i) {
        if (m_chrom->HasBlankPeak(i, peaks[static_cast<std::size_t>(i)])) {
            count += kSamplesPerBase;
        }
    }
    return count;
}

bool CKySeqFrag::DiffersInUngappedLength(const CKySeqFrag& other) const {
    // Compares only the counts from CountBases, so two fragments with different letters but equal
    // counts do not differ.
    return CountBases() != other.CountBases();
}

// --- Whole fragment --------------------------------------------------------------------------

namespace {

// Removes the peaks of every base that is not from the read, and the samples inserted with
// user-inserted bases.
void DropTracesOfBasesNotFromRead(CKyChromData& chrom, const std::vector<std::int32_t>& map) {
    // User-inserted bases lose their peaks and the samples inserted with them.
    chrom.ClearInsertedSamples();
    // The peaks left belong to the other bases, in order. A base of the trace file's own edits
    // (not from the read) keeps its samples, which are the trace's, but not its peak.
    CKyChromData::Peaks peaks;
    // Index of the next remaining peak. It advances for every entry that is not BASE_INSERTED,
    // also when the peak is dropped; otherwise the peaks behind a dropped one would go to the
    // wrong bases.
    std::size_t next = 0;
    for (const std::int32_t v : map) {
        if (v == BASE_INSERTED) {
            continue;
        }
        if (next < chrom.GetPeaks().size() && IsReadEntry(v)) {
            peaks.push_back(chrom.GetPeaks()[next]);
        }
        ++next;
    }
    chrom.SetPeaks(std::move(peaks), chrom.GetOrigPeaks());
}

}  // namespace

void CKySeqFrag::RevertToOriginal() {
    // Remembered first, because reverting the operations may change the flag.
    const bool wasApplied = m_ops_applied != 0;
    RevertOperations();
    if (m_chrom != nullptr) {
        // Has to run while the map still describes the edited bases; BuildBaseMap below replaces
        // it.
        DropTracesOfBasesNotFromRead(*m_chrom, m_base_map);
    }
    m_sequence = m_original;
    RebuildComplement();
    ClearOperations();
    BuildBaseMap();
    m_length = static_cast<std::int32_t>(m_sequence.size());
    m_unsaved = 0;
    if (wasApplied) {
        // The operations were cleared above, so this restores the applied state and has no edits
        // left to carry out.
        ApplyOperations();
    }
}

void CKySeqFrag::SyncChromatogramToMap(std::int32_t n, CKyChromData::Resampling when) {
    // The map is the side that is trusted: its entries are handed to the chromatogram, and a
    // fragment without one is left as it is.
    if (m_chrom != nullptr) {
        m_chrom->MapToPeaks(n, m_base_map, when);
    }
}
