/*
 * Stores analysis groups layer by layer: each Exchange first hands the object to its base class
 * and then handles its own members, so the base part comes first in the archive.
 */
#include "moldata/model/KyAnalysisGroup.h"

#include "moldata/model/ArchiveHelpers.h"

using model_archive::XOwnedList;
using model_archive::XStrings;

void CKyAnalysisGroup::Exchange(CRhArchive& ar) {
    ar.XObjectByClass(&CKyDBObj::Runtime(), *this);
    ar.XMember(m_group_text);
}

CKyAnGroup::CKyAnGroup(std::string groupText, std::int32_t kind, std::int32_t value)
    : m_an_kind(kind), m_an_value(value) {
    m_group_text = std::move(groupText);
}

void CKyAnGroup::Exchange(CRhArchive& ar) {
    ar.XObjectByClass(&CKyAnalysisGroup::Runtime(), *this);
    ar.XMember(m_an_kind).XMember(m_an_value);
    XStrings(ar, m_an_lines);
    XOwnedList(ar, m_sites);
    // Older files end here, or after the second text; what they lack keeps its default.
    if (ar.IsLoading()) {
        // Resets both beforehand, so loading into a used object leaves no earlier text or
        // attachment when the data ends early.
        m_an_text.clear();
        m_an_attachment.reset();
    }
    if (!ar.IsEndOfObject()) {
        ar.XMember(m_an_text);
        if (!ar.IsEndOfObject()) {
            ar.XObjectPtr(m_an_attachment);
        }
    }
}
