/*
 * Moves and turns placed fragments within a contig and shifts blocks of bases over gaps inside one
 * read. Moving or reversing a fragment checks permission first, then changes the placements
 * between BeginAction and EndAction, rebuilds the consensus and syncs the rows, in that order.
 * Block moves instead go through EditRow, and the placement's gaps are shifted when the row's
 * notice arrives. Columns are zero-based with inclusive ends, and only the placements' positions
 * relative to each other decide whether a move is allowed.
 */
#include <algorithm>

#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/contig/KyContig.h"

namespace contigwin {

namespace {

// The columns between the leftmost placement's start and the last placement's end that no
// placement covers, with the placement `moved` shifted by delta columns.
std::int32_t CountUncoveredColumns(const CKyContig::PlacementList& placements,
                                   const CKySeqFragPos* moved, std::int32_t delta) {
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    for (const auto& p : placements) {
        const std::int32_t by = p.get() == moved ? delta : 0;
        ranges.emplace_back(p->m_start + by, p->m_end + by);
    }
    std::sort(ranges.begin(), ranges.end());
    std::int32_t uncovered = 0;
    // Counting starts at the leftmost range, not at column 0, so a trial shift that gives a
    // negative start needs no normalising first.
    std::int32_t next = ranges.empty() ? 0 : ranges.front().first;
    for (const auto& [first, last] : ranges) {
        uncovered += std::max(first - next, 0);
        // The maximum matters for a range nested in an earlier one, which must not pull the
        // covered edge back. Ranges 0..4 and 7..9 give next = 5, then 7 - 5 = 2 uncovered columns.
        next = std::max(next, last + 1);
    }
    return uncovered;
}

// A placement other than `p`: the others all move together or not at all.
const CKySeqFragPos* AnyOtherPlacement(const CKyContig::PlacementList& placements,
                                       const CKySeqFragPos* p) {
    const auto other = std::find_if(placements.begin(), placements.end(),
                                    [p](const auto& q) { return q.get() != p; });
    return other != placements.end() ? other->get() : nullptr;
}

// Moves a placement by delta columns, not past column 0, keeping its length.
void MoveRow(CKySeqFragPos& p, std::int32_t delta) {
    // The length is taken before the start changes, since the clamp may shorten the move: 3..7
    // moved by -5 becomes 0..4.
    const std::int32_t length = p.m_end - p.m_start + 1;
    p.m_start = std::max(0, p.m_start + delta);
    p.m_end = p.m_start + length - 1;
}

}  // namespace

void ContigWorkingCopy::ShiftPlacement(CKySeqFragPos& p, std::int32_t delta) {
    // Kept from before any move, because the amount the others shift is worked out after p has
    // already changed.
    const std::int32_t s = p.m_start;
    const auto moveOthers = [this, &p](std::int32_t by) {
        for (const auto& q : m_contig->m_placements) {
            if (q.get() != &p) {
                MoveRow(*q, by);
            }
        }
    };
    if (delta < 0 && s + delta < 0) {
        // Past column 0: the others make room.
        MoveRow(p, delta);
        // With s = 2 and delta = -5, p stops at 0 and the others go right by 3, which together
        // make the requested 5 columns.
        moveOthers(-(s + delta));
        return;
    }
    if (delta > 0 && s == 0) {
        // The fragment leaves column 0: the one that now starts leftmost comes to column 0.
        const CKySeqFragPos* leftmost = nullptr;
        for (const auto& q : m_contig->m_placements) {
            if (q.get() != &p && q->m_start < delta &&
                (leftmost == nullptr || q->m_start < leftmost->m_start)) {
                leftmost = q.get();
            }
        }
        if (leftmost == nullptr) {
            // All others start at delta or later, so p stays at column 0 and they close up
            // instead: with delta = 3, starts 5 and 9 become 2 and 6.
            moveOthers(-delta);
            return;
        }
        const std::int32_t m = leftmost->m_start;
        // With delta = 5 and others at 2 and 7, m is 2: p lands on 3 and the others on 0 and 5.
        // When another placement already starts at 0, m is 0 and p moves alone.
        MoveRow(p, delta - m);
        moveOthers(-m);
        return;
    }
    MoveRow(p, delta);
}

platform::Status ContigWorkingCopy::MoveFragment(notices::FragmentKey key, std::int32_t delta) {
    CKySeqFragPos* p = Placement(key);
    if (p == nullptr || FindRow(key) == nullptr || FindRow(key) == &ConsensusRow()) {
        return platform::Failure{"The contig holds no such fragment."};
    }
    if (delta == 0) {
        return platform::Done{};
    }
    // Refused() comes first, so a locked contig puts no edit question.
    if (Refused() || !m_consensus_row->Editor().ConfirmEdit()) {
        return platform::Failure{};
    }
    if (!CanMoveFragment(key, delta)) {
        return platform::Failure{"The fragment would no longer overlap the others."};
    }
    ActionStart start = BeginAction();
    const std::int32_t oldStart = p->m_start;
    const std::int32_t oldEnd = p->m_end;
    const CKySeqFragPos* other = AnyOtherPlacement(m_contig->m_placements, p);
    const std::int32_t otherStart = other != nullptr ? other->m_start : 0;
    ShiftPlacement(*p, delta);
    // The others shift by one common amount, so a single unchanged start shows that none moved. A
    // lone placement has no other to compare and takes the full rebuild.
    if (other != nullptr && other->m_start == otherStart) {
        // The read moved alone: only the columns it left or reached change.
        RebuildConsensus(std::min(oldStart, p->m_start), std::max(oldEnd, p->m_end));
    } else {
        RebuildConsensus();
    }
    // Rows take their blanks from the consensus length, so this has to follow the rebuild.
    SyncRows();
    EndAction(std::move(start), "Move Fragment");
    return platform::Done{};
}

bool ContigWorkingCopy::CanMoveFragment(notices::FragmentKey key, std::int32_t delta) const {
    const CKySeqFragPos* p = Placement(key);
    if (p == nullptr) {
        return false;
    }
    // Whichever placement the move leaves leftmost comes to column 0, so only where the
    // placements stand to each other counts.
    const CKyContig::PlacementList& placements = m_contig->m_placements;
    // The count is compared with the one before the move, not with zero, so a contig that already
    // has uncovered columns still accepts moves that add none.
    return CountUncoveredColumns(placements, p, delta) <= CountUncoveredColumns(placements, p, 0);
}

bool ContigWorkingCopy::CanMoveBlock(notices::FragmentKey key, std::int32_t first,
                                     std::int32_t last, std::int32_t delta) const {
    const ContigRow* row = FindRow(key);
    if (row == nullptr || row == m_consensus_row.get() || first < 0 || last < first ||
        (delta != -1 && delta != 1)) {
        return false;
    }
    const CKySeqFrag& fragment = row->Fragment();
    if (last >= static_cast<std::int32_t>(fragment.m_sequence.size())) {
        return false;
    }
    // The gap must lie on the side the block moves towards: for bases 4..6, position 3 when delta
    // is -1 and position 7 when it is +1.
    return fragment.IsRemovableInsertedGap(delta < 0 ? first - 1 : last + 1);
}

bool ContigWorkingCopy::MoveBlock(notices::FragmentKey key, std::int32_t first, std::int32_t last,
                                  std::int32_t delta) {
    // Tested before permission, so an impossible move ends without a question. It also guarantees
    // that FindRow below returns a row.
    if (!CanMoveBlock(key, first, last, delta)) {
        return false;
    }
    // The read's edit question comes before any base moves, as for every other edit of a row.
    if (Refused() || !FindRow(key)->Editor().ConfirmEdit()) {
        return false;
    }
    return EditRow(key, [first, last, delta](baserow::RowEditor& e) {
        e.MoveBlock(first, last, delta, true, true);
    });
}

void ContigWorkingCopy::OnBlockMoved(const notices::BlockMoveNotice& record) {
    if (CKySeqFragPos* p = Placement(record.key)) {
        p->ShiftGaps(record.first, record.last, record.delta);
    }
}

void ContigWorkingCopy::ReverseCopy(notices::FragmentKey key) {
    if (CKySeqFrag* placed = m_contig->FindPlacedFragmentByKey(key)) {
        placed->ReverseComplement();
    }
}

platform::Status ContigWorkingCopy::ReverseFragment(notices::FragmentKey key) {
    CKySeqFragPos* p = Placement(key);
    ContigRow* row = FindRow(key);
    if (p == nullptr || row == nullptr || row == &ConsensusRow()) {
        return platform::Failure{"The contig holds no such fragment."};
    }
    if (Refused() || !row->Editor().ConfirmEdit()) {
        return platform::Failure{};
    }
    ActionStart start = BeginAction();
    // Set after BeginAction and handed to EndAction with the start state, so the recorded action
    // knows which fragment was turned.
    start.reversed = true;
    start.reversedKey = key;
    // The placement and the placed copy are turned separately, and both must be done before the
    // consensus is rebuilt from the copies.
    p->Reverse();
    ReverseCopy(key);
    RebuildConsensus(p->m_start, p->m_end);
    SyncRows();
    EndAction(std::move(start), "Reverse Complement Fragment");
    return platform::Done{};
}

}  // namespace contigwin
