#pragma once

// The explorer's object list: the objects of one set as a list, large or small icons, or a
// table of the chosen columns, over an ObjectListModel. It tells its owner of selection changes
// made by the user (not of its own), of the Delete key, of column widths changed by the user and
// of the header's "Columns..." command, and copies its rows as text and RTF. A double click on
// any column of a selected row leaves every selected row selected and asks to open them; a
// slow second click on the name of the current row asks for its rename.

#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <optional>
#include <vector>

#include "explorer/ObjectListModel.h"
#include "explorer/model/ObjectSelection.h"
#include "platform/ByteStream.h"

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QMouseEvent;
class QStackedLayout;
class QTableView;
class QTimer;
namespace uikit {
class FileDialogService;
class WyvMessageSink;
}  // namespace uikit

namespace explorer {

// Where the user is in the object list: the selected and the focused objects (by their keys,
// since the project may have dropped or replaced their descriptors), how far the view is
// scrolled, and whether the list has the keyboard focus.
struct ListPlace {
    std::vector<ObjectKey> selected;
    std::optional<ObjectKey> focused;
    QPoint scrolled;
    bool hasFocus = false;
};

class CXObjListBox : public QWidget {
    Q_OBJECT

public:
    explicit CXObjListBox(QWidget* parent = nullptr);

    ObjectListModel& Model() { return *m_model; }
    const ObjectListModel& Model() const { return *m_model; }
    void SetProject(const CKySeqProject* project);

    void Init(int dataKind, std::int32_t setType, std::string setName, int viewMode,
              std::vector<XObjListColumn>* columns);
    // Shows the same objects in another mode, keeping the selection and focus when asked.
    void SetViewMode(int mode, bool keepSelection);
    int GetViewMode() const { return m_model->List().GetViewMode(); }
    // Reloads the objects of the set, keeping the selection and focus when asked.
    void Refresh(const CObjInfo& set, bool keepSelection);
    // The user's place now (read without the items' descriptors), and the place again over the
    // objects the list shows now (found by their keys): the same selection and focused object,
    // scrolled as far, the focused object in view, and the keyboard focus back in the view when
    // it was there.
    ListPlace Place() const;
    void Restore(const ListPlace& place);
    // Sorts by a column definition in a direction (+1, -1).
    bool SortByColumn(int column, int direction);

    // The view of the current mode.
    QAbstractItemView* CurrentView() const;
    // The width the table of columns lacks to show every column whole; 0 when it shows them or
    // the objects show in another mode.
    int MissingColumnsWidth() const;

    // Selection and focus; the list's own changes are not reported as the user's.
    // Known without walking the rows: read from the selection's ranges after it or the rows
    // changed, and kept (the reference valid) until the next change.
    const std::vector<const CObjInfo*>& GetSelectedObjects() const;  // in list order
    // The same, shared: holding it costs no copy, and it stays as it is when the list changes.
    const ObjectSelection& GetSelection() const;
    int GetSelectedCount() const;
    int IsSelected(int row) const;  // 1, 0, -1 outside the list
    const CObjInfo* GetFocusedObject() const;
    int FocusData(const CObjInfo* entry);
    // Whether the current object's label is open for editing (a rename always edits the current
    // object).
    bool IsEditingName() const;
    int SelectAndFocus(int row);
    void SelectObjects(const std::vector<const CObjInfo*>& entries, bool on);
    void SelectAll();
    void InvertSelection();
    void UnselectAll();

    // Drop-target feedback while the list's own objects are dragged over it: the object under a
    // point of the current view's viewport is highlighted when it is not selected (not dragged
    // itself); true when one is. DragFinish takes the highlight away.
    bool DragOver(QPoint point);
    void DragFinish();
    // The picture a drag of the list shows under the cursor: the object under the point of the
    // current view's viewport, else the current object; empty when there is none.
    QPixmap DragImage(QPoint point) const;

    // The header and the rows (all, or the selected ones) as text (1) or RTF (2).
    bool WriteTo(platform::ByteSink& sink, int format, bool selectedOnly) const;
    // Puts both renderings on the clipboard.
    bool CopyToClipboard(bool selectedOnly) const;
    // Asks for a text or Rich Text file and writes the rows into it; nothing is left behind
    // when writing fails.
    bool CopyToFile(bool selectedOnly, uikit::FileDialogService& dialogs,
                    uikit::WyvMessageSink& messages) const;

signals:
    void selectionChangedByUser();
    void command(int id);   // app::cmd::kDelete, app::cmd::kColumns, app::cmd::kRename
    void columnsChanged();  // a column width was changed in the header
    // A double click on a row: the selected objects are to be opened. Asked even when the list
    // was rebuilt between the two clicks (as the explorer is when a click activates it).
    void openRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The mouse on a view's rows: a press, the release that ends a click, a double click.
    void OnMousePress(const QAbstractItemView& view, const QMouseEvent& press);
    void OnMouseRelease(const QAbstractItemView& view, const QMouseEvent& release);
    // Whether the double click asks to open: a left double click on a row, which is then among
    // the selected rows.
    bool OnDoubleClick(const QAbstractItemView& view, const QMouseEvent& click);
    void ApplyViewMode();
    // Fits the columns no width was chosen for to the rows the list now holds.
    void FitColumnsToContents();
    template <typename Change>
    void Programmatic(Change change);
    template <typename Change>
    void Reload(Change change);
    void RestoreSelection(const std::vector<const CObjInfo*>& selected, const CObjInfo* focused);
    // The header's arrow shows the column and direction the rows stand sorted by, if any.
    void ShowSortIndicator();
    // The selected rows and their objects, in list order.
    struct SelectedRows {
        std::vector<int> rows;
        ObjectSelection objects;
    };
    const SelectedRows& Selected() const;
    // The rows selected whole, in list order; no object of theirs is read.
    std::vector<int> SelectedRowNumbers() const;

    ObjectListModel* m_model;
    QListView* m_listView;
    QTableView* m_tableView;
    QItemSelectionModel* m_selection;
    QStackedLayout* m_stack;
    bool m_programmatic = false;
    bool m_applying = false;
    mutable std::optional<SelectedRows> m_selected;  // dropped on every change
    // The selection when a plain press fell on a selected row, until the next press: the double
    // click that press begins keeps it.
    std::optional<ListPlace> m_pressedPlace;
    // The name cell that a plain press found already current and selected, until its release:
    // a click there renames once no double click follows.
    QPersistentModelIndex m_pressedName;
    QTimer* m_renameTimer;
};

}  // namespace explorer
