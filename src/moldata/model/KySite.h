#pragma once

// The hits of one enzyme, oligo or pattern on a molecule: the object searched for and a table of
// position records.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhArchive.h"
#include "moldata/model/KyBioObj.h"

// One record of a site's position table (in the table's first record: the number of hits and
// the table's step).
class KySitePos : public CObject {
    RH_OBJECT(KySitePos, CObject)

public:
    KySitePos() = default;
    KySitePos(std::int32_t pos, std::int32_t info, std::int32_t extra)
        : m_pos(pos), m_pos_info(info), m_pos_extra(extra) {}
    KySitePos(KySitePos&&) = default;
    KySitePos& operator=(KySitePos&&) = default;

    void Exchange(CRhArchive& ar);

    std::int32_t m_pos = 0;  // 1-based position on the molecule
    std::int32_t m_pos_info = 1;
    std::int32_t m_pos_extra = 0;
    std::unique_ptr<CObject> m_attachment;
};

class CKySite : public CObject {
    RH_OBJECT(CKySite, CObject)

public:
    // What was searched for.
    static constexpr std::int32_t kindNone = 1;
    static constexpr std::int32_t kindEnzyme = 2;
    static constexpr std::int32_t kindOligo = 3;
    static constexpr std::int32_t kindPattern = 4;

    // Kind 1, no object, a table holding only its header {0 hits, step 1}.
    CKySite();
    // Copies the kind, the site number, a copy of the searched enzyme, oligo or pattern and the
    // position table's numbers; no attachments.
    CKySite(const CKySite& other);
    CKySite& operator=(const CKySite&) = delete;

    // Hit queries. A hit number outside 1 to the number of hits, a step of 0 or less, or a record
    // that the table does not hold (a damaged file) answers -1 (false).
    std::int32_t GetPositionCount() const {
        return m_positions.empty() ? 0 : m_positions.front().m_pos;
    }
    std::int32_t GetStep() const {
        return m_positions.empty() ? 0 : m_positions.front().m_pos_info;
    }
    // The 1-based position of hit i.
    std::int32_t GetPosition(std::int32_t i) const;
    bool IsSingleHit() const { return GetPositionCount() == 1; }
    // The hit's second number divided by 3.
    std::int32_t GetHitInfoQuotient(std::int32_t i) const;
    // The hit's third number.
    std::int32_t GetHitExtra(std::int32_t i) const;
    // True when the hit's second number leaves 1 when divided by 3.
    bool IsHitInfoRemainderOne(std::int32_t i) const;
    // Whether the searched nucleotide text holds a letter other than a, c, g or t (false for
    // kind 1, without an object, or for a protein).
    bool IsAmbiguous() const;
    // Whether the searched nucleotide text reads the same as its reverse complement (false as
    // IsAmbiguous).
    bool IsPalindromic() const;

    void Exchange(CRhArchive& ar);

    std::int32_t m_kind = kindNone;
    std::int32_t m_site_number = -1;
    std::unique_ptr<CKyBioObj> m_object;  // the enzyme, oligo or pattern; null for kind 1
    // Header first (m_pos the number of hits n, m_pos_info the step s), then the hits: with
    // step 1 hit i is record i, with a step s above 1 it is record i * s - 1; n * s + 1 records
    // in all. Never empty.
    std::vector<KySitePos> m_positions;
    std::unique_ptr<CObject> m_attachment;

private:
    // The record of hit i, or null.
    const KySitePos* Hit(std::int32_t i) const;
    // The sequence text of the searched object; false when there is none to test.
    bool SearchedText(std::string& text) const;
};
