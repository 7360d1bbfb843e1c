#pragma once

// The record grid's selection: a run of whole records picked in the selector column or a run of
// whole columns picked in the header, each from the anchor where it began to the end the pointer
// reached. At most one of the two is held at a time by the grid model, which starts, extends and
// clears them.

namespace uikit {

class GridSelection {
public:
    // The kinds as GetSelectionType gives them and as GetSelectionRange and ClearSelection take
    // them; ClearSelection takes kNone for both.
    static constexpr int kNone = 0;
    static constexpr int kRows = 1;
    static constexpr int kColumns = 2;

    // kRows, else kColumns, else kNone.
    int GetSelectionType() const;
    // The first and last record (kRows) or column (kColumns) of the selection, in order; false
    // with `first` and `last` untouched when there is no such selection.
    bool GetSelectionRange(int* first, int* last, int type) const;
    void ClearSelection(int type);

    int RowAnchor() const { return rowAnchor_; }  // -1 without a row selection
    int ColumnAnchor() const { return columnAnchor_; }
    void SelectRows(int anchor, int end) {
        rowAnchor_ = anchor;
        rowEnd_ = end;
    }
    void SelectColumns(int anchor, int end) {
        columnAnchor_ = anchor;
        columnEnd_ = end;
    }
    void ExtendRowsTo(int end) { rowEnd_ = end; }
    void ExtendColumnsTo(int end) { columnEnd_ = end; }

private:
    int rowAnchor_ = -1;
    int rowEnd_ = -1;
    int columnAnchor_ = -1;
    int columnEnd_ = -1;
};

}  // namespace uikit
