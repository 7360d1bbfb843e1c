#include "moldata/model/KyPrimer.h"

#include "moldata/model/ArchiveHelpers.h"

using model_archive::XStrings;

void CKyThermPar::Exchange(CRhArchive& ar) {
    for (double& value : m_values) {
        ar.XMember(value);
    }
}

CKyPrimer::CKyPrimer() : m_binding(0, 0, 0) {}

void CKyPrimer::Exchange(CRhArchive& ar) {
    ar.XObjectByClass(&CKyOligo::Runtime(), m_oligo);
    ar.XMember(m_primer_value1).XMember(m_primer_value2).XMember(m_primer_value3);
    ar.XObjectByClass(&KySitePos::Runtime(), m_binding);
    ar.XObject(m_therm, "ThermPar");
    for (std::int32_t& flag : m_primer_flags) {
        ar.XMember(flag);
    }
}

CKyPCRProduct::CKyPCRProduct()
    : m_primer1(std::make_unique<CKyPrimer>()), m_primer2(std::make_unique<CKyPrimer>()) {}

void CKyPCRProduct::Exchange(CRhArchive& ar) {
    // Both primers are read and written as "Primer" objects.
    ar.XObjectPtr(m_primer1).XObjectPtr(m_primer2);
    ar.XMember(m_product_value1).XMember(m_product_value2);
    XStrings(ar, m_product_list1);
    XStrings(ar, m_product_list2);
    for (std::int32_t& value : m_product_ints) {
        ar.XMember(value);
    }
    for (double& value : m_product_numbers) {
        ar.XMember(value);
    }
}
