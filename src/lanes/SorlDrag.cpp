#include "lanes/SorlDrag.h"

#include <QGuiApplication>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "lanes/SorlCtrl.h"
#include "lanes/TextWnd.h"
#include "lanes/model/ColumnSelection.h"
#include "lanes/model/ScrollMath.h"

namespace lanes {

CSorlDrag::CSorlDrag(CSorlCtrl& ctrl)
    : ctrl_(ctrl),
      band_(new QRubberBand(QRubberBand::Rectangle, &ctrl)),
      autoScroll_(new QTimer(&ctrl)) {
    autoScroll_->setSingleShot(true);
    QObject::connect(autoScroll_, &QTimer::timeout, &ctrl,
                     [this] { TrackMouse(autoPoint_, autoModifiers_); });
}

void CSorlDrag::StopAutoScroll() {
    autoScroll_->stop();
}

void CSorlDrag::ForgetLane(const CScrollWnd* lane) {
    if (lane == nullptr || rangeLane_ == lane) {
        rangeLane_ = nullptr;
    }
}

void CSorlDrag::NormalizeSelection(int) {
    ColumnSelection& columns = ctrl_.columns_;
    if (!columns.IsSet()) {
        return;
    }
    int anchor = columns.Anchor();
    int end = columns.End();
    for (const CScrollWnd* lane : ctrl_.GetSelectedPanes()) {
        lane->NormalizeRange(anchor, end);
    }
    columns.SetRange(anchor, end);
}

void CSorlDrag::BeginCaretDrag(int column) {
    ctrl_.RemoveCaret();
    if (ctrl_.HasStyle(kStyleNoColumnSelect)) {
        return;
    }
    columnDrag_ = true;
    ctrl_.StartSelectionAt(column);
    ctrl_.setCursor(Qt::IBeamCursor);
    emit ctrl_.caretSet(column);
}

bool CSorlDrag::ExtendSelection(int column) {
    ctrl_.RemoveCaret();
    if (!ctrl_.columns_.IsSet()) {
        return true;
    }
    columnDrag_ = true;
    const int old = ctrl_.columns_.MoveEnd(column);
    ctrl_.RedrawSelectionChange(column, old);
    return false;
}

void CSorlDrag::BeginRangeSelect(CScrollWnd* lane) {
    ctrl_.RemoveCaret();
    columnDrag_ = true;
    ctrl_.setCursor(Qt::IBeamCursor);
    rangeLane_ = lane;
    HalfOpenRange range = ctrl_.columns_.Range();
    if (ctrl_.HasStyle(kStyleBlockSelect)) {
        range = lane == nullptr ? HalfOpenRange{} : lane->GetLaneSelection();
    }
    emit ctrl_.rangeSelectStarted(range.start, range.end, ctrl_.IdOf(lane));
}

void CSorlDrag::EndDrag() {
    autoScroll_->stop();
    columnDrag_ = false;
    ctrl_.unsetCursor();
    emit ctrl_.dragEnded(bandActive_);
}

void CSorlDrag::TrackMouse(QPoint point, Qt::KeyboardModifiers modifiers) {
    autoScroll_->stop();
    if (bandActive_) {
        TrackBand(point);
        return;
    }
    if (!columnDrag_) {
        return;
    }
    const ColumnDragStep step = StepColumnDrag(
        ctrl_.filler_->PositionFromX(point.x() - ctrl_.dataRect_.left()) + ctrl_.firstColumn_,
        ctrl_.firstColumn_, ctrl_.visibleColumns_);
    if (step.scroll != ColumnDragStep::kNoScroll) {
        ctrl_.OnHScroll(step.scroll, ctrl_.firstColumn_);
    }
    const int column = step.column;
    if (ctrl_.CanSelectColumn(column)) {
        if (ctrl_.HasStyle(kStyleBlockSelect) && rangeLane_ != nullptr) {
            const int old = rangeLane_->ownRange_.end;
            if (old != column) {
                rangeLane_->ownRange_.end = column;
                rangeLane_->update();
                emit ctrl_.selectionChanged(ctrl_.IdOf(rangeLane_), old, column);
            }
        } else if (column != ctrl_.columns_.End()) {
            const int old = ctrl_.columns_.MoveEnd(column);
            ctrl_.RedrawSelectionChange(column, old);
        }
    }
    const int left = ctrl_.dataRect_.left();
    const int right = ctrl_.dataRect_.right();
    const int distance = point.x() < left ? left - point.x() : point.x() - right;
    if (point.x() < left || point.x() > right) {
        autoPoint_ = point;
        autoModifiers_ = modifiers;
        autoScroll_->start(AutoScrollInterval(distance));
    }
}

void CSorlDrag::BeginBlockSelect(int, QPoint pointInControl, CScrollWnd* lane) {
    if (!ctrl_.HasStyle(kStyleBlockSelect)) {
        return;
    }
    bandActive_ = true;
    ctrl_.setCursor(Qt::CrossCursor);
    ctrl_.dragged_ = lane;
    bandAnchor_ = bandCorner_ = pointInControl;
    if ((QGuiApplication::keyboardModifiers() & Qt::ControlModifier) == 0) {
        ctrl_.ClearSelection(true);
    }
    band_->setGeometry(QRect(bandAnchor_, QSize(1, 1)));
}

void CSorlDrag::TrackBand(QPoint point) {
    if (!ctrl_.hbar_->isHidden()) {
        const int column = ctrl_.ColumnFromPoint(point.x());
        const int before = ctrl_.firstColumn_;
        if (column >= ctrl_.firstColumn_ + ctrl_.visibleColumns_) {
            ctrl_.OnHScroll(kLineHigh, ctrl_.firstColumn_);
        } else if (column < ctrl_.firstColumn_) {
            ctrl_.OnHScroll(kLineLow, ctrl_.firstColumn_);
        }
        bandAnchor_.rx() -= static_cast<int>(ctrl_.scale_ * (ctrl_.firstColumn_ - before));
    }
    const QRect area = ctrl_.GetLaneArea();
    point.setX(std::clamp(point.x(), area.left(), area.right()));
    bandCorner_ = point;
    if (bandCorner_ != bandAnchor_) {
        band_->setGeometry(QRect(bandAnchor_, bandCorner_).normalized() & area);
        band_->show();
        band_->raise();
    }
}

void CSorlDrag::EndBlockSelect() {
    if (!bandActive_) {
        return;
    }
    bandActive_ = false;
    ctrl_.unsetCursor();
    band_->hide();
    const QRect rect = QRect(bandAnchor_, bandCorner_).normalized();
    if (bandAnchor_ != bandCorner_) {
        const int first = ctrl_.ColumnFromPoint(rect.left());
        const int last = ctrl_.ColumnFromPoint(rect.right());
        for (CScrollWnd* lane : ctrl_.AllPainted()) {
            if (lane == ctrl_.filler_ || !lane->geometry().intersects(rect)) {
                continue;
            }
            const HalfOpenRange previous =
                lane->HasLaneSelection() ? lane->GetLaneSelection() : HalfOpenRange{};
            HalfOpenRange range = BandRange(first, last, previous);
            lane->SetLaneSelection(range.start, range.end, true);
        }
    }
    emit ctrl_.dragEnded(false);
}

}  // namespace lanes
