#pragma once

// What a lane asks of the alignment control it stands in, besides the control's face: the
// column selection and caret, the tool-tip text, the letter pictures the text lanes share, the
// drags the lane's mouse starts, and the signals the lane's mouse sends through the control.
// The control implements it; a lane finds it as its parent widget, and every lane operation
// that needs the control goes through it.

#include <QPoint>

#include "lanes/SorlFace.h"

namespace lanes {

class CScrollWnd;
class CSorlCtrl;
class ColumnSelection;
class LetterCells;
class TipText;

// The drags a lane's mouse starts and follows; points are in the control's coordinates.
class LaneDrags {
public:
    virtual ~LaneDrags() = default;

    virtual void BeginCaretDrag(int column) = 0;
    // Moves the selection's end to the column; true when there is no selection to extend.
    virtual bool ExtendSelection(int column) = 0;
    virtual void BeginRangeSelect(CScrollWnd* lane) = 0;
    virtual void BeginBlockSelect(int column, QPoint pointInControl, CScrollWnd* lane) = 0;
    // Each selected lane puts the column selection's ends on its own letters.
    virtual void NormalizeSelection(int column) = 0;
    virtual void EndDrag() = 0;
    virtual void TrackMouse(QPoint point, Qt::KeyboardModifiers modifiers) = 0;
    virtual void EndBlockSelect() = 0;
    virtual bool IsColumnDrag() const = 0;
    virtual bool IsBandActive() const = 0;
};

class LaneHost : public virtual SorlFace {
public:
    // The control itself, for the lane's callers that work with the whole control.
    virtual CSorlCtrl* AlignmentCtrl() = 0;

    // The x pixel at which the lanes want the letter of a column, -1 for no wish.
    virtual int BroadcastToPanes(int column) const = 0;
    // The left margin of printed pages, in tenths of a millimetre.
    virtual int GetPrintLeftMargin() const = 0;
    // Files the lane again after it changed its group.
    virtual void ReinsertPane(CScrollWnd* lane) = 0;

    virtual const TipText& Tips() const = 0;
    virtual LetterCells& Cells() = 0;
    // The column selection and the caret.
    virtual ColumnSelection& Columns() = 0;
    virtual const ColumnSelection& Columns() const = 0;
    virtual LaneDrags& Drag() = 0;

    // What the lane's mouse reports through the control's signals.
    virtual void ReportMouseMoved(int laneId, int x, int y, int column) = 0;
    virtual void ReportDoubleClicked(int laneId, int x, int y) = 0;
};

}  // namespace lanes
