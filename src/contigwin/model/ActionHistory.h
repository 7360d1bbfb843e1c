#pragma once

// The contig window's one history of user actions. Every action (a base edit carried through
// the contig, a fragment move, a reverse complement) is one record, whatever rows it touched:
// how many elements each row's own undo list took, the fragment it reversed, the placements it
// changed and the consensus before and after. Records are ordered by a counter, so Undo always
// takes back the newest action whole. The history also knows whether the contig differs from its
// saved state.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "baserow/model/NewestFirstList.h"
#include "records/contigwin/DocumentNotices.h"
#include "sequencing/fragment/KySeqFragPos.h"

namespace contigwin {

// The placements and the gapped consensus of a contig at one moment.
struct AlignmentState {
    std::vector<CKySeqFragPos> placements;
    std::string consensus;
};

// The elements one row's undo list took during an action.
struct RowSteps {
    notices::FragmentKey key = 0;
    std::int32_t count = 0;
};

// A placement the action changed: its place in the contig's list, before and after.
struct PlacementChange {
    std::size_t index = 0;
    CKySeqFragPos before;
    CKySeqFragPos after;
};

struct UserAction {
    std::uint64_t serial = 0;  // later actions have larger serials
    std::string name;          // the menu name: "Delete", "Move Fragment", ...
    std::vector<RowSteps> rows;
    bool reversed = false;  // the action reverse-complemented the fragment `reversedKey`
    notices::FragmentKey reversedKey = 0;
    // Only the placements that changed, so that an action costs what it touched.
    std::vector<PlacementChange> placements;
    std::string consensusBefore;
    std::string consensusAfter;
};

class ActionHistory {
public:
    using Action = std::unique_ptr<UserAction>;

    // Records a new action as the newest: the redo list empties (its positions are stale) and a
    // list holding `bound` actions (bound > 0) drops its oldest first, which is returned.
    Action Record(Action action, std::int32_t bound);
    // Takes the newest action off the undo or redo list; null for an empty list.
    Action PopUndo() { return baserow::PopNewest(m_undo); }
    Action PopRedo() { return baserow::PopNewest(m_redo); }
    // Puts an action taken back (or made again) on the other list.
    void PushRedo(Action action, std::int32_t bound);
    // Like Record, without touching the redo list or the serial; the dropped action or null.
    Action PushUndo(Action action, std::int32_t bound);
    // Empties both lists; the contig stays as it is.
    void Clear();

    const UserAction* NewestUndo() const { return m_undo.empty() ? nullptr : m_undo.front().get(); }
    const UserAction* NewestRedo() const { return m_redo.empty() ? nullptr : m_redo.front().get(); }

    // The contig as it stands is the saved one.
    void MarkClean() { m_clean = Current(); }
    // Whether the contig differs from its saved state.
    bool IsChanged() const { return Current() != m_clean; }

private:
    static constexpr std::uint64_t kUnreachable = ~std::uint64_t{0};
    std::uint64_t Current() const { return m_undo.empty() ? m_floor : m_undo.front()->serial; }

    std::deque<Action> m_undo;  // newest first
    std::deque<Action> m_redo;
    std::uint64_t m_next_serial = 1;
    std::uint64_t m_floor = 0;  // the state when the undo list is empty
    std::uint64_t m_clean = 0;
};

}  // namespace contigwin
