#pragma once

// What the chromatogram traces need of the editable base-call row kept in step with them: the
// row repaints its letters after the traces scrolled, tells its pixels per base for the
// markers, draws its own range and caret markers, selects the base under a click in the traces
// and answers its selection. The window that holds both adapts its row to this; the traces
// hold it without owning it, and without a row they skip all of it.

#include "platform/draw/AnisotropicDC.h"

namespace graphs {

class ChromBaseRowLink {
public:
    virtual ~ChromBaseRowLink() = default;

    // Repaints the row's letters at the traces' current scroll position.
    virtual void Draw() = 0;
    // Pixels per base of the row.
    virtual int GetBaseWidth() const = 0;
    // The row's own markers of an alignment range and caret (columns counted from the first
    // visible one); the context is null outside painting.
    virtual void DrawRangeOnTraces(platform::CAnisotropicDC* dc, int firstColumn, int from,
                                   int to) = 0;
    virtual void DrawCaretOnTraces(platform::CAnisotropicDC* dc, int firstColumn, int caret) = 0;
    // Selects the base under a point of the traces, or places the caret there.
    virtual void SelectAtPoint(int x, int y) = 0;
    // The selected bases; -1 for an end that is not set.
    virtual void GetSelection(int* from, int* to) const = 0;
};

}  // namespace graphs
