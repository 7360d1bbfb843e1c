#pragma once

// The record grid without its window: columns and records, the geometry and scroll arithmetic,
// the current record, the one cell edited in place, the key and click rules, insertion and
// deletion. It owns the grid's look (GridLook), the frame a layout gives (GridFrame) and the
// row or column selection (GridSelection). The grid widget paints this state and forwards input
// to it; tests drive it directly.
//
// Its members are defined in:
// - GridModel.cpp: the columns, the records, the current record and the edit in place;
// - GridLayout.cpp: the geometry, the layout and the scrolling;
// - GridInput.cpp: the keys, the row and column selections and the mouse.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/InputCodes.h"
#include "platform/draw/DrawTypes.h"
#include "uikit/model/GridFrame.h"
#include "uikit/model/GridLook.h"
#include "uikit/model/GridRecords.h"
#include "uikit/model/GridSelection.h"

namespace uikit {

// Where InsertRecord puts a record.
enum GridInsertWhere : int {
    kInsertAfterCurrent = 0,
    kInsertBeforeCurrent = 1,
    kInsertAtEnd = 2,
    kInsertAtStart = 3
};

// The grid's bars take the shared scroll codes; a jump to either end and the end of a scroll
// leave the grid where it is.
using GridScroll = platform::ScrollCode;

// The grid takes the shared key codes: Tab, the arrows, Home, End, Insert and Delete.
using GridKey = platform::NavKey;
bool IsGridKey(GridKey key);

// The key an open in-place edit hands on to the grid, or GridKey::none when the edit keeps it:
// Up, Down, Tab and Insert always; Home and End with Ctrl; Left only from the start of the
// text (`atStart`) and Right only from its end (`atEnd`).
GridKey EditHandsOn(GridKey key, bool ctrl, bool atStart, bool atEnd);

// What lies under the pointer, and the cursor it shows.
enum class GridHit { None, Cells, RowBoundary, Selector, ColumnBoundary, Header };

// What the grid needs of its window: messages, the owner's change notification, the in-place
// edit's window, the clipboard and the record bar.
class GridHost {
public:
    virtual ~GridHost() = default;
    // "The value you entered isn't valid for this field."
    virtual void ShowInvalidValue() {}
    // The owner is told that the content changes.
    virtual void NotifyParentChange() {}
    // An edit was opened on the cell with the model's edit text; with `selectAll` everything
    // is selected.
    virtual void EditOpened(int /*row*/, int /*column*/, bool /*selectAll*/) {}
    virtual void EditClosed() {}
    // Ctrl+Insert.
    virtual void CopyRequested() {}
    // The current record changed (the record bar's counter follows).
    virtual void CurrentRecordChanged(int /*current*/) {}
};

class CGridModel {
public:
    static constexpr const char* kInvalidValueText =
        "The value you entered isn't valid for this field.";

    explicit CGridModel(GridHost* host = nullptr);
    virtual ~CGridModel() = default;
    CGridModel(const CGridModel&) = delete;
    CGridModel& operator=(const CGridModel&) = delete;

    void SetHost(GridHost* host) { host_ = host; }

    // Hooks of a derived grid around storing an edited text, and the check before the Delete
    // key removes a record.
    virtual void OnCellChanging(int /*row*/, int /*column*/, const std::string& /*text*/) {}
    virtual void OnCellChanged(int /*row*/, int /*column*/, const std::string& /*text*/) {}
    virtual bool CanDeleteRecord(const CGridRecord& /*record*/, int /*index*/) { return true; }

    // The style, sizes, colours and fonts.
    GridLook& Look() { return look_; }
    const GridLook& Look() const { return look_; }

    // The owner's checks before the Delete key removes a record and before Insert adds one.
    using DeleteCheck = std::function<bool(CGridModel&, int index)>;
    using InsertCheck = std::function<bool(CGridModel&)>;
    DeleteCheck SetDeleteCallback(DeleteCheck check);
    InsertCheck SetInsertCallback(InsertCheck check);

    // Columns.
    void AddColumn(CColumn column);
    CColumn* GetColumn(int index);
    const CColumn* GetColumn(int index) const;
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    // Fixing is refused unless every column before is fixed; unfixing unfixes every column
    // after too. Returns the column's fixed state afterwards (false for no column).
    bool SetColumnFixed(int index, bool fix);
    // The background painted: the face colour for a fixed column.
    COLORREF GetColumnBackColor(int index) const;
    int FirstNonFixedColumn() const;  // the column count when every column is fixed

    // Records.
    bool InsertRecord(CGridRecord record, int where);
    int GetRecordCount() const { return static_cast<int>(records_.size()); }
    CGridRecord* GetRecord(int index);
    const CGridRecord* GetRecord(int index) const;
    int FindRecord(const std::string& text, int field, int skip, int start) const;
    const CField* GetField(int row, int column) const;
    std::optional<std::string> GetCellText(int row, int column) const;
    // Stores the text converted by the field's type; nothing without a field or for an equal
    // text. Returns true when the field changed.
    bool SetCellText(int row, int column, const std::string& text);
    void DeleteAll();
    void Reset();

    // Geometry (client coordinates; H, S and R are the look's effective header height, selector
    // width and row height).
    int WidthFrom(int column) const;
    int TotalWidth() const { return WidthFrom(0) + look_.SelectorWidth(); }
    int HeightFrom(int row) const;
    int TotalHeight() const { return HeightFrom(0) + look_.HeaderHeight(); }
    bool IsColumnShown(int column) const;
    // Left/top to right/bottom as the grid paints them (right = left + width - 1).
    CRect CellRect(int row, int column) const;
    CRect RowRect(int row) const;
    CRect ColumnRect(int column) const;
    int ColumnLeft(int column) const;  // -1 when not shown
    int RowFromPoint(int y) const;
    int ColumnFromPoint(int x) const;
    int LastFullyVisibleColumn() const;
    bool IsRowWhollyVisible(int row) const;

    // Layout over a client area of the given size; the frame holds the areas and bars it gives.
    void SetChrome(const GridChrome& chrome) { frame_.SetChrome(chrome); }
    void RecalcLayout(int clientWidth, int clientHeight);
    void RecalcLayout() { RecalcLayout(frame_.ClientWidth(), frame_.ClientHeight()); }
    const GridFrame& Frame() const { return frame_; }

    // Scrolling.
    int GetTopRow() const { return topRow_; }
    int GetFirstScrolledColumn() const { return firstScrolled_; }
    void ScrollToRow(int row);
    void ScrollToColumn(int column);
    void VScroll(GridScroll code, int thumb = 0);
    void HScroll(GridScroll code, int thumb = 0);
    void MouseWheel(int delta);

    // The current record and the edit.
    int GetCurrentRecord() const { return current_; }
    void SetCurrentRecord(int row);
    bool EditCell(int row, int column, bool selectAll);
    void EndEdit();
    bool IsEditing() const { return editRow_ != -1 && editColumn_ != -1; }
    int GetEditRow() const { return editRow_; }
    int GetEditColumn() const { return editColumn_; }
    const std::string& EditText() const { return editText_; }
    // The in-place edit's change check: true when the text is accepted, false when the
    // change is to be undone (the edit then shows EditText() again).
    bool OfferEditText(const std::string& text);
    bool ValidateEdit(int row, int column, bool showMessage);
    bool ValidateCurrentEdit(bool showMessage) {
        return ValidateEdit(editRow_, editColumn_, showMessage);
    }
    bool GoToCell(int row, int column);

    // Moves of the arrow and Tab keys and of the record bar.
    void MoveDown();
    void MoveUp();
    void MoveRight();
    void MoveLeft();
    // The grid view's Up and Down: the current record moves without the edit.
    void MoveCurrentRecord(bool down);
    void HandleKey(GridKey key, bool shift = false, bool ctrl = false, bool f3 = false);
    bool InsertNewRecord(bool before);
    void DeleteSelectedRecords();

    // Selections of whole records or columns, started and extended by the mouse.
    GridSelection& Selection() { return selection_; }
    const GridSelection& Selection() const { return selection_; }
    void BeginRowSelection(int row, bool extend);
    void ExtendRowSelectionTo(int y);
    void BeginColumnSelection(int column);
    void ExtendColumnSelectionTo(int x);

    // The mouse.
    struct HitResult {
        GridHit hit = GridHit::None;
        int column = -1;  // the column whose boundary is under the pointer
    };
    HitResult HitTest(int x, int y) const;
    // A press on the cells (or left of them): validates, clears the selections and edits the
    // cell under the pointer. True when an edit opened there.
    bool ClickCell(int x, int y);
    // A press anywhere: routes by what lies under the pointer. Returns what was hit.
    GridHit Press(int x, int y, bool shift);
    // Sizing: the new row height from a drag of the boundary line from startY to endY.
    void FinishRowHeightDrag(int startY, int endY);
    void FinishColumnWidthDrag(int column, int startX, int endX);
    // Fits the column to the widest text of the shown records and its title.
    void AutoSizeColumn(int column,
                        const std::function<int(const std::string&, bool header)>& measure);

    // The copy range: first and last record, first and last column (inclusive).
    struct CopyRange {
        int firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;
    };
    CopyRange GetCopyRange() const;

private:
    // Down (+1) or Up (-1): a row or column selection gives way to an edit on its anchor's
    // record (in the first column for a row selection) or column; otherwise the edit moves to
    // the next or previous record, and stays at either end.
    void MoveRecordBy(int step);
    void UpdateVScrollInfo();
    void UpdateHScrollInfo();
    void FinishScroll();
    void CloseEditWindow();
    GridHost* host_ = nullptr;
    GridHost nullHost_;
    GridHost& Host() { return host_ ? *host_ : nullHost_; }

    std::vector<CColumn> columns_;
    std::vector<CGridRecord> records_;
    GridLook look_;
    DeleteCheck deleteCheck_;
    InsertCheck insertCheck_;

    GridFrame frame_;

    int topRow_ = 0;
    int firstScrolled_ = 0;
    int current_ = -1;
    int editRow_ = -1;
    int editColumn_ = -1;
    std::string editText_;
    GridSelection selection_;
};

}  // namespace uikit
