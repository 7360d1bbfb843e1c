#pragma once

// The alignment control's mouse drags: in a lane, a caret drag that selects columns, a Shift
// drag that extends them, a range drag in one lane's own range, and a rubber band over several
// lanes that gives each a block range; on the name column, a lane dragged by its label to
// another place. While the pointer is past the data area's edges a timer scrolls the columns
// towards it. The lanes' and the control's mouse handlers call it; the control owns one and
// hands it out as `Drag()`.

#include <QPoint>
#include <QRect>

#include <optional>

class QRubberBand;
class QTimer;

namespace lanes {

class CScrollWnd;
class CSorlCtrl;

class SorlDrag {
public:
    // Makes the band and the timer as children of the control.
    explicit SorlDrag(CSorlCtrl& ctrl);
    SorlDrag(const SorlDrag&) = delete;
    SorlDrag& operator=(const SorlDrag&) = delete;

    void BeginCaretDrag(int column);
    // Moves the selection's end to the column; true when there is no selection to extend.
    bool ExtendSelection(int column);
    void BeginRangeSelect(CScrollWnd* lane);
    void BeginBlockSelect(int column, QPoint pointInControl, CScrollWnd* lane);
    // Each selected lane puts the column selection's ends on its own letters.
    void NormalizeSelection(int column);
    void EndDrag();
    // A mouse move during a drag, in control coordinates.
    void TrackMouse(QPoint point, Qt::KeyboardModifiers modifiers);
    void EndBlockSelect();
    bool IsColumnDrag() const { return columnDrag_; }
    bool IsBandActive() const { return bandActive_; }
    void StopAutoScroll();
    // Forgets a lane that leaves the control (every lane for null).
    void ForgetLane(const CScrollWnd* lane);

    // A press on the lane's label at the point (control coordinates) starts moving the lane.
    void BeginLaneMove(CScrollWnd* lane, QPoint point);
    bool IsLaneMove() const { return laneMove_; }
    // The label's outline follows the pointer up and down.
    void TrackLaneMove(QPoint point);
    // The button is released: the lane goes where its outline stands, Ctrl changing how it is
    // pinned rather than its group.
    void EndLaneMove(bool control);
    // The outline the control draws while it stands away from the moved lane's own label.
    std::optional<QRect> LaneMoveOutline() const;

private:
    void TrackBand(QPoint point);
    void DropLane(QPoint point, bool control);

    CSorlCtrl& ctrl_;
    QRubberBand* band_;
    QTimer* autoScroll_;
    CScrollWnd* rangeLane_ = nullptr;
    bool columnDrag_ = false;
    bool bandActive_ = false;
    QPoint bandAnchor_;
    QPoint bandCorner_;
    QPoint autoPoint_;
    Qt::KeyboardModifiers autoModifiers_;
    CScrollWnd* movedLane_ = nullptr;
    bool laneMove_ = false;
    QPoint moveStart_;
    QPoint movePoint_;
    QRect moveOutline_;
    bool showOutline_ = false;
};

}  // namespace lanes
