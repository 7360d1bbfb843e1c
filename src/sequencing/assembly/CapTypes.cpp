/*
 * Takes a snapshot of the settings: every default in CapParams is overwritten with the settings'
 * value as it stands, and later changes to the settings do not reach a CapParams already made.
 */
#include "sequencing/assembly/CapTypes.h"

#include "sequencing/project/AssemblySettings.h"

CapParams CapParams::FromSettings(const CAssemblySettings& s) {
    CapParams p;
    p.matchScore = s.m_match_score;
    p.ambiguousMatchScore = s.m_ambiguous_match_score;
    p.mismatchScore = s.m_mismatch_score;
    p.lightMismatchScore = s.m_light_mismatch_score;
    p.gapOpen = s.m_gap_open_penalty;
    p.gapExtension = s.m_gap_extension_penalty;
    p.lightGapExtension = s.m_light_gap_extension_penalty;
    p.minOverlapLength = s.m_min_overlap_length;
    p.minIdentity = s.m_min_identity;
    p.cutoffScore = s.m_cutoff_score;
    p.jumpIncrement = s.m_jump_increment;
    p.pos5 = s.m_base_pos5;
    p.pos3 = s.m_base_pos3;
    return p;
}
