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
#include "lanes/model/SelectionRules.h"

namespace lanes {

SorlDrag::SorlDrag(CSorlCtrl& ctrl)
    : ctrl_(ctrl),
      band_(new QRubberBand(QRubberBand::Rectangle, &ctrl)),
      autoScroll_(new QTimer(&ctrl)) {
    autoScroll_->setSingleShot(true);
    QObject::connect(autoScroll_, &QTimer::timeout, &ctrl,
                     [this] { TrackMouse(autoPoint_, autoModifiers_); });
}

void SorlDrag::StopAutoScroll() {
    autoScroll_->stop();
}

void SorlDrag::ForgetLane(const CScrollWnd* lane) {
    if (lane == nullptr || rangeLane_ == lane) {
        rangeLane_ = nullptr;
    }
    if (lane == nullptr || movedLane_ == lane) {
        movedLane_ = nullptr;
    }
    if (movedLane_ == nullptr) {
        laneMove_ = false;
        showOutline_ = false;
    }
}

void SorlDrag::NormalizeSelection(int) {
    ColumnSelection& columns = ctrl_.Selection().Columns();
    if (!columns.IsSet()) {
        return;
    }
    int anchor = columns.Anchor();
    int end = columns.End();
    for (const CScrollWnd* lane : ctrl_.Selection().GetSelectedPanes()) {
        lane->NormalizeRange(anchor, end);
    }
    columns.SetRange(anchor, end);
}

void SorlDrag::BeginCaretDrag(int column) {
    ctrl_.Selection().RemoveCaret();
    if (ctrl_.HasStyle(kStyleNoColumnSelect)) {
        return;
    }
    columnDrag_ = true;
    ctrl_.Selection().StartSelectionAt(column);
    ctrl_.setCursor(Qt::IBeamCursor);
    emit ctrl_.caretSet(column);
}

bool SorlDrag::ExtendSelection(int column) {
    ctrl_.Selection().RemoveCaret();
    if (!ctrl_.Selection().Columns().IsSet()) {
        return true;
    }
    columnDrag_ = true;
    const int old = ctrl_.Selection().Columns().MoveEnd(column);
    ctrl_.Selection().RedrawSelectionChange(column, old);
    return false;
}

void SorlDrag::BeginRangeSelect(CScrollWnd* lane) {
    ctrl_.Selection().RemoveCaret();
    columnDrag_ = true;
    ctrl_.setCursor(Qt::IBeamCursor);
    rangeLane_ = lane;
    HalfOpenRange range = ctrl_.Selection().Columns().Range();
    if (ctrl_.HasStyle(kStyleBlockSelect)) {
        range = lane == nullptr ? HalfOpenRange{} : lane->GetLaneSelection();
    }
    emit ctrl_.rangeSelectStarted(range.start, range.end, LaneIdOf(lane));
}

void SorlDrag::EndDrag() {
    autoScroll_->stop();
    columnDrag_ = false;
    ctrl_.unsetCursor();
    emit ctrl_.dragEnded(bandActive_);
}

void SorlDrag::TrackMouse(QPoint point, Qt::KeyboardModifiers modifiers) {
    autoScroll_->stop();
    if (bandActive_) {
        TrackBand(point);
        return;
    }
    if (!columnDrag_) {
        return;
    }
    const ColumnDragStep step =
        StepColumnDrag(ctrl_.Filler()->PositionFromX(point.x() - ctrl_.DataRect().left()) +
                           ctrl_.View().GetFirstColumn(),
                       ctrl_.View().GetFirstColumn(), ctrl_.View().GetVisibleColumns());
    if (step.scroll != ColumnDragStep::kNoScroll) {
        ctrl_.OnHScroll(step.scroll, ctrl_.View().GetFirstColumn());
    }
    const int column = step.column;
    if (ctrl_.Selection().CanSelectColumn(column)) {
        if (ctrl_.HasStyle(kStyleBlockSelect) && rangeLane_ != nullptr) {
            const int old = rangeLane_->OwnRange().end;
            if (old != column) {
                rangeLane_->MoveOwnRangeEnd(column);
                rangeLane_->update();
                emit ctrl_.selectionChanged(LaneIdOf(rangeLane_), old, column);
            }
        } else if (column != ctrl_.Selection().Columns().End()) {
            const int old = ctrl_.Selection().Columns().MoveEnd(column);
            ctrl_.Selection().RedrawSelectionChange(column, old);
        }
    }
    const int left = ctrl_.DataRect().left();
    const int right = ctrl_.DataRect().right();
    const int distance = point.x() < left ? left - point.x() : point.x() - right;
    if (point.x() < left || point.x() > right) {
        autoPoint_ = point;
        autoModifiers_ = modifiers;
        autoScroll_->start(AutoScrollInterval(distance));
    }
}

void SorlDrag::BeginBlockSelect(int, QPoint pointInControl, CScrollWnd* lane) {
    if (!ctrl_.HasStyle(kStyleBlockSelect)) {
        return;
    }
    bandActive_ = true;
    ctrl_.setCursor(Qt::CrossCursor);
    movedLane_ = lane;
    bandAnchor_ = bandCorner_ = pointInControl;
    if ((QGuiApplication::keyboardModifiers() & Qt::ControlModifier) == 0) {
        ctrl_.Selection().ClearSelection(true);
    }
    band_->setGeometry(QRect(bandAnchor_, QSize(1, 1)));
}

void SorlDrag::TrackBand(QPoint point) {
    if (!ctrl_.HorizontalBar()->isHidden()) {
        const int column = ctrl_.ColumnFromPoint(point.x());
        const int before = ctrl_.View().GetFirstColumn();
        if (column >= ctrl_.View().GetFirstColumn() + ctrl_.View().GetVisibleColumns()) {
            ctrl_.OnHScroll(kLineHigh, ctrl_.View().GetFirstColumn());
        } else if (column < ctrl_.View().GetFirstColumn()) {
            ctrl_.OnHScroll(kLineLow, ctrl_.View().GetFirstColumn());
        }
        bandAnchor_.rx() -=
            static_cast<int>(ctrl_.View().GetScale() * (ctrl_.View().GetFirstColumn() - before));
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

void SorlDrag::EndBlockSelect() {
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
            if (lane == ctrl_.Filler() || !lane->geometry().intersects(rect)) {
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

// --- A lane moved by its label
// --------------------------------------------------------------------

void SorlDrag::BeginLaneMove(CScrollWnd* lane, QPoint point) {
    laneMove_ = true;
    movedLane_ = lane;
    moveStart_ = movePoint_ = point;
    moveOutline_ = ctrl_.Labels().GetLaneLabelRect(lane);
    showOutline_ = false;
}

void SorlDrag::TrackLaneMove(QPoint point) {
    if (point.y() == movePoint_.y() || movedLane_ == nullptr) {
        return;
    }
    moveOutline_.translate(0, point.y() - movePoint_.y());
    movePoint_ = point;
    showOutline_ = moveOutline_ != ctrl_.Labels().GetLaneLabelRect(movedLane_);
    ctrl_.update(ctrl_.NameRect());
}

std::optional<QRect> SorlDrag::LaneMoveOutline() const {
    return showOutline_ ? std::optional<QRect>(moveOutline_) : std::nullopt;
}

void SorlDrag::EndLaneMove(bool control) {
    laneMove_ = false;
    showOutline_ = false;
    ctrl_.update(ctrl_.NameRect());
    if (movedLane_ != nullptr) {
        DropLane(movePoint_, control);
        emit ctrl_.paneMoved(movedLane_->LaneId());
    }
}

void SorlDrag::DropLane(QPoint point, bool control) {
    CScrollWnd* lane = movedLane_;
    const QRect& names = ctrl_.NameRect();
    if (!names.contains(QPoint(point.x(), names.top()))) {
        point.setX(names.center().x());
    }
    point.setY(std::clamp(point.y(), names.top() + 1, names.bottom() - 1));
    CScrollWnd* target = ctrl_.LaneFromPoint(point.y());
    LaneDrop drop;
    drop.hasTarget = target != nullptr;
    drop.targetIsSelf = target == lane;
    drop.aboveTargetMiddle =
        target != nullptr && point.y() < ctrl_.Labels().GetLaneLabelRect(target).center().y();
    drop.control = control;
    drop.dy = point.y() - moveStart_.y();
    drop.draggedGroup = GroupOf(lane->LaneStyle());
    drop.targetGroup = target == nullptr ? 0 : GroupOf(target->LaneStyle());
    const LaneDropResult result = lanes::DropLane(drop);
    if (result == LaneDropResult{}) {
        return;
    }
    if (result.place != LaneDropResult::Place::stay && target != lane) {
        ctrl_.MoveLaneBeside(lane, target, result.place == LaneDropResult::Place::before);
    }
    if (result.group != 0 && drop.hasTarget && !control) {
        lane->ModifyLaneStyle(kGroupMask, result.group);
    } else if (result.group != 0) {
        lane->SetDisplayMode(result.group);
    }
    ctrl_.update();
    ctrl_.Relayout(false);
}

}  // namespace lanes
