#pragma once

// The item model of the explorer's object list: one row per listed descriptor, the columns of
// the view mode, names and cell texts asked of the project when shown, the type's image, and
// sorting by a column that keeps selections on their objects.

#include <QAbstractTableModel>
#include <QIcon>
#include <vector>

#include "explorer/model/ObjectList.h"

namespace explorer {

class ObjectListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The indentation level of an item (column 0): 1 for a contig member standing under its
    // contig in the flat advanced look, else 0.
    static constexpr int IndentRole = Qt::UserRole + 1;

    explicit ObjectListModel(QObject* parent = nullptr);
    // The flat advanced look, in which contig members stand indented (WyvUseAdvancedUI).
    void SetAdvancedLook(bool on);

    // The project whose objects are shown; null: nothing is shown.
    void SetProject(const CKySeqProject* project);
    const CKySeqProject* GetProject() const { return m_project; }
    // The images of the object types, by type (small for the list modes, large for icons).
    void SetImages(std::vector<QIcon> small, std::vector<QIcon> large);

    CObjectList& List() { return m_list; }
    const CObjectList& List() const { return m_list; }

    void Init(int dataKind, std::int32_t setType, std::string setName, int viewMode,
              std::vector<XObjListColumn>* columns);
    void SetViewMode(int mode);
    void SetShowFlags(int flags);
    // Reloads the items of the set; answers how many descriptors the set holds.
    int Fill(const CObjInfo& set);
    int InsertObject(const CObjInfo* entry);
    void DeleteAll();
    // Sorts by a definition; a header click turns the current sort column round.
    bool SortByColumn(int column, int direction);
    bool ClickColumn(int column);
    // The item shows a new name of its object.
    void RenameItem(int row);

    // The row shown as the target of a drop while the list's own objects are dragged over it;
    // -1 (or a row outside the list) for none. Filling or sorting the rows takes it away.
    void SetDropHighlight(int row);
    int DropHighlight() const { return m_dropRow; }

    const CObjInfo* ObjectAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const CObjInfo* entry) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edited label is offered to whoever checks new names; the model itself never renames.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void renameRequested(int row, const QString& name);

private:
    template <typename Change>
    void ChangeLayout(Change change);

    CObjectList m_list;
    const CKySeqProject* m_project = nullptr;
    bool m_advancedLook = false;
    int m_dropRow = -1;
    std::vector<QIcon> m_small;
    std::vector<QIcon> m_large;
};

}  // namespace explorer
