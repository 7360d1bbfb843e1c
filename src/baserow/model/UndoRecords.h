#pragma once

// The base row's undo and redo records: the snapshot of a range of bases that an element keeps,
// the element itself (what it undoes, its menu name and its age) and the two lists, newest
// first, bounded by the "Undo level" setting, with the marker of the clean state.

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "baserow/model/NewestFirstList.h"
#include "records/fragwin/DeletedBlockRecord.h"
#include "sequencing/fragment/EditLog.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace baserow {

// The kinds of element; the numbers are the ones the contig pane compares.
enum class UndoKind : std::int32_t {
    kNone = 0,     // an empty list
    kGeneric = 1,  // a marker that keeps the lists of several rows in step
    kDelete = 2,   // puts deleted bases back
    kAdd = 3,      // deletes bases again
    kReplace = 4,  // restores replaced bases
    kInsert = 5,   // deletes an inserted base
    kMove = 6,     // moves a block back
};

// The bases first..last of a fragment as they stood: letters, read letters, map entries, peaks,
// read peaks and the samples around them; `value` is the delta of a block move.
struct BaseRangeSnapshot {
    DeletedBlockRecord block;  // m_first, m_last: the range; -1 when empty
    std::int32_t value = 0;

    BaseRangeSnapshot() {
        block.m_first = -1;
        block.m_last = -1;
    }
    std::int32_t Start() const { return block.m_first; }
    std::int32_t End() const { return block.m_last; }
    // Keeps only the first base (letter, map entry, peak, its read letter and read peak, nine
    // samples) and makes the range that one base.
    void CutToFirstBase();
};

// Fills a snapshot of bases start..end (either order) of the fragment.
BaseRangeSnapshot CaptureSnapshot(const CKySeqFrag& fragment, std::int32_t start, std::int32_t end,
                                  std::int32_t value);

using UndoClock = std::chrono::steady_clock;
// Names the state of the row's bases that an element leads to, for the clean marker.
using EditState = std::uint64_t;

struct UndoElement {
    UndoKind kind = UndoKind::kGeneric;
    // A replace element made by Undo: redoing keeps only the first base of its snapshot.
    bool redoReplace = false;
    BaseRangeSnapshot snapshot;
    // The fragment's record of edits before the change this element undoes, put back with the
    // bases; none for a marker.
    std::optional<EditLog> editLog;
    UndoClock::time_point time = UndoClock::now();
    EditState stateAfter = 0;  // the state the edit this element undoes led to

    // The menu name: "" for a marker, "Delete", "Add", "Replace", "Move Block".
    std::string GetName() const;
};

// The undo and the redo list of one row.
class UndoHistory {
public:
    using Element = std::unique_ptr<UndoElement>;

    // A state no edit has led to yet.
    EditState NewState() { return m_next_state++; }
    // The state the row's bases are in, as far as the lists know it.
    EditState CurrentState() const;

    // Pushes the element as the newest; a list holding exactly `bound` elements (bound > 0)
    // drops its oldest first.
    void PushUndo(Element element, std::int32_t bound);
    void PushRedo(Element element, std::int32_t bound);
    // Takes the newest element off the list; null for an empty list.
    Element PopUndo() { return PopNewest(m_undo); }
    Element PopRedo() { return PopNewest(m_redo); }
    void ClearRedo() { m_redo.clear(); }
    // Drops up to `count` of the oldest undo elements; the edits they undo stay made.
    void DropOldestUndo(std::size_t count);
    // Empties both lists; the bases stay in the state they are in.
    void Clear();

    // The current state is the clean one (saved or loaded).
    void MarkClean() { m_clean = CurrentState(); }
    // Undo can no longer bring the row back to its clean state (the lists lost track of it).
    void ForgetClean() { m_clean = kUnreachable; }
    bool IsClean() const { return CurrentState() == m_clean; }

    const std::deque<Element>& UndoList() const { return m_undo; }
    const std::deque<Element>& RedoList() const { return m_redo; }

private:
    static constexpr EditState kUnreachable = ~EditState{0};

    std::deque<Element> m_undo;  // newest first
    std::deque<Element> m_redo;
    EditState m_next_state = 1;
    EditState m_floor = 0;  // the state when the undo list is empty
    EditState m_clean = 0;
};

// The newest element whose kind is not a marker; null when there is none.
const UndoElement* NewestEdit(const std::deque<UndoHistory::Element>& list);

}  // namespace baserow
