#pragma once

// The strips one paint pass of the graph windows painted data into: one slot per graph,
// each a vertical strip {high, low} counted upward from the client window's bottom edge. The
// strips are kept disjoint, so the selection highlight inverts each pixel once.

#include <vector>

namespace graphs {

class CBandList {
public:
    struct Band {
        int high = 0;
        int low = 0;
        bool used = false;
    };

    explicit CBandList(int slots);

    int GetCount() const { return static_cast<int>(bands_.size()); }
    const Band& GetAt(int i) const { return bands_[static_cast<std::size_t>(i)]; }
    // The first used strip holding y, or -1.
    int FindContaining(int y) const;
    // Whether strip i is used and lies within high .. low.
    bool IsWithin(int i, int high, int low) const;
    // Puts the strip into the first free slot: its index, or -1 when none is free.
    int Add(int high, int low);
    // Merges a strip with the strips it touches and records it (dropped when no slot is free).
    void AddMerged(int top, int bottom);
    void Free(int i) { bands_[static_cast<std::size_t>(i)].used = false; }

private:
    std::vector<Band> bands_;
};

}  // namespace graphs
