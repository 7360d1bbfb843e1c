/*
 * Cuts a marked run of items out of a menu tree, and grafts a copy of one menu into another,
 * touching both only through MenuAccess. Items are addressed by position, so each insertion or
 * removal shifts the ones behind it. Popups are handled by recursion into the menu that the popup
 * item answers.
 */
#include "app/model/MenuEditing.h"

namespace app {

namespace {

using Kind = MenuAccess::ItemKind;

bool IsCommand(MenuAccess& menu, int position, std::uint32_t id) {
    return menu.GetItemKind(position) == Kind::command && menu.GetItemId(position) == id;
}

void CopyItems(MenuAccess& source, MenuAccess& target) {
    const int count = source.GetItemCount();
    for (int i = 0; i < count; ++i) {
        switch (source.GetItemKind(i)) {
            case Kind::separator:
                target.AppendSeparator();
                break;
            case Kind::popup:
                if (MenuAccess* from = source.GetSubMenu(i)) {
                    if (MenuAccess* to =
                            target.InsertPopup(target.GetItemCount(), source.GetItemText(i))) {
                        CopyItems(*from, *to);
                    }
                }
                break;
            case Kind::command:
                target.AppendCommand(source.GetItemId(i), source.GetItemText(i));
                break;
        }
    }
}

// The menu and position of the command `id`, depth first; false when there is none.
bool FindCommand(MenuAccess& menu, std::uint32_t id, MenuAccess*& where, int& position) {
    const int count = menu.GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (menu.GetItemKind(i) == Kind::popup) {
            MenuAccess* sub = menu.GetSubMenu(i);
            if (sub != nullptr && FindCommand(*sub, id, where, position)) {
                return true;
            }
        } else if (IsCommand(menu, i, id)) {
            where = &menu;
            position = i;
            return true;
        }
    }
    return false;
}

}  // namespace

bool RemoveMenuRange(MenuAccess& menu, std::uint32_t firstId, std::uint32_t endId) {
    bool found = false;
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        if (menu.GetItemKind(i) == Kind::popup) {
            if (MenuAccess* sub = menu.GetSubMenu(i)) {
                // The recursion stands left of the || so that it runs even when a marker was
                // already found.
                found = RemoveMenuRange(*sub, firstId, endId) || found;
            }
            continue;
        }
        if (!IsCommand(menu, i, firstId)) {
            continue;
        }
        found = true;
        // Removing at i + 1 pulls the next item into the same place, so i stays on the marker.
        // With commands 10, 21, 22, 30 and the markers 10 and 30, first 21 and then 22 goes, and
        // 30 ends the loop. A popup in between goes whole, without a look inside.
        while (i + 1 < menu.GetItemCount() && !IsCommand(menu, i + 1, endId)) {
            menu.RemoveItem(i + 1);
        }
    }
    return found;
}

bool AppendMenuCopy(MenuAccess& destination, MenuAccess& source, std::int64_t beforeId,
                    const std::string& title) {
    MenuAccess* where = &destination;
    int position = destination.GetItemCount();
    if (beforeId != -1) {
        // The range is checked before the cast, which would wrap 4294967297 to 1 and find another
        // command.
        if (beforeId < 0 || beforeId > UINT32_MAX ||
            !FindCommand(destination, static_cast<std::uint32_t>(beforeId), where, position)) {
            return false;
        }
    }
    MenuAccess* popup = where->InsertPopup(position, title);
    if (popup == nullptr) {
        return false;
    }
    CopyItems(source, *popup);
    return true;
}

}  // namespace app
