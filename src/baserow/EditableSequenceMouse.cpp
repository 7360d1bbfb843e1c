// The base row's mouse: clicks that place the caret or select, drags that extend a selection
// or move a block of bases, the double click that selects a block, the tip under the pointer,
// and the auto-scroll that runs while a drag is held past the row's ends.

#include <QCursor>
#include <QMouseEvent>

#include <algorithm>

#include "baserow/EditableSequence.h"
#include "baserow/RowGeometry.h"
#include "sequencing/fragment/KySeqFrag.h"

namespace baserow {

namespace {

CPoint ToPoint(QPoint p) {
    return {p.x(), p.y()};
}

}  // namespace

// --- Mouse -----------------------------------------------------------------------------------

std::int32_t CEditableSequence::BaseAtPoint(QPoint point, bool extend) const {
    return Geometry().BaseAtPoint(ToPoint(point), extend, m_captured);
}

std::int32_t CEditableSequence::GapAtPoint(QPoint point) const {
    return Geometry().GapAtPoint(ToPoint(point), m_captured);
}

// A gap may lie after the last letter, where no base has that number, so it is tested as the last
// base: with 10 bases, gap 10 is looked up as base 9.
bool CEditableSequence::IsPointOnSelection(QPoint point) const {
    const std::int32_t gap = GapAtPoint(point);
    return m_selection.active && gap >= 0 && m_selection.Holds(std::min(gap, BaseCount() - 1));
}

// Turning the mode on changes the cursor only when the pointer is over the selection; turning it
// off restores the arrow wherever the pointer is.
void CEditableSequence::SetBlockMoveMode(bool on) {
    m_block_mode = on;
    const QPoint p = mapFromGlobal(QCursor::pos());
    if (on && IsPointOnSelection(p)) {
        setCursor(Qt::SizeHorCursor);
    } else if (!on) {
        setCursor(Qt::ArrowCursor);
    }
}

// Puts the row into the state HandleMouseMove needs to pass moves on to DragBlock. The press point
// and its gap become the reference from which DragBlock measures the first step.
void CEditableSequence::EnterBlockDrag(QPoint point) {
    SetBlockMoveMode(true);
    m_captured = true;
    m_button_down = true;
    m_editor.SetOverwriteRun(false);
    m_last_block_point = point;
    m_last_block_base = GapAtPoint(point);
}

// A press on a letter selects it, a press between letters places the caret, and Shift extends from
// the anchor in both cases. It leaves the row captured with the button down, which HandleMouseMove
// needs for the drag that follows and EndMouseDrag clears.
void CEditableSequence::SelectAtPoint(Qt::KeyboardModifiers keys, QPoint point) {
    setFocus(Qt::MouseFocusReason);
    const bool blockMoves = (GetEditFlags() & kEditBlockMoves) != 0;
    const bool control = (keys & Qt::ControlModifier) != 0;
    const bool shift = (keys & Qt::ShiftModifier) != 0 || m_shift_down;
    // This must come before the selection code: a Ctrl press inside the selection has to keep the
    // whole block, and the code below would reduce it to the pressed letter.
    if (blockMoves && control && IsPointOnSelection(point)) {
        EnterBlockDrag(point);
        return;
    }
    const std::int32_t b = BaseAtPoint(point, false);
    if (b < 0) {
        const std::int32_t g = GapAtPoint(point);
        if (g >= 0) {
            if (shift) {
                std::int32_t anchor = -1;
                std::int32_t end = -1;
                if (m_selection.active) {
                    anchor = m_selection.anchor;
                    // Gap g lies to the left of base g, so a selection growing rightwards ends at
                    // g - 1. With anchor 5, gap 9 gives end 8 and the caret at 9; gap 3 gives end
                    // 3 and the caret at 3.
                    end = g > anchor ? g - 1 : g;
                } else {
                    anchor = std::max(m_caret, 0);
                    // The caret serves as the anchor here. A Shift press on the caret's own gap
                    // spans no base, so the end stays -1 and selection and caret are left alone.
                    end = g == anchor ? -1 : (g < anchor ? g : g - 1);
                }
                if (end >= 0) {
                    m_drag_rightwards = anchor == end || anchor < end;
                    SetSelection(anchor, end, true, true);
                    SetCaretPos(end >= anchor ? end + 1 : end,
                                end >= anchor ? CaretSide::kAfter : CaretSide::kBefore);
                }
            } else {
                SetSelection(-1, -1, true, true);
                SetCaretPos(g, CaretSide::kBefore);
            }
        }
    } else {
        // Without Shift the anchor is the pressed base itself, so pressing base 4 selects 4 to 4
        // with the caret at 5. With Shift and anchor 8, pressing base 3 selects backwards and puts
        // the caret at 3.
        const std::int32_t anchor = shift && m_selection.active ? m_selection.anchor : b;
        const std::int32_t end = b;
        m_drag_rightwards = anchor == end || anchor < end;
        SetSelection(anchor, end, true, true);
        SetCaretPos(end >= anchor ? b + 1 : b,
                    end >= anchor ? CaretSide::kAfter : CaretSide::kBefore);
        // Ctrl on a letter outside the selection selects it and starts dragging it with the same
        // press, so the selection has to be set first.
        if (blockMoves && control) {
            EnterBlockDrag(point);
        }
    }
    m_captured = true;
    m_button_down = true;
    m_editor.SetOverwriteRun(false);
}

void CEditableSequence::ExtendSelectionToPoint(QPoint point) {
    const RowGeometry g = Geometry();
    const std::int32_t b = m_selection.active ? g.BaseAtPointForSelection(
                                                    ToPoint(point), m_selection.anchor,
                                                    m_selection.end, m_drag_rightwards, m_captured)
                                              : g.BaseAtPoint(ToPoint(point), false, m_captured);
    // Staying on the same end base changes nothing, so small moves within one letter do not report
    // the selection again.
    if (b < 0 || b == m_selection.end) {
        return;
    }
    // The press fell between letters and cleared the selection; the first letter the drag reaches
    // becomes both anchor and end.
    if (!m_selection.active) {
        SetSelection(b, b, true, true);
        SetCaretPos(b, CaretSide::kBefore);
        return;
    }
    if (m_auto_scroll == 0) {
        // The anchor stays fixed and the caret sits on the outer side of the end: with anchor 5,
        // base 8 puts the caret at 9 and base 3 puts it at 3.
        SetSelection(m_selection.anchor, b, true, true);
        SetCaretPos(b < m_selection.anchor ? b : b + 1,
                    b < m_selection.anchor ? CaretSide::kBefore : CaretSide::kAfter);
        return;
    }
    const bool ahead = m_auto_scroll > 0 ? b > m_selection.end : b < m_selection.end;
    if (ahead) {
        SetCaretPos(m_auto_scroll > 0 ? b + 1 : b,
                    m_auto_scroll > 0 ? CaretSide::kAfter : CaretSide::kBefore);
        m_selection.end = b;
        ReportSelection();
    }
}

void CEditableSequence::HandleMouseMove(QPoint point) {
    if (m_button_down && m_captured) {
        // Past an edge the move itself selects nothing: the timer's ticks take over until the
        // pointer comes back inside.
        if (point.x() >= width()) {
            StartAutoScroll(1);
            return;
        }
        if (point.x() <= 0) {
            StartAutoScroll(-1);
            return;
        }
        // Back inside after a block scroll, DragBlock's old reference is stale because the ticks
        // moved the block. The reference is reset to the block's end at the edge where it was
        // scrolling, so the next step is measured from there.
        if (m_auto_scroll != 0) {
            if (m_block_mode) {
                m_last_block_base = m_auto_scroll < 0 ? m_selection.anchor : m_selection.end;
                m_last_block_point = QPoint(m_auto_scroll < 0 ? 0 : width(), point.y());
            }
            StopAutoScroll();
        }
    }
    if (!m_button_down) {
        UpdateCursor(point);
        return;
    }
    if (m_block_mode) {
        // The editor is asked for confirmation last, so the question arises only when there is a
        // selected block and block moves are enabled.
        if ((GetEditFlags() & kEditBlockMoves) != 0 && m_selection.active &&
            m_editor.ConfirmBlockMove()) {
            DragBlock(point);
        }
        return;
    }
    setCursor(Qt::IBeamCursor);
    // The point (-1, -1) means that this drag has no earlier move, and the first one then counts
    // as rightwards.
    m_drag_rightwards = m_last_mouse == QPoint(-1, -1) || m_last_mouse.x() < point.x();
    m_last_mouse = point;
    ExtendSelectionToPoint(point);
}

void CEditableSequence::UpdateCursor(QPoint point) {
    if (!rect().contains(point)) {
        setCursor(Qt::ArrowCursor);
    } else if ((GetEditFlags() & kEditBlockMoves) != 0 && m_block_mode &&
               IsPointOnSelection(point)) {
        setCursor(Qt::SizeHorCursor);
    } else if (Geometry().IsOverLetter(ToPoint(point))) {
        setCursor(Qt::PointingHandCursor);
    } else {
        setCursor(Qt::IBeamCursor);
    }
}

// Moves the selected block after the pointer, but only through the run of inserted gaps next to
// it. The checks before the move drop steps that are too small, point the wrong way or have no
// room.
void CEditableSequence::DragBlock(QPoint point) {
    if (!m_selection.active || m_selection.anchor < 0 || m_selection.end < 0 ||
        point == m_last_block_point) {
        return;
    }
    const int direction = m_last_block_point.x() < point.x() ? 1 : -1;
    m_last_block_point = point;
    const std::int32_t lo = m_selection.Low();
    const std::int32_t hi = m_selection.High();
    const std::int32_t n = BaseCount();
    if ((direction < 0 && lo == 0) || (direction > 0 && hi == n - 1)) {
        return;
    }
    const RowGeometry g = Geometry();
    const std::int32_t f = g.BaseAtPoint(ToPoint(point), true, m_captured);
    if (f < 0 || f == m_last_block_base) {
        return;
    }
    // The pointer heads left but is still to the right of the block, so the block waits. The
    // reference returns to the selection's end until the pointer has caught up; the next check
    // does the same for the other direction.
    if (direction < 0 && f > hi) {
        m_last_block_base = m_selection.end;
        return;
    }
    if (direction > 0 && f < lo) {
        m_last_block_base = m_selection.anchor;
        return;
    }
    const CRect box = g.ClippedBox(f);
    const int middle = box.left + (box.right - box.left) / 2;
    // A step counts once the pointer has passed the middle of the letter's box in the drag's
    // direction. For a box from 40 to 52 the middle is 46, so a rightward drag at 45 does nothing
    // yet.
    if ((direction < 0 && point.x() > middle) || (direction > 0 && point.x() < middle)) {
        return;
    }
    const CKySeqFrag& fragment = *Fragment();
    const std::int32_t room =
        direction < 0 ? fragment.FirstOfInsertedRun(lo) : fragment.LastOfInsertedRun(hi);
    if (room < 0) {
        return;
    }
    const std::int32_t run = direction < 0 ? lo - room : room - hi;
    // The pointer's distance is capped by the free run. For a block 10 to 12 with room up to 15
    // the run is 3; a pointer going from base 12 to 17 asks for 5, and the block moves by 3.
    const std::int32_t amount = std::min(run, std::abs(f - m_last_block_base));
    MoveBlock(lo, hi, direction * amount, true, true);
    m_last_block_base = g.BaseAtPoint(ToPoint(point), false, m_captured);
}

void CEditableSequence::EndMouseDrag() {
    if ((GetEditFlags() & kEditBlockMoves) != 0 && m_block_mode) {
        SetBlockMoveMode(false);
    }
    m_button_down = false;
    m_last_mouse = QPoint(-1, -1);
    if (m_captured) {
        m_captured = false;
        setCursor(Qt::ArrowCursor);
    }
    StopAutoScroll();
}

// Clears block mode even when the block-move flag is off, a case in which EndMouseDrag would leave
// it set.
void CEditableSequence::LeaveMouseModes() {
    SetBlockMoveMode(false);
    if (m_button_down || m_captured) {
        EndMouseDrag();
    }
}

// Selects the stretch around the point, as bounded by the inserted gaps the fragment finds on both
// sides. A point on a removable gap, or a missing bound, leaves the selection as it was.
void CEditableSequence::SelectBlockAtPoint(QPoint point) {
    const CKySeqFrag* fragment = Fragment();
    if ((GetEditFlags() & kEditBlockMoves) == 0 || fragment == nullptr) {
        return;
    }
    const auto length = static_cast<std::int32_t>(fragment->m_sequence.size());
    // A point outside the letters answers -1 or the base count; clamping turns these into the
    // first or last base, and an empty sequence gives 0.
    const std::int32_t g = std::clamp(GapAtPoint(point), 0, std::max(length - 1, 0));
    if (fragment->IsRemovableInsertedGap(g)) {
        return;
    }
    std::int32_t s = fragment->FindInsertedGapBefore(g);
    std::int32_t e = fragment->FindInsertedGapAfter(g);
    if (s < 0 || e < 0) {
        return;
    }
    const RowSelection& sel = m_selection;
    // In these two cases the new selection runs backwards. With 6 to 9 selected and a block from 4
    // to 9, the anchor becomes 9 and the end 4; the caret goes to 4 either way.
    if (sel.active && ((e == sel.end && sel.end >= sel.anchor && s < sel.anchor) ||
                       (sel.end < sel.anchor && sel.anchor < s))) {
        std::swap(s, e);
    }
    SetSelection(s, e, true, true);
    SetCaretPos(std::min(s, e), CaretSide::kBefore);
}

std::optional<std::string> CEditableSequence::TipAt(QPoint point) const {
    const std::int32_t b = BaseAtPoint(point, false);
    if (b < 0) {
        return std::nullopt;
    }
    return std::to_string(b + 1) + " bp";
}

// --- Auto-scroll -----------------------------------------------------------------------------

void CEditableSequence::StartAutoScroll(int direction) {
    if (!m_host.HasHorzScrollBar()) {
        return;
    }
    // Mouse moves past the edge call this repeatedly. Starting a running QTimer again would
    // restart its interval and put off the next tick, so only the direction is updated.
    if (!m_timer.isActive()) {
        m_timer.start();
    }
    m_auto_scroll = direction;
}

void CEditableSequence::StopAutoScroll() {
    m_timer.stop();
    m_auto_scroll = 0;
}

void CEditableSequence::OnAutoScrollTimer() {
    if (m_block_mode && (GetEditFlags() & kEditBlockMoves) != 0 && m_selection.active) {
        AutoScrollBlock();
    } else {
        AutoScrollSelection();
    }
}

// Each tick takes the selection's end at most one base further. A visible neighbour is selected
// without scrolling; otherwise the traces scroll one line.
void CEditableSequence::AutoScrollSelection() {
    const RowGeometry g = Geometry();
    const std::int32_t n = g.BaseCount();
    const std::int32_t end = m_selection.end;
    const std::int32_t step = m_host.GetScrollStep();
    if (m_auto_scroll < 0) {
        m_drag_rightwards = false;
        if (end <= 0) {
            return;
        }
        if (g.IsBaseVisible(end - 1)) {
            SetSelection(m_selection.anchor, end - 1, false, true);
            SetCaretPos(end - 1, CaretSide::kBefore);
        } else {
            // The end follows the scroll only if the next peak is at least one scroll step away.
            // With a step of 10, a distance of 12 moves the end and 6 only scrolls, leaving the
            // base to a later tick.
            const bool moves = g.Peak(end) - g.Peak(end - 1) >= step;
            if (moves) {
                // Set directly and before scrolling, so the repaint that the host makes afterwards
                // shows the new end. The caret and the report then have to follow by hand.
                m_selection.end = end - 1;
            }
            m_host.ScrollTo(RowScroll::LineUp, 0);
            if (moves) {
                SetCaretPos(end - 1, CaretSide::kBefore);
                ReportSelection();
            }
        }
        return;
    }
    m_drag_rightwards = true;
    if (end < 0 || end >= n - 1) {
        return;
    }
    if (g.IsBaseVisible(end + 1)) {
        SetSelection(m_selection.anchor, end + 1, false, true);
        // The new end is end + 1 and the caret goes after it: from end 7 the selection reaches
        // base 8 and the caret gap 9.
        SetCaretPos(end + 2, CaretSide::kAfter);
    } else {
        const bool moves = g.Peak(end + 1) - g.Peak(end) >= step;
        if (moves) {
            m_selection.end = end + 1;
        }
        m_host.ScrollTo(RowScroll::LineDown, 0);
        if (moves) {
            SetCaretPos(end + 2, CaretSide::kAfter);
            ReportSelection();
        }
    }
}

void CEditableSequence::AutoScrollBlock() {
    const RowGeometry g = Geometry();
    const CKySeqFrag& fragment = *Fragment();
    const std::int32_t anchor = m_selection.anchor;
    const std::int32_t end = m_selection.end;
    const std::int32_t step = m_host.GetScrollStep();
    const int d = m_auto_scroll < 0 ? -1 : 1;
    const std::int32_t next = d < 0 ? anchor - 1 : end + 1;
    // The block can only trade places with a removable inserted gap, so any other neighbour stops
    // it.
    if (!fragment.IsRemovableInsertedGap(next)) {
        return;
    }
    if (g.IsBaseVisible(next)) {
        SetSelection(anchor + d, end + d, false, true);
        SetCaretPos(d < 0 ? anchor + d : end + d + 1,
                    d < 0 ? CaretSide::kBefore : CaretSide::kAfter);
        // The editor gets the range from before the shift. A block 10 to 12 going right is already
        // selected as 11 to 13 here, but the move is still asked for 10 to 12 by 1.
        if (m_editor.DoMoveBlock(anchor, end, d, true, true)) {
            InvalidateMovedRange(anchor, end, d);
        }
        return;
    }
    const std::int32_t edge = d < 0 ? anchor : end;
    if (std::abs(g.Peak(edge) - g.Peak(next)) < step) {
        return;
    }
    m_selection.anchor += d;
    m_selection.end += d;
    const bool moved = m_editor.DoMoveBlock(anchor, end, d, true, true);
    m_host.ScrollTo(d < 0 ? RowScroll::LineUp : RowScroll::LineDown, 0);
    if (moved) {
        SetCaretPos(d < 0 ? m_selection.anchor : m_selection.end + 1,
                    d < 0 ? CaretSide::kBefore : CaretSide::kAfter);
        ReportSelection();
    }
}

// --- Qt events -------------------------------------------------------------------------------

void CEditableSequence::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SelectAtPoint(event->modifiers(), event->position().toPoint());
    }
}

void CEditableSequence::mouseMoveEvent(QMouseEvent* event) {
    HandleMouseMove(event->position().toPoint());
}

void CEditableSequence::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        EndMouseDrag();
    }
}

// Qt delivers the first click's press and release before this event, so SelectBlockAtPoint works
// on the selection that click left behind.
void CEditableSequence::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SelectBlockAtPoint(event->position().toPoint());
    }
}

}  // namespace baserow
