#pragma once

// The alignment control's lane selection without a window: the current lane (the one with the
// focus rectangle) and the anchor a Shift click extends from, over lanes of any type that
// answer IsSelected(). A click selects as the selection rules say; the control applies the
// changes to its lanes, in the order given.

#include <algorithm>
#include <utility>
#include <vector>

#include "lanes/model/SelectionRules.h"

namespace lanes {

template <class Lane>
class LaneSelection {
public:
    Lane* Current() const { return current_; }
    Lane* Anchor() const { return anchor_; }

    // Selects `lane` (null: none) among `all` (list order) as a click with the mouse `flags`
    // does; `multi` allows several selected lanes. Answers the lanes whose selected flag
    // changes, with their new flag.
    std::vector<std::pair<Lane*, bool>> Select(const std::vector<Lane*>& all, Lane* lane,
                                               unsigned flags, bool multi) {
        LaneSelectionState state;
        state.selected.reserve(all.size());
        for (const Lane* l : all) {
            state.selected.push_back(l->IsSelected());
        }
        state.current = IndexOf(all, current_);
        state.anchor = IndexOf(all, anchor_);
        const std::vector<LaneFlagChange> changes =
            SelectPane(state, IndexOf(all, lane), flags, multi);
        current_ = lane;
        anchor_ = state.anchor == -1 ? nullptr : all[static_cast<std::size_t>(state.anchor)];
        std::vector<std::pair<Lane*, bool>> out;
        out.reserve(changes.size());
        for (const LaneFlagChange& change : changes) {
            out.emplace_back(all[static_cast<std::size_t>(change.lane)], change.selected);
        }
        return out;
    }

    // Forgets a lane that leaves the control (every lane for null).
    void Forget(const Lane* lane) {
        if (lane == nullptr || current_ == lane) {
            current_ = nullptr;
        }
        if (lane == nullptr || anchor_ == lane) {
            anchor_ = nullptr;
        }
    }

    // The first selected lane in list order, or null.
    static Lane* Active(const std::vector<Lane*>& all) {
        const auto it =
            std::find_if(all.begin(), all.end(), [](const Lane* l) { return l->IsSelected(); });
        return it == all.end() ? nullptr : *it;
    }
    // The selected lanes in list order.
    static std::vector<Lane*> Selected(const std::vector<Lane*>& all) {
        std::vector<Lane*> out;
        std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                     [](const Lane* l) { return l->IsSelected(); });
        return out;
    }

private:
    static int IndexOf(const std::vector<Lane*>& all, const Lane* lane) {
        const auto it = std::find(all.begin(), all.end(), lane);
        return lane == nullptr || it == all.end() ? -1 : static_cast<int>(it - all.begin());
    }

    Lane* current_ = nullptr;
    Lane* anchor_ = nullptr;
};

}  // namespace lanes
