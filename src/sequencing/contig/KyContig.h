#pragma once

// One assembled sequence: the gapped consensus, the placement of every read in it, and the
// contig's own copies of those reads (as placed, and as they were when placed).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "moldata/archive/RhObject.h"
#include "moldata/dbtime/DBTime.h"
#include "records/contigwin/ContigViewSettings.h"
#include "records/explorer/ObjInfo.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/fragment/KySeqFragPos.h"

class CAssemblyTree;
class CRhArchive;
class ContigSources;
class ObjectIdSource;

class CKyContig : public CObject {
    RH_OBJECT(CKyContig, CObject)

public:
    using PlacementList = std::vector<std::unique_ptr<CKySeqFragPos>>;
    using FragmentList = std::vector<std::unique_ptr<CKySeqFrag>>;
    using EntryList = std::vector<std::unique_ptr<CObjInfo>>;

    // An empty contig with the default contig viewer settings, or with `settings` (a contig made
    // for the user takes the application's current ones).
    CKyContig();
    explicit CKyContig(const ContigViewSettings& settings);
    // A deep copy (see CopyFrom).
    CKyContig(const CKyContig& other);
    CKyContig& operator=(const CKyContig&) = delete;
    ~CKyContig() override;

    // Which copies of the reads as they were when placed (m_sources) a copy takes: deep copies
    // of the other contig's, or none, this contig keeping its own. A contig window's working
    // copy takes none, since its edits never touch them, and its save marks those of the
    // project's contig.
    enum class SourceCopies { kCopy, kKeepOwn };
    // Takes over everything of the other contig: its names, ids, times, comment, owning node,
    // modified flag and consensus, and deep copies of its string list, placements, fragment
    // copies (each keeping its changed flag; the source copies as `sources` says), content
    // entries and viewer settings.
    void CopyFrom(const CKyContig& other, SourceCopies sources = SourceCopies::kCopy);

    // The archive record "Contig". Only the fragment copies whose changed flag is set are
    // written; when reading inside a project (the archive's context gives its ContigSources),
    // the others are made again from the project's fragments, the content entries are built,
    // and the copies of a project of format 1.0 are brought up to date. A placement that does
    // not fit the consensus and its read (CKySeqFragPos::Fits) fails the read before that.
    void Exchange(CRhArchive& ar);

    // The id becomes the next id of the source, the id text its decimal form.
    void AssignNewId(ObjectIdSource& ids);

    // --- Lookups (the first match, or null) --------------------------------------------

    // The copy whose id text equals the placement's.
    CKySeqFrag* FindPlacedFragment(const CKySeqFragPos& placement) const;
    CKySeqFrag* FindSourceFragment(const CKySeqFragPos& placement) const;
    CKySeqFragPos* FindPlacementByKey(std::int32_t key) const;
    CKySeqFragPos* FindPlacementByItemId(std::int32_t itemId) const;
    CKySeqFrag* FindPlacedFragmentByKey(std::int32_t key) const;
    CKySeqFrag* FindSourceFragmentByKey(std::int32_t key) const;
    CKySeqFrag* FindPlacedFragmentByName(const std::string& name) const;
    // The content entry with that id.
    CObjInfo* FindContentInfo(std::int32_t id) const;

    // The placement with the largest end (the later in list order among equal ends), and the
    // one with the smallest start (likewise the later among equal starts); null without
    // placements.
    CKySeqFragPos* GetLastPlacement() const;
    CKySeqFragPos* GetFirstPlacement() const;
    bool IsLastPlacement(const CKySeqFragPos* placement) const;
    bool IsFirstPlacement(const CKySeqFragPos* placement) const;

    // --- Consensus positions ------------------------------------------------------------

    // The number of consensus symbols other than "-" before the column (clamped to the
    // consensus).
    std::int32_t GappedToUngapped(std::int32_t column) const;
    // The column of the (n+1)-th consensus symbol other than "-"; the consensus length when
    // there are fewer.
    std::int32_t UngappedToGapped(std::int32_t n) const;

    // --- Building and keeping up to date ------------------------------------------------

    // Every column that placed copies cover becomes the IUPAC letter of their symbols there;
    // a column they cover with gaps only stays a gap ("-"). The consensus is sized to the last
    // placement's end + 1.
    void RebuildConsensus();
    // The same for columns first..last only, from the rows that reach them, when nothing else
    // changed; the consensus keeps its length.
    void RebuildConsensusColumns(std::int32_t first, std::int32_t last);
    // Makes the source and placed copies that are missing from the project's fragments.
    void RefreshFragmentCopies(const ContigSources& project);
    // After the project fragment changed: its source copy takes over the fragment and its
    // placed copy is made again from it.
    void UpdateFragment(const CKySeqFrag& fragment);
    // Appends an explorer entry for the fragment (or contig) of every placement that the
    // project holds.
    void BuildContentInfos(const ContigSources& project);
    // The same with the project read of each placement already found (null where the project's
    // own list has none).
    void BuildContentInfos(const ContigSources& project, const std::vector<CKySeqFrag*>& reads);
    // Whether a consensus fragment keeps the gap symbols of the consensus: a contig window's
    // consensus row needs them so that its bases stand in the contig's columns.
    enum class ConsensusGaps { kDrop, kKeep };
    // A new fragment of the consensus (without gaps unless asked), named after the contig and
    // keyed from the source, marked as made from a contig. The caller owns it.
    std::unique_ptr<CKySeqFrag> CreateConsensusFragment(
        ObjectIdSource& ids, ConsensusGaps gaps = ConsensusGaps::kDrop) const;
    // Brings the placed copies of a project of format 1.0 up to date: their recorded
    // deletions shorten the placements and remove gaps, then are applied.
    void UpgradeVersion1Copies();

    // --- Accessors ----------------------------------------------------------------------

    void SetAssemblyTree(CAssemblyTree* node) { m_tree_node = node; }
    CAssemblyTree* GetAssembly() const { return m_tree_node; }
    const EntryList& GetFragmentList() const { return m_contents; }
    EntryList& GetFragmentList() { return m_contents; }
    std::int32_t GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    void SetChanged(bool changed) { m_changed = changed ? 1 : 0; }
    bool IsChanged() const { return m_changed != 0; }

    std::string m_name;
    std::string m_id_text;           // the id as decimal text
    std::int32_t m_id = 0;           // object id from the project's counter
    std::int32_t m_exchange_id = 0;  // number in an exchange document
    DBTime m_created = 0;
    DBTime m_modified = 0;
    std::string m_comment;
    std::vector<std::string> m_strings;
    PlacementList m_placements;
    FragmentList m_placed;   // per placement: the read oriented and gapped as placed
    FragmentList m_sources;  // per placement: the project fragment as it was when placed
    std::string m_consensus;
    EntryList m_contents;  // explorer entries of what the contig holds
    ContigViewSettings m_view_settings;
    CAssemblyTree* m_tree_node = nullptr;  // the node whose assembly holds the contig; not owned
    std::int32_t m_changed = 0;            // unsaved edits of a working copy; not stored

private:
    // Writes or reads one copy list; writing takes only the copies marked changed.
    static void ExchangeCopies(CRhArchive& ar, FragmentList& copies);
    static CKySeqFrag* FindById(const FragmentList& list, const std::string& id);
    static CKySeqFrag* FindByKey(const FragmentList& list, std::int32_t key);
    // The length of the placement's read: the project's fragment, else the contig's own copy;
    // 0 when there is neither.
    std::int64_t PlacedReadLength(const CKySeqFragPos& placement,
                                  const CKySeqFrag* projectRead) const;
    // Makes the copies missing for the placements whose project read (null where there is
    // none) is given in the placements' order.
    void MakeMissingCopies(const std::vector<CKySeqFrag*>& reads);
};

// A placement's line in the info panes: the fragment's (or contig's) name, the first and last
// column counted from 1 with a guillemet between them that points along the strand, and
// " (complementary)" for a reversed placement. Empty when the project holds no such fragment or
// contig.
std::string GetPlacementDescription(const CKySeqFragPos& placement, const ContigSources& project);
// The line of every placement, in order, the project's reads found in one pass over them.
std::vector<std::string> GetPlacementDescriptions(const CKyContig::PlacementList& placements,
                                                  const ContigSources& project);
