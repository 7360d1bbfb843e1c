#pragma once

// The two menu operations with which the fragment and contig frames merge a pane's menu into
// their menu bar: removing the items between two marker commands, and appending (or inserting)
// a copy of a menu as a popup. They work on any menu through MenuAccess, which the window side
// implements over its menus.

#include <cstdint>
#include <string>

namespace app {

// A menu as these operations see it: items by position, each a command (id and text), a
// separator or a popup with a menu of its own.
class MenuAccess {
public:
    enum class ItemKind { command, separator, popup };

    virtual ~MenuAccess() = default;

    virtual int GetItemCount() const = 0;
    virtual ItemKind GetItemKind(int position) const = 0;
    // The command id of a command item; 0 for separators and popups.
    virtual std::uint32_t GetItemId(int position) const = 0;
    // The text of a command or popup item.
    virtual std::string GetItemText(int position) const = 0;
    // The menu of a popup item; null for other items.
    virtual MenuAccess* GetSubMenu(int position) = 0;
    // Removes the item; a popup's menu goes with it.
    virtual void RemoveItem(int position) = 0;

    // Appends an enabled, unchecked command item.
    virtual void AppendCommand(std::uint32_t id, const std::string& text) = 0;
    virtual void AppendSeparator() = 0;
    // Inserts a new empty popup item with the text before `position` (the item count appends)
    // and answers its menu, which this menu owns; null when no popup can be made.
    virtual MenuAccess* InsertPopup(int position, const std::string& text) = 0;
};

// Removes, in the menu and every popup in it, the items that follow a command `firstId` up to,
// not including, the next command `endId` of the same menu (or to the end of that menu when
// none follows); both markers stay. True when a command `firstId` was found anywhere.
bool RemoveMenuRange(MenuAccess& menu, std::uint32_t firstId, std::uint32_t endId);

// Makes a popup under `title` holding a copy of the source's items (popups copied with their
// items, separators as separators, every other item as an enabled command with the same id and
// text) and appends it to the destination when `beforeId` is -1, or else inserts it before the
// destination's command `beforeId`, looked for in its popups too. False, with nothing changed,
// when no such command exists or no popup can be made.
bool AppendMenuCopy(MenuAccess& destination, MenuAccess& source, std::int64_t beforeId,
                    const std::string& title);

}  // namespace app
