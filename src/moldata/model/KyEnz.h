#pragma once

// The short sequence objects that are searched for on molecules: restriction enzymes,
// oligonucleotides and sequence patterns.
//
// CKyEnz's members are defined in:
// - KyEnz.cpp: the enzyme's copy, archive, check and coded text;
// - moldata/genetics/EnzymeList.cpp: the reading of one entry of an enzyme list file.

#include <cstdint>
#include <string>
#include <vector>

#include "moldata/model/KyBioObj.h"

class CKyStream;

// A restriction enzyme.
class CKyEnz : public CKyBioObj {
    RH_OBJECT(CKyEnz, CKyBioObj)

public:
    CKyEnz() : CKyBioObj(enzyme) {}
    // An enzyme object of another bio-object type (and its sequence kind).
    explicit CKyEnz(std::int32_t type) : CKyBioObj(type) {}
    // The other's type, everything of its biological-object part, its site and cuts.
    CKyEnz(const CKyEnz& other);
    CKyEnz& operator=(const CKyEnz&) = delete;

    // True when the name and site are not empty, the first cut is not 0, and the site is
    // palindromic or the second cut is not 0.
    bool IsValid() const;

    // Reads the next entry of an enzyme list (two-letter line codes; "ID" opens the entry, "//"
    // ends it) into this enzyme without clearing it first: members the entry does not give keep
    // their values, lists grow. True when "//" ended the entry; false when the stream ended first,
    // even when part of an entry was read.
    bool ReadEnzymeEntry(CKyStream& stream);

    // Appends the enzyme as coded lines: marker 501, the biological-object block, the cuts and
    // the site, marker 50.
    void WriteCoded(std::vector<std::string>& lines) const;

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
    explicit CKyOligo(std::int32_t type) : CKyBioObj(type) {}
    CKyOligo(const CKyOligo& other);
    CKyOligo& operator=(const CKyOligo&) = delete;

    // Appends the oligo as coded lines: marker 502, the biological-object block, its values and
    // sequence, marker 50.
    void WriteCoded(std::vector<std::string>& lines) const;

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
    explicit CKyPattern(std::int32_t type) : CKyBioObj(type) {}
    CKyPattern(const CKyPattern& other);
    CKyPattern& operator=(const CKyPattern&) = delete;

    // Appends the pattern as coded lines: marker 503, the biological-object block, its value and
    // text, marker 50.
    void WriteCoded(std::vector<std::string>& lines) const;

    void Exchange(CRhArchive& ar);

    std::int32_t m_pattern_value = 0;
    std::string m_pattern;
};
