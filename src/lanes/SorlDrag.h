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

#include "lanes/LaneHost.h"
#include "lanes/SorlFace.h"

class QRubberBand;
class QScrollBar;
class QTimer;

namespace lanes {

class CScrollWnd;

// What the drags ask of the control besides its face.
class SorlDragHost : public virtual SorlFace {
public:
    using SorlFace::Selection;
    virtual SorlSelection& Selection() = 0;
    // The column under a control x.
    virtual int ColumnFromPoint(int x) const = 0;
    // The data columns from the top section's top to the bottom section's bottom.
    virtual QRect GetLaneArea() const = 0;
    virtual QScrollBar* HorizontalBar() const = 0;
    // A horizontal scroll code with the position it carries.
    virtual void OnHScroll(int code, int position) = 0;
    // Moves the lane in the list to just before or just after `target`.
    virtual void MoveLaneBeside(CScrollWnd* lane, const CScrollWnd* target, bool before) = 0;

    // The control's signals.
    virtual void ReportCaretSet(int column) = 0;
    virtual void ReportRangeSelectStarted(int start, int end, int laneId) = 0;
    virtual void ReportDragEnded(bool band) = 0;
    virtual void ReportPaneMoved(int laneId) = 0;
};

class SorlDrag : public LaneDrags {
public:
    // Makes the band and the timer as children of the control, which must outlive its drags.
    explicit SorlDrag(SorlDragHost& host);
    SorlDrag(const SorlDrag&) = delete;
    SorlDrag& operator=(const SorlDrag&) = delete;

    void BeginCaretDrag(int column) override;
    // Moves the selection's end to the column; true when there is no selection to extend.
    bool ExtendSelection(int column) override;
    void BeginRangeSelect(CScrollWnd* lane) override;
    void BeginBlockSelect(int column, QPoint pointInControl, CScrollWnd* lane) override;
    // Each selected lane puts the column selection's ends on its own letters.
    void NormalizeSelection(int column) override;
    void EndDrag() override;
    // A mouse move during a drag, in control coordinates.
    void TrackMouse(QPoint point, Qt::KeyboardModifiers modifiers) override;
    void EndBlockSelect() override;
    bool IsColumnDrag() const override { return columnDrag_; }
    bool IsBandActive() const override { return bandActive_; }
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

    SorlDragHost& host_;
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
