#include "moldata/model/KyBioObj.h"

#include "moldata/model/ArchiveHelpers.h"

using model_archive::XOwnedList;
using model_archive::XStrings;

CKyBioObj::CKyBioObj(std::int32_t type) : m_type(type) {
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
    ar.XMember(unused);
    XStrings(ar, m_keywords);
    XStrings(ar, m_comments);
    XStrings(ar, m_reference_lines);
    XOwnedList(ar, m_user_fields);
    ar.XObjectByClass(&CCreatorData::Runtime(), m_author);
    ar.XObjectByClass(&CCreatorData::Runtime(), m_owner);
}
