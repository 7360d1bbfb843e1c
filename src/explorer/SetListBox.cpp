/*
 * Keeps selection, open items and drag feedback consistent while the model beneath is refilled. A
 * refill runs with m_programmatic set, then ShowRoot selects the root and reopens items from the
 * label paths in m_open, which the expanded and collapsed signals maintain. Mouse presses and
 * releases arm a rename timer that a further press, a double click or loss of focus stops. A drag
 * goes through DragEnter, then DragOver for each move, then DragFinish, which share the source set
 * and the current target.
 */
#include "explorer/SetListBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "explorer/ObjectIcons.h"

namespace explorer {

CXSetListBox::CXSetListBox(QWidget* parent)
    : QTreeView(parent), m_model(new SetTreeModel(this)), m_renameTimer(new QTimer(this)) {
    // Must precede the uses of selectionModel() below: setting a model gives the view a new
    // selection model, and connections to the former one would no longer report anything.
    setModel(m_model);
    m_model->SetImages(ObjectTypeIcons());
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A slow second click renames through the tree's own timer, which a double click and the
    // focus going elsewhere stop.
    setEditTriggers(QAbstractItemView::EditKeyPressed);
    m_renameTimer->setSingleShot(true);
    connect(m_renameTimer, &QTimer::timeout, this, [this] {
        // Looked up when the timer fires, not at the click, since the selection or the tree may
        // have changed during the wait.
        const QModelIndex current = selectionModel()->currentIndex();
        if (hasFocus() && current.isValid() && selectionModel()->isSelected(current))
            edit(current);
    });
    setRootIsDecorated(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_programmatic)
            emit selectionChangedByUser();
    });
    // Read while the items' descriptors are valid: a refill may follow their sets' removal.
    connect(this, &QTreeView::expanded, this,
            [this](const QModelIndex& item) { m_open.insert(PathOf(item)); });
    // A collapse drops only the item's own path; paths of open items beneath it stay and are
    // opened again after a refill.
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& item) { m_open.erase(PathOf(item)); });
}

void CXSetListBox::ShowRoot() {
    // Without a root the function ends before ReopenItems, so the remembered paths survive an
    // empty tree until sets are shown again.
    const QModelIndex root = m_model->index(0, 0);
    if (!root.isValid())
        return;
    expand(root);
    SelectSetItem(root);
    ReopenItems();
}

// Climbs from the item and stops below the root, then reverses: contig C1 in assembly A is
// collected as C1, A and returned as {A, C1}. The root itself has the empty path.
CXSetListBox::ItemPath CXSetListBox::PathOf(const QModelIndex& item) const {
    ItemPath path;
    for (const SetTreeItem* at = m_model->ItemAt(item); at != nullptr && at->parent != nullptr;
         at = at->parent)
        path.push_back(at->label);
    std::reverse(path.begin(), path.end());
    return path;
}

void CXSetListBox::ReopenItems() {
    std::set<ItemPath> open;
    // The paths are taken aside because expand() emits the signal that inserts into m_open, which
    // must not change the set being looped over. Sorted order puts {A} before {A, C1}, so parents
    // open before their children.
    std::swap(open, m_open);
    for (const ItemPath& path : open) {
        QModelIndex item = m_model->index(0, 0);
        for (const std::string& label : path) {
            QModelIndex found;
            // Among siblings with equal labels the first one is taken.
            for (int row = 0; row < m_model->rowCount(item) && !found.isValid(); ++row) {
                const QModelIndex child = m_model->index(row, 0, item);
                if (m_model->ItemAt(child)->label == label)
                    found = child;
            }
            item = found;
            if (!item.isValid())
                break;
        }
        // A path that broke off is not put back. The explicit insert below covers an item that was
        // already expanded, for which expand() emits nothing.
        if (item.isValid()) {
            expand(item);
            m_open.insert(path);
        }
    }
}

void CXSetListBox::SetProject(const CKySeqProject* project) {
    // The flag is a plain bool that SelectSetItem also sets and clears, so ShowRoot is called only
    // after it is reset here; nested use would end the suppression early.
    m_programmatic = true;
    m_model->SetProject(project);
    m_programmatic = false;
    ShowRoot();
}

void CXSetListBox::SetView(int view) {
    m_programmatic = true;
    const bool changed = m_model->SetView(view);
    m_programmatic = false;
    if (changed)
        ShowRoot();
}

QModelIndex CXSetListBox::FindSetItem(const std::string& name) const {
    return m_model->IndexOf(m_model->Tree().FindSetItem(name));
}

// Reads the current index, which clearing the selection leaves in place, so during a drag this
// still answers for the item that was selected before.
const CObjInfo* CXSetListBox::GetSelectedDescriptor() const {
    return m_model->DescriptorAt(selectionModel()->currentIndex());
}

int CXSetListBox::SelectSetItem(const QModelIndex& item) {
    // An index from another model counts as invalid too, and the selection is cleared rather than
    // left as it was.
    if (!item.isValid() || item.model() != m_model) {
        m_programmatic = true;
        selectionModel()->clearSelection();
        m_programmatic = false;
        return -1;
    }
    m_programmatic = true;
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    m_programmatic = false;
    scrollTo(item);
    return 1;
}

bool CXSetListBox::RenameItem(const QModelIndex& item, const std::string& name) {
    return m_model->RenameItem(item, name);
}

void CXSetListBox::mousePressEvent(QMouseEvent* event) {
    m_renameTimer->stop();
    m_pressedLabel = QModelIndex();
    const QPoint point = event->position().toPoint();
    const QModelIndex item = indexAt(point);
    const bool plain = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    // Judged before the base class handles the press, which would select the item and make a first
    // click look like a second. The rectangle test leaves out the branch sign beside the label.
    if (plain && item.isValid() && visualRect(item).contains(point) &&
        item == selectionModel()->currentIndex() && selectionModel()->isSelected(item) &&
        m_model->flags(item).testFlag(Qt::ItemIsEditable))
        m_pressedLabel = item;
    QTreeView::mousePressEvent(event);
}

void CXSetListBox::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex item = indexAt(event->position().toPoint());
    // The release has to be on the item that was pressed. Waiting one double click interval gives
    // a second press the chance to stop the timer.
    if (m_pressedLabel.isValid() && item == m_pressedLabel && event->button() == Qt::LeftButton)
        m_renameTimer->start(QApplication::doubleClickInterval());
    m_pressedLabel = QModelIndex();
    QTreeView::mouseReleaseEvent(event);
}

void CXSetListBox::focusOutEvent(QFocusEvent* event) {
    // The user went on elsewhere (into the list, say): a slow click's rename is not waited for.
    m_renameTimer->stop();
    QTreeView::focusOutEvent(event);
}

void CXSetListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click opens; it never renames.
    m_renameTimer->stop();
    m_pressedLabel = QModelIndex();
    const QPoint point = event->position().toPoint();
    // Persistent, because the owner may rebuild the tree when told of the selection below; the
    // index then turns invalid and is tested again before expanding.
    const QPersistentModelIndex item = indexAt(point);
    // Outside the items, or on an item's branch sign (each click of which opens or closes it),
    // the view's own handling; the view's double click on the item itself is not waited for: it
    // forgets the item when the items were made anew since the first click.
    if (event->button() != Qt::LeftButton || !item.isValid() || !visualRect(item).contains(point)) {
        QTreeView::mouseDoubleClickEvent(event);
        return;
    }
    if (selectionModel()->currentIndex() != item || !selectionModel()->isSelected(item)) {
        // A rebuild between the clicks lost the first click's selection: the item is taken as
        // that click would have taken it.
        SelectSetItem(item);
        // Sent by hand, since SelectSetItem keeps its own changes from the owner.
        emit selectionChangedByUser();
    }
    if (item.isValid() && itemsExpandable() && expandsOnDoubleClick() && m_model->hasChildren(item))
        setExpanded(item, !isExpanded(item));
    emit openRequested();
}

const CObjInfo* CXSetListBox::GetDescriptorAt(QPoint point) const {
    return m_model->DescriptorAt(indexAt(point));
}

bool CXSetListBox::DragEnter(QPoint point, const std::string& sourceSet) {
    m_sourceSet = sourceSet;
    // Has to be remembered before DragFinish selects it again; being persistent, it follows the
    // item if rows move meanwhile.
    m_selectedDuringDrag = selectionModel()->currentIndex();
    m_programmatic = true;
    selectionModel()->clearSelection();
    m_programmatic = false;
    if (m_sourceSet.empty())
        m_model->SetDropHighlight(m_model->index(0, 0), true);
    return DragOver(point);
}

bool CXSetListBox::DragOver(QPoint point) {
    const QModelIndex under = indexAt(point);
    const SetTreeItem* item = m_model->ItemAt(under);
    // The root is no target here: its highlight belongs to the whole drag, and as a target it
    // would lose it once the pointer moved on.
    const bool target = item != nullptr && item != m_model->Tree().GetRoot() &&
                        m_model->Tree().AcceptsDrop(item, m_sourceSet);
    // The former target is unmarked before the new one is stored, so at most one assembly stays
    // highlighted.
    if (m_dropTarget.isValid() && m_dropTarget != under)
        m_model->SetDropHighlight(m_dropTarget, false);
    m_dropTarget = target ? QPersistentModelIndex(under) : QPersistentModelIndex();
    if (target)
        m_model->SetDropHighlight(under, true);
    // A drag from outside is accepted at any point, even over blank space; one from a set needs a
    // target under the pointer.
    return m_sourceSet.empty() || target;
}

const CObjInfo* CXSetListBox::DragFinish() {
    if (m_sourceSet.empty())
        m_model->SetDropHighlight(m_model->index(0, 0), false);
    // Read before the target is reset below. The source set is cleared last, since the root's
    // highlight above depends on it.
    const CObjInfo* target = m_model->DescriptorAt(m_dropTarget);
    if (m_dropTarget.isValid())
        m_model->SetDropHighlight(m_dropTarget, false);
    m_dropTarget = QPersistentModelIndex();
    // Invalid when the item was removed during the drag; the selection then stays cleared.
    if (m_selectedDuringDrag.isValid())
        SelectSetItem(m_selectedDuringDrag);
    m_selectedDuringDrag = QPersistentModelIndex();
    m_sourceSet.clear();
    return target;
}

}  // namespace explorer
