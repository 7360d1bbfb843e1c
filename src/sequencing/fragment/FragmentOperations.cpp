// The recorded edits of a fragment: the recorder, positions of the two states, the queries of
// the sequence views, and the switch between the applied and the unapplied state.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "sequencing/fragment/EditArithmetic.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace {

using namespace edit_arithmetic;

using Kind = CFragmentOperation::Kind;

std::int32_t CountReadEntries(const std::vector<std::int32_t>& entries) {
    return static_cast<std::int32_t>(std::count_if(entries.begin(), entries.end(), IsReadEntry));
}

// The overlap class of [first, last] against [a, b] (the two meet).
std::int32_t OverlapClass(std::int32_t first, std::int32_t last, std::int32_t a, std::int32_t b) {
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

// --- Small helpers -------------------------------------------------------------------------

char CKySeqFrag::LetterAt(std::int32_t p) const {
    return Holds(m_sequence, p) ? m_sequence[static_cast<std::size_t>(p)] : '-';
}

std::int32_t CKySeqFrag::MapEntryAt(std::int32_t p) const {
    return Holds(m_base_map, p) ? m_base_map[static_cast<std::size_t>(p)] : BASE_INSERTED;
}

void CKySeqFrag::RemoveOperation(const CFragmentOperation* op) {
    const auto at = std::find_if(m_operations.begin(), m_operations.end(),
                                 [op](const auto& held) { return held.get() == op; });
    if (at != m_operations.end()) {
        m_operations.erase(at);
    }
}

void CKySeqFrag::CutOperation(CFragmentOperation* op, std::int32_t overlap, std::int32_t a,
                              std::int32_t b) {
    switch (overlap) {
        case COperationOffset::inside:
            RemoveOperation(op);
            break;
        case COperationOffset::startsBefore:
            SplitOperationAfter(*op, a - 1);  // the part from a goes
            break;
        case COperationOffset::endsAfter:
            if (auto after = SplitOperationAfter(*op, b)) {
                m_operations.push_back(std::move(after));
            }
            RemoveOperation(op);
            break;
        case COperationOffset::coversBothEnds:
            if (auto middle = SplitOperationAfter(*op, a - 1)) {
                if (auto after = SplitOperationAfter(*middle, b)) {
                    m_operations.push_back(std::move(after));
                }
            }
            break;
        default:
            break;
    }
}

// --- The operation list --------------------------------------------------------------------

void CKySeqFrag::CollectOperationOffsets(std::int32_t a, std::int32_t b,
                                         std::vector<COperationOffset>& list) const {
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
        std::sort(deletions.begin(), deletions.end());
        std::int32_t s = 0;
        for (const auto& [first, length] : deletions) {
            if (p < first - s) {
                break;
            }
            s += length;
        }
        p += s;
    }
    return std::any_of(m_operations.begin(), m_operations.end(),
                       [p](const auto& op) { return op->m_first <= p && p <= op->m_last; });
}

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
        if (op->m_kind == Kind::kindDelete && op->Overlap(a, b, first, last)) {
            count += last - first + 1;
        }
    }
    return count;
}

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
    merged.push_back(std::move(current));
    m_operations = std::move(merged);
    SortOperations();
}

void CKySeqFrag::ShiftOperations(std::int32_t p, std::int32_t n) {
    for (const auto& op : m_operations) {
        if (op->m_first >= p) {
            op->m_first += n;
            op->m_last += n;
        }
    }
}

std::unique_ptr<CFragmentOperation> CKySeqFrag::SplitOperationAfter(CFragmentOperation& op,
                                                                    std::int32_t p) const {
    if (p < op.m_first || p >= op.m_last) {
        return nullptr;
    }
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
    return std::none_of(list.begin(), list.end(),
                        [&op](const auto& held) { return held->IsEqual(op); });
}

// --- The recorder ----------------------------------------------------------------------------

// The operation positions a to b of an edit being recorded, each with its working position.
struct CKySeqFrag::RecordedRange {
    std::int32_t a = 0;
    std::int32_t b = 0;
    bool appliedEditing = false;        // edit flag 8: the positions differ
    std::vector<std::int32_t> working;  // working[i]: the working position of a + i

    std::int32_t WorkingAt(std::int32_t p) const {
        return working[static_cast<std::size_t>(p - a)];
    }
};

void CKySeqFrag::RecordOperation(CFragmentOperation::Kind kind, std::int32_t a, std::int32_t b) {
    if (!m_keeps_edit_log) {
        return;
    }
    if (a > b) {
        std::swap(a, b);
    }
    RecordedRange range;
    range.appliedEditing = (m_edit_flags & kEditApplied) != 0;
    if (range.appliedEditing) {
        a = ToEditPosition(a);
        b = ToEditPosition(b);
    }
    range.a = a;
    range.b = b;
    range.working.reserve(static_cast<std::size_t>(b - a + 1));
    for (std::int32_t p = a; p <= b; ++p) {
        range.working.push_back(range.appliedEditing ? FromEditPosition(p) : p);
    }
    ForOperationKind(
        kind, [&] { RecordDeletion(range); }, [&] { RecordInsertion(range); },
        [&] { RecordReplacement(range); });
    m_ops_applied = 0;
}

void CKySeqFrag::RecordInsertion(const RecordedRange& range) {
    const std::int32_t a = range.a;
    const std::int32_t b = range.b;
    if (CFragmentOperation* around = FindOperationInside(a - 1)) {
        if (auto second = SplitOperationAfter(*around, a - 1)) {
            m_operations.push_back(std::move(second));
        }
    }
    std::string bases;
    std::vector<std::int32_t> mapPart;
    for (std::int32_t i = 0; i <= b - a; ++i) {
        bases += LetterAt(range.working.front() + i);
        mapPart.push_back(MapEntryAt(range.working.front() + i));
    }
    auto inserted = std::make_unique<CFragmentOperation>(Kind::kindInsert, a, b, std::move(bases),
                                                         std::move(mapPart));
    ShiftOperations(a, b - a + 1);
    m_operations.push_back(std::move(inserted));
}

void CKySeqFrag::RecordInsertedRun(std::int32_t a, std::int32_t n) {
    if (!m_keeps_edit_log || n <= 0) {
        return;
    }
    // One letter after another, each would be recorded at the edit position after the one
    // before (insertions do not move edit positions), would split an operation only where the
    // first goes in, and would push the operations after it one place on; with edits applied,
    // the list would be sorted before each letter, leaving only the last one's operation after
    // the sorted others.
    const bool appliedEditing = (m_edit_flags & kEditApplied) != 0;
    const std::int32_t e = appliedEditing ? ToEditPosition(a) : a;
    if (CFragmentOperation* around = FindOperationInside(e - 1)) {
        if (auto second = SplitOperationAfter(*around, e - 1)) {
            m_operations.push_back(std::move(second));
        }
    }
    ShiftOperations(e, n);
    for (std::int32_t i = 0; i < n; ++i) {
        if (appliedEditing && n > 1 && i == n - 1) {
            SortOperations();
        }
        const std::int32_t working = a + i;
        m_operations.push_back(std::make_unique<CFragmentOperation>(
            Kind::kindInsert, e + i, e + i, std::string(1, LetterAt(working)),
            std::vector{MapEntryAt(working)}));
    }
    m_ops_applied = 0;
}

void CKySeqFrag::RecordReplacement(const RecordedRange& range) {
    const std::int32_t a = range.a;
    std::vector<COperationOffset> offsets;
    CollectOperationOffsets(a, a, offsets);
    const char now = LetterAt(range.WorkingAt(a));
    const auto addReplacement = [&](char before) {
        m_operations.push_back(
            std::make_unique<CFragmentOperation>(Kind::kindReplace, a, a, std::string(1, before),
                                                 std::vector{MapEntryAt(range.WorkingAt(a))}));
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

void CKySeqFrag::RecordDeletion(const RecordedRange& range) {
    const std::int32_t a = range.a;
    const std::int32_t b = range.b;
    const bool appliedEditing = range.appliedEditing;
    const auto letter = [&](std::int32_t p) { return LetterAt(range.WorkingAt(p)); };
    const auto entry = [&](std::int32_t p) { return MapEntryAt(range.WorkingAt(p)); };
    std::vector<COperationOffset> offsets;
    CollectOperationOffsets(a, b, offsets);
    const auto coveringOf = [&offsets](Kind opKind, std::int32_t m) -> CFragmentOperation* {
        for (const COperationOffset& off : offsets) {
            if (off.m_kind == opKind && off.m_first <= m && m <= off.m_last) {
                return off.m_operation;
            }
        }
        return nullptr;
    };
    const auto recorded = [&](std::int32_t m) {
        if ((m_edit_flags & kEditUnapplied) != 0) {
            return MapEntryAt(m) != BASE_INSERTED && coveringOf(Kind::kindDelete, m) == nullptr;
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
    for (auto& op : added) {
        m_operations.push_back(std::move(op));
    }
    for (const COperationOffset& off : offsets) {
        if (off.m_kind == Kind::kindInsert || off.m_kind == Kind::kindReplace) {
            CutOperation(off.m_operation, off.m_overlap, a, b);
        }
    }
    // Deleted inserted bases leave the numbering.
    std::int32_t handled = 0;
    for (const COperationOffset& off : offsets) {
        if (off.m_kind != Kind::kindInsert) {
            continue;
        }
        const std::int32_t length = off.m_last - off.m_first + 1;
        ShiftOperations(off.m_last + 1 - handled, -length);
        handled += length;
    }
}

// --- The two states --------------------------------------------------------------------------

// The working state of ApplyOperations: the deletions in order, the sample range each one
// removes, and the peaks and original peaks as they are moved and compacted.
struct CKySeqFrag::DeletionPass {
    struct Span {
        std::int32_t first = 0;
        std::int32_t count = 0;
    };
    std::int32_t n = 0;  // working positions before the pass
    std::vector<CFragmentOperation*> deletions;
    std::vector<Span> spans;
    CKyChromData* chrom = nullptr;
    CKyChromData::Peaks peaks;
    CKyChromData::Peaks orig;
};

void CKySeqFrag::ApplyOperations() {
    if (m_ops_applied != 0) {
        return;
    }
    SortOperations();
    DeletionPass pass;
    pass.n = static_cast<std::int32_t>(m_sequence.size());
    for (const auto& op : m_operations) {
        if (op->m_kind == Kind::kindDelete) {
            pass.deletions.push_back(op.get());
        }
    }
    pass.chrom = m_chrom.get();
    if (pass.chrom != nullptr) {
        pass.peaks = pass.chrom->GetPeaks();
        pass.orig = pass.chrom->GetOrigPeaks();
    }
    SaveDeletedParts(pass);
    // Removing the samples, from the last deletion to the first.
    if (pass.chrom != nullptr) {
        for (std::size_t j = pass.deletions.size(); j-- > 0;) {
            pass.chrom->RemoveSampleRange(pass.spans[j].first, pass.spans[j].count);
        }
    }
    ShiftPeaksAfterDeletions(pass);
    DropDeletedPositions(pass);
    CompactMapAndPeaks(pass);
    if (pass.chrom != nullptr) {
        pass.chrom->SetPeaks(std::move(pass.peaks), std::move(pass.orig));
    }
    m_ops_applied = 1;
}

// Saves what each deletion removes. The sample ranges of the deletions are kept apart, so that
// what one removes the next cannot remove again.
void CKySeqFrag::SaveDeletedParts(DeletionPass& pass) const {
    CKyChromData* chrom = pass.chrom;
    const bool synthetic = chrom != nullptr && chrom->IsSynthetic();
    pass.spans.assign(pass.deletions.size(), {});
    std::int64_t nextFree = 0;
    for (std::size_t j = 0; j < pass.deletions.size(); ++j) {
        CFragmentOperation& del = *pass.deletions[j];
        del.m_peaks.clear();
        del.m_map_part.clear();
        del.m_orig_peaks.clear();
        del.m_orig_bases.clear();
        for (std::int32_t q = std::max(del.m_first, 0); q <= del.m_last && q < pass.n; ++q) {
            if (Holds(pass.peaks, q)) {
                del.m_peaks.push_back(pass.peaks[static_cast<std::size_t>(q)]);
            }
            if (!Holds(m_base_map, q)) {
                continue;
            }
            const std::int32_t v = m_base_map[static_cast<std::size_t>(q)];
            del.m_map_part.push_back(v);
            if (IsReadEntry(v) && Holds(pass.orig, v)) {
                del.m_orig_peaks.push_back(pass.orig[static_cast<std::size_t>(v)]);
                if (Holds(m_original, v)) {
                    del.m_orig_bases += m_original[static_cast<std::size_t>(v)];
                }
            }
        }
        if (chrom == nullptr || del.m_peaks.empty()) {
            del.m_samples_a.clear();
            del.m_samples_c.clear();
            del.m_samples_g.clear();
            del.m_samples_t.clear();
            del.m_sample_flags.clear();
            continue;
        }
        const std::int64_t margin = synthetic ? 4 : 0;
        const std::int64_t lo = std::max<std::int64_t>(del.m_peaks.front() - margin, nextFree);
        const std::int64_t hi =
            std::min<std::int64_t>(del.m_peaks.back() + margin, chrom->GetPointCount() - 1);
        DeletionPass::Span& span = pass.spans[j];
        span.first = static_cast<std::int32_t>(lo);
        span.count = hi >= lo ? static_cast<std::int32_t>(hi - lo + 1) : 0;
        nextFree = std::max<std::int64_t>(nextFree, lo + span.count);
        chrom->CopySampleRange(span.first, span.count, del.m_samples_a, del.m_samples_c,
                               del.m_samples_g, del.m_samples_t, del.m_sample_flags);
    }
}

// Moves the peaks of everything after each deletion back by the samples it removed.
void CKySeqFrag::ShiftPeaksAfterDeletions(DeletionPass& pass) const {
    for (std::size_t j = 0; j < pass.deletions.size(); ++j) {
        const std::int32_t k = pass.spans[j].count;
        if (k == 0) {
            continue;
        }
        for (std::int32_t q = std::max(pass.deletions[j]->m_last + 1, 0); q < pass.n; ++q) {
            if (Holds(pass.peaks, q)) {
                pass.peaks[static_cast<std::size_t>(q)] =
                    Shifted(pass.peaks[static_cast<std::size_t>(q)], -k);
            }
            const std::int32_t v = MapEntryAt(q);
            if (IsReadEntry(v) && Holds(pass.orig, v)) {
                pass.orig[static_cast<std::size_t>(v)] =
                    Shifted(pass.orig[static_cast<std::size_t>(v)], -k);
            }
        }
    }
}

// The working sequence and the original read without the deleted positions.
void CKySeqFrag::DropDeletedPositions(const DeletionPass& pass) {
    std::vector<bool> deleted(static_cast<std::size_t>(pass.n), false);
    for (const CFragmentOperation* del : pass.deletions) {
        for (std::int32_t q = std::max(del->m_first, 0); q <= del->m_last && q < pass.n; ++q) {
            deleted[static_cast<std::size_t>(q)] = true;
        }
    }
    std::string sequence;
    std::string original;
    for (std::int32_t q = 0; q < pass.n; ++q) {
        if (deleted[static_cast<std::size_t>(q)]) {
            continue;
        }
        sequence += m_sequence[static_cast<std::size_t>(q)];
        const std::int32_t v = MapEntryAt(q);
        if (IsReadEntry(v) && Holds(m_original, v)) {
            original += m_original[static_cast<std::size_t>(v)];
        }
    }
    m_sequence = std::move(sequence);
    m_original = std::move(original);
    RebuildComplement();
}

// Compacts the map and the peaks, from the last deletion to the first.
void CKySeqFrag::CompactMapAndPeaks(DeletionPass& pass) {
    CKyChromData::Peaks& peaks = pass.peaks;
    CKyChromData::Peaks& orig = pass.orig;
    for (std::size_t j = pass.deletions.size(); j-- > 0;) {
        const CFragmentOperation& del = *pass.deletions[j];
        const std::int32_t size = static_cast<std::int32_t>(m_base_map.size());
        const std::int32_t first = std::max(del.m_first, 0);
        const std::int32_t last = std::min(del.m_last, size - 1);
        if (first > last) {
            continue;
        }
        const std::int32_t c = last - first + 1;
        const std::int32_t d = CountReadEntries(del.m_map_part);
        for (std::int32_t q = last + 1; q < size; ++q) {
            const auto to = static_cast<std::size_t>(q - c);
            if (Holds(peaks, q) && Holds(peaks, q - c)) {
                peaks[to] = peaks[static_cast<std::size_t>(q)];
            }
            std::int32_t v = m_base_map[static_cast<std::size_t>(q)];
            if (IsReadEntry(v)) {
                if (Holds(orig, v) && Holds(orig, v - d)) {
                    orig[static_cast<std::size_t>(v - d)] = orig[static_cast<std::size_t>(v)];
                }
                v -= d;
            }
            m_base_map[to] = v;
        }
        m_base_map.resize(static_cast<std::size_t>(size - c));
        if (static_cast<std::int32_t>(peaks.size()) >= last + 1) {
            peaks.resize(peaks.size() - static_cast<std::size_t>(c));
        }
        orig.resize(static_cast<std::size_t>(
            std::max<std::int64_t>(static_cast<std::int64_t>(orig.size()) - d, 0)));
    }
}

void CKySeqFrag::RevertOperations() {
    if (m_ops_applied == 0) {
        return;
    }
    std::vector<const CFragmentOperation*> deletions;
    for (const auto& op : m_operations) {
        if (op->m_kind == Kind::kindDelete) {
            deletions.push_back(op.get());
        }
    }
    CKyChromData* chrom = m_chrom.get();
    const bool synthetic = chrom != nullptr && chrom->IsSynthetic();
    CKyChromData::Peaks peaks = chrom != nullptr ? chrom->GetPeaks() : CKyChromData::Peaks{};
    CKyChromData::Peaks orig = chrom != nullptr ? chrom->GetOrigPeaks() : CKyChromData::Peaks{};
    const auto insertAt = [](auto& values, std::int64_t at, const auto& from) {
        at = std::clamp<std::int64_t>(at, 0, static_cast<std::int64_t>(values.size()));
        values.insert(values.begin() + at, from.begin(), from.end());
        return at;
    };

    // The map entries and peaks of the deleted positions come back.
    for (const CFragmentOperation* del : deletions) {
        const std::int32_t d = CountReadEntries(del->m_map_part);
        const std::int64_t at = insertAt(m_base_map, del->m_first, del->m_map_part);
        const std::int64_t after = at + static_cast<std::int64_t>(del->m_map_part.size());
        for (std::int64_t q = after; q < static_cast<std::int64_t>(m_base_map.size()); ++q) {
            if (IsReadEntry(m_base_map[static_cast<std::size_t>(q)])) {
                m_base_map[static_cast<std::size_t>(q)] =
                    Shifted(m_base_map[static_cast<std::size_t>(q)], d);
            }
        }
        if (chrom == nullptr) {
            continue;
        }
        const auto k = static_cast<std::int32_t>(del->m_samples_a.size());
        const std::int64_t peakAt = insertAt(peaks, del->m_first, del->m_peaks);
        for (std::int64_t q = peakAt + static_cast<std::int64_t>(del->m_peaks.size());
             q < static_cast<std::int64_t>(peaks.size()); ++q) {
            peaks[static_cast<std::size_t>(q)] = Shifted(peaks[static_cast<std::size_t>(q)], k);
        }
        std::size_t next = 0;
        for (const std::int32_t v : del->m_map_part) {
            if (IsReadEntry(v) && next < del->m_orig_peaks.size()) {
                insertAt(orig, v, std::vector{del->m_orig_peaks[next++]});
            }
        }
        for (std::int64_t q = after; q < static_cast<std::int64_t>(m_base_map.size()); ++q) {
            const std::int32_t v = m_base_map[static_cast<std::size_t>(q)];
            if (IsReadEntry(v) && Holds(orig, v)) {
                orig[static_cast<std::size_t>(v)] = Shifted(orig[static_cast<std::size_t>(v)], k);
            }
        }
    }

    // The deleted positions come back as "-", with their letters of the original read.
    for (const CFragmentOperation* del : deletions) {
        const std::int32_t c = del->GetLength();
        const auto at = static_cast<std::size_t>(std::clamp<std::int64_t>(
            del->m_first, 0, static_cast<std::int64_t>(m_sequence.size())));
        m_sequence.insert(at, static_cast<std::size_t>(std::max(c, 0)), '-');
        std::size_t next = 0;
        for (std::int32_t q = del->m_first; q <= del->m_last; ++q) {
            const std::int32_t v = MapEntryAt(q);
            if (!IsReadEntry(v) || next >= del->m_orig_bases.size()) {
                continue;
            }
            const char letter = del->m_orig_bases[next++];
            if (v <= static_cast<std::int32_t>(m_original.size())) {
                m_original.insert(static_cast<std::size_t>(v), 1, letter);
            }
        }
    }
    RebuildComplement();

    // Their samples come back.
    if (chrom != nullptr) {
        chrom->SetPeaks(std::move(peaks), std::move(orig));
        for (const CFragmentOperation* del : deletions) {
            if (del->m_peaks.empty()) {
                continue;
            }
            const std::int64_t at = std::int64_t{del->m_peaks.front()} - (synthetic ? 4 : 0);
            chrom->InsertSampleRange(static_cast<std::int32_t>(std::max<std::int64_t>(at, 0)),
                                     del->m_samples_a, del->m_samples_c, del->m_samples_g,
                                     del->m_samples_t, del->m_sample_flags);
        }
    }
    m_ops_applied = 0;
}
