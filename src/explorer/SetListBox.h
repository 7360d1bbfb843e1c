#pragma once

// The explorer's tree of sets over a SetTreeModel: the main set as the root, the assemblies and,
// in the content view, their contigs. Tells its owner of selection changes made by the user (not
// of its own), asks it to open the set of an item double clicked, and offers edited labels for
// checking. A slow second click on the selected item's label opens it for editing, unless a
// double click follows or the tree has lost the keyboard focus by then.

#include <QPersistentModelIndex>
#include <QTreeView>
#include <set>
#include <string>
#include <vector>

#include "explorer/SetTreeModel.h"

class QTimer;

namespace explorer {

class CXSetListBox : public QTreeView {
    Q_OBJECT

public:
    explicit CXSetListBox(QWidget* parent = nullptr);

    SetTreeModel& Model() { return *m_model; }
    const SetTreeModel& Model() const { return *m_model; }

    void SetContext(int dataKind, std::int32_t setType) { m_model->SetContext(dataKind, setType); }
    // Shows the project's sets (none for null), the root expanded and selected, and the items
    // the user left open that it shows again (by their labels from the root down) open.
    void SetProject(const CKySeqProject* project);
    // Nothing when the view is the current one; otherwise refills the tree in that view as
    // SetProject does.
    void SetView(int view);
    int GetView() const { return m_model->Tree().GetView(); }

    QModelIndex FindSetItem(const std::string& name) const;
    const CObjInfo* GetSelectedDescriptor() const;
    // Selects the item without telling the owner; 1, or -1 for an invalid item.
    int SelectSetItem(const QModelIndex& item);
    bool RenameItem(const QModelIndex& item, const std::string& name);
    // Whether a set's label is open for editing.
    bool IsEditingName() const { return state() == EditingState; }
    // The descriptor of the item at a point of the viewport, or null.
    const CObjInfo* GetDescriptorAt(QPoint point) const;

    // Drop-target feedback while objects dragged from the set `sourceSet` (empty: from outside
    // any set) pass over the tree: the selection is shown unselected, the root is highlighted
    // for a drag from outside, and an assembly other than the source set under the point is
    // highlighted as the target. Enter and Over answer whether a drop would be taken.
    bool DragEnter(QPoint point, const std::string& sourceSet);
    bool DragOver(QPoint point);
    // Ends the feedback and shows the selection again; the target's descriptor, or null for the
    // main set.
    const CObjInfo* DragFinish();

signals:
    void selectionChangedByUser();
    // A double click on an item, which is then the selected one: its set is to be opened. Asked
    // even when the tree was rebuilt between the two clicks (as the explorer is when a click
    // activates it).
    void openRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // An item by the labels of the items from below the root down to it.
    using ItemPath = std::vector<std::string>;

    void ShowRoot();
    ItemPath PathOf(const QModelIndex& item) const;
    // Opens the items of the open paths that the tree shows; the others are forgotten.
    void ReopenItems();

    SetTreeModel* m_model;
    bool m_programmatic = false;
    std::set<ItemPath> m_open;  // the items the user opened, kept while the tree is refilled
    std::string m_sourceSet;
    QPersistentModelIndex m_selectedDuringDrag;
    QPersistentModelIndex m_dropTarget;
    // The label that a plain press found already current and selected, until its release: a
    // click there renames once no double click follows.
    QPersistentModelIndex m_pressedLabel;
    QTimer* m_renameTimer;
};

}  // namespace explorer
