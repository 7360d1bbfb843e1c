/*
 * Copies a read's placement in a contig, moves it to and from the project archive, and looks up
 * and edits its list of gaps. The gaps are held by value, so copying a placement copies its gaps
 * too. Lookups by index accept an index outside the list, while HasGap searches by position and
 * skips inactive gaps. SortGaps has to be called by whoever needs the gaps in order, since
 * inserting a gap or changing an offset does not sort.
 */
#include "sequencing/contig/KySeqFragPos.h"

#include <algorithm>
#include <memory>

#include "app/core/AppServices.h"
#include "moldata/archive/RhArchive.h"

void CSymbolOffset::Exchange(CRhArchive& ar) {
    ar.XMember(m_offset).XMember(m_active);
}

CKySeqFragPos& CKySeqFragPos::operator=(const CKySeqFragPos& other) {
    if (this != &other) {
        CopyFrom(other);
    }
    return *this;
}

// The item id is copied along with the rest, so a copy shares it with its source until
// AssignNewItemId gives it a new one.
void CKySeqFragPos::CopyFrom(const CKySeqFragPos& other) {
    m_id = other.m_id;
    m_key = other.m_key;
    m_item_id = other.m_item_id;
    m_exchange_id = other.m_exchange_id;
    m_kind = other.m_kind;
    m_reserved = other.m_reserved;
    m_start = other.m_start;
    m_end = other.m_end;
    m_gaps = other.m_gaps;
    m_reversed = other.m_reversed;
}

void CKySeqFragPos::Exchange(CRhArchive& ar) {
    ar.XMember(m_id).XMember(m_key).XMember(m_item_id).XMember(m_kind).XMember(m_reserved);
    ar.XMember(m_start).XMember(m_end);
    // The archive takes a list of owned objects, so each gap held by value is wrapped in a heap
    // copy for storing and unwrapped after reading.
    CRhArchive::ObjectList gaps;
    if (ar.IsStoring()) {
        for (const CSymbolOffset& gap : m_gaps) {
            gaps.push_back(std::make_unique<CSymbolOffset>(gap));
        }
        ar.XObArray(gaps);
    } else {
        ar.XObArray(gaps);
        // Collected apart, so that m_gaps is replaced only after every object has been checked.
        std::vector<CSymbolOffset> read;
        read.reserve(gaps.size());
        for (const auto& object : gaps) {
            const auto* gap = dynamic_cast<const CSymbolOffset*>(object.get());
            if (gap == nullptr) {
                ar.Fail(CRhArchiveException::badClass,
                        "a gap of a placement is not a SymbolOffset");
            }
            read.push_back(*gap);
        }
        m_gaps = std::move(read);
    }
    ar.XMember(m_reversed);
    // Added later: older records have no exchange number.
    if (ar.IsEndOfObject()) {
        // The exchange number has to stay the last member, because the end of the record is what
        // tells that it is absent.
        m_exchange_id = 0;
    } else {
        ar.XMember(m_exchange_id);
    }
}

void CKySeqFragPos::AssignNewItemId() {
    m_item_id = NextObjectId();
}

std::int32_t CKySeqFragPos::GetGapOffset(std::int32_t i) const {
    return i >= 0 && i < GetGapCount() ? m_gaps[static_cast<std::size_t>(i)].m_offset : -1;
}

bool CKySeqFragPos::IsGapActive(std::int32_t i) const {
    return i >= 0 && i < GetGapCount() && m_gaps[static_cast<std::size_t>(i)].m_active != 0;
}

void CKySeqFragPos::SetGapOffset(std::int32_t i, std::int32_t offset) {
    if (i >= 0 && i < GetGapCount()) {
        m_gaps[static_cast<std::size_t>(i)].m_offset = offset;
    }
}

void CKySeqFragPos::InsertGap(std::int32_t i, const CSymbolOffset& gap) {
    // A negative index inserts at the front and one past the end appends: with 3 gaps, index 7
    // becomes 3.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(i, 0)), m_gaps.size());
    m_gaps.insert(m_gaps.begin() + static_cast<std::ptrdiff_t>(at), gap);
}

bool CKySeqFragPos::HasGap(std::int32_t position) const {
    return std::any_of(m_gaps.begin(), m_gaps.end(), [position](const CSymbolOffset& gap) {
        return gap.m_active != 0 && gap.m_offset == position;
    });
}

void CKySeqFragPos::SortGaps() {
    // A stable sort leaves gaps with equal offsets in the order they had.
    std::stable_sort(
        m_gaps.begin(), m_gaps.end(),
        [](const CSymbolOffset& a, const CSymbolOffset& b) { return a.m_offset < b.m_offset; });
}
