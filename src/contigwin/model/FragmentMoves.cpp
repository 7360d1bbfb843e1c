#include <algorithm>

#include "contigwin/model/ContigWorkingCopy.h"
#include "sequencing/contig/KyContig.h"

namespace contigmodel {

namespace {

// The columns up to the last placement's end that no placement covers.
std::int32_t CountUncoveredColumns(const CKyContig::PlacementList& placements) {
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    for (const auto& p : placements) {
        ranges.emplace_back(p->m_start, p->m_end);
    }
    std::sort(ranges.begin(), ranges.end());
    std::int32_t uncovered = 0;
    std::int32_t next = 0;  // the first column not yet known to be covered
    for (const auto& [first, last] : ranges) {
        uncovered += std::max(first - next, 0);
        next = std::max(next, last + 1);
    }
    return uncovered;
}

// Moves a placement by delta columns, not past column 0, keeping its length.
void MoveRow(CKySeqFragPos& p, std::int32_t delta) {
    const std::int32_t length = p.m_end - p.m_start + 1;
    p.m_start = std::max(0, p.m_start + delta);
    p.m_end = p.m_start + length - 1;
}

}  // namespace

void ContigWorkingCopy::ShiftPlacement(CKySeqFragPos& p, std::int32_t delta) {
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
            moveOthers(-delta);
            return;
        }
        const std::int32_t m = leftmost->m_start;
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
    if (Refused() || !m_consensus_row->Editor().ConfirmEdit()) {
        return platform::Failure{"The contig cannot be edited now."};
    }
    const AlignmentState before = CaptureState();
    const std::int32_t holesBefore = CountUncoveredColumns(m_contig->m_placements);
    ShiftPlacement(*p, delta);
    const bool opensHole = CountUncoveredColumns(m_contig->m_placements) > holesBefore;
    RestoreState(before);
    if (opensHole) {
        return platform::Failure{"The fragment would no longer overlap the others."};
    }
    ActionStart start = BeginAction();
    ShiftPlacement(*p, delta);
    RebuildConsensus();
    SyncRows();
    EndAction(std::move(start), "Move Fragment");
    return platform::Done{};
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
        return platform::Failure{"The contig cannot be edited now."};
    }
    ActionStart start = BeginAction();
    start.reversed = true;
    start.reversedKey = key;
    p->Reverse();
    ReverseCopy(key);
    RebuildConsensus();
    SyncRows();
    EndAction(std::move(start), "Reverse Complement Fragment");
    return platform::Done{};
}

}  // namespace contigmodel
