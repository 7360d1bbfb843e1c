#pragma once

// Where a fragment lies in a contig: the contig columns it covers, its orientation and the gap
// symbols standing in its placed text. Every copy of the read in the contig carries its key.

#include <cstdint>
#include <string>
#include <vector>

#include "moldata/archive/RhObject.h"

class CRhArchive;
class ObjectIdSource;

// One gap symbol of a placed text: its index in the text and whether it still exists there.
// An inactive entry keeps its offset and is passed over by everything that reads gaps.
class CSymbolOffset : public CObject {
    RH_OBJECT(CSymbolOffset, CObject)

public:
    CSymbolOffset() = default;
    CSymbolOffset(std::int32_t offset, std::int32_t active) : m_offset(offset), m_active(active) {}
    CSymbolOffset(const CSymbolOffset& other) = default;
    CSymbolOffset& operator=(const CSymbolOffset& other) = default;

    // The archive record "SymbolOffset".
    void Exchange(CRhArchive& ar);

    bool operator==(const CSymbolOffset& other) const {
        return m_offset == other.m_offset && m_active == other.m_active;
    }

    std::int32_t m_offset = 0;
    std::int32_t m_active = 1;
};

// The placement of one fragment (or of a fragment made from another contig) in a contig.
class CKySeqFragPos : public CObject {
    RH_OBJECT(CKySeqFragPos, CObject)

public:
    // Placement kinds.
    static constexpr std::int32_t kindFragment = 0;
    static constexpr std::int32_t kindContigItem = 1;

    CKySeqFragPos() = default;
    CKySeqFragPos(const CKySeqFragPos& other) : CObject() { CopyFrom(other); }
    CKySeqFragPos& operator=(const CKySeqFragPos& other);

    // Every field, with new copies of the gap entries.
    void CopyFrom(const CKySeqFragPos& other);

    // The archive record "FragmentPosition". Loading refuses gap entries of any other class.
    void Exchange(CRhArchive& ar);

    // The item id becomes the next id of the source.
    void AssignNewItemId(ObjectIdSource& ids);

    // --- Gaps (indices outside the array read as offset -1, inactive) --------------------

    std::int32_t GetGapCount() const { return static_cast<std::int32_t>(m_gaps.size()); }
    // How many of the entries are active: the gaps a placed copy gets.
    std::size_t CountActiveGaps() const;
    std::int32_t GetGapOffset(std::int32_t i) const;
    bool IsGapActive(std::int32_t i) const;
    void SetGapOffset(std::int32_t i, std::int32_t offset);
    void AddGap(const CSymbolOffset& gap) { m_gaps.push_back(gap); }
    // Inserts the entry before index i (appends for an index past the end).
    void InsertGap(std::int32_t i, const CSymbolOffset& gap);
    // Whether an active gap stands at the position of the placed text.
    bool HasGap(std::int32_t position) const;
    // Sorts the entries by offset, ascending.
    void SortGaps();

    // --- Keeping the gaps in step with the placed text ---------------------------------

    // Each entry becomes active exactly when its offset indexes the text and the text has "-"
    // there.
    void MarkGapsFromText(const std::string& text);
    // After an edit of the placed text covering positions first to last: mode 0 (deletion)
    // deactivates the gaps inside and moves later ones left; mode 1 (insertion, `text` the
    // letters now at first..last) moves the gaps at or after first right and adds a gap for
    // every "-" of the text. Other modes change nothing.
    void UpdateGapsForEdit(std::int32_t mode, std::int32_t first, std::int32_t last,
                           const std::string& text);
    // After `count` gaps went into the placed text one after another at first, first + 1, ...:
    // the same as mode 1 for each of them with "-", at the cost of one.
    void UpdateGapsForGapRun(std::int32_t first, std::int32_t count);
    // The block of the placed text from a to b moves by n positions and the stretch it passes
    // over moves the other way; the gaps follow.
    void ShiftGaps(std::int32_t a, std::int32_t b, std::int32_t n);
    // Turns the placement to the other strand: the reversed flag toggles and every gap is
    // mirrored within the placement.
    void Reverse();

    bool IsReversed() const { return m_reversed != 0; }

    // Whether the placement fits a contig of `columns` columns and a read of `readLength` bases,
    // as loading requires before anything uses it: 0 <= start <= end + 1 <= columns <= 2^30;
    // every active gap within the placed text (0 to the longer of the placement and the read
    // with all the gaps); every inactive one, which indexes nothing, within +-2^30 so that
    // moving it cannot overflow.
    bool Fits(std::int64_t columns, std::int64_t readLength) const;

    std::string m_id;                // id text of the placed fragment (or contig)
    std::int32_t m_key = 0;          // key of the placed fragment
    std::int32_t m_item_id = 0;      // object id of the placement
    std::int32_t m_exchange_id = 0;  // number in an exchange document
    std::int32_t m_kind = kindFragment;
    std::int32_t m_reserved = 0;
    std::int32_t m_start = 0;  // first contig column covered
    std::int32_t m_end = 0;    // last contig column covered
    std::vector<CSymbolOffset> m_gaps;
    std::int32_t m_reversed = 0;
};
