#pragma once

// The alignment control's selections as the control shows them: the column selection and the
// caret (kept in a ColumnSelection), the selected lanes and the current one (a LaneSelection)
// and the lanes' own block ranges, with the repainting, the scrolling and the signals each change
// brings. The control owns one and hands it out as `Selection()`.

#include <QPoint>

#include <string>
#include <vector>

#include "lanes/SorlFace.h"
#include "lanes/model/BlockSelection.h"
#include "lanes/model/ColumnSelection.h"
#include "lanes/model/LaneSelection.h"
#include "lanes/model/ScrollMath.h"

namespace lanes {

// What the selections ask of the control besides its face.
class SorlSelectionHost : public virtual SorlFace {
public:
    virtual void UpdateLanes() = 0;
    // Scrolls the columns so that the column shows; true when they scrolled.
    virtual bool EnsureColumnVisible(int column) = 0;
    virtual VisibleLanes ScrollingVisible() const = 0;
    virtual CScrollWnd* FindPaneByName(const std::string& name) const = 0;
    // A column drag runs: the selection follows the mouse.
    virtual bool IsColumnDrag() const = 0;

    // The control's signals.
    virtual void ReportSelectionCleared() = 0;
    virtual void ReportScrolled(int code, int column) = 0;
    virtual void ReportPaneSelected(int laneId, bool selected) = 0;
};

class SorlSelection {
public:
    // The control must outlive its selections.
    explicit SorlSelection(SorlSelectionHost& host) : host_(host) {}
    SorlSelection(const SorlSelection&) = delete;
    SorlSelection& operator=(const SorlSelection&) = delete;

    // --- Columns ----------------------------------------------------------------------------
    ColumnSelection& Columns() { return columns_; }
    const ColumnSelection& Columns() const { return columns_; }
    HalfOpenRange GetSelection() const { return columns_.Range(); }
    // Sets the ends without repainting.
    void SetSelectionRange(int anchor, int end) { columns_.SetRange(anchor, end); }
    // A column selection shows: both ends set, some width, and a lane is current.
    bool HasSelection() const;
    // Clears the columns and every lane's own range; `notify` reports it.
    void ClearSelection(bool notify);
    // A new, empty selection at the column, which the view centres when it is out of sight.
    void StartSelectionAt(int column);
    void SetSelection(int start, int end, bool centreEnd);
    // `mode` brings a selection out of sight into view: 0 leaves the view, 1 centres the
    // start, 2 the end.
    void SetSelectionEx(int start, int end, int mode);
    // Every lane lets the column be selected.
    bool CanSelectColumn(int column) const;
    // Repaints the lanes after the selection moved from a to b, reported during a drag.
    void RedrawSelectionChange(int a, int b);

    // --- Caret ------------------------------------------------------------------------------
    int GetCaret() const { return columns_.Caret(); }
    // Puts the caret on the column (none outside the alignment) and scrolls it into view.
    void SetCaret(int column);
    void RemoveCaret();

    // --- Lanes ------------------------------------------------------------------------------
    // Selects the lane (null: none) as a click with the mouse flags does.
    void SelectPane(CScrollWnd* lane, unsigned flags, bool notify);
    // Shows the lane selected or not, scrolling it into view.
    void SetPaneSelected(CScrollWnd* lane, bool selected, bool notify);
    // A click on the name or number column at the point (control coordinates).
    void SelectLaneAt(QPoint point, unsigned flags);
    void SelectPaneByName(const std::string& name, bool notify);
    CScrollWnd* GetCurrentPane() const { return laneSelection_.Current(); }
    // The first selected lane in list order, or null.
    CScrollWnd* GetActivePane() const;
    std::vector<CScrollWnd*> GetSelectedPanes() const;
    // Forgets a lane that leaves the control (every lane for null).
    void ForgetLane(const CScrollWnd* lane) { laneSelection_.Forget(lane); }

    // --- Blocks -----------------------------------------------------------------------------
    std::vector<BlockSelectionEntry> GetBlockSelection() const;
    bool HasMultiBlockSelection() const;
    void RestoreBlockSelection(const std::vector<BlockSelectionEntry>& entries);

private:
    // Every lane draws the caret at the caret column, or takes it away from there.
    void DrawCaretOnLanes();

    SorlSelectionHost& host_;
    ColumnSelection columns_;
    LaneSelection<CScrollWnd> laneSelection_;
};

}  // namespace lanes
