/*
 * Copies, checks, archives and prints enzymes, oligos and patterns, three small classes built the
 * same way on CKyBioObj. Each copy constructor and each Exchange handles the shared part through
 * CKyBioObj, and each WriteCoded nests the shared block inside its own.
 */
#include "moldata/model/KyEnz.h"

#include "moldata/model/SiteLetters.h"
#include "moldata/stream/CodedLines.h"

CKyEnz::CKyEnz(const CKyEnz& other)
    : CKyBioObj(other.m_type), m_site(other.m_site), m_cut(other.m_cut), m_cut2(other.m_cut2) {
    // CKyBioObj cannot be copy-constructed, so the base is built from the type and filled here;
    // this also takes over the other's sequence kind, whatever the type implied.
    CKyBioObj::CopyFrom(other);
}

bool CKyEnz::IsValid() const {
    // A cut of 0 counts as not given. A named enzyme with the palindromic site GAATTC passes with
    // cuts 1 and 0, since one cut describes both strands; GGTCTC also needs a second cut.
    return !m_name.empty() && !m_site.empty() && m_cut != 0 &&
           (IsPalindromicSite(m_site) || m_cut2 != 0);
}

void CKyEnz::WriteCoded(std::vector<std::string>& lines) const {
    WriteCodedMarker(lines, 501);
    CKyBioObj::WriteCoded(lines);
    WriteCodedInt(lines, 32, m_cut);
    WriteCodedInt(lines, 33, m_cut2);
    WriteCodedString(lines, 31, m_site, false);
    // This 50 closes block 501; the shared block has already written its own 50.
    WriteCodedMarker(lines, 50);
}

CKyOligo::CKyOligo(const CKyOligo& other)
    : CKyBioObj(other.m_type),
      m_oligo_value1(other.m_oligo_value1),
      m_oligo_value2(other.m_oligo_value2),
      m_oligo_sequence(other.m_oligo_sequence) {
    CKyBioObj::CopyFrom(other);
}

void CKyOligo::WriteCoded(std::vector<std::string>& lines) const {
    WriteCodedMarker(lines, 502);
    CKyBioObj::WriteCoded(lines);
    WriteCodedInt(lines, 28, m_oligo_value1);
    WriteCodedInt(lines, 29, m_oligo_value2);
    WriteCodedText(lines, 30, m_oligo_sequence, false);
    WriteCodedMarker(lines, 50);
}

CKyPattern::CKyPattern(const CKyPattern& other)
    : CKyBioObj(other.m_type), m_pattern_value(other.m_pattern_value), m_pattern(other.m_pattern) {
    CKyBioObj::CopyFrom(other);
}

void CKyPattern::WriteCoded(std::vector<std::string>& lines) const {
    WriteCodedMarker(lines, 503);
    CKyBioObj::WriteCoded(lines);
    // Code 44 also marks the keywords inside the shared block, so a reader must tell the two apart
    // by the block they stand in.
    WriteCodedInt(lines, 44, m_pattern_value);
    WriteCodedText(lines, 45, m_pattern, false);
    WriteCodedMarker(lines, 50);
}

void CKyEnz::Exchange(CRhArchive& ar) {
    ar.XObjectByClass(&CKyBioObj::Runtime(), *this);
    // The archive holds the site before the cuts, unlike the coded lines; changing this order
    // would misread stored enzymes.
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
