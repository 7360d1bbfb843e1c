// Carrying the edits of one copy of a read into another: replaying operations, merging a
// trimmed copy and merging a contig row.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "sequencing/fragment/EditArithmetic.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"
#include "sequencing/fragment/PlacedRowGaps.h"

using edit_arithmetic::LetterAt;
using edit_arithmetic::MapEntryAt;

namespace {

constexpr std::uint32_t kReplayFlags = kDefaultEditFlags;  // unapplied editing
constexpr std::uint32_t kRowFlags = kEditSamplesForInserts | kEditApplied;

// Moves a copy's operations into the fragment's unapplied numbering.
void AlignCopyOperations(const CKySeqFrag& fragment, CKySeqFrag& copy) {
    // Deleted bases that the user had inserted leave the fragment's numbering when the
    // deletion is replayed.
    for (std::size_t i = 0; i < copy.m_operations.size(); ++i) {
        const CFragmentOperation& op = *copy.m_operations[i];
        if (op.m_kind == CFragmentOperation::kindDelete && !op.m_map_part.empty() &&
            op.m_map_part.front() == BASE_INSERTED) {
            copy.ShiftOperations(op.m_first + 1, -op.GetLength());
        }
    }
    // The fragment's recorded deletions are present in its unapplied state but not in the
    // copy, which was made from its applied state.
    std::vector<std::pair<std::int32_t, std::int32_t>> deletions;
    for (const auto& op : fragment.m_operations) {
        if (op->m_kind == CFragmentOperation::kindDelete) {
            deletions.emplace_back(op->m_first, op->m_last);
        }
    }
    std::stable_sort(deletions.begin(), deletions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto lastPosition = static_cast<std::int32_t>(fragment.m_sequence.size()) - 1;
    for (const auto& [first, last] : deletions) {
        if (last != lastPosition) {
            copy.ShiftOperations(first, last - first + 1);
        }
    }
}

}  // namespace

void CKySeqFrag::ReplayOperations(const COperationObList& list) {
    if (list.empty()) {
        return;
    }
    const std::uint32_t flags = m_edit_flags;
    const bool wasApplied = m_ops_applied != 0;
    SetEditFlags(kReplayFlags);
    RevertOperations();
    for (const auto& op : list) {
        if (!IsOperationNew(m_operations, *op)) {
            continue;
        }
        ForOperationKind(
            op->m_kind, [&] { DeleteRange(op->m_first, op->m_last, 1, 1); },
            [&] {
                if (!op->m_bases.empty()) {
                    InsertBases(op->m_first, op->m_first - 1, op->m_bases.front(), 1);
                }
            },
            [&] {
                if (!op->m_bases.empty()) {
                    ReplaceBase(op->m_first, op->m_bases.front());
                }
            });
    }
    if (wasApplied) {
        ApplyOperations();
    }
    SetEditFlags(flags);
}

void CKySeqFrag::MergeFrom(const CKySeqFrag& other) {
    auto copy = std::make_unique<CKySeqFrag>(other);
    const std::uint32_t flags = m_edit_flags;
    const bool wasApplied = m_ops_applied != 0;
    SetEditFlags(kReplayFlags);
    RevertOperations();
    // The copy's operations count positions the way its own editing recorded them.
    const bool copyEditedApplied = (copy->m_edit_flags & kEditApplied) != 0;
    copy->SetEditFlags(kReplayFlags);

    // A replacement carries the copy's current letter.
    std::vector<CFragmentOperation*> replacements;
    for (const auto& op : copy->m_operations) {
        if (op->m_kind == CFragmentOperation::kindReplace && op->GetLength() == 1) {
            replacements.push_back(op.get());
        }
    }
    for (CFragmentOperation* op : replacements) {
        const std::int32_t at =
            copyEditedApplied ? copy->FromEditPosition(op->m_first) : op->m_first;
        op->m_bases = std::string(1, LetterAt(copy->m_sequence, at));
    }

    copy->SortOperations();
    AlignCopyOperations(*this, *copy);
    copy->MergeDeletions();
    ReplayOperations(copy->m_operations);
    if (wasApplied) {
        ApplyOperations();
    }
    SetEditFlags(flags);
    m_unsaved = 1;
}

void CKySeqFrag::MergeFromPlaced(const CKySeqFrag& placed, const CKySeqFragPos& placement) {
    // Only the row's bases, base map and operations are read: its chromatogram stays out of the
    // copy, where taking each gap out would bridge the samples of the gaps beside it anew, at a
    // cost that grows with the square of a run of gaps.
    auto row = std::make_unique<CKySeqFrag>(placed, nullptr);
    const std::uint32_t flags = m_edit_flags;
    const bool wasApplied = m_ops_applied != 0;
    SetEditFlags(kReplayFlags);
    RevertOperations();
    row->SetEditFlags(kRowFlags);
    row->SortOperations();

    // The placement's gaps leave the row; a letter typed over a gap column is an insertion.
    PlacedRowGaps(*row, placement).TakeOut();

    // A reversed row counts its positions on the other strand: its operations are mirrored into
    // the fragment's own orientation before they are placed among the fragment's.
    if (placement.IsReversed()) {
        row->ReverseOperations();
        for (const auto& op : row->m_operations) {
            std::reverse(op->m_map_part.begin(), op->m_map_part.end());
        }
    }

    AlignCopyOperations(*this, *row);
    ReplayOperations(row->m_operations);
    if (wasApplied) {
        ApplyOperations();
    }
    SetEditFlags(flags);
    if (std::any_of(row->m_operations.begin(), row->m_operations.end(),
                    [](const auto& op) { return op->m_kind != CFragmentOperation::kindReplace; })) {
        m_changed = 1;
    }
}
