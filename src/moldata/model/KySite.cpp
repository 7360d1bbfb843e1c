#include "moldata/model/KySite.h"

#include "moldata/model/ArchiveHelpers.h"

using model_archive::XOwnedObject;

void KySitePos::Exchange(CRhArchive& ar) {
    ar.XMember(m_pos).XMember(m_pos_info).XMember(m_pos_extra);
    // Older files end here; the record then has no attachment.
    if (ar.IsLoading()) {
        m_attachment.reset();
    }
    if (!ar.IsEndOfObject()) {
        ar.XObjectPtr(m_attachment);
    }
}

CKySite::CKySite() {
    m_positions.emplace_back(0, 1, 0);
}

void CKySite::Exchange(CRhArchive& ar) {
    ar.XMember(m_kind).XMember(m_site_number);
    XOwnedObject(ar, m_object);
    // The position table: an object list of "SitePosition" records, header included. It is
    // written as held (n * s + 1 records for every table this program makes) and read record
    // by record, so a damaged count cannot make it allocate more than the file holds.
    int count = static_cast<int>(m_positions.size());
    ar.XObjectListHeader(count);
    if (ar.IsLoading()) {
        if (count < 0) {
            ar.Fail(CRhArchiveException::badArchive);
        }
        std::vector<KySitePos> table;
        for (int i = 0; i < count; ++i) {
            ar.XObjectByClass(&KySitePos::Runtime(), table.emplace_back());
        }
        // A table keeps at least its header: an empty one reads as "no hits".
        if (table.empty()) {
            table.emplace_back(0, 1, 0);
        }
        m_positions = std::move(table);
    } else {
        for (KySitePos& record : m_positions) {
            ar.XObjectByClass(&KySitePos::Runtime(), record);
        }
    }
    ar.XListEnd();
    // Older files end here; the site then has no attachment.
    if (ar.IsLoading()) {
        m_attachment.reset();
    }
    if (!ar.IsEndOfObject()) {
        ar.XObjectPtr(m_attachment);
    }
}
