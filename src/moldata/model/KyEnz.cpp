#include "moldata/model/KyEnz.h"

void CKyEnz::Exchange(CRhArchive& ar) {
    ar.XObjectByClass(&CKyBioObj::Runtime(), *this);
    ar.XMember(m_site).XMember(m_cut).XMember(m_cut2);
}

void CKyOligo::Exchange(CRhArchive& ar) {
    ar.XObjectByClass(&CKyBioObj::Runtime(), *this);
    ar.XMember(m_oligo_value1).XMember(m_oligo_value2).XMember(m_oligo_sequence);
}

void CKyPattern::Exchange(CRhArchive& ar) {
    ar.XObjectByClass(&CKyBioObj::Runtime(), *this);
    ar.XMember(m_pattern_value).XMember(m_pattern);
}
