#pragma once

// The records of the exchange document (".tw2"): one assembly with its contigs, placements,
// fragments, chromatograms and assembly parameters, carried between this program and a
// laboratory information system. Plain persistent records; the project builds its content
// from them and writes them (CKySeqProject::ImportFromExchange and ExportToExchange).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhObject.h"

class CRhArchive;

// The assembly parameters, fields 2 to 14 of the assembly settings.
class CBlParameters : public CObject {
    RH_OBJECT(CBlParameters, CObject)

public:
    void Exchange(CRhArchive& ar);

    std::int32_t m_base_pos3 = 450;
    std::int32_t m_base_pos5 = 20;
    std::int32_t m_cutoff_score = 40;
    std::int32_t m_gap_extension_penalty = 4;
    std::int32_t m_gap_open_penalty = 0;
    float m_jump_increment = 8.5f;
    std::int32_t m_light_gap_extension_penalty = 2;
    std::int32_t m_light_mismatch_score = -3;
    float m_min_identity = 0.85f;
    std::int32_t m_min_overlap_length = 20;
    std::int32_t m_match_score = 2;
    std::int32_t m_ambiguous_match_score = 0;
    std::int32_t m_mismatch_score = -6;
};

class CBlChromData : public CObject {
    RH_OBJECT(CBlChromData, CObject)

public:
    void Exchange(CRhArchive& ar);

    std::int32_t m_exchange_id = 0;
    std::int32_t m_chrom_id = 0;
    float m_spacing = 0;
    std::vector<std::uint16_t> m_trace_a;
    std::vector<std::uint16_t> m_trace_c;
    std::vector<std::uint16_t> m_trace_g;
    std::vector<std::uint16_t> m_trace_t;
    std::vector<std::uint32_t> m_peaks;  // the edited peaks, one per base
};

class CBlFragment : public CObject {
    RH_OBJECT(CBlFragment, CObject)

public:
    CBlFragment() = default;
    CBlFragment(std::int32_t key, std::string name) : m_key(key), m_name(std::move(name)) {}
    void Exchange(CRhArchive& ar);

    std::int32_t m_exchange_id = 0;
    std::int32_t m_key = 0;
    std::string m_name;
    std::string m_sequence;
    std::int32_t m_length = 0;
    std::string m_gel_name;
    std::string m_spare;
    std::int32_t m_run_start = 0;  // seconds since 1970
    std::int32_t m_run_stop = 0;
    std::unique_ptr<CBlChromData> m_chrom;  // null without traces
};

class CBlFragPos : public CObject {
    RH_OBJECT(CBlFragPos, CObject)

public:
    CBlFragPos() = default;
    CBlFragPos(std::int32_t exchangeNumber, std::int32_t fragmentExchangeId)
        : m_exchange_id(exchangeNumber), m_fragment_exchange_id(fragmentExchangeId) {}
    void Exchange(CRhArchive& ar);

    std::int32_t m_exchange_id = 0;
    std::int32_t m_fragment_exchange_id = 0;
    std::int32_t m_item_id = 0;
    std::int32_t m_key = 0;
    std::int32_t m_reversed = 0;
    std::int32_t m_start = 0;
    std::int32_t m_end = 0;
    std::vector<std::uint16_t> m_gaps;
};

class CBlContig : public CObject {
    RH_OBJECT(CBlContig, CObject)

public:
    CBlContig() = default;
    CBlContig(std::int32_t id, std::int32_t exchangeNumber, std::int32_t assemblyExchangeNumber,
              std::string name)
        : m_exchange_id(exchangeNumber),
          m_assembly_exchange_id(assemblyExchangeNumber),
          m_name(std::move(name)),
          m_id(id) {}
    void Exchange(CRhArchive& ar);
    void AddFragPos(std::unique_ptr<CBlFragPos> placement);

    std::int32_t m_exchange_id = 0;
    std::int32_t m_assembly_exchange_id = 0;
    std::string m_name;
    std::string m_consensus;
    std::int32_t m_id = 0;
    std::int32_t m_assembly_id = 0;
    std::vector<std::unique_ptr<CBlFragPos>> m_placements;
};

// The root object of an exchange document.
class CBlAssembly : public CObject {
    RH_OBJECT(CBlAssembly, CObject)

public:
    static constexpr const char* kSourceWord = "BioLIMS";

    CBlAssembly() = default;
    CBlAssembly(std::int32_t id, std::string name) : m_id(id), m_name(std::move(name)) {}
    void Exchange(CRhArchive& ar);
    // Null arguments are ignored.
    void AddContig(std::unique_ptr<CBlContig> contig);
    void AddFragment(std::unique_ptr<CBlFragment> fragment);

    std::string m_source = kSourceWord;
    std::int32_t m_exchange_id = 0;  // nonzero: the document's ids are not this program's
    std::int32_t m_id = 0;
    std::string m_name;
    std::int32_t m_time = 0;  // seconds since 1970, the assembly's modification time
    std::string m_program;
    std::string m_reserved;
    std::string m_exchange_text;
    std::vector<std::unique_ptr<CBlContig>> m_contigs;
    std::vector<std::unique_ptr<CBlFragment>> m_fragments;
    CBlParameters m_parameters;
};
