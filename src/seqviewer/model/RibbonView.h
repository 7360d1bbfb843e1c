#pragma once

// Where a sequence viewer's view stands over its ribbons: the grid of ribbons over the
// sequence, the first ribbon shown and the last one shown at least in part, how far the
// ribbons' contents are shifted sideways, and whether each scroll bar is in use. The viewer's
// layout places the ribbons (RibbonPlacement) and hands the placements here; the top ribbon
// follows the sequence when its length or the ribbon width changes. The viewer owns one and
// hands it out as `View()`.

#include <cstddef>
#include <vector>

#include "seqviewer/model/RibbonPlacement.h"

namespace SequenceViewer {

class RibbonView {
public:
    const RibbonGrid& Grid() const { return grid_; }
    int TopStart() const { return topStart_; }
    int BottomStart() const { return bottomStart_; }
    // The sideways shift of the ribbons' contents, in pixels.
    int Shift() const { return shift_; }
    bool HasVerticalBar() const { return verticalBar_; }
    bool HasHorizontalBar() const { return horizontalBar_; }
    // The top ribbon's index: the vertical scroll position.
    int TopIndex() const { return topStart_ / grid_.Width(); }
    // The ribbons from the top one to the bottom one: how many, and the starts of those that
    // hold symbols.
    std::size_t VisibleCount() const;
    std::vector<int> VisibleStarts() const;
    // Whether the position lies in a ribbon from the top one to the bottom one.
    bool IsPositionVisible(int position) const;

    // A new sequence in ribbons of the width, shown from its start without scroll bars.
    void Reset(int length, int width);
    // A new length: the top ribbon stays, on the last ribbon at the most.
    void SetLength(int length);
    // The length after an edit: the view goes back to the start when the edit took its top
    // ribbon's first symbol away.
    void SetLengthAfterEdit(int length);
    // A new ribbon width: the top ribbon is the one that holds the old top's first symbol.
    void SetWidth(int width);
    void Place(const VerticalPlacement& placement);
    void Place(const HorizontalPlacement& placement);

private:
    RibbonGrid grid_{0, 1};
    int topStart_ = 0;
    int bottomStart_ = 0;
    int shift_ = 0;
    bool verticalBar_ = false;
    bool horizontalBar_ = false;
};

}  // namespace SequenceViewer
