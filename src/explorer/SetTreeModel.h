#pragma once

// The item model of the explorer's set tree: the items of a CSetTree, each showing its label
// and the image of its type, greyed when its set is incomplete. Every item but the root takes
// label edits, which are offered to whoever checks new names.

#include <QAbstractItemModel>
#include <QIcon>
#include <vector>

#include "explorer/model/SetTree.h"

namespace explorer {

class SetTreeModel : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit SetTreeModel(QObject* parent = nullptr);

    void SetProject(const CKySeqProject* project);
    const CKySeqProject* GetProject() const { return m_project; }
    void SetImages(std::vector<QIcon> images);
    const CSetTree& Tree() const { return m_tree; }

    void SetContext(int dataKind, std::int32_t setType) { m_tree.SetContext(dataKind, setType); }
    // Refills the tree in the view; false when the view is the current one (nothing changes).
    bool SetView(int view);
    // Empties the tree, then shows the root and every set of the project.
    void Rebuild();
    void DeleteAll();
    // Places one set; its index, or an invalid one when it is not placed.
    QModelIndex InsertSet(const CObjInfo* set);
    // Relabels the item and every other item of its object.
    bool RenameItem(const QModelIndex& index, const std::string& name);

    // Shows the item highlighted as a drop target, or not.
    void SetDropHighlight(const QModelIndex& index, bool on);
    bool IsDropHighlighted(const QModelIndex& index) const;

    SetTreeItem* ItemAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const SetTreeItem* item) const;
    const CObjInfo* DescriptorAt(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void renameRequested(const QModelIndex& index, const QString& name);

private:
    CSetTree m_tree;
    const CKySeqProject* m_project = nullptr;
    std::vector<QIcon> m_images;
    std::vector<const SetTreeItem*> m_dropHighlights;
};

}  // namespace explorer
