/*
 * Empties, copies and archives the identifiers, texts and stamps shared by the database objects;
 * copying and loading both clear the object first.
 */
#include "moldata/model/KyDBObj.h"

void CKyDBObj::Clear() {
    m_id.clear();
    m_name.clear();
    m_alt_id.clear();
    m_description.clear();
    m_text1.clear();
    m_text2.clear();
    m_text3.clear();
    m_created = 0;
    m_modified = 0;
}

void CKyDBObj::CopyFrom(const CKyDBObj& other) {
    if (this == &other) {
        return;
    }
    Clear();
    m_id = other.m_id;
    m_name = other.m_name;
    m_alt_id = other.m_alt_id;
    m_description = other.m_description;
    m_text1 = other.m_text1;
    m_text2 = other.m_text2;
    m_text3 = other.m_text3;
    m_created = other.m_created;
    m_modified = other.m_modified;
}

void CKyDBObj::Exchange(CRhArchive& ar) {
    if (ar.IsLoading()) {
        Clear();
    }
    ar.XMember(m_id).XMember(m_name).XMember(m_alt_id);
    ar.XMember(m_text1).XMember(m_text2).XMember(m_text3);
    ar.XMember(m_created).XMember(m_modified);
    // Older files end here.
    if (!ar.IsEndOfObject()) {
        // The description is stored last, after the stamps, so that files without it still load;
        // it then stays empty from the Clear above.
        ar.XMember(m_description);
    }
}
