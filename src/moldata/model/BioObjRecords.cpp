/*
 * Gives the small records two outward forms: the archive layout through Exchange and, for creators
 * and user fields, coded text lines through WriteCoded. Each Exchange serves reading and writing
 * with the same calls, so their order is the stored layout and must not change. The coded form
 * uses its own member order, framed by an opening marker for the kind of record and a closing 50.
 */
#include "moldata/model/BioObjRecords.h"

#include <algorithm>

#include "moldata/model/ArchiveHelpers.h"
#include "moldata/stream/CodedLines.h"

using model_archive::XStrings;

void CCreatorData::Clear() {
    *this = CCreatorData();
}

void CCreatorData::Exchange(CRhArchive& ar) {
    ar.XMember(m_address1).XMember(m_address2).XMember(m_address3).XMember(m_address4);
    ar.XMember(m_email).XMember(m_fax).XMember(m_ftp).XMember(m_name).XMember(m_phone);
    ar.XMember(m_www);
}

// A field of type 2 counts as filled even without values; CKyFieldDef::HasContent treats that type
// alike.
bool CUserField::IsEmpty() const {
    return m_type != 2 && m_values.empty();
}

bool CUserField::IsEqual(const CUserField& other) const {
    const auto holdsAll = [](const std::vector<std::string>& in,
                             const std::vector<std::string>& of) {
        return std::all_of(of.begin(), of.end(), [&in](const std::string& value) {
            return std::find(in.begin(), in.end(), value) != in.end();
        });
    };
    // Order and repetition of the values do not matter, so both directions are checked.
    return m_name == other.m_name && m_type == other.m_type && holdsAll(m_values, other.m_values) &&
           holdsAll(other.m_values, m_values);
}

void CUserField::Exchange(CRhArchive& ar) {
    ar.XMember(m_name).XMember(m_type);
    XStrings(ar, m_values);
}

bool CKyFieldDef::HasContent() const {
    return m_type == 2 || !m_list_a.empty();
}

void CKyFieldDef::Exchange(CRhArchive& ar) {
    ar.XMember(m_text_a).XMember(m_text_b).XMember(m_type).XMember(m_number_a);
    ar.XWordArray(m_words_a);
    ar.XMember(m_number_b).XMember(m_number_c);
    // XStrings empties each list before reading, so old entries do not mix with those read.
    XStrings(ar, m_list_a);
    XStrings(ar, m_list_b);
    ar.XWordArray(m_words_b);
}

void CCreatorData::WriteCoded(std::vector<std::string>& lines) const {
    WriteCodedMarker(lines, 255);
    WriteCodedString(lines, 224, m_name, false);
    WriteCodedString(lines, 225, m_phone, false);
    WriteCodedString(lines, 226, m_fax, false);
    WriteCodedString(lines, 228, m_ftp, false);
    // 227 follows 228 here: the lines do not run in the order of their codes.
    WriteCodedString(lines, 227, m_email, false);
    WriteCodedString(lines, 229, m_www, false);
    WriteCodedString(lines, 230, m_address1, false);
    WriteCodedString(lines, 231, m_address2, false);
    WriteCodedString(lines, 232, m_address3, false);
    WriteCodedString(lines, 233, m_address4, false);
    WriteCodedMarker(lines, 50);
}

void CUserField::WriteCoded(std::vector<std::string>& lines) const {
    WriteCodedMarker(lines, 254);
    WriteCodedString(lines, 251, m_name, false);
    WriteCodedInt(lines, 252, m_type);
    WriteCodedStringList(lines, 253, m_values, false);
    WriteCodedMarker(lines, 50);
}
