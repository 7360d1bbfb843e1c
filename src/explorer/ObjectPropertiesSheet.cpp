/*
 * Builds the pages of the properties sheet from prepared data and runs the sheet modally.
 * RunObjectPropertiesSheet creates the sheet on the stack, and its constructor adds the general
 * page and, when the data asks for them, two relatives pages. Those two are the same class, told
 * apart by a flag that picks the title, the heading and the direction in which relatives are
 * collected. The pages fill themselves completely in their constructors and write nothing back.
 */
#include "explorer/ObjectPropertiesSheet.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "explorer/ObjectIcons.h"
#include "explorer/TableBox.h"
#include "platform/qt/AnsiText.h"

using platform::qt::FromAnsi;

namespace {

constexpr int kGeneralPage = 141;
constexpr int kRelativesPage = 143;

// Adds the node under the parent and then its children by recursion, depth first. Constructing the
// item with its parent puts it into the tree at once, which setExpanded needs: it has no effect on
// an item outside a tree.
void InsertRelatives(QTreeWidgetItem* parent, const RelativesNode& node) {
    auto* item = new QTreeWidgetItem(parent, QStringList{FromAnsi(node.object.m_name)});
    item->setIcon(0, ObjectTypeIcon(node.object.m_type));
    for (const RelativesNode& child : node.children) {
        InsertRelatives(item, child);
    }
    item->setExpanded(true);
}

}  // namespace

ObjectPropsPage::ObjectPropsPage(const ObjectPropertySheet& sheet, platform::Profile& profile,
                                 QWidget* parent)
    : CWyvPropertyPage(kGeneralPage, QStringLiteral("General"), parent),
      name_(new QLabel(FromAnsi(sheet.nameText))),
      type_(new QLabel(FromAnsi(sheet.typeText))),
      table_(new CXTableBox) {
    // The labels and the table are created without a parent; adding them to the page's layout
    // makes the page their owner.
    auto* icon = new QLabel;
    icon->setPixmap(ObjectTypeIcon(sheet.iconType).pixmap(32, 32));
    table_->Attach(profile, "ObjectPropsPage Table", {"Property", "Value"});
    auto* layout = new QGridLayout(this);
    // The icon spans rows 0 and 1 beside name and type, and the table takes both columns of row 2.
    // Column 1 gets any spare width, so the icon's column stays narrow.
    layout->addWidget(icon, 0, 0, 2, 1);
    layout->addWidget(name_, 0, 1);
    layout->addWidget(type_, 1, 1);
    layout->addWidget(table_, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    for (const auto& [name, value] : sheet.rows) {
        AddProperty(name, value);
    }
    // The page opens showing every property and value whole.
    table_->ShowCellsWhole();
}

void ObjectPropsPage::AddProperty(const std::string& name, const std::string& value) {
    table_->AddRow2(name, value);
}

ObjectRelativesPage::ObjectRelativesPage(const CKySeqProject* project, int dataKind,
                                         const CObjInfo& assembly, bool parents, QWidget* parent)
    : CWyvPropertyPage(kRelativesPage,
                       parents ? QStringLiteral("Parents") : QStringLiteral("Descendants"), parent),
      heading_(new QLabel(FromAnsi(RelativesHeading(assembly, parents)))),
      tree_(new QTreeWidget) {
    tree_->setHeaderHidden(true);
    // Roots are made here because their parent is the tree widget itself, while InsertRelatives
    // hangs items under other items. Several roots are possible, and with none the tree stays
    // empty.
    for (const RelativesNode& root : CollectRelatives(project, dataKind, assembly, parents)) {
        auto* item = new QTreeWidgetItem(tree_, QStringList{FromAnsi(root.object.m_name)});
        item->setIcon(0, ObjectTypeIcon(root.object.m_type));
        for (const RelativesNode& child : root.children) {
            InsertRelatives(item, child);
        }
        item->setExpanded(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(tree_);
}

ObjectPropertiesSheet::ObjectPropertiesSheet(const ObjectPropertySheet& sheet,
                                             const CKySeqProject* project, int dataKind,
                                             const CObjInfo& object, platform::Profile& profile,
                                             QWidget* frame)
    : CWyvPropertySheet(FromAnsi(sheet.caption), frame) {
    AddPage(new ObjectPropsPage(sheet, profile));
    if (sheet.showRelatives) {
        AddPage(new ObjectRelativesPage(project, dataKind, object, true));
        AddPage(new ObjectRelativesPage(project, dataKind, object, false));
    }
    HideApplyButton();
}

void RunObjectPropertiesSheet(const ObjectPropertySheet& sheet, const CKySeqProject* project,
                              int dataKind, const CObjInfo& object, platform::Profile& profile,
                              QWidget* frame) {
    // The focus is read before the sheet exists, since the sheet will take it. QPointer turns null
    // if that widget is destroyed while the sheet runs, and then no focus is set.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    ObjectPropertiesSheet dialog(sheet, project, dataKind, object, profile, frame);
    dialog.DoModal();
    if (focus) {
        focus->setFocus();
    }
}
