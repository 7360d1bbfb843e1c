/*
 * Turns an edit given in working positions into changes of the fragment's operation list. Record
 * orders the positions, converts them to edit positions when edit flag 8 is set, fills a table
 * leading back to working positions and hands this range to the routine for the kind. That routine
 * looks up the operations already lying there, splits or cuts them where the edit requires it,
 * adds new ones and renumbers what follows. RecordInsertedRun does its own conversion and handles
 * many single letters at once. The list owns the operations, so a raw pointer to one must not be
 * used after a cut has removed it.
 */
#include "sequencing/fragment/OperationRecorder.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "sequencing/fragment/EditArithmetic.h"
#include "sequencing/fragment/KySeqFrag.h"

using namespace edit_arithmetic;

using Kind = CFragmentOperation::Kind;

struct OperationRecorder::Range {
    std::int32_t a = 0;
    std::int32_t b = 0;
    bool appliedEditing = false;        // edit flag 8: the positions differ
    std::vector<std::int32_t> working;  // working[i]: the working position of a + i

    std::int32_t WorkingAt(std::int32_t p) const {
        return working[static_cast<std::size_t>(p - a)];
    }
};

void OperationRecorder::Record(Kind kind, std::int32_t a, std::int32_t b) {
    if (a > b) {
        std::swap(a, b);
    }
    Range range;
    range.appliedEditing = (fragment_.m_edit_flags & kEditApplied) != 0;
    if (range.appliedEditing) {
        a = fragment_.ToEditPosition(a);
        b = fragment_.ToEditPosition(b);
    }
    range.a = a;
    range.b = b;
    // With a not above b the table has at least one entry, which RecordInsertion needs for
    // working.front(). It is filled before the list changes, so later look-ups do not depend on a
    // list half rewritten.
    range.working.reserve(static_cast<std::size_t>(b - a + 1));
    for (std::int32_t p = a; p <= b; ++p) {
        range.working.push_back(range.appliedEditing ? fragment_.FromEditPosition(p) : p);
    }
    ForOperationKind(
        kind, [&] { RecordDeletion(range); }, [&] { RecordInsertion(range); },
        [&] { RecordReplacement(range); });
    fragment_.m_ops_applied = 0;
}

void OperationRecorder::RecordInsertion(const Range& range) {
    const std::int32_t a = range.a;
    const std::int32_t b = range.b;
    // An operation that reaches across the insertion point has to end at a - 1, since the new
    // letters come between its halves. With one at 8 to 12 and an insertion at 10, it keeps 8 to
    // 9, and 10 to 12 becomes an operation of its own that the shift below can move.
    if (CFragmentOperation* around = fragment_.FindOperationInside(a - 1)) {
        if (auto second = fragment_.SplitOperationAfter(*around, a - 1)) {
            fragment_.m_operations.push_back(std::move(second));
        }
    }
    std::string bases;
    std::vector<std::int32_t> mapPart;
    for (std::int32_t i = 0; i <= b - a; ++i) {
        bases += LetterAt(fragment_.m_sequence, range.working.front() + i);
        mapPart.push_back(MapEntryAt(fragment_.m_base_map, range.working.front() + i));
    }
    auto inserted = std::make_unique<CFragmentOperation>(Kind::kindInsert, a, b, std::move(bases),
                                                         std::move(mapPart));
    // The shift comes before the push, as the new operation already has its final positions and
    // would otherwise be moved along with those behind it.
    fragment_.ShiftOperations(a, b - a + 1);
    fragment_.m_operations.push_back(std::move(inserted));
}

void OperationRecorder::RecordInsertedRun(std::int32_t a, std::int32_t n) {
    if (n <= 0) {
        return;
    }
    // One letter after another, each would be recorded at the edit position after the one
    // before (insertions do not move edit positions), would split an operation only where the
    // first goes in, and would push the operations after it one place on; with edits applied,
    // the list would be sorted before each letter, leaving only the last one's operation after
    // the sorted others.
    const bool appliedEditing = (fragment_.m_edit_flags & kEditApplied) != 0;
    const std::int32_t e = appliedEditing ? fragment_.ToEditPosition(a) : a;
    if (CFragmentOperation* around = fragment_.FindOperationInside(e - 1)) {
        if (auto second = fragment_.SplitOperationAfter(*around, e - 1)) {
            fragment_.m_operations.push_back(std::move(second));
        }
    }
    // One shift by n stands for n shifts by one. For n = 3 at e = 10, an operation at 10 goes to
    // 13, and the new letters take 10, 11 and 12.
    fragment_.ShiftOperations(e, n);
    for (std::int32_t i = 0; i < n; ++i) {
        if (appliedEditing && n > 1 && i == n - 1) {
            fragment_.SortOperations();
        }
        const std::int32_t working = a + i;
        fragment_.m_operations.push_back(std::make_unique<CFragmentOperation>(
            Kind::kindInsert, e + i, e + i, std::string(1, LetterAt(fragment_.m_sequence, working)),
            std::vector{MapEntryAt(fragment_.m_base_map, working)}));
    }
    fragment_.m_ops_applied = 0;
}

void OperationRecorder::RecordReplacement(const Range& range) {
    const std::int32_t a = range.a;
    std::vector<COperationOffset> offsets;
    // Position a alone is looked at; the end of the range plays no part. Where the position has no
    // operation, or more than one, a new replacement is added beside what is there; a single
    // operation is treated according to its kind.
    fragment_.CollectOperationOffsets(a, a, offsets);
    const char now = LetterAt(fragment_.m_sequence, range.WorkingAt(a));
    const auto addReplacement = [&](char before) {
        fragment_.m_operations.push_back(std::make_unique<CFragmentOperation>(
            Kind::kindReplace, a, a, std::string(1, before),
            std::vector{MapEntryAt(fragment_.m_base_map, range.WorkingAt(a))}));
    };
    if (offsets.size() != 1) {
        addReplacement(now);
        return;
    }
    // The one operation that covers the position.
    CFragmentOperation* op = offsets.front().m_operation;
    const std::int32_t at = a - op->m_first;
    ForOperationKind(
        op->m_kind,
        [&] {
            // The position leaves the deletion, and its replacement keeps the deleted letter.
            const char deleted =
                Holds(op->m_bases, at) ? op->m_bases[static_cast<std::size_t>(at)] : now;
            CutOperation(op, offsets.front().m_overlap, a, a);
            addReplacement(deleted);
        },
        [&] {
            // An inserted base takes its new letter; nothing else is recorded.
            if (Holds(op->m_bases, at)) {
                op->m_bases[static_cast<std::size_t>(at)] = now;
            }
        },
        [&] {
            // A base replaced back to its letter before is no longer edited.
            if (op->GetLength() == 1 && op->m_bases == std::string(1, now)) {
                RemoveOperation(op);
            }
        });
}

void OperationRecorder::RecordDeletion(const Range& range) {
    const std::int32_t a = range.a;
    const std::int32_t b = range.b;
    const bool appliedEditing = range.appliedEditing;
    const std::vector<std::int32_t>& map = fragment_.m_base_map;
    const auto letter = [&](std::int32_t p) {
        return LetterAt(fragment_.m_sequence, range.WorkingAt(p));
    };
    const auto entry = [&](std::int32_t p) { return MapEntryAt(map, range.WorkingAt(p)); };
    std::vector<COperationOffset> offsets;
    fragment_.CollectOperationOffsets(a, b, offsets);
    const auto coveringOf = [&offsets](Kind opKind, std::int32_t m) -> CFragmentOperation* {
        for (const COperationOffset& off : offsets) {
            if (off.m_kind == opKind && off.m_first <= m && m <= off.m_last) {
                return off.m_operation;
            }
        }
        return nullptr;
    };
    // Tells whether deleting position m needs a record. An inserted base just disappears and a
    // position already deleted keeps its old record, so both answer no and also end a run. With
    // neither edit flag set nothing is recorded, though the cuts and shifts below still take
    // place.
    const auto recorded = [&](std::int32_t m) {
        if ((fragment_.m_edit_flags & kEditUnapplied) != 0) {
            return MapEntryAt(map, m) != BASE_INSERTED &&
                   coveringOf(Kind::kindDelete, m) == nullptr;
        }
        if (appliedEditing) {
            return coveringOf(Kind::kindInsert, m) == nullptr &&
                   coveringOf(Kind::kindDelete, m) == nullptr;
        }
        return false;
    };
    // The letter a position had before any replacement.
    const auto letterBefore = [&](std::int32_t m) {
        if (const CFragmentOperation* rep = coveringOf(Kind::kindReplace, m);
            rep != nullptr && Holds(rep->m_bases, m - rep->m_first)) {
            return rep->m_bases[static_cast<std::size_t>(m - rep->m_first)];
        }
        return letter(m);
    };
    COperationObList added;
    std::int32_t m = a;
    // Gathers neighbouring positions into runs. Deleting 5 to 9 with an inserted base at 7 gives
    // the runs 5 to 6 and 8 to 9: two deletions without applied editing, four of one base each
    // with it.
    while (m <= b) {
        if (!recorded(m)) {
            ++m;
            continue;
        }
        std::int32_t e = m;
        while (e + 1 <= b && recorded(e + 1)) {
            ++e;
        }
        if (!appliedEditing) {
            std::string bases;
            std::vector<std::int32_t> mapPart;
            for (std::int32_t p = m; p <= e; ++p) {
                bases += letterBefore(p);
                mapPart.push_back(entry(p));
            }
            added.push_back(std::make_unique<CFragmentOperation>(
                Kind::kindDelete, m, e, std::move(bases), std::move(mapPart)));
        } else {
            for (std::int32_t p = m; p <= e; ++p) {
                added.push_back(std::make_unique<CFragmentOperation>(
                    Kind::kindDelete, p, p, std::string(1, letterBefore(p)),
                    std::vector{entry(p)}));
            }
        }
        m = e + 1;
    }
    // The deletions had to be built before the cuts below, since letterBefore reads replacements
    // that a cut may delete. They join the list before the shifts, so that they are renumbered
    // with the rest.
    for (auto& op : added) {
        fragment_.m_operations.push_back(std::move(op));
    }
    for (const COperationOffset& off : offsets) {
        if (off.m_kind == Kind::kindInsert || off.m_kind == Kind::kindReplace) {
            CutOperation(off.m_operation, off.m_overlap, a, b);
        }
    }
    // Deleted inserted bases leave the numbering.
    std::int32_t handled = 0;
    // Works with the positions kept in the offset, because the operation itself may be gone. In
    // the example above, the insertion at 7 moves everything from 8 back by one, so the deletion
    // at 8 to 9 ends at 7 to 8. The count in handled allows for shifts already made: insertions at
    // 5 to 6 and at 10 shift from 7 by two, then from 9, not 11, by one. This relies on offsets in
    // ascending order.
    for (const COperationOffset& off : offsets) {
        if (off.m_kind != Kind::kindInsert) {
            continue;
        }
        const std::int32_t length = off.m_last - off.m_first + 1;
        fragment_.ShiftOperations(off.m_last + 1 - handled, -length);
        handled += length;
    }
}

void OperationRecorder::CutOperation(CFragmentOperation* op, std::int32_t overlap, std::int32_t a,
                                     std::int32_t b) {
    // Leaves what lies outside a to b. Cutting 5 to 6 from an operation at 3 to 9 is the
    // coversBothEnds case and leaves 3 to 4 and 7 to 9; the middle is destroyed with its pointer.
    // In the inside and endsAfter cases op itself is deleted.
    switch (overlap) {
        case COperationOffset::inside:
            RemoveOperation(op);
            break;
        case COperationOffset::startsBefore:
            fragment_.SplitOperationAfter(*op, a - 1);  // the part from a goes
            break;
        case COperationOffset::endsAfter:
            if (auto after = fragment_.SplitOperationAfter(*op, b)) {
                fragment_.m_operations.push_back(std::move(after));
            }
            RemoveOperation(op);
            break;
        case COperationOffset::coversBothEnds:
            if (auto middle = fragment_.SplitOperationAfter(*op, a - 1)) {
                if (auto after = fragment_.SplitOperationAfter(*middle, b)) {
                    fragment_.m_operations.push_back(std::move(after));
                }
            }
            break;
        default:
            break;
    }
}

void OperationRecorder::RemoveOperation(const CFragmentOperation* op) {
    COperationObList& operations = fragment_.m_operations;
    const auto at = std::find_if(operations.begin(), operations.end(),
                                 [op](const auto& held) { return held.get() == op; });
    if (at != operations.end()) {
        operations.erase(at);
    }
}
