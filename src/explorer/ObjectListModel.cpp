/*
 * Presents a CObjectList to Qt's views as a table model. The list holds the rows, columns, sort
 * order and view mode; the model wraps each change of rows or order in the signals Qt requires and
 * answers the views' questions from the list and the project. A project has to be set before Fill
 * can list anything, and cells stay empty without one. Renames are not carried out here: setData
 * passes the typed name on as a signal, and RenameItem repaints the row afterwards.
 */
#include "explorer/ObjectListModel.h"

#include <QPalette>
#include <algorithm>
#include <utility>

#include "platform/qt/AnsiText.h"

using platform::qt::FromAnsi;

namespace explorer {

ObjectListModel::ObjectListModel(QObject* parent) : QAbstractTableModel(parent) {
    // Rows filled anew or moved stand for other objects: the drop highlight goes.
    const auto forgetDropRow = [this] { m_dropRow = -1; };
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, forgetDropRow);
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, this, forgetDropRow);
}

// A row outside the list means no highlight. Moving the highlight from row 2 to row 5 repaints
// both rows; the first highlight, coming from -1, repaints one.
void ObjectListModel::SetDropHighlight(int row) {
    if (row < 0 || row >= rowCount())
        row = -1;
    if (row == m_dropRow)
        return;
    const int before = std::exchange(m_dropRow, row);
    for (const int changed : {before, row}) {
        if (changed >= 0)
            emit dataChanged(index(changed, 0), index(changed, columnCount() - 1),
                             {Qt::BackgroundRole, Qt::ForegroundRole});
    }
}

// A null project empties the list as well, since its rows describe objects of the project that is
// going away. With a new project the rows wait for the next Fill.
void ObjectListModel::SetProject(const CKySeqProject* project) {
    beginResetModel();
    m_project = project;
    if (project == nullptr)
        m_list.DeleteAll();
    endResetModel();
}

// The look affects the indent of the first column alone, so a repaint of that column is enough.
void ObjectListModel::SetAdvancedLook(bool on) {
    m_advancedLook = on;
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {IndentRole});
}

void ObjectListModel::SetImages(std::vector<QIcon> small, std::vector<QIcon> large) {
    m_small = std::move(small);
    m_large = std::move(large);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

void ObjectListModel::Init(int dataKind, std::int32_t setType, std::string setName, int viewMode,
                           std::vector<XObjListColumn>* columns) {
    beginResetModel();
    m_list.Init(dataKind, setType, std::move(setName), viewMode, columns);
    endResetModel();
}

// A full reset is needed because the number of visible columns depends on the mode.
void ObjectListModel::SetViewMode(int mode) {
    beginResetModel();
    m_list.SetViewMode(m_project, mode);
    endResetModel();
}

// Sends no signal: rows already listed stay, and the flags count from the next insertion checked
// against them.
void ObjectListModel::SetShowFlags(int flags) {
    m_list.SetShowFlags(flags);
}

// Answers the count reported by the list, or 0 without a project, in which case old rows are
// cleared.
int ObjectListModel::Fill(const CObjInfo& set) {
    beginResetModel();
    int held = 0;
    if (m_project != nullptr)
        held = m_list.Fill(m_project, set);
    else
        m_list.DeleteAll();
    endResetModel();
    return held;
}

// An entry of a type that the show flags hide is turned away with -1. The filter has to run before
// beginInsertRows, because a row announced to the views must really be added. New rows go at the
// end: with four rows the new one is row 4.
int ObjectListModel::InsertObject(const CObjInfo* entry) {
    if (entry == nullptr || !IsListedInObjectList(entry->m_type, m_list.GetShowFlags()))
        return -1;
    const int row = m_list.GetCount();
    beginInsertRows({}, row, row);
    m_list.InsertObject(entry);
    endInsertRows();
    return row;
}

void ObjectListModel::DeleteAll() {
    beginResetModel();
    m_list.DeleteAll();
    endResetModel();
}

// Keeps the selection and the current item on their objects while rows move. The object behind
// each persistent index is noted before the change and looked up again after it, with the column
// kept: an index at row 0, column 1 whose object moves to row 3 becomes row 3, column 1. `change`
// may reorder the rows but must keep the descriptors, as they are found again by pointer.
template <typename Change>
void ObjectListModel::ChangeLayout(Change change) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<const CObjInfo*> objects;
    for (const QModelIndex& index : before)
        objects.push_back(ObjectAt(index));
    change();
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = m_list.FindData(objects[static_cast<std::size_t>(i)]);
        // An object that is no longer listed gets an invalid index, which tells the views to drop
        // it.
        after.push_back(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// The column is checked before any signal is sent, so a refused column disturbs no view.
bool ObjectListModel::SortByColumn(int column, int direction) {
    if (column < 0 || column >= m_list.GetDefinitionCount())
        return false;
    ChangeLayout([&] { m_list.SortByColumn(m_project, column, direction); });
    return true;
}

bool ObjectListModel::ClickColumn(int column) {
    if (column < 0 || column >= m_list.GetDefinitionCount())
        return false;
    ChangeLayout([&] { m_list.ClickColumn(m_project, column); });
    return true;
}

// Translates Qt's order into the list's direction, 1 for ascending and -1 for descending.
void ObjectListModel::sort(int column, Qt::SortOrder order) {
    SortByColumn(column, order == Qt::AscendingOrder ? 1 : -1);
}

void ObjectListModel::RenameItem(int row) {
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// Indexes of another model, such as a proxy, give null instead of a wrong row.
const CObjInfo* ObjectListModel::ObjectAt(const QModelIndex& index) const {
    return index.isValid() && index.model() == this ? m_list.GetObjectAt(index.row()) : nullptr;
}

QModelIndex ObjectListModel::IndexOf(const CObjInfo* entry) const {
    const int row = m_list.FindData(entry);
    return row < 0 ? QModelIndex() : index(row, 0);
}

int ObjectListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_list.GetCount();
}

// Never fewer than one column at the top level, so that the names can be shown even when the list
// reports none visible.
int ObjectListModel::columnCount(const QModelIndex& parent) const {
    // List and icon views show the names as the one column of the model.
    return parent.isValid() ? 0 : std::max(1, m_list.GetVisibleColumnCount());
}

QVariant ObjectListModel::data(const QModelIndex& index, int role) const {
    const CObjInfo* entry = ObjectAt(index);
    if (entry == nullptr || m_project == nullptr)
        return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return FromAnsi(m_list.GetCellText(m_project, index.row(), index.column()));
        case Qt::DecorationRole: {
            if (index.column() != 0)
                return {};
            const bool large = m_list.GetViewMode() == CObjectList::modeLargeIcons;
            const std::vector<QIcon>& images = large ? m_large : m_small;
            // The cast turns a negative type into a very large number, so the one comparison below
            // covers both ends and such a type simply has no image.
            const auto type = static_cast<std::size_t>(entry->m_type);
            return type < images.size() ? QVariant(images[type]) : QVariant();
        }
        case Qt::TextAlignmentRole: {
            const int alignment = m_list.GetColumnAlignment(index.column());
            const Qt::Alignment horizontal =
                alignment == XObjListColumn::alignRight    ? Qt::AlignRight
                : alignment == XObjListColumn::alignCenter ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
            return QVariant::fromValue(horizontal | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
            return index.row() == m_dropRow ? QVariant(QPalette().brush(QPalette::Highlight))
                                            : QVariant();
        case Qt::ForegroundRole:
            return index.row() == m_dropRow ? QVariant(QPalette().brush(QPalette::HighlightedText))
                                            : QVariant();
        // Answers 1 or 0 as a flag for the first column; how far to indent is left to whoever
        // paints the row.
        case IndentRole:
            return index.column() == 0 && IsIndentedInObjectList(entry->m_type, m_list.GetSetType(),
                                                                 m_advancedLook)
                       ? 1
                       : 0;
        default:
            return {};
    }
}

QVariant ObjectListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return FromAnsi(m_list.GetColumnTitle(section));
    return {};
}

// The first column is the editable one, matching the check in setData.
Qt::ItemFlags ObjectListModel::flags(const QModelIndex& index) const {
    if (ObjectAt(index) == nullptr)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    if (index.column() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Returns false even for an accepted request, because the model has not changed anything itself.
// The name can still be refused by the receiver of the signal, and until it is stored the cell
// keeps showing the old one.
bool ObjectListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != 0 || ObjectAt(index) == nullptr)
        return false;
    emit renameRequested(index.row(), value.toString());
    return false;
}

}  // namespace explorer
