/*
 * Copies primers and PCR products and passes their fields through an archive. One Exchange per
 * type serves both loading and saving, so the order of its calls is the stored layout. A product
 * owns its two primers: its constructors make new ones or deep copies, so both pointers start out
 * non-null.
 */
#include "moldata/model/KyPrimer.h"

#include "moldata/model/ArchiveHelpers.h"

using model_archive::XStrings;

void CKyThermPar::Exchange(CRhArchive& ar) {
    for (double& value : m_values) {
        ar.XMember(value);
    }
}

CKyPrimer::CKyPrimer() : m_binding(0, 0, 0) {}

// The position record is rebuilt from its three numbers because its unique_ptr attachment makes
// KySitePos move-only; a defaulted copy would not compile.
CKyPrimer::CKyPrimer(const CKyPrimer& other)
    : m_oligo(other.m_oligo),
      m_primer_value1(other.m_primer_value1),
      m_primer_value2(other.m_primer_value2),
      m_primer_value3(other.m_primer_value3),
      m_binding(other.m_binding.m_pos, other.m_binding.m_pos_info, other.m_binding.m_pos_extra),
      m_therm(other.m_therm),
      m_primer_flags(other.m_primer_flags) {}

void CKyPrimer::Exchange(CRhArchive& ar) {
    ar.XObjectByClass(&CKyOligo::Runtime(), m_oligo);
    ar.XMember(m_primer_value1).XMember(m_primer_value2).XMember(m_primer_value3);
    ar.XObjectByClass(&KySitePos::Runtime(), m_binding);
    ar.XObject(m_therm, "ThermPar");
    // Four flags go out without a count, so changing the array's length changes the stored layout.
    for (std::int32_t& flag : m_primer_flags) {
        ar.XMember(flag);
    }
}

CKyPCRProduct::CKyPCRProduct()
    : m_primer1(std::make_unique<CKyPrimer>()), m_primer2(std::make_unique<CKyPrimer>()) {}

namespace {

// Returns a fresh object in either case, so a product never shares a primer with its source.
std::unique_ptr<CKyPrimer> PrimerCopy(const CKyPrimer* primer) {
    return primer != nullptr ? std::make_unique<CKyPrimer>(*primer) : std::make_unique<CKyPrimer>();
}

}  // namespace

CKyPCRProduct::CKyPCRProduct(const CKyPCRProduct& other)
    : CObject(),
      m_primer1(PrimerCopy(other.m_primer1.get())),
      m_primer2(PrimerCopy(other.m_primer2.get())),
      m_product_value1(other.m_product_value1),
      m_product_value2(other.m_product_value2),
      m_product_ints(other.m_product_ints),
      m_product_numbers(other.m_product_numbers) {}

CKyPCRProduct::CKyPCRProduct(const CKyPrimer* first, const CKyPrimer* second)
    : m_primer1(PrimerCopy(first)), m_primer2(PrimerCopy(second)) {
    // Values of 20 and 22 give 42; with either primer missing the sum stays at its default of 0.
    if (first != nullptr && second != nullptr) {
        // Wraps as 32-bit arithmetic does rather than overflowing.
        m_product_value2 =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(first->m_primer_value2) +
                                      static_cast<std::uint32_t>(second->m_primer_value2));
    }
}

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
