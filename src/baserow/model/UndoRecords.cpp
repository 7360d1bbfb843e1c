/*
 * Fills the snapshots that undo elements keep and maintains the undo and redo lists.
 * CaptureSnapshot copies a range of bases with whatever map, peak and sample data exists for it,
 * and CutToFirstBase later trims such a copy to one base. UndoHistory takes the row's current
 * state from the newest undo element, or from m_floor when there is none. Whatever removes old
 * elements must therefore move m_floor along, or the clean marker would be compared with the wrong
 * state.
 */
#include "baserow/model/UndoRecords.h"

#include <algorithm>

#include "sequencing/fragment/KySeqFrag.h"

namespace baserow {

namespace {

// The samples on either side of a base's peak that a snapshot keeps.
constexpr std::int32_t kSnapshotSampleMargin = 4;

// A list that is already short enough stays as it is, so parts the capture could not fill remain
// empty.
template <class Values>
void KeepFirst(Values& values, std::size_t count) {
    if (values.size() > count) {
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(count), values.end());
    }
}

}  // namespace

void BaseRangeSnapshot::CutToFirstBase() {
    // CaptureSnapshot stores no read letter or read peak for a negative map entry. With map
    // entries -1 and 7, the first read letter belongs to the second base, so none may be kept.
    const bool firstFromRead = !block.m_map_part.empty() && block.m_map_part.front() >= 0;
    const std::size_t readCount = firstFromRead ? 1 : 0;
    KeepFirst(block.m_bases, 1);
    KeepFirst(block.m_map_part, 1);
    KeepFirst(block.m_peaks, 1);
    KeepFirst(block.m_orig_bases, readCount);
    KeepFirst(block.m_orig_peaks, readCount);
    const auto samples = static_cast<std::size_t>(kSamplesPerBase);
    KeepFirst(block.m_samples_a, samples);
    KeepFirst(block.m_samples_c, samples);
    KeepFirst(block.m_samples_g, samples);
    KeepFirst(block.m_samples_t, samples);
    KeepFirst(block.m_sample_flags, samples);
    block.m_last = block.m_first;
}

BaseRangeSnapshot CaptureSnapshot(const CKySeqFrag& fragment, std::int32_t start, std::int32_t end,
                                  std::int32_t value) {
    BaseRangeSnapshot snapshot;
    DeletedBlockRecord& block = snapshot.block;
    // The range is stored as asked and only the copying is clamped: bases 8..12 of a ten-letter
    // sequence keep m_last at 12 but yield the letters of 8..9.
    block.m_first = std::min(start, end);
    block.m_last = std::max(start, end);
    snapshot.value = value;
    const auto length = static_cast<std::int32_t>(fragment.m_sequence.size());
    // std::clamp needs a lower bound no greater than the upper one, which length - 1 would break
    // here.
    if (length == 0) {
        return snapshot;
    }
    const std::int32_t d = std::clamp(block.m_first, 0, length - 1);
    const std::int32_t f = std::clamp(block.m_last, 0, length - 1);
    block.m_bases = fragment.m_sequence.substr(static_cast<std::size_t>(d),
                                               static_cast<std::size_t>(f - d + 1));
    const CKyChromData* chrom = fragment.GetChromData();
    const std::vector<std::int32_t>& map = fragment.GetBaseMap();
    const auto inMap = [&map](std::int32_t q) {
        return q >= 0 && static_cast<std::size_t>(q) < map.size();
    };
    for (std::int32_t q = d; q <= f && inMap(q); ++q) {
        block.m_map_part.push_back(map[static_cast<std::size_t>(q)]);
    }
    // Without trace data the snapshot holds letters and map entries only; read letters are left
    // out as well, since they are gathered along with the read peaks.
    if (chrom == nullptr) {
        return snapshot;
    }
    const CKyChromData::Peaks& peaks = chrom->GetPeaks();
    const CKyChromData::Peaks& readPeaks = chrom->GetOrigPeaks();
    const auto inPeaks = [&peaks](std::int32_t q) {
        return q >= 0 && static_cast<std::size_t>(q) < peaks.size();
    };
    for (std::int32_t q = d; q <= f && inPeaks(q); ++q) {
        block.m_peaks.push_back(peaks[static_cast<std::size_t>(q)]);
    }
    for (std::int32_t q = d; q <= f && inMap(q); ++q) {
        const std::int32_t h = map[static_cast<std::size_t>(q)];
        // Inserted bases are skipped, so these two lists can be shorter than m_bases and are not
        // indexed by the base's offset in the range.
        if (h >= 0 && static_cast<std::size_t>(h) < readPeaks.size()) {
            block.m_orig_peaks.push_back(readPeaks[static_cast<std::size_t>(h)]);
            if (static_cast<std::size_t>(h) < fragment.m_original.size()) {
                block.m_orig_bases.push_back(fragment.m_original[static_cast<std::size_t>(h)]);
            }
        }
    }
    if (!inPeaks(d) || !inPeaks(f) || chrom->GetPointCount() == 0) {
        return snapshot;
    }
    // Peaks 20 and 44 give samples 16..48, 33 in all, provided the trace reaches that far;
    // otherwise the window is cut at its ends.
    const std::int32_t first =
        std::max(peaks[static_cast<std::size_t>(d)] - kSnapshotSampleMargin, 0);
    const std::int32_t last = std::min(peaks[static_cast<std::size_t>(f)] + kSnapshotSampleMargin,
                                       chrom->GetPointCount() - 1);
    // A first peak lying well past the last point leaves the window reversed, and then no samples
    // are copied.
    if (first <= last) {
        chrom->CopySampleRange(first, last - first + 1, block.m_samples_a, block.m_samples_c,
                               block.m_samples_g, block.m_samples_t, block.m_sample_flags);
    }
    return snapshot;
}

std::string UndoElement::GetName() const {
    // The name is that of the user's edit, not of what undoing does: kAdd and kInsert remove
    // bases, yet read "Add".
    switch (kind) {
        case UndoKind::kDelete:
            return "Delete";
        case UndoKind::kAdd:
        case UndoKind::kInsert:
            return "Add";
        case UndoKind::kReplace:
            return "Replace";
        case UndoKind::kMove:
            return "Move Block";
        case UndoKind::kNone:
        case UndoKind::kGeneric:
            break;
    }
    return {};
}

EditState UndoHistory::CurrentState() const {
    return m_undo.empty() ? m_floor : m_undo.front()->stateAfter;
}

void UndoHistory::PushUndo(Element element, std::int32_t bound) {
    // The floor is read before the push, while the oldest element is still there. With a bound of
    // 2 and states 1 and 2 listed, pushing state 3 sets the floor to 1, which is where undoing
    // both remaining edits ends.
    if (bound > 0 && m_undo.size() == static_cast<std::size_t>(bound)) {
        // The oldest edit stays made: an empty list now stands for the state it led to.
        m_floor = m_undo.back()->stateAfter;
    }
    PushNewest(m_undo, std::move(element), bound);
}

// Dropping two from states 3, 4, 5 moves the floor to 3, then 4, and leaves 5 current. A count
// beyond the list's size empties it, with the floor at the newest state, so the current state
// holds either way.
void UndoHistory::DropOldestUndo(std::size_t count) {
    for (; count > 0 && !m_undo.empty(); --count) {
        m_floor = m_undo.back()->stateAfter;
        m_undo.pop_back();
    }
}

void UndoHistory::PushRedo(Element element, std::int32_t bound) {
    PushNewest(m_redo, std::move(element), bound);
}

void UndoHistory::Clear() {
    // Must come before the lists are emptied, as CurrentState would then return the old floor. The
    // clean marker is untouched, so IsClean answers as before.
    m_floor = CurrentState();
    m_undo.clear();
    m_redo.clear();
}

// The element stays owned by the list, so the pointer is good only until that element is popped or
// dropped.
const UndoElement* NewestEdit(const std::deque<UndoHistory::Element>& list) {
    for (const auto& element : list) {
        if (element->kind != UndoKind::kGeneric) {
            return element.get();
        }
    }
    return nullptr;
}

}  // namespace baserow
