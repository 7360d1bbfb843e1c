/*
 * Records painted strips in a fixed number of slots, where freeing a slot only clears its used
 * flag. AddMerged combines the searching, freeing and adding of the other methods.
 */
#include "graphs/model/BandList.h"

namespace graphs {

CBandList::CBandList(int slots) : bands_(static_cast<std::size_t>(slots < 0 ? 0 : slots)) {}

int CBandList::FindContaining(int y) const {
    for (int i = 0; i < GetCount(); ++i) {
        const Band& b = GetAt(i);
        if (b.used && b.low <= y && y <= b.high) {
            return i;
        }
    }
    return -1;
}

bool CBandList::IsWithin(int i, int high, int low) const {
    const Band& b = GetAt(i);
    return b.used && b.high <= high && b.low >= low;
}

int CBandList::Add(int high, int low) {
    for (int i = 0; i < GetCount(); ++i) {
        Band& b = bands_[static_cast<std::size_t>(i)];
        if (!b.used) {
            b = {high, low, true};
            return i;
        }
    }
    return -1;
}

// Each end is first stretched to the strip holding it, then covered strips are freed, which also
// makes room for the result: 40..20 added to 50..30 leaves 50..20.
void CBandList::AddMerged(int top, int bottom) {
    const int above = FindContaining(top);
    if (above >= 0) {
        top = GetAt(above).high;
    }
    const int below = FindContaining(bottom);
    if (below >= 0) {
        bottom = GetAt(below).low;
    }
    for (int i = 0; i < GetCount(); ++i) {
        if (IsWithin(i, top, bottom)) {
            Free(i);
        }
    }
    Add(top, bottom);
}

}  // namespace graphs
