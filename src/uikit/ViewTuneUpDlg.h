#pragma once

// The layout tune-up dialog ("PaneManager editor"): shows the view manager's layout tree as a
// tree of groups and views, lets the user change a group's kind, add and dissolve groups,
// reorder members and drag items into other groups, shows a miniature of the result and offers
// named preset layouts. The edits themselves are CLayoutEditTree's; this dialog shows the tree
// and forwards the user's actions.

#include <QTreeWidget>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "uikit/WyvDialog.h"
#include "uikit/model/LayoutEditTree.h"
#include "uikit/model/LayoutString.h"

class QComboBox;
class QMenu;
namespace uikit {

class CViewManager;
class CViewTuneUpDlg;

// The tree control: drags an item onto a group where the edit tree allows it.
class CViewsTreeCtrl : public QTreeWidget {
public:
    explicit CViewsTreeCtrl(CViewTuneUpDlg& dialog);

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    CViewTuneUpDlg& dialog_;
};

// The miniature of a layout: groups divided evenly, views in their colours with their titles,
// tab sets with a strip of tabs showing their first member.
class CViewPreview : public QWidget {
public:
    explicit CViewPreview(const CViewManager& manager, QWidget* parent);
    void SetTree(std::unique_ptr<CLayoutItem> tree);
    const CLayoutItem* Tree() const { return tree_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Draw(QPainter& painter, const CLayoutItem& item, const QRect& rect) const;

    const CViewManager& manager_;
    std::unique_ptr<CLayoutItem> tree_;
};

class CViewTuneUpDlg : public CWyvDialog {
public:
    static constexpr int TemplateId = 32766;
    // The commands of the tree's context menu.
    enum Command {
        ChangeToRow = 32782,
        ChangeToStack = 32783,
        ChangeToTabs = 32784,
        DismissGroup = 32786,
        NewRow = 32788,
        NewStack = 32789,
        NewTabs = 32790,
        MoveUp = 32791,
        MoveDown = 32792,
    };

    // `presets`: names and layouts alternating, separated by "|"; none disables the list.
    CViewTuneUpDlg(CViewManager& manager, std::optional<std::string> presets);
    ~CViewTuneUpDlg() override;

    // The tree's string when the dialog ended with OK (not normalised), else empty.
    const std::string& ResultLayout() const { return result_; }

    const CLayoutEditTree& EditTree() const { return tree_; }
    QTreeWidget* TreeControl() const { return treeCtrl_; }
    QComboBox* PresetList() const { return presetList_; }
    const CViewPreview* Preview() const { return preview_; }
    // The edit-tree item of a tree control item.
    CLayoutEditTree::NodeId NodeOf(const QTreeWidgetItem* item) const;

    // The context menu of an item, its entries enabled and checked for that item; its actions
    // carry their command ids as data.
    std::unique_ptr<QMenu> ContextMenu(QTreeWidgetItem* item);
    // Runs a command of the context menu on the selected item.
    void RunCommand(int command);
    // Drops one item on another, as dragging in the tree does; false where it is refused.
    bool DropItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
    bool CanDropItem(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target) const;

    // OK: the resulting layout is the tree's string, not normalised.
    void accept() override;

private:
    void ShowTree(CLayoutEditTree::NodeId select);
    void Refresh();
    void PresetChosen(int index);
    QString ItemText(const CLayoutEditTree::Node& node) const;

    CViewManager& manager_;
    CLayoutEditTree tree_;
    CLayoutPresets presets_;
    std::string result_;
    CViewsTreeCtrl* treeCtrl_ = nullptr;
    CViewPreview* preview_ = nullptr;
    QComboBox* presetList_ = nullptr;
    bool filling_ = false;
};

}  // namespace uikit
