#pragma once

// The alignment control as its lanes and its pieces (selection, drags, labels, printing and
// the copy) read it: the widget, the lanes and where they stand, the style and the length, the
// name, number and data columns, and the few calls every one of them makes. The control
// implements it; each piece's host adds what that piece alone asks for.

#include <QRect>

#include <vector>

#include "lanes/model/LaneList.h"
#include "lanes/model/LaneView.h"

class QWidget;

namespace lanes {

class CScrollWnd;
class CTextWnd;
class SorlLabels;
class SorlSelection;

class SorlFace {
public:
    virtual ~SorlFace() = default;

    // The control as a widget: to repaint it, to set its cursor, to parent windows to it.
    virtual QWidget& Widget() = 0;
    virtual const QWidget& Widget() const = 0;

    virtual const LaneList<CScrollWnd>& Lanes() const = 0;
    // Where the lanes stand: the first column and lane shown, the columns that fit, the scale.
    virtual LaneView& View() = 0;
    virtual const LaneView& View() const = 0;
    virtual int GetLength() const = 0;
    virtual unsigned HasStyle(unsigned mask) const = 0;
    virtual QRect NameRect() const = 0;
    virtual QRect NumberRect() const = 0;
    virtual QRect DataRect() const = 0;
    // The data columns of the lanes pinned to the top and of those pinned to the bottom.
    virtual QRect TopSection() const = 0;
    virtual QRect BottomSection() const = 0;
    // The lanes that show, the filler lane among them.
    virtual std::vector<CScrollWnd*> AllPainted() const = 0;
    // The lane at the height y (control coordinates), or null.
    virtual CScrollWnd* LaneFromPoint(int y) const = 0;
    // The lane under all the others that gives the columns their x positions.
    virtual const CTextWnd* Filler() const = 0;
    virtual void Relayout(bool redraw) = 0;
    // The name and number columns' widths and labels, and the selections as they stand.
    virtual const SorlLabels& Labels() const = 0;
    virtual const SorlSelection& Selection() const = 0;

    // The control's signal that a lane's range, or the column selection, has new ends.
    virtual void ReportSelectionChanged(int laneId, int first, int second) = 0;
};

}  // namespace lanes
