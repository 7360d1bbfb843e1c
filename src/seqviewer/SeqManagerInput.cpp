// The viewer's caret and selection, and its window's mouse, keys, focus and tool tips.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>

#include "platform/qt/InputTranslation.h"
#include "seqviewer/Ribbon.h"
#include "seqviewer/SeqManager.h"
#include "seqviewer/model/RibbonText.h"

namespace SequenceViewer {

// The parent's focus counts too, so the viewer is still treated as focused when the widget that
// holds it has the focus.
bool CSeqManager::IsFocused() const {
    return hasFocus() || viewport()->hasFocus() ||
           (parentWidget() != nullptr && parentWidget()->hasFocus());
}

// Every caret placement in this file ends here: it records the ribbon and position, repaints and
// reports the move. In a circular sequence the offset is cut to the ribbon's length: with a start
// of 100 and a length of 50, an offset of 60 is recorded as position 150.
void CSeqManager::PlaceCaret(const CRibbon& ribbon, int offset) {
    int recorded = offset;
    if (IsCircular()) {
        recorded = std::min(recorded, ribbon.Length());
    }
    caret_.Place(ribbon.Start(), ribbon.Start() + recorded);
    viewport()->update();
    OnCaretMoved(caret_.Position());
}

void CSeqManager::PlaceCaretAt(const CaretSpot& spot, bool show) {
    const std::shared_ptr<CRibbon> ribbon = GetRibbon(spot.ribbonStart);
    if (!ribbon) {
        return;
    }
    PlaceCaret(*ribbon, spot.offset);
    if (show) {
        EnsureRibbonVisible(*ribbon, spot.offset);
    }
}

// Accepts 0 to the length inclusive, since the caret may stand after the last symbol. Any other
// position, or an empty sequence, removes the caret and returns without calling OnCaretMoved.
void CSeqManager::SetCaretPosition(int position, bool scroll) {
    const int length = GetLength();
    if (length == 0 || position < 0 || position > length) {
        caret_.Remove();
        viewport()->update();
        return;
    }
    std::shared_ptr<CRibbon> ribbon = GetRibbon(position);
    // With ribbons of 50 and a length of 100, position 100 belongs to the ribbon starting at 50,
    // at offset 50. Stepping back to position - 1 cannot go below zero, because both conditions
    // need a position above zero.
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

// Unlike SetCaretPosition, a position out of range leaves the caret as it is.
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
    // At the end of a linear sequence the caret is placed after the last symbol, but the position
    // then set and reported is that of the last symbol: for a length of 100 it is placed at 100
    // and set to 99. The order matters, because PlaceCaret records a position of its own.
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

// Gives the ribbon and offset under a point in viewport coordinates. It adds up the heights from
// the top ribbon down, because ribbons can differ in height, and returns nothing only for an empty
// sequence.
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
    // A point that met no ribbon still gets one: below, the ribbon after the bottom one, held to
    // the last symbol; above, the one before the top. With a width of 50 and a top start of 100, a
    // negative y gives the ribbon at 50.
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
    // Right of a full ribbon means the start of the next: start 100 and width 50 give ribbon 150,
    // offset 0. The last ribbon has no next one, so a circular sequence goes on at its beginning
    // and a linear one stops after its last symbol.
    if (start != grid.LastStart()) {
        return CaretSpot{start + width, 0};
    }
    return IsCircular() ? CaretSpot{0, 0} : CaretSpot{start, ribbon->Length()};
}

void CSeqManager::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->ignore();  // the parent shows its context menu
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The focus is taken before the press is handled, so the viewer already has it when the caret
    // moves.
    setFocus(Qt::MouseFocusReason);
    input_.Press(event->position().toPoint(), (event->modifiers() & Qt::ShiftModifier) != 0);
}

void CSeqManager::mouseMoveEvent(QMouseEvent* event) {
    // Over a selection's edge the pointer shows that the edge can be grabbed.
    const bool onEdge = input_.Move(event->position().toPoint());
    viewport()->setCursor(onEdge ? Qt::SizeHorCursor : Qt::IBeamCursor);
}

void CSeqManager::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        input_.Release();
    }
}

bool CSeqManager::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QAbstractScrollArea::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<CaretSpot> spot = HitTest(help->pos());
    // HitTest also answers for points outside the viewport, so the rectangle has to be checked
    // separately. Returning true marks the event as handled.
    if (!spot || !viewport()->rect().contains(help->pos())) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(help->globalPos(),
                       QString::fromStdString(TipAt(spot->ribbonStart + spot->offset)), viewport());
    return true;
}

// The position can equal the length, since HitTest may give the spot after the last symbol of a
// linear sequence.
std::string CSeqManager::TipAt(int position) const {
    return PositionTip(position, GetLength(), modes_.GetTopology(), IsProtein(),
                       [this](int p) { return ToUserPosition(p); });
}

void CSeqManager::keyPressEvent(QKeyEvent* event) {
    // A key the input handler does not take goes to OnCustomKey and not to the base class.
    if (!input_.KeyDown(event->key(), platform::qt::ModifiersOf(event->modifiers()))) {
        OnCustomKey(event);
    }
}

void CSeqManager::keyReleaseEvent(QKeyEvent* event) {
    // Letting go of Shift ends the extension, except while the left button is down, when a drag
    // may still be using it.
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
    // Once the focus is gone, the release of Shift goes to another widget and keyReleaseEvent
    // would not see it, so the extension ends here.
    caret_.EndExtension();
    viewport()->update();
}

}  // namespace SequenceViewer
