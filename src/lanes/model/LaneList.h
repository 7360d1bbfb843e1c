#pragma once

// The alignment control's ordered list of lanes: the top group first, then the scrolling
// group, then the bottom group, with walks and counts filtered by group. The list does not own
// its lanes. `Lane` answers `LaneStyle()` with its style bits (groups 0x10, 0x20, 0x40).

#include <algorithm>
#include <cstddef>
#include <vector>

namespace lanes {

inline constexpr unsigned kGroupScrolling = 0x10;
inline constexpr unsigned kGroupTop = 0x20;
inline constexpr unsigned kGroupBottom = 0x40;
inline constexpr unsigned kGroupPinned = kGroupTop | kGroupBottom;
inline constexpr unsigned kGroupAll = kGroupScrolling | kGroupTop | kGroupBottom;
inline constexpr unsigned kGroupMask = 0x70;

// The one group a lane of these style bits belongs to: bottom wins over top, and a lane that
// is neither scrolls.
constexpr unsigned GroupOf(unsigned style) {
    if ((style & kGroupBottom) != 0) {
        return kGroupBottom;
    }
    return (style & kGroupTop) != 0 ? kGroupTop : kGroupScrolling;
}

constexpr bool Matches(unsigned style, unsigned filter) {
    return (GroupOf(style) & filter) != 0;
}

template <class Lane>
class LaneList {
public:
    // A place in the list; kNoPos when there is none.
    using Pos = std::ptrdiff_t;
    static constexpr Pos kNoPos = -1;

    // Files the lane at the end of its group (a bottom lane at the top of the bottom group).
    void AddWnd(Lane* lane) {
        if (lane == nullptr) {
            return;
        }
        if (GroupOf(lane->LaneStyle()) != kGroupTop) {
            const Pos bottom = FindFirstPos(kGroupBottom);
            InsertAt(bottom == kNoPos ? Size() : bottom, lane);
            return;
        }
        const Pos lastTop = FindLastPos(kGroupTop);
        InsertAt(lastTop == kNoPos ? 0 : lastTop + 1, lane);
    }
    // Takes the lane out; false when it is not in the list.
    bool RemoveWnd(const Lane* lane) {
        const auto it = std::find(lanes_.begin(), lanes_.end(), lane);
        if (lane == nullptr || it == lanes_.end()) {
            return false;
        }
        lanes_.erase(it);
        return true;
    }
    // Puts the lane before place `pos` (at the end for Size()).
    void InsertAt(Pos pos, Lane* lane) {
        lanes_.insert(lanes_.begin() + std::clamp<Pos>(pos, 0, Size()), lane);
    }
    void Clear() { lanes_.clear(); }

    Pos FindFirstPos(unsigned filter) const {
        for (Pos i = 0; i < Size(); ++i) {
            if (Matches(At(i)->LaneStyle(), filter)) {
                return i;
            }
        }
        return kNoPos;
    }
    Pos FindLastPos(unsigned filter) const {
        for (Pos i = Size() - 1; i >= 0; --i) {
            if (Matches(At(i)->LaneStyle(), filter)) {
                return i;
            }
        }
        return kNoPos;
    }
    // The lane at pos (none for kNoPos); pos moves to the next matching lane or to kNoPos.
    Lane* GetNextMatching(Pos& pos, unsigned filter) const { return Step(pos, filter, 1); }
    Lane* GetPrevMatching(Pos& pos, unsigned filter) const { return Step(pos, filter, -1); }

    // Lanes whose style has any of the bits.
    int CountWithStyle(unsigned bits) const {
        return static_cast<int>(std::count_if(lanes_.begin(), lanes_.end(), [bits](Lane* l) {
            return (l->LaneStyle() & bits) != 0;
        }));
    }
    // The n-th lane (from 0) whose style has any of the bits; none when there are fewer.
    Lane* GetNthWithStyle(int n, unsigned bits) const {
        for (Lane* lane : lanes_) {
            if ((lane->LaneStyle() & bits) != 0 && n-- == 0) {
                return lane;
            }
        }
        return nullptr;
    }
    // The lanes of the groups in the filter, in list order.
    std::vector<Lane*> Group(unsigned filter) const {
        std::vector<Lane*> out;
        for (Lane* lane : lanes_) {
            if (Matches(lane->LaneStyle(), filter)) {
                out.push_back(lane);
            }
        }
        return out;
    }
    // The lane's place within its group; -1 when it is not in the list.
    int IndexInGroup(const Lane* lane) const {
        int index = 0;
        for (Lane* l : lanes_) {
            if (l == lane) {
                return index;
            }
            if (GroupOf(l->LaneStyle()) == GroupOf(lane->LaneStyle())) {
                ++index;
            }
        }
        return -1;
    }
    Pos Find(const Lane* lane) const {
        const auto it = std::find(lanes_.begin(), lanes_.end(), lane);
        return it == lanes_.end() ? kNoPos : it - lanes_.begin();
    }

    Pos Size() const { return static_cast<Pos>(lanes_.size()); }
    bool IsEmpty() const { return lanes_.empty(); }
    Lane* At(Pos pos) const { return lanes_[static_cast<std::size_t>(pos)]; }
    const std::vector<Lane*>& All() const { return lanes_; }

private:
    Lane* Step(Pos& pos, unsigned filter, int direction) const {
        if (pos == kNoPos || pos >= Size()) {
            pos = kNoPos;
            return nullptr;
        }
        Lane* lane = At(pos);
        for (pos += direction; pos >= 0 && pos < Size(); pos += direction) {
            if (Matches(At(pos)->LaneStyle(), filter)) {
                return lane;
            }
        }
        pos = kNoPos;
        return lane;
    }

    std::vector<Lane*> lanes_;
};

}  // namespace lanes
