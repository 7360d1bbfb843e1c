/*
 * Builds, copies, archives and prints as coded lines the part that sequence-carrying objects
 * share. Clear, CopyFrom and Exchange each run the CKyDBObj step before this class's own members,
 * while WriteCoded reads the base members directly. Copying and loading both start from an emptied
 * object, so older content does not mix with the new.
 */
#include "moldata/model/KyBioObj.h"

#include "moldata/stream/CodedLines.h"

#include "moldata/model/ArchiveHelpers.h"

using model_archive::XOwnedList;
using model_archive::XStrings;

CKyBioObj::CKyBioObj(std::int32_t type) : m_type(type) {
    // Type 2 switches the kind to aminoAcids; type 1 or 4 keeps the default, nucleotides.
    if (type == 2 || type == 6 || type == 10 || type == 11) {
        m_seq_kind = aminoAcids;
    }
}

void CKyBioObj::Clear() {
    CKyDBObj::Clear();
    m_keywords.clear();
    m_comments.clear();
    m_reference_lines.clear();
    m_user_fields.clear();
    m_author.Clear();
    m_owner.Clear();
}

void CKyBioObj::CopyFrom(const CKyBioObj& other) {
    // Without this test a self-copy would empty its own source in Clear.
    if (this == &other) {
        return;
    }
    Clear();
    CKyDBObj::CopyFrom(other);
    m_type = other.m_type;
    m_seq_kind = other.m_seq_kind;
    m_comments = other.m_comments;
    m_keywords = other.m_keywords;
    m_reference_lines = other.m_reference_lines;
    // The fields are owned through unique_ptr, so each is duplicated; a null entry must not be in
    // the list.
    for (const auto& field : other.m_user_fields) {
        m_user_fields.push_back(std::make_unique<CUserField>(*field));
    }
    m_author.CopyFrom(other.m_author);
    m_owner.CopyFrom(other.m_owner);
}

void CKyBioObj::Exchange(CRhArchive& ar) {
    if (ar.IsLoading()) {
        Clear();
    }
    ar.XObjectByClass(&CKyDBObj::Runtime(), *this);
    ar.XMember(m_type).XMember(m_seq_kind);
    // A member that is no longer kept: written empty, dropped on reading.
    std::string unused;
    // The string still has its place in the stored order: without this step the keywords would be
    // read from the wrong position.
    ar.XMember(unused);
    XStrings(ar, m_keywords);
    XStrings(ar, m_comments);
    XStrings(ar, m_reference_lines);
    XOwnedList(ar, m_user_fields);
    ar.XObjectByClass(&CCreatorData::Runtime(), m_author);
    ar.XObjectByClass(&CCreatorData::Runtime(), m_owner);
}

void CKyBioObj::WriteCoded(std::vector<std::string>& lines) const {
    WriteCodedMarker(lines, 511);
    WriteCodedInt(lines, 2, m_type);
    WriteCodedInt(lines, 3, m_seq_kind);
    WriteCodedString(lines, 4, m_name, false);
    WriteCodedString(lines, 71, m_id, false);
    WriteCodedString(lines, 279, m_alt_id, false);
    WriteCodedString(lines, 6, m_description, false);
    WriteCodedLong(lines, 236, m_created);
    WriteCodedLong(lines, 237, m_modified);
    WriteCodedStringList(lines, 44, m_keywords, false);
    WriteCodedStringList(lines, 9, m_comments, false);
    m_author.WriteCoded(lines);
    m_owner.WriteCoded(lines);
    for (const auto& field : m_user_fields) {
        field->WriteCoded(lines);
    }
    WriteCodedMarker(lines, 50);
}
