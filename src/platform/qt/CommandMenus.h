#pragma once

// Menus and toolbars as data, and the one builder that makes them. A frame describes its menu
// bar, its popups and its toolbar as tables of items (a command with its text and shortcut, a
// separator, a submenu) and buttons (a command with its button text, image and whether it
// stays pressed); the builder makes the widgets over the frame's `CommandActions`, so that every
// item of one command, wherever it appears, is that command's one QAction and is brought up to
// date before its menu shows.
//
// A command's text and shortcut are given where it is first built; later mentions (the same
// command in a context menu, say) give only its id, and a mention without a text that comes
// first makes an action without one.

#include <QString>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/qt/CommandId.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace platform::qt {

class CommandActions;

// One item of a menu.
struct MenuItemSpec {
    enum class Kind { command, separator, submenu };

    Kind kind = Kind::command;
    CommandId id = 0;
    // A command: its text, null where an earlier mention gave it; a submenu: its title.
    const char* text = nullptr;
    // A command's shortcut in portable text ("Ctrl+O", "F2", "Alt+Return"); null for none.
    const char* shortcut = nullptr;
    // A submenu's items, and the object name by which the frame finds it (null for none).
    std::vector<MenuItemSpec> items;
    const char* name = nullptr;
};

// The item of a command, a separator and a submenu.
MenuItemSpec MenuCommand(CommandId id, const char* text = nullptr, const char* shortcut = nullptr);
MenuItemSpec MenuSeparator();
MenuItemSpec Submenu(const char* title, std::initializer_list<MenuItemSpec> items,
                     const char* name = nullptr);

// One slot of a toolbar.
struct ToolButtonSpec {
    CommandId id = 0;  // 0: a separator
    // The button's text; null: the command's menu text.
    const char* text = nullptr;
    // Whether the button stays pressed while its command is checked.
    bool checkable = false;
    // The name of the command's image, which the frame's menu manager (CoolMenuManager.h) gives
    // the command's button and menu items alike; null: none from this button.
    const char* image = nullptr;
};

// Makes menus and toolbars from their data over a frame's command actions.
class CommandMenuBuilder {
public:
    explicit CommandMenuBuilder(CommandActions& actions) : actions_(actions) {}

    // Makes the actions of commands that no menu carries yet (keys only, or the items of a menu
    // built later), with their texts and shortcuts; submenus give their commands, separators
    // nothing.
    void AddCommands(std::span<const MenuItemSpec> commands) const;
    // A popup of the submenu's items, owned by `parent`; it and its submenus are brought up to
    // date before they show.
    QMenu* BuildMenu(const MenuItemSpec& menu, QWidget* parent) const;
    // Appends the menus to the bar; the menus made, in order. Esc in the bar's menus gives the
    // focus back (MenuBarKeys.h).
    std::vector<QMenu*> BuildMenuBar(QMenuBar& bar, std::span<const MenuItemSpec> menus) const;
    // Puts the items into `menu` before the item `before` (at the end when null); separators
    // and submenus made for them are owned by `menu`.
    void InsertItems(QMenu& menu, QAction* before, std::span<const MenuItemSpec> items) const;
    // Puts the buttons into the toolbar before the item `before` (at the end when null).
    // Separators never lead and a run of them is one; a button of a command that has no action
    // yet and no text gets none. Separators made are owned by the toolbar.
    void BuildToolBar(QToolBar& bar, std::span<const ToolButtonSpec> buttons,
                      QAction* before = nullptr) const;

private:
    CommandActions& actions_;
};

}  // namespace platform::qt
