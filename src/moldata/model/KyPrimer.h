#pragma once

// The records of a primer design: a primer (its oligo, binding position and thermodynamic
// parameters) and a PCR product made by two primers. Kept and written back only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/model/KyEnz.h"
#include "moldata/model/KySite.h"

// The six thermodynamic parameters of a primer, stored as the record "ThermPar".
struct CKyThermPar {
    std::array<double, 6> m_values{};

    void Exchange(CRhArchive& ar);
};

class CKyPrimer : public CObject {
    RH_OBJECT(CKyPrimer, CObject)

public:
    CKyPrimer();
    // A copy of the oligo, the values, the position record's three numbers (no attachment), the
    // thermodynamic parameters and the flags.
    CKyPrimer(const CKyPrimer& other);
    CKyPrimer& operator=(const CKyPrimer&) = delete;

    void Exchange(CRhArchive& ar);

    CKyOligo m_oligo;
    std::int32_t m_primer_value1 = -1;
    std::int32_t m_primer_value2 = 0;
    std::int32_t m_primer_value3 = 0;
    KySitePos m_binding;  // {0, 0, 0} when new
    CKyThermPar m_therm;
    std::array<std::int32_t, 4> m_primer_flags{};
};

class CKyPCRProduct : public CObject {
    RH_OBJECT(CKyPCRProduct, CObject)

public:
    // Two new default primers.
    CKyPCRProduct();
    // Copies of the other's primers (a default primer where it has none), values and numbers;
    // the string lists stay empty.
    CKyPCRProduct(const CKyPCRProduct& other);
    // Copies of the given primers (a default primer for each one not given); when both are
    // given, m_product_value2 is the sum of their m_primer_value2.
    CKyPCRProduct(const CKyPrimer* first, const CKyPrimer* second);
    CKyPCRProduct& operator=(const CKyPCRProduct&) = delete;

    void Exchange(CRhArchive& ar);

    std::unique_ptr<CKyPrimer> m_primer1;  // null only when a file says so
    std::unique_ptr<CKyPrimer> m_primer2;
    std::int32_t m_product_value1 = -1;
    std::int32_t m_product_value2 = 0;
    std::vector<std::string> m_product_list1;
    std::vector<std::string> m_product_list2;
    std::array<std::int32_t, 3> m_product_ints{};
    std::array<double, 3> m_product_numbers{};
};
