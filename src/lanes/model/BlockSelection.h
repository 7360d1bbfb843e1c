#pragma once

// The alignment control's block selection without a window: each lane's own range of columns
// (a rubber band over several lanes gives each its range), gathered by lane title so that the
// host can save them and put them back, over lanes of any type that answer HasLaneSelection(),
// GetLaneSelection() and GetTitle().

#include <string>
#include <vector>

#include "lanes/model/ColumnRanges.h"

namespace lanes {

// One lane's block range, saved by the host and put back by the lane's title.
struct BlockSelectionEntry {
    std::string name;
    int start = kNoColumn;
    int end = kNoColumn;
    bool operator==(const BlockSelectionEntry&) const = default;
};

// The block ranges of the lanes that have one, in list order.
template <class Lane>
std::vector<BlockSelectionEntry> BlockEntries(const std::vector<Lane*>& all) {
    std::vector<BlockSelectionEntry> out;
    for (const Lane* lane : all) {
        if (lane->HasLaneSelection()) {
            const HalfOpenRange range = lane->GetLaneSelection();
            out.push_back({lane->GetTitle(), range.start, range.end});
        }
    }
    return out;
}

// Whether more than one lane has a block range.
template <class Lane>
bool HasMultiBlock(const std::vector<Lane*>& all) {
    return BlockEntries(all).size() > 1;
}

// Gives each entry's range back to the lane `find` answers for its name; a name no lane has is
// passed over. `set` takes (lane, start, end).
template <class Find, class Set>
void RestoreBlocks(const std::vector<BlockSelectionEntry>& entries, Find find, Set set) {
    for (const BlockSelectionEntry& entry : entries) {
        if (auto* lane = find(entry.name)) {
            set(*lane, entry.start, entry.end);
        }
    }
}

}  // namespace lanes
