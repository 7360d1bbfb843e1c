#include "moldata/model/KyCalcProtPar.h"

CKyCalcProtPar::CKyCalcProtPar()
    : m_table1(aminoAcidAlphabet.size()),
      m_table2(aminoAcidAlphabet.size()),
      m_table3(aminoAcidAlphabet.size()),
      m_table4(aminoAcidAlphabet.size()),
      m_table5(aminoAcidAlphabet.size()),
      m_table6(aminoAcidAlphabet.size()) {}

void CKyCalcProtPar::Exchange(CRhArchive& ar) {
    for (double& value : m_numbers_a) {
        ar.XMember(value);
    }
    ar.XMember(m_integer_a);
    for (double& value : m_numbers_b) {
        ar.XMember(value);
    }
    ar.XMember(m_integer_b);
    for (double& value : m_numbers_c) {
        ar.XMember(value);
    }
    // Each table is written with the entries it holds and read with the count its file gives.
    ar.XArray(m_table1).XArray(m_table2).XArray(m_table3);
    ar.XArray(m_table4).XArray(m_table5).XArray(m_table6);
    // Older files end here; the two values are then 0.
    if (ar.IsLoading()) {
        m_trailing = {};
    }
    if (!ar.IsEndOfObject()) {
        ar.XMember(m_trailing[0]).XMember(m_trailing[1]);
    }
}
