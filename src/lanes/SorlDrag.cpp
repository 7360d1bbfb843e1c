/*
 * Turns mouse gestures over the lanes into column selections, block ranges and lane moves, holding
 * the state of the gesture between calls. The calls that start a gesture set a flag, the tracking
 * calls act on that flag, and the ending calls clear it. TrackMouse serves both column drags and
 * the rubber band, and the band goes first when it is active. A column drag outside the data area
 * re-arms a timer that calls TrackMouse again with the last point, so scrolling goes on while the
 * pointer rests. The band and the lane move share movedLane_.
 */
#include "lanes/SorlDrag.h"

#include <QGuiApplication>
#include <QRubberBand>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "lanes/SorlLabels.h"
#include "lanes/SorlSelection.h"
#include "lanes/SorlStyle.h"
#include "lanes/TextWnd.h"
#include "lanes/model/ColumnSelection.h"
#include "lanes/model/ScrollMath.h"
#include "lanes/model/SelectionRules.h"

namespace lanes {

SorlDrag::SorlDrag(SorlDragHost& host)
    : host_(host),
      band_(new QRubberBand(QRubberBand::Rectangle, &host.Widget())),
      autoScroll_(new QTimer(&host.Widget())) {
    // Each TrackMouse call that needs another tick starts the timer anew with an interval for the
    // current distance, so a repeating timer would keep an outdated pace and run on after the
    // pointer is back inside.
    autoScroll_->setSingleShot(true);
    QObject::connect(autoScroll_, &QTimer::timeout, &host.Widget(),
                     [this] { TrackMouse(autoPoint_, autoModifiers_); });
}

void SorlDrag::StopAutoScroll() {
    autoScroll_->stop();
}

// The drags hold plain lane pointers, so a lane must be forgotten here before it goes. Once
// rangeLane_ is null, a column drag still in progress moves the shared column selection instead.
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
    ColumnSelection& columns = host_.Selection().Columns();
    if (!columns.IsSet()) {
        return;
    }
    int anchor = columns.Anchor();
    int end = columns.End();
    // The same two ends pass through the selected lanes in turn, so a later lane starts from what
    // an earlier one left. The selection is written once, after the last lane.
    for (const CScrollWnd* lane : host_.Selection().GetSelectedPanes()) {
        lane->NormalizeRange(anchor, end);
    }
    columns.SetRange(anchor, end);
}

// The caret goes even when the style forbids column selection. In that case columnDrag_ is not set
// here, so the press starts no drag.
void SorlDrag::BeginCaretDrag(int column) {
    host_.Selection().RemoveCaret();
    if (host_.HasStyle(kStyleNoColumnSelect)) {
        return;
    }
    columnDrag_ = true;
    host_.Selection().StartSelectionAt(column);
    host_.Widget().setCursor(Qt::IBeamCursor);
    host_.ReportCaretSet(column);
}

// With nothing to extend it returns before columnDrag_ is set, so no drag starts. Otherwise the
// anchor stays and only the end moves, and the old end is kept so that the change can be redrawn
// between the two.
bool SorlDrag::ExtendSelection(int column) {
    host_.Selection().RemoveCaret();
    if (!host_.Selection().Columns().IsSet()) {
        return true;
    }
    columnDrag_ = true;
    const int old = host_.Selection().Columns().MoveEnd(column);
    host_.Selection().RedrawSelectionChange(column, old);
    return false;
}

void SorlDrag::BeginRangeSelect(CScrollWnd* lane) {
    host_.Selection().RemoveCaret();
    columnDrag_ = true;
    host_.Widget().setCursor(Qt::IBeamCursor);
    rangeLane_ = lane;
    HalfOpenRange range = host_.Selection().Columns().Range();
    // In block style the lane's own range is reported in place of the column selection shared by
    // the lanes.
    if (host_.HasStyle(kStyleBlockSelect)) {
        range = lane == nullptr ? HalfOpenRange{} : lane->GetLaneSelection();
    }
    host_.ReportRangeSelectStarted(range.start, range.end, LaneIdOf(lane));
}

void SorlDrag::EndDrag() {
    autoScroll_->stop();
    columnDrag_ = false;
    host_.Widget().unsetCursor();
    // The flag is only read here, and EndBlockSelect is what clears it. Called while a band is
    // still open, this reports true.
    host_.ReportDragEnded(bandActive_);
}

void SorlDrag::TrackMouse(QPoint point, Qt::KeyboardModifiers modifiers) {
    // Drops a pending tick first, so a real mouse move and a tick with an older point do not both
    // act. The band path returns without starting the timer again.
    autoScroll_->stop();
    if (bandActive_) {
        TrackBand(point);
        return;
    }
    if (!columnDrag_) {
        return;
    }
    // The filler's position counts from the first column shown, so that column is added to get one
    // in the alignment: position 7 with first column 100 is column 107.
    const ColumnDragStep step =
        StepColumnDrag(host_.Filler()->PositionFromX(point.x() - host_.DataRect().left()) +
                           host_.View().GetFirstColumn(),
                       host_.View().GetFirstColumn(), host_.View().GetVisibleColumns());
    if (step.scroll != ColumnDragStep::kNoScroll) {
        host_.OnHScroll(step.scroll, host_.View().GetFirstColumn());
    }
    const int column = step.column;
    if (host_.Selection().CanSelectColumn(column)) {
        // In block style only the pressed lane's own range moves, and only that lane repaints.
        // Both branches compare with the old end first, so moves within one column cause no
        // repaint or signal.
        if (host_.HasStyle(kStyleBlockSelect) && rangeLane_ != nullptr) {
            const int old = rangeLane_->OwnRange().end;
            if (old != column) {
                rangeLane_->MoveOwnRangeEnd(column);
                rangeLane_->update();
                host_.ReportSelectionChanged(LaneIdOf(rangeLane_), old, column);
            }
        } else if (column != host_.Selection().Columns().End()) {
            const int old = host_.Selection().Columns().MoveEnd(column);
            host_.Selection().RedrawSelectionChange(column, old);
        }
    }
    const int left = host_.DataRect().left();
    const int right = host_.DataRect().right();
    // Meaningful only outside the data area, where the timer is started: with edges at 200 and
    // 800, x 185 gives 15 and x 812 gives 12.
    const int distance = point.x() < left ? left - point.x() : point.x() - right;
    if (point.x() < left || point.x() > right) {
        autoPoint_ = point;
        autoModifiers_ = modifiers;
        autoScroll_->start(AutoScrollInterval(distance));
    }
}

void SorlDrag::BeginBlockSelect(int, QPoint pointInControl, CScrollWnd* lane) {
    if (!host_.HasStyle(kStyleBlockSelect)) {
        return;
    }
    bandActive_ = true;
    host_.Widget().setCursor(Qt::CrossCursor);
    movedLane_ = lane;
    // Equal corners mean the band has not moved yet. TrackBand does not show it and EndBlockSelect
    // sets no ranges until they differ.
    bandAnchor_ = bandCorner_ = pointInControl;
    // With Ctrl held the old ranges stay, so EndBlockSelect can pass them to BandRange.
    if ((QGuiApplication::keyboardModifiers() & Qt::ControlModifier) == 0) {
        host_.Selection().ClearSelection(true);
    }
    band_->setGeometry(QRect(bandAnchor_, QSize(1, 1)));
}

void SorlDrag::TrackBand(QPoint point) {
    if (!host_.HorizontalBar()->isHidden()) {
        const int column = host_.ColumnFromPoint(point.x());
        const int before = host_.View().GetFirstColumn();
        if (column >= host_.View().GetFirstColumn() + host_.View().GetVisibleColumns()) {
            host_.OnHScroll(kLineHigh, host_.View().GetFirstColumn());
        } else if (column < host_.View().GetFirstColumn()) {
            host_.OnHScroll(kLineLow, host_.View().GetFirstColumn());
        }
        // Keeps the anchor on its column when the lanes scroll under it: at scale 8, going from
        // first column 20 to 21 moves the anchor 8 pixels left.
        bandAnchor_.rx() -=
            static_cast<int>(host_.View().GetScale() * (host_.View().GetFirstColumn() - before));
    }
    const QRect area = host_.GetLaneArea();
    point.setX(std::clamp(point.x(), area.left(), area.right()));
    bandCorner_ = point;
    if (bandCorner_ != bandAnchor_) {
        // Only the drawn band is cut to the lane area. The anchor may have scrolled outside it and
        // keeps its real place, from which EndBlockSelect works out the columns.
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
    host_.Widget().unsetCursor();
    band_->hide();
    const QRect rect = QRect(bandAnchor_, bandCorner_).normalized();
    if (bandAnchor_ != bandCorner_) {
        const int first = host_.ColumnFromPoint(rect.left());
        const int last = host_.ColumnFromPoint(rect.right());
        for (CScrollWnd* lane : host_.AllPainted()) {
            // Touching the band is enough, a lane need not be covered by it. The filler only gives
            // column positions and takes no range.
            if (lane == host_.Filler() || !lane->geometry().intersects(rect)) {
                continue;
            }
            const HalfOpenRange previous =
                lane->HasLaneSelection() ? lane->GetLaneSelection() : HalfOpenRange{};
            HalfOpenRange range = BandRange(first, last, previous);
            lane->SetLaneSelection(range.start, range.end, true);
        }
    }
    host_.ReportDragEnded(false);
}

// --- A lane moved by its label
// --------------------------------------------------------------------

void SorlDrag::BeginLaneMove(CScrollWnd* lane, QPoint point) {
    laneMove_ = true;
    movedLane_ = lane;
    moveStart_ = movePoint_ = point;
    moveOutline_ = host_.Labels().GetLaneLabelRect(lane);
    showOutline_ = false;
}

void SorlDrag::TrackLaneMove(QPoint point) {
    // Sideways moves are ignored. The outline shifts by the step since the last point, so
    // movePoint_ must be updated after each shift: from y 40 to 46 it goes down 6.
    if (point.y() == movePoint_.y() || movedLane_ == nullptr) {
        return;
    }
    moveOutline_.translate(0, point.y() - movePoint_.y());
    movePoint_ = point;
    // Bringing the outline back exactly onto the lane's own label hides it again.
    showOutline_ = moveOutline_ != host_.Labels().GetLaneLabelRect(movedLane_);
    host_.Widget().update(host_.NameRect());
}

std::optional<QRect> SorlDrag::LaneMoveOutline() const {
    return showOutline_ ? std::optional<QRect>(moveOutline_) : std::nullopt;
}

void SorlDrag::EndLaneMove(bool control) {
    laneMove_ = false;
    showOutline_ = false;
    host_.Widget().update(host_.NameRect());
    if (movedLane_ != nullptr) {
        DropLane(movePoint_, control);
        // Sent whatever DropLane decided, even when it left the lane in place.
        host_.ReportPaneMoved(movedLane_->LaneId());
    }
}

void SorlDrag::DropLane(QPoint point, bool control) {
    CScrollWnd* lane = movedLane_;
    const QRect& names = host_.NameRect();
    if (!names.contains(QPoint(point.x(), names.top()))) {
        point.setX(names.center().x());
    }
    // A release above or below the name column counts as one just inside it: with rows 0 to 399, y
    // 450 becomes 398. The clamped y also goes into drop.dy.
    point.setY(std::clamp(point.y(), names.top() + 1, names.bottom() - 1));
    CScrollWnd* target = host_.LaneFromPoint(point.y());
    LaneDrop drop;
    drop.hasTarget = target != nullptr;
    drop.targetIsSelf = target == lane;
    drop.aboveTargetMiddle =
        target != nullptr && point.y() < host_.Labels().GetLaneLabelRect(target).center().y();
    drop.control = control;
    drop.dy = point.y() - moveStart_.y();
    drop.draggedGroup = GroupOf(lane->LaneStyle());
    drop.targetGroup = target == nullptr ? 0 : GroupOf(target->LaneStyle());
    // The qualifier is needed because this method hides the free function of the same name. A
    // default result means nothing changes, so there is no repaint or relayout.
    const LaneDropResult result = lanes::DropLane(drop);
    if (result == LaneDropResult{}) {
        return;
    }
    if (result.place != LaneDropResult::Place::stay && target != lane) {
        host_.MoveLaneBeside(lane, target, result.place == LaneDropResult::Place::before);
    }
    // The group bits are written directly only for a plain drop on a lane. With Ctrl, or with no
    // lane under the point, the group goes through SetDisplayMode.
    if (result.group != 0 && drop.hasTarget && !control) {
        lane->ModifyLaneStyle(kGroupMask, result.group);
    } else if (result.group != 0) {
        lane->SetDisplayMode(result.group);
    }
    host_.Widget().update();
    host_.Relayout(false);
}

}  // namespace lanes
