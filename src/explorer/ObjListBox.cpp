/*
 * Shows one object list model through two stacked views: a list view for the icon and list modes,
 * a table for the details and the mode without a header. Both views share one selection model, so
 * they agree on what is selected. Changes made by the code run inside Programmatic, which holds
 * back selectionChangedByUser, and rebuilds run through Reload, which also keeps the header's
 * passing widths from being stored. The selected rows are cached until the selection or the rows
 * change. Mouse events pass through the event filter first, where slow clicks that rename are told
 * from double clicks that open.
 */
#include "explorer/ObjListBox.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <array>
#include <exception>
#include <set>
#include <utility>

#include "app/api/CommandIds.h"
#include "explorer/ListTableWriter.h"
#include "explorer/ObjectIcons.h"
#include "platform/StringSink.h"
#include "platform/qt/AnsiText.h"
#include "uikit/model/BinaryFile.h"

using uikit::BinaryFileSink;
using uikit::CWyvBinaryFile;
using uikit::FileDialogService;
using uikit::WyvFileType;
using uikit::wyvFileTypeRichText;
using uikit::wyvFileTypeTextCopy;
using uikit::WyvMessageSink;

namespace explorer {

namespace {

// Width given to the first column while the header is hidden, when the stored column widths are
// not applied.
constexpr int kHiddenColumnWidth = 1000;
constexpr int kIndentWidth = 16;

// Draws the names of indented items one level to the right.
class IndentingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base class fills the option first, then the left edge moves: level 2 gives 32 pixels.
    // The right edge stays, so an indented name has less room.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int level = index.data(ObjectListModel::IndentRole).toInt();
        option->rect.setLeft(option->rect.left() + level * kIndentWidth);
    }
};

// A table whose Home and End keys go to the first and the last row, as a list's do, rather
// than to the first and the last column of the row; the column stays.
class RowTable final : public QTableView {
public:
    using QTableView::QTableView;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if (action != MoveHome && action != MoveEnd)
            return QTableView::moveCursor(action, modifiers);
        const int rows = model() != nullptr ? model()->rowCount(rootIndex()) : 0;
        if (rows == 0)
            return {};
        // Without a current index the column is -1, which is raised to 0 so that Home and End
        // still find a cell.
        const int column = std::max(currentIndex().column(), 0);
        return model()->index(action == MoveHome ? 0 : rows - 1, column, rootIndex());
    }
};

}  // namespace

CXObjListBox::CXObjListBox(QWidget* parent)
    : QWidget(parent),
      m_model(new ObjectListModel(this)),
      m_listView(new QListView),
      m_tableView(new RowTable),
      m_selection(nullptr),
      m_stack(new QStackedLayout(this)),
      m_renameTimer(new QTimer(this)) {
    m_model->SetImages(ObjectTypeIcons(), ObjectTypeIcons());
    // Each view gets the model before the shared selection model, because setModel() gives a view
    // a selection model of its own and would replace the shared one.
    m_listView->setModel(m_model);
    m_tableView->setModel(m_model);
    m_selection = new QItemSelectionModel(m_model, this);
    m_listView->setSelectionModel(m_selection);
    m_tableView->setSelectionModel(m_selection);
    for (QAbstractItemView* view : std::array<QAbstractItemView*, 2>{m_listView, m_tableView}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // A slow second click renames through the list's own timer, which a double click stops.
        view->setEditTriggers(QAbstractItemView::EditKeyPressed);
        view->setDragEnabled(false);  // drags start through the explorer's data source
        // Both the view and its viewport are watched: key presses arrive at the view, mouse events
        // at the viewport.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        view->setItemDelegate(new IndentingDelegate(view));  // owned by the view
    }
    m_tableView->verticalHeader()->hide();
    m_tableView->setShowGrid(false);
    m_tableView->setWordWrap(false);
    QHeaderView* header = m_tableView->horizontalHeader();
    // Lets the user drag a column down to a single pixel instead of stopping at the style's
    // minimum width.
    header->setMinimumSectionSize(1);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 means that no column carries the arrow until the list reports a sort.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    m_stack->addWidget(m_listView);
    m_stack->addWidget(m_tableView);
    m_renameTimer->setSingleShot(true);
    connect(m_renameTimer, &QTimer::timeout, this,
            [this] { emit command(static_cast<int>(app::cmd::kRename)); });

    // The cache is dropped before the signal goes out, and for programmatic changes too, so that a
    // listener asking for the selection gets the new one.
    connect(m_selection, &QItemSelectionModel::selectionChanged, this, [this] {
        m_selected.reset();
        if (!m_programmatic)
            emit selectionChangedByUser();
    });
    // Rows that come, go or move take the selection with them without a selection change.
    const auto forgetSelected = [this] { m_selected.reset(); };
    connect(m_model, &QAbstractItemModel::modelReset, this, forgetSelected);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, forgetSelected);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CXObjListBox::ShowSortIndicator);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &CXObjListBox::ShowSortIndicator);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, forgetSelected);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, forgetSelected);
    connect(m_model, &QAbstractItemModel::rowsMoved, this, forgetSelected);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (GetViewMode() == CObjectList::modeDetails)
            Programmatic([&] { m_model->ClickColumn(column); });
        ShowSortIndicator();  // the header's own turn of the arrow is not the list's
    });
    // Takes over a width the user dragged. Clearing m_fitContents keeps the next Refresh from
    // fitting the column again and losing that width. Widths set by the code are ignored through
    // m_applying. A width that cannot be stored leaves the column's entry as it was, but
    // columnsChanged still goes out, since the shown width did change.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        std::vector<XObjListColumn>* columns = m_model->List().GetColumns();
        if (m_applying || GetViewMode() != CObjectList::modeDetails || columns == nullptr ||
            column >= static_cast<int>(columns->size()))
            return;
        if (IsStorableColumnWidth(width)) {
            (*columns)[static_cast<std::size_t>(column)].m_width = width;
            (*columns)[static_cast<std::size_t>(column)].m_fitContents = false;
        }
        emit columnsChanged();
    });
    connect(header, &QWidget::customContextMenuRequested, this, [this, header](QPoint at) {
        QMenu menu;
        QAction* columns = menu.addAction(QStringLiteral("Columns..."));
        // A menu closed without a choice returns null, which differs from the action, so no
        // command is sent.
        if (menu.exec(header->mapToGlobal(at)) == columns)
            emit command(static_cast<int>(app::cmd::kColumns));
    });
    ApplyViewMode();
}

// Runs a change whose selection signals are not the user's. The former flag is put back rather
// than cleared, so calls can nest: RestoreSelection calls SelectObjects inside its own change, and
// the flag must still be set when it then moves the current index.
template <typename Change>
void CXObjListBox::Programmatic(Change change) {
    const bool was = m_programmatic;
    m_programmatic = true;
    change();
    m_programmatic = was;
}

template <typename Change>
void CXObjListBox::Reload(Change change) {
    // A reset gives the header its default widths: they are not the user's.
    m_applying = true;
    // ApplyViewMode has to come last: it puts the stored widths back into the header and then ends
    // m_applying.
    Programmatic(change);
    ApplyViewMode();
}

void CXObjListBox::SetProject(const CKySeqProject* project) {
    Reload([&] { m_model->SetProject(project); });
}

void CXObjListBox::Init(int dataKind, std::int32_t setType, std::string setName, int viewMode,
                        std::vector<XObjListColumn>* columns) {
    const CObjectList& shown = m_model->List();
    // Compared before the reload, because shown refers to the live list, which holds the new set
    // afterwards, and because setName is moved away. The same set opened with another view mode is
    // not sent back to its first row.
    const bool otherSet = setType != shown.GetSetType() || setName != shown.GetSetName();
    Reload([&] { m_model->Init(dataKind, setType, std::move(setName), viewMode, columns); });
    // Another set opens at its first rows, not where the last one was scrolled to.
    if (otherSet) {
        for (QAbstractItemView* view : std::array<QAbstractItemView*, 2>{m_listView, m_tableView})
            view->scrollToTop();
        m_tableView->horizontalScrollBar()->setValue(0);
        m_listView->horizontalScrollBar()->setValue(0);
    }
}

// Copies the list's sort to the header's arrow: column 2 with direction -1 shows a descending
// arrow over column 2, and no sort shows no arrow. The header's signals are blocked meanwhile, so
// nobody takes this for a change of the sort.
void CXObjListBox::ShowSortIndicator() {
    const std::optional<std::pair<int, int>> sort = m_model->List().GetShownSort();
    QHeaderView* header = m_tableView->horizontalHeader();
    const QSignalBlocker quiet(header);
    if (sort)
        header->setSortIndicator(sort->first,
                                 sort->second < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    else
        header->setSortIndicator(-1, Qt::AscendingOrder);
}

// Brings the views in line with the model's mode and raises the fitting one in the stack.
// m_applying covers the width changes, so they are not stored as the user's. It is cleared at the
// end whatever it was before, so a caller must not rely on it after this call.
void CXObjListBox::ApplyViewMode() {
    m_applying = true;
    const int mode = GetViewMode();
    QHeaderView* header = m_tableView->horizontalHeader();
    switch (mode) {
        case CObjectList::modeHidden:
            header->hide();
            m_tableView->setColumnWidth(0, kHiddenColumnWidth);
            m_stack->setCurrentWidget(m_tableView);
            break;
        case CObjectList::modeDetails: {
            header->show();
            // Without columns the header keeps the widths it has.
            if (const std::vector<XObjListColumn>* columns = m_model->List().GetColumns()) {
                for (std::size_t c = 0; c < columns->size(); ++c)
                    m_tableView->setColumnWidth(static_cast<int>(c), (*columns)[c].m_width);
            }
            m_stack->setCurrentWidget(m_tableView);
            break;
        }
        case CObjectList::modeLargeIcons:
            m_listView->setViewMode(QListView::IconMode);
            m_listView->setIconSize(QSize(32, 32));
            m_stack->setCurrentWidget(m_listView);
            break;
        case CObjectList::modeSmallIcons:
            m_listView->setViewMode(QListView::ListMode);
            // The two modes with 16-pixel icons differ in their flow: small icons fill a line from
            // left to right and then wrap, while the default mode fills a column downwards and
            // continues in the next.
            m_listView->setFlow(QListView::LeftToRight);
            m_listView->setWrapping(true);
            m_listView->setIconSize(QSize(16, 16));
            m_stack->setCurrentWidget(m_listView);
            break;
        default:
            m_listView->setViewMode(QListView::ListMode);
            m_listView->setFlow(QListView::TopToBottom);
            m_listView->setWrapping(true);
            m_listView->setIconSize(QSize(16, 16));
            m_stack->setCurrentWidget(m_listView);
            break;
    }
    m_applying = false;
}

QAbstractItemView* CXObjListBox::CurrentView() const {
    // The cast holds because the constructor puts nothing but the two item views into the stack.
    return static_cast<QAbstractItemView*>(m_stack->currentWidget());
}

// Adds to the present selection rather than replacing it. Objects that the model no longer finds
// are skipped. NoUpdate moves the focus without touching the selection just made.
void CXObjListBox::RestoreSelection(const std::vector<const CObjInfo*>& selected,
                                    const CObjInfo* focused) {
    Programmatic([&] {
        SelectObjects(selected, true);
        const QModelIndex current = m_model->IndexOf(focused);
        if (current.isValid())
            m_selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    });
}

void CXObjListBox::SetViewMode(int mode, bool keepSelection) {
    // A copy is needed: GetSelectedObjects returns a reference into the cache, which the reload
    // may drop.
    const std::vector<const CObjInfo*> selected = GetSelectedObjects();
    const CObjInfo* focused = GetFocusedObject();
    Reload([&] { m_model->SetViewMode(mode); });
    if (keepSelection)
        RestoreSelection(selected, focused);
}

void CXObjListBox::Refresh(const CObjInfo& set, bool keepSelection) {
    // The objects are read only when the selection is kept: those of a set filled anew may be
    // gone.
    std::vector<const CObjInfo*> selected;
    const CObjInfo* focused = nullptr;
    if (keepSelection) {
        selected = GetSelectedObjects();
        focused = GetFocusedObject();
    }
    Reload([&] { m_model->Fill(set); });
    // Fitting comes after the fill, since it measures the new rows, and after Reload has put back
    // the widths of the columns that are not fitted.
    FitColumnsToContents();
    if (keepSelection)
        RestoreSelection(selected, focused);
}

ListPlace CXObjListBox::Place() const {
    // Keys only: the objects of the rows may have left the project already (a delete), before
    // the list is filled anew.
    ListPlace place;
    const CObjectList& list = m_model->List();
    // SelectedRowNumbers is used instead of Selected(), which would look up the objects of the
    // rows.
    for (const int row : SelectedRowNumbers())
        place.selected.push_back(list.GetKeyAt(row));
    if (const QModelIndex current = m_selection->currentIndex(); current.isValid())
        place.focused = list.GetKeyAt(current.row());
    const QAbstractItemView* view = CurrentView();
    place.scrolled = {view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()};
    // The window's focus widget, also while another window is active; a label's editor is the
    // view's.
    const QWidget* focus = window()->focusWidget();
    place.hasFocus = focus != nullptr && (focus == view || view->isAncestorOf(focus));
    return place;
}

// Selects the rows whose keys the place holds, then brings back focus, scroll position and
// keyboard focus. Keys no longer in the list are passed over. Rows already selected stay so; a
// caller who wants exactly the old selection clears it first, as OnDoubleClick does.
void CXObjListBox::Restore(const ListPlace& place) {
    // One pass over the rows and one selection of their runs, however many are selected.
    const CObjectList& list = m_model->List();
    const std::set<ObjectKey> wanted(place.selected.begin(), place.selected.end());
    const int columns = m_model->columnCount() - 1;
    QItemSelection selection;
    for (int row = 0; row < list.GetCount(); ++row) {
        if (!wanted.contains(list.GetKeyAt(row)))
            continue;
        // Neighbouring wanted rows are joined into one range: rows 2, 3, 4 and 7 become the ranges
        // 2 to 4 and 7 to 7. Each range spans all columns, so its rows count as wholly selected.
        int last = row;
        while (last + 1 < list.GetCount() && wanted.contains(list.GetKeyAt(last + 1)))
            ++last;
        selection.select(m_model->index(row, 0), m_model->index(last, columns));
        row = last;
    }
    // A place without a focused key gives an invalid index, and the steps that need one are left
    // out.
    const QModelIndex focused =
        place.focused ? m_model->index(list.FindKey(*place.focused), 0) : QModelIndex();
    Programmatic([&] {
        m_selection->select(selection, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (focused.isValid())
            m_selection->setCurrentIndex(focused, QItemSelectionModel::NoUpdate);
    });
    QAbstractItemView* view = CurrentView();
    // The rows are laid out now, so that the scroll bars take the old positions.
    view->doItemsLayout();
    view->horizontalScrollBar()->setValue(place.scrolled.x());
    view->verticalScrollBar()->setValue(place.scrolled.y());
    // Comes after the scroll bars, so that the old position holds when the focused row is visible
    // there and is corrected when it is not.
    if (focused.isValid())
        view->scrollTo(focused);
    if (place.hasFocus)
        view->setFocus(Qt::OtherFocusReason);
}

void CXObjListBox::FitColumnsToContents() {
    std::vector<XObjListColumn>* columns = m_model->List().GetColumns();
    if (GetViewMode() != CObjectList::modeDetails || columns == nullptr)
        return;
    // Without this flag the resize below would reach the header's handler as a user's drag, which
    // clears m_fitContents, and the column would be fitted just once.
    m_applying = true;
    for (std::size_t c = 0; c < columns->size(); ++c) {
        XObjListColumn& column = (*columns)[c];
        const int index = static_cast<int>(c);
        if (!column.m_fitContents)
            continue;
        m_tableView->resizeColumnToContents(index);
        if (IsStorableColumnWidth(m_tableView->columnWidth(index)))
            column.m_width = m_tableView->columnWidth(index);
    }
    m_applying = false;
}

// Tells how many pixels of the columns do not fit into the table: columns of 500 in a viewport of
// 420 give 80, and columns that fit give 0. It is also 0 while the list view is shown or the
// header is hidden.
int CXObjListBox::MissingColumnsWidth() const {
    const QHeaderView* header = m_tableView->horizontalHeader();
    if (m_stack->currentWidget() != m_tableView || header->isHidden())
        return 0;
    return std::max(header->length() - m_tableView->viewport()->width(), 0);
}

// Sorting moves the selected rows, and Programmatic keeps any selection change this causes from
// being reported as the user's.
bool CXObjListBox::SortByColumn(int column, int direction) {
    bool sorted = false;
    Programmatic([&] { sorted = m_model->SortByColumn(column, direction); });
    return sorted;
}

std::vector<int> CXObjListBox::SelectedRowNumbers() const {
    // The selection's ranges do not overlap: a row is selected whole when the widths of its
    // ranges add up to the columns.
    std::vector<std::pair<int, int>> widths;  // row, columns of one range
    for (const QItemSelectionRange& range : m_selection->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            widths.emplace_back(row, range.width());
    }
    // Sorting puts the ranges of a row side by side and makes the result ascend. With three
    // columns, the pairs (4, 1) and (4, 2) add up to 3, so row 4 counts; a lone (5, 2) does not.
    std::sort(widths.begin(), widths.end());
    std::vector<int> rows;
    const int columns = m_model->columnCount();
    for (std::size_t i = 0; i < widths.size();) {
        const int row = widths[i].first;
        int covered = 0;
        for (; i < widths.size() && widths[i].first == row; ++i)
            covered += widths[i].second;
        if (covered >= columns)
            rows.push_back(row);
    }
    return rows;
}

// Builds the rows and their objects on first use and keeps them. References handed out from here,
// also by GetSelectedObjects and GetSelection, end with the next change of the selection or the
// rows, so copy what must outlive one.
const CXObjListBox::SelectedRows& CXObjListBox::Selected() const {
    if (m_selected)
        return *m_selected;
    SelectedRows selected;
    selected.rows = SelectedRowNumbers();
    std::vector<const CObjInfo*> objects;
    objects.reserve(selected.rows.size());
    for (const int row : selected.rows)
        objects.push_back(m_model->List().GetObjectAt(row));
    selected.objects = std::move(objects);
    return m_selected.emplace(std::move(selected));
}

const std::vector<const CObjInfo*>& CXObjListBox::GetSelectedObjects() const {
    return Selected().objects.Objects();
}

const ObjectSelection& CXObjListBox::GetSelection() const {
    return Selected().objects;
}

int CXObjListBox::GetSelectedCount() const {
    return static_cast<int>(Selected().objects.size());
}

// Has three results: 1 for selected, 0 for not selected and -1 for a row outside the list, so it
// must not be tested as a plain bool.
int CXObjListBox::IsSelected(int row) const {
    if (row < 0 || row >= m_model->rowCount())
        return -1;
    return m_selection->isRowSelected(row) ? 1 : 0;
}

// A row that is itself selected is no drop target, and neither is the empty area. In both cases -1
// removes the highlight left by the last move.
bool CXObjListBox::DragOver(QPoint point) {
    const QModelIndex under = CurrentView()->indexAt(point);
    const bool target = under.isValid() && IsSelected(under.row()) == 0;
    m_model->SetDropHighlight(target ? under.row() : -1);
    return target;
}

void CXObjListBox::DragFinish() {
    m_model->SetDropHighlight(-1);
}

// Grabs the first column's cell of the row under the point, or of the current row when the point
// misses. With neither, the rectangle is empty and so is the pixmap.
QPixmap CXObjListBox::DragImage(QPoint point) const {
    const QAbstractItemView* view = CurrentView();
    QModelIndex dragged = view->indexAt(point);
    if (!dragged.isValid()) {
        dragged = m_selection->currentIndex();
    }
    const QRect rect = view->visualRect(dragged.siblingAtColumn(0));
    return rect.isValid() ? view->viewport()->grab(rect) : QPixmap();
}

bool CXObjListBox::IsEditingName() const {
    // A view's index widget is also the editor it opened over the item.
    const QAbstractItemView* view = CurrentView();
    return view->indexWidget(view->currentIndex()) != nullptr;
}

const CObjInfo* CXObjListBox::GetFocusedObject() const {
    return m_model->ObjectAt(m_selection->currentIndex());
}

// Moves the focus to the object's row and scrolls to it, leaving the selection alone. Returns the
// row, or -1 when the list does not hold the object.
int CXObjListBox::FocusData(const CObjInfo* entry) {
    const QModelIndex index = m_model->IndexOf(entry);
    if (!index.isValid())
        return -1;
    Programmatic([&] { m_selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate); });
    CurrentView()->scrollTo(index);
    return index.row();
}

// Adds the row to the selection instead of replacing it. Success is reported as 1, not as the row
// number, unlike in FocusData.
int CXObjListBox::SelectAndFocus(int row) {
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid())
        return -1;
    Programmatic([&] {
        m_selection->setCurrentIndex(index,
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    });
    CurrentView()->scrollTo(index);
    return 1;
}

// Changes just the rows of the objects given; others keep their state, and objects not in the list
// are skipped.
void CXObjListBox::SelectObjects(const std::vector<const CObjInfo*>& entries, bool on) {
    Programmatic([&] {
        for (const CObjInfo* entry : entries) {
            const QModelIndex index = m_model->IndexOf(entry);
            if (index.isValid())
                m_selection->select(
                    index, (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                               QItemSelectionModel::Rows);
        }
    });
}

void CXObjListBox::SelectAll() {
    // An empty list has no last row to end the range with.
    if (m_model->rowCount() == 0)
        return;
    Programmatic([&] {
        // The range covers the first column; the Rows flag widens it to whole rows.
        m_selection->select(
            QItemSelection(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, 0)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    });
}

void CXObjListBox::InvertSelection() {
    if (m_model->rowCount() == 0)
        return;
    Programmatic([&] {
        m_selection->select(
            QItemSelection(m_model->index(0, 0), m_model->index(m_model->rowCount() - 1, 0)),
            QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    });
}

void CXObjListBox::UnselectAll() {
    // clearSelection() leaves the current index in place, so the focused row stays focused.
    Programmatic([&] { m_selection->clearSelection(); });
}

bool CXObjListBox::WriteTo(platform::ByteSink& sink, int format, bool selectedOnly) const {
    // A null row list stands for the whole table. Otherwise the pointer leads into the selection
    // cache, which has to last until the table is made.
    const ListTable table =
        m_model->List().MakeTable(m_model->GetProject(), selectedOnly ? &Selected().rows : nullptr);
    return WriteListTable(sink, format, table);
}

bool CXObjListBox::CopyToClipboard(bool selectedOnly) const {
    platform::StringSink text;
    platform::StringSink rtf;
    // Both forms are written before the clipboard is touched, so a failure leaves its former
    // contents in place.
    if (!WriteTo(text, 1, selectedOnly) || !WriteTo(rtf, 2, selectedOnly))
        return false;
    auto mime = std::make_unique<QMimeData>();
    mime->setText(platform::qt::FromAnsi(text.text));
    mime->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(rtf.text));
    QGuiApplication::clipboard()->setMimeData(mime.release());  // the clipboard owns it
    return true;
}

bool CXObjListBox::CopyToFile(bool selectedOnly, FileDialogService& dialogs,
                              WyvMessageSink& messages) const {
    CWyvBinaryFile file;
    static constexpr WyvFileType kTypes[] = {wyvFileTypeTextCopy, wyvFileTypeRichText};
    if (!file.ChooseOutputFile(dialogs, kTypes, "Copy To"))
        return false;
    // The type chosen in the dialog decides the format: rich text gives format 2, anything else
    // gives text.
    const int format = file.GetFileType() == wyvFileTypeRichText ? 2 : 1;
    if (!file.CreateOutput()) {
        file.ReportError(messages);
        return false;
    }
    try {
        BinaryFileSink sink(file);
        if (!WriteTo(sink, format, selectedOnly))
            return false;
    } catch (const std::exception&) {
        messages.ShowWarning("Error writing file");
        return false;  // the output is abandoned: the old file stays as it was
    }
    // The copy counts as done when closing succeeds too. The sink is gone by then, as its scope
    // ended with the try block.
    return file.CloseReporting(&messages);
}

// Runs from the event filter, before the view handles the press, so it still sees the selection as
// it was. Each press first drops the pending rename and what the last press remembered. A plain
// left press on a selected row then stores the list's place, because the view is about to reduce
// the selection to that row.
void CXObjListBox::OnMousePress(const QAbstractItemView& view, const QMouseEvent& press) {
    m_renameTimer->stop();
    m_pressedPlace.reset();
    m_pressedName = QModelIndex();
    const bool plain = press.button() == Qt::LeftButton &&
                       (press.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0;
    const QModelIndex index = view.indexAt(press.position().toPoint());
    if (!plain || !index.isValid() || !m_selection->isRowSelected(index.row()))
        return;
    m_pressedPlace = Place();
    // The pressed row becomes the focused one, since the click moves the focus there; the stored
    // place should not take it back.
    m_pressedPlace->focused = m_model->List().GetKeyAt(index.row());
    // A rename needs a press on the name of the row that was already focused, so the click that
    // first focuses a row does not start one.
    if (index.column() == 0 && m_selection->currentIndex().row() == index.row())
        m_pressedName = index;
}

// Starts the rename when the button is released over the same name. The wait of one double click
// interval gives a second click the time to stop it. The remembered name is cleared in any case,
// so each press can start at most one rename.
void CXObjListBox::OnMouseRelease(const QAbstractItemView& view, const QMouseEvent& release) {
    const QModelIndex index = view.indexAt(release.position().toPoint());
    if (m_pressedName.isValid() && index == m_pressedName && release.button() == Qt::LeftButton)
        m_renameTimer->start(QApplication::doubleClickInterval());
    m_pressedName = QModelIndex();
}

// Settles the selection before the object is opened. True means that a left double click hit a
// row; otherwise the event is left to the view.
bool CXObjListBox::OnDoubleClick(const QAbstractItemView& view, const QMouseEvent& click) {
    // A double click opens; it never renames.
    m_renameTimer->stop();
    m_pressedName = QModelIndex();
    // Taken out of the member, so that the place serves one double click.
    const std::optional<ListPlace> place = std::exchange(m_pressedPlace, std::nullopt);
    const QModelIndex index = view.indexAt(click.position().toPoint());
    if (!index.isValid() || click.button() != Qt::LeftButton)
        return false;
    const ObjectKey clicked = m_model->List().GetKeyAt(index.row());
    // With rows 2, 3 and 5 selected, the first click on 3 leaves 3 alone selected; its key is in
    // the stored place, so all three return. Comparing keys instead of rows or pointers also works
    // when the rows were rebuilt between the clicks.
    if (place && std::find(place->selected.begin(), place->selected.end(), clicked) !=
                     place->selected.end()) {
        // Its first click made the row the only one selected: the rows selected with it come
        // back.
        Programmatic([&] { m_selection->clearSelection(); });
        Restore(*place);
        // Programmatic held the signal back, so it is sent here once, after the whole selection is
        // in place.
        emit selectionChangedByUser();
    } else if (!m_selection->isRowSelected(index.row())) {
        // A rebuild between the clicks lost the first click's selection: the row is taken as
        // that click would have taken it.
        Programmatic([&] {
            m_selection->setCurrentIndex(
                m_model->index(index.row(), 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        });
        emit selectionChangedByUser();
    }
    return true;
}

// Sees the events of both views and viewports before they do. Returning true keeps an event from
// the view, as for Delete and for a double click on a row.
bool CXObjListBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        emit command(static_cast<int>(app::cmd::kDelete));
        return true;
    }
    for (const QAbstractItemView* view :
         std::array<QAbstractItemView*, 2>{m_listView, m_tableView}) {
        if (watched != view->viewport())
            continue;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                // Presses and releases are observed and then passed on, so the view still does its
                // own selecting.
                OnMousePress(*view, static_cast<const QMouseEvent&>(*event));
                break;
            case QEvent::MouseButtonRelease:
                OnMouseRelease(*view, static_cast<const QMouseEvent&>(*event));
                break;
            case QEvent::MouseButtonDblClick:
                // The view's own double click is not waited for: it forgets the row when the
                // rows were rebuilt since the first click.
                if (OnDoubleClick(*view, static_cast<const QMouseEvent&>(*event))) {
                    // Sent after OnDoubleClick has restored the selection, so whoever opens the
                    // objects finds the full one.
                    emit openRequested();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace explorer
