#pragma once

// The working copy of one contig as the contig window edits it, without a window: a base row on
// every placed copy and one on the gapped consensus, each row's edits carried through the
// contig (placements, other rows, consensus), fragment moves and reverse complements, and one
// undo history of the user's actions with the contig's unsaved state. The window drives it and
// shows what it holds; tests drive it directly.
//
// Its members are defined in:
// - ContigWorkingCopy.cpp: loading, the row edits carried through the contig, consensus, undo;
// - FragmentMoves.cpp: the moves of blocks and placements and the reverse complements.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "contigwin/model/ActionHistory.h"
#include "contigwin/model/ContigRow.h"
#include "platform/Message.h"
#include "platform/Result.h"

class CKyContig;
class CKySeqFragPos;

namespace contigwin {

// The "Undo level" setting's default.
inline constexpr std::int32_t kDefaultUndoLevel = 100;

class ContigWorkingCopy final : public platform::ImmediateMessageSink {
public:
    using RowList = std::vector<std::unique_ptr<ContigRow>>;
    // A user's edit of one row, made through the row's editor.
    using RowEdit = std::function<void(baserow::RowEditor&)>;

    explicit ContigWorkingCopy(ContigEditHost& host);
    ~ContigWorkingCopy() override;
    ContigWorkingCopy(const ContigWorkingCopy&) = delete;
    ContigWorkingCopy& operator=(const ContigWorkingCopy&) = delete;

    // Takes a copy of the contig (opening or reloading): the rows are made again from its
    // placements, every history is empty and the copy counts as saved. The copy leaves out the
    // contig's copies of the reads as they were when placed, which no edit touches: a save
    // finds them in the project's contig.
    void Load(const CKyContig& contig);

    const CKyContig& Contig() const { return *m_contig; }
    // The contig for writing back into the project: the save marks the placements' gaps and the
    // placed copies' changed flags, which no row reads.
    CKyContig& ContigForSave() { return *m_contig; }
    ContigRow& ConsensusRow() { return *m_consensus_row; }
    const ContigRow& ConsensusRow() const { return *m_consensus_row; }
    // One row per placement with a placed copy, in the contig's order.
    const RowList& FragmentRows() const { return m_rows; }
    // The row of the fragment with that key, or the consensus row for the contig's id; null
    // when there is none.
    ContigRow* FindRow(notices::FragmentKey key) const;

    // The contig, its consensus fragment and the consensus row take the name.
    void RenameContig(const std::string& name);
    // The fragment's placed copy, its content entry and its row take the name (each where
    // found).
    void RenameFragment(notices::FragmentKey key, const std::string& name);

    // The bound of the history: the "Undo level" setting, read at every push (0 or less: no
    // bound). A fixed level, or where the setting is read.
    void SetUndoLevel(std::int32_t level) {
        m_undo_level = [level] { return level; };
    }
    void SetUndoLevelSource(std::function<std::int32_t()> level) {
        m_undo_level = std::move(level);
    }
    // The window's lock and the answers to the edit question: while editing is not allowed (a
    // locked or read-only window) every edit is refused with a beep. Every row, and every row a
    // later Load makes, takes the state as its edit permission; `lock` also locks the rows'
    // answers, so that they ask no more. Until the first call each row asks before its first
    // edit; the first answer that allows or locks holds for the whole contig.
    void SetEditingAllowed(bool allowed, bool lock);
    // An action outside the window holds every row read-only, or lets them go: while it holds,
    // every edit is refused with a beep; the state above stays as it is under the hold.
    void SetOutsideLock(bool locked);
    bool IsEditingAllowed() const { return m_editing_allowed && !m_outside_lock; }

    // --- User actions (each one undoable step) ---------------------------------------------

    // The user's edit of the row with that key, carried through the contig; false when it
    // changed nothing or was refused.
    bool EditRow(notices::FragmentKey key, const RowEdit& edit);
    // Moves the fragment's placement by delta columns, the leftmost placement then starting at
    // column 0; refused when the move would leave a column that no fragment covers. A move the
    // user refused (No to the edit question) or heard refused (the beep of a read-only contig)
    // fails without a reason: there is nothing more to tell. The same holds for
    // ReverseFragment.
    platform::Status MoveFragment(notices::FragmentKey key, std::int32_t delta);
    // Whether moving the fragment by delta columns keeps every column covered.
    bool CanMoveFragment(notices::FragmentKey key, std::int32_t delta) const;
    // Bases first..last of a read's row move one column (delta -1 or +1) over a gap the user
    // inserted beside them, which goes to their other side; the placement's gaps follow. The
    // move asks the read's edit question first, and moves nothing when refused.
    bool CanMoveBlock(notices::FragmentKey key, std::int32_t first, std::int32_t last,
                      std::int32_t delta) const;
    bool MoveBlock(notices::FragmentKey key, std::int32_t first, std::int32_t last,
                   std::int32_t delta);
    // Turns the placed fragment to the other strand.
    platform::Status ReverseFragment(notices::FragmentKey key);

    bool CanUndo() const { return m_history.NewestUndo() != nullptr; }
    bool CanRedo() const { return m_history.NewestRedo() != nullptr; }
    // The menu name of the action Undo or Redo takes; empty when there is none.
    std::string UndoName() const;
    std::string RedoName() const;
    void Undo();
    void Redo();

    // What the last user action, Undo or Redo changed, so that a window redraws no more.
    struct Change {
        // The rows whose letters changed (the consensus row by the contig's id).
        std::vector<notices::FragmentKey> rows;
        // A placement moved, grew, shrank or turned, or the consensus changed its length.
        bool layout = false;
        // The consensus columns the changed rows reach (inclusive); -1, -1 for none.
        std::int32_t firstColumn = -1;
        std::int32_t lastColumn = -1;
    };
    const Change& LastChange() const { return m_last_change; }

    // Whether the contig differs from the state last saved or loaded.
    bool IsChanged() const { return m_history.IsChanged(); }
    // The contig as it stands was saved.
    void MarkSaved() { m_history.MarkClean(); }

    // --- The rows' notices ---------------------------------------------------------------
    platform::MessageResult Send(platform::Message message) override;

private:
    // The state of the rows and the contig when a user action began.
    struct ActionStart {
        std::vector<std::pair<ContigRow*, const baserow::UndoElement*>> heads;
        bool reversed = false;
        notices::FragmentKey reversedKey = 0;
    };

    class GapRuns;

    // Carrying one edit piece through the contig.
    void OnConsensusEdited(const notices::CEditSnapshot& record);
    void OnFragmentEdited(const notices::CEditSnapshot& record);
    void OnBlockMoved(const notices::BlockMoveNotice& record);
    void DeleteFromFragment(CKySeqFragPos& p, std::int32_t lo, std::int32_t hi);
    void InsertIntoFragment(CKySeqFragPos& p, std::int32_t lo, const std::string& text);
    void ReplaceInFragment(CKySeqFragPos& p, std::int32_t lo, std::int32_t hi);
    // Whether the deletion of column c from P's row takes a consensus column with it; and the
    // same for an insertion.
    bool RemovesConsensusColumn(const CKySeqFragPos& p, std::int32_t c) const;
    bool InsertsConsensusColumn(const CKySeqFragPos& p, std::int32_t c) const;
    bool OthersCover(const CKySeqFragPos& p, std::int32_t c) const;

    // The row operations the carrying uses: recorded in the row's own list, without notices.
    void DeleteInRow(ContigRow& row, std::int32_t first, std::int32_t last);
    void InsertInRow(ContigRow& row, std::int32_t position, const std::string& text);

    // The consensus from every placed copy (a column no copy reaches is a gap), written into
    // the contig and the consensus row.
    void RebuildConsensus();
    // The same when only columns first..last can have changed (one placement turned or moved
    // alone); the whole consensus when its length changes.
    void RebuildConsensus(std::int32_t first, std::int32_t last);
    // The consensus row takes the text by the fewest edits.
    void SetConsensusText(const std::string& text);
    // The consensus row's letters first..last that differ from the text's take its letters.
    void CopyConsensusLetters(const std::string& text, std::int32_t first, std::int32_t last);
    // The symbol of column c from the placed copies that cover it.
    char ColumnSymbol(std::int32_t c) const;
    // Every row's columns and blanks from its placement and the consensus length.
    void SyncRows();
    void MakeRows();
    // The consensus row, then each read's.
    void ForEachRow(const std::function<void(ContigRow&)>& step);
    void ReverseCopy(notices::FragmentKey key);
    // Moves the placement by delta, then shifts every placement so that the leftmost starts
    // at column 0.
    void ShiftPlacement(CKySeqFragPos& p, std::int32_t delta);

    // Recording a user action.
    ActionStart BeginAction();
    // Records what changed since the start as one action; false when nothing did.
    bool EndAction(ActionStart start, std::string name);
    // The rows forget the undo elements of an action the history no longer holds.
    void ForgetAction(ActionHistory::Action dropped);
    // Notes what the action changes between its two states.
    void NoteChange(const UserAction& action);
    // The settled state takes whatever changed outside the user actions (a save marks the
    // placements' gaps).
    void Settle();
    // The placements that differ from the settled state, which takes them.
    std::vector<PlacementChange> TakeChangedPlacements();
    // Undo (or Redo): the changed placements and the consensus return to their state before
    // (after) the action.
    void RestoreState(const UserAction& action, bool before);
    bool Refused();

    CKySeqFragPos* Placement(notices::FragmentKey key) const;
    std::int32_t TextLength(const CKySeqFragPos& p) const;

    ContigEditHost& m_host;
    std::unique_ptr<CKyContig> m_contig;
    std::unique_ptr<CKySeqFrag> m_consensus;
    std::unique_ptr<ContigRow> m_consensus_row;
    RowList m_rows;
    std::unordered_map<notices::FragmentKey, ContigRow*> m_row_by_key;
    ActionHistory m_history;
    // The placements and the consensus as the last action, Undo or Redo left them, so that an
    // action records only what it changed.
    AlignmentState m_settled;
    // Whether the consensus is the one the placed copies make in every column (after a whole
    // rebuild), so that a change confined to some columns rebuilds only those.
    bool m_consensus_rebuilt = false;
    Change m_last_change;
    std::function<std::int32_t()> m_undo_level = [] { return kDefaultUndoLevel; };
    bool m_editing_allowed = true;
    // The edit permission of the rows: 0 (ask before the first edit) until a lock or an answer
    // sets it for the whole contig.
    std::int32_t m_row_permission = 0;
    bool m_rows_locked = false;
    bool m_outside_lock = false;
};

}  // namespace contigwin
