/*
 * Keeps a read's placement in a contig: the columns covered, the strand, and gap entries whose
 * offsets count from the start of the placed text, not from the contig. The update methods replay
 * an edit of that text onto the entries, so they need the same positions the text edit used. A gap
 * that goes is switched off, not erased, and its stale offset is then skipped by the edit updates,
 * though sorting and reversal still touch it. Insertions look for the first later active gap,
 * which keeps the order only if the active entries were already ascending.
 */
#include "sequencing/fragment/KySeqFragPos.h"

#include <algorithm>
#include <memory>

#include "moldata/archive/RhArchive.h"
#include "sequencing/util/ObjectIds.h"

void CSymbolOffset::Exchange(CRhArchive& ar) {
    ar.XMember(m_offset).XMember(m_active);
}

CKySeqFragPos& CKySeqFragPos::operator=(const CKySeqFragPos& other) {
    if (this != &other) {
        CopyFrom(other);
    }
    return *this;
}

// Both the copy constructor and the assignment rely on this list, so a new field must be added
// here or copies lose it. The item id is copied too: a copy shares it until AssignNewItemId is
// called.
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

// The order of the calls is the record's layout, for storing and loading alike.
void CKySeqFragPos::Exchange(CRhArchive& ar) {
    ar.XMember(m_id).XMember(m_key).XMember(m_item_id).XMember(m_kind).XMember(m_reserved);
    ar.XMember(m_start).XMember(m_end);
    CRhArchive::ObjectList gaps;
    if (ar.IsStoring()) {
        for (const CSymbolOffset& gap : m_gaps) {
            gaps.push_back(std::make_unique<CSymbolOffset>(gap));
        }
        ar.XObArray(gaps);
    } else {
        ar.XObArray(gaps);
        // Loaded entries are gathered aside and replace m_gaps only once every one has passed the
        // class check.
        std::vector<CSymbolOffset> read;
        read.reserve(gaps.size());
        for (const auto& object : gaps) {
            const auto* gap = dynamic_cast<const CSymbolOffset*>(object.get());
            // The dereference below relies on Fail not returning.
            if (gap == nullptr) {
                ar.Fail(CRhArchiveException::badClass,
                        "a gap of a placement is not a SymbolOffset");
            }
            read.push_back(*gap);
        }
        m_gaps = std::move(read);
    }
    // The exchange number has to stay last: an older record is recognised by ending right after
    // this field.
    ar.XMember(m_reversed);
    // Added later: older records have no exchange number.
    if (ar.IsEndOfObject()) {
        m_exchange_id = 0;
    } else {
        ar.XMember(m_exchange_id);
    }
}

void CKySeqFragPos::AssignNewItemId(ObjectIdSource& ids) {
    m_item_id = ids.NextObjectId();
}

std::size_t CKySeqFragPos::CountActiveGaps() const {
    return static_cast<std::size_t>(std::count_if(
        m_gaps.begin(), m_gaps.end(), [](const CSymbolOffset& gap) { return gap.m_active != 0; }));
}

// An inactive entry may itself hold a negative offset, so -1 alone does not prove that the index
// was out of range.
std::int32_t CKySeqFragPos::GetGapOffset(std::int32_t i) const {
    return i >= 0 && i < GetGapCount() ? m_gaps[static_cast<std::size_t>(i)].m_offset : -1;
}

bool CKySeqFragPos::IsGapActive(std::int32_t i) const {
    return i >= 0 && i < GetGapCount() && m_gaps[static_cast<std::size_t>(i)].m_active != 0;
}

// The list is not sorted again; a caller that changes the order has to call SortGaps.
void CKySeqFragPos::SetGapOffset(std::int32_t i, std::int32_t offset) {
    if (i >= 0 && i < GetGapCount()) {
        m_gaps[static_cast<std::size_t>(i)].m_offset = offset;
    }
}

// A negative index inserts at the front. The other entries keep their offsets, as only the list
// changes here.
void CKySeqFragPos::InsertGap(std::int32_t i, const CSymbolOffset& gap) {
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(i, 0)), m_gaps.size());
    m_gaps.insert(m_gaps.begin() + static_cast<std::ptrdiff_t>(at), gap);
}

bool CKySeqFragPos::HasGap(std::int32_t position) const {
    return std::any_of(m_gaps.begin(), m_gaps.end(), [position](const CSymbolOffset& gap) {
        return gap.m_active != 0 && gap.m_offset == position;
    });
}

// Stable, so entries with equal offsets, such as an inactive one beside an active one, keep their
// relative order.
void CKySeqFragPos::SortGaps() {
    std::stable_sort(
        m_gaps.begin(), m_gaps.end(),
        [](const CSymbolOffset& a, const CSymbolOffset& b) { return a.m_offset < b.m_offset; });
}

bool CKySeqFragPos::Fits(std::int64_t columns, std::int64_t readLength) const {
    // Far beyond any contig or read, and far enough from the integer limits that no sum or
    // difference of two offsets overflows.
    constexpr std::int64_t kFarthest = std::int64_t{1} << 30;
    // Widened to 64 bits so that end + 1 and end - start cannot overflow on extreme loaded values.
    const std::int64_t start = m_start;
    const std::int64_t end = m_end;
    // An empty placement passes with start == end + 1, for example 0 and -1 in a contig of no
    // columns.
    if (start < 0 || start > end + 1 || end >= columns || columns > kFarthest) {
        return false;
    }
    // Columns 10 to 19 with a read of 8 bases and 3 entries give max(10, 11) = 11, so active
    // offsets 0 to 11 are accepted. Inactive entries count towards the 11 as well.
    const std::int64_t text =
        std::max(end - start + 1, readLength + static_cast<std::int64_t>(m_gaps.size()));
    return std::all_of(m_gaps.begin(), m_gaps.end(), [&](const CSymbolOffset& gap) {
        return gap.m_active != 0 ? gap.m_offset >= 0 && gap.m_offset <= text
                                 : gap.m_offset >= -kFarthest && gap.m_offset <= kFarthest;
    });
}

// --- Keeping the gaps in step with the placed text ---------------------------------------------

void CKySeqFragPos::MarkGapsFromText(const std::string& text) {
    // Only the active entries are the text's gaps: an inactive one keeps the offset its gap had
    // before it went, where another gap or a "-" of the read's own may stand now.
    for (CSymbolOffset& gap : m_gaps) {
        if (gap.m_active == 0) {
            continue;
        }
        const bool inside =
            gap.m_offset >= 0 && static_cast<std::size_t>(gap.m_offset) < text.size();
        // An offset equal to the text's length, which Fits accepts, is switched off here, since no
        // symbol stands there.
        gap.m_active = inside && text[static_cast<std::size_t>(gap.m_offset)] == '-' ? 1 : 0;
    }
}

void CKySeqFragPos::UpdateGapsForEdit(std::int32_t mode, std::int32_t first, std::int32_t last,
                                      const std::string& text) {
    if (last < first) {
        std::swap(first, last);
    }
    const std::int32_t length = last - first + 1;
    // Deleting 5 to 7 switches off a gap at 6 and moves one at 9 to 6.
    if (mode == 0) {
        for (CSymbolOffset& gap : m_gaps) {
            if (gap.m_active == 0) {
                continue;
            }
            if (gap.m_offset >= first && gap.m_offset <= last) {
                gap.m_active = 0;
            } else if (gap.m_offset > last) {
                gap.m_offset -= length;
            }
        }
    } else if (mode == 1) {
        // Existing gaps move before the new ones are added, otherwise the new ones would be
        // shifted too. Inserting "A-" at 4 to 5 moves a gap from 4 to 6 and adds one at 5.
        for (CSymbolOffset& gap : m_gaps) {
            if (gap.m_active != 0 && gap.m_offset >= first) {
                gap.m_offset += length;
            }
        }
        // Every "-" inserted is a gap of its own, in the order of the text, before the first
        // active gap after the insertion.
        std::vector<CSymbolOffset> inserted;
        // A text shorter than the range adds gaps only for the letters it has, while the shift
        // above still uses the whole range.
        const std::size_t letters = std::min(text.size(), static_cast<std::size_t>(length));
        for (std::size_t i = 0; i < letters; ++i) {
            if (text[i] == '-') {
                inserted.emplace_back(first + static_cast<std::int32_t>(i), 1);
            }
        }
        // After the shift, a gap that stood at first lies beyond it, so this finds it as well;
        // with no later active gap the new entries go to the end.
        const auto after = std::find_if(m_gaps.begin(), m_gaps.end(), [first](const auto& g) {
            return g.m_active != 0 && g.m_offset > first;
        });
        m_gaps.insert(after, inserted.begin(), inserted.end());
    }
}

void CKySeqFragPos::UpdateGapsForGapRun(std::int32_t first, std::int32_t count) {
    if (count <= 0) {
        return;
    }
    // With first 4 and count 3, a gap at 4 moves to 7 and the new ones take 4, 5 and 6.
    for (CSymbolOffset& gap : m_gaps) {
        if (gap.m_active != 0 && gap.m_offset >= first) {
            gap.m_offset += count;
        }
    }
    // Each gap went in just before the first active one after it, where the next one follows.
    const auto after = std::find_if(m_gaps.begin(), m_gaps.end(), [first](const auto& g) {
        return g.m_active != 0 && g.m_offset > first;
    });
    std::vector<CSymbolOffset> run;
    run.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        run.emplace_back(first + i, 1);
    }
    m_gaps.insert(after, run.begin(), run.end());
}

void CKySeqFragPos::ShiftGaps(std::int32_t a, std::int32_t b, std::int32_t n) {
    if (n == 0) {
        return;
    }
    if (b < a) {
        std::swap(a, b);
    }
    // The stretch f..d that the block passes over lands at e.
    std::int32_t f = 0;
    std::int32_t d = 0;
    std::int32_t e = 0;
    // Moving 5 to 7 by 2 sends the stretch 8 to 9 to 5 to 6; moving it by -2 sends 3 to 4 to 6 to
    // 7.
    if (n > 0) {
        f = b + 1;
        d = b + n;
        e = a;
    } else {
        f = std::max(a + n, 0);
        d = std::max(a - 1, 0);
        e = std::max(b + n + 1, 0);
    }
    bool changed = false;
    for (CSymbolOffset& gap : m_gaps) {
        if (gap.m_active == 0) {
            continue;
        }
        // Both tests use the offset from before the move, so a gap is moved once even if it lands
        // in the other range.
        const std::int32_t g = gap.m_offset;
        if (g >= f && g <= d) {
            gap.m_offset = e + (g - f);
        } else if (g >= a && g <= b) {
            gap.m_offset = g + n;
        }
        changed = changed || gap.m_offset != g;
    }
    // Block and stretch trade places, so their entries may now be out of order.
    if (changed) {
        SortGaps();
    }
}

// In a placement of columns 10 to 19 a gap at 2 goes to 9 - 2 = 7. The span must therefore already
// match the placed text. Inactive entries are mirrored too, and a second call restores every
// offset.
void CKySeqFragPos::Reverse() {
    m_reversed = m_reversed != 0 ? 0 : 1;
    for (CSymbolOffset& gap : m_gaps) {
        gap.m_offset = (m_end - m_start) - gap.m_offset;
    }
    // Mirroring turns ascending offsets into descending ones.
    SortGaps();
}
