// The viewer's caret, selection, mouse and keys.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>

#include "platform/qt/InputTranslation.h"
#include "records/seqviewer/PropList.h"
#include "seqviewer/Ribbon.h"
#include "seqviewer/SeqManager.h"
#include "seqviewer/model/RibbonText.h"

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
            return 0;
    }
}

}  // namespace

bool CSeqManager::IsFocused() const {
    return hasFocus() || viewport()->hasFocus() ||
           (parentWidget() != nullptr && parentWidget()->hasFocus());
}

QRect CSeqManager::CaretRect() {
    const CaretSpot spot = caret_.Spot();
    if (!caret_.IsPlaced() || !IsFocused() || spot.ribbonStart < view_.TopStart() ||
        spot.ribbonStart > view_.BottomStart()) {
        return {};
    }
    const CRect r = GetRibbon(spot.ribbonStart)->CaretRect(spot.offset);
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

void CSeqManager::PlaceCaret(const CRibbon& ribbon, int offset) {
    int recorded = offset;
    if (IsCircular()) {
        recorded = std::min(recorded, ribbon.Length());
    }
    caret_.Place(ribbon.Start(), ribbon.Start() + recorded);
    viewport()->update();
    OnCaretMoved(caret_.Position());
}

void CSeqManager::SetCaretPosition(int position, bool scroll) {
    const int length = GetLength();
    if (length == 0 || position < 0 || position > length) {
        caret_.Remove();
        viewport()->update();
        return;
    }
    std::shared_ptr<CRibbon> ribbon = GetRibbon(position);
    if (ribbon->Start() + ribbon->Length() < position ||
        (ribbon->Start() == position && position == length)) {
        ribbon = GetRibbon(position - 1);  // the end of a sequence that fills its last ribbon
    }
    if (scroll) {
        EnsureRibbonVisible(*ribbon, position - ribbon->Start());
    }
    PlaceCaret(*ribbon, position - ribbon->Start());
    caret_.SetPosition(position);
}

void CSeqManager::MoveCaret(int position, bool noScroll) {
    const int length = GetLength();
    if (0 <= position && position < length) {
        const std::shared_ptr<CRibbon> ribbon = GetRibbon(position);
        if (!noScroll) {
            EnsureRibbonVisible(*ribbon, position - ribbon->Start());
        }
        PlaceCaret(*ribbon, position - ribbon->Start());
        return;
    }
    if (position == length && length > 0 && modes_.GetTopology() == DisplayModes::linear) {
        const std::shared_ptr<CRibbon> ribbon = GetRibbon(length - 1);
        PlaceCaret(*ribbon, position - ribbon->Start());
        caret_.SetPosition(length - 1);
        OnCaretMoved(length - 1);
    }
}

void CSeqManager::EnsureCaretVisible() {
    if (caret_.IsPlaced()) {
        const CaretSpot spot = caret_.Spot();
        EnsureRibbonVisible(*GetRibbon(spot.ribbonStart), spot.offset);
    }
}

std::optional<CaretSpot> CSeqManager::HitTest(QPoint point) {
    const int length = GetLength();
    if (length == 0) {
        return std::nullopt;
    }
    const RibbonGrid& grid = view_.Grid();
    const int width = grid.Width();
    int start = -1;
    int y = 0;
    for (int s = view_.TopStart(); y < viewport()->height() && s < length; s += width) {
        const int height = GetRibbon(s)->Height();
        if (y <= point.y() && point.y() < y + height) {
            start = s;
            break;
        }
        y += height;
    }
    if (start < 0) {
        start = point.y() >= 0 ? grid.Start(std::min(view_.BottomStart() + width, length - 1))
                               : grid.Start(std::max(view_.TopStart() - width, 0));
    }
    const std::shared_ptr<CRibbon> ribbon = GetRibbon(start);
    const int offset = ribbon->PositionFromX(point.x());
    if (offset == kLeftOfSymbols) {
        return CaretSpot{start, 0};
    }
    if (offset != kRightOfSymbols) {
        return CaretSpot{start, offset};
    }
    if (start != grid.LastStart()) {
        return CaretSpot{start + width, 0};
    }
    return IsCircular() ? CaretSpot{0, 0} : CaretSpot{start, ribbon->Length()};
}

void CSeqManager::PutCaretAt(const CaretSpot& spot) {
    const std::shared_ptr<CRibbon> ribbon = GetRibbon(spot.ribbonStart);
    if (!ribbon) {
        return;
    }
    PlaceCaret(*ribbon, spot.offset);
    EnsureRibbonVisible(*ribbon, spot.offset);
}

void CSeqManager::ApplySelection(const SelectionState& next) {
    const bool follows = caret_.FollowsSelection();
    caret_.SetFollowsSelection(false);
    SetSelection(next.from, next.to);
    caret_.SetFollowsSelection(follows);
    caret_.SetExtension(next.anchor, next.mode);
}

void CSeqManager::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->ignore();  // the parent shows its context menu
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const std::optional<CaretSpot> spot = HitTest(event->position().toPoint());
    if (!spot) {
        return;
    }
    const int p = spot->ribbonStart + spot->offset;
    const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    SelectionState next = caret_.Selection();
    PressAt(next, p, caret_.Position(), shift, GetLength(), IsCircular());
    ApplySelection(next);
    PlaceCaret(*GetRibbon(spot->ribbonStart), spot->offset);
    dragging_ = true;
    viewport()->update();
}

void CSeqManager::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<CaretSpot> spot = HitTest(event->position().toPoint());
    if (!spot) {
        viewport()->setCursor(Qt::IBeamCursor);
        return;
    }
    const int p = spot->ribbonStart + spot->offset;
    // Over a selection's edge the pointer shows that the edge can be grabbed.
    viewport()->setCursor(SelectionEdgeAt(caret_.Selection(), p, IsCircular()) != 0
                              ? Qt::SizeHorCursor
                              : Qt::IBeamCursor);
    if (!dragging_) {
        return;
    }
    SelectionState next = caret_.Selection();
    if (!DragTo(next, p, caret_.Position(), GetLength(), IsCircular())) {
        return;
    }
    ApplySelection(next);
    PutCaretAt(*spot);
    viewport()->update();
}

void CSeqManager::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) {
        return;
    }
    dragging_ = false;
    SelectionState next = caret_.Selection();
    Release(next, GetLength());
    ApplySelection(next);
    EnsureCaretVisible();
    viewport()->update();
}

bool CSeqManager::ToggleStyleKey(int key) {
    const int bit = StyleBitOfKey(key);
    if (bit == 0) {
        return false;
    }
    if (fontKeysEnabled_ && HasSelection()) {
        attributes_.SetSelectionFontMask(bit, !attributes_.GetFontMask(bit));
    }
    return true;
}

bool CSeqManager::HandleKey(QKeyEvent* event) {
    const platform::KeyModifiers held = platform::qt::ModifiersOf(event->modifiers());
    const bool ctrl = held.ctrl;
    const bool shift = held.shift;
    if (ctrl && ToggleStyleKey(event->key())) {
        return true;
    }
    const NavKey key = platform::qt::KeyOf(event->key());
    if (!platform::IsCaretKey(key)) {
        return false;
    }
    const int length = GetLength();
    if (!caret_.IsPlaced() || length == 0) {
        return true;
    }
    const bool wraps = IsCircular();
    if (shift && HasSelection() && (key == NavKey::home || key == NavKey::end)) {
        // Jump to an edge of the selection; the selection stays.
        const auto [first, last] = *caret_.SelectionEnds(wraps);
        const int position = key == NavKey::home ? first : last + 1;
        const std::shared_ptr<CRibbon> ribbon =
            GetRibbon(position == length ? length - 1 : position);
        PutCaretAt({ribbon->Start(), position - ribbon->Start()});
        return true;
    }
    const int before = caret_.Position();
    const CaretSpot spot =
        NavigateKey(key, ctrl, caret_.Spot(), view_.Grid(), wraps, modes_.GroupBy());
    if (!ctrl && (key == NavKey::pageUp || key == NavKey::pageDown)) {
        // The view turns its page with the caret: the caret keeps its line of the view where
        // the sequence goes on far enough (PutCaretAt places the ribbons anew).
        const int rows = (spot.ribbonStart - caret_.RibbonStart()) / view_.Grid().Width();
        SetTopRibbon(std::max(0, view_.TopIndex() + rows));
    }
    PutCaretAt(spot);
    const int p = spot.ribbonStart + spot.offset;
    SelectionState next = caret_.Selection();
    if (shift) {
        ShiftExtend(next, key, before, p, length, wraps);
    } else {
        next.Select(kNoPosition, kNoPosition, length);
        next.mode = ExtendMode::none;
    }
    ApplySelection(next);
    viewport()->update();
    return true;
}

bool CSeqManager::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QAbstractScrollArea::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<CaretSpot> spot = HitTest(help->pos());
    if (!spot || !viewport()->rect().contains(help->pos())) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(),
                       QString::fromStdString(TipAt(spot->ribbonStart + spot->offset)), viewport());
    return true;
}

std::string CSeqManager::TipAt(int position) const {
    return PositionTip(position, GetLength(), modes_.GetTopology(), IsProtein(),
                       [this](int p) { return ToUserPosition(p); });
}

void CSeqManager::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) {
        OnCustomKey(event);
    }
}

void CSeqManager::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Shift && !(QApplication::mouseButtons() & Qt::LeftButton)) {
        caret_.EndExtension();
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CSeqManager::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CSeqManager::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    caret_.EndExtension();
    viewport()->update();
}

}  // namespace SequenceViewer
