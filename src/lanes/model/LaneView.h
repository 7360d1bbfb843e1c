#pragma once

// Where the alignment control's lanes stand without a window: the first column and the first
// scrolling lane shown, the columns that fit the data area, and the pixels per column, with the
// arithmetic that fits and centres the columns. The control keeps one and lays its lanes out
// from it.

namespace lanes {

class LaneView {
public:
    // Pixels left of the first column in the data area; as many stay clear right of the mark
    // after the last visible column.
    static constexpr int kDataMargin = 5;
    // The pixels the columns may take in a data area `dataWidth` wide, from the margin on.
    static int ColumnsWidth(int dataWidth);

    int GetFirstColumn() const { return firstColumn_; }
    void SetFirstColumn(int column) { firstColumn_ = column; }
    int GetVisibleColumns() const { return visibleColumns_; }
    int GetFirstLane() const { return firstLane_; }
    void SetFirstLane(int index) { firstLane_ = index; }
    double GetScale() const { return scale_; }
    void SetHorzScale(double pixels) { scale_ = pixels; }
    int GetDataMargin() const { return kDataMargin; }

    // The column lies among the visible ones.
    bool ShowsColumn(int column) const;
    // A selection that starts at the column is in view: the column after the last visible one
    // still counts.
    bool ShowsSelectionStart(int column) const;
    // Moves the first column so that the column stands centred, within an alignment of
    // `length` columns.
    void CentreOn(int column, int length);
    // The columns that fit `dataWidth` pixels at the scale, the first column brought back into
    // an alignment of `length` columns.
    void FitColumns(int dataWidth, int length);

private:
    int firstColumn_ = 0;
    int visibleColumns_ = 0;
    int firstLane_ = 0;
    double scale_ = 0.0;
};

}  // namespace lanes
