#pragma once

// A block of calculated protein parameters: single values and six tables with one entry per
// letter of the amino-acid alphabet. Kept and written back only.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "moldata/archive/RhArchive.h"

// The amino-acid alphabet of the parameter tables, in table order.
inline constexpr std::string_view aminoAcidAlphabet = "ACDEFGHIKLMNPQRSTVWYBZX";

class CKyCalcProtPar : public CObject {
    RH_OBJECT(CKyCalcProtPar, CObject)

public:
    // Every value 0; every table one 0 per letter of the alphabet.
    CKyCalcProtPar();

    void Exchange(CRhArchive& ar);

    // The single values, declared and stored in this order.
    std::array<double, 2> m_numbers_a{};
    std::int32_t m_integer_a = 0;
    std::array<double, 6> m_numbers_b{};
    std::int32_t m_integer_b = 0;
    std::array<double, 5> m_numbers_c{};
    // The tables, stored in this order.
    std::vector<double> m_table1;
    std::vector<double> m_table2;
    std::vector<std::int32_t> m_table3;
    std::vector<double> m_table4;
    std::vector<double> m_table5;
    std::vector<std::int32_t> m_table6;
    // Added later.
    std::array<std::int32_t, 2> m_trailing{};
};
