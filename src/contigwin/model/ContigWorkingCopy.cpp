/*
 * Keeps a working copy of a contig, with rows for its placed reads and one for the consensus, and
 * carries an edit of one row through the others. EditRow brackets the edit with BeginAction and
 * EndAction; in between, the row's notices reach Send, which moves placements, edits other rows
 * and updates the consensus. EndAction records one user action: step counts into the rows' own
 * undo lists, and the placements and consensus before and after. Undo and Redo replay those steps,
 * then RestoreState puts back what the rows did not record. The rows' lists and m_history must
 * therefore stay in step.
 */
#include "contigwin/model/ContigWorkingCopy.h"

#include <algorithm>
#include <utility>

#include "sequencing/chrom/KyChromData.h"
#include "sequencing/contig/KyContig.h"
#include "sequencing/fragment/KySeqFrag.h"
#include "sequencing/util/Iupac.h"
#include "sequencing/util/ObjectIds.h"

namespace contigwin {

namespace {

// What a row edit made with these effects does besides changing the fragment: it is recorded in
// the row's own list, keeps the caret where it is and tells nobody.
constexpr baserow::EditEffects kCarried{true, false, false};

std::int32_t RowLength(const ContigRow& row) {
    return static_cast<std::int32_t>(row.Fragment().m_sequence.size());
}

}  // namespace

// The gaps that the columns a fragment edit opens put into the reads across them, gathered
// while the columns open so that each read takes them at once: the gaps of neighbouring
// columns join into one run.
class ContigWorkingCopy::GapRuns {
public:
    struct Run {
        CKySeqFragPos& placement;
        ContigRow& row;
        std::int32_t offset;  // where the run goes in the row's text with the earlier runs in
        std::int32_t count;
    };

    // A gap at the offset of the placement's text with the gaps gathered before it; how many
    // gaps the placement has gathered.
    std::int32_t Add(CKySeqFragPos& placement, ContigRow& row, std::int32_t offset) {
        // A placement new to the map gets the index of a run that is not pushed yet, so `fresh`
        // must be tested before runs_[open.run] is read.
        const auto [at, fresh] = open_.try_emplace(&placement, Open{runs_.size(), 0});
        Open& open = at->second;
        // Gaps at offsets 5 and 6 join, since the run {5, count 1} ends at 5 + 1 = 6; a gap at 9
        // after that starts a run of its own. The offsets already count the earlier gaps, so the
        // runs must be applied in the order they were gathered.
        if (!fresh && runs_[open.run].offset + runs_[open.run].count == offset) {
            ++runs_[open.run].count;
        } else {
            open.run = runs_.size();
            runs_.push_back({placement, row, offset, 1});
        }
        return ++open.gaps;
    }
    // In the order the gaps were gathered.
    const std::vector<Run>& Runs() const { return runs_; }

private:
    struct Open {
        std::size_t run;    // the placement's last run
        std::int32_t gaps;  // its gaps so far
    };
    std::vector<Run> runs_;
    std::unordered_map<const CKySeqFragPos*, Open> open_;
};

ContigWorkingCopy::ContigWorkingCopy(ContigEditHost& host)
    : m_host(host), m_contig(std::make_unique<CKyContig>()) {
    // Loading the empty contig creates the consensus fragment and its row at once; ForEachRow and
    // SyncRows use that row without a null test.
    Load(*m_contig);
}

ContigWorkingCopy::~ContigWorkingCopy() = default;

// --- Loading ---------------------------------------------------------------------------------

void ContigWorkingCopy::Load(const CKyContig& contig) {
    // The rows hold references to fragments owned by m_contig and m_consensus, and the map points
    // at the rows, so they are dropped in this order before either owner is replaced.
    m_row_by_key.clear();
    m_rows.clear();
    m_consensus_row.reset();
    m_consensus.reset();
    // The contig may be the copy this one replaces.
    auto copy = std::make_unique<CKyContig>();
    copy->CopyFrom(contig, CKyContig::SourceCopies::kKeepOwn);
    m_contig = std::move(copy);
    ObjectIdCounter ids;
    m_consensus = m_contig->CreateConsensusFragment(ids, CKyContig::ConsensusGaps::kKeep);
    m_consensus->SetEditFlags(static_cast<std::uint32_t>(kConsensusRowFlags));
    // Its letters follow the reads; no record of their edits is ever read.
    m_consensus->SetKeepsEditLog(false);
    m_consensus->SyncChromatogramToMap(kSamplesPerColumn);
    // The consensus fragment takes the contig's own id as its key. FindRow and Send tell the
    // consensus row from the reads by that key alone.
    m_consensus->m_key = m_contig->m_id;
    m_consensus->m_id = m_contig->m_id_text;
    m_contig->m_consensus = m_consensus->m_sequence;  // the consensus row's letters
    m_contig->SetChanged(false);
    MakeRows();
    // These letters came with the loaded contig and not from RebuildConsensus(), so the first
    // request to rebuild a range rebuilds the whole consensus.
    m_consensus_rebuilt = false;
    m_history.Clear();
    m_history.MarkClean();
}

void ContigWorkingCopy::MakeRows() {
    m_consensus_row = std::make_unique<ContigRow>(
        *m_consensus, m_contig->m_name, baserow::EditContextKind::kContigConsensus, *this, m_host);
    // One pass over the placed reads instead of a search of them for every placement.
    const auto placedById = FragmentsById(m_contig->m_placed);
    for (const auto& p : m_contig->m_placements) {
        const auto found = placedById.find(p->m_id);
        // A placement without a placed copy gets no row, so the index of a row need not be the
        // index of its placement. SyncRows matches the two by key for this reason.
        if (found == placedById.end()) {
            continue;
        }
        CKySeqFrag* placed = found->second;
        placed->SetEditFlags(static_cast<std::uint32_t>(kFragmentRowFlags));
        // A read's samples are resampled when its chromatogram is first shown or edited.
        placed->SyncChromatogramToMap(kSamplesPerColumn, CKyChromData::Resampling::kWhenRead);
        m_rows.push_back(
            std::make_unique<ContigRow>(*placed, FragmentRowName(placed->m_name, p->IsReversed()),
                                        baserow::EditContextKind::kContigFragment, *this, m_host));
        // When two rows share a key, emplace keeps the first, which agrees with SyncRows taking
        // the first placement with a key.
        m_row_by_key.emplace(placed->m_key, m_rows.back().get());
    }
    // New rows know nothing of earlier calls to SetEditingAllowed and SetOutsideLock, so the state
    // kept in the members is given to them here.
    ForEachRow([this](ContigRow& row) {
        row.Editor().SetEditPermission(m_row_permission, m_rows_locked);
        row.Editor().SetOutsideLock(m_outside_lock);
    });
    SyncRows();
}

void ContigWorkingCopy::ForEachRow(const std::function<void(ContigRow&)>& step) {
    step(*m_consensus_row);
    for (const auto& row : m_rows) {
        step(*row);
    }
}

void ContigWorkingCopy::SetEditingAllowed(bool allowed, bool lock) {
    m_editing_allowed = allowed;
    m_row_permission = allowed ? 1 : 0;
    // The lock is sticky: a later call with `lock` false does not clear it, and rows made by a
    // later load still get it.
    m_rows_locked = m_rows_locked || lock;
    ForEachRow(
        [allowed, lock](ContigRow& row) { row.Editor().SetEditPermission(allowed ? 1 : 0, lock); });
}

void ContigWorkingCopy::SetOutsideLock(bool locked) {
    m_outside_lock = locked;
    ForEachRow([locked](ContigRow& row) { row.Editor().SetOutsideLock(locked); });
}

void ContigWorkingCopy::SyncRows() {
    const auto length = static_cast<std::int32_t>(m_contig->m_consensus.size());
    // An empty consensus gives columns 0 to -1, the same empty range as a default RowColumns.
    m_consensus_row->SetColumns({0, length - 1, 0, 0});
    // Each row's placement is the first with its key, which the rows keep in the contig's
    // order; one pass finds them all.
    const CKyContig::PlacementList& all = m_contig->m_placements;
    const auto keyOf = [](const notices::FragmentKey key) {
        return [key](const auto& p) { return p->m_key == key; };
    };
    auto next = all.begin();
    for (const auto& row : m_rows) {
        // The search goes on from where the last one ended, so rows in the contig's order cost one
        // pass in total. Only when that fails is the part before `next` searched; a row found
        // there leaves `next` where it is, and a row found nowhere keeps its old columns.
        auto found = std::find_if(next, all.end(), keyOf(row->Key()));
        if (found == all.end()) {
            // Out of the contig's order: the first with its key wherever it stands.
            found = std::find_if(all.begin(), next, keyOf(row->Key()));
            if (found == next) {
                continue;
            }
        } else {
            next = std::next(found);
        }
        const CKySeqFragPos& p = **found;
        // The blanks are the columns on each side of the read, in samples. With 100 consensus
        // columns and a read on 10 to 59, that is 10 * 9 = 90 leading and (99 - 59) * 9 = 360
        // trailing blanks.
        row->SetColumns({p.m_start, p.m_end, p.m_start * kSamplesPerColumn,
                         (length - 1 - p.m_end) * kSamplesPerColumn});
        if (!IsFragmentRowName(row->Name(), row->Fragment().m_name, p.IsReversed())) {
            row->SetName(FragmentRowName(row->Fragment().m_name, p.IsReversed()));
        }
    }
}

void ContigWorkingCopy::RenameContig(const std::string& name) {
    m_contig->m_name = name;
    m_consensus->m_name = name;
    m_consensus_row->SetName(name);
}

void ContigWorkingCopy::RenameFragment(notices::FragmentKey key, const std::string& name) {
    if (CObjInfo* entry = m_contig->FindContentInfo(key); entry != nullptr) {
        entry->m_name = name;
    }
    if (CKySeqFrag* placed = m_contig->FindPlacedFragmentByKey(key); placed != nullptr) {
        placed->m_name = name;
    }
    // The row's name is not set above: SyncRows finds that it no longer matches the fragment's
    // name and builds it anew with the direction mark.
    SyncRows();
}

// --- Lookups ---------------------------------------------------------------------------------

ContigRow* ContigWorkingCopy::FindRow(notices::FragmentKey key) const {
    if (key == m_contig->m_id) {
        return m_consensus_row.get();
    }
    const auto found = m_row_by_key.find(key);
    return found != m_row_by_key.end() ? found->second : nullptr;
}

CKySeqFragPos* ContigWorkingCopy::Placement(notices::FragmentKey key) const {
    return m_contig->FindPlacementByKey(key);
}

std::int32_t ContigWorkingCopy::TextLength(const CKySeqFragPos& p) const {
    // A placement without a copy counts as length 0, so an end computed as start - 1 + length
    // falls just before the start and the placement covers no column.
    const CKySeqFrag* placed = m_contig->FindPlacedFragment(p);
    return placed != nullptr ? static_cast<std::int32_t>(placed->m_sequence.size()) : 0;
}

// --- Row operations of the carrying ----------------------------------------------------------

void ContigWorkingCopy::DeleteInRow(ContigRow& row, std::int32_t first, std::int32_t last) {
    // Both ends are inclusive. An end past the row is cut back, and a range that is then empty, or
    // starts before the row, deletes nothing.
    last = std::min(last, row.Editor().BaseCount() - 1);
    if (first < 0 || first > last) {
        return;
    }
    // Because kCarried tells nobody, this deletion does not come back through Send as a new edit
    // to carry.
    row.Editor().DeleteRange(first, last, kCarried);
}

void ContigWorkingCopy::InsertInRow(ContigRow& row, std::int32_t position,
                                    const std::string& text) {
    row.SetSelection(-1, -1, false, false);
    // A position past the end appends, and a negative one inserts at the start.
    position = std::clamp(position, 0, row.Editor().BaseCount());
    // The letters come from a row of the same contig; the contig's action undoes them at once.
    platform::IgnoreFailure(row.Editor().InsertRun(position, text));
}

// --- Consensus -------------------------------------------------------------------------------

char ContigWorkingCopy::ColumnSymbol(std::int32_t c) const {
    std::string symbols;
    for (const auto& p : m_contig->m_placements) {
        const CKySeqFrag* placed = m_contig->FindPlacedFragment(*p);
        if (placed == nullptr || c < p->m_start || c > p->m_end) {
            continue;
        }
        const auto at = static_cast<std::size_t>(c - p->m_start);
        if (at < placed->m_sequence.size()) {
            symbols += placed->m_sequence[at];
        }
    }
    // The test also holds for an empty string, so a column no read reaches gives '-' just as a
    // column of gaps does. A mixed column such as "A-" goes on to the ambiguity code with its gap
    // included.
    if (symbols.find_first_not_of('-') == std::string::npos) {
        return '-';
    }
    return AmbiguityCodeForBases(symbols);
}

void ContigWorkingCopy::RebuildConsensus() {
    m_contig->RebuildConsensus();
    std::string& consensus = m_contig->m_consensus;
    std::vector<bool> covered(consensus.size(), false);
    for (const auto& p : m_contig->m_placements) {
        // A copy can be shorter than its placement says, so a column counts as covered only where
        // both the placement and the text reach it.
        const std::int32_t last = std::min(p->m_end, p->m_start + TextLength(*p) - 1);
        for (std::int32_t c = std::max(p->m_start, 0);
             c <= last && c < static_cast<std::int32_t>(covered.size()); ++c) {
            covered[static_cast<std::size_t>(c)] = true;
        }
    }
    // A column that no copy reaches any more holds no base.
    for (std::size_t c = 0; c < consensus.size(); ++c) {
        if (!covered[c]) {
            consensus[c] = '-';
        }
    }
    SetConsensusText(consensus);
    // From here on a range can be rebuilt alone. Load, a consensus edit, Undo and Redo clear the
    // flag again.
    m_consensus_rebuilt = true;
}

void ContigWorkingCopy::RebuildConsensus(std::int32_t first, std::int32_t last) {
    const CKySeqFragPos* end = m_contig->GetLastPlacement();
    // A range may be rebuilt alone only on top of a full rebuild and with the length unchanged. If
    // the last placement ends at column 99 the consensus must hold 100 letters; with any other
    // size columns have come or gone, and the whole text is rebuilt.
    if (!m_consensus_rebuilt || end == nullptr ||
        end->m_end + 1 != static_cast<std::int32_t>(m_contig->m_consensus.size())) {
        RebuildConsensus();
        return;
    }
    std::string& consensus = m_contig->m_consensus;
    // The range is cut to the consensus and may become empty; `covered` then has size 0 and the
    // loops below do not run.
    first = std::max(first, 0);
    last = std::min(last, static_cast<std::int32_t>(consensus.size()) - 1);
    m_contig->RebuildConsensusColumns(first, last);
    // A column that no copy reaches any more holds no base.
    std::vector<bool> covered(static_cast<std::size_t>(std::max(last - first + 1, 0)), false);
    for (const auto& p : m_contig->m_placements) {
        const std::int32_t reach = std::min({p->m_end, p->m_start + TextLength(*p) - 1, last});
        for (std::int32_t c = std::max(p->m_start, first); c <= reach; ++c) {
            covered[static_cast<std::size_t>(c - first)] = true;
        }
    }
    for (std::int32_t c = first; c <= last; ++c) {
        if (!covered[static_cast<std::size_t>(c - first)]) {
            consensus[static_cast<std::size_t>(c)] = '-';
        }
    }
    SetConsensusText(consensus);
}

// Turns the consensus row's text into `text` with one insertion or deletion where the two begin to
// differ, then single replacements. From "ACGT" to "ACGGT" the common prefix is 3 and the suffix
// 1, so one "G" goes in at 3 and no letter is left to replace. Callers pass m_contig->m_consensus
// itself as `text`, which is why that string is assigned only in the last statement.
void ContigWorkingCopy::SetConsensusText(const std::string& text) {
    const std::string old = m_consensus->m_sequence;
    const std::size_t shorter = std::min(old.size(), text.size());
    std::size_t prefix = 0;
    while (prefix < shorter && old[prefix] == text[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    // The suffix may not run into the prefix. From "AA" to "AAA" the prefix is 2, so the suffix
    // must stay 0; counting the same letters twice would make the unsigned oldMiddle below wrap
    // round.
    while (suffix < shorter - prefix &&
           old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix]) {
        ++suffix;
    }
    const std::size_t oldMiddle = old.size() - prefix - suffix;
    const std::size_t newMiddle = text.size() - prefix - suffix;
    // The columns that came or went do so where the texts begin to differ; the letters after
    // them that still differ are replaced one by one.
    const auto at = static_cast<std::int32_t>(prefix);
    // Only the difference in length is deleted or inserted. With 5 old and 2 new letters in the
    // middle, 3 columns go at the prefix and the 2 that remain are overwritten below.
    if (oldMiddle > newMiddle) {
        DeleteInRow(*m_consensus_row, at,
                    at + static_cast<std::int32_t>(oldMiddle - newMiddle) - 1);
    } else if (newMiddle > oldMiddle) {
        InsertInRow(*m_consensus_row, at, text.substr(prefix, newMiddle - oldMiddle));
    }
    // With nothing new in the middle this is prefix - 1, and the copy below has no letter to
    // visit.
    const auto last = static_cast<std::int32_t>(prefix + newMiddle) - 1;
    CopyConsensusLetters(text, static_cast<std::int32_t>(prefix), last);
    m_contig->m_consensus = m_consensus->m_sequence;
}

void ContigWorkingCopy::CopyConsensusLetters(const std::string& text, std::int32_t first,
                                             std::int32_t last) {
    // The consensus row records no replacement: the action's consensus before and after brings
    // its letters back, so that a move or a reverse complement costs what it changed.
    baserow::RowEditor& editor = m_consensus_row->Editor();
    std::string& now = m_consensus->m_sequence;
    // Cut to both texts, since the loop indexes the row's letters and `text` with the same number.
    last = std::min({last, static_cast<std::int32_t>(text.size()) - 1, editor.BaseCount() - 1});
    bool confirmed = false;
    for (std::int32_t c = std::max(first, 0); c <= last; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (now[i] == text[i]) {
            continue;
        }
        // The question is put once, at the first letter that really differs, so a copy that
        // changes nothing asks nothing. On a refusal the row's own undo and redo lists are cleared
        // and the letters stay as they are.
        if (!confirmed && !editor.ConfirmEdit()) {
            editor.ClearUndoRedo();
            return;
        }
        confirmed = true;
        m_consensus->ReplaceBase(c, text[i]);
    }
    if (confirmed) {
        m_consensus->SetModified(true);
    }
}

// --- Notices ---------------------------------------------------------------------------------

platform::MessageResult ContigWorkingCopy::Send(platform::Message message) {
    if (message.id != notices::kPaneNotify) {
        return 0;
    }
    // This comes before the IsEditingAllowed() tests below, because the answer itself decides
    // whether editing is allowed. A value other than 1 makes the contig read-only.
    if (message.wParam == notices::kEditPermission) {
        // A row's answer to the edit question (Yes, or No with the read-only box) holds for the
        // whole contig.
        const auto* permission = message.Param<std::int32_t>();
        if (permission == nullptr) {
            return 0;
        }
        SetEditingAllowed(*permission == 1, true);
        m_host.EditPermissionAnswered(*permission == 1);
        return 1;
    }
    if (message.wParam == notices::kBlockMoved) {
        const auto* moved = message.Param<notices::BlockMoveNotice>();
        if (moved == nullptr) {
            return 0;
        }
        if (!IsEditingAllowed()) {
            m_host.Beep();
            return 0;
        }
        OnBlockMoved(*moved);
        return 1;
    }
    if (message.wParam != notices::kEditPiece) {
        return 0;
    }
    const auto* record = message.Param<notices::CEditSnapshot>();
    if (record == nullptr) {
        return 0;
    }
    if (!IsEditingAllowed()) {
        m_host.Beep();
        return 0;
    }
    // The consensus row reports with the contig's id as its key, set in Load; its positions are
    // consensus columns, while those of a read are offsets in the read's own text.
    if (record->key == m_contig->m_id) {
        OnConsensusEdited(*record);
    } else {
        OnFragmentEdited(*record);
    }
    return 1;
}

// --- Consensus edits -------------------------------------------------------------------------

void ContigWorkingCopy::OnConsensusEdited(const notices::CEditSnapshot& record) {
    // The consensus now holds letters the user put there, which the reads alone need not give, so
    // the next rebuild has to cover all columns.
    m_consensus_rebuilt = false;
    // Taken once before the loop: the loop changes m_end of the placements one after another, and
    // asking again halfway could name a different one.
    const CKySeqFragPos* last = m_contig->GetLastPlacement();
    if (last == nullptr) {
        return;
    }
    const std::int32_t lo = std::min(record.first, record.last);
    const std::int32_t hi = std::max(record.first, record.last);
    const std::int32_t n = hi - lo + 1;
    for (const auto& placement : m_contig->m_placements) {
        CKySeqFragPos& p = *placement;
        ContigRow* row = FindRow(p.m_key);
        if (row == nullptr || row == m_consensus_row.get()) {
            continue;
        }
        const std::int32_t s = p.m_start;
        const std::int32_t e = p.m_end;
        // The row holds the placed copy: its length without a search through the contig.
        const auto rowLength = [row] {
            return static_cast<std::int32_t>(row->Fragment().m_sequence.size());
        };
        const bool isLast = &p == last;
        if (record.kind == notices::kEditDelete) {
            // Deleting columns lo to hi meets a read on s to e in these ways. A read across the
            // whole range loses those bases: for s = 10 and columns 15 to 19, bases 5 to 9. A read
            // that starts inside loses its head and moves to lo: s = 10 and columns 8 to 12 take
            // bases 0 to 2 and leave the start at 8. A read that starts after hi moves left by n,
            // and one that ends inside loses its tail. One that ends before lo stays, unless it is
            // the last.
            std::int32_t first = -1;  // the part of the row's text that goes
            std::int32_t lastBase = -1;
            if ((isLast && e < hi) || (s <= lo && hi <= e)) {
                first = lo - s;
                lastBase = hi - s;
            } else if (lo < s && s <= hi) {
                first = 0;
                lastBase = hi - s;
                p.m_start = lo;
            } else if (s > hi) {
                p.m_start = s - n;
                p.m_end = e - n;
            } else if (e >= lo) {
                first = lo - s;
                lastBase = rowLength() - 1;
            }
            if (first >= 0) {
                lastBase = std::min(lastBase, rowLength() - 1);
                DeleteInRow(*row, first, lastBase);
                // After the cut to the row's length the range can be empty, and then the gaps must
                // not be told of an edit.
                if (first <= lastBase) {
                    p.UpdateGapsForEdit(0, first, lastBase, {});
                }
                // The end follows from the text that is left, so it stays right when fewer bases
                // went than columns.
                p.m_end = p.m_start - 1 + rowLength();
            }
        } else if (record.kind == notices::kEditInsert) {
            // The new columns go into the placement that covers the first of them (or the last
            // placement when they follow it) and push every placement that starts after it.
            if ((s <= lo && lo <= e) || (isLast && e < lo)) {
                // For the last placement lo can lie beyond its end, and the letters are then
                // appended. A read that starts exactly at lo takes them at offset 0 and is not
                // pushed.
                const std::int32_t offset = std::min(lo - s, rowLength());
                InsertInRow(*row, offset, record.letters);
                p.UpdateGapsForEdit(1, offset,
                                    offset + static_cast<std::int32_t>(record.letters.size()) - 1,
                                    record.letters);
                p.m_end = p.m_start - 1 + rowLength();
            } else if (s > lo) {
                p.m_start = s + n;
                p.m_end = e + n;
            }
        } else if (s <= lo && lo <= e && lo - s < rowLength() && !record.letters.empty()) {
            // Each read across column lo takes the new letter there, so a replacement in the
            // consensus overwrites the reads' own bases.
            row->Editor().ReplaceRange(lo - s, lo - s, record.letters[0], kCarried);
        }
    }
    // The consensus is taken from the row and not rebuilt from the reads, which would replace what
    // the user typed.
    m_contig->m_consensus = m_consensus->m_sequence;
    SyncRows();
}

// --- Fragment edits --------------------------------------------------------------------------

void ContigWorkingCopy::OnFragmentEdited(const notices::CEditSnapshot& record) {
    CKySeqFragPos* p = Placement(record.key);
    if (p == nullptr || FindRow(record.key) == nullptr) {
        return;
    }
    // These are offsets in the read's text, and the text already holds the edit: TextLength and
    // ColumnSymbol below count on that.
    const std::int32_t lo = std::min(record.first, record.last);
    const std::int32_t hi = std::max(record.first, record.last);
    switch (record.kind) {
        case notices::kEditDelete:
            DeleteFromFragment(*p, lo, hi);
            break;
        case notices::kEditInsert:
            InsertIntoFragment(*p, lo, record.letters);
            break;
        default:
            // A replacement moves no column, so it updates the consensus letters itself and skips
            // the full rebuild and SyncRows.
            ReplaceInFragment(*p, lo, hi);
            return;
    }
    // The order matters: the rebuild reads the placements' ends, and SyncRows needs the new
    // consensus length for the trailing blanks.
    p->m_end = p->m_start - 1 + TextLength(*p);
    RebuildConsensus();
    SyncRows();
}

bool ContigWorkingCopy::OthersCover(const CKySeqFragPos& p, std::int32_t c) const {
    return std::any_of(
        m_contig->m_placements.begin(), m_contig->m_placements.end(),
        [&p, c](const auto& q) { return q->m_key != p.m_key && q->m_start <= c && c <= q->m_end; });
}

// A column goes with the base when no other read covers it, or when all other reads end before p
// does. Otherwise the column stays and p only gets shorter.
bool ContigWorkingCopy::RemovesConsensusColumn(const CKySeqFragPos& p, std::int32_t c) const {
    if (!OthersCover(p, c)) {
        return true;
    }
    return std::all_of(m_contig->m_placements.begin(), m_contig->m_placements.end(),
                       [&p](const auto& q) { return q->m_key == p.m_key || q->m_end < p.m_end; });
}

// Unlike in RemovesConsensusColumn, another read may end at the same column as p. The caller has
// already counted the new letter in p.m_end, so if p ended at 40 the comparison here is with 41.
bool ContigWorkingCopy::InsertsConsensusColumn(const CKySeqFragPos& p, std::int32_t c) const {
    if (!OthersCover(p, c)) {
        return true;
    }
    return std::all_of(m_contig->m_placements.begin(), m_contig->m_placements.end(),
                       [&p](const auto& q) { return q->m_key == p.m_key || q->m_end <= p.m_end; });
}

void ContigWorkingCopy::DeleteFromFragment(CKySeqFragPos& p, std::int32_t lo, std::int32_t hi) {
    std::int32_t removed = 0;
    for (std::int32_t i = lo; i <= hi; ++i) {
        // Each removed column shifts the following ones left. With the read at 10 and bases 3 to 4
        // deleted, the first is at column 13; if that column goes, base 4 is now at 10 + 4 - 1 =
        // 13 as well.
        const std::int32_t c = p.m_start + i - removed;
        // Asked anew for each base, since p.m_end shrinks in this loop and p may stop being the
        // last placement.
        const bool isLast = m_contig->IsLastPlacement(&p);
        if (RemovesConsensusColumn(p, c)) {
            ++removed;
            // Only the placements that start after the column move into it; those that end
            // before it keep their place.
            for (const auto& q : m_contig->m_placements) {
                if (isLast || q->m_key == p.m_key || q->m_start <= c) {
                    continue;
                }
                // The start must move first, because the end is computed from it.
                q->m_start = std::max(q->m_start - 1, 0);
                q->m_end = std::max(q->m_start - 1 + TextLength(*q), 0);
            }
        }
        --p.m_end;
    }
    // The gaps are told once, with the offsets as they were before the deletion; the loop itself
    // changes only columns.
    p.UpdateGapsForEdit(0, lo, hi, {});
}

void ContigWorkingCopy::InsertIntoFragment(CKySeqFragPos& p, std::int32_t lo,
                                           const std::string& text) {
    const auto count = static_cast<std::int32_t>(text.size());
    GapRuns gaps;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t c = p.m_start + lo + i;
        // The placement takes the letter first; one that then ends last takes it alone: no
        // other read moves or takes a gap, and the contig grows at its end.
        ++p.m_end;
        if (m_contig->IsLastPlacement(&p) || !InsertsConsensusColumn(p, c)) {
            continue;
        }
        // The new column pushes the placements that start at or after it and opens a gap in
        // those that run across it.
        for (const auto& q : m_contig->m_placements) {
            if (q->m_key == p.m_key || q->m_end < c) {
                continue;
            }
            // A read pushed for one letter starts at c + 1 or later, which is the next letter's
            // column or beyond it, so it goes on being pushed and takes no gap.
            if (q->m_start >= c) {
                ++q->m_start;
                ++q->m_end;
            } else if (ContigRow* row = FindRow(q->m_key)) {
                const std::int32_t added = gaps.Add(*q, *row, c - q->m_start);
                // The row's text does not hold its gaps yet, so `added` makes up for them: a read
                // at 10 with 20 letters and its second gap ends at 10 - 1 + 20 + 2 = 31. The tests
                // for the next letter read these ends and would go wrong without it.
                q->m_end = q->m_start - 1 + RowLength(*row) + added;
            }
        }
    }
    // The rows take their gaps, a run of neighbouring ones as one edit.
    for (const GapRuns::Run& run : gaps.Runs()) {
        InsertInRow(run.row, run.offset,
                    std::string(static_cast<std::size_t>(run.count), baserow::kGapBase));
        run.placement.UpdateGapsForGapRun(run.offset, run.count);
        // With the gaps now in the text, its real length replaces the end reckoned in the loop
        // above.
        run.placement.m_end = run.placement.m_start - 1 + RowLength(run.row);
    }
    if (count > 0) {
        p.UpdateGapsForEdit(1, lo, lo + count - 1, text);
    }
}

// Recomputes the consensus under the replaced bases from all reads that cover them. Bases that
// fall outside the consensus are skipped, and a column whose symbol stays the same records no step
// in the consensus row.
void ContigWorkingCopy::ReplaceInFragment(CKySeqFragPos& p, std::int32_t lo, std::int32_t hi) {
    const auto length = static_cast<std::int32_t>(m_contig->m_consensus.size());
    for (std::int32_t i = lo; i <= hi; ++i) {
        const std::int32_t c = p.m_start + i;
        if (c < 0 || c >= length) {
            continue;
        }
        const char symbol = ColumnSymbol(c);
        if (m_consensus->m_sequence[static_cast<std::size_t>(c)] != symbol) {
            // kCarried matters here: a notice of this change would reach OnConsensusEdited and
            // write the consensus symbol into the reads.
            m_consensus_row->Editor().ReplaceRange(c, c, symbol, kCarried);
        }
    }
    m_contig->m_consensus = m_consensus->m_sequence;
}

// --- User actions ----------------------------------------------------------------------------

bool ContigWorkingCopy::Refused() {
    if (IsEditingAllowed()) {
        return false;
    }
    m_host.Beep();
    return true;
}

// Brings the snapshot m_settled up to the present state, so that the next action is charged only
// with its own changes. All placements are copied again only when their number changed; otherwise
// just those that differ are, and the list of them is dropped.
void ContigWorkingCopy::Settle() {
    const CKyContig::PlacementList& placements = m_contig->m_placements;
    if (m_settled.placements.size() != placements.size()) {
        m_settled.placements.clear();
        m_settled.placements.reserve(placements.size());
        for (const auto& p : placements) {
            m_settled.placements.push_back(*p);
        }
    } else {
        static_cast<void>(TakeChangedPlacements());
    }
    if (m_settled.consensus != m_contig->m_consensus) {
        m_settled.consensus = m_contig->m_consensus;
    }
}

void ContigWorkingCopy::RestoreState(const UserAction& action, bool before) {
    // Placements are found by index, so the states hold only while the contig keeps its placements
    // in the same order. The snapshot takes the same states, or the next action would count this
    // restoring as its own change.
    for (const PlacementChange& change : action.placements) {
        if (change.index >= m_contig->m_placements.size()) {
            continue;
        }
        const CKySeqFragPos& state = before ? change.before : change.after;
        *m_contig->m_placements[change.index] = state;
        if (change.index < m_settled.placements.size()) {
            m_settled.placements[change.index] = state;
        }
    }
    const std::string& consensus = before ? action.consensusBefore : action.consensusAfter;
    // The rows' own steps must be replayed before this call to bring the length back. Only letters
    // are copied here, the ones CopyConsensusLetters wrote without recording a step.
    if (consensus.size() == m_consensus->m_sequence.size()) {
        CopyConsensusLetters(consensus, 0, static_cast<std::int32_t>(consensus.size()) - 1);
    }
    m_contig->m_consensus = consensus;
    m_settled.consensus = m_contig->m_consensus;
    SyncRows();
}

// Notes the newest undo element of each row, null for an empty list. EndAction counts the elements
// in front of it, so each start must be handed to EndAction before another action begins.
ContigWorkingCopy::ActionStart ContigWorkingCopy::BeginAction() {
    Settle();
    ActionStart start;
    const auto note = [&start](ContigRow& row) {
        const auto& list = row.Editor().History().UndoList();
        start.heads.emplace_back(&row, list.empty() ? nullptr : list.front().get());
    };
    note(*m_consensus_row);
    for (const auto& row : m_rows) {
        note(*row);
    }
    return start;
}

namespace {

bool SamePlacement(const CKySeqFragPos& a, const CKySeqFragPos& b) {
    return a.m_start == b.m_start && a.m_end == b.m_end && a.m_reversed == b.m_reversed &&
           a.m_gaps == b.m_gaps;
}

}  // namespace

// Answers the placements that differ from the snapshot and moves the snapshot along in the same
// pass, so a second call with no edit in between finds nothing.
std::vector<PlacementChange> ContigWorkingCopy::TakeChangedPlacements() {
    std::vector<PlacementChange> changes;
    const std::size_t count = std::min(m_contig->m_placements.size(), m_settled.placements.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CKySeqFragPos& now = *m_contig->m_placements[i];
        CKySeqFragPos& settled = m_settled.placements[i];
        if (!SamePlacement(now, settled)) {
            changes.push_back({i, settled, now});
            settled = now;
        }
    }
    return changes;
}

void ContigWorkingCopy::NoteChange(const UserAction& action) {
    Change change;
    const std::string& before = action.consensusBefore;
    const std::string& after = action.consensusAfter;
    change.layout = action.reversed || before.size() != after.size() || !action.placements.empty();
    // Widens the changed columns to include the given ones; a negative firstColumn counts as not
    // set. Columns 5 to 5 and then 2 to 9 give 2 to 9.
    const auto reach = [&change](std::int32_t first, std::int32_t last) {
        change.firstColumn = change.firstColumn < 0 ? first : std::min(change.firstColumn, first);
        change.lastColumn = std::max(change.lastColumn, last);
    };
    // Only the consensus letters that differ; the consensus row changes with them, whether or
    // not its own list recorded a step.
    bool consensusChanged = false;
    // Letters are compared by position, so after an insertion or deletion the later columns count
    // as changed wherever the shifted letters differ.
    for (std::size_t c = 0; c < before.size() && c < after.size(); ++c) {
        if (before[c] != after[c]) {
            consensusChanged = true;
            reach(static_cast<std::int32_t>(c), static_cast<std::int32_t>(c));
        }
    }
    for (const RowSteps& steps : action.rows) {
        const ContigRow* row = FindRow(steps.key);
        if (row == nullptr) {
            continue;
        }
        change.rows.push_back(steps.key);
        // The consensus row is now listed and must not be added again below. It covers all
        // columns, so its span is left out and only its differing letters widen the range; a read
        // counts with its whole span.
        if (row == m_consensus_row.get()) {
            consensusChanged = false;
            continue;
        }
        reach(row->Columns().first, row->Columns().last);
    }
    if (consensusChanged) {
        change.rows.insert(change.rows.begin(), m_consensus_row->Key());
    }
    m_last_change = std::move(change);
}

bool ContigWorkingCopy::EndAction(ActionStart start, std::string name) {
    auto action = std::make_unique<UserAction>();
    action->name = std::move(name);
    // If the head noted was X and the list now reads C, B, X, the row made 2 steps. With a null
    // head the whole list is counted.
    for (const auto& [row, head] : start.heads) {
        std::int32_t count = 0;
        for (const auto& element : row->Editor().History().UndoList()) {
            if (element.get() == head) {
                break;
            }
            ++count;
        }
        if (count > 0) {
            action->rows.push_back({row->Key(), count});
        }
    }
    action->reversed = start.reversed;
    action->reversedKey = start.reversedKey;
    action->placements = TakeChangedPlacements();
    // An edit that changed nothing records no action and leaves Redo as it was.
    if (action->rows.empty() && !action->reversed && action->placements.empty() &&
        m_settled.consensus == m_contig->m_consensus) {
        return false;
    }
    // The move leaves the snapshot's consensus without a usable value, so it must be assigned
    // again two lines down before anything compares against it.
    action->consensusBefore = std::move(m_settled.consensus);
    action->consensusAfter = m_contig->m_consensus;
    m_settled.consensus = m_contig->m_consensus;
    NoteChange(*action);
    // A new action makes whatever Redo would bring back stale.
    for (const auto& [row, head] : start.heads) {
        // The rows are cleared whether or not the action touched them, because the redo steps they
        // hold belong to actions that the history no longer offers.
        row->Editor().ClearRedo();
    }
    ForgetAction(m_history.Record(std::move(action), m_undo_level()));
    m_contig->SetChanged(true);
    return true;
}

// Takes an action that fell out of the history, or null when none did, and drops as many of the
// oldest steps from each of its rows. Otherwise the rows would keep steps that no action counts.
void ContigWorkingCopy::ForgetAction(ActionHistory::Action dropped) {
    if (dropped == nullptr) {
        return;
    }
    for (const RowSteps& steps : dropped->rows) {
        if (ContigRow* row = FindRow(steps.key)) {
            row->Editor().DropOldestUndo(static_cast<std::size_t>(steps.count));
        }
    }
}

bool ContigWorkingCopy::EditRow(notices::FragmentKey key, const RowEdit& edit) {
    ContigRow* row = FindRow(key);
    if (row == nullptr || Refused()) {
        return false;
    }
    // The notices the editor sends during `edit` arrive in Send, so the carried changes to other
    // rows fall between BeginAction and EndAction and belong to the same action. The result is
    // false when nothing changed.
    ActionStart start = BeginAction();
    edit(row->Editor());
    return EndAction(std::move(start), row->Editor().GetUndoName());
}

std::string ContigWorkingCopy::UndoName() const {
    const UserAction* action = m_history.NewestUndo();
    return action != nullptr ? action->name : std::string();
}

std::string ContigWorkingCopy::RedoName() const {
    const UserAction* action = m_history.NewestRedo();
    return action != nullptr ? action->name : std::string();
}

void ContigWorkingCopy::Undo() {
    if (Refused()) {
        return;
    }
    ActionHistory::Action action = m_history.PopUndo();
    if (action == nullptr) {
        return;
    }
    // Each row takes back as many steps as the action counted for it. This comes before
    // RestoreState, which copies the consensus letters only when the length is already right.
    for (auto it = action->rows.rbegin(); it != action->rows.rend(); ++it) {
        if (ContigRow* row = FindRow(it->key)) {
            for (std::int32_t i = 0; i < it->count; ++i) {
                row->Editor().Undo(false);
            }
        }
    }
    // The same reversal serves Undo and Redo, since reversing a copy a second time turns it back.
    if (action->reversed) {
        ReverseCopy(action->reversedKey);
    }
    // Whatever the steps above did to the placements, the recorded states overwrite those the
    // action changed.
    RestoreState(*action, true);
    m_consensus_rebuilt = false;
    // Must come before the action is moved into the redo list below, and after RestoreState, whose
    // SyncRows gives the rows the columns that are read here.
    NoteChange(*action);
    m_history.PushRedo(std::move(action), m_undo_level());
    // The flag follows the history and is not simply set, so going back to the state marked clean
    // in Load can clear it.
    m_contig->SetChanged(m_history.IsChanged());
}

void ContigWorkingCopy::Redo() {
    if (Refused()) {
        return;
    }
    ActionHistory::Action action = m_history.PopRedo();
    if (action == nullptr) {
        return;
    }
    // Here the rows are taken in recorded order, the opposite of Undo, and the consensus and
    // placements are set to their states after the action.
    for (const RowSteps& steps : action->rows) {
        if (ContigRow* row = FindRow(steps.key)) {
            for (std::int32_t i = 0; i < steps.count; ++i) {
                row->Editor().Redo(false);
            }
        }
    }
    if (action->reversed) {
        ReverseCopy(action->reversedKey);
    }
    RestoreState(*action, false);
    m_consensus_rebuilt = false;
    NoteChange(*action);
    // Putting the action back can push the oldest one past the undo level, and its steps then have
    // to leave the rows too.
    ForgetAction(m_history.PushUndo(std::move(action), m_undo_level()));
    m_contig->SetChanged(m_history.IsChanged());
}

}  // namespace contigwin
