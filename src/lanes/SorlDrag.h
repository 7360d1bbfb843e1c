#pragma once

// The alignment control's mouse drags that start in a lane: a caret drag that selects columns,
// a Shift drag that extends them, a range drag in one lane's own range, and a rubber band over
// several lanes that gives each a block range. While the pointer is past the data area's edges
// a timer scrolls the columns towards it. The lanes' mouse handlers call it; the control owns
// one and hands it out as `Drag()`.

#include <QPoint>
#include <QRect>

class QRubberBand;
class QTimer;

namespace lanes {

class CScrollWnd;
class CSorlCtrl;

class CSorlDrag {
public:
    // Makes the band and the timer as children of the control.
    explicit CSorlDrag(CSorlCtrl& ctrl);
    CSorlDrag(const CSorlDrag&) = delete;
    CSorlDrag& operator=(const CSorlDrag&) = delete;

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

private:
    void TrackBand(QPoint point);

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
};

}  // namespace lanes
