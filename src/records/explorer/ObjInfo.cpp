#include "records/explorer/ObjInfo.h"

#include "moldata/archive/RhArchive.h"

void CObjInfo::Exchange(CRhArchive& ar) {
    ar.XMember(m_name).XMember(m_id).XMember(m_type).XMember(m_parent);
}
