/*
 * Takes the one-letter "-" insertions out of a row and refreshes the letters of its one-base
 * replacements, in one of two ways. TakeOut tries the sweep, which AllowsSweep must first approve
 * and which compacts the sequence and the base map once. If the sweep is refused, the row is still
 * untouched and the gaps are deleted singly through DeleteRange. Both ways ask the placement about
 * the positions the operations had before any gap left.
 */
#include "sequencing/fragment/PlacedRowGaps.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sequencing/fragment/EditArithmetic.h"
#include "sequencing/fragment/EditPositions.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"

using edit_arithmetic::LetterAt;
using edit_arithmetic::MapEntryAt;

namespace {

bool IsPlacementGap(const CFragmentOperation& op) {
    return op.m_kind == CFragmentOperation::kindInsert && op.GetLength() == 1 && op.m_bases == "-";
}

bool IsOneReplacement(const CFragmentOperation& op) {
    return op.m_kind == CFragmentOperation::kindReplace && op.GetLength() == 1;
}

}  // namespace

void PlacedRowGaps::TakeOut() {
    if (!TakeOutInOneSweep()) {
        TakeOutOneByOne();
    }
}

bool PlacedRowGaps::AllowsSweep() const {
    if (!row_.KeepsEditLog() || (row_.m_edit_flags & kEditApplied) == 0) {
        return false;
    }
    const COperationObList& operations = row_.m_operations;
    for (std::size_t i = 0; i < operations.size(); ++i) {
        const CFragmentOperation& op = *operations[i];
        // One pair out of order or overlapping is enough to refuse, as the sweep renumbers by a
        // running count that fits only a list in ascending order.
        if (op.m_last < op.m_first || (i > 0 && op.m_first <= operations[i - 1]->m_last)) {
            return false;
        }
    }
    // Each gap is a base the user inserted, inside the row, which its deletion finds at its own
    // operation position.
    const EditPositions positions(operations);
    const auto size = static_cast<std::int32_t>(row_.m_sequence.size());
    const auto mapSize = static_cast<std::int32_t>(row_.m_base_map.size());
    return std::all_of(operations.begin(), operations.end(), [&](const auto& op) {
        if (!IsPlacementGap(*op)) {
            return true;
        }
        // These range checks are what lets the sweep set gone[c] without a test of its own.
        const std::int32_t c = positions.FromEdit(op->m_first);
        return c >= 0 && c < size && c < mapSize &&
               row_.m_base_map[static_cast<std::size_t>(c)] == BASE_INSERTED &&
               positions.ToEdit(c) == op->m_first;
    });
}

bool PlacedRowGaps::TakeOutInOneSweep() {
    if (!AllowsSweep()) {
        return false;
    }
    const EditPositions positions(row_.m_operations);
    std::vector<bool> gone(row_.m_sequence.size(), false);
    COperationObList kept;
    kept.reserve(row_.m_operations.size());
    std::int32_t removed = 0;
    for (auto& op : row_.m_operations) {
        // The look-up uses the old numbering and so comes before the subtraction below, as does
        // the question to the placement. Gaps at 4 and 9 bring removed to 2, so a replacement at
        // 12 asks about column 12 and ends at 10.
        const std::int32_t c = positions.FromEdit(op->m_first);
        if (IsPlacementGap(*op)) {
            gone[static_cast<std::size_t>(c)] = true;
            ++removed;
            continue;
        }
        if (IsOneReplacement(*op)) {
            if (MapEntryAt(row_.m_base_map, c) == BASE_INSERTED && placement_.HasGap(op->m_first)) {
                op->m_kind = CFragmentOperation::kindInsert;
            }
            op->m_bases = std::string(1, LetterAt(row_.m_sequence, c));
        }
        op->m_first -= removed;
        op->m_last -= removed;
        kept.push_back(std::move(op));
    }
    row_.m_operations = std::move(kept);
    // Without gaps the replacements have still been refreshed, but the sequence and the map need
    // no rebuilding.
    if (removed == 0) {
        return true;
    }
    std::string sequence;
    sequence.reserve(row_.m_sequence.size());
    std::vector<std::int32_t> map;
    map.reserve(row_.m_base_map.size());
    for (std::size_t p = 0; p < row_.m_sequence.size(); ++p) {
        if (!gone[p]) {
            sequence += row_.m_sequence[p];
        }
    }
    for (std::size_t p = 0; p < row_.m_base_map.size(); ++p) {
        // A map longer than the sequence keeps its extra entries.
        if (p >= gone.size() || !gone[p]) {
            map.push_back(row_.m_base_map[p]);
        }
    }
    row_.m_sequence = std::move(sequence);
    row_.m_base_map = std::move(map);
    row_.RebuildComplement();
    row_.m_ops_applied = 0;
    return true;
}

void PlacedRowGaps::TakeOutOneByOne() {
    // The operations in their order now, each as it was before any gap went.
    std::vector<CFragmentOperation> snapshot;
    std::vector<const CFragmentOperation*> order;
    for (const auto& op : row_.m_operations) {
        // The copies keep the old positions. The pointers in order serve to find an operation
        // again by its address, since deleting a gap can renumber or remove operations in the live
        // list.
        snapshot.push_back(*op);
        order.push_back(op.get());
    }
    for (std::size_t j = 0; j < order.size(); ++j) {
        const auto held = std::find_if(row_.m_operations.begin(), row_.m_operations.end(),
                                       [&](const auto& op) { return op.get() == order[j]; });
        if (held == row_.m_operations.end()) {
            continue;
        }
        CFragmentOperation& op = **held;
        if (IsPlacementGap(op)) {
            const std::int32_t c = row_.FromEditPosition(op.m_first);
            row_.DeleteRange(c, c, 1, 1);
        } else if (IsOneReplacement(op)) {
            const std::int32_t c = row_.FromEditPosition(op.m_first);
            // Two numberings meet here: c comes from the current position, while the placement is
            // asked about the old one. After a gap at 4 has gone, a replacement once at 9 stands
            // at 8; 8 finds its letter and 9 its column.
            if (MapEntryAt(row_.m_base_map, c) == BASE_INSERTED &&
                placement_.HasGap(snapshot[j].m_first)) {
                op.m_kind = CFragmentOperation::kindInsert;
            }
            op.m_bases = std::string(1, LetterAt(row_.m_sequence, c));
        }
    }
}
