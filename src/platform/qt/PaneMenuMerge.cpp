/*
 * Swaps a pane's menu items into the frame's menus, between two marker commands. MergePaneMenu
 * walks the bar's menus and MergeInto searches each one recursively; at a start marker,
 * RemovePaneItems clears the old items and returns the end marker, which is then the insertion
 * point for the builder. The markers stay in the menu, so the next merge finds the same place
 * again.
 */
#include "platform/qt/PaneMenuMerge.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "platform/qt/Commands.h"

namespace platform::qt {

namespace {

// Separators and submenu items don't count as commands, whatever id CommandOf would give for them.
bool IsCommand(const QAction& action, CommandId id) {
    return !action.isSeparator() && action.menu() == nullptr && CommandOf(action) == id;
}

// Takes the items after the start marker up to the end marker out of the menu; the end marker,
// or null when the menu has none.
QAction* RemovePaneItems(QMenu& menu, qsizetype startIndex, CommandId end) {
    // A copy of the list, so the removals below don't shift the indices.
    const QList<QAction*> items = menu.actions();
    std::vector<QAction*> removed;
    QAction* endMarker = nullptr;
    for (qsizetype i = startIndex + 1; i < items.size(); ++i) {
        if (IsCommand(*items[i], end)) {
            endMarker = items[i];
            break;
        }
        removed.push_back(items[i]);
    }
    for (QAction* item : removed) {
        // Taking an action out of a menu doesn't destroy it, so plain command items live on for
        // later merges.
        menu.removeAction(item);
        // The parent test spares submenus that belong to something else. Deleting a submenu also
        // deletes its menu action, so `item` must not be used afterwards.
        if (QMenu* submenu = item->menu(); submenu != nullptr && submenu->parent() == &menu) {
            delete submenu;
        } else if (item->isSeparator() && item->parent() == &menu) {
            delete item;
        }
    }
    return endMarker;
}

bool MergeInto(QMenu& menu, const MenuItemSpec& paneMenu, const CommandMenuBuilder& builder,
               PaneMenuMarkers markers) {
    bool merged = false;
    for (qsizetype i = 0; i < menu.actions().size(); ++i) {
        QAction* item = menu.actions()[i];
        if (QMenu* submenu = item->menu()) {
            // The recursive call stands left of ||, so an earlier success doesn't skip this
            // submenu.
            merged = MergeInto(*submenu, paneMenu, builder, markers) || merged;
            continue;
        }
        if (!IsCommand(*item, markers.start)) {
            continue;
        }
        QAction* endMarker = RemovePaneItems(menu, i, markers.end);
        builder.InsertItems(menu, endMarker, paneMenu.items);
        merged = true;
        if (endMarker == nullptr) {
            break;  // the pane's items end the menu
        }
        // Go on after the end marker: the pane's items hold no markers.
        i = menu.actions().indexOf(endMarker);
    }
    return merged;
}

}  // namespace

void HidePaneMenuMarkers(CommandActions& actions, PaneMenuMarkers markers) {
    for (const CommandId id : {markers.start, markers.end}) {
        if (QAction* marker = actions.Find(id)) {
            marker->setVisible(false);
        }
    }
}

bool MergePaneMenu(QMenuBar& bar, const MenuItemSpec& paneMenu, const CommandMenuBuilder& builder,
                   PaneMenuMarkers markers) {
    bool merged = false;
    for (QAction* item : bar.actions()) {
        if (QMenu* menu = item->menu()) {
            merged = MergeInto(*menu, paneMenu, builder, markers) || merged;
        }
    }
    return merged;
}

}  // namespace platform::qt
