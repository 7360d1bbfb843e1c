#pragma once

// The short sequence objects that are searched for on molecules: restriction enzymes,
// oligonucleotides and sequence patterns.

#include <cstdint>
#include <string>

#include "moldata/model/KyBioObj.h"

// A restriction enzyme.
class CKyEnz : public CKyBioObj {
    RH_OBJECT(CKyEnz, CKyBioObj)

public:
    CKyEnz() : CKyBioObj(enzyme) {}

    void Exchange(CRhArchive& ar);

    std::string m_site;       // recognition site, one letter per base
    std::int32_t m_cut = 0;   // cut position on the strand of the site
    std::int32_t m_cut2 = 0;  // cut position on the complementary strand
};

// An oligonucleotide.
class CKyOligo : public CKyBioObj {
    RH_OBJECT(CKyOligo, CKyBioObj)

public:
    CKyOligo() : CKyBioObj(oligo) {}

    void Exchange(CRhArchive& ar);

    std::int32_t m_oligo_value1 = 0;
    std::int32_t m_oligo_value2 = 0;
    std::string m_oligo_sequence;
};

// A sequence pattern.
class CKyPattern : public CKyBioObj {
    RH_OBJECT(CKyPattern, CKyBioObj)

public:
    CKyPattern() : CKyBioObj(pattern) {}

    void Exchange(CRhArchive& ar);

    std::int32_t m_pattern_value = 0;
    std::string m_pattern;
};
