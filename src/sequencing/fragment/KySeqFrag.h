#pragma once

// One sequencing read: the working bases, the read as the sequencer called it, the map between
// the two, the chromatogram, the run data and the edits made since import. The project keeps
// one copy of each read; contigs, assembly runs and windows work on copies that carry its key.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fragwin/core/FragViewSettings.h"
#include "moldata/dbtime/DBTime.h"
#include "moldata/model/KyMol.h"
#include "sequencing/chrom/ChromatogramOwner.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/fragment/FragmentOperation.h"
#include "seqviewer/core/AnlzPropList.h"

class CAssemblyTree;
class CKyChromoFile;

// The complement of one letter, upper case: A-T, C-G, R-Y, K-M, B-V, D-H; S, W, N, "-" and any
// other character stay as they are (upper-cased).
char ComplementBase(char letter);
// The reverse complement of `source`, upper case, of the same length.
void ReverseComplementString(const std::string& source, std::string& target);

class CKySeqFrag : public CKyMol, public ChromatogramOwner {
    RH_OBJECT(CKySeqFrag, CKyMol)

public:
    // Edit-mode flags.
    static constexpr std::uint32_t editNineSamples = 1;
    static constexpr std::uint32_t editUnapplied = 4;
    static constexpr std::uint32_t editApplied = 8;
    static constexpr std::uint32_t defaultEditFlags = 5;

    // An empty fragment with the application's current viewer settings.
    CKySeqFrag();
    // A fragment holding the sequence (molecule type, sequence, id text, name).
    CKySeqFrag(std::int32_t type, std::string sequence, std::string id, std::string name);
    CKySeqFrag(const CKySeqFrag& other);
    CKySeqFrag& operator=(const CKySeqFrag&) = delete;
    ~CKySeqFrag() override;

    // Makes this fragment a copy of `other` (working state, chromatogram, edits, settings),
    // with its modified and changed marks cleared.
    void CopyFrom(const CKySeqFrag& other);

    // The archive record "Fragment". A loaded fragment has edit flags 5 and no unsaved edits;
    // a record whose map, peaks and bases disagree is refused.
    void Exchange(CRhArchive& ar);

    // --- Identity ------------------------------------------------------------------------

    // Draws a new key from the open project; the id text becomes the key.
    void AssignNewId();
    // Renames the read. (Every place of the project that shows it follows through the project
    // tree once the tree holds assemblies.)
    void Rename(const std::string& name);

    // --- Import --------------------------------------------------------------------------

    // Reads name, bases, chromatogram and run data from an open trace reader. False, with no
    // chromatogram, when a read fails or the reader's peaks do not fit its bases.
    bool LoadFromChromoFile(CKyChromoFile& reader);
    // Why the last LoadFromChromoFile failed, for the import's message.
    const std::string& GetLoadError() const { return m_load_error; }
    // Whether every original peak has an edited peak at the same sample (always when the two
    // sequences have one length or there is no chromatogram).
    bool CheckPeaksMatchBases() const;
    // Builds the base map; returns its size.
    std::int32_t BuildBaseMap();
    void UpperCaseSequences();
    // m_length and m_complement from m_sequence.
    void RebuildComplement();
    // A chromatogram without trace file: nine blank samples per base.
    void CreateSyntheticChromatogram();

    // --- Positions ----------------------------------------------------------------------

    // The 0-based index among the bases of the symbol at `position` (a gap: the next base's).
    std::int32_t SymbolToBaseIndex(std::int32_t position) const;
    // The 1-based position of the n-th base; length + 1 when there is none.
    std::int32_t BaseIndexToSymbol(std::int32_t n) const;
    // The read base at or left of `position`; -1 when none.
    std::int32_t LastReadIndexAtOrBefore(std::int32_t position) const;

    // Whether the trace of base i's letter reaches the threshold at the base's edited peak
    // and at a neighbouring sample; a threshold of SAMPLE_NO_SIGNAL stands for the largest
    // sample of the chromatogram. False without trace data from a file.
    bool IsStrongPeak(std::int32_t i, std::uint16_t threshold) const;

    // --- Strands ------------------------------------------------------------------------

    // Reverse-complements the read, keeping its edit history (contig rows).
    void ReverseComplement();

    // --- Recorded edits (queries the fragment itself needs) -------------------------------

    void SortOperations();
    // The sum of the lengths of all recorded deletions.
    std::int32_t CountRecordedDeletions() const;
    // Mirrors every operation onto the other strand.
    void ReverseOperations();
    void ClearOperations() { m_operations.clear(); }

    // --- Accessors ----------------------------------------------------------------------

    CKyChromData* GetChromData() const { return m_chrom.get(); }
    bool HasChromatogram() const { return m_has_chrom != 0; }
    void SetModified(bool modified) { m_unsaved = modified ? 1 : 0; }
    bool IsModified() const { return m_unsaved != 0; }
    void SetChanged(bool changed) { m_changed = changed ? 1 : 0; }
    bool IsChanged() const { return m_changed != 0; }
    std::int32_t GetOperationsFlag() const { return m_ops_applied; }
    void SetFromContig(std::int32_t value) { m_from_contig = value; }
    void SetAssemblyTree(CAssemblyTree* node) { m_tree_node = node; }
    CAssemblyTree* GetAssemblyTree() const { return m_tree_node; }
    const std::vector<std::int32_t>& GetBaseMap() const override { return m_base_map; }
    bool HasNoTracePosition(std::int32_t i) const;
    std::uint32_t GetEditFlags() const { return m_edit_flags; }
    // Stores the flags in the fragment and in its chromatogram.
    void SetEditFlags(std::uint32_t flags);
    const COperationObList& GetOperations() const { return m_operations; }

    std::string m_original;
    std::string m_complement;
    std::int32_t m_key = 0;
    std::int32_t m_exchange_id = 0;
    std::int32_t m_from_contig = 0;
    std::string m_gel_name;
    DBTime m_run_start = 0;
    DBTime m_run_stop = 0;
    std::array<std::int16_t, 4> m_signal{};  // A, C, G, T
    std::int32_t m_has_chrom = 0;
    FragViewSettings m_view_settings;
    CAssemblyTree* m_tree_node = nullptr;  // not owned
    std::unique_ptr<CKyChromData> m_chrom;
    std::vector<std::int32_t> m_base_map;
    COperationObList m_operations;
    std::unique_ptr<CAnlzPropList> m_anlz_props;
    std::int32_t m_unsaved = 0;
    std::int32_t m_ops_applied = 1;
    std::int32_t m_changed = 0;
    std::uint32_t m_edit_flags = defaultEditFlags;

private:
    struct NoAppSettings {};
    explicit CKySeqFrag(NoAppSettings);
    // Whether the map, the peaks and the bases agree in their counts.
    bool IsConsistent() const;

    std::string m_load_error;
};
