/*
 * Translates mouse and key events into caret moves and selection changes on the viewer. Each
 * handler works on a copy of the selection, lets the rules change it and hands it back through
 * ApplySelection. Those rules need the caret's former position, so it is read before the caret is
 * placed anew. Press starts a drag, Move extends it and Release ends it, with dragging_ linking
 * the three.
 */
#include "seqviewer/ViewerInput.h"

#include <algorithm>
#include <optional>

#include "platform/qt/InputTranslation.h"
#include "seqviewer/SeqAttributes.h"
#include "seqviewer/model/PropRanges.h"
#include "seqviewer/model/RibbonView.h"
#include "seqviewer/model/ViewerCaret.h"

namespace SequenceViewer {

namespace {

// The style bit a Ctrl key toggles over the selection: B, I and U.
int StyleBitOfKey(int key) {
    switch (key) {
        case Qt::Key_B:
            return kStyleBold;
        case Qt::Key_I:
            return kStyleItalic;
        case Qt::Key_U:
            return kStyleUnderline;
        default:
            // Zero marks a key that is no style key; TakeStyleKey tests for it.
            return 0;
    }
}

}  // namespace

void ViewerInput::PutCaretAt(const CaretSpot& spot) {
    viewer_.PlaceCaretAt(spot, true);
}

void ViewerInput::ApplySelection(const SelectionState& next) {
    // While the selection is set the caret must not follow it, since the input places the caret
    // itself; the former setting is then restored.
    const bool follows = caret_.FollowsSelection();
    caret_.SetFollowsSelection(false);
    viewer_.SetSelection(next.from, next.to);
    caret_.SetFollowsSelection(follows);
    // SetSelection receives the two ends only, so anchor and mode are recorded afterwards.
    caret_.SetExtension(next.anchor, next.mode);
}

void ViewerInput::Press(QPoint point, bool shift) {
    const std::optional<CaretSpot> spot = viewer_.HitTest(point);
    if (!spot) {
        return;
    }
    // A sequence position is the ribbon's start plus the offset: 60 and 5 give 65.
    const int p = spot->ribbonStart + spot->offset;
    SelectionState next = caret_.Selection();
    PressAt(next, p, caret_.Position(), shift, viewer_.GetLength(), viewer_.IsCircular());
    ApplySelection(next);
    // Placed without scrolling, so the view does not shift under the pointer at the press.
    viewer_.PlaceCaretAt(*spot, false);
    dragging_ = true;
    viewer_.UpdateView();
}

bool ViewerInput::Move(QPoint point) {
    const std::optional<CaretSpot> spot = viewer_.HitTest(point);
    if (!spot) {
        return false;
    }
    const int p = spot->ribbonStart + spot->offset;
    // Tested against the selection as it stands before this move; that answer is returned even
    // when the drag then changes it.
    const bool onEdge = SelectionEdgeAt(caret_.Selection(), p, viewer_.IsCircular()) != 0;
    if (!dragging_) {
        return onEdge;
    }
    SelectionState next = caret_.Selection();
    // When the drag changes nothing, caret, scroll position and painting are left alone.
    if (!DragTo(next, p, caret_.Position(), viewer_.GetLength(), viewer_.IsCircular())) {
        return onEdge;
    }
    ApplySelection(next);
    PutCaretAt(*spot);
    viewer_.UpdateView();
    return onEdge;
}

void ViewerInput::Release() {
    // A release without a press that hit the sequence changes nothing.
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    SelectionState next = caret_.Selection();
    // The qualified name is needed: inside the class, Release would mean this method and hide the
    // free function.
    SequenceViewer::Release(next, viewer_.GetLength());
    ApplySelection(next);
    viewer_.EnsureCaretVisible();
    viewer_.UpdateView();
}

bool ViewerInput::TakeStyleKey(int key, platform::KeyModifiers held) {
    const int bit = StyleBitOfKey(key);
    // With Alt or Meta the letter is a menu's or a shortcut's.
    if (bit == 0 || held.alt || held.meta) {
        return false;
    }
    // The style is inverted: a bit that is set gets cleared, and the reverse. Without Ctrl or a
    // selection the key is still consumed, with no effect.
    if (held.ctrl && fontKeysEnabled_ && viewer_.HasSelection()) {
        SeqAttributes& attributes = viewer_.Attributes();
        attributes.SetSelectionFontMask(bit, !attributes.GetFontMask(bit));
    }
    return true;
}

bool ViewerInput::KeyDown(int qtKey, platform::KeyModifiers held) {
    const bool ctrl = held.ctrl;
    const bool shift = held.shift;
    if (TakeStyleKey(qtKey, held)) {
        return true;
    }
    const NavKey key = platform::qt::KeyOf(qtKey);
    if (!platform::IsCaretKey(key)) {
        return false;
    }
    const int length = viewer_.GetLength();
    // Caret keys are consumed even when there is no caret to move.
    if (!caret_.IsPlaced() || length == 0) {
        return true;
    }
    const bool wraps = viewer_.IsCircular();
    if (shift && viewer_.HasSelection() && (key == NavKey::home || key == NavKey::end)) {
        // Jump to an edge of the selection; the selection stays.
        const auto [first, last] = *caret_.SelectionEnds(wraps);
        // End puts the caret behind the last selected symbol: for 10..19, Home gives 10 and End
        // 20.
        const int position = key == NavKey::home ? first : last + 1;
        // Behind the last symbol no ribbon need start, so the last symbol's ribbon is used. With
        // 120 symbols in ribbons of 60, position 120 becomes start 60, offset 60.
        const int start = viewer_.View().Grid().Start(position == length ? length - 1 : position);
        PutCaretAt({start, position - start});
        return true;
    }
    const RibbonView& view = viewer_.View();
    // Read before PutCaretAt moves the caret; ShiftExtend needs the place the extension began
    // from.
    const int before = caret_.Position();
    const CaretSpot spot =
        NavigateKey(key, ctrl, caret_.Spot(), view.Grid(), wraps, viewer_.GetGroupSize());
    if (!ctrl && (key == NavKey::pageUp || key == NavKey::pageDown)) {
        // The view turns its page with the caret: the caret keeps its line of the view where
        // the sequence goes on far enough (PutCaretAt places the ribbons anew).
        const int rows = (spot.ribbonStart - caret_.RibbonStart()) / view.Grid().Width();
        // Must run before PutCaretAt, as the rows are counted from the caret's old ribbon. From
        // 120 to 300 with width 60 is 3 rows, so top 2 becomes 5; a negative top becomes 0.
        viewer_.SetTopRibbon(std::max(0, view.TopIndex() + rows));
    }
    PutCaretAt(spot);
    const int p = spot.ribbonStart + spot.offset;
    SelectionState next = caret_.Selection();
    if (shift) {
        ShiftExtend(next, key, before, p, length, wraps);
    } else {
        // A caret key without Shift drops the selection, with or without Ctrl.
        next.Select(kNoPosition, kNoPosition, length);
        next.mode = ExtendMode::none;
    }
    ApplySelection(next);
    viewer_.UpdateView();
    return true;
}

}  // namespace SequenceViewer
