#pragma once

// A molecule description record of the molecule database: a molecule and four numbers. Kept and
// written back only.

#include <cstdint>

#include "moldata/model/KyMol.h"

class CKyMolDE : public CObject {
    RH_OBJECT(CKyMolDE, CObject)

public:
    void Exchange(CRhArchive& ar) {
        ar.XMember(m_de_value1);
        ar.XObjectByClass(&CKyMol::Runtime(), m_molecule);
        ar.XMember(m_de_value2).XMember(m_de_value3).XMember(m_de_value4);
    }

    std::int32_t m_de_value1 = 0;
    CKyMol m_molecule;
    std::int32_t m_de_value2 = 0;
    std::int32_t m_de_value3 = 0;
    std::int32_t m_de_value4 = 0;
};
