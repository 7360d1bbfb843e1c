/*
 * Builds the default settings with their description and moves a settings record to or from an
 * archive, one sequence of calls serving both directions.
 */
#include "sequencing/project/AssemblySettings.h"

#include "moldata/archive/RhArchive.h"
#include "platform/NumberText.h"

void CAssemblySettings::SetDefaults() {
    *this = CAssemblySettings();
    // Made after the reset, so it describes the defaults: "Overlap: 20; Identity: 0.85; Cutoff
    // score: 40".
    m_description = DefaultDescription();
}

std::string CAssemblySettings::DefaultDescription() const {
    // "%3.2f" in the C convention: two decimals, at least three characters.
    std::string identity =
        platform::FormatNumber(m_min_identity, {platform::NumberStyle::fixed, 2});
    if (identity.size() < 3) {
        identity.insert(0, 3 - identity.size(), ' ');
    }
    return "Overlap: " + std::to_string(m_min_overlap_length) + "; Identity: " + identity +
           "; Cutoff score: " + std::to_string(m_cutoff_score);
}

void CAssemblySettings::Exchange(CRhArchive& ar) {
    SerializeAssemblySettings(*this, ar);
}

void SerializeAssemblySettings(CAssemblySettings& s, CRhArchive& ar) {
    ar.XMember(s.m_fragment_exchange_format);
    ar.XMember(s.m_undo_level);
    ar.XMember(s.m_base_pos3);
    ar.XMember(s.m_base_pos5);
    ar.XMember(s.m_cutoff_score);
    ar.XMember(s.m_gap_extension_penalty);
    ar.XMember(s.m_gap_open_penalty);
    ar.XMember(s.m_jump_increment);
    ar.XMember(s.m_light_gap_extension_penalty);
    ar.XMember(s.m_light_mismatch_score);
    ar.XMember(s.m_min_identity);
    ar.XMember(s.m_min_overlap_length);
    ar.XMember(s.m_match_score);
    ar.XMember(s.m_mismatch_score);
    ar.XMember(s.m_show_circular_warning);
    ar.XMember(s.m_description);
    // Writing always includes this score; the end test matters on reading alone. The 1 set for a
    // shorter record differs from the member's initial 0, so it has to be assigned.
    if (ar.IsStoring() || !ar.IsEndOfObject()) {
        ar.XMember(s.m_ambiguous_match_score);
    } else {
        s.m_ambiguous_match_score = 1;
    }
}
