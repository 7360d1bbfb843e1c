#pragma once

// The parameters of an assembly run and a few editing options, with the archive record
// "AssemblySettings" that project files and assembly setup files hold.

#include <cstdint>
#include <string>

class CRhArchive;

class CAssemblySettings {
public:
    // The numbers start at their built-in defaults, the description empty.
    CAssemblySettings() = default;

    // All sixteen numbers at their built-in defaults and the description made from them.
    void SetDefaults();
    // "Overlap: %d; Identity: %3.2f; Cutoff score: %d" filled with the minimum overlap
    // length, the minimum identity and the cut-off score.
    std::string DefaultDescription() const;

    // The record's members in both directions (see SerializeAssemblySettings).
    void Exchange(CRhArchive& ar);

    bool operator==(const CAssemblySettings&) const = default;

    std::int32_t m_fragment_exchange_format = 1;
    std::int32_t m_undo_level = 100;
    std::int32_t m_base_pos3 = 450;
    std::int32_t m_base_pos5 = 20;
    std::int32_t m_cutoff_score = 40;
    std::int32_t m_gap_extension_penalty = 4;
    std::int32_t m_gap_open_penalty = 0;
    float m_jump_increment = 8.5f;
    std::int32_t m_light_gap_extension_penalty = 2;
    std::int32_t m_light_mismatch_score = -3;
    float m_min_identity = 0.85f;  // a fraction: 0.85 means 85 %
    std::int32_t m_min_overlap_length = 20;
    std::int32_t m_match_score = 2;
    std::int32_t m_ambiguous_match_score = 0;
    std::int32_t m_mismatch_score = -6;
    std::int32_t m_show_circular_warning = 1;
    std::string m_description;
};

// Exchanges the record "AssemblySettings" in either direction; use it as
// ar.XObject(settings, SerializeAssemblySettings, "AssemblySettings"). The score of an
// ambiguous match comes last and was added later: a record that ends before it gives 1.
void SerializeAssemblySettings(CAssemblySettings& settings, CRhArchive& ar);
