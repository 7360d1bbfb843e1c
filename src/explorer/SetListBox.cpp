#include "explorer/SetListBox.h"

CXSetListBox::CXSetListBox(QWidget* parent) : QTreeView(parent), m_model(new SetTreeModel(this)) {
    setModel(m_model);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setRootIsDecorated(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_programmatic)
            emit selectionChangedByUser();
    });
}

void CXSetListBox::ShowRoot() {
    const QModelIndex root = m_model->index(0, 0);
    if (!root.isValid())
        return;
    expand(root);
    SelectSetItem(root);
}

void CXSetListBox::SetProject(const CKySeqProject* project) {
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

const CObjInfo* CXSetListBox::GetSelectedDescriptor() const {
    return m_model->DescriptorAt(selectionModel()->currentIndex());
}

int CXSetListBox::SelectSetItem(const QModelIndex& item) {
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

const CObjInfo* CXSetListBox::GetDescriptorAt(QPoint point) const {
    return m_model->DescriptorAt(indexAt(point));
}
