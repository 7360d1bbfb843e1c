/*
 * Carries the records of an exchange document to and from an archive, with one Exchange method per
 * record for both directions: the archive's mode decides whether a field is read or written. The
 * order of calls in a method is thus the order of fields in the document, and moving, adding or
 * dropping one changes the format. Control starts at the assembly, whose lists lead to contigs and
 * their placements, and to fragments and their chromatograms. A placement names its read by
 * exchange id, not by pointer.
 */
#include "sequencing/project/ExchangeDocument.h"

#include "moldata/archive/RhArchive.h"

void CBlParameters::Exchange(CRhArchive& ar) {
    ar.XMember(m_base_pos3)
        .XMember(m_base_pos5)
        .XMember(m_cutoff_score)
        .XMember(m_gap_extension_penalty)
        .XMember(m_gap_open_penalty)
        .XMember(m_jump_increment)
        .XMember(m_light_gap_extension_penalty)
        .XMember(m_light_mismatch_score)
        .XMember(m_min_identity)
        .XMember(m_min_overlap_length)
        .XMember(m_match_score)
        .XMember(m_ambiguous_match_score)
        .XMember(m_mismatch_score);
}

void CBlChromData::Exchange(CRhArchive& ar) {
    ar.XMember(m_exchange_id).XMember(m_chrom_id).XMember(m_spacing);
    ar.XWordArray(m_trace_a).XWordArray(m_trace_c).XWordArray(m_trace_g).XWordArray(m_trace_t);
    // Reading starts from an empty peak list, so a record that is read into twice keeps no peaks
    // of its former content.
    if (ar.IsLoading())
        m_peaks.clear();
    ar.XDWordArray(m_peaks);
}

void CBlFragment::Exchange(CRhArchive& ar) {
    ar.XMember(m_exchange_id)
        .XMember(m_key)
        .XMember(m_name)
        .XMember(m_sequence)
        .XMember(m_length)
        .XMember(m_gel_name)
        .XMember(m_spare)
        .XMember(m_run_start)
        .XMember(m_run_stop);
    // Goes through the owning pointer because the chromatogram is optional: a fragment without
    // traces has a null here.
    ar.XObjectPtr(m_chrom);
}

void CBlFragPos::Exchange(CRhArchive& ar) {
    ar.XMember(m_exchange_id)
        .XMember(m_fragment_exchange_id)
        .XMember(m_item_id)
        .XMember(m_key)
        .XMember(m_reversed)
        .XMember(m_start)
        .XMember(m_end)
        .XWordArray(m_gaps);
}

void CBlContig::Exchange(CRhArchive& ar) {
    ar.XMember(m_exchange_id)
        .XMember(m_assembly_exchange_id)
        .XMember(m_name)
        .XMember(m_consensus)
        .XMember(m_id)
        .XMember(m_assembly_id)
        .XObList(m_placements);
}

void CBlContig::AddFragPos(std::unique_ptr<CBlFragPos> placement) {
    // The list takes ownership; dropping nulls here keeps null elements from being added through
    // this method.
    if (placement != nullptr)
        m_placements.push_back(std::move(placement));
}

void CBlAssembly::Exchange(CRhArchive& ar) {
    ar.XMember(m_source)
        .XMember(m_exchange_id)
        .XMember(m_id)
        .XMember(m_name)
        .XMember(m_time)
        .XMember(m_program)
        .XMember(m_reserved)
        .XMember(m_exchange_text)
        .XObList(m_contigs)
        .XObList(m_fragments)
        .XObjectByClass(&CBlParameters::Runtime(), m_parameters);
}

void CBlAssembly::AddContig(std::unique_ptr<CBlContig> contig) {
    if (contig != nullptr)
        m_contigs.push_back(std::move(contig));
}

void CBlAssembly::AddFragment(std::unique_ptr<CBlFragment> fragment) {
    if (fragment != nullptr)
        m_fragments.push_back(std::move(fragment));
}
