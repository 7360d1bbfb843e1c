#pragma once

// One sequencing read: the working bases, the read as the sequencer called it, the map between
// the two, the chromatogram, the run data and the edits made since import. The project keeps
// one copy of each read; contigs, assembly runs and windows work on copies that carry its key.
//
// Its members are defined in:
// - KySeqFrag.cpp: construction, copies, the archive, the base map, the trace, the reversal;
// - FragmentEditing.cpp: the operations that change the bases and the base-call editors' queries;
// - FragmentOperations.cpp: the recorded edits, their positions, applied and unapplied;
// - FragmentMerging.cpp: the edits of one copy of a read carried into another;
// - SecondaryPeaks.cpp: the secondary peaks called as ambiguity codes.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "moldata/dbtime/DBTime.h"
#include "moldata/model/KyMol.h"
#include "platform/Result.h"
#include "records/fragwin/FragViewSettings.h"
#include "records/seqviewer/AnlzPropList.h"
#include "sequencing/chrom/ChromatogramOwner.h"
#include "sequencing/chrom/EditModeFlags.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/fragment/FragmentOperation.h"

class ObjectIdSource;
class CAssemblyTree;
class CKyChromoFile;
class CKySeqFragPos;
struct CallPeaksSettings;
struct DeletedBlockRecord;

// The complement of one letter, upper case: A-T, C-G, R-Y, K-M, B-V, D-H; S, W, N, "-" and any
// other character stay as they are (upper-cased).
char ComplementBase(char letter);
// The reverse complement of `source`, upper case, of the same length.
void ReverseComplementString(const std::string& source, std::string& target);

class CKySeqFrag : public CKyMol, public ChromatogramOwner {
    RH_OBJECT(CKySeqFrag, CKyMol)

public:
    // An empty fragment with the default viewer settings (a fragment made for the user then
    // takes the application's current ones).
    CKySeqFrag();
    // A fragment holding the sequence (molecule type, sequence, id text, name), with the default
    // viewer settings.
    CKySeqFrag(std::int32_t type, std::string sequence, std::string id, std::string name);
    CKySeqFrag(const CKySeqFrag& other);
    // A copy of `other` that carries `chrom` (none when null) in place of a copy of the other's
    // chromatogram.
    CKySeqFrag(const CKySeqFrag& other, std::unique_ptr<CKyChromData> chrom);
    CKySeqFrag& operator=(const CKySeqFrag&) = delete;
    ~CKySeqFrag() override;

    // Makes this fragment a copy of `other` (working state, chromatogram, edits, settings),
    // with its modified and changed marks cleared.
    void CopyFrom(const CKySeqFrag& other);

    // The archive record "Fragment". A loaded fragment has edit flags 5 and no unsaved edits;
    // a record whose map does not cover its bases, or whose operations lie outside its
    // positions, is refused.
    void Exchange(CRhArchive& ar);

    // --- Identity ------------------------------------------------------------------------

    // Draws a new key from the source; the id text becomes the key.
    void AssignNewId(ObjectIdSource& ids);

    // --- Import --------------------------------------------------------------------------

    // Reads name, bases, chromatogram and run data from an open trace reader. The reason, with
    // no chromatogram, when a read fails or the reader's peaks do not fit its bases. The
    // chromatogram's id is drawn from `ids`.
    platform::Status LoadTrace(CKyChromoFile& reader, ObjectIdSource& ids);
    // The same, true when it loaded.
    bool LoadFromChromoFile(CKyChromoFile& reader, ObjectIdSource& ids) {
        return LoadTrace(reader, ids).ok();
    }
    // Whether every original peak has an edited peak at the same sample (always when the two
    // sequences have one length or there is no chromatogram).
    bool CheckPeaksMatchBases() const;
    // Builds the base map; returns its size.
    std::int32_t BuildBaseMap();
    void UpperCaseSequences();
    // m_length and m_complement from m_sequence.
    void RebuildComplement();
    // A chromatogram without trace file: nine blank samples per base.
    void CreateSyntheticChromatogram(ObjectIdSource& ids);

    // --- Positions ----------------------------------------------------------------------

    // The 0-based index among the bases of the symbol at `position` (a gap: the next base's).
    std::int32_t SymbolToBaseIndex(std::int32_t position) const;
    // The 1-based position of the n-th base; length + 1 when there is none.
    std::int32_t BaseIndexToSymbol(std::int32_t n) const;
    // The read's length as the user counts it: its bases, without the gaps of the working
    // sequence (bases deleted but kept as gaps until the edits are applied, inserted gaps and a
    // placement's gaps alike). A working copy and its project fragment count the same.
    std::int32_t CountBases() const;
    // The read base at or left of `position`; -1 when none.
    std::int32_t LastReadIndexAtOrBefore(std::int32_t position) const;

    // Whether the trace of base i's letter reaches the threshold at the base's edited peak
    // and at a neighbouring sample; a threshold of SAMPLE_NO_SIGNAL stands for the largest
    // sample of the chromatogram. False without trace data from a file.
    bool IsStrongPeak(std::int32_t i, std::uint16_t threshold) const;

    // --- Strands ------------------------------------------------------------------------

    // Reverse-complements the read, keeping its edit history (contig rows); each working base
    // keeps its case, and the complement is rebuilt from the new working bases.
    void ReverseComplement();
    // Makes the reverse complement a read of its own: recorded edits are applied and dropped,
    // and the working bases become the original read.
    void MakeReverseComplement();
    // A new copy placed as the placement says: reverse-complemented when it is reversed, with a
    // gap inserted at every active gap offset (a contig row).
    std::unique_ptr<CKySeqFrag> MakePlacedCopy(const CKySeqFragPos& placement) const;
    // Places this read itself as the placement says, as MakePlacedCopy places its copy.
    void PlaceAs(const CKySeqFragPos& placement);

    // --- Recorded edits ----------------------------------------------------------------
    // Operation positions count the bases of the unapplied state: every recorded deletion and
    // every user-inserted base present. In the unapplied state they are the working positions.

    // A fragment that keeps no record of its edits (a contig window's consensus, whose letters
    // are worked out from the reads and never written anywhere as a read) edits its bases alone.
    void SetKeepsEditLog(bool keeps) { m_keeps_edit_log = keeps; }
    bool KeepsEditLog() const { return m_keeps_edit_log; }

    // Records an edit of the kind that the caller is making at working positions a to b (either
    // order), through an OperationRecorder.
    void RecordOperation(CFragmentOperation::Kind kind, std::int32_t a, std::int32_t b);
    // Appends how every operation, in list order, meets [a, b] (operation positions).
    void CollectOperationOffsets(std::int32_t a, std::int32_t b,
                                 std::vector<COperationOffset>& list) const;
    // Whether a recorded operation covers position p.
    bool IsEditedBase(std::int32_t p) const;
    // The working bases a to b with the deleted letters in place of recorded deletions.
    void GetOriginalText(std::int32_t a, std::int32_t b, std::string& text) const;
    // Working position of the applied state to operation position, and back (both sort the
    // operations).
    std::int32_t ToEditPosition(std::int32_t p);
    std::int32_t FromEditPosition(std::int32_t p);
    // The number of positions of [a, b] covered by recorded deletions.
    std::int32_t DeletedCountInRange(std::int32_t a, std::int32_t b) const;
    // The sum of the lengths of all recorded deletions.
    std::int32_t CountRecordedDeletions() const;
    // Sorts the operations by first position.
    void SortOperations();
    // Merges each deletion with a deletion that follows it in the list and starts right after
    // it; then sorts.
    void MergeDeletions();
    // Moves every operation that starts at or after p by n positions.
    void ShiftOperations(std::int32_t p, std::int32_t n);
    // Splits the operation after position p: the part from p + 1 on is returned (the caller
    // adds it to the list or drops it); null when p does not lie inside the operation.
    std::unique_ptr<CFragmentOperation> SplitOperationAfter(CFragmentOperation& op,
                                                            std::int32_t p) const;
    // The first operation with first <= p < last; with first <= p <= last. Null for none.
    CFragmentOperation* FindOperationInside(std::int32_t p) const;
    CFragmentOperation* FindOperationAt(std::int32_t p) const;
    void ClearOperations() { m_operations.clear(); }
    // Mirrors every operation onto the other strand.
    void ReverseOperations();
    // Removes the recorded deletions from the bases, map, peaks and samples, keeping what they
    // removed in the operations (applied state); and puts it all back (unapplied state). The
    // work is RecordedDeletions'; the fragment keeps the state flag.
    void ApplyOperations();
    void RevertOperations();
    // Whether no operation of the list equals op.
    static bool IsOperationNew(const COperationObList& list, const CFragmentOperation& op);

    // --- Editing (working positions, inclusive ranges) ------------------------------------

    bool DeleteRange(std::int32_t a, std::int32_t b, std::int32_t withSamples,
                     std::int32_t compact);
    bool TrimLeft(std::int32_t n, std::int32_t withSamples, std::int32_t compact);
    bool TrimRight(std::int32_t n, std::int32_t withSamples, std::int32_t compact);
    // Takes bases a to b out of the working sequence (applied-state editing) or turns them into
    // "-" (user-inserted ones are dropped); whether anything changed.
    bool RemoveRange(std::int32_t a, std::int32_t b);
    // Removes the map entries of deleted bases a to b.
    void CompactBaseMap(std::int32_t a, std::int32_t b);
    // Removes |n| map entries at `at` (n < 0) or opens n entries there (n > 0).
    void AdjustBaseMap(std::int32_t at, std::int32_t n, std::int32_t markInserted = 0);

    // Sets the letter of base p and records the replacement; false when it is that letter.
    bool ReplaceBase(std::int32_t p, char letter);
    // Replace the first n bases, the last n bases, or bases a to b by one letter.
    bool ReplaceRangeAtStart(std::int32_t n, char letter);
    bool ReplaceRangeAtEnd(std::int32_t n, char letter);
    bool ReplaceRange(std::int32_t a, std::int32_t b, char letter);

    // Inserts one letter after working position `after` (-1: in front); "-" inserts a gap.
    void InsertBases(std::int32_t anchor, std::int32_t after, char letter,
                     std::int32_t firstOfBlock);
    // Inserts the letters one after another after working position `after`, as InsertBases
    // does each with the anchor (the first one starting the block), and records them as one
    // insertion: the work of each letter does not grow with the letters before it.
    void InsertBaseRun(std::int32_t anchor, std::int32_t after, const std::string& letters);
    void InsertGap(std::int32_t after);

    // Moves bases a to b by n positions across user-inserted gaps.
    bool MoveRange(std::int32_t a, std::int32_t b, std::int32_t n);
    // Records such a move: the recorded gaps passed over go to the other side of the block, and
    // the recorded edits of the block, with the deleted bases among its bases or between them
    // and the gaps, move with it, so that the read's bases keep their order.
    void MoveInsertedGapOps(std::int32_t a, std::int32_t b, std::int32_t n);

    // Puts back a block that an undone deletion removed.
    void RestoreBlock(const DeletedBlockRecord* block);
    void RestoreBlockApplied(const DeletedBlockRecord& block);

    // Queries of the editors.
    bool IsRemovableInsertedGap(std::int32_t p) const;
    bool IsInsertedBlank(std::int32_t p) const;
    std::int32_t FirstOfInsertedRun(std::int32_t p) const;
    std::int32_t LastOfInsertedRun(std::int32_t p) const;
    std::int32_t FindInsertedGapBefore(std::int32_t p) const;
    std::int32_t FindInsertedGapAfter(std::int32_t p) const;
    std::int32_t CountInsertedBases(std::int32_t a, std::int32_t b) const;
    bool HasOriginalBaseBefore(std::int32_t n) const;
    std::int32_t GetSampleCountForRange(std::int32_t a, std::int32_t b) const;
    bool DiffersInUngappedLength(const CKySeqFrag& other) const;

    // Drops every edit: the working bases become the original read again.
    void RevertToOriginal();
    // Resamples the chromatogram to n samples per base (gap mode); see CKyChromData::MapToPeaks
    // for when the samples are worked out.
    void SyncChromatogramToMap(std::int32_t n,
                               CKyChromData::Resampling when = CKyChromData::Resampling::kNow);

    // --- Carrying edits between copies ----------------------------------------------------

    // Carries out every operation of the list that this fragment does not hold yet.
    void ReplayOperations(const COperationObList& list);
    // Takes over the edits of a trimmed copy.
    void MergeFrom(const CKySeqFrag& other);
    // Takes over the edits of a contig row (its placed copy) without the placement's gaps.
    void MergeFromPlaced(const CKySeqFrag& placed, const CKySeqFragPos& placement);

    // --- Secondary peaks ----------------------------------------------------------------

    // Replaces every base where two or more traces reach the settings' share of the strongest
    // one by their ambiguity code; returns the number of bases that changed.
    std::int32_t CallSecondaryPeaks(const CallPeaksSettings* settings);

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
    std::uint32_t m_edit_flags = kDefaultEditFlags;

private:
    bool m_keeps_edit_log = true;

    // InsertGap without bringing the complement up to date, for a caller that inserts many gaps
    // and rebuilds it once after the last.
    void InsertGapLeavingComplement(std::int32_t after);
};

// The fragments of a list by id text, the first of each id as a search of the list finds it:
// one pass, for finding many fragments of one list by id.
std::unordered_map<std::string_view, CKySeqFrag*> FragmentsById(
    const std::vector<std::unique_ptr<CKySeqFrag>>& fragments);
