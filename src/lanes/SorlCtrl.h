#pragma once

// The alignment control: one widget that stacks any number of lanes (CScrollWnd and its
// subclasses) and scrolls them together, horizontally by column and vertically by whole lanes.
// Left of the lanes it paints a name column and a number column. Lanes are pinned to the top,
// scroll, or are pinned to the bottom. Its column, lane and block selections live in a
// SorlSelection it owns. It reports what the user does through its signals, which carry lane
// ids and full-width columns. Its lanes and the pieces it owns reach it through the interfaces
// it implements (SorlFace, with LaneHost, SorlSelectionHost and SorlDragHost for what the lanes,
// the selections and the drags alone ask for), so that none of them includes this header.
//
// Its members are defined in:
// - SorlCtrl.cpp: the lanes, their layout, the columns and the scrolling;
// - SorlKeys.cpp: the keys its host forwards.

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "lanes/LaneHost.h"
#include "lanes/LetterCells.h"
#include "lanes/ScrollWnd.h"
#include "lanes/SorlCopy.h"
#include "lanes/SorlDrag.h"
#include "lanes/SorlLabels.h"
#include "lanes/SorlPrint.h"
#include "lanes/SorlSelection.h"
#include "lanes/SorlStyle.h"
#include "lanes/model/LaneList.h"
#include "lanes/model/LaneView.h"
#include "lanes/model/ScrollMath.h"
#include "lanes/model/SelectionRules.h"
#include "lanes/model/TipText.h"

class QScrollBar;

namespace lanes {

class CTextWnd;

class CSorlCtrl : public QWidget, public LaneHost, public SorlSelectionHost, public SorlDragHost {
    Q_OBJECT
public:
    explicit CSorlCtrl(QWidget* parent = nullptr);
    ~CSorlCtrl() override;

    // --- Lanes -------------------------------------------------------------------------------
    // Takes the lane (made a child of the control) and files it in its group.
    void AddPane(std::unique_ptr<CScrollWnd> lane);
    // Takes the lane (made a child of the control) and files it right after `after`, in the
    // group of `after`; at the end of its own group when `after` is not in the list.
    void AddPaneAfter(std::unique_ptr<CScrollWnd> lane, const CScrollWnd& after);
    // Takes the lane out; deletes it when asked, else hands it back.
    std::unique_ptr<CScrollWnd> RemovePane(CScrollWnd* lane, bool destroy);
    void ReinsertPane(CScrollWnd* lane) override;
    void RemoveAllPanes();
    CScrollWnd* FindPaneByName(const std::string& name) const override;
    CScrollWnd* FindPaneById(int id) const;
    // The lane at the height y (control coordinates), searched from the end of the list.
    CScrollWnd* LaneFromPoint(int y) const override;
    const LaneList<CScrollWnd>& Lanes() const override { return lanes_; }
    // The letter pictures the text lanes share.
    LetterCells& Cells() override { return cells_; }

    // --- Geometry ------------------------------------------------------------------------------
    // The longest lane's end with the number column, else 0; taken at the last layout, so a
    // host that changes a lane's content lays the control out again.
    int GetLength() const override { return HasStyle(kStyleNumbers) ? length_ : 0; }
    // Where the lanes stand: the first column and lane shown, the columns that fit, the scale.
    LaneView& View() override { return view_; }
    const LaneView& View() const override { return view_; }
    int GetFirstColumn() const { return view_.GetFirstColumn(); }
    unsigned GetStyle() const { return style_; }
    unsigned HasStyle(unsigned mask) const override { return style_ & mask; }
    unsigned SetStyle(unsigned bits);
    unsigned ModifyStyle(unsigned remove, unsigned add);
    QRect NameRect() const override { return nameRect_; }
    QRect NumberRect() const override { return numberRect_; }
    QRect DataRect() const override { return dataRect_; }
    // The data columns of the lanes pinned to the top and of those pinned to the bottom.
    QRect TopSection() const override { return topSection_; }
    QRect BottomSection() const override { return bottomSection_; }
    // The lane under all the others that gives the columns their x positions.
    const CTextWnd* Filler() const override { return filler_; }
    // The lanes that show: those pinned to the top and the bottom, and the scrolling lanes from
    // the first shown to the first that reaches past the data area.
    std::vector<CScrollWnd*> AllPainted() const override;
    // The scrolling lanes that show whole or in part.
    VisibleLanes ScrollingVisible() const override;
    // Repaints the lanes that show and the number column.
    void UpdateLanes() override;
    // The data columns from the top section's top to the bottom section's bottom.
    QRect GetLaneArea() const override;
    // The column under a control x, through the filler lane.
    int ColumnFromPoint(int x) const override;

    void RecalcLayout();
    void Relayout(bool redraw) override;
    void ScrollToColumn(int column);
    bool EnsureColumnVisible(int column) override;
    // Scrolls the columns as little as it takes to show the columns `first` to `last` (cut to
    // the alignment), `first` at the left edge when they cannot all show.
    void EnsureColumnsVisible(int first, int last);
    // Scrolls the lanes up or down, as little as it takes, so that the scrolling lanes from
    // `first` to `last` (the same lane for one) show whole; `first` goes to the top when they
    // cannot all show. Nothing for lanes not in the scrolling group.
    void EnsureLanesVisible(const CScrollWnd* first, const CScrollWnd* last);
    // A horizontal scroll code (ScrollCode) with the position it carries.
    void OnHScroll(int code, int position) override;
    void OnVScroll(int code, int position);
    QScrollBar* HorizontalBar() const override { return hbar_; }
    QScrollBar* VerticalBar() const { return vbar_; }

    // The drags the lanes' mouse handlers start.
    SorlDrag& Drag() override { return drag_; }
    // The column, lane and block selections and the caret.
    SorlSelection& Selection() override { return selection_; }
    const SorlSelection& Selection() const override { return selection_; }
    // Selects the lane (null: none) as a click with the mouse flags does.
    void SelectPane(CScrollWnd* lane, unsigned flags, bool notify) {
        selection_.SelectPane(lane, flags, notify);
    }

    // --- Tool tips ----------------------------------------------------------------------------
    // The host's text for a point of a lane.
    TipText& Tips() { return tips_; }
    const TipText& Tips() const override { return tips_; }

    // Drops every lane's tool tip, and the control shows no lane tips from then on: lanes
    // added later get none.
    void DisableLaneTips();

    // --- Printing and the picture copy ----------------------------------------------------------
    // The x pixel at which the lanes want the letter of a column, -1 for no wish: the answer of
    // the last lane of the list, the one whose wish counts.
    int BroadcastToPanes(int column) const override;
    // The name and number columns: their widths, the lanes' labels, the name limit.
    SorlLabels& Labels() { return labels_; }
    const SorlLabels& Labels() const override { return labels_; }
    // Printing and the camera copy, each a class of its own.
    SorlPrint& Print() { return print_; }
    const SorlPrint& Print() const { return print_; }
    SorlCopy& Copy() { return copy_; }

    // Moves the lane into `group` (0x10, 0x20, 0x40) before the lane at `index` of that group,
    // at the end of the list when the group has fewer lanes; nothing for index -1.
    void MovePane(CScrollWnd* lane, int index, unsigned group);
    // Moves the lane in the list to just before or just after `target`, leaving its group as it
    // is; the caller lays the control out again.
    void MoveLaneBeside(CScrollWnd* lane, const CScrollWnd* target, bool before) override;

    // Keys forwarded by the host (Qt key codes).
    void OnKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

signals:
    void paneSelected(int laneId, bool selected);
    void selectionChanged(int laneId, int first, int second);
    void caretSet(int column);
    void rangeSelectStarted(int start, int end, int laneId);
    void selectionCleared();
    void doubleClicked(int laneId, int x, int y);
    void mouseMoved(int laneId, int x, int y, int column);
    // The lanes scrolled by a scroll code; `column` is the first visible column after the
    // scroll, whatever the code.
    void scrolled(int code, int column);
    void deleteCurrentLane(int laneId);
    void deleteSelectedLanes(int count);
    void dragEnded(bool band);
    void paneMoved(int laneId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // What its lanes and pieces ask for beside the public face.
    QWidget& Widget() override { return *this; }
    const QWidget& Widget() const override { return *this; }
    bool IsColumnDrag() const override { return drag_.IsColumnDrag(); }
    CSorlCtrl* AlignmentCtrl() override { return this; }
    int GetPrintLeftMargin() const override { return print_.GetPrintLeftMargin(); }
    ColumnSelection& Columns() override { return selection_.Columns(); }
    const ColumnSelection& Columns() const override { return selection_.Columns(); }

    // The pieces' and the lanes' reports, sent as the control's signals.
    void ReportSelectionChanged(int laneId, int first, int second) override {
        emit selectionChanged(laneId, first, second);
    }
    void ReportSelectionCleared() override { emit selectionCleared(); }
    void ReportScrolled(int code, int column) override { emit scrolled(code, column); }
    void ReportPaneSelected(int laneId, bool selected) override {
        emit paneSelected(laneId, selected);
    }
    void ReportCaretSet(int column) override { emit caretSet(column); }
    void ReportRangeSelectStarted(int start, int end, int laneId) override {
        emit rangeSelectStarted(start, end, laneId);
    }
    void ReportDragEnded(bool band) override { emit dragEnded(band); }
    void ReportPaneMoved(int laneId) override { emit paneMoved(laneId); }
    void ReportMouseMoved(int laneId, int x, int y, int column) override {
        emit mouseMoved(laneId, x, y, column);
    }
    void ReportDoubleClicked(int laneId, int x, int y) override {
        emit doubleClicked(laneId, x, y);
    }

    void ComputeColumns();
    // The name, number and data columns side by side, the first two of these widths.
    void PlaceColumns(int nameWidth, int numberWidth);
    void ComputeSections();
    void FitScale(bool force);
    void ComputeBars();
    void PositionLanes();
    // Takes the lane and files it at the place (at the end of its group for kNoPos).
    void FileLane(std::unique_ptr<CScrollWnd> lane, LaneList<CScrollWnd>::Pos place);
    std::vector<int> ScrollingHeights() const;
    void ScrollPanes(int count, bool towardsHigher);
    void ForgetLane(const CScrollWnd* lane);

    LaneList<CScrollWnd> lanes_;
    LaneView view_;
    TipText tips_;
    LetterCells cells_;
    int length_ = 0;
    CTextWnd* filler_ = nullptr;
    QWidget* sepTop_ = nullptr;
    QWidget* sepBottom_ = nullptr;
    QWidget* bumperTop_ = nullptr;
    QWidget* bumperBottom_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    QScrollBar* vbar_ = nullptr;

    unsigned style_ = kDefaultCtrlStyle;
    int nextLaneId_ = 1000;
    bool laneTipsDisabled_ = false;
    QRect nameRect_, numberRect_, dataRect_, topSection_, bottomSection_;
    bool hbarNeeded_ = false;
    bool vbarNeeded_ = false;
    SorlDrag drag_{*this};
    SorlPrint print_;
    SorlCopy copy_{*this};
    SorlSelection selection_{*this};
    SorlLabels labels_{*this};
};

}  // namespace lanes
