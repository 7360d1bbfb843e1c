#pragma once

// The explorer's menus and toolbar as its frame shows them: the menu bar built from the menu
// tables (explorer/ExplorerMenus.h) with the Edit menu of the active pane, the context menus of
// the four kinds of object, the recent files, the Arrange menu's items for the list's columns,
// the key commands, F6 to the other pane, and the toolbar. The frame owns one and hands it the
// parts of itself that the menus act on.

#include <cstdint>
#include <functional>
#include <vector>

#include "explorer/ExplorerCommandTable.h"
#include "explorer/ExplorerRouting.h"
#include "explorer/ExplorerView.h"

class QAction;
class QMainWindow;
class QMenu;
class QPoint;
class QToolBar;
namespace app {
class Application;
class MainFrameHub;
}  // namespace app

namespace platform::qt {
class CommandActions;
}  // namespace platform::qt

namespace explorer {

// The frame as its menus see it: the main window that holds the bars, the explorer's view, the
// actions of its commands, and the change of the active pane.
struct ExplorerFrameParts {
    QMainWindow& window;
    ExplorerView& view;
    platform::qt::CommandActions& actions;
    std::function<void(ExplorerView::Pane)> activatePane;
};

class ExplorerFrameMenus {
public:
    ExplorerFrameMenus(ExplorerFrameParts frame, app::Application& app, ExplorerRouting& routing);
    ExplorerFrameMenus(const ExplorerFrameMenus&) = delete;
    ExplorerFrameMenus& operator=(const ExplorerFrameMenus&) = delete;

    // Builds the menus, the key commands and the toolbar into the frame; F6 and Shift+F6 call
    // `switchPane`.
    void Build(const std::function<void()>& switchPane);
    QToolBar& ToolBar() const { return *toolBar_; }
    // Puts the Edit menu of the pane into the menu bar.
    void ExchangeEditMenu(ExplorerView::Pane pane);
    // The toolbar's and the status bar's View commands.
    void RegisterBarCommands(ExplorerCommandTable& window);
    // The context menu of the pane's item at the point (the list's first selected object), run
    // with the pane made active; the tree's item is the commands' set meanwhile.
    void ShowContextMenu(ExplorerView::Pane pane, const QPoint& globalPos);
    // A right click on the set tree or on a view of the list shows the context menu.
    void WatchPanes();

private:
    void FillRecentFiles(QMenu& menu);
    // The context menu of an object of the type.
    QMenu* ContextMenuFor(std::int32_t type) const;

    ExplorerFrameParts frame_;
    app::Application& app_;
    ExplorerRouting& routing_;
    QToolBar* toolBar_ = nullptr;
    QAction* editMenuAction_ = nullptr;
    QMenu* treeEditMenu_ = nullptr;
    QMenu* listEditMenu_ = nullptr;
    std::vector<QMenu*> contextMenus_;  // by ExplorerContextMenu
};

}  // namespace explorer
