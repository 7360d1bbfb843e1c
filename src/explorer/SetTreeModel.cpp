/*
 * Presents a CSetTree to Qt's views through the item model interface. Each index carries a pointer
 * to its SetTreeItem, and ItemAt and IndexOf convert between the two for the other methods. Work
 * that may add or remove items runs inside a model reset, after which the views must fetch their
 * indexes anew, while a rename or a highlight only emits dataChanged. The drop highlights are
 * plain item pointers kept beside the tree, so they are emptied whenever the tree is cleared or
 * refilled.
 */
#include "explorer/SetTreeModel.h"

#include <QBrush>
#include <QPalette>
#include <algorithm>

#include "platform/qt/AnsiText.h"

using platform::qt::FromAnsi;

namespace explorer {

SetTreeModel::SetTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

// The project is kept as a plain pointer and read again by SetView and InsertSet, so it must stay
// alive until another one, or null, is set. Null leaves the tree without even a root.
void SetTreeModel::SetProject(const CKySeqProject* project) {
    m_project = project;
    Rebuild();
}

// An item finds its icon by position in this list, so a new list can change every item; the reset
// makes the views ask for all of them again.
void SetTreeModel::SetImages(std::vector<QIcon> images) {
    beginResetModel();
    m_images = std::move(images);
    endResetModel();
}

bool SetTreeModel::SetView(int view) {
    // Leaving here spares the views a reset, which would cost them their selection and expanded
    // branches.
    if (view == m_tree.GetView())
        return false;
    beginResetModel();
    // Emptied before the refill, as the pointers in it may not outlive the old items.
    m_dropHighlights.clear();
    m_tree.SetView(m_project, view);
    endResetModel();
    return true;
}

void SetTreeModel::Rebuild() {
    beginResetModel();
    m_dropHighlights.clear();
    m_tree.DeleteAll();
    if (m_project != nullptr) {
        m_tree.InsertRoot();
        m_tree.FillTree(m_project);
    }
    endResetModel();
}

void SetTreeModel::DeleteAll() {
    beginResetModel();
    m_dropHighlights.clear();
    m_tree.DeleteAll();
    endResetModel();
}

// A set already in the tree yields the index of its present item without a reset, so inserting it
// twice adds nothing. A null set skips the search and is left to the tree to judge.
QModelIndex SetTreeModel::InsertSet(const CObjInfo* set) {
    if (SetTreeItem* existing =
            set != nullptr ? m_tree.FindItemByDescriptor(nullptr, set) : nullptr)
        return IndexOf(existing);
    // Placing may insert the root as well as the set, at a place the tree chooses.
    beginResetModel();
    SetTreeItem* item = m_tree.InsertSet(m_project, set);
    endResetModel();
    // The index is made after the reset has ended, because one made earlier would no longer be
    // valid; a null item gives an invalid index.
    return IndexOf(item);
}

bool SetTreeModel::RenameItem(const QModelIndex& index, const std::string& name) {
    SetTreeItem* item = ItemAt(index);
    if (!m_tree.RenameItem(item, name))
        return false;
    const std::int32_t id = item->descriptor->m_id;
    const std::int32_t type = item->descriptor->m_type;
    // The tree has done the relabelling; this walk only tells the views. Id and type are compared
    // together, so an item with the same id but another type is passed over.
    CSetTree::ForEachItem(m_tree.GetRoot(), [&](SetTreeItem& other) {
        if (other.descriptor->m_id == id && other.descriptor->m_type == type) {
            const QModelIndex changed = IndexOf(&other);
            emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
        }
    });
    return true;
}

void SetTreeModel::SetDropHighlight(const QModelIndex& index, bool on) {
    const SetTreeItem* item = ItemAt(index);
    // Asking for the state an item already has ends here, so an item is listed at most once and no
    // needless repaint is signalled.
    if (item == nullptr || IsDropHighlighted(index) == on)
        return;
    if (on)
        m_dropHighlights.push_back(item);
    else
        std::erase(m_dropHighlights, item);
    emit dataChanged(index, index, {Qt::BackgroundRole, Qt::ForegroundRole});
}

bool SetTreeModel::IsDropHighlighted(const QModelIndex& index) const {
    const SetTreeItem* item = ItemAt(index);
    return item != nullptr && std::find(m_dropHighlights.begin(), m_dropHighlights.end(), item) !=
                                  m_dropHighlights.end();
}

SetTreeItem* SetTreeModel::ItemAt(const QModelIndex& index) const {
    // The pointer of another model's index would be cast to the wrong type, so such an index is
    // treated like an invalid one.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<SetTreeItem*>(index.internalPointer());
}

QModelIndex SetTreeModel::IndexOf(const SetTreeItem* item) const {
    if (item == nullptr)
        return {};
    return createIndex(item->Row(), 0, const_cast<SetTreeItem*>(item));
}

const CObjInfo* SetTreeModel::DescriptorAt(const QModelIndex& index) const {
    const SetTreeItem* item = ItemAt(index);
    return item != nullptr ? item->descriptor : nullptr;
}

// An invalid parent stands for the level above the root, where only row 0 exists. Below it the row
// picks a child: with three children, row 2 gives the third and row 3 an invalid index.
QModelIndex SetTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid()) {
        SetTreeItem* root = m_tree.GetRoot();
        return row == 0 && root != nullptr ? createIndex(0, 0, root) : QModelIndex();
    }
    const SetTreeItem* item = ItemAt(parent);
    if (item == nullptr || row >= static_cast<int>(item->children.size()))
        return {};
    return createIndex(row, 0, item->children[static_cast<std::size_t>(row)].get());
}

QModelIndex SetTreeModel::parent(const QModelIndex& child) const {
    const SetTreeItem* item = ItemAt(child);
    return item != nullptr ? IndexOf(item->parent) : QModelIndex();
}

int SetTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return m_tree.GetRoot() != nullptr ? 1 : 0;
    // By Qt's convention children hang from column 0 only.
    if (parent.column() != 0)
        return 0;
    const SetTreeItem* item = ItemAt(parent);
    return item != nullptr ? static_cast<int>(item->children.size()) : 0;
}

int SetTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant SetTreeModel::data(const QModelIndex& index, int role) const {
    const SetTreeItem* item = ItemAt(index);
    if (item == nullptr)
        return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return FromAnsi(item->label);
        case Qt::DecorationRole: {
            // A negative image number would become a huge one through this cast, so the one
            // comparison below rejects it along with numbers past the end of the list.
            const auto image = static_cast<std::size_t>(item->image);
            return image < m_images.size() ? QVariant(m_images[image]) : QVariant();
        }
        case Qt::BackgroundRole:
            return IsDropHighlighted(index) ? QVariant(QPalette().brush(QPalette::Highlight))
                                            : QVariant();
        case Qt::ForegroundRole:
            // The highlight is tested first and so wins over the grey of a cut item, keeping the
            // text readable on the highlight's background.
            if (IsDropHighlighted(index))
                return QPalette().brush(QPalette::HighlightedText);
            return item->cut ? QVariant(QPalette().brush(QPalette::Disabled, QPalette::Text))
                             : QVariant();
        default:
            return {};
    }
}

Qt::ItemFlags SetTreeModel::flags(const QModelIndex& index) const {
    const SetTreeItem* item = ItemAt(index);
    if (item == nullptr)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_tree.CanEditLabel(item))
        flags |= Qt::ItemIsEditable;
    // The root is tested first, so its descriptor is not read here.
    if (item == m_tree.GetRoot() || item->descriptor->m_type == objAssembly)
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

// Returns false even for an accepted edit, because nothing in the model has changed yet: the name
// goes out with the signal, and the label changes once RenameItem is called.
bool SetTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !m_tree.CanEditLabel(ItemAt(index)))
        return false;
    emit renameRequested(index, value.toString());
    return false;
}

}  // namespace explorer
