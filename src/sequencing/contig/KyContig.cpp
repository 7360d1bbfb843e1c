/*
 * Keeps a contig's state: the placements that say which columns a read covers, the consensus text
 * over those columns, and two lists of the contig's own read copies, plain ones in m_sources and
 * rows in m_placed, whose chromatograms are put on a grid of 9 samples per base. Placements and
 * copies are matched by id text or by key, while reads found in the project travel as a vector
 * parallel to m_placements. Loading reads the record, checks the placements, makes the copies the
 * record left out, lists the contents and lastly upgrades a version 1.0 project. The consensus is
 * worked out from the placements and m_placed; RefreshFragmentCopies and UpdateFragment change the
 * rows without rebuilding it, so that is left to their caller.
 */
#include "sequencing/contig/KyContig.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "moldata/archive/RhArchive.h"
#include "sequencing/chrom/KyChromData.h"
#include "sequencing/contig/ContigSources.h"
#include "sequencing/util/Iupac.h"
#include "sequencing/util/ObjectIds.h"
#include "sequencing/util/OwnedList.h"

namespace {

ContigViewSettings DefaultViewSettings() {
    ContigViewSettings settings;
    settings.m_panes_layout = ContigViewSettings::kDefaultPanesLayout;
    return settings;
}

// Samples per base of the chromatogram of a contig row.
constexpr std::int32_t kRowSamplesPerBase = 9;

// The contig's row of a fragment: a copy without its recorded edits, its chromatogram on the
// rows' grid, placed as the placement says. The chromatogram is resampled as the copy is made,
// without copying the samples the resampling replaces, with room for the placement's gaps.
std::unique_ptr<CKySeqFrag> MakeContigRow(const CKySeqFrag& fragment,
                                          const CKySeqFragPos& placement) {
    // Stays null for a fragment without chromatogram, and the row is then built without one.
    std::unique_ptr<CKyChromData> chrom;
    if (const CKyChromData* source = fragment.GetChromData()) {
        chrom = CKyChromData::MakeMappedCopy(*source, kRowSamplesPerBase, fragment.GetBaseMap(),
                                             placement.CountActiveGaps());
    }
    auto row = std::make_unique<CKySeqFrag>(fragment, std::move(chrom));
    row->ClearOperations();
    row->PlaceAs(placement);
    return row;
}

// Holds copies of the id texts, so the set stays valid while the list grows. Every entry is
// dereferenced, so the list must hold no null.
std::unordered_set<std::string> IdsOf(const CKyContig::FragmentList& copies) {
    std::unordered_set<std::string> ids;
    ids.reserve(copies.size());
    for (const auto& copy : copies) {
        ids.insert(copy->m_id);
    }
    return ids;
}

}  // namespace

CKyContig::CKyContig() : m_view_settings(DefaultViewSettings()) {}

CKyContig::CKyContig(const ContigViewSettings& settings) : m_view_settings(settings) {}

CKyContig::CKyContig(const CKyContig& other) : CObject() {
    CopyFrom(other);
}

CKyContig::~CKyContig() {
    // In the order the contig was always taken apart.
    m_placements.clear();
    m_contents.clear();
    m_placed.clear();
    m_sources.clear();
}

// Copying a contig onto itself does nothing. The placements, contents and read copies are
// duplicated, so the two contigs share none of these objects afterwards.
void CKyContig::CopyFrom(const CKyContig& other, SourceCopies sources) {
    if (&other == this) {
        return;
    }
    m_name = other.m_name;
    m_id_text = other.m_id_text;
    m_id = other.m_id;
    m_exchange_id = other.m_exchange_id;
    m_created = other.m_created;
    m_modified = other.m_modified;
    m_comment = other.m_comment;
    m_tree_node = other.m_tree_node;
    m_changed = other.m_changed;
    m_consensus = other.m_consensus;
    m_strings = other.m_strings;
    m_placements = DeepCopy(other.m_placements);
    m_contents = DeepCopy(other.m_contents);
    // A fragment's own copy clears its changed flag; the contig's copies keep theirs, since
    // they decide which copies the contig stores.
    auto copyKeepingChanged = [](const FragmentList& from) {
        // The flags are matched by index, which relies on DeepCopy keeping the order and length of
        // the list and on the list having no null entries.
        FragmentList copies = DeepCopy(from);
        for (std::size_t i = 0; i < copies.size(); ++i) {
            copies[i]->m_changed = from[i]->m_changed;
        }
        return copies;
    };
    m_placed = copyKeepingChanged(other.m_placed);
    // Without kCopy the source copies this contig already holds stay as they are; they are neither
    // replaced nor cleared.
    if (sources == SourceCopies::kCopy) {
        m_sources = copyKeepingChanged(other.m_sources);
    }
    m_view_settings = other.m_view_settings;
}

// --- Archive -----------------------------------------------------------------------------------

void CKyContig::ExchangeCopies(CRhArchive& ar, FragmentList& copies) {
    if (ar.IsLoading()) {
        copies.clear();
        ar.XObList(copies);
        return;
    }
    // Only the changed copies are written: the list lends them to a list of their own for the
    // write and takes them back afterwards, also when the write fails.
    std::vector<std::size_t> at;
    // While the write runs, the slots of the lent copies in the list are null. With four copies of
    // which 1 and 3 are changed, `at` becomes {1, 3} and `written` holds two entries, which go
    // back to slots 1 and 3.
    FragmentList written;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        if (copies[i] != nullptr && copies[i]->IsChanged()) {
            at.push_back(i);
            written.push_back(std::move(copies[i]));
        }
    }
    // Declared after `written` and `at`, and so destroyed before them: its destructor still finds
    // both alive, whether the method returns or an exception passes through.
    struct GiveBack {
        FragmentList& copies;
        FragmentList& written;
        std::vector<std::size_t>& at;
        ~GiveBack() {
            for (std::size_t k = 0; k < at.size(); ++k) {
                copies[at[k]] = std::move(written[k]);
            }
        }
    } giveBack{copies, written, at};
    ar.XObList(written);
}

void CKyContig::Exchange(CRhArchive& ar) {
    // The sequence of these calls is the layout of the record, the same for loading and storing.
    // Moving one of them, or swapping the two copy lists further down, would make records already
    // stored unreadable.
    ar.XMember(m_name).XMember(m_id_text).XMember(m_comment);
    if (ar.IsLoading()) {
        m_strings.clear();
    }
    ar.XStringList(m_strings);
    ar.XMember(m_id).XMember(m_created).XMember(m_modified);
    if (ar.IsLoading()) {
        m_placements.clear();
    }
    ar.XObList(m_placements);
    ar.XMember(m_consensus);
    ExchangeCopies(ar, m_sources);
    ExchangeCopies(ar, m_placed);
    ar.XObject(m_view_settings, "ContigViewSettings");
    // Storing ends here; everything after the exchange number serves loading alone.
    if (ar.IsStoring()) {
        ar.XMember(m_exchange_id);
        return;
    }
    // Added later: older records have no exchange number.
    if (ar.IsEndOfObject()) {
        m_exchange_id = 0;
    } else {
        ar.XMember(m_exchange_id);
    }
    // The copies that were not stored come from the project's fragments, which the project
    // reads before its assemblies.
    const ContigSources* project = ar.GetContextAs<ContigSources>();
    // Parallel to m_placements, with null where the project has no such read. Without a project
    // every entry is null, and the length check below falls back on the copies just loaded.
    const std::vector<CKySeqFrag*> reads =
        project != nullptr ? project->FindFragmentsForPlacements(m_placements)
                           : std::vector<CKySeqFrag*>(m_placements.size(), nullptr);
    const auto columns = static_cast<std::int64_t>(m_consensus.size());
    for (std::size_t i = 0; i < m_placements.size(); ++i) {
        const CKySeqFragPos& placement = *m_placements[i];
        // Checked before any row is made or any consensus column computed, since both take the
        // placement's positions as they stand. The width is that of the loaded consensus.
        if (!placement.Fits(columns, PlacedReadLength(placement, reads[i]))) {
            ar.Fail(CRhArchiveException::badArchive, m_name + ": the placement of " +
                                                         placement.m_id +
                                                         " lies outside the contig or its read");
        }
    }
    // A contig loaded without a project keeps just what the record holds: no missing copies are
    // made, no contents listed and no upgrade carried out.
    if (project == nullptr) {
        return;
    }
    MakeMissingCopies(reads);
    // BuildContentInfos only appends, so entries from before the load have to go first.
    m_contents.clear();
    BuildContentInfos(*project, reads);
    // Comes after MakeMissingCopies because the upgrade works on the rows in m_placed and rebuilds
    // the consensus from them.
    if (project->GetVersion() == 1.0f) {
        UpgradeVersion1Copies();
    }
}

// The number and its text must change together, since lookups use one or the other: number 42 goes
// with the text "42".
void CKyContig::AssignNewId(ObjectIdSource& ids) {
    m_id = ids.NextObjectId();
    m_id_text = std::to_string(m_id);
}

// --- Lookups -----------------------------------------------------------------------------------

CKySeqFrag* CKyContig::FindById(const FragmentList& list, const std::string& id) {
    // Returns the first match as a pointer the list still owns; it is valid as long as that copy
    // stays in the list.
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&id](const auto& frag) { return frag->m_id == id; });
    return found != list.end() ? found->get() : nullptr;
}

CKySeqFrag* CKyContig::FindByKey(const FragmentList& list, std::int32_t key) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [key](const auto& frag) { return frag->m_key == key; });
    return found != list.end() ? found->get() : nullptr;
}

std::int64_t CKyContig::PlacedReadLength(const CKySeqFragPos& placement,
                                         const CKySeqFrag* projectRead) const {
    const CKySeqFrag* read = projectRead;
    // The project's read is preferred, then the contig's row, then the source copy. With none of
    // them the length is 0, which Fits has to judge.
    if (read == nullptr) {
        read = FindPlacedFragment(placement);
    }
    if (read == nullptr) {
        read = FindSourceFragment(placement);
    }
    return read != nullptr ? static_cast<std::int64_t>(read->m_sequence.size()) : 0;
}

CKySeqFrag* CKyContig::FindPlacedFragment(const CKySeqFragPos& placement) const {
    return FindById(m_placed, placement.m_id);
}

CKySeqFrag* CKyContig::FindSourceFragment(const CKySeqFragPos& placement) const {
    return FindById(m_sources, placement.m_id);
}

CKySeqFragPos* CKyContig::FindPlacementByKey(std::int32_t key) const {
    const auto found = std::find_if(m_placements.begin(), m_placements.end(),
                                    [key](const auto& p) { return p->m_key == key; });
    return found != m_placements.end() ? found->get() : nullptr;
}

CKySeqFragPos* CKyContig::FindPlacementByItemId(std::int32_t itemId) const {
    const auto found = std::find_if(m_placements.begin(), m_placements.end(),
                                    [itemId](const auto& p) { return p->m_item_id == itemId; });
    return found != m_placements.end() ? found->get() : nullptr;
}

CKySeqFrag* CKyContig::FindPlacedFragmentByKey(std::int32_t key) const {
    return FindByKey(m_placed, key);
}

CKySeqFrag* CKyContig::FindSourceFragmentByKey(std::int32_t key) const {
    return FindByKey(m_sources, key);
}

// Takes the first row in list order when several share the name.
CKySeqFrag* CKyContig::FindPlacedFragmentByName(const std::string& name) const {
    const auto found = std::find_if(m_placed.begin(), m_placed.end(),
                                    [&name](const auto& frag) { return frag->m_name == name; });
    return found != m_placed.end() ? found->get() : nullptr;
}

CObjInfo* CKyContig::FindContentInfo(std::int32_t id) const {
    const auto found = std::find_if(m_contents.begin(), m_contents.end(),
                                    [id](const auto& entry) { return entry->m_id == id; });
    return found != m_contents.end() ? found->get() : nullptr;
}

CKySeqFragPos* CKyContig::GetLastPlacement() const {
    CKySeqFragPos* last = nullptr;
    for (const auto& p : m_placements) {
        // With `>=` the later of two equal ends wins: for ends 120, 300 and 300 the third
        // placement is returned. The result is null for a contig without placements.
        if (last == nullptr || p->m_end >= last->m_end) {
            last = p.get();
        }
    }
    return last;
}

CKySeqFragPos* CKyContig::GetFirstPlacement() const {
    CKySeqFragPos* first = nullptr;
    for (const auto& p : m_placements) {
        // Here too the later placement wins a tie, because of `<=`.
        if (first == nullptr || p->m_start <= first->m_start) {
            first = p.get();
        }
    }
    return first;
}

// Compares addresses, not positions: of several placements with the same end just one counts as
// last, and a copy of that placement does not. IsFirstPlacement works the same way.
bool CKyContig::IsLastPlacement(const CKySeqFragPos* placement) const {
    return placement != nullptr && placement == GetLastPlacement();
}

bool CKyContig::IsFirstPlacement(const CKySeqFragPos* placement) const {
    return placement != nullptr && placement == GetFirstPlacement();
}

// --- Consensus positions -----------------------------------------------------------------------

std::int32_t CKyContig::GappedToUngapped(std::int32_t column) const {
    // Counts the bases before the column. In "AC-GT" column 3 gives 2, the index of G without
    // gaps, and the gap at column 2 gives 2 as well. A negative column gives 0, one past the end
    // the number of all bases.
    const auto end = static_cast<std::size_t>(
        std::clamp<std::int64_t>(column, 0, static_cast<std::int64_t>(m_consensus.size())));
    return static_cast<std::int32_t>(
        std::count_if(m_consensus.begin(), m_consensus.begin() + static_cast<std::ptrdiff_t>(end),
                      [](char c) { return c != '-'; }));
}

std::int32_t CKyContig::UngappedToGapped(std::int32_t n) const {
    std::int32_t seen = 0;
    for (std::size_t i = 0; i < m_consensus.size(); ++i) {
        if (m_consensus[i] != '-') {
            // Tested before counting, so `seen` is the ungapped index of the base at i. In "AC-GT"
            // n = 2 skips the gap and returns 3. A negative n means the first base; an n past the
            // last base falls through to the consensus length, one past the last column.
            if (seen == std::max(n, 0)) {
                return static_cast<std::int32_t>(i);
            }
            ++seen;
        }
    }
    return static_cast<std::int32_t>(m_consensus.size());
}

// --- Building and keeping up to date -----------------------------------------------------------

void CKyContig::RebuildConsensus() {
    const CKySeqFragPos* last = GetLastPlacement();
    // Without a placement, or when the furthest one ends before column 0, the consensus keeps its
    // old text instead of being emptied.
    if (last == nullptr || last->m_end < 0) {
        return;
    }
    // Columns past the previous end that no row covers hold no base.
    m_consensus.resize(static_cast<std::size_t>(last->m_end) + 1, '-');
    // m_end is the last column covered, hence the + 1 in the size above: an end of 99 gives 100
    // columns. The resize also cuts off columns beyond the furthest end.
    RebuildConsensusColumns(0, last->m_end);
}

void CKyContig::RebuildConsensusColumns(std::int32_t first, std::int32_t last) {
    // Both bounds are inclusive. On an empty consensus `last` becomes -1, so the column loop does
    // not run.
    first = std::max(first, 0);
    last = std::min(last, static_cast<std::int32_t>(m_consensus.size()) - 1);
    // `text` points into the sequences of m_placed, so that list and its sequences must not change
    // while the columns are computed.
    struct Row {
        std::int32_t start;
        std::int32_t end;
        const std::string* text;
    };
    // The rows that reach the columns, in the contig's order.
    std::vector<Row> rows;
    for (const auto& p : m_placements) {
        if (p->m_end < first || p->m_start > last) {
            continue;
        }
        // Found once per placement rather than once per column, as each search walks the list. A
        // placement without a row adds nothing to the consensus.
        const CKySeqFrag* placed = FindPlacedFragment(*p);
        if (placed != nullptr) {
            rows.push_back({p->m_start, p->m_end, &placed->m_sequence});
        }
    }
    std::string symbols;
    for (std::int32_t c = first; c <= last; ++c) {
        symbols.clear();
        for (const Row& row : rows) {
            if (c < row.start || c > row.end) {
                continue;
            }
            // Turns a contig column into an index in the row: a row starting at column 10 gives
            // its character 2 at column 12. A row whose text is shorter than its span adds nothing
            // for the columns beyond the text.
            const auto at = static_cast<std::size_t>(c - row.start);
            if (at < row.text->size()) {
                symbols += (*row.text)[at];
            }
        }
        if (symbols.empty()) {
            continue;  // no row reaches the column: it keeps its symbol
        }
        // Rows that have only gaps here leave a gap column, not an unknown base.
        const bool gapsOnly = symbols.find_first_not_of('-') == std::string::npos;
        // Gaps count as a column's symbol only when nothing else is there: "--" gives '-', while
        // "A-A" goes to AmbiguityCodeForBases whole, its gap included.
        m_consensus[static_cast<std::size_t>(c)] = gapsOnly ? '-' : AmbiguityCodeForBases(symbols);
    }
}

// Adds copies for placements that have none. Copies already held are left alone even if the
// project's read has changed since; UpdateFragment is what replaces their content.
void CKyContig::RefreshFragmentCopies(const ContigSources& project) {
    MakeMissingCopies(project.FindFragmentsForPlacements(m_placements));
}

// `reads` must be parallel to m_placements, as FindFragmentsForPlacements returns it.
void CKyContig::MakeMissingCopies(const std::vector<CKySeqFrag*>& reads) {
    // The ids of the copies held, gathered once: a copy made here joins them, so that a later
    // placement of the same read finds it as a search of the list would.
    std::unordered_set<std::string> sourced = IdsOf(m_sources);
    std::unordered_set<std::string> placed = IdsOf(m_placed);
    // Runs from the last placement to the first, so new copies are appended in reverse order. When
    // two placements have the same id, the later one shapes the row and the earlier one finds the
    // id taken.
    for (std::size_t i = m_placements.size(); i-- > 0;) {
        const CKySeqFragPos& placement = *m_placements[i];
        const CKySeqFrag* fragment = reads[i];
        // Placements the project has no read for keep whatever copies were loaded with the contig.
        if (fragment == nullptr) {
            continue;
        }
        // The insertion succeeds only for an id not yet held, so a stored copy is not doubled. The
        // two lists are tested apart, because a record may hold a changed row for a read and no
        // source copy, or the reverse.
        if (sourced.insert(placement.m_id).second) {
            m_sources.push_back(std::make_unique<CKySeqFrag>(*fragment));
        }
        if (placed.insert(placement.m_id).second) {
            m_placed.push_back(MakeContigRow(*fragment, placement));
        }
    }
}

// Brings the contig's copies up to date with a changed fragment, matched by key and not by id
// text. The source copy is updated even when the row or the placement is missing.
void CKyContig::UpdateFragment(const CKySeqFrag& fragment) {
    if (CKySeqFrag* source = FindSourceFragmentByKey(fragment.m_key); source != nullptr) {
        source->CopyFrom(fragment);
    }
    CKySeqFrag* placed = FindPlacedFragmentByKey(fragment.m_key);
    const CKySeqFragPos* placement = FindPlacementByKey(fragment.m_key);
    if (placed == nullptr || placement == nullptr) {
        return;
    }
    // Copied into the existing row instead of replacing it, so that pointers to the row stay
    // valid. The row is built anew from the placement, and the content it had before is
    // overwritten.
    placed->CopyFrom(*MakeContigRow(fragment, *placement));
}

void CKyContig::BuildContentInfos(const ContigSources& project) {
    BuildContentInfos(project, project.FindFragmentsForPlacements(m_placements));
}

// Appends one entry for each placement that can be resolved. Others are left out, so an index in
// m_contents need not match one in m_placements.
void CKyContig::BuildContentInfos(const ContigSources& project,
                                  const std::vector<CKySeqFrag*>& reads) {
    for (std::size_t i = 0; i < m_placements.size(); ++i) {
        const CKySeqFragPos* p = m_placements[i].get();
        // A contig used as an item is looked up among the contigs; its entry in `reads` is not
        // consulted.
        if (p->m_kind == CKySeqFragPos::kindContigItem) {
            if (const CKyContig* item = project.FindContigById(p->m_id); item != nullptr) {
                m_contents.push_back(
                    std::make_unique<CObjInfo>(item->m_name, item->m_id, objContigItem, m_id));
            }
            continue;
        }
        // The project's own reads come first in a search by id; the assemblies' after them.
        const CKySeqFrag* frag =
            reads[i] != nullptr ? reads[i] : project.FindFragmentById(p->m_id, true);
        if (frag != nullptr) {
            m_contents.push_back(
                std::make_unique<CObjInfo>(frag->m_name, frag->m_key, objFragmentInContig, m_id));
        }
    }
}

// Makes a new fragment owned by the caller; the contig itself stays unchanged. Dropping the gaps
// turns "AC-GT" into "ACGT", so positions in the result are then ungapped ones, as
// GappedToUngapped gives them.
std::unique_ptr<CKySeqFrag> CKyContig::CreateConsensusFragment(ObjectIdSource& ids,
                                                               ConsensusGaps gaps) const {
    std::string bases = m_consensus;
    if (gaps == ConsensusGaps::kDrop) {
        bases.erase(std::remove(bases.begin(), bases.end(), '-'), bases.end());
    }
    auto frag = std::make_unique<CKySeqFrag>(1, std::move(bases), "", m_name);
    frag->m_linear = 1;  // a consensus, like the reads it is built of, is a linear molecule
    frag->AssignNewId(ids);
    frag->m_created = m_created;
    frag->m_modified = m_modified;
    // Taken before UpperCaseSequences and the steps after it. The complement, the chromatogram and
    // the base map are built last, once the bases are settled.
    frag->m_original = frag->m_sequence;
    frag->UpperCaseSequences();
    frag->RebuildComplement();
    frag->CreateSyntheticChromatogram(ids);
    frag->BuildBaseMap();
    frag->SetAssemblyTree(m_tree_node);
    frag->SetFromContig(1);
    return frag;
}

// Carries out the deletions still recorded in the rows and shortens their placements to match.
// MakeContigRow clears the operations of the rows it builds, so this concerns rows that came from
// the record.
void CKyContig::UpgradeVersion1Copies() {
    for (const auto& placed : m_placed) {
        CKySeqFragPos* placement = FindPlacementByKey(placed->m_key);
        if (placement == nullptr) {
            continue;
        }
        // Later deletions first, so that each one's positions still count the text before
        // the deletions that come ahead of it.
        std::vector<const CFragmentOperation*> deletions;
        for (const auto& op : placed->GetOperations()) {
            if (op->m_kind == CFragmentOperation::kindDelete) {
                deletions.push_back(op.get());
            }
        }
        // With deletions at 10 and 40 the one at 40 is handled first, and position 10 still means
        // the same base afterwards. Deletions with equal starts keep their recorded order.
        std::stable_sort(deletions.begin(), deletions.end(),
                         [](const auto* a, const auto* b) { return a->m_first > b->m_first; });
        for (const CFragmentOperation* op : deletions) {
            // The start stays and the end moves in: a placement ending at column 500 ends at 497
            // after a deletion of 3.
            placement->m_end -= op->GetLength();
            placement->UpdateGapsForEdit(0, op->m_first, op->m_last, {});
        }
        // Applied after the placement has been adjusted, since the loop above needs the recorded
        // positions. The chromatogram follows the shortened row and returns to the grid the other
        // rows use.
        placed->ApplyOperations();
        placed->SyncChromatogramToMap(kRowSamplesPerBase);
    }
    if (const CKySeqFragPos* last = GetLastPlacement(); last != nullptr && last->m_end >= 0) {
        m_consensus.resize(static_cast<std::size_t>(last->m_end) + 1, '-');
    }
    // The shortened rows have shifted their bases, so every column is computed again.
    RebuildConsensus();
}

namespace {

// A placement's line for the read (or contig) it places, found already; empty without one.
std::string DescribePlacement(const CKySeqFragPos& placement, const CKySeqFrag* fragment,
                              const ContigSources& project) {
    std::string text;
    // The kind decides which object is named; for a contig item `fragment` is ignored and may be
    // null.
    if (placement.m_kind == CKySeqFragPos::kindContigItem) {
        const CKyContig* contig = project.FindContigById(placement.m_id);
        if (contig == nullptr) {
            return {};
        }
        text = "[from contig] " + contig->m_name;
    } else {
        if (fragment == nullptr) {
            return {};
        }
        text = fragment->m_name;
    }
    // Windows-1252 guillemets: right-pointing for a forward placement, left for a reversed one.
    const bool reversed = placement.IsReversed();
    // Positions are shown counted from 1: a forward placement from 0 to 499 of a read named R1
    // reads "R1: 1", the right-pointing mark, then "500". A reversed one keeps the smaller column
    // first and changes the mark.
    text += ": " + std::to_string(placement.m_start + 1) + (reversed ? " \xAB " : " \xBB ") +
            std::to_string(placement.m_end + 1);
    if (reversed) {
        text += " (complementary)";
    }
    return text;
}

}  // namespace

std::string GetPlacementDescription(const CKySeqFragPos& placement, const ContigSources& project) {
    // A contig item is not a read, so the search through the project's reads is skipped for it.
    const CKySeqFrag* fragment = placement.m_kind == CKySeqFragPos::kindContigItem
                                     ? nullptr
                                     : project.FindFragmentForPlacement(placement);
    return DescribePlacement(placement, fragment, project);
}

std::vector<std::string> GetPlacementDescriptions(const CKyContig::PlacementList& placements,
                                                  const ContigSources& project) {
    // One search for the whole list, instead of the one per placement that repeated calls of
    // GetPlacementDescription would make.
    const std::vector<CKySeqFrag*> reads = project.FindFragmentsForPlacements(placements);
    std::vector<std::string> lines;
    lines.reserve(placements.size());
    for (std::size_t i = 0; i < placements.size(); ++i) {
        // A placement that cannot be resolved still gets its line, an empty one, so that line i
        // belongs to placement i.
        lines.push_back(DescribePlacement(*placements[i], reads[i], project));
    }
    return lines;
}
