// The recorded edits of a fragment: the list and its positions in the two states, the queries of
// the sequence views, and the calls of the recorder (OperationRecorder) and of the switch between
// the applied and the unapplied state (RecordedDeletions).

#include <algorithm>
#include <cstdint>
#include <utility>

#include "sequencing/fragment/EditArithmetic.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/OperationRecorder.h"
#include "sequencing/fragment/RecordedDeletions.h"

namespace {

using namespace edit_arithmetic;

using Kind = CFragmentOperation::Kind;

// The overlap class of [first, last] against [a, b] (the two meet).
std::int32_t OverlapClass(std::int32_t first, std::int32_t last, std::int32_t a, std::int32_t b) {
    // Touching an end of the range is not crossing it: 5-8 against [5, 8] is inside, 4-8 is
    // startsBefore.
    const bool before = first < a;
    const bool after = last > b;
    if (before && after) {
        return COperationOffset::coversBothEnds;
    }
    if (before) {
        return COperationOffset::startsBefore;
    }
    return after ? COperationOffset::endsAfter : COperationOffset::inside;
}

}  // namespace

// --- The operation list --------------------------------------------------------------------

void CKySeqFrag::CollectOperationOffsets(std::int32_t a, std::int32_t b,
                                         std::vector<COperationOffset>& list) const {
    // Entries are appended without clearing the list and point at operations this fragment owns,
    // so they are good only until those operations are removed or replaced, as MergeDeletions
    // does.
    for (const auto& op : m_operations) {
        std::int32_t first = 0;
        std::int32_t last = 0;
        if (op->Overlap(a, b, first, last)) {
            list.push_back(
                {op.get(), op->m_kind, first, last, OverlapClass(op->m_first, op->m_last, a, b)});
        }
    }
}

bool CKySeqFrag::IsEditedBase(std::int32_t p) const {
    if ((m_edit_flags & kEditApplied) != 0) {
        // The operation position of working position p: every deletion up to it counts, also
        // those that counting them brings into reach.
        std::vector<std::pair<std::int32_t, std::int32_t>> deletions;
        for (const auto& op : m_operations) {
            if (op->m_kind == Kind::kindDelete) {
                deletions.emplace_back(op->m_first, op->GetLength());
            }
        }
        // This const method sorts a copy, because the early break below needs ascending starts and
        // m_operations may not be in order yet.
        std::sort(deletions.begin(), deletions.end());
        std::int32_t s = 0;
        for (const auto& [first, length] : deletions) {
            // With 3-4 and 6-6 deleted, working position 4 passes the first (s = 2), then meets 6
            // - 2 = 4 and passes the second too (s = 3), giving operation position 7.
            if (p < first - s) {
                break;
            }
            s += length;
        }
        p += s;
    }
    // As long as deletions do not overlap, a shifted p falls outside them, so in the applied state
    // just insertions and replacements can match.
    return std::any_of(m_operations.begin(), m_operations.end(),
                       [p](const auto& op) { return op->m_first <= p && p <= op->m_last; });
}

// Rebuilds the text by taking a deletion's recorded letter where one covers the position and the
// working letter elsewhere. The range is clipped to the bases, and one that ends up empty gives
// empty text. If deletions overlap, the first in list order supplies the letter.
void CKySeqFrag::GetOriginalText(std::int32_t a, std::int32_t b, std::string& text) const {
    text.clear();
    const auto size = static_cast<std::int32_t>(m_sequence.size());
    a = std::max(a, 0);
    b = std::min(b, size - 1);
    for (std::int32_t p = a; p <= b; ++p) {
        char letter = m_sequence[static_cast<std::size_t>(p)];
        for (const auto& op : m_operations) {
            if (op->m_kind == Kind::kindDelete && op->m_first <= p && p <= op->m_last &&
                Holds(op->m_bases, p - op->m_first)) {
                letter = op->m_bases[static_cast<std::size_t>(p - op->m_first)];
                break;
            }
        }
        text += letter;
    }
}

// Turns a position among the applied bases into one of the unapplied state by adding the deletions
// up to it. With 3-4 deleted, 2 stays 2 and 3 becomes 5. It may reorder the list, because stopping
// at the first deletion out of reach needs ascending starts.
std::int32_t CKySeqFrag::ToEditPosition(std::int32_t p) {
    SortOperations();
    std::int32_t s = 0;
    for (const auto& op : m_operations) {
        if (op->m_kind != Kind::kindDelete) {
            continue;
        }
        if (p < op->m_first - s) {
            break;
        }
        s += op->GetLength();
    }
    return p + s;
}

// Goes the other way from ToEditPosition by subtracting the deletions that end before p: with 3-4
// deleted, 7 becomes 5, and ToEditPosition turns 5 back into 7.
std::int32_t CKySeqFrag::FromEditPosition(std::int32_t p) {
    SortOperations();
    std::int32_t s = 0;
    for (const auto& op : m_operations) {
        if (op->m_kind != Kind::kindDelete) {
            continue;
        }
        if (op->m_last >= p) {
            break;
        }
        s += op->GetLength();
    }
    return p - s;
}

std::int32_t CKySeqFrag::DeletedCountInRange(std::int32_t a, std::int32_t b) const {
    std::int32_t count = 0;
    for (const auto& op : m_operations) {
        std::int32_t first = 0;
        std::int32_t last = 0;
        // Only the clipped part counts: a deletion of 4-9 adds 4 to the range [6, 20].
        if (op->m_kind == Kind::kindDelete && op->Overlap(a, b, first, last)) {
            count += last - first + 1;
        }
    }
    return count;
}

// Joins runs of adjacent deletions that are neighbours in the list. The current one grows as it
// goes, so 3-4, 5-5 and 6-8 end as a single 3-8, while an insertion or replacement listed between
// two deletions keeps them apart. The list is rebuilt from copies, so pointers to the earlier
// operations are no longer good afterwards.
void CKySeqFrag::MergeDeletions() {
    if (m_operations.size() < 2) {
        return;
    }
    COperationObList merged;
    std::unique_ptr<CFragmentOperation> current;
    for (const auto& op : m_operations) {
        if (current != nullptr && current->m_kind == Kind::kindDelete &&
            op->m_kind == Kind::kindDelete && op->m_first == current->m_last + 1) {
            current->MergeAdjacent(*op);
            continue;
        }
        if (current != nullptr) {
            merged.push_back(std::move(current));
        }
        current = std::make_unique<CFragmentOperation>(*op);
    }
    // The last run has no successor to push it; the size check at the top makes sure there is one.
    merged.push_back(std::move(current));
    m_operations = std::move(merged);
    SortOperations();
}

void CKySeqFrag::ShiftOperations(std::int32_t p, std::int32_t n) {
    for (const auto& op : m_operations) {
        // Operations move as a whole or not at all. With p = 5 and n = 2, 5-7 becomes 7-9 but 3-6
        // stays, so one that spans p has to be split beforehand if its tail is to move.
        if (op->m_first >= p) {
            op->m_first += n;
            op->m_last += n;
        }
    }
}

// Cuts an operation so that it ends at p and returns the rest, which the caller owns and has to
// put into the list itself. It returns null when p is outside the operation or is its last
// position, since no tail would remain.
std::unique_ptr<CFragmentOperation> CKySeqFrag::SplitOperationAfter(CFragmentOperation& op,
                                                                    std::int32_t p) const {
    if (p < op.m_first || p >= op.m_last) {
        return nullptr;
    }
    // Splitting 4-9 after 6 keeps 6 - 4 + 1 = 3 letters and map entries; the tail becomes 7-9.
    const auto keep = static_cast<std::size_t>(p - op.m_first + 1);
    auto tail = std::make_unique<CFragmentOperation>();
    tail->m_kind = op.m_kind;
    tail->m_first = p + 1;
    tail->m_last = op.m_last;
    if (op.m_bases.size() > keep) {
        tail->m_bases = op.m_bases.substr(keep);
        op.m_bases.resize(keep);
    }
    if (op.m_map_part.size() > keep) {
        tail->m_map_part.assign(op.m_map_part.begin() + static_cast<std::ptrdiff_t>(keep),
                                op.m_map_part.end());
        op.m_map_part.resize(keep);
    }
    op.m_last = p;
    return tail;
}

CFragmentOperation* CKySeqFrag::FindOperationInside(std::int32_t p) const {
    for (const auto& op : m_operations) {
        // The last position is excluded, which is the same condition under which
        // SplitOperationAfter returns a tail.
        if (op->m_first <= p && p < op->m_last) {
            return op.get();
        }
    }
    return nullptr;
}

CFragmentOperation* CKySeqFrag::FindOperationAt(std::int32_t p) const {
    for (const auto& op : m_operations) {
        if (op->m_first <= p && p <= op->m_last) {
            return op.get();
        }
    }
    return nullptr;
}

bool CKySeqFrag::IsOperationNew(const COperationObList& list, const CFragmentOperation& op) {
    // Uses IsEqual, so an operation of the same kind, range and letters is not new even if its
    // peaks or samples differ.
    return std::none_of(list.begin(), list.end(),
                        [&op](const auto& held) { return held->IsEqual(op); });
}

// --- The recorder ----------------------------------------------------------------------------

void CKySeqFrag::RecordOperation(CFragmentOperation::Kind kind, std::int32_t a, std::int32_t b) {
    // While m_keeps_edit_log is off, the call leaves no record of the edit.
    if (m_keeps_edit_log) {
        OperationRecorder(*this).Record(kind, a, b);
    }
}

// --- The two states --------------------------------------------------------------------------

void CKySeqFrag::ApplyOperations() {
    // A repeated call must do nothing, because the bases are already in the applied state. The
    // flag changes only after the work has returned, so it matches the bases; RevertOperations
    // follows the same rule.
    if (m_ops_applied != 0) {
        return;
    }
    SortOperations();
    RecordedDeletions(*this).Apply();
    m_ops_applied = 1;
}

void CKySeqFrag::RevertOperations() {
    if (m_ops_applied == 0) {
        return;
    }
    RecordedDeletions(*this).Revert();
    m_ops_applied = 0;
}
