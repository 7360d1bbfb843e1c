/*
 * Copies and archives a feature and formats its position as text. The label and note live in the
 * base part, so the copy sets them by hand, and loading fills them from the older-form texts when
 * the base part brought none.
 */
#include "moldata/model/KyFeature.h"

#include "moldata/model/ArchiveHelpers.h"

using model_archive::XOwnedList;
using model_archive::XStrings;

CKyFeature::CKyFeature(const CKyFeature& other)
    : CKyDBObj(),
      m_feature_type(other.m_feature_type),
      m_alt_type(other.m_alt_type),
      m_complement(other.m_complement),
      m_start(other.m_start),
      m_end(other.m_end),
      m_imported(other.m_imported),
      m_usable(other.m_usable),
      m_unplaced(0),
      m_start_exact(other.m_start_exact),
      m_end_exact(other.m_end_exact),
      m_location(other.m_location),
      m_qualifiers(other.m_qualifiers),
      m_aux_number(other.m_aux_number),
      m_aux_text1(other.m_aux_text1),
      m_aux_text2(other.m_aux_text2) {
    m_name = other.m_name;
    m_description = other.m_description;
    // Segments are owned by their feature, so the copy builds new ones from start and length.
    for (const auto& segment : other.m_segments) {
        m_segments.push_back(std::make_unique<CLocSeg>(segment->m_start, segment->m_length));
    }
}

std::string CKyFeature::FormatPosition() const {
    // Start 120 with m_complement 1 and m_aux_number 3 gives "120(c3)"; any m_complement other
    // than 1 gives "d".
    return std::to_string(m_start) + "(" + (m_complement == 1 ? "c" : "d") +
           std::to_string(m_aux_number) + ")";
}

void CKyFeature::Exchange(CRhArchive& ar) {
    // The base part has to come first: the fallback below tests the m_name and m_description it
    // loads.
    ar.XObjectByClass(&CKyDBObj::Runtime(), *this);
    ar.XMember(m_feature_type).XMember(m_alt_type).XMember(m_old_label).XMember(m_old_note);
    if (ar.IsLoading()) {
        // Objects of the older form kept the label and note here.
        if (m_name.empty() && !m_old_label.empty()) {
            m_name = m_old_label;
        }
        // Label and note are decided separately, so an object may take one from the base part and
        // the other from its older form.
        if (m_description.empty() && !m_old_note.empty()) {
            m_description = m_old_note;
        }
    }
    ar.XMember(m_complement).XMember(m_start).XMember(m_end).XMember(m_imported);
    ar.XMember(m_usable).XMember(m_start_exact).XMember(m_end_exact);
    ar.XMember(m_location);
    XStrings(ar, m_qualifiers);
    ar.XMember(m_aux_number).XMember(m_aux_text1).XMember(m_aux_text2);
    // Older files end here and keep the segments the feature has.
    if (!ar.IsEndOfObject()) {
        // When loading into a feature that already has segments, a file without this list leaves
        // them in place.
        XOwnedList(ar, m_segments);
    }
}
