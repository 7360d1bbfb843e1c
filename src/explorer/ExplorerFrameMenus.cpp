/*
 * Turns the explorer's menu tables into live Qt menus and keeps them in step with the panes, the
 * recent files and the list's columns. Build runs first: it fills the pointers to both Edit menus,
 * the context menus and the toolbar that the other methods and the registered bar commands use.
 * After that ExchangeEditMenu swaps one Edit menu for the other, and WatchPanes sends right clicks
 * to ShowContextMenu, which picks a menu by object type. Commands' states are refreshed through
 * the frame's shared actions before a context menu runs.
 */
#include "explorer/ExplorerFrameMenus.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFile>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <utility>

#include "app/api/AppShell.h"
#include "explorer/ExplorerMenus.h"
#include "explorer/ObjListBox.h"
#include "explorer/SetListBox.h"
#include "platform/qt/CommandMenus.h"
#include "platform/qt/Commands.h"
#include "resources/ProgramImages.h"

namespace explorer {

using app::cmd::Id;
using platform::qt::CommandMenuBuilder;
using platform::qt::CommandState;

ExplorerFrameMenus::ExplorerFrameMenus(ExplorerFrameParts frame, app::Application& app,
                                       ExplorerRouting& routing)
    : frame_(std::move(frame)), app_(app), routing_(routing) {}

void ExplorerFrameMenus::Build(const std::function<void()>& switchPane) {
    const CommandMenuBuilder builder(frame_.actions);
    QMenuBar& menuBar = *frame_.window.menuBar();
    const std::vector<QMenu*> bar = builder.BuildMenuBar(menuBar, ExplorerMenuBar());
    // The Edit menu is the one of the active pane.
    treeEditMenu_ = bar.at(1);
    // Index 1 above relies on ExplorerMenuBar() listing Edit second. The menu's action marks its
    // place in the bar, which ExchangeEditMenu needs to insert before it and remove it.
    editMenuAction_ = treeEditMenu_->menuAction();
    // Comes after the bar because this table names commands such as kUndo by id alone, while the
    // bar's table gives their texts and keys.
    listEditMenu_ = builder.BuildMenu(ExplorerListEditMenu(), &frame_.window);
    builder.AddCommands(ExplorerKeyCommands());
    // ContextMenuFor indexes contextMenus_ by enum value, so this list has to follow the order of
    // the enum: fragment, value 2, is the third one pushed.
    for (const auto menu : {ExplorerContextMenu::project, ExplorerContextMenu::assembly,
                            ExplorerContextMenu::fragment, ExplorerContextMenu::contig}) {
        contextMenus_.push_back(builder.BuildMenu(ExplorerContextMenuSpec(menu), &frame_.window));
    }

    // The user's tools follow the Assemble menu.
    menuBar.findChild<QMenu*>(kAssembleMenuName)
        ->menuAction()
        ->setProperty(app::ToolMenus::kToolsAfterProperty, true);
    // The lookup goes by object name, so the menu table has to keep kRecentFilesMenuName on this
    // submenu.
    auto* recent = menuBar.findChild<QMenu*>(kRecentFilesMenuName);
    QObject::connect(recent, &QMenu::aboutToShow, &frame_.window,
                     [this, recent] { FillRecentFiles(*recent); });
    // One "by" item per column of the list.
    QObject::connect(menuBar.findChild<QMenu*>(kArrangeMenuName), &QMenu::aboutToShow,
                     &frame_.window, [this] {
                         // Checked at each opening, so the items follow a change of columns. With
                         // three columns, kSortByFirst + 0 to + 2 are visible and the rest of the
                         // range is hidden.
                         for (Id id = app::cmd::kSortByFirst; id <= app::cmd::kSortByLast; ++id) {
                             frame_.actions.Find(id)->setVisible(id - app::cmd::kSortByFirst <
                                                                 frame_.view.Columns().size());
                         }
                     });

    // F6 and Shift+F6 go to the other pane.
    for (const char* key : {"F6", "Shift+F6"}) {
        // An action needs no menu for its shortcut to work, but it has to be added to a widget.
        // Both keys call the same function, so the direction makes no difference.
        auto* next = new QAction(&frame_.window);
        next->setShortcut(QKeySequence(key));
        QObject::connect(next, &QAction::triggered, &frame_.window, switchPane);
        frame_.window.addAction(next);
    }

    toolBar_ = frame_.window.addToolBar("Explorer");
    // Qt identifies a toolbar by its object name when a main window's state is saved or restored.
    toolBar_->setObjectName("ExplorerToolBar");
    toolBar_->setMovable(false);
    builder.BuildToolBar(*toolBar_, ExplorerToolBar());
}

// Rebuilds the whole menu each time it is about to show. The first file gets "&1" before its path,
// so key 1 picks it; the tenth gets "&10", whose mnemonic is again 1.
void ExplorerFrameMenus::FillRecentFiles(QMenu& menu) {
    menu.clear();
    const std::vector<std::string> files = app_.RecentFiles();
    const QIcon image = resources::OwnImage("project-file");
    int number = 1;
    for (const std::string& path : files) {
        // The path is the file system's, shown as the file system names the file.
        QAction* action = menu.addAction(
            image, QString("&%1 %2").arg(number++).arg(QFile::decodeName(path.c_str())));
        // The path is captured by value because the vector it comes from ends with this call,
        // while the action is triggered later.
        QObject::connect(action, &QAction::triggered, &frame_.window, [this, path] {
            app_.OpenRecentFile(path);
            frame_.view.ShowMainSet();
        });
    }
    menu.setEnabled(!files.empty());
}

// Does nothing before Build, while there is no Edit entry in the bar, or when the pane's menu is
// already in place.
void ExplorerFrameMenus::ExchangeEditMenu(ExplorerView::Pane pane) {
    if (editMenuAction_ == nullptr) {
        return;
    }
    QMenu* edit = pane == ExplorerView::Pane::tree ? treeEditMenu_ : listEditMenu_;
    if (editMenuAction_->menu() != edit) {
        QMenuBar* bar = frame_.window.menuBar();
        // Inserting before the old entry and then removing that entry keeps Edit at its position.
        // Removing the action does not delete its menu, so it can come back later.
        QAction* replacement = bar->insertMenu(editMenuAction_, edit);
        bar->removeAction(editMenuAction_);
        editMenuAction_ = replacement;
    }
}

QMenu* ExplorerFrameMenus::ContextMenuFor(std::int32_t type) const {
    return contextMenus_[static_cast<std::size_t>(ContextMenuOfType(type))];
}

void ExplorerFrameMenus::RegisterBarCommands(ExplorerCommandTable& window) {
    // isHidden() reports whether the toolbar itself was hidden, not whether the frame is on screen
    // at the moment, so the toggle and the check mark depend on the bar alone.
    window.Command(app::cmd::kViewToolBar,
                   [this](ExplorerCommandContext&) { toolBar_->setVisible(toolBar_->isHidden()); });
    window.Update(app::cmd::kViewToolBar, [this](ExplorerCommandContext&, CommandState& s) {
        s.checked = !toolBar_->isHidden();
    });
    window.Command(app::cmd::kViewStatusBar, [this](ExplorerCommandContext&) {
        frame_.window.statusBar()->setVisible(frame_.window.statusBar()->isHidden());
    });
    window.Update(app::cmd::kViewStatusBar, [this](ExplorerCommandContext&, CommandState& s) {
        s.checked = !frame_.window.statusBar()->isHidden();
    });
}

void ExplorerFrameMenus::WatchPanes() {
    CXSetListBox& tree = frame_.view.Tree();
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&tree, &QWidget::customContextMenuRequested, &frame_.window,
                     [this, &tree](const QPoint& point) {
                         // Qt gives a scroll area's context menu point in viewport coordinates,
                         // hence the mapping through the viewport.
                         ShowContextMenu(ExplorerView::Pane::tree,
                                         tree.viewport()->mapToGlobal(point));
                     });
    // Finds the views that exist at this moment, so the list has to have created them before this
    // call.
    for (QAbstractItemView* view : frame_.view.List().findChildren<QAbstractItemView*>()) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(view, &QWidget::customContextMenuRequested, &frame_.window,
                         [this, view](const QPoint& point) {
                             ShowContextMenu(ExplorerView::Pane::list,
                                             view->viewport()->mapToGlobal(point));
                         });
    }
}

void ExplorerFrameMenus::ShowContextMenu(ExplorerView::Pane pane, const QPoint& globalPos) {
    if (pane == ExplorerView::Pane::list) {
        // The pane becomes active even when nothing is selected and no menu follows.
        frame_.activatePane(ExplorerView::Pane::list);
        const std::vector<const CObjInfo*> selected = frame_.view.List().GetSelectedObjects();
        if (selected.empty()) {
            return;
        }
        // The first selected object decides the menu, also for a mixed selection.
        QMenu* menu = ContextMenuFor(selected.front()->m_type);
        frame_.actions.UpdateMenu(*menu);
        if (app::ToolMenus* tools = app_.Tools()) {
            tools->PreparePopup(frame_.window, *menu);
        }
        menu->exec(globalPos);
        return;
    }
    // The tree's menu is for the item under the mouse, which need not be the current one; a click
    // on empty space shows nothing and leaves the active pane alone.
    const CObjInfo* item =
        frame_.view.Tree().GetDescriptorAt(frame_.view.Tree().viewport()->mapFromGlobal(globalPos));
    if (item == nullptr) {
        return;
    }
    frame_.activatePane(ExplorerView::Pane::tree);
    // Set before UpdateMenu, so that the states and the chosen command refer to the same item.
    // exec() returns once the menu has closed, and the item is then cleared so that later commands
    // do not use it.
    routing_.SetContextMenuItem(item);
    QMenu* menu = ContextMenuFor(item->m_type);
    frame_.actions.UpdateMenu(*menu);
    menu->exec(globalPos);
    routing_.SetContextMenuItem(nullptr);
}

}  // namespace explorer
