#pragma once

// One stored segment of a joined feature location: where it starts relative to the feature's
// start, and how far it reaches.

#include <cstdint>

#include "moldata/archive/RhArchive.h"

class CLocSeg : public CObject {
    RH_OBJECT(CLocSeg, CObject)

public:
    CLocSeg() = default;
    CLocSeg(std::int32_t start, std::int32_t length) : m_start(start), m_length(length) {}
    CLocSeg(const CLocSeg&) = default;
    CLocSeg& operator=(const CLocSeg&) = default;

    void Exchange(CRhArchive& ar) { ar.XMember(m_start).XMember(m_length); }

    // First position relative to the feature's start (0: the segment begins there).
    std::int32_t m_start = 0;
    // Last position minus first (0 for one base), measured forward around a circular molecule.
    std::int32_t m_length = 0;
};
