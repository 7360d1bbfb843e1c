#pragma once

// The base row as its edits see it: the selection and the caret, which the row keeps and paints,
// the visibility of a base, scrolling and repainting. The row implements it; tests fake it.

#include <cstdint>

namespace baserow {

// A selection of bases: anchor and end may be in either order; -1 when none.
struct RowSelection {
    bool active = false;
    std::int32_t anchor = -1;
    std::int32_t end = -1;

    std::int32_t Low() const { return anchor < end ? anchor : end; }
    std::int32_t High() const { return anchor < end ? end : anchor; }
    // Whether base i is selected.
    bool Holds(std::int32_t i) const { return active && Low() <= i && i <= High(); }
};

// The side of the caret: before base p, or after base p - 1.
enum class CaretSide { kBefore, kAfter };

class RowEditView {
public:
    virtual ~RowEditView() = default;

    virtual RowSelection GetSelection() const = 0;
    // Selects anchor..end (-1, -1 clears), scrolling the base into view when asked and sending
    // the selection notice when asked.
    virtual void SetSelection(std::int32_t anchor, std::int32_t end, bool scroll, bool notify) = 0;
    virtual std::int32_t GetCaretPos() const = 0;
    virtual CaretSide GetCaretSide() const = 0;
    virtual void SetCaretPos(std::int32_t gap, CaretSide side) = 0;
    // Scrolls so that the caret's move to the gap stays in view.
    virtual void EnsureBaseVisible(std::int32_t gap) = 0;
    virtual bool IsBaseVisible(std::int32_t base) const = 0;
    // Scrolls the traces right by one base.
    virtual void ScrollOneBase() = 0;
    // The direction a drag or a Shift+arrow last extended the selection.
    virtual void SetDragRightwards(bool rightwards) = 0;
    // Repaints the whole row and the band under the graphs; one base; a moved block.
    virtual void InvalidateRow() = 0;
    virtual void InvalidateBase(std::int32_t base) = 0;
    virtual void InvalidateMovedRange(std::int32_t first, std::int32_t last,
                                      std::int32_t delta) = 0;
    // Ends block-move mode and a mouse drag, so that no capture survives a question.
    virtual void LeaveMouseModes() = 0;
};

}  // namespace baserow
