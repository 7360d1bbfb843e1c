/*
 * Turns tables of menu items and toolbar buttons into Qt widgets. Each command goes through the
 * shared CommandActions, which returns the existing action when the id is already known, so menus
 * and toolbars only place actions and do not own them. Submenus are built by recursion, and a
 * finished popup is registered so that its items are refreshed when it opens.
 */
#include "platform/qt/CommandMenus.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "platform/qt/Commands.h"
#include "platform/qt/MenuBarKeys.h"

namespace platform::qt {

MenuItemSpec MenuCommand(CommandId id, const char* text, const char* shortcut) {
    MenuItemSpec item;
    item.id = id;
    item.text = text;
    item.shortcut = shortcut;
    return item;
}

MenuItemSpec MenuSeparator() {
    MenuItemSpec item;
    item.kind = MenuItemSpec::Kind::separator;
    return item;
}

MenuItemSpec Submenu(const char* title, std::initializer_list<MenuItemSpec> items,
                     const char* name) {
    MenuItemSpec item;
    item.kind = MenuItemSpec::Kind::submenu;
    item.text = title;
    item.items = items;
    item.name = name;
    return item;
}

namespace {

QKeySequence ShortcutOf(const char* shortcut) {
    return shortcut != nullptr ? QKeySequence(QString::fromUtf8(shortcut)) : QKeySequence();
}

QString TextOf(const char* text) {
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

}  // namespace

// The returned actions are not needed here; what counts is that they now exist. For an id that
// already has an action, the text and shortcut given here are ignored.
void CommandMenuBuilder::AddCommands(std::span<const MenuItemSpec> commands) const {
    for (const MenuItemSpec& command : commands) {
        if (command.kind == MenuItemSpec::Kind::submenu) {
            AddCommands(command.items);
        } else if (command.kind == MenuItemSpec::Kind::command) {
            actions_.Add(command.id, TextOf(command.text), ShortcutOf(command.shortcut));
        }
    }
}

QMenu* CommandMenuBuilder::BuildMenu(const MenuItemSpec& menu, QWidget* parent) const {
    auto* popup = new QMenu(TextOf(menu.text), parent);
    if (menu.name != nullptr) {
        popup->setObjectName(QString::fromUtf8(menu.name));
    }
    InsertItems(*popup, nullptr, menu.items);
    // Only the outer popup is watched here. Its submenus are picked up by
    // CommandActions::UpdateMenu when this popup first shows.
    actions_.WatchMenu(popup);
    return popup;
}

std::vector<QMenu*> CommandMenuBuilder::BuildMenuBar(QMenuBar& bar,
                                                     std::span<const MenuItemSpec> menus) const {
    std::vector<QMenu*> made;
    for (const MenuItemSpec& menu : menus) {
        // The bar becomes the parent of each popup and so deletes it.
        QMenu* popup = BuildMenu(menu, &bar);
        bar.addMenu(popup);
        made.push_back(popup);
    }
    ReturnFocusOnMenuEscape(bar);
    return made;
}

void CommandMenuBuilder::InsertItems(QMenu& menu, QAction* before,
                                     std::span<const MenuItemSpec> items) const {
    for (const MenuItemSpec& item : items) {
        switch (item.kind) {
            case MenuItemSpec::Kind::separator:
                menu.insertSeparator(before);
                break;
            case MenuItemSpec::Kind::submenu: {
                auto* submenu = new QMenu(TextOf(item.text), &menu);
                if (item.name != nullptr) {
                    submenu->setObjectName(QString::fromUtf8(item.name));
                }
                // The submenu is filled from its own end: `before` is an item of the outer menu
                // and has no place in this one.
                InsertItems(*submenu, nullptr, item.items);
                menu.insertMenu(before, submenu);
                break;
            }
            case MenuItemSpec::Kind::command:
                menu.insertAction(
                    before, actions_.Add(item.id, TextOf(item.text), ShortcutOf(item.shortcut)));
                break;
        }
    }
}

void CommandMenuBuilder::BuildToolBar(QToolBar& bar, std::span<const ToolButtonSpec> buttons,
                                      QAction* before) const {
    bool separatorPending = false;
    bool placed = false;
    for (const ToolButtonSpec& button : buttons) {
        if (button.id == 0) {
            // A separator is only noted here and drawn once a button follows, so trailing ones
            // vanish and runs collapse. In an empty bar, the slots 0, A, 0, 0, B, 0 give A,
            // separator, B. A leading separator counts only when appending to a bar that already
            // has items.
            separatorPending = placed || (before == nullptr && !bar.actions().isEmpty());
            continue;
        }
        // With a text, a missing action is created and takes it as its own text; without one, the
        // command must already have an action.
        QAction* action = button.text != nullptr ? actions_.Add(button.id, TextOf(button.text))
                                                 : actions_.Find(button.id);
        if (action == nullptr) {
            // A noted separator stays pending past a skipped button and goes before the next one
            // placed.
            continue;
        }
        if (separatorPending) {
            bar.insertSeparator(before);
            separatorPending = false;
        }
        if (button.text != nullptr) {
            // Sets the button's text alone; the action's menu text is left as it was.
            action->setIconText(TextOf(button.text));
        }
        if (button.checkable) {
            // The action is shared, so its menu items become checkable too.
            action->setCheckable(true);
        }
        bar.insertAction(before, action);
        placed = true;
    }
}

}  // namespace platform::qt
