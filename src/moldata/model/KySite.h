#pragma once

// The hits of one enzyme, oligo or pattern on a molecule: the object searched for and a table of
// position records.

#include <cstdint>
#include <memory>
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
    CKySite(const CKySite&) = delete;
    CKySite& operator=(const CKySite&) = delete;

    void Exchange(CRhArchive& ar);

    std::int32_t m_kind = kindNone;
    std::int32_t m_site_number = -1;
    std::unique_ptr<CKyBioObj> m_object;  // the enzyme, oligo or pattern; null for kind 1
    // Header first (m_pos the number of hits n, m_pos_info the step s), then the hits: with
    // step 1 hit i is record i, with a step s above 1 it is record i * s - 1; n * s + 1 records
    // in all. Never empty.
    std::vector<KySitePos> m_positions;
    std::unique_ptr<CObject> m_attachment;
};
